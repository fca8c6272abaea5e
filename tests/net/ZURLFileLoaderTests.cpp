#include "net/ZURLFileLoader.h"

#include "ZNetworkTestSupport.h"
#include "ZUpdateTestServer.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

namespace
{
/** Records each result with the listener's mark and the loader thread that reported it. */
class LoaderTestListener final : public ZURLFileLoaderListener
{
public:
    struct Result
    {
        juce::String target;
        bool success = false;
        int mark = 0;
        juce::Thread::ThreadID thread = nullptr;
    };

    LoaderTestListener(std::vector<Result>& shared, std::mutex& sharedLock, int mark)
        : results(shared), lock(sharedLock), mark(mark)
    {
    }

    void ZfileDownloaded(const juce::String& target, bool success) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        results.push_back({ target, success, mark, juce::Thread::getCurrentThreadId() });
    }

private:
    std::vector<Result>& results;
    std::mutex& lock;
    const int mark;
};

/** A loader with one listener against the update test server. */
struct LoaderRig
{
    LoaderRig() { loader.ZaddListener(&listener); }
    ~LoaderRig() { loader.ZremoveListener(&listener); }

    std::vector<LoaderTestListener::Result> results() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return recorded;
    }

    bool waitForResults(size_t count, int timeoutMs = 30000) const
    {
        return ZwaitFor([&] { return results().size() >= count; }, timeoutMs);
    }

    mutable std::mutex lock;
    std::vector<LoaderTestListener::Result> recorded;
    LoaderTestListener listener { recorded, lock, 1 };
    ZURLFileLoader loader;
};

const std::string loaderOldBytes = "the old file, kept whole\n";

/** Every file below the folder, as paths relative to it. */
juce::StringArray loaderFilesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        names.add(file.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}
} // namespace

TEST(ZURLFileLoader, replacesOnlyWithAWholeAcceptedAnswerAndAnswersEachRequestOnce)
{
    // Long enough for a TLS handshake on a loaded machine, short enough to wait out the stall.
    auto shortWait = ZhttpTestTiming();
    shortWait.replyWaitMs = 8000;
    const ZScopedNetworkTiming timing(shortWait);
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZUpdateTestServer wrongName(ZTestHTTPServer::Security::otherHostName);
    ZUpdateTestServer untrusted(ZTestHTTPServer::Security::untrustedAuthority);
    ASSERT_TRUE(wrongName.ZisReady() && untrusted.ZisReady());
    ZTempFolder folder;
    const auto plainURL = server.ZgetURL("/archives/firmware/board.bin").replace("https:", "http:");

    struct Case
    {
        const char* name;
        juce::String url;
        const char* target;
    };
    const Case failures[] {
        { "404", server.ZgetURL("/status/404"), "a.bin" },
        { "500", server.ZgetURL("/status/500"), "b.bin" },
        { "error page for a zip", server.ZgetURL("/errorpage/board.ZIP"), "c.ZIP" },
        { "zero bytes", server.ZgetURL("/empty/board.bin"), "d.bin" },
        { "stalled", server.ZgetURL("/stall/board.bin"), "h.bin" },
        { "wrong host name", wrongName.ZgetURL("/archives/firmware/board.bin"), "e.bin" },
        { "untrusted authority", untrusted.ZgetURL("/archives/firmware/board.bin"), "f.bin" },
        { "http", plainURL, "g.bin" },
    };

    LoaderRig rig;
    ZLogCapture log;
    for (const auto& c : failures)
    {
        const auto target = folder.ZgetChildFile(c.target);
        ASSERT_TRUE(target.replaceWithData(loaderOldBytes.data(), loaderOldBytes.size()));
        EXPECT_TRUE(rig.loader.ZaddRequest(target.getFullPathName(), {}, c.url, false)) << c.name;
    }
    // A good answer for a target whose folder does not exist yet, queued twice.
    const auto fresh = folder.ZgetChildFile("new/sub/board.bin");
    const auto good = server.ZgetURL("/archives/firmware/board.bin");
    EXPECT_TRUE(rig.loader.ZaddRequest(fresh.getFullPathName(), {}, good, false));
    EXPECT_FALSE(rig.loader.ZaddRequest(fresh.getFullPathName(), {}, good, false)) << "one target is one request";
    // A good answer over an existing file.
    const auto replaced = folder.ZgetChildFile("replaced.zip");
    ASSERT_TRUE(replaced.replaceWithData(loaderOldBytes.data(), loaderOldBytes.size()));
    EXPECT_TRUE(
        rig.loader.ZaddRequest(replaced.getFullPathName(), {}, server.ZgetURL("/archives/firmware/board.zip"), false));
    rig.loader.ZstartLoading();

    const size_t expected = std::size(failures) + 2;
    ASSERT_TRUE(rig.waitForResults(expected)) << rig.results().size();
    juce::Thread::sleep(700); // a second answer to any request would come after the pause
    const auto results = rig.results();
    ASSERT_EQ(results.size(), expected);
    std::map<juce::String, bool> byTarget;
    for (const auto& result : results)
        EXPECT_TRUE(byTarget.emplace(result.target, result.success).second) << "twice: " << result.target;

    for (const auto& c : failures)
    {
        const auto target = folder.ZgetChildFile(c.target);
        EXPECT_FALSE(byTarget.at(target.getFullPathName())) << c.name;
        EXPECT_EQ(ZreadFileBytes(target), loaderOldBytes) << c.name << ": the old file stays byte for byte";
    }
    EXPECT_TRUE(byTarget.at(fresh.getFullPathName()));
    EXPECT_EQ(ZreadFileBytes(fresh), ZreadFileBytes(server.ZgetServedFile("archives/firmware/board.bin")));
    EXPECT_TRUE(byTarget.at(replaced.getFullPathName()));
    EXPECT_EQ(ZreadFileBytes(replaced), ZreadFileBytes(server.ZgetServedFile("archives/firmware/board.zip")));

    // Nothing but the targets: no temporary file is left behind.
    EXPECT_EQ(loaderFilesBelow(folder.ZgetFolder()),
              juce::StringArray({ "a.bin", "b.bin", "c.ZIP", "d.bin", "e.bin", "f.bin", "g.bin", "h.bin", "new",
                                  "new/sub", "new/sub/board.bin", "replaced.zip" }));

    // The good archive was requested once; the http URL never reached a server.
    int boardRequests = 0;
    for (const auto& request : server.ZgetServer().ZreadRequests(0, 0))
        boardRequests += request["path"].toString() == "/archives/firmware/board.bin" ? 1 : 0;
    EXPECT_EQ(boardRequests, 1);
    bool refusedHTTP = false;
    for (const auto& line : log.lines())
        refusedHTTP = refusedHTTP
            || (line.find("Refused the download of http://") != std::string::npos
                && line.find("/archives/firmware/board.bin") != std::string::npos);
    EXPECT_TRUE(refusedHTTP);
}

TEST(ZURLFileLoader, unpacksArchivesIntoTheFolderAndNeverOutsideIt)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZTempFolder root;
    const auto folder = root.ZgetChildFile("unpacked");

    LoaderRig rig;
    const auto package = folder.getChildFile("ZanvorDesigner-4.14.0/ReadMe.txt").getFullPathName();
    EXPECT_TRUE(
        rig.loader.ZaddRequest(package, folder.getFullPathName(), server.ZgetURL("/archives/package.zip"), true));
    EXPECT_TRUE(rig.loader.ZaddRequest("slip", folder.getFullPathName(), server.ZgetURL("/archives/slip.zip"), true));
    EXPECT_TRUE(
        rig.loader.ZaddRequest("page", folder.getFullPathName(), server.ZgetURL("/errorpage/template.zip"), true));
    rig.loader.ZstartLoading();
    ASSERT_TRUE(rig.waitForResults(3));

    std::map<juce::String, bool> byTarget;
    for (const auto& result : rig.results())
        byTarget[result.target] = result.success;
    EXPECT_TRUE(byTarget.at(package));
    EXPECT_FALSE(byTarget.at("slip"));
    EXPECT_FALSE(byTarget.at("page"));
    EXPECT_EQ(
        loaderFilesBelow(root.ZgetFolder()),
        juce::StringArray({ "unpacked", "unpacked/ZanvorDesigner-4.14.0", "unpacked/ZanvorDesigner-4.14.0/ReadMe.txt",
                            "unpacked/ZanvorDesigner-4.14.0/ZanvorDesigner", "unpacked/inside.txt" }))
        << "the slip archive's escaping entries and its link wrote nothing";
    EXPECT_FALSE(juce::File("/tmp/absolute-outside.txt").exists());
}

TEST(ZURLFileLoader, callsTheLastListenerFirstAndServesARequestQueuedDuringThePause)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZTempFolder folder;

    std::mutex lock;
    std::vector<LoaderTestListener::Result> results;
    LoaderTestListener first(results, lock, 1), second(results, lock, 2), third(results, lock, 3);
    ZURLFileLoader loader;
    loader.ZaddListener(&first);
    loader.ZaddListener(&second);
    loader.ZaddListener(&third);
    loader.ZaddListener(&second);
    loader.ZaddListener(nullptr);
    const auto count = [&]
    {
        const std::lock_guard<std::mutex> guard(lock);
        return results.size();
    };

    const auto url = server.ZgetURL("/archives/firmware/board.bin");
    ASSERT_TRUE(loader.ZaddRequest(folder.ZgetChildFile("one.bin").getFullPathName(), {}, url, false));
    loader.ZstartLoading();
    ASSERT_TRUE(ZwaitFor([&] { return count() == 3; }, 30000));
    // Inside the 500 ms pause that follows every request.
    juce::Thread::sleep(100);
    EXPECT_TRUE(loader.ZisLoading());
    ASSERT_TRUE(loader.ZaddRequest(folder.ZgetChildFile("two.bin").getFullPathName(), {}, url, false));
    loader.ZstartLoading();
    ASSERT_TRUE(ZwaitFor([&] { return count() == 6; }, 30000));
    EXPECT_TRUE(ZwaitFor([&] { return ! loader.ZisLoading(); }, 5000)) << "the run ends once the queue is empty";

    for (auto* listener : { &first, &second, &third })
        loader.ZremoveListener(listener);
    const std::lock_guard<std::mutex> guard(lock);
    std::vector<int> marks;
    for (const auto& result : results)
        marks.push_back(result.mark);
    EXPECT_EQ(marks, (std::vector<int> { 3, 2, 1, 3, 2, 1 }));
    EXPECT_EQ(results.front().thread, results.back().thread) << "the second request was served by the same run";
    for (const auto& result : results)
        EXPECT_TRUE(result.success);
}

TEST(ZURLFileLoader, isDestroyedWithoutWaitingOutAStalledServer)
{
    ZNetworkTiming stallTiming = ZhttpTestTiming();
    stallTiming.replyWaitMs = 120000;
    const ZScopedNetworkTiming timing(stallTiming);
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("stalled.bin");
    ASSERT_TRUE(target.replaceWithData(loaderOldBytes.data(), loaderOldBytes.size()));

    std::mutex lock;
    std::vector<LoaderTestListener::Result> results;
    LoaderTestListener listener(results, lock, 1);
    auto loader = std::make_unique<ZURLFileLoader>();
    loader->ZaddListener(&listener);
    ASSERT_TRUE(loader->ZaddRequest(target.getFullPathName(), {}, server.ZgetURL("/stall/board.bin"), false));
    loader->ZstartLoading();
    ASSERT_FALSE(server.ZgetServer().ZreadLinesStartingWith("STALLED", 1, 30000).empty());
    ASSERT_TRUE(loader->ZaddRequest(folder.ZgetChildFile("queued.bin").getFullPathName(), {},
                                    server.ZgetURL("/archives/firmware/board.bin"), false));

    const auto before = ZmonotonicMilliseconds();
    loader.reset();
    EXPECT_LT(ZmonotonicMilliseconds() - before, 3000) << "the transfer ends once the thread is asked to exit";
    EXPECT_EQ(ZreadFileBytes(target), loaderOldBytes);
    const std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(results.size(), 2u) << "every request still gets its one answer";
    EXPECT_FALSE(results[0].success);
    EXPECT_FALSE(results[1].success);
}
