#include "app/Console.h"
#include "app/ZAlerts.h"
#include "app/ZEditionTables.h"
#include "app/ZSystemSettings.h"
#include "app/ZURLOpening.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/ZConsoleNewSWDetectedDialog.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int helpFileMissingText = 353;
} // namespace

void Console::showFirmwareManager()
{
    ZConsoleDeviceFirmwareManagerDialog::ZshowManager();
}

void Console::showNewVersionOffer()
{
    ZASSERT_MESSAGE_THREAD();
    const auto& offer = newVersionOffer;
    ZConsoleNewSWDetectedDialog::ZsetVersionNotice(offer.softwareVersion, offer.softwareURL, offer.note);
    ZConsoleNewSWDetectedDialog::ZshowOffer(offer.newSoftware, offer.newFirmwareList, offer.helpUpdate,
                                            offer.helpFileVersion);
}

void Console::showHelpUpdateOffer()
{
    ZASSERT_MESSAGE_THREAD();
    const auto& settings = ZSystemSettings::Zget();
    // A newer help file found by this run's check, else the one last installed for the language.
    const auto version = settings.ZisHelpUpdatePending() ? settings.ZgetHelpVersion()
                                                         : settings.ZgetLastDetectedHelpVersionOf(settings.ZgetLanguage());
    ZConsoleNewSWDetectedDialog::ZshowOffer(false, false, true, version);
}

void Console::openHelpFile(bool processorHelp)
{
    ZASSERT_MESSAGE_THREAD();
    const auto& settings = ZSystemSettings::Zget();
    const int language = settings.ZgetLanguage();
    const auto* name = processorHelp ? ZgetQuarvineHelpFile(ZgetEditionIndex(), language)
                                     : ZgetTolvenHelpFile(ZgetEditionIndex(), language);
    const auto path = settings.ZgetApplicationDataFolder() + "/" + name;
    if (! juce::File(path).existsAsFile())
    {
        ZwarnOkCancel(ZgetMessageText(helpFileMissingText));
        return;
    }
    // The viewer takes a URL: a blank would end it.
    ZopenURL("file://" + path.replace(" ", "%20"));
}
