#include "ZTestSupport.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenRequestList.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
/** The segments of every request of the word the simulated device received, in order. */
std::vector<std::string> receivedSegments(ZTolvenServiceTest::TolvenSim& sim, const std::string& word)
{
    std::vector<std::string> found;
    for (const auto& line : sim.linesStartingWith("SEGMENTS 0 ctrl " + word + " "))
        found.push_back(ZTolvenServiceTest::segmentsText(ZTolvenServiceTest::jsonAfterWords(line, 4)));
    return found;
}

/** A reply whose result lands in `into`, noting whether it came on the message thread. */
ZRemoteCommandReply::Ptr replyInto(std::optional<ZRemoteCommandResult>& into, bool& onMessageThread)
{
    return new ZRemoteCommandReply(
        [&into, &onMessageThread](const ZRemoteCommandResult& result)
        {
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            into = result;
        });
}
} // namespace

TEST(ZTolvenRequestCommands, aRequestListGoesInOrderThroughEachShapesSendAndReportsWhichFailed)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    // The second Set the device gets is refused; the requests after it still go.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"Set": [1, 1]}})"));
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    const CommandsEndFirst endFirst(proxy);

    using Word = ZTolvenRequestList::Word;
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    list->Zadd(Word::set, "/CPU/Log/Prepare", "1")
        .Zadd(Word::set, "/CPU/USB/Enable", "0")
        .Zadd(Word::setString, "/CPU/USB/Name", "Desk")
        .Zadd(Word::setString, juce::StringArray { "/CPU/BT/BroadcastName", "/CPU/BT/PinCode" },
              juce::StringArray { "Hall", "0000" })
        .Zadd(Word::set,
              juce::StringArray { "/CPU/FELDI-AMP/Out1Config", "/CPU/FELDI-AMP/Out2Config", "/CPU/FELDI-AMP/Out3Config",
                                  "/CPU/FELDI-AMP/Out4Config", "/CPU/FELDI-AMP/ConfigApply" },
              juce::StringArray { "1", "2", "3", "4", "1" });
    std::optional<ZRemoteCommandResult> result;
    bool onMessageThread = false;
    ASSERT_TRUE(
        proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, C::sendTolvenRequests,
                                    { juce::var(list.get()), juce::var(replyInto(result, onMessageThread).get()) }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return result.has_value(); }, 10000));

    EXPECT_TRUE(onMessageThread);
    EXPECT_FALSE(result->succeeded);
    EXPECT_EQ(result->failedRequests, juce::Array<int>({ 1 }));
    EXPECT_EQ(receivedSegments(f.sim, "Set"),
              (std::vector<std::string> { R"([["/CPU/Log/Prepare", "1"]])", R"([["/CPU/USB/Enable", "0"]])",
                                          R"([["/CPU/FELDI-AMP/Out1Config", "1"], ["/CPU/FELDI-AMP/Out2Config", "2"], )"
                                          R"(["/CPU/FELDI-AMP/Out3Config", "3"], ["/CPU/FELDI-AMP/Out4Config", "4"], )"
                                          R"(["/CPU/FELDI-AMP/ConfigApply", "1"]])" }));
    EXPECT_EQ(receivedSegments(f.sim, "SetStr"),
              (std::vector<std::string> { R"([["/CPU/USB/Name", "Desk"]])",
                                          R"([["/CPU/BT/BroadcastName", "Hall"], ["/CPU/BT/PinCode", "0000"]])" }));
}

TEST(ZTolvenRequestCommands, aFileInformationReadPostsTheSizeAndHashOrTheFailure)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "files": {"/root/tmp/zanvor_log.tar.gz": "0102030405"}})"));
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    const CommandsEndFirst endFirst(proxy);

    const struct
    {
        const char* path;
        bool succeeded;
        int size;
    } cases[] = { { "/root/tmp/zanvor_log.tar.gz", true, 5 }, { "/root/tmp/none.tar.gz", false, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::optional<ZRemoteCommandResult> result;
        bool onMessageThread = false;
        ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, C::readDeviceFileInfo,
                                                { c.path, juce::var(replyInto(result, onMessageThread).get()) }));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return result.has_value(); }, 10000));
        EXPECT_TRUE(onMessageThread);
        EXPECT_EQ(result->succeeded, c.succeeded);
        EXPECT_EQ(result->succeeded ? result->fileSize : 0, c.size);
        if (c.succeeded)
        {
            EXPECT_EQ(result->fileHash, juce::MD5(juce::MemoryBlock("\x01\x02\x03\x04\x05", 5)).toHexString());
        }
    }
}

TEST(ZTolvenRequestCommands, aReplyPostsOnceAndAProxyWithoutServiceStillAnswers)
{
    // Without a service the command fails at once and still answers its asker.
    ZTolvenDeviceProxy proxy(new ZTolvenDeviceID());
    const CommandsEndFirst endFirst(proxy);
    int calls = 0;
    ZRemoteCommandResult last;
    ZRemoteCommandReply::Ptr reply(new ZRemoteCommandReply(
        [&](const ZRemoteCommandResult& result)
        {
            ++calls;
            last = result;
        }));
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    list->Zadd(ZTolvenRequestList::Word::set, "/CPU/Log/Prepare", "1");
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::sendTolvenRequests,
                                             { juce::var(list.get()), juce::var(reply.get()) }));
    reply->ZpostResult({ true, {}, 1, "x" });
    ZpumpMessages(50);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last.succeeded);
}
