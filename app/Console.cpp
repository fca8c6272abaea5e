#include "app/Console.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteTiming.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxyManager.h"
#include "services/ZQuarvineService.h"
#include "text/ZTextLookup.h"

namespace
{
// The program presents itself on the network as device 101.
constexpr const char* ownDeviceMac = "00-00-00-00-00-65";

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

    startupLabel = makeFullSizeLabel("Startup", ZgetMessageText(20));
    addAndMakeVisible(*startupLabel);
    setSize(800, 600);

    firstView = 0;
    startState(startupInterfaces, 50);

    startupProjectPath.clear();
}

Console::~Console()
{
    stopTimer();
    shuttingDown = true;
    shutdownBegun.signal();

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

    if (! settings.ZsaveSettingsFile())
        ZwriteLog(ZLOG_ERROR, "Console->~Console: Error saving the settings");
    settings.ZreleaseOwnDeviceID();

    // The clipboard's copies were made by the definitions' factory and go before them.
    ZCopiedObjectList::ZclearClipboard();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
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

    // No start-up dialog is shown: start-up goes straight on.
    startState(startupBuild, 100);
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

    // Failures are logged by the loader; start-up goes on with what loaded.
    auto& libraries = ZDefinitionLibraryManager::Zget();
    libraries.ZloadDefinitionLibraries();
    libraries.ZloadLuaDriversAtStartup();

    auto& settings = ZSystemSettings::Zget();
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
        dante->ZstartDanteProcessing();

        // With everything listening: the devices answer now instead of at their next heartbeat.
        if (auto* quarvine = ZQuarvineService::ZgetInstance())
            quarvine->ZsendDeviceInfoRequest();
    }

    resized();
    starting = false;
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

void Console::resized()
{
    if (startupLabel != nullptr)
        startupLabel->setBounds(getLocalBounds());

    if (shutdownLabel != nullptr)
        shutdownLabel->setBounds(getLocalBounds());
}

juce::StringArray Console::getMenuBarNames()
{
    return {};
}

juce::PopupMenu Console::getMenuForIndex(int, const juce::String&)
{
    return {};
}

void Console::menuItemSelected(int, int)
{
}

juce::ApplicationCommandTarget* Console::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void Console::getAllCommands(juce::Array<juce::CommandID>&)
{
}

void Console::getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&)
{
}

bool Console::perform(const InvocationInfo&)
{
    return false;
}
