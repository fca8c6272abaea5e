#pragma once

#include "dialogs/ZConsole3rdPartyTestScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** One command of a 3rd-party control element sent to its device once: the page in a scroll window
    above "Ok" (code 0). The element dialog starts the test on its working copy and shows this
    dialog as dialog 0 (no result wanted), titled "Test Write Command" or "Test Read Command",
    Escape not closing. One instance for the run (`ZgetInstance`), deleted by the dialog sweep.
    Message thread only. */
class ZConsole3rdPartyTestDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsole3rdPartyTestDialog, ZConsoleDialogSlot::console3rdPartyTest>
{
public:
    static constexpr int dialogWidth = 700;
    static constexpr int dialogHeight = 430;
    static constexpr int okCode = 0;
    static constexpr int dialogId = 0;

    ZConsole3rdPartyTestDialog();
    ~ZConsole3rdPartyTestDialog() override;

    ZConsole3rdPartyTestScreen& page() const noexcept;

    /** Shows the test the page's model started, in a modal window under the title. */
    void ZshowTest(const juce::String& title);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyTestDialog)
};
