#include "net/ZNetworkTimerManager.h"

#include "ZNetworkTestSupport.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
/** Records its ticks by name into a shared list; may act on the manager during its tick. */
struct NamedListener final : ZNetworkTimerListener
{
    NamedListener(std::string n, std::vector<std::string>& calls) : name(std::move(n)), log(calls) {}

    void ZnetworkTimerCallback() override
    {
        log.push_back(name);
        if (during)
            during();
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> during;
};

/** Ticks by hand only: the timer's own period is far longer than any test. */
ZNetworkTiming handTicks()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tickIntervalMs = 600000;
    timing.watchdogWakeMs = 20;
    timing.watchdogBudgetMs = 600000;
    return timing;
}

/** A started manager of the test's own whose watchdog runs (listeners are called). */
struct RunningManager
{
    ZScopedNetworkTiming timing { handTicks() };
    std::atomic<bool> exited { false };
    ZNetworkTimerManager manager { exited };

    RunningManager()
    {
        manager.Zstart();
        EXPECT_TRUE(ZwaitFor([this] { return ! manager.ZisStopped(); }));
    }
};
} // namespace

TEST(ZNetworkTimerManager, callsEachListenerOnceFromTheLastToTheFirstWhateverTheListenersRemoveOrAdd)
{
    struct Case
    {
        const char* what;
        std::function<void(ZNetworkTimerManager&, std::vector<std::unique_ptr<NamedListener>>&)> arrange;
        std::vector<std::string> firstPass, secondPass;
    };
    // Listeners a, b, c registered in this order; d is made but not registered.
    const Case cases[] = {
        { "nobody acts", [](auto&, auto&) {}, { "c", "b", "a" }, { "c", "b", "a" } },
        { "c removes itself",
          [](auto& m, auto& l) { l[2]->during = [&m, &l] { m.ZremoveListener(l[2].get()); }; },
          { "c", "b", "a" },
          { "b", "a" } },
        { "c removes a, which is still to come",
          [](auto& m, auto& l) { l[2]->during = [&m, &l] { m.ZremoveListener(l[0].get()); }; },
          { "c", "b" },
          { "c", "b" } },
        { "c removes b, the next one",
          [](auto& m, auto& l) { l[2]->during = [&m, &l] { m.ZremoveListener(l[1].get()); }; },
          { "c", "a" },
          { "c", "a" } },
        { "b removes c, already called",
          [](auto& m, auto& l) { l[1]->during = [&m, &l] { m.ZremoveListener(l[2].get()); }; },
          { "c", "b", "a" },
          { "b", "a" } },
        { "a adds d, called from the next pass on",
          [](auto& m, auto& l) { l[0]->during = [&m, &l] { m.ZaddListener(l[3].get()); }; },
          { "c", "b", "a" },
          { "d", "c", "b", "a" } },
        { "b is added a second time and removed once",
          [](auto& m, auto& l)
          {
              m.ZaddListener(l[1].get());
              l[2]->during = [&m, &l] { m.ZremoveListener(l[1].get()); };
          },
          { "c", "a" },
          { "c", "a" } },
        { "null and a listener never added are ignored",
          [](auto& m, auto& l)
          {
              m.ZaddListener(nullptr);
              m.ZremoveListener(nullptr);
              m.ZremoveListener(l[3].get());
          },
          { "c", "b", "a" },
          { "c", "b", "a" } },
    };

    for (const auto& c : cases)
    {
        RunningManager running;
        auto& manager = running.manager;
        std::vector<std::string> calls;
        std::vector<std::unique_ptr<NamedListener>> listeners;
        for (const char* name : { "a", "b", "c", "d" })
            listeners.push_back(std::make_unique<NamedListener>(name, calls));
        for (int i = 0; i < 3; ++i)
            manager.ZaddListener(listeners[size_t(i)].get());
        c.arrange(manager, listeners);

        manager.ZdeliverTick();
        EXPECT_EQ(calls, c.firstPass) << c.what;
        calls.clear();
        manager.ZdeliverTick();
        EXPECT_EQ(calls, c.secondPass) << c.what;
    }
}

TEST(ZNetworkTimerManager, ticksBeforeTheWatchdogRunsCallNobodyButRefillTheBudget)
{
    const ZScopedNetworkTiming timing(handTicks());
    std::atomic<bool> exited { false };
    ZNetworkTimerManager manager(exited); // built, not started: no watchdog yet
    std::vector<std::string> calls;
    NamedListener listener("a", calls);
    manager.ZaddListener(&listener);

    EXPECT_EQ(manager.ZgetTickBudget(), 0);
    manager.ZdeliverTick();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.ZgetTickBudget(), handTicks().watchdogBudgetMs);
}

TEST(ZNetworkTimerManager, restartsAStalledTimerWithOneLogLinePerRestartAndNeverWhileTicksArrive)
{
    auto timing = ZNetworkTest::ZshortTiming();
    // A budget that a loaded machine's message loop keeps up with, short enough to run out soon.
    timing.tickIntervalMs = 10;
    timing.watchdogWakeMs = 100;
    timing.watchdogBudgetMs = 1000;
    const ZScopedNetworkTiming scoped(timing);
    ZLogCapture log;
    std::atomic<bool> exited { false };
    ZNetworkTimerManager manager(exited);
    std::vector<std::string> calls;
    NamedListener listener("a", calls);
    manager.ZaddListener(&listener);
    manager.Zstart();

    // Ticks arrive: the watchdog stays quiet.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return calls.size() >= 40; }, 20000));
    EXPECT_EQ(manager.ZgetRestartCount(), 0);

    // The message thread is blocked: no tick refills the budget.
    ASSERT_TRUE(ZwaitFor([&] { return manager.ZgetRestartCount() >= 2; }, 20000));
    const auto restartsWhileBlocked = manager.ZgetRestartCount();

    // Ticks come again after the restarts.
    calls.clear();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return calls.size() >= 40; }, 20000));
    manager.ZbeginShutdown();
    ASSERT_TRUE(manager.ZstopWatchdog(5000));

    const auto lines = log.lines();
    const auto failed = std::count(lines.begin(), lines.end(), "***** Detected failed timer, need to restart timer");
    EXPECT_EQ(failed, manager.ZgetRestartCount());
    EXPECT_GE(manager.ZgetRestartCount(), restartsWhileBlocked);
    EXPECT_TRUE(exited);
}

TEST(ZNetworkTimerManager, theProcessManagerIsNullForGoodOnceItsWatchdogHasEnded)
{
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkTimerManager::ZallowRestart();
    const ZScopedNetworkTiming timing(handTicks());

    auto* manager = ZNetworkTimerManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ZNetworkTimerManager::ZgetInstance(), manager);
    ASSERT_TRUE(ZwaitFor([&] { return ! manager->ZisStopped(); }));

    // The watchdog ends at its next wake-up; the manager itself still exists.
    manager->ZbeginShutdown();
    EXPECT_TRUE(ZwaitFor([] { return ZNetworkTimerManager::ZgetInstance() == nullptr; }));
    EXPECT_TRUE(manager->ZisStopped());

    ZNetworkTimerManager::ZshutdownInstance();
    EXPECT_EQ(ZNetworkTimerManager::ZgetInstance(), nullptr);

    ZNetworkTimerManager::ZallowRestart();
    manager = ZNetworkTimerManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkTimerManager::ZallowRestart();
}
