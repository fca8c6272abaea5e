#include "dialogs/ZConsoleLanguageSetupDialog.h"

#include "app/ZEditionTables.h"
#include "app/ZLanguagesAndRegions.h"
#include "text/ZTextLookup.h"

ZConsoleLanguageSetupDialog::ZConsoleLanguageSetupDialog() : ZChoiceSetupDialog(ZgetUIText(715)) {}

ZConsoleLanguageSetupDialog::~ZConsoleLanguageSetupDialog() = default;

void ZConsoleLanguageSetupDialog::ZfillLanguages()
{
    zfillChoices(ZgetOfferedLanguages(ZgetEditionIndex()));
}
