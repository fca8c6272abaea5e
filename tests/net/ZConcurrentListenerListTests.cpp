#include "net/ZConcurrentListenerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
struct ListenerListProbe
{
};
} // namespace

// A service that ends tells its listeners while they wait for the commands still running through
// it; such a command may walk the same list (a progress report, a device message) while a third
// thread changes it (another manager leaving). A call that held a pass of the list would make the
// change wait for it, and the waiting change keeps later passes out, the command's among them:
// none of the three would go on.
TEST(ZConcurrentListenerList, aCallThatWaitsForAnotherThreadsPassIsNotHeldUpByAChangeWaitingMeanwhile)
{
    ZConcurrentListenerList<ListenerListProbe> list;
    ListenerListProbe waiting, leaving;
    list.Zadd(&leaving);
    list.Zadd(&waiting);

    std::promise<void> callStarted, commandWalked;
    auto walked = commandWalked.get_future();
    bool walkedDuringTheCall = false;
    std::thread ending(
        [&]
        {
            list.ZcallLastToFirstMayWait(
                [&](ListenerListProbe& probe)
                {
                    if (&probe != &waiting)
                        return;
                    callStarted.set_value();
                    // Bounded, so that the fault fails the test instead of hanging it.
                    walkedDuringTheCall = walked.wait_for(10s) == std::future_status::ready;
                });
        });
    callStarted.get_future().wait();

    std::promise<void> changed;
    auto changeDone = changed.get_future();
    std::thread changer(
        [&]
        {
            list.Zremove(&leaving);
            changed.set_value();
        });
    // Time for the change to queue behind a pass, were the call holding one.
    changeDone.wait_for(200ms);
    std::thread command(
        [&]
        {
            list.ZcallLastToFirst([](ListenerListProbe&) {});
            commandWalked.set_value();
        });

    command.join();
    changer.join();
    ending.join();
    EXPECT_TRUE(walkedDuringTheCall) << "the command's pass waited for the call that waited for it";
    EXPECT_FALSE(list.Zcontains(&leaving));
}

// The promises a pass gives its listeners hold for the call that holds none: one removed before
// its turn is not called, one removing itself from its own call goes at once, and a removal from
// another thread returns only once the call of that listener has (then it may be deleted).
TEST(ZConcurrentListenerList, aCallThatMayWaitSkipsListenersRemovedBeforeTheirTurnAndHoldsUpRemovalsOfTheOneCalled)
{
    ZConcurrentListenerList<ListenerListProbe> list;
    ListenerListProbe first, second, third;
    list.Zadd(&first);
    list.Zadd(&second);
    list.Zadd(&third);

    std::vector<ListenerListProbe*> called;
    std::atomic<bool> removalReturned { false };
    bool removalWaitedForTheCall = false;
    std::thread remover;
    list.ZcallLastToFirstMayWait(
        [&](ListenerListProbe& probe)
        {
            called.push_back(&probe);
            if (&probe != &third)
                return;
            std::thread([&] { list.Zremove(&first); }).join();
            list.Zremove(&third);
            remover = std::thread(
                [&]
                {
                    list.Zremove(&third);
                    removalReturned = true;
                });
            std::this_thread::sleep_for(100ms);
            removalWaitedForTheCall = ! removalReturned.load();
        });
    remover.join();

    EXPECT_EQ(called, (std::vector<ListenerListProbe*> { &third, &second }));
    EXPECT_TRUE(removalWaitedForTheCall);
    EXPECT_TRUE(removalReturned.load());
    EXPECT_EQ(list.Zsize(), 1);
    EXPECT_TRUE(list.Zcontains(&second));
}
