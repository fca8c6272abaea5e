#include "net/ZNetworkThreadCleanupManager.h"

#include "ZNetworkTestSupport.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
/** Where the test threads note their deletion. */
struct Deletions
{
    std::mutex lock;
    std::vector<int> order;

    void add(int id)
    {
        const std::lock_guard<std::mutex> guard(lock);
        order.push_back(id);
    }
    std::vector<int> get()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return order;
    }
};

/** A retired thread as the transport hands them over: running, and ending when asked, after
    stopDelayMs, or only once the test releases it (it ignores the request until then). */
class RetiredTestThread final : public juce::Thread
{
public:
    RetiredTestThread(int threadId, Deletions& where, int delayMs = 0, std::atomic<bool>* releaseFlag = nullptr)
        : juce::Thread("RetiredTestThread"), id(threadId), deletions(where), stopDelayMs(delayMs), release(releaseFlag)
    {
        startThread();
    }

    ~RetiredTestThread() override
    {
        // The manager deletes only threads that have ended.
        EXPECT_FALSE(isThreadRunning()) << "thread " << id << " deleted while running";
        stopThread(-1);
        deletions.add(id);
    }

    void run() override
    {
        while (! threadShouldExit() || (release != nullptr && ! release->load()))
            wait(5);
        if (stopDelayMs > 0)
            juce::Thread::sleep(stopDelayMs);
    }

private:
    const int id;
    Deletions& deletions;
    const int stopDelayMs;
    std::atomic<bool>* release;
};

std::vector<int> upTo(int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(i);
    return ids;
}
} // namespace

TEST(ZNetworkThreadCleanupManager, stopsAndDeletesABurstInTheOrderHandedOverWithoutIdleWaitsBetween)
{
    // An idle wait longer than the test's bound: a wait between two threads of the burst fails it.
    auto timing = ZNetworkTest::ZshortTiming();
    timing.cleanupIdleWaitMs = 600000;
    const ZScopedNetworkTiming scoped(timing);
    Deletions deletions;
    ZNetworkThreadCleanupManager manager;
    manager.Zstart();

    for (int i = 0; i < 5; ++i)
        manager.ZaddThread(std::make_unique<RetiredTestThread>(i, deletions));

    EXPECT_TRUE(ZwaitFor([&] { return deletions.get().size() == 5; }, 30000));
    EXPECT_EQ(deletions.get(), upTo(5));
    EXPECT_EQ(manager.ZgetNumQueued(), 0);
}

TEST(ZNetworkThreadCleanupManager, keepsAThreadThatIgnoresItsExitRequestPastTheLimitUntilItEnds)
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.threadStopLimitMs = 50;
    const ZScopedNetworkTiming scoped(timing);
    ZLogCapture log;
    Deletions deletions;
    std::atomic<bool> release { false };
    ZNetworkThreadCleanupManager manager;
    manager.Zstart();

    manager.ZaddThread(std::make_unique<RetiredTestThread>(7, deletions, 0, &release));
    ASSERT_TRUE(ZwaitFor([&] { return manager.ZgetNumWaitingToEnd() == 1; }));
    juce::Thread::sleep(100); // several rounds of the manager pass meanwhile
    EXPECT_TRUE(deletions.get().empty());

    release = true;
    EXPECT_TRUE(ZwaitFor([&] { return deletions.get().size() == 1; }));
    EXPECT_EQ(manager.ZgetNumWaitingToEnd(), 0);
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "ZNetworkThreadCleanupManager::run: **** Thread did not stop within 50ms, kept until it ends");
}

TEST(ZNetworkThreadCleanupManager, logsAThreadThatNeedsMoreThan200msToStop)
{
    const ZScopedNetworkTiming scoped(ZNetworkTest::ZshortTiming());
    ZLogCapture log;
    Deletions deletions;
    ZNetworkThreadCleanupManager manager;
    manager.Zstart();

    manager.ZaddThread(std::make_unique<RetiredTestThread>(1, deletions, 300));
    manager.ZaddThread(std::make_unique<RetiredTestThread>(2, deletions));
    ASSERT_TRUE(ZwaitFor([&] { return deletions.get().size() == 2; }));

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string head = "ZNetworkThreadCleanupManager::run: **** Thread stopped using more than 200ms : ";
    ASSERT_EQ(lines[0].substr(0, head.size()), head);
    EXPECT_GE(std::stoi(lines[0].substr(head.size())), 300);
}

TEST(ZNetworkThreadCleanupManager, shutdownStopsAndDeletesWhatIsStillQueuedInOrder)
{
    const ZScopedNetworkTiming scoped(ZNetworkTest::ZshortTiming());
    Deletions deletions;
    ZNetworkThreadCleanupManager manager; // not started: everything stays queued
    for (int i = 0; i < 3; ++i)
        manager.ZaddThread(std::make_unique<RetiredTestThread>(i, deletions));
    EXPECT_EQ(manager.ZgetNumQueued(), 3);

    manager.Zshutdown();
    EXPECT_EQ(deletions.get(), upTo(3));

    // After shutdown a hand-over is stopped and deleted at once.
    manager.ZaddThread(std::make_unique<RetiredTestThread>(3, deletions));
    EXPECT_EQ(deletions.get(), upTo(4));
}

TEST(ZNetworkThreadCleanupManager, theProcessManagerIsMadeOnceWhenManyThreadsAskAtOnce)
{
    ZNetworkThreadCleanupManager::ZshutdownInstance();
    ZNetworkThreadCleanupManager::ZallowRestart();

    std::vector<ZNetworkThreadCleanupManager*> seen(8, nullptr);
    {
        std::vector<std::thread> askers;
        for (size_t i = 0; i < seen.size(); ++i)
            askers.emplace_back([&seen, i] { seen[i] = ZNetworkThreadCleanupManager::ZgetInstance(); });
        for (auto& asker : askers)
            asker.join();
    }
    ASSERT_NE(seen[0], nullptr);
    for (auto* manager : seen)
        EXPECT_EQ(manager, seen[0]);

    Deletions deletions;
    ZNetworkThreadCleanupManager::ZretireThread(std::make_unique<RetiredTestThread>(1, deletions));
    ZNetworkThreadCleanupManager::ZshutdownInstance();
    EXPECT_EQ(deletions.get(), std::vector<int> { 1 });
    EXPECT_EQ(ZNetworkThreadCleanupManager::ZgetInstance(), nullptr);

    // Without a manager the caller's thread stops it.
    ZNetworkThreadCleanupManager::ZretireThread(std::make_unique<RetiredTestThread>(2, deletions));
    EXPECT_EQ(deletions.get(), (std::vector<int> { 1, 2 }));
    ZNetworkThreadCleanupManager::ZallowRestart();
}
