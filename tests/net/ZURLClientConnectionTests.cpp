#include "net/ZURLClientConnection.h"

#include "ZNetworkTestSupport.h"
#include "ZTestHTTPServer.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
/** Records the completions a URL connection reports. */
class URLTestListener final : public ZURLConnectionListener
{
public:
    struct Completion
    {
        int connectionId = 0;
        juce::int64 zero = -1;
        juce::String url;
        bool isGet = false;
        int status = 0;
        bool json = false;
        juce::String reply;
    };

    void ZURLCompleted(int connectionId, juce::int64 zero, const juce::String& url, bool isGet, int status,
                       bool& jsonFlag, const juce::String& reply) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        completions.push_back({ connectionId, zero, url, isGet, status, jsonFlag, reply });
    }

    void ZHTTPAsyncMessageHandler(int, juce::int64, int, const juce::String&) override
    {
        ADD_FAILURE() << "a URL connection reported stream data";
    }

    std::vector<Completion> completed() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return completions;
    }

private:
    mutable std::mutex lock;
    std::vector<Completion> completions;
};

juce::String urlTestQuery(const juce::String& text)
{
    return juce::URL::addEscapeChars(text, true);
}
} // namespace

TEST(ZURLClientConnection, queuesOneRequestPerURLAndReadsItsValuesFromTheChosenReply)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    URLTestListener listener;
    ZURLClientConnection connection;
    connection.ZsetConnectionID(12);
    connection.ZaddListener(&listener);

    int status = 0;
    bool json = false;
    EXPECT_EQ(connection.ZsendGetRequest(
                  server.ZgetURL("/json?body=" + urlTestQuery("{\"g\": [2.25], \"n\": [\"sync\"]}")), status, json),
              "{\"g\": [2.25], \"n\": [\"sync\"]}");
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(json);

    const auto url = server.ZgetURL("/json?body=" + urlTestQuery("{\"g\": [-6.5], \"n\": [\"background\"]}"));
    ASSERT_TRUE(connection.ZsendBackgroundGetRequest(url));
    EXPECT_FALSE(connection.ZsendBackgroundGetRequest(url)) << "the same URL is pending";
    EXPECT_FALSE(connection.ZsendBackgroundRequest(url, "", "", "x")) << "the same URL is pending";
    const auto echo = server.ZgetURL("/echo");
    ASSERT_TRUE(connection.ZsendBackgroundRequest(echo, "PUT", "X-Extra: 1", "[1, 2]"));

    ASSERT_TRUE(ZwaitFor([&] { return listener.completed().size() == 2; }));
    const auto completed = listener.completed();
    EXPECT_EQ(completed[0].connectionId, 12);
    EXPECT_EQ(completed[0].zero, 0);
    EXPECT_EQ(completed[0].url, url);
    EXPECT_TRUE(completed[0].isGet);
    EXPECT_EQ(completed[0].status, 200);
    EXPECT_TRUE(completed[0].json);
    EXPECT_EQ(completed[1].url, echo);
    EXPECT_FALSE(completed[1].isGet);
    EXPECT_EQ(completed[1].reply, "[1, 2]");
    EXPECT_TRUE(completed[1].json);
    ASSERT_TRUE(connection.waitForThreadToExit(2000)) << "the thread ends with the queue";
    // The URL is free again once its request ended.
    EXPECT_TRUE(connection.ZsendBackgroundGetRequest(url));
    ASSERT_TRUE(ZwaitFor([&] { return listener.completed().size() == 3; }));
    ASSERT_TRUE(connection.waitForThreadToExit(2000));

    double number = 1;
    int integer = 1;
    juce::String text;
    EXPECT_TRUE(connection.ZjsonGetDouble("g", false, number));
    EXPECT_EQ(number, -6.5);
    EXPECT_FALSE(connection.ZjsonGetInteger("g", false, integer));
    EXPECT_EQ(integer, 0);
    EXPECT_TRUE(connection.ZjsonGetDouble("g", true, number));
    EXPECT_EQ(number, 2.25);
    // The text getter reads the other way round.
    EXPECT_TRUE(connection.ZjsonGetString("n", true, text));
    EXPECT_EQ(text, "background");
    EXPECT_TRUE(connection.ZjsonGetString("n", false, text));
    EXPECT_EQ(text, "sync");

    const auto requests = server.ZreadRequests(4);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2]["method"].toString(), "PUT");
    connection.ZremoveListener(&listener);
}

TEST(ZURLClientConnection, readsTheWholeReplyWhateverItsFraming)
{
    auto timing = ZhttpTestTiming();
    const ZScopedNetworkTiming shortTiming(timing);
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain, { "--chunk", "4", "--pause-ms", "30" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    struct Case
    {
        const char* path;
        const char* body;
        bool json;
        const char* key;
        const char* value;
    };
    const Case cases[] {
        { "/json", "{\"k\": [\"length\"]}", true, "k", "length" },
        { "/chunked", "{\"k\": [\"chunked in pieces of four bytes\"]}", true, "k", "chunked in pieces of four bytes" },
        { "/nolength", "{\"k\": [\"until the connection closes\"]}", true, "k", "until the connection closes" },
        { "/json", "\"{\\\"k\\\": [\\\"quoted\\\"]}\"", true, "k", "quoted" },
        // A reply that does not parse leaves the previous value readable.
        { "/chunked", "not json at all", false, "k", "quoted" },
    };
    ZURLClientConnection connection;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path + std::string(" ") + c.body);
        int status = 0;
        bool json = ! c.json;
        const auto reply = connection.ZsendRequest(
            server.ZgetURL(c.path + juce::String("?body=") + urlTestQuery(c.body)), "", "", "", status, json);
        EXPECT_EQ(reply, juce::String::fromUTF8(c.body));
        EXPECT_EQ(status, 200);
        EXPECT_EQ(json, c.json);
        juce::String text;
        EXPECT_TRUE(connection.ZjsonGetString(c.key, false, text));
        EXPECT_EQ(text, c.value);
    }
}

TEST(ZURLClientConnection, failsOnTheCapOnPeersItCannotVerifyAndWithoutAnAnswer)
{
    auto capped = ZhttpTestTiming();
    capped.maxFrameBytes = 1 << 20;
    const ZScopedNetworkTiming timing(capped);
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer trusted(ZTestHTTPServer::Security::trustedDevice);
    ZTestHTTPServer untrusted(ZTestHTTPServer::Security::untrustedAuthority);
    ASSERT_TRUE(trusted.ZisReady()) << trusted.ZgetStartOutput();
    ASSERT_TRUE(untrusted.ZisReady()) << untrusted.ZgetStartOutput();

    struct Case
    {
        juce::String url;
        int status;
        const char* line;
    };
    const Case cases[] {
        { trusted.ZgetURL("/big?size=1048576"), 200, nullptr },
        { trusted.ZgetURL("/big?size=1048577"), 0,
          "ZURLClientConnection::ZsendGetRequest: The reply from 10.77.0.2 is larger than 1048576 bytes; request "
          "failed" },
        { untrusted.ZgetURL("/json?body=%7B%7D"), 0,
          "ZURLClientConnection::ZsendGetRequest: Request to 10.77.0.2 failed: SSL peer certificate or SSH remote key "
          "was not OK" },
        { "http://10.77.0.2:1/closed", 0, "ZURLClientConnection::ZsendGetRequest: Request to 10.77.0.2 failed" },
        { "file:///etc/passwd", 0, "ZURLClientConnection::ZsendGetRequest: Request to" },
    };
    ZURLClientConnection connection;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        ZLogCapture log;
        int status = -1;
        bool json = true;
        const auto reply = connection.ZsendGetRequest(c.url, status, json);
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(json);
        EXPECT_EQ(reply.length(), c.status == 200 ? 1 << 20 : 0);
        const auto lines = log.lines();
        if (c.line == nullptr)
            EXPECT_TRUE(lines.empty());
        else
        {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        }
    }
    EXPECT_TRUE(untrusted.ZreadRequests(1, 200).empty());
}

TEST(ZURLClientConnection, gettersTakeOnlyTheFirstArrayElementOfTheirExactType)
{
    struct Case
    {
        const char* reply;
        bool isDouble;
        double number;
        bool isInteger;
        int integer;
        bool isText;
        const char* text;
    };
    const Case cases[] {
        { "{\"g\": [-6.5]}", true, -6.5, false, 0, false, "" },
        { "{\"g\": [1.0, 2]}", true, 1.0, false, 0, false, "" },
        { "{\"g\": [1e3]}", true, 1000.0, false, 0, false, "" },
        { "{\"g\": [5]}", false, 0, true, 5, false, "" },
        { "{\"g\": [-2147483648]}", false, 0, true, -2147483647 - 1, false, "" },
        { "{\"g\": [2147483647]}", false, 0, true, 2147483647, false, "" },
        { "{\"g\": [2147483648]}", false, 0, false, 0, false, "" },
        { "{\"g\": [\"5\"]}", false, 0, false, 0, true, "5" },
        { "{\"g\": 5}", false, 0, false, 0, false, "" },
        { "{\"g\": []}", false, 0, false, 0, false, "" },
        { "{\"g\": [[5]]}", false, 0, false, 0, false, "" },
        { "{\"g\": [true]}", false, 0, false, 0, false, "" },
        { "{\"G\": [5]}", false, 0, false, 0, false, "" },
        { "[{\"g\": [5]}]", false, 0, false, 0, false, "" },
        { "\"{\\\"g\\\": [7]}\"", false, 0, true, 7, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        juce::var value;
        EXPECT_TRUE(ZURLClientConnection::ZreadJSONReply(c.reply, value));
        double number = 99;
        int integer = 99;
        juce::String text = "left";
        EXPECT_EQ(ZURLClientConnection::ZgetDoubleOf(value, "g", number), c.isDouble);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(ZURLClientConnection::ZgetIntegerOf(value, "g", integer), c.isInteger);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(ZURLClientConnection::ZgetStringOf(value, "g", text), c.isText);
        EXPECT_EQ(text, c.text);
    }

    for (const char* broken : { "", "   ", "{\"g\": [1", "\"just a text\"", "5", "{\"\": [1]}" })
    {
        juce::var value = 3;
        EXPECT_FALSE(ZURLClientConnection::ZreadJSONReply(broken, value)) << broken;
        EXPECT_TRUE(value.isVoid()) << broken;
    }
}

TEST(ZURLClientConnection, gettersReadWhileTheThreadStoresNewReplies)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    URLTestListener listener;
    ZURLClientConnection connection;
    connection.ZaddListener(&listener);

    constexpr int count = 8;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(connection.ZsendBackgroundGetRequest(
            server.ZgetURL("/json?body=" + urlTestQuery("{\"i\": [" + juce::String(i) + "], \"t\": [\"x\"]}"))));
    int reads = 0;
    while (listener.completed().size() < size_t(count) && reads < 1000000)
    {
        int value = -1;
        if (connection.ZjsonGetInteger("i", false, value))
        {
            EXPECT_TRUE(value >= 0 && value < count) << value;
        }
        juce::String text;
        connection.ZjsonGetString("t", true, text);
        ++reads;
    }
    ASSERT_EQ(listener.completed().size(), size_t(count));
    int last = -1;
    EXPECT_TRUE(connection.ZjsonGetInteger("i", false, last));
    EXPECT_EQ(last, count - 1);
    connection.ZremoveListener(&listener);
}
