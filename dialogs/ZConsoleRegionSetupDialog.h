#pragma once

#include "dialogs/detail/ZChoiceSetupDialog.h"
#include "gui/ZDialogSingleton.h"

/** The first run's question for the user's sales region. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleRegionSetupDialog final
    : public ZChoiceSetupDialog,
      public ZDialogSingleton<ZConsoleRegionSetupDialog, ZConsoleDialogSlot::consoleRegionSetup>
{
public:
    ZConsoleRegionSetupDialog();
    ~ZConsoleRegionSetupDialog() override;

    /** Offers the regions 1 to 7 that the edition sells in (never 0, "All") and selects the
        first. */
    void ZfillRegions();

    /** The chosen region (the REGION setting's value), -1 with nothing chosen. */
    int ZgetSelectedRegion() const { return zgetSelectedPosition(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleRegionSetupDialog)
};
