#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZConsole3rdPartyDeviceListScreen;
class ZConsole3rdPartyProtocolDetailScreen;
class ZConsole3rdPartyProtocolListScreen;
class ZGenericProtocolDefinition;
class ZScrollWindow;

/** The protocol builder: the library's generic protocols in a table (page 0), an empty device
    list (page 1) and one protocol in the detail screen (page 2), each in its own scroll window.
    From the table the user views a protocol read-only, edits a copy of a custom one, copies a
    system one into a new custom one, starts a new one or deletes a custom one. The detail page
    works on its own copy, so leaving it with Cancel leaves the library as it was.

    Pages 0 and 1 end with Close (1); page 2 with Cancel (0), or with Save (1) once the protocol
    was saved; a failed save keeps the page open. One instance for the run, deleted by the dialog sweep after its fixed slots.
    Message thread only. */
class ZConsole3rdPartyBuilderDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsole3rdPartyBuilderDialog, ZConsoleDialogSlot::extra>
{
public:
    enum Page
    {
        listPage = 0,
        devicePage = 1,
        detailPage = 2
    };

    static constexpr int dialogWidth = 1100, dialogHeight = 700;
    static constexpr int dialogId = 41;
    static constexpr int closeCode = 1, cancelCode = 0;
    /** Codes of the list screen that bring the list back. */
    static constexpr int backCode = 3, otherBackCode = 4;

    ZConsole3rdPartyBuilderDialog();
    ~ZConsole3rdPartyBuilderDialog() override;

    /** Shows the dialog on the protocol list in a modal window, as dialog `dialogId`. */
    static void ZshowBuilder();

    void ZscreenResult(int code) override;
    void zshowPage(int page);
    int ZgetCurrentPage() const noexcept { return currentPage; }

    /** What the detail page was last asked to show, and how. */
    const ZGenericProtocolDefinition* ZgetChosenDefinition() const noexcept { return chosen; }
    bool ZgetWorkOnCopy() const noexcept { return workOnCopy; }
    bool ZgetMakeUniqueName() const noexcept { return makeUniqueName; }
    bool ZgetEditable() const noexcept { return editable; }

    ZConsole3rdPartyProtocolListScreen& ZgetListScreen() const noexcept { return *listScreen; }
    ZConsole3rdPartyDeviceListScreen& ZgetDeviceScreen() const noexcept { return *deviceScreen; }
    ZConsole3rdPartyProtocolDetailScreen& ZgetDetailScreen() const noexcept { return *detailScreen; }
    ZScrollWindow& ZgetPageWindow(int page) const;
    juce::TextButton& ZgetCloseButton() noexcept { return closeButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetSaveButton() noexcept { return saveButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void ZwindowCloseRequested() override;

private:
    void letGoOfTheLibrary();

    juce::TextButton closeButton { "Close" }, cancelButton { "Cancel" }, saveButton { "Save" };
    const ZGenericProtocolDefinition* chosen = nullptr;
    // A new protocol waits here until the detail page takes it over.
    std::unique_ptr<ZGenericProtocolDefinition> newProtocol;
    bool workOnCopy = false, makeUniqueName = false, editable = false;
    int currentPage = listPage;

    std::unique_ptr<ZConsole3rdPartyProtocolListScreen> listScreen;
    std::unique_ptr<ZConsole3rdPartyDeviceListScreen> deviceScreen;
    std::unique_ptr<ZConsole3rdPartyProtocolDetailScreen> detailScreen;
    std::unique_ptr<ZScrollWindow> listWindow, deviceWindow, detailWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyBuilderDialog)
};
