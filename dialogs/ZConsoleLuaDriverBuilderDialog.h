#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZConsoleLuaDriverListScreen;
class ZScrollWindow;

/** The Lua driver library in a dialog: the list screen in a scroll window above "Done". Edit, copy
    and "Create Custom Device Driver" end the dialog at once with the driver id as the result code
    and leave the choice in `ZgetResult` (action 5 edit, 6 copy, 7 new); "Done" closes with 0 and
    leaves action 3 (no choice), as the close button and Escape do.

    One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleLuaDriverBuilderDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleLuaDriverBuilderDialog, ZConsoleDialogSlot::consoleLuaDriverBuilder>
{
public:
    static constexpr int dialogWidth = 1000, dialogHeight = 700;
    static constexpr int noAction = 3, editAction = 5, copyAction = 6, newAction = 7;
    static constexpr int titleTextId = 891;

    ZConsoleLuaDriverBuilderDialog();
    ~ZConsoleLuaDriverBuilderDialog() override;

    /** No choice yet (action 3, id 0, not new); the list is shown, refilled and its table updated. */
    void Zreset();

    /** The chosen action; `driverID` and `isNew` the chosen driver and whether it becomes a new one. */
    int ZgetResult(int& driverID, bool& isNew) const noexcept
    {
        driverID = resultDriverID;
        isNew = resultIsNew;
        return resultAction;
    }

    /** The list screen's edit (5), copy (6) and new (7); other codes do nothing. */
    void ZscreenResult(int code) override;

    ZConsoleLuaDriverListScreen& ZgetListScreen() const noexcept { return *listScreen; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::TextButton doneButton;
    int resultAction = noAction;
    int resultDriverID = 0;
    bool resultIsNew = false;

    std::unique_ptr<ZConsoleLuaDriverListScreen> listScreen;
    std::unique_ptr<ZScrollWindow> scrollWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleLuaDriverBuilderDialog)
};
