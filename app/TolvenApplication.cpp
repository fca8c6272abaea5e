#include "app/TolvenApplication.h"

#include "app/ConsoleWindow.h"
#include "app/ZClassRegistrations.h"
#include "app/ZFileJobThread.h"
#include "definitions/ZObjectFactory.h"
#include "devices/ZSchematicDSPDevice.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZProcessSetup.h"

TolvenApplication::TolvenApplication()
{
    ZprepareProcess();
}

TolvenApplication::~TolvenApplication()
{
    mainWindow.reset();
}

const juce::String TolvenApplication::getApplicationName()
{
    return "ZanvorDesigner";
}

const juce::String TolvenApplication::getApplicationVersion()
{
    return "4.13.0";
}

bool TolvenApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TolvenApplication::initialise(const juce::String&)
{
    ZregisterProgramClasses(ZObjectFactory::Zget());
    ZsetAlertHandler(&alertWindows);
    ZsetURLOpenHandler(&urlOpener);
    mainWindow = std::make_unique<ConsoleWindow>();
    mainWindow->ZsetStartupProject(getCommandLineParameterArray());
}

void TolvenApplication::shutdown()
{
    mainWindow.reset();
    ZsetAlertHandler(nullptr);
    ZsetURLOpenHandler(nullptr);

    // File jobs hand their results to the message thread, which still runs; a panel that asked
    // for one is gone and drops it.
    ZFileJobThread::ZshutdownInstance();

    // No thread of the network layer is left to static destruction: the tick first, then the
    // threads it retired.
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkThreadCleanupManager::ZshutdownInstance();

    // Only this instance ever reads its compiled control schematic; nothing should outlive it.
    ZProjectContainer::ZremoveControlSchematicCompileFile();
    ZSchematicDSPDevice::ZremoveTouchConfigFiles();
    ZProjectScheduleContainer::ZremoveSchedulerCompileFile();
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}

void TolvenApplication::anotherInstanceStarted(const juce::String&)
{
}

void TolvenApplication::systemRequestedQuit()
{
    if (mainWindow == nullptr || mainWindow->ZisReadyToQuit())
    {
        quit();
        return;
    }

    mainWindow->ZrequestQuit();
}

void TolvenApplication::memoryWarningReceived()
{
}

bool TolvenApplication::backButtonPressed()
{
    return false;
}
