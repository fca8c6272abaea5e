#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using RecordingProxy = ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>;

/** An image that says when it is deleted. */
struct TrackedImage : juce::ReferenceCountedObject
{
    explicit TrackedImage(std::atomic<bool>& deletedFlag) : deleted(deletedFlag) {}
    ~TrackedImage() override { deleted = true; }
    std::atomic<bool>& deleted;
};

bool logged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
} // namespace

TEST(ZBaseProxyTest, modeDecidesWhereTheCommandRunsAndOtherModesAreRefused)
{
    struct Case
    {
        int mode;
        bool accepted;
        const char* threadName; // null: not run
        const char* logLine;    // null: nothing logged
    };
    const Case cases[] = {
        { 0, true, "Proxy_Processor", nullptr },
        { 1, true, "", nullptr },
        { 7, false, nullptr, "ZBaseProxy->ZprocessRemoteCommand: Invalid proxy command mode! command operation aborted!" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ZLogCapture log;
        RecordingProxy proxy;
        EXPECT_EQ(proxy.ZprocessRemoteCommand(c.mode, 21, { 3, "Evening" }), c.accepted);
        if (c.threadName != nullptr)
        {
            ASSERT_TRUE(proxy.waitForPerformed(1));
            const auto performed = proxy.getPerformed();
            EXPECT_EQ(performed[0].command, 21);
            EXPECT_EQ(performed[0].threadName, c.threadName);
            EXPECT_EQ((int) performed[0].arguments[0], 3);
            EXPECT_EQ(performed[0].arguments[1].toString(), "Evening");
        }
        else
        {
            EXPECT_TRUE(proxy.getPerformed().empty());
        }
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(logged(log, c.logLine));
        }
        else
        {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(ZBaseProxyTest, theBaseSupportsNoCommandAndSaysWhich)
{
    ZLogCapture log;
    ZDeviceProxy proxy(nullptr);
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, 99));
    EXPECT_TRUE(logged(log, "ZBaseProxy->ZperformRemoteCommand: Unsupported command 99"));
}

TEST(ZBaseProxyTest, aQueuedCommandKeepsItsImageAfterTheCallerLetItGo)
{
    std::atomic<bool> deleted { false };
    std::atomic<int> countSeenByCommand { 0 };
    RecordingProxy proxy;
    proxy.hold();
    proxy.whileRunning = [&](const juce::Array<juce::var>& arguments)
    {
        auto* image = dynamic_cast<TrackedImage*>(arguments[0].getObject());
        countSeenByCommand = image != nullptr && ! deleted.load() ? image->getReferenceCount() : -1;
    };

    {
        juce::ReferenceCountedObjectPtr<TrackedImage> image(new TrackedImage(deleted));
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13, { juce::var(image.get()), "DSP-1" }));
        EXPECT_EQ(image->getReferenceCount(), 2);
    }
    // The caller's reference is gone; the queued command's is the only one.
    EXPECT_FALSE(deleted.load());

    proxy.release();
    ASSERT_TRUE(proxy.waitForPerformed(1));
    EXPECT_EQ(countSeenByCommand.load(), 1); // the command's own reference only
    EXPECT_EQ(proxy.getPerformed()[0].arguments[1].toString(), "DSP-1");
}

TEST(ZBaseProxyTest, aPoolAtItsBoundQueuesCommandsForTheFirstFreeProcessorAndRefusesBeyondItsBacklog)
{
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    ASSERT_NE(pool, nullptr);
    const int previousMaximum = pool->ZgetMaximumProcessors();
    const int bound = juce::jmax(1, pool->ZgetNumProcessors());
    pool->ZsetMaximumProcessors(bound);
    pool->ZsetMaximumBacklog(3);

    RecordingProxy proxy;
    proxy.hold();
    for (int i = 0; i < bound; ++i)
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13));
    // Every thread busy: these wait, in order, instead of failing.
    for (const int command : { 21, 22, 23 })
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command));
    EXPECT_EQ(pool->ZgetNumWaitingCommands(), 3);
    EXPECT_EQ(pool->ZgetNumProcessors(), bound);

    ZLogCapture log;
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 14));
    EXPECT_TRUE(logged(log, "ZBaseProxy->ZprocessRemoteCommand: Cannot create processor. command operation aborted!"));
    EXPECT_EQ(proxy.ZgetRunningCommandCount(), bound + 3);

    proxy.release();
    ASSERT_TRUE(proxy.waitForPerformed((size_t) bound + 3));
    const auto performed = proxy.getPerformed();
    std::vector<int> waited;
    for (const auto& run : performed)
        if (run.command != 13)
            waited.push_back(run.command);
    EXPECT_EQ(waited, (std::vector<int> { 21, 22, 23 }));
    EXPECT_TRUE(proxy.ZabortAndWaitForCommands(5000));
    EXPECT_EQ(pool->ZgetNumWaitingCommands(), 0);
    pool->ZsetMaximumBacklog(ZProxyProcessorPool::defaultMaximumBacklog);
    pool->ZsetMaximumProcessors(previousMaximum);
}

TEST(ZBaseProxyTest, commandsStillWaitingWhenThePoolStopsAreDroppedAndTheirCountEnded)
{
    ZProxyProcessorPool::ZdeleteInstance();
    ZProxyProcessorPool::ZallowRestart();
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    ASSERT_NE(pool, nullptr);
    pool->ZsetMaximumProcessors(1);

    RecordingProxy proxy;
    proxy.hold();
    for (const int command : { 13, 21, 22 })
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command));
    const auto until = juce::Time::getMillisecondCounter() + 5000;
    while (proxy.entered.load() < 1 && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep(5);
    ASSERT_EQ(proxy.entered.load(), 1) << "the first command runs and holds the only thread";
    EXPECT_EQ(pool->ZgetNumWaitingCommands(), 2);

    ZLogCapture log;
    // The running command ends once released; the stop waits for it.
    std::thread releaser([&proxy] {
        juce::Thread::sleep(100);
        proxy.release();
    });
    ZProxyProcessorPool::ZdeleteInstance();
    releaser.join();
    EXPECT_TRUE(logged(log, "ZProxyProcessorPool::ZdeleteInstance: Command 21 dropped: the processor pool is stopping"));
    EXPECT_TRUE(logged(log, "ZProxyProcessorPool::ZdeleteInstance: Command 22 dropped: the processor pool is stopping"));
    EXPECT_TRUE(proxy.ZabortAndWaitForCommands(5000));
    EXPECT_EQ(proxy.getPerformed().size(), 1u);
    ZProxyProcessorPool::ZallowRestart();
}

TEST(ZBaseProxyTest, afterShutdownThePoolIsNotMadeAgain)
{
    ZProxyProcessorPool::ZdeleteInstance();
    EXPECT_EQ(ZProxyProcessorPool::ZgetInstance(), nullptr);
    {
        ZLogCapture log;
        RecordingProxy proxy;
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13));
        EXPECT_TRUE(logged(log, "ZBaseProxy->ZprocessRemoteCommand: Cannot create processor. command operation aborted!"));
    }
    ZProxyProcessorPool::ZallowRestart();
    EXPECT_NE(ZProxyProcessorPool::ZgetInstance(), nullptr);
}

TEST(ZBaseProxyTest, aProxyIsNeverDeletedUnderARunningCommand)
{
    std::atomic<bool> finished { false };
    auto proxy = std::make_unique<RecordingProxy>();
    proxy->whileRunning = [&](const juce::Array<juce::var>&)
    {
        juce::Thread::sleep(150);
        finished = true;
    };
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 14));
    EXPECT_EQ(proxy->ZgetRunningCommandCount(), 1);

    EXPECT_TRUE(proxy->ZabortAndWaitForCommands(5000));
    EXPECT_TRUE(finished.load());
    ZLogCapture log;
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, 14));
    EXPECT_TRUE(proxy->getPerformed().size() == 1);
    proxy.reset();
}

TEST(ZBaseProxyTest, aProxyMayGoTheMomentItsLastCommandHasEnded)
{
    // The owner deletes a proxy as soon as the count says no command runs: the processor thread
    // that ended the command must not touch the proxy after that.
    for (int round = 0; round < 1000; ++round)
    {
        auto proxy = std::make_unique<RecordingProxy>();
        ASSERT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 14));
        while (proxy->ZgetRunningCommandCount() != 0)
            std::this_thread::yield();
        proxy.reset();
    }
}

TEST(ZBaseProxyTest, idleProcessorsBeyondEightRetireAfterSixtyTicks)
{
    const ZScopedHandTicksOnly handTicks;
    ZProxyProcessorPool::ZdeleteInstance();
    ZProxyProcessorPool::ZallowRestart();
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    ASSERT_NE(pool, nullptr);

    RecordingProxy proxy;
    proxy.hold();
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13));
    EXPECT_EQ(pool->ZgetNumProcessors(), 12);
    proxy.release();
    ASSERT_TRUE(proxy.waitForPerformed(12));
    ASSERT_TRUE(ZpumpMessagesUntil([pool] { return pool->ZgetNumIdleProcessors() == 12; }));

    ZdeliverNetworkTicks(*pool, ZProxyProcessorPool::idleTicksBeforeRetiring - 1);
    EXPECT_EQ(pool->ZgetNumProcessors(), 12);
    ZdeliverNetworkTicks(*pool, 1);
    EXPECT_EQ(pool->ZgetNumProcessors(), ZProxyProcessorPool::keptIdleProcessors);
    ZdeliverNetworkTicks(*pool, 100);
    EXPECT_EQ(pool->ZgetNumProcessors(), ZProxyProcessorPool::keptIdleProcessors);

    // Those kept still work, and no thread was started for the next command.
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 21));
    ASSERT_TRUE(proxy.waitForPerformed(13));
    EXPECT_EQ(pool->ZgetNumProcessors(), ZProxyProcessorPool::keptIdleProcessors);
    EXPECT_TRUE(proxy.ZabortAndWaitForCommands(5000));

    ZProxyProcessorPool::ZdeleteInstance();
    EXPECT_EQ(ZProxyProcessorPool::ZgetInstance(), nullptr);
    ZProxyProcessorPool::ZallowRestart();
}

TEST(ZBaseProxyTest, deletingThePoolWaitsForARunningCommandWithABoundAndNeverKillsItsThread)
{
    RecordingProxy proxy;
    proxy.hold();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13));
    ASSERT_TRUE(ZpumpMessagesUntil([&proxy] { return proxy.entered.load() == 1; }));

    ZLogCapture log;
    ZProxyProcessorPool::ZdeleteInstance(100);
    EXPECT_TRUE(logged(log,
                       "ZProxyProcessorPool::ZdeleteInstance: A processor thread has not ended within 100 ms; "
                       "it is left to end its command"));
    EXPECT_EQ(proxy.ZgetRunningCommandCount(), 1);

    // The thread lives on and finishes its command with the proxy it was given.
    proxy.release();
    ASSERT_TRUE(proxy.waitForPerformed(1));
    EXPECT_TRUE(proxy.ZabortAndWaitForCommands(5000));
    ZProxyProcessorPool::ZallowRestart();
}
