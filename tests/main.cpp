#include "ZTestSupport.h"
#include "gui/ZRealInputSupport.h"

#include "app/ZClassRegistrations.h"
#include "app/ZFileJobThread.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "definitions/ZObjectFactory.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZProcessSetup.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyProcessorPool.h"
#include "services/Z3rdPartyService.h"
#include "services/ZGenericDSPService.h"
#include "services/ZIP232Service.h"
#include "services/ZKelbrandorService.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** Removes what a test installed for itself alone (ZatTestEnd), and the process's network tick:
    whatever joined it during the test (a transport, the proxy pool, a device proxy coming on
    line) made one, and its watchdog would log a failed timer into a later test that does not run
    the message loop. The next test that needs one makes it afresh. */
class TestScopeEnder final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        // A release the framework never saw makes it drop the next press of any later test, whose
        // failure would then point nowhere near the cause.
        if (juce::Desktop::getInstance().getMainMouseSource().isDragging())
            std::fprintf(stderr, "**** %s.%s left a mouse button held: the next press will be lost\n",
                         info.test_suite_name(), info.name());
        ZendTestScope();
        ZNetworkTimerManager::ZshutdownInstance();
        ZNetworkTimerManager::ZallowRestart();
    }
};
} // namespace

int main(int argc, char** argv)
{
    ZprepareProcess();
    ZregisterProgramClasses(ZObjectFactory::Zget());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestScopeEnder());

    // No test may touch the real user's files: the application data folder lives in a fresh
    // temporary folder for the whole run.
    const ZTestAppDataFolder appData;

    // JUCE installs its X error handlers and Xlib thread support only for a standalone program;
    // without them the first harmless X error (no window manager under Xvfb) ends the process.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    ZGUITest::internWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;
    const ZScriptedAlerts noModalBoxes;
    const ZThreadCheckFailsTest wrongThreadFails;

    const int result = RUN_ALL_TESTS();

    // As the main window's destructor does, while the framework still runs.
    ZreleaseSharedGUIResources();
    ZMouseMoveEventFilter::ZdeleteInstance();

    // A file job a test left queued answers while the framework still runs.
    ZFileJobThread::ZshutdownInstance();

    // The drivers go before the proxies that hold their values.
    ZLuaDeviceDriverManager::ZdeleteInstance();
    // As the program's shutdown does: the found devices first, then the proxy threads and the
    // proxy managers; then the process's device services, which tests that join a manager to
    // them make and never end (their threads and buffers would outlive the framework).
    ZPhysicalDeviceManager::ZdeleteInstance();
    ZDanteDeviceProxyManager::ZdeleteInstance();
    ZProxyProcessorPool::ZdeleteInstance();
    ZIP232DeviceProxyManager::ZdeleteInstance();
    ZQuarvineDeviceProxyManager::ZdeleteInstance();
    ZTolvenDeviceProxyManager::ZdeleteInstance();
    ZKelbrandorDeviceProxyManager::ZdeleteInstance();
    ZTolvenService::ZshutdownInstance();
    ZKelbrandorService::ZshutdownInstance();
    ZQuarvineService::ZshutdownInstance();
    ZIP232Service::ZshutdownInstance();
    Z3rdPartyService::ZshutdownInstance();
    ZGenericDSPService::ZshutdownInstance();
    // The network's shutdown: the tick first, then the threads it retired.
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkThreadCleanupManager::ZshutdownInstance();
    return result;
}
