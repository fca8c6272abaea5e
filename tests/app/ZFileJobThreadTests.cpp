#include "ZTestSupport.h"
#include "app/ZFileJobThread.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
/** Records which jobs ran and whether they ran off the message thread. */
struct JobRecord
{
    void ran(int job)
    {
        const std::lock_guard<std::mutex> guard(lock);
        order.push_back(job);
        offMessageThread.push_back(! juce::MessageManager::getInstance()->isThisTheMessageThread());
    }
    std::vector<int> ranJobs()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return order;
    }

    std::mutex lock;
    std::vector<int> order;
    std::vector<bool> offMessageThread;
};
} // namespace

TEST(ZFileJobThread, runsJobsInOrderOffTheMessageThreadWhileTheCallerGoesOn)
{
    ZFileJobThread thread;
    thread.Zstart();
    JobRecord record;
    juce::WaitableEvent started, release;
    // The first job holds the thread: the caller never waits for it.
    ASSERT_TRUE(thread.ZaddJob(
        [&]
        {
            started.signal();
            release.wait(10000);
            record.ran(1);
        }));
    ASSERT_TRUE(started.wait(10000));
    ASSERT_TRUE(thread.ZaddJob([&] { record.ran(2); }));
    ASSERT_TRUE(thread.ZaddJob(nullptr));
    ASSERT_TRUE(thread.ZaddJob([&] { record.ran(3); }));
    EXPECT_TRUE(record.ranJobs().empty());
    EXPECT_EQ(thread.ZgetNumQueued(), 2);
    release.signal();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return record.ranJobs().size() == 3; }));
    EXPECT_EQ(record.ranJobs(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(record.offMessageThread, (std::vector<bool> { true, true, true }));
}

TEST(ZFileJobThread, theShutdownRunsWhatIsQueuedAndRefusesLaterJobs)
{
    JobRecord record;
    {
        ZFileJobThread thread;
        thread.Zstart();
        juce::WaitableEvent started;
        std::atomic<bool> release { false };
        thread.ZaddJob(
            [&]
            {
                started.signal();
                while (! release)
                    juce::Thread::sleep(1);
                record.ran(1);
            });
        thread.ZaddJob([&] { record.ran(2); });
        ASSERT_TRUE(started.wait(10000));
        release = true;
        thread.Zshutdown();
        EXPECT_EQ(record.ranJobs(), (std::vector<int> { 1, 2 }));
        EXPECT_FALSE(thread.ZaddJob([&] { record.ran(3); }));
    }
    // A thread never started: its shutdown runs the queue on the caller's thread.
    ZFileJobThread idle;
    idle.ZaddJob([&] { record.ran(4); });
    idle.Zshutdown();
    EXPECT_EQ(record.ranJobs(), (std::vector<int> { 1, 2, 4 }));
    EXPECT_FALSE(record.offMessageThread.back());
}

TEST(ZFileJobThread, theProcessThreadHandsResultsBackAndAfterItsShutdownJobsRunOnTheCaller)
{
    std::atomic<int> answered { 0 };
    ZFileJobThread::ZrunFileJob([&] { juce::MessageManager::callAsync([&] { answered = 1; }); });
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return answered == 1; }));

    ZFileJobThread::ZshutdownInstance();
    EXPECT_EQ(ZFileJobThread::ZgetInstance(), nullptr);
    bool ranHere = false;
    ZFileJobThread::ZrunFileJob([&] { ranHere = true; });
    EXPECT_TRUE(ranHere);
    ZFileJobThread::ZallowRestart();
    EXPECT_NE(ZFileJobThread::ZgetInstance(), nullptr);
}
