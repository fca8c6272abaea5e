#include "app/Console.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZEditionTables.h"
#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteTiming.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZAboutDialog.h"
#include "dialogs/ZConsoleLanguageSetupDialog.h"
#include "dialogs/ZConsoleRegionSetupDialog.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "dialogs/ZConsoleWanDeviceDialog.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZBaseTitleBarPanel.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZDanteConnectionViewPanel.h"
#include "mainwindow/ZLuaDriverEditorPanel.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectFileWork.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxyManager.h"
#include "services/ZQuarvineService.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
// The program presents itself on the network as device 101.
constexpr const char* ownDeviceMac = "00-00-00-00-00-65";

// Project templates are looked for among the first entries of the list only.
constexpr int maxProjectTemplates = 20;

const juce::Colour markedButtonColour = juce::Colour::fromRGBA(128, 128, 128, 255);
const juce::Colour unmarkedButtonColour = juce::Colour::fromRGBA(211, 211, 211, 255);
const juce::Colour unmarkedButtonTextColour = juce::Colour::fromRGBA(85, 85, 85, 255);

void paintViewButton(juce::TextButton& button, juce::Colour background, juce::Colour text)
{
    button.setColour(juce::TextButton::buttonColourId, background);
    button.setColour(juce::TextButton::buttonOnColourId, background);
    button.setColour(juce::TextButton::textColourOffId, text);
    button.setColour(juce::TextButton::textColourOnId, text);
}

std::unique_ptr<juce::TextButton> makeViewButton(const juce::String& text, const juce::String& tooltip,
                                                 juce::Button::Listener* listener)
{
    auto button = std::make_unique<juce::TextButton>(text, tooltip);
    paintViewButton(*button, markedButtonColour, juce::Colours::black);
    button->addListener(listener);
    return button;
}

void showIfMade(juce::Component* component, bool visible)
{
    if (component != nullptr)
        component->setVisible(visible);
}

std::unique_ptr<juce::Label> makeFullSizeLabel(const juce::String& name, const juce::String& text)
{
    auto label = std::make_unique<juce::Label>(name, text);
    label->setFont(juce::Font(30.0f, juce::Font::plain));
    label->setJustificationType(juce::Justification::centred);
    return label;
}
} // namespace

Console::Console()
{
    auto& settings = ZSystemSettings::Zget();
    firstRun = settings.ZinitApplication(ZSystemSettings::defaultApplicationName, ZSystemSettings::defaultProductTitle);

    // Before any content exists, so every window and label is built with the user's font.
    lookAndFeels = std::make_unique<ZApplicationLookAndFeels>();
    lookAndFeels->Zinstall();

    ZwriteLog(ZLOG_INFO, "Console->Console: Starting Tolven System");

    // The cached update lists, as the last run's version check left them.
    const juce::File applicationFolder(settings.ZgetApplicationDataFolder());
    ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(applicationFolder);
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(applicationFolder);

    startupLabel = makeFullSizeLabel("Startup", ZgetMessageText(20));
    addAndMakeVisible(*startupLabel);
    setSize(800, 600);

    // A first run asks for the region and the language before start-up goes on.
    if (firstRun)
    {
        showRegionDialog();
    }
    else
    {
        firstView = networkView;
        startState(startupInterfaces, 50);
    }

    luaDriverLoader.ZaddListener(this);
    templateLoader.ZaddListener(this);
    libraryRebuildPending = false;
    startupProjectPath.clear();

    // Every project file read or written while the window is up runs on a thread of its own.
    ZgetProjectFileWorkRunner() = [this](const juce::File& file, const std::function<void(ZProjectLoadControl&)>& work)
    { runProjectFileWork(file, work); };
}

Console::~Console()
{
    ZgetProjectFileWorkRunner() = nullptr;
    stopTimer();
    shuttingDown = true;
    shutdownBegun.signal();
    ZremoveModalDialogResultListener(this);

    auto& settings = ZSystemSettings::Zget();
    const bool withNetwork = ! settings.ZisNoNetwork();
    if (withNetwork)
    {
        // The managers leave the services before these stop, so no report reaches a manager that
        // is going; the device list is written with every device still known.
        ZstopDeviceNetwork();
        if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
            dspProxies->ZstopProxyManager();
        ZstopDeviceServices();
        if (auto* dante = ZDanteBase::ZgetInstanceIfExists())
        {
            dante->ZstopDanteProcessing();
            dante->ZremoveDanteSystemErrorListener(this);
        }
    }

    // Its run may be waiting on the update server; a transfer in flight ends within about a second.
    // Off line it was never made.
    if (withNetwork)
    {
        if (auto* checker = ZVersionChecker::ZgetInstance())
            checker->ZremoveListener(this);
        ZVersionChecker::ZshutdownInstance();
    }

    // The views go while the devices and definitions they show still exist.
    deleteMainPanels();

    // Found devices go before the proxies they hold (Dante devices hold their Dante proxies), the
    // proxies once their commands have ended, and the services after everything that calls them.
    ZdeleteDeviceNetworkObjects();
    if (withNetwork)
    {
        ZDanteBase::ZdeleteInstance();
        ZdeleteDeviceServices();
    }
    ZLuaDeviceDriverManager::ZdeleteInstance();
    // Last of the network: the objects above hand their threads to the clean-up on their way out.
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkThreadCleanupManager::ZshutdownInstance();

    ZdestroyConsoleDialogs();

    if (! settings.ZsaveSettingsFile())
        ZwriteLog(ZLOG_ERROR, "Console->~Console: Error saving the settings");
    settings.ZreleaseOwnDeviceID();

    ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList();
    ZDSPDesignInfo::ZgetInstance().ZclearDesignList();

    // The clipboard's copies were made by the definitions' factory and go before them.
    ZCopiedObjectList::ZclearClipboard();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();

    luaDriverLoader.ZremoveListener(this);
    templateLoader.ZremoveListener(this);
    libraryRebuildPending = false;
    ZwriteLog(ZLOG_INFO, "Console->~Console: Exiting Console Application");
}

void Console::deleteMainPanels()
{
    // The panel lets go of the display it was lent before the display goes.
    if (networkViewPanel != nullptr)
    {
        networkViewPanel->ZremoveListener(this);
        networkViewPanel.reset();
    }
    networkViewDisplay.reset();
    // Before the Dante layer and the found devices go: it leaves their lists on its way out.
    danteViewPanel.reset();
    projectEditorPanel.reset();
    luaDriverEditorPanel.reset();
    currentLuaDriver.reset();

    if (componentLibraryPanel != nullptr)
    {
        componentLibraryPanel->ZremoveResizeListener(this);
        // Before the settings are written: the branches the user opened come back next run.
        componentLibraryPanel->ZgetLibrary().ZsaveTreeOpenState();
        removeChildComponent(componentLibraryPanel);
        componentLibraryPanel = nullptr;
        ZComponentSelectionPanel::ZdeleteInstance();
    }
    if (propertyPanel != nullptr)
    {
        propertyPanel->ZremoveResizeListener(this);
        removeChildComponent(propertyPanel);
        propertyPanel = nullptr;
        ZObjectPropertyPanel::ZdeleteInstance();
    }
    currentProject.reset();
}

Console::SharedGUIRelease::~SharedGUIRelease()
{
    ZreleaseSharedGUIResources();
    ZMouseMoveEventFilter::ZdeleteInstance();
}

void Console::startState(int state, int delayMs)
{
    startupState = state;
    startTimer(delayMs);
}

void Console::timerCallback()
{
    stopTimer();
    const int state = startupState;
    startupState = startupIdle;

    switch (state)
    {
        case startupInterfaces:
            runInterfacesState();
            break;

        case startupBuild:
            runBuildState();
            break;

        case startupQuit:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;

        default:
            ZwriteLog(ZLOG_ERROR, "Tolven::timerCallback: Unexpected timer event type!");
            break;
    }
}

void Console::runInterfacesState()
{
    auto& settings = ZSystemSettings::Zget();
    juce::StringArray addresses;
    ZfindNetworkInterfaces(addresses);
    settings.ZsetNoNetwork(false);

    juce::String ownAddress;
    if (addresses.isEmpty())
    {
        settings.ZsetNoNetwork(true);
        ZwriteLog(ZLOG_ERROR, "Console->timerCallback:  No network interface detected.");
        if (! ZaskYesNo(ZgetMessageText(230)))
        {
            ZwarnOkCancel(ZgetMessageText(24));
            startState(startupQuit, 1);
            return;
        }
    }
    else
    {
        ownAddress = addresses[0];
    }

    settings.ZloadSystemDevice(new ZQuarvineDeviceID(), ownDeviceMac, ownAddress, addresses);

    // A project named on the command line is what the user asked for: no choice to offer.
    if (! settings.ZgetDisplayStartup() || startupProjectPath.isNotEmpty())
        startState(startupBuild, 100);
    else
        showStartUpDialog();
}

void Console::showRegionDialog()
{
    auto* dialog = ZConsoleRegionSetupDialog::ZgetInstance();
    dialog->ZfillRegions();
    awaitedDialog = regionDialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(532), true, true, regionDialogId);
}

void Console::showLanguageDialog()
{
    auto* dialog = ZConsoleLanguageSetupDialog::ZgetInstance();
    dialog->ZfillLanguages();
    awaitedDialog = languageDialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(714), true, true, languageDialogId);
}

void Console::showStartUpDialog()
{
    const int edition = ZgetEditionIndex();
    auto* dialog = ZConsoleStartUpDialog::ZgetInstance();
    dialog->ZsetBanner(ZgetEditionLogoResource(edition), juce::String(ZgetDesignerTitle(edition)) + ZgetUIText(525));
    awaitedDialog = startUpDialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(524), true, true, startUpDialogId);
}

void Console::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    // Every listener hears every dialog: only the one the Console asked for is its own.
    if (awaitedDialog == 0 || dialogId != awaitedDialog)
        return;
    ZremoveModalDialogResultListener(this);
    awaitedDialog = 0;

    auto& settings = ZSystemSettings::Zget();
    switch (dialogId)
    {
        case regionDialogId:
        {
            const int region = ZConsoleRegionSetupDialog::ZgetInstance()->ZgetSelectedRegion();
            if (region >= 0)
                settings.ZsetRegion(region);
            settings.ZsetDirty();
            if (! settings.ZsaveSettingsFile())
                ZwriteLog(ZLOG_ERROR, "Console->ZmodalDialogResultCallback: Error saving the settings");
            showLanguageDialog();
            break;
        }

        case languageDialogId:
        {
            const int language = ZConsoleLanguageSetupDialog::ZgetInstance()->ZgetSelectedLanguage();
            if (language >= 0)
                settings.ZsetLanguage(language);
            settings.ZsetDirty();
            if (! settings.ZsaveSettingsFile())
                ZwriteLog(ZLOG_ERROR, "Console->ZmodalDialogResultCallback: Error saving the settings");
            ZsetTextLanguage(settings.ZgetLanguage());
            firstView = networkView;
            startState(startupInterfaces, 50);
            break;
        }

        case startUpDialogId:
            switch (result)
            {
                case ZConsoleStartUpDialog::resultExit:
                    ZwriteLog(ZLOG_ERROR, "Console->XmodalDialogResultCallback:  Exit Console Application");
                    if (auto* app = juce::JUCEApplicationBase::getInstance())
                        app->systemRequestedQuit();
                    return;
                case ZConsoleStartUpDialog::resultNewProject:
                    firstView = projectView;
                    break;
                case ZConsoleStartUpDialog::resultOpenProject:
                    firstView = openProjectFirst;
                    break;
                case ZConsoleStartUpDialog::resultNetworkViewByClose:
                case ZConsoleStartUpDialog::resultNetworkView:
                    firstView = networkView;
                    break;
                case ZConsoleStartUpDialog::resultDanteView:
                    firstView = danteView;
                    break;
                default:
                    return;
            }
            startState(startupBuild, 10);
            break;

        case projectTypeDialogId:
            takeProjectTypeResult(result);
            break;

        case luaDriverListDialogId:
            takeLuaDriverListResult();
            break;

        case recoveryModelDialogId:
        case quarvineRecoveryPortDialogId:
        case tolvenRecoveryPortDialogId:
        case boardRecoveryPortDialogId:
        case recoveryBootPortDialogId:
            takeRecoveryResult(dialogId, result);
            break;

        // The template dialog applies its choice itself.
        case designTemplateDialogId:
        default:
            break;
    }
}

void Console::runBuildState()
{
    starting = true;
    if (startupLabel != nullptr)
    {
        removeChildComponent(startupLabel.get());
        startupLabel.reset();
    }

    // Before any view exists: views only read the shared glyphs, pictures and cursor.
    ZloadSharedGUIResources();

    const int edition = ZgetEditionIndex();
    auto& settings = ZSystemSettings::Zget();
    ZAboutDialog::ZgetInstance()->ZsetInfo(ZgetEditionLogoResource(edition),
                                           juce::String(ZgetDesignerTitle(edition)) + " " + settings.ZgetVersion(),
                                           ZgetEditionLegalNotice(edition));

    // Failures are logged by the loader, and the drivers' own shown in a warning; start-up goes
    // on with what loaded.
    auto& libraries = ZDefinitionLibraryManager::Zget();
    libraries.ZloadDefinitionLibraries();
    libraries.ZloadLuaDriversAtStartup();
    ZdownloadUncachedLuaDrivers();

    createNetworkView();
    attachSidePanels();
    createMenuBarRow();

    const bool withNetwork = ! settings.ZisNoNetwork();
    if (withNetwork)
    {
        if (const auto own = settings.ZgetOwnDeviceID())
            ZstartDeviceServices(*own);
        // After the services: the proxies they made meanwhile are adopted.
        ZstartDeviceNetwork();
    }

    // The blocks read live device values through the DSP proxies, off line too.
    if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
        dspProxies->ZstartProxyManager();

    if (withNetwork)
    {
        auto* dante = ZDanteBase::ZgetInstance();
        dante->ZaddDanteSystemErrorListener(this);
        dante->ZaddDanteCMMNetworkListener(danteViewPanel.get());
        dante->ZstartDanteProcessing();

        // With everything listening: the devices answer now instead of at their next heartbeat.
        if (auto* quarvine = ZQuarvineService::ZgetInstance())
            quarvine->ZsendDeviceInfoRequest();
    }

    runFirstAction();
    resized();

    if (withNetwork)
    {
        if (auto* checker = ZVersionChecker::ZgetInstance())
        {
            checker->ZaddListener(this);
            checker->ZstartCheck();
        }
    }
    starting = false;
}

void Console::runFirstAction()
{
    if (startupProjectPath.isNotEmpty())
    {
        const auto path = startupProjectPath;
        startupProjectPath.clear();
        ZopenProjectFile(path);
        if (! ZisProjectOpen())
            ZshowNetworkView();
        return;
    }

    switch (firstView)
    {
        case danteView:
            ZshowDanteView();
            break;
        case projectView:
            ZstartNewProject();
            break;
        case openProjectFirst:
            ZopenProjectFromChooser();
            if (! ZisProjectOpen())
                ZshowNetworkView();
            break;
        case networkView:
        case luaDriverView:
            ZshowNetworkView();
            break;
        default:
            break;
    }
}

void Console::createNetworkView()
{
    networkViewPanel = std::make_unique<ZNetworkViewPanel>();
    networkViewPanel->ZsetRemoteSearchOpener([] { ZConsoleWanDeviceDialog::ZshowForNetworkView(); });
    networkViewDisplay = std::make_unique<ZNetworkViewDisplay>();
    networkViewPanel->ZaddListener(this);
    networkViewPanel->ZsetDisplay(networkViewDisplay.get());
    addAndMakeVisible(*networkViewPanel);

    // Before the device network and Dante processing start: the found devices come to it.
    danteViewPanel = std::make_unique<ZDanteConnectionViewPanel>();
    addChildComponent(*danteViewPanel);
}

juce::Component* Console::ZgetNetworkViewComponent() const noexcept
{
    return networkViewPanel.get();
}

void Console::ZcreateProjectFromDevicesRequest(const juce::Array<juce::int64>& deviceIds)
{
    ZASSERT_MESSAGE_THREAD();
    // One project at a time: the open one is saved and closed first.
    if (currentProject != nullptr)
    {
        ZwarnOkCancel(ZgetMessageText(111));
        return;
    }
    juce::String errorText;
    if (! znewProject(deviceIds, errorText) && errorText.isNotEmpty())
        ZwarnOkCancel(errorText);
}

void Console::attachSidePanels()
{
    componentLibraryPanel = &ZComponentSelectionPanel::ZgetInstance();
    propertyPanel = &ZObjectPropertyPanel::ZgetInstance();
    componentLibraryPanel->ZaddResizeListener(this);
    propertyPanel->ZaddResizeListener(this);
    addAndMakeVisible(componentLibraryPanel);
    addAndMakeVisible(propertyPanel);
}

void Console::createMenuBarRow()
{
    networkViewButton = makeViewButton(ZgetUIText(0), ZgetStatusText(168), this);
    projectViewButton = makeViewButton(ZgetUIText(1), ZgetStatusText(170), this);

    statusLabel = std::make_unique<juce::Label>("Status");
    statusLabel->setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    statusLabel->setColour(juce::Label::textColourId, juce::Colours::black);
    statusLabel->setJustificationType(juce::Justification::centredRight);

    captureStopButton = std::make_unique<juce::TextButton>(ZgetUIText(771) + ZgetUIText(773));
    paintViewButton(*captureStopButton, juce::Colour::fromRGBA(255, 0, 0, 255), juce::Colours::black);
    captureStopButton->addListener(this);

    danteViewButton = makeViewButton(ZgetUIText(167), ZgetStatusText(169), this);

    if (menuBarComponent == nullptr)
        return;
    for (juce::Component* item :
         { static_cast<juce::Component*>(networkViewButton.get()),
           static_cast<juce::Component*>(projectViewButton.get()), static_cast<juce::Component*>(statusLabel.get()),
           static_cast<juce::Component*>(captureStopButton.get()),
           static_cast<juce::Component*>(danteViewButton.get()) })
        menuBarComponent->addChildComponent(item);
    networkViewButton->setVisible(true);
    danteViewButton->setVisible(true);
    projectViewButton->setVisible(ZisProjectOpen());
    statusLabel->setVisible(ZisProjectOpen());
    captureStopButton->setVisible(ZisMessageCaptureOn());
}

void Console::ZdownloadUncachedLuaDrivers()
{
    ZASSERT_MESSAGE_THREAD();
    auto& libraries = ZDefinitionLibraryManager::Zget();
    juce::Array<int> ids;
    libraries.ZgetUncachedOfficialLuaDrivers(ids);

    bool queued = false;
    for (const int id : ids)
    {
        auto* driver = libraries.ZgetLuaDriverLibrary().ZfindDriver(id);
        if (driver == nullptr)
            continue;
        const auto target = ZLuaDeviceDriverDefinition::ZgetCacheFileName(id);
        const auto& url = driver->ZgetDownloadURL();
        if (target.isEmpty() || url.isEmpty() || requestedLuaDrivers.contains(target))
            continue;
        // The list's addresses come from a downloaded file: only a verified transfer fills the cache.
        if (! url.startsWithIgnoreCase("https://"))
        {
            ZwriteLogString(ZLOG_ERROR,
                            "Console->ZdownloadUncachedLuaDrivers: Refused driver download URL that is not https: "
                                + url);
            continue;
        }
        requestedLuaDrivers.add(target);
        pendingLuaDrivers.add(target);
        driver->ZsetDownloadPending(true);
        queued =
            luaDriverLoader.ZaddRequest(target, ZLuaDeviceDriverDefinition::ZgetCacheFolder(), url, true) || queued;
    }
    if (queued)
        luaDriverLoader.ZstartLoading();
}

void Console::ZfileDownloaded(const juce::String& target, bool success)
{
    // The loader's thread: everything the result changes belongs to the message thread.
    juce::MessageManager::callAsync(
        [console = selfReference, target, success]
        {
            if (console != nullptr)
                console->takeDownloadedFile(target, success);
        });
}

void Console::takeDownloadedFile(const juce::String& target, bool success)
{
    ZASSERT_MESSAGE_THREAD();
    juce::ReferenceCountedArray<ZDSPDesignEntry> templates;
    ZDSPDesignInfo::ZgetInstance().ZgetTemplatesForModel("PROJECT", templates);
    for (int i = 0; i < juce::jmin(maxProjectTemplates, templates.size()); ++i)
    {
        auto* entry = templates.getUnchecked(i).get();
        if (entry->designFile.getFullPathName() != target)
            continue;
        entry->ZtakeFinishedDownload();
        return;
    }

    if (! pendingLuaDrivers.contains(target))
        return;
    pendingLuaDrivers.removeString(target);

    ZDefinitionLibraryManager::Zget().ZtakeDownloadedLuaDriver(target, success);
    libraryRebuildPending = true;
}

void Console::ZnewVersionDetected(bool newSoftware, bool newFirmwareList, const juce::String& softwareVersion,
                                  const juce::String& helpFileVersion, const juce::String& softwareURL,
                                  const juce::String& note)
{
    // The checker's thread: the settings and the offer are taken on the message thread.
    juce::MessageManager::callAsync(
        [console = selfReference, newSoftware, newFirmwareList, softwareVersion, helpFileVersion, softwareURL, note]
        {
            if (console != nullptr)
                console->takeNewVersion(
                    { newSoftware, newFirmwareList, false, softwareVersion, helpFileVersion, softwareURL, note });
        });
}

void Console::takeNewVersion(NewVersionOffer offer)
{
    ZASSERT_MESSAGE_THREAD();
    auto& settings = ZSystemSettings::Zget();
    const bool versionDiffers = offer.softwareVersion != settings.ZgetLastDetectedSoftwareVersion();
    bool due = false;
    if (offer.newSoftware)
        due = versionDiffers || settings.ZgetDisplayNewVersionMessage();
    if (offer.newFirmwareList)
        due = true;

    const int language = settings.ZgetLanguage();
    const juce::File helpFile =
        juce::File(settings.ZgetApplicationDataFolder()).getChildFile(ZgetTolvenHelpFile(ZgetEditionIndex(), language));
    if (! helpFile.existsAsFile() || settings.ZgetLastDetectedHelpVersionOf(language) != offer.helpFileVersion)
    {
        settings.ZsetHelpUpdate(true, offer.helpFileVersion);
        offer.helpUpdate = true;
        if (settings.ZgetDisplayNewVersionMessage())
            due = true;
    }

    if (versionDiffers)
        settings.ZsetDisplayNewVersionMessage(true);

    if (due)
    {
        newVersionOffer = offer;
        ZwriteLogString(ZLOG_INFO,
                        "Console->ZnewVersionDetected: New software or firmware offered: " + offer.softwareVersion);
        juce::MessageManager::callAsync(
            [console = selfReference]
            {
                if (console != nullptr)
                    console->showNewVersionOffer();
            });
    }

    if (versionDiffers)
    {
        settings.ZsetLastDetectedSoftwareVersion(offer.softwareVersion);
        settings.ZsetDirty();
        if (! settings.ZsaveSettingsFile())
            ZwriteLog(ZLOG_ERROR, "Console->ZnewVersionDetected: Error saving the settings");
    }
}

void Console::ZluaDriverListUpdated(const juce::String& note)
{
    // From the checker's thread the list is re-read on the message thread.
    ZDefinitionLibraryManager::Zget().ZloadLuaOfficalDriverListFromFile();
    juce::MessageManager::callAsync(
        [console = selfReference, note]
        {
            if (console != nullptr)
                ZshowInformation(ZgetMessageText(439) + note);
        });
}

void Console::ZDanteSystemError(int kind, const juce::String& text)
{
    const bool onMessageThread = ZisOnMessageThread();
    if (! onMessageThread)
    {
        const int step = ZgetDanteTiming().systemErrorWaitMilliseconds;
        while (starting.load() && ! shutdownBegun.wait(step))
        {
        }
    }
    if (shuttingDown.load())
    {
        ZwriteLogString(ZLOG_WARNING, "Console->ZDanteSystemError: Shutting down, not shown: " + text);
        return;
    }
    auto show = [kind, text]
    {
        if (kind == 1)
            ZaskOkCancel(ZgetMessageText(112) + text + ZgetMessageText(113));
        else
            ZwarnOkCancel(ZgetMessageText(114) + text);
    };
    if (onMessageThread)
        show();
    else
        juce::MessageManager::callAsync(show);
}

bool Console::ZbeginShutdown()
{
    ZASSERT_MESSAGE_THREAD();
    // Agreed once: the label stays and nothing is asked again.
    if (shutdownLabel != nullptr)
        return true;
    // Quitting under a project file being written would lose it; the window shows the work.
    if (refusedWhileFileWorkRuns("ZbeginShutdown"))
        return false;

    if (projectEditorPanel != nullptr && projectEditorPanel->ZisOnline())
    {
        ZwarnOkCancel(ZgetMessageText(167));
        return false;
    }
    if (currentProject != nullptr && ! ZcloseProject())
        return false;
    if (! luaDriverShutdownStep())
        return false;

    shuttingDown = true;
    shutdownBegun.signal();
    shutdownLabel = makeFullSizeLabel("Shutdown", ZgetMessageText(21));
    shutdownLabel->setColour(juce::Label::backgroundColourId, juce::Colour::fromRGBA(0, 0, 0, 153));
    shutdownLabel->setColour(juce::Label::textColourId, juce::Colours::white);
    shutdownLabel->setBounds(0, 0, getWidth(), getHeight());
    addAndMakeVisible(*shutdownLabel);
    shutdownLabel->toFront(false);
    return true;
}

void Console::ZexitApplication()
{
    ZASSERT_MESSAGE_THREAD();
    // Checked before the question: agreeing would show the shutdown label over a program that
    // then goes on starting.
    if (ZisStartupStatePending())
        return;
    if (ZbeginShutdown())
        startState(startupQuit, 50);
}

int Console::menuTitlesRight(const juce::Component& beside)
{
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(menuBarComponent.getComponent());
    auto* parent = beside.getParentComponent();
    if (bar == nullptr || parent == nullptr)
        return 0;
    // The bar lays its titles out from its left edge, each as wide as the look and feel says.
    int right = parent->getLocalPoint(bar, juce::Point<int>()).x;
    const auto names = getMenuBarNames();
    for (int i = 0; i < names.size(); ++i)
        right += bar->getLookAndFeel().getMenuBarItemWidth(*bar, i, names[i]);
    return right;
}

void Console::lookAndFeelChanged()
{
    resized();
}

void Console::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    // The menu-bar row, from the right.
    int x = danteViewButton != nullptr ? width - 1 - viewButtonWidth : width - 1;
    if (danteViewButton != nullptr)
        danteViewButton->setBounds(x, 1, viewButtonWidth, viewButtonHeight);
    x -= viewButtonWidth;
    if (projectViewButton != nullptr)
        projectViewButton->setBounds(x, 1, viewButtonWidth, viewButtonHeight);
    x -= viewButtonWidth;
    if (networkViewButton != nullptr)
        networkViewButton->setBounds(x, 1, viewButtonWidth, viewButtonHeight);
    if (statusLabel != nullptr)
    {
        // Its place beside the view buttons, but never over the menu's titles: a larger font
        // widens them, and the label then gives way (its text squeezed, or shortened at worst).
        const int labelRight = x - statusLabelGap + statusLabelWidth;
        const int labelLeft = std::max(x - statusLabelGap, menuTitlesRight(*statusLabel) + statusLabelMargin);
        statusLabel->setBounds(labelLeft, 1, std::max(0, labelRight - labelLeft), viewButtonHeight);
    }
    if (captureStopButton != nullptr)
        captureStopButton->setBounds((width - captureButtonWidth) / 2, 1, captureButtonWidth, viewButtonHeight);

    if (networkViewPanel != nullptr)
        networkViewPanel->setBounds(0, 0, width, height);
    if (danteViewPanel != nullptr)
        danteViewPanel->setBounds(0, 0, width, height);
    if (startupLabel != nullptr)
        startupLabel->setBounds(0, 0, width, height);

    const int left = leftCollapsed ? collapsedSidePanelWidth : leftWidth;
    const int right = rightCollapsed ? collapsedSidePanelWidth : rightWidth;
    if (componentLibraryPanel != nullptr)
        componentLibraryPanel->setBounds(0, 0, left, height);
    if (propertyPanel != nullptr)
        propertyPanel->setBounds(width - right, 0, right, height);
    // Placed as their own layout expects: a plain setBounds is fitted back to the size the panel
    // had before.
    for (ZBaseTitleBarPanel* editorPanel : { static_cast<ZBaseTitleBarPanel*>(projectEditorPanel.get()),
                                             static_cast<ZBaseTitleBarPanel*>(luaDriverEditorPanel.get()) })
        if (editorPanel != nullptr)
            editorPanel->ZsetBoundsInsideParent(left, 0, width - right - left, height);

    if (shutdownLabel != nullptr)
        shutdownLabel->setBounds(getLocalBounds());
}

void Console::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::mainBackground));
}

void Console::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == networkViewButton.get())
    {
        ZshowNetworkView();
    }
    else if (button == projectViewButton.get())
    {
        ZshowProjectView();
    }
    else if (button == danteViewButton.get())
    {
        ZshowDanteView();
    }
    else if (button == captureStopButton.get())
    {
        stopMessageCapture();
    }

    // A view button keeps no focus: the keys go on to the view shown.
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        juce::Component::unfocusAllComponents();
}

//==============================================================================
void Console::showView(int view, juce::Component* shownPanel, juce::TextButton* markedButton)
{
    ZASSERT_MESSAGE_THREAD();
    currentView = view;

    juce::Component* mainPanels[] = { ZgetNetworkViewComponent(), danteViewPanel.get(), projectEditorPanel.get(),
                                      luaDriverEditorPanel.get() };
    for (auto* panel : mainPanels)
        showIfMade(panel, panel == shownPanel);
    const bool withSidePanels = view == projectView || view == luaDriverView;
    showIfMade(componentLibraryPanel, withSidePanels);
    showIfMade(propertyPanel, withSidePanels);

    // The driver editor is reached from the driver list only: no view switch while it is open.
    const bool withViewButtons = view != luaDriverView;
    showIfMade(networkViewButton.get(), withViewButtons);
    showIfMade(danteViewButton.get(), withViewButtons);
    showIfMade(projectViewButton.get(), ZisProjectOpen());
    showIfMade(statusLabel.get(), ZisProjectOpen());

    for (auto* button : { networkViewButton.get(), projectViewButton.get(), danteViewButton.get() })
    {
        if (button == nullptr)
            continue;
        if (button == markedButton)
            paintViewButton(*button, markedButtonColour, juce::Colours::black);
        else
            paintViewButton(*button, unmarkedButtonColour, unmarkedButtonTextColour);
    }
}

void Console::ZshowNetworkView()
{
    // A driver that arrived since the library was built shows up now.
    if (libraryRebuildPending && componentLibraryPanel != nullptr)
    {
        libraryRebuildPending = false;
        componentLibraryPanel->ZgetLibrary().ZbuildLibraryTrees(true);
    }
    showView(networkView, ZgetNetworkViewComponent(), networkViewButton.get());
}

void Console::ZshowDanteView()
{
    showView(danteView, danteViewPanel.get(), danteViewButton.get());
}

void Console::ZshowProjectView()
{
    showView(projectView, projectEditorPanel.get(), projectViewButton.get());
}

void Console::ZshowLuaDriverView()
{
    showView(luaDriverView, luaDriverEditorPanel.get(), nullptr);
}

//==============================================================================
void Console::ZpanelSaveHandler(juce::Component* panel)
{
    ZASSERT_MESSAGE_THREAD();
    if (panel != nullptr && panel == projectEditorPanel.get() && currentProject != nullptr)
        ZsaveProject();
    else if (panel != nullptr && panel == luaDriverEditorPanel.get())
        ZsaveLuaDriver();
}

void Console::ZpanelCloseHandler(juce::Component* panel)
{
    ZASSERT_MESSAGE_THREAD();
    if (panel == nullptr)
        return;
    if (panel == projectEditorPanel.get())
    {
        if (currentProject == nullptr)
            ZwriteLog(ZLOG_ERROR, "Console->XpanelCloseHandler: Project object does not exists!");
        else if (projectEditorPanel->ZisOnline())
            ZwarnOkCancel(ZgetMessageText(167));
        else
            ZcloseProject();
    }
    else if (panel == luaDriverEditorPanel.get())
    {
        // The list comes back, so the user picks the next driver where the last one came from.
        if (ZcloseLuaDriver())
            ZshowLuaDriverList();
    }
}

void Console::ZpanelActivateHandler(juce::Component* panel)
{
    ZASSERT_MESSAGE_THREAD();
    if (projectEditorPanel != nullptr)
        if (auto* titleBarPanel = dynamic_cast<ZBaseTitleBarPanel*>(panel))
            projectEditorPanel->ZactivateIfSame(titleBarPanel);
}

void Console::ZpanelPresetHandler(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    if (projectEditorPanel != nullptr && currentProject != nullptr
        && currentProject->ZgetCurrentPreset() == presetNumber)
        projectEditorPanel->ZhighlightPreset(presetNumber);
}

void Console::ZpanelResized(int kind)
{
    ZASSERT_MESSAGE_THREAD();
    ZSidePanel* panel = nullptr;
    bool* collapsed = nullptr;
    int* width = nullptr;
    if (kind == ZTopLevelPanelResizeListener::componentLibraryPanel)
    {
        panel = componentLibraryPanel;
        collapsed = &leftCollapsed;
        width = &leftWidth;
    }
    else if (kind == ZTopLevelPanelResizeListener::objectPropertyPanel)
    {
        panel = propertyPanel;
        collapsed = &rightCollapsed;
        width = &rightWidth;
    }
    if (panel == nullptr)
        return;

    if (panel->ZisCollapsed() != *collapsed)
        *collapsed = panel->ZisCollapsed();
    else if (! *collapsed && panel->getWidth() != *width)
        *width = panel->getWidth();
    else
        return;
    resized();
}
