#pragma once

#include "dialogs/detail/ZChoiceSetupDialog.h"
#include "gui/ZDialogSingleton.h"

/** The first run's question for the user's user-interface language. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleLanguageSetupDialog final
    : public ZChoiceSetupDialog,
      public ZDialogSingleton<ZConsoleLanguageSetupDialog, ZConsoleDialogSlot::consoleLanguageSetup>
{
public:
    ZConsoleLanguageSetupDialog();
    ~ZConsoleLanguageSetupDialog() override;

    /** Offers the languages that the edition ships and selects the first. */
    void ZfillLanguages();

    /** The chosen language slot (the LANGUAGE setting's value), -1 with nothing chosen. */
    int ZgetSelectedLanguage() const { return zgetSelectedPosition(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleLanguageSetupDialog)
};
