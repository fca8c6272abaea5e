#pragma once

#include "gui/ZBaseDialog.h"
#include "platform/ZThreadCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZEditingScreen;
class ZProjectContainer;
class ZScrollWindow;

/** What the control-binding dialogs share: their page in a scroll window above "Ok" (and
    "Cancel"), the page at least `pageWidth` wide and as wide as the dialog allows beyond that.

    Ok first takes the text of the page's field that still has the focus, then runs the dialog's
    own commit and closes with the Ok code; a refused text or commit keeps the dialog open with its
    warning shown. Cancel drops typed texts and closes with the cancel code (1 unless the dialog
    gives another), as the window's close button and Escape do.
    The buttons leave the keyboard focus where it is, so that Ok finds the field being typed in.
    Message thread only. */
class ZScrolledScreenDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int cancelCode = 1;

    ~ZScrolledScreenDialog() override;

    ZScrollWindow& ZgetScrollWindow() noexcept { return *scrollWindow; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    /** Null for a dialog with Ok only. */
    juce::TextButton* ZgetCancelButton() noexcept { return cancelButton.get(); }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** The page takes the focus the dialog is given. */
    void focusGained(FocusChangeType cause) override;

protected:
    /** `screen` is the page, owned here; a `ZEditingScreen` page has its focused field taken by Ok
        and its typed texts dropped by Cancel. */
    ZScrolledScreenDialog(std::unique_ptr<juce::Component> screen, int width, int height, bool withCancel, int okCode,
                          int cancelResult = cancelCode);
    /** As above, with the page at least `minimumPageWidth` wide instead of `width - 20`. */
    ZScrolledScreenDialog(std::unique_ptr<juce::Component> screen, int width, int height, bool withCancel, int okCode,
                          int cancelResult, int minimumPageWidth);

    /** What Ok does after the focused field's text was taken; false keeps the dialog open. */
    virtual bool zcommitOnOk() { return true; }

    /** Sizes the dialog and shows it in a modal window titled UI text `titleTextId`; its result
        reaches the modal dialog result listeners with the dialog id. */
    void zshowSized(int width, int height, int titleTextId, int dialogId, bool resizable = false,
                    bool escapeCloses = true);

    /** Shows the run's one `Dialog` over `project` with `exporter` on its page, sized and titled as
        the class gives; without a project nothing happens. A window still open leaves first: leaving
        lets the dialog go of the project it held before, which may have been closed since. */
    template <typename Dialog, typename Exporter>
    static void zshowOverProject(ZProjectContainer* project, std::unique_ptr<Exporter> exporter,
                                 bool resizable = false, bool escapeCloses = true)
    {
        ZASSERT_MESSAGE_THREAD();
        if (project == nullptr)
            return;
        auto* dialog = Dialog::ZgetInstance();
        dialog->ZleaveModalState();
        dialog->page().ZsetExporter(std::move(exporter));
        dialog->ZsetProject(project);
        static_cast<ZScrolledScreenDialog*>(dialog)->zshowSized(Dialog::dialogWidth, Dialog::dialogHeight,
                                                                Dialog::titleTextId, Dialog::dialogId, resizable,
                                                                escapeCloses);
    }

    juce::Component& zgetScreen() const noexcept { return *page; }

private:
    std::unique_ptr<juce::Component> page;
    ZEditingScreen* editingPage;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton okButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    const int pageWidth;
    const int okCode;

    JUCE_DECLARE_NON_COPYABLE(ZScrolledScreenDialog)
};
