#include "services/ZTolven3rdPartyControlService.h"

#include "net/ZTCPControllerProcessor.h"
#include "net/ZTCPServer.h"

#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTCPServerTestSupport.h"
#include "net/ZTestTCPClientPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace
{
/** A command language for tests: records what it hears and answers through `answer`. */
class TestControlCommands final : public ZTolven3rdPartyControlCommandListener
{
public:
    std::function<void(const std::string& command, char* reply, int capacity, int& replyLength)> answer;

    void ZcontrolConnectionCreated(juce::uint32 id) override { add("created " + std::to_string(id)); }
    void ZcontrolConnectionRemoved(juce::uint32 id) override { add("removed " + std::to_string(id)); }
    void ZcontrolCommandReceived(ZTCPProcessor*, const void* command, int length, char* reply, int capacity,
                                 int& replyLength) override
    {
        const std::string text(static_cast<const char*>(command), size_t(length));
        add("command " + text);
        if (answer)
            answer(text, reply, capacity, replyLength);
    }

    std::vector<std::string> seen() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return events;
    }

private:
    void add(const std::string& event)
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(event);
    }

    mutable std::mutex lock;
    std::vector<std::string> events;
};

/** A processor that is never started: what the server reports to its listeners. */
std::unique_ptr<ZTCPProcessor> idleProcessor()
{
    return std::make_unique<ZTCPControllerProcessor>(nullptr, 0, std::make_shared<ZTCPServerLink>(nullptr));
}

bool controlServiceLogged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
} // namespace

TEST(ZTolven3rdPartyControlService, answersACommandLineWithWhatItsListenersWroteTogether)
{
    const ZScopedNetworkTiming timing(ZTCPServerTest::ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTolven3rdPartyControlService service;
    TestControlCommands first;
    TestControlCommands second;
    // The last added listener answers first; the one before sees its words and adds its own.
    second.answer = [](const std::string& command, char* reply, int, int& replyLength)
    {
        if (command == "VOL?\r")
        {
            std::memcpy(reply, "VOL ", 4);
            replyLength = 4;
        }
    };
    first.answer = [](const std::string&, char* reply, int, int& replyLength)
    {
        if (replyLength == 4)
        {
            std::memcpy(reply + 4, "-3\r", 3);
            replyLength = 7;
        }
    };
    service.ZaddCommandListener(&first);
    service.ZaddCommandListener(&second);

    auto server = ZTCPServerTest::ZstartServer(ZTCPServer::thirdPartyControlKind, &service);
    ASSERT_NE(server, nullptr);
    {
        ZTestTCPClientPeer client(server->ZgetPort());
        ASSERT_TRUE(client.Zsend("VOL?\r"));
        EXPECT_EQ(client.ZreadExactly(7), "VOL -3\r");
        ASSERT_TRUE(client.Zsend("\nMUTE\r"));
        EXPECT_EQ(client.ZreadExactly(1, 300), ""); // nobody answers it
    }
    ASSERT_TRUE(ZwaitFor([&] { return server->ZgetNumProcessors() == 1 && service.ZgetNumConnections() == 1; }));
    ASSERT_TRUE(ZwaitFor(
        [&]
        {
            ZdeliverNetworkTicks(*server);
            return service.ZgetNumConnections() == 0;
        }));

    EXPECT_EQ(second.seen(),
              (std::vector<std::string> { "created 1", "command VOL?\r", "command \nMUTE\r", "removed 1" }));
    EXPECT_EQ(first.seen(), second.seen());
    server->ZstopServer();
}

TEST(ZTolven3rdPartyControlService, copiesAReplyOfAtMost1024BytesAndRefusesALongerOne)
{
    struct Case
    {
        int written;
        bool copied;
    };
    for (const auto c : { Case { 0, false }, Case { 5, true }, Case { 1024, true }, Case { 1025, false } })
    {
        SCOPED_TRACE(c.written);
        ZLogCapture log;
        ZTolven3rdPartyControlService service;
        TestControlCommands commands;
        commands.answer = [&](const std::string&, char* reply, int capacity, int& replyLength)
        {
            EXPECT_EQ(capacity, 1024);
            std::memset(reply, 'r', size_t(std::min(c.written, capacity)));
            replyLength = c.written;
        };
        service.ZaddCommandListener(&commands);

        juce::MemoryBlock reply(16, true);
        int replyLength = int(reply.getSize()); // as a processor presets it
        bool flag = false;
        service.ZtcpMessageHandler(1, juce::MemoryBlock("GET\r", 4), 4, reply, replyLength, flag);

        EXPECT_EQ(replyLength, c.copied ? c.written : 0);
        if (c.copied)
        {
            ASSERT_GE(reply.getSize(), size_t(c.written));
            EXPECT_EQ(std::string(static_cast<const char*>(reply.getData()), size_t(c.written)),
                      std::string(size_t(c.written), 'r'));
        }
        EXPECT_EQ(controlServiceLogged(log,
                                       "ZTolven3rdPartyControlService::ZtcpMessageHandler: reply message larger than "
                                       "provided buffer"),
                  c.written > 1024);
    }
}

TEST(ZTolven3rdPartyControlService, numbersConnectionsOnceAndReusesTheIdsOfThoseRemoved)
{
    ZLogCapture log;
    ZTolven3rdPartyControlService service;
    TestControlCommands commands;
    service.ZaddCommandListener(&commands);
    const auto a = idleProcessor();
    const auto b = idleProcessor();
    const auto stranger = idleProcessor();

    service.ZtcpConnectionCreatedHandler(a.get(), 0);
    service.ZtcpConnectionCreatedHandler(a.get(), 0);
    service.ZtcpConnectionCreatedHandler(b.get(), 0);
    EXPECT_EQ(a->ZgetConnectionID(), 1);
    EXPECT_EQ(b->ZgetConnectionID(), 2);
    EXPECT_TRUE(
        controlServiceLogged(log,
                             "ZTolven3rdPartyControlService::ZtcpConnectionCreatedHandler: duplicate TCP connection "
                             "detected. ignore this new one!"));

    stranger->ZsetConnectionID(2); // an id that belongs to another connection
    service.ZtcpConnectionRemovedHandler(stranger.get(), 0);
    EXPECT_TRUE(
        controlServiceLogged(log,
                             "ZTolvenService::ZtcpConnectionRemovedHandler: Cannot location connection to remote. "
                             "Ignore!"));
    EXPECT_EQ(service.ZgetConnection(2), b.get());

    service.ZtcpConnectionRemovedHandler(a.get(), 0);
    EXPECT_EQ(service.ZgetConnection(1), nullptr);
    service.ZtcpConnectionCreatedHandler(stranger.get(), 0);
    EXPECT_EQ(stranger->ZgetConnectionID(), 1);

    EXPECT_EQ(commands.seen(), (std::vector<std::string> { "created 1", "created 2", "removed 1", "created 1" }));
    EXPECT_EQ(service.ZgetNumConnections(), 2);
}
