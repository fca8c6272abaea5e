#include "dialogs/ZConsoleRegionSetupDialog.h"

#include "app/ZEditionTables.h"
#include "app/ZLanguagesAndRegions.h"
#include "text/ZTextLookup.h"

ZConsoleRegionSetupDialog::ZConsoleRegionSetupDialog() : ZChoiceSetupDialog(ZgetUIText(533)) {}

ZConsoleRegionSetupDialog::~ZConsoleRegionSetupDialog() = default;

void ZConsoleRegionSetupDialog::ZfillRegions()
{
    // The offer never holds position 0, "All": a user is in one region.
    zfillChoices(ZgetOfferedRegions(ZgetEditionIndex()));
}
