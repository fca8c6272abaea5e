#include "net/ZURLCurlClientConnection.h"

#include "ZNetworkTestSupport.h"
#include "ZTestHTTPServer.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <mutex>
#include <thread>

namespace
{
/** Records what a curl connection hands over, with the monotonic time of each call. */
class CurlTestListener final : public ZURLConnectionListener
{
public:
    struct Piece
    {
        int connectionId = 0;
        juce::int64 deviceId = 0;
        int flags = -1;
        juce::String text;
        std::int64_t atMs = 0;
    };

    void ZURLCompleted(int, juce::int64, const juce::String&, bool, int, bool&, const juce::String&) override
    {
        ADD_FAILURE() << "a curl connection reported a queued request";
    }

    void ZHTTPAsyncMessageHandler(int connectionId, juce::int64 deviceId, int flags, const juce::String& text) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        pieces.push_back({ connectionId, deviceId, flags, text, ZmonotonicMilliseconds() });
    }

    std::vector<Piece> received() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return pieces;
    }

    juce::String joined() const
    {
        juce::String all;
        for (const auto& piece : received())
            all << piece.text;
        return all;
    }

private:
    mutable std::mutex lock;
    std::vector<Piece> pieces;
};

/** One connection and its listener against a trusted test server, on timings where a quiet
    stream's thread sleeps for a minute: whatever ends the sleep sooner is what a test shows. */
struct CurlStreamRig
{
    explicit CurlStreamRig(int threadStopLimitMs) : timing(timingWith(threadStopLimitMs))
    {
        connection.ZaddListener(&listener);
    }
    ~CurlStreamRig() { connection.ZremoveListener(&listener); }

    /** Starts an event stream that sends the one piece. */
    bool startEvents(const std::string& piece)
    {
        return connection.ZsendBackgroundRequest(server.ZgetURL("/events?hex=" + ZhexOf(piece.data(), piece.size())),
                                                 "GET", "Accept: text/event-stream", "");
    }

    static ZNetworkTiming timingWith(int threadStopLimitMs)
    {
        auto streamTiming = ZhttpTestTiming();
        streamTiming.threadStopLimitMs = threadStopLimitMs;
        streamTiming.httpStreamIdleWaitMs = 60000;
        return streamTiming;
    }

    const ZScopedNetworkTiming timing;
    const ZScopedDeviceCAFile authority { ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName() };
    ZTestHTTPServer server { ZTestHTTPServer::Security::trustedDevice };
    CurlTestListener listener;
    ZURLCurlClientConnection connection;
};

juce::String curlTestBasicAuthorization(const juce::String& credentials)
{
    return "Basic " + juce::Base64::toBase64(credentials.toRawUTF8(), credentials.getNumBytesAsUTF8());
}

bool curlTestLogHolds(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(ZURLCurlClientConnection, sendsBodiesWholeAndReportsTheServersOwnStatus)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    struct Case
    {
        const char* method;
        const char* path;
        const char* body;
        int status;
        const char* reply;
    };
    const Case cases[] {
        { "POST", "/echo", "Grüße, Ωμέγα – 音声 ✓ \"quoted\" & more", 200, "Grüße, Ωμέγα – 音声 ✓ \"quoted\" & more" },
        { "PUT", "/echo", "x=1", 200, "x=1" },
        { "GET", "/echo", "q=2", 200, "q=2" },
        { "GET", "/status/404", "", 404, "error body 404" },
        { "POST", "/status/401", "user=admin", 401, "error body 401" },
        { "DELETE", "/status/500", "", 500, "error body 500" },
    };
    ZURLCurlClientConnection connection;
    for (const auto& c : cases)
    {
        int status = 0;
        const auto body = juce::String::fromUTF8(c.body);
        const auto reply = connection.ZsendRequest(server.ZgetURL(c.path), c.method,
                                                   "Content-Type: text/plain; charset=utf-8", body, status);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(reply, juce::String::fromUTF8(c.reply)) << c.path;
    }

    const unsigned char upload[] { 0x00, 0xff, 0x10, 0x00, 0x7f };
    int status = 0;
    connection.ZsendBinaryRequest(server.ZgetURL("/echo"), upload, int(sizeof(upload)), status);
    EXPECT_EQ(status, 200);

    // A method that is not one token would put the caller's text into the request line.
    EXPECT_EQ(
        connection.ZsendRequest(server.ZgetURL("/echo"), "GET /x HTTP/1.1\r\nHost: y\r\n\r\nPOST", "", "", status), "");
    EXPECT_EQ(status, 400);

    const auto requests = server.ZreadRequests(std::size(cases) + 1);
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(requests[i]["method"].toString(), cases[i].method);
        EXPECT_EQ(requests[i]["body"].toString().toStdString(), ZhexOf(cases[i].body, strlen(cases[i].body)));
    }
    EXPECT_EQ(requests.back()["method"].toString(), "POST");
    EXPECT_EQ(requests.back()["content_type"].toString(), "application/octet-stream");
    EXPECT_EQ(requests.back()["body"].toString().toStdString(), ZhexOf(upload, sizeof(upload)));
}

TEST(ZURLCurlClientConnection, handsAnEventStreamOverPieceByPieceAndStopsAtOnce)
{
    // A quiet stream sleeps for a minute: the pieces and the stop must wake it, not the sleep's end.
    ZNetworkTiming streamTiming;
    streamTiming.threadStopLimitMs = 2000;
    streamTiming.httpStreamIdleWaitMs = 60000;
    const ZScopedNetworkTiming timing(streamTiming);
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice, { "--pause-ms", "300" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    // The second piece ends inside the two bytes of "é": the listener never gets half a character.
    const std::string pieces[] { "event: status\ndata: {\"v\":1}\n\n", "data: caf\xc3", "\xa9\n\n", "data: two\n\n" };
    juce::String hex;
    for (const auto& piece : pieces)
        hex << (hex.isEmpty() ? "" : ",") << ZhexOf(piece.data(), piece.size());

    CurlTestListener listener;
    ZURLCurlClientConnection connection;
    connection.ZsetConnectionID(7);
    connection.ZsetDeviceID(0x0011223344556677LL);
    connection.ZaddListener(&listener);

    ASSERT_TRUE(connection.ZsendBackgroundRequest(server.ZgetURL("/events?hex=" + hex), "GET",
                                                  "Accept: text/event-stream", juce::String("sub") + "scribe"));
    int status = 0;
    const auto before = ZthreadCPUMilliseconds();
    EXPECT_EQ(connection.ZsendRequest(server.ZgetURL("/echo"), "POST", "", "refused", status), "");
    EXPECT_EQ(status, 400);
    EXPECT_LT(ZthreadCPUMilliseconds() - before, 50);
    EXPECT_FALSE(connection.ZsendBackgroundRequest(server.ZgetURL("/echo"), "GET", "", ""));

    const auto sent = server.ZreadLinesStartingWith("SENT", std::size(pieces), 10000);
    ASSERT_EQ(sent.size(), std::size(pieces));
    ASSERT_TRUE(ZwaitFor(
        [&]
        {
            return listener.joined()
                == juce::String::fromUTF8("event: status\ndata: {\"v\":1}\n\n"
                                          "data: café\n\ndata: two\n\n");
        }))
        << listener.joined();
    const auto received = listener.received();
    ASSERT_EQ(received.size(), std::size(pieces));
    EXPECT_EQ(received[1].text, "data: caf");
    EXPECT_EQ(received[2].text, juce::String::fromUTF8("\xc3\xa9\n\n"));
    for (size_t i = 0; i < received.size(); ++i)
    {
        EXPECT_EQ(received[i].connectionId, 7);
        EXPECT_EQ(received[i].deviceId, 0x0011223344556677LL);
        EXPECT_EQ(received[i].flags, 0);
        // Each piece arrives as soon as it is sent, long before the next one (a machine loaded by
        // the whole suite gets slack).
        const auto sentAt = std::stoll(sent[i].substr(sent[i].rfind(' ') + 1));
        EXPECT_LT(received[i].atMs - sentAt, 250) << "piece " << i;
    }

    // A hundred quiet streams must not wake their threads thousands of times a second.
    const auto wakeUps = ZthreadWakeUps(ZURLCurlClientConnection::threadName);
    ASSERT_GE(wakeUps, 0) << "the stream thread does not carry its name";
    juce::Thread::sleep(1000);
    EXPECT_LE(ZthreadWakeUps(ZURLCurlClientConnection::threadName) - wakeUps, 3);

    const auto stopAt = ZmonotonicMilliseconds();
    connection.ZstopBackgroundRequest();
    ASSERT_TRUE(connection.waitForThreadToExit(10000));
    // Woken at once, not at the end of its minute's sleep (slack for a machine loaded by the suite).
    EXPECT_LT(ZmonotonicMilliseconds() - stopAt, 2000);
    EXPECT_FALSE(connection.ZisStreaming());
    EXPECT_EQ(server.ZreadLinesStartingWith("CLOSED", 1).size(), 1u);

    // The handle is free again.
    EXPECT_EQ(connection.ZsendRequest(server.ZgetURL("/echo"), "POST", "", "after", status), "after");
    EXPECT_EQ(status, 200);
    const auto requests = server.ZreadRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["body"].toString(), juce::String(ZhexOf("subscribe", 9)));
    connection.ZremoveListener(&listener);
}

TEST(ZURLCurlClientConnection, aSlowRequestOfOneDeviceDoesNotHoldUpTheStreamOfAnother)
{
    // The stream's pieces come 300 ms apart while another connection's request takes three
    // seconds for its reply: each piece must still arrive as soon as it is sent, and a second
    // stream must start meanwhile.
    auto streamTiming = ZhttpTestTiming();
    streamTiming.httpStreamIdleWaitMs = 60000;
    const ZScopedNetworkTiming timing(streamTiming);
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice, { "--pause-ms", "300", "--chunk", "1" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    CurlTestListener listener, secondListener;
    ZURLCurlClientConnection stream, secondStream, requests;
    stream.ZaddListener(&listener);
    secondStream.ZaddListener(&secondListener);
    constexpr size_t numPieces = 8;
    juce::String hex;
    for (size_t i = 0; i < numPieces; ++i)
    {
        const auto piece = "data: " + std::to_string(i) + "\n\n";
        hex << (hex.isEmpty() ? "" : ",") << ZhexOf(piece.data(), piece.size());
    }
    ASSERT_TRUE(stream.ZsendBackgroundRequest(server.ZgetURL("/events?hex=" + hex), "GET", "", ""));
    ASSERT_TRUE(ZwaitFor([&] { return ! listener.received().empty(); })) << listener.joined();

    int status = 0;
    juce::String reply;
    std::thread slow([&]
                     { reply = requests.ZsendRequest(server.ZgetURL("/chunked?body=abcdefghij"), "GET", "", "", status); });
    ASSERT_GE(server.ZreadLinesStartingWith("REQUEST", 2).size(), 2u);
    const auto secondAt = ZmonotonicMilliseconds();
    EXPECT_TRUE(secondStream.ZsendBackgroundRequest(server.ZgetURL("/events?hex=" + hex), "GET", "", ""));
    EXPECT_LT(ZmonotonicMilliseconds() - secondAt, 1000);
    const auto sent = server.ZreadLinesStartingWith("SENT", 2 * numPieces, 15000);
    slow.join();
    EXPECT_EQ(reply, "abcdefghij");
    EXPECT_EQ(status, 200);

    ASSERT_TRUE(ZwaitFor([&] { return listener.received().size() >= numPieces; })) << listener.joined();
    // The first stream's pieces are the lines "SENT <i> <ms>" of its handler, which began first.
    std::vector<std::int64_t> sentAt;
    for (const auto& line : sent)
        if (sentAt.size() < numPieces && line.rfind("SENT " + std::to_string(sentAt.size()) + " ", 0) == 0)
            sentAt.push_back(std::stoll(line.substr(line.rfind(' ') + 1)));
    ASSERT_EQ(sentAt.size(), numPieces);
    const auto received = listener.received();
    for (size_t i = 0; i < numPieces; ++i)
        EXPECT_LT(received[i].atMs - sentAt[i], 250) << "piece " << i;
    stream.ZstopBackgroundRequest();
    secondStream.ZstopBackgroundRequest();
    stream.ZremoveListener(&listener);
    secondStream.ZremoveListener(&secondListener);
}

TEST(ZURLCurlClientConnection, aStreamThreadAskedToExitLeavesAtOnce)
{
    // A quiet stream sleeps for a minute; the thread's own exit signal must end the sleep.
    CurlStreamRig rig(30000);
    ASSERT_TRUE(rig.server.ZisReady()) << rig.server.ZgetStartOutput();
    const std::string piece = "data: quiet\n\n";
    ASSERT_TRUE(rig.startEvents(piece));
    ASSERT_TRUE(ZwaitFor([&] { return rig.listener.joined() == juce::String(piece); })) << rig.listener.joined();
    // Quiet for a while, so that no timer of curl's is due soon.
    juce::Thread::sleep(1500);

    const auto stopAt = ZmonotonicMilliseconds();
    EXPECT_TRUE(rig.connection.stopThread(30000));
    EXPECT_LT(ZmonotonicMilliseconds() - stopAt, 2000);
    EXPECT_FALSE(rig.connection.ZisStreaming());
    EXPECT_EQ(rig.server.ZreadLinesStartingWith("CLOSED", 1).size(), 1u);
}

TEST(ZURLCurlClientConnection, aStreamStartedRightAfterAStopWaitsForTheStoppedOneToLeave)
{
    // A device reconnects by stopping its stream and starting a new one at once; the stopped
    // thread, woken but perhaps not yet run, must not make the new start fail.
    CurlStreamRig rig(10000);
    ASSERT_TRUE(rig.server.ZisReady()) << rig.server.ZgetStartOutput();
    for (int round = 0; round < 4; ++round)
    {
        const auto piece = "data: round " + std::to_string(round) + "\n\n";
        ASSERT_TRUE(rig.startEvents(piece)) << "round " << round;
        // A second start while this one runs is still refused.
        EXPECT_FALSE(rig.connection.ZsendBackgroundRequest(rig.server.ZgetURL("/echo"), "GET", "", ""));
        ASSERT_TRUE(ZwaitFor([&] { return rig.listener.joined().contains(juce::String(piece)); }, 30000))
            << rig.listener.joined();
        rig.connection.ZstopBackgroundRequest();
    }
    ASSERT_TRUE(rig.connection.waitForThreadToExit(10000));
    EXPECT_EQ(rig.server.ZreadLinesStartingWith("CLOSED", 4).size(), 4u);
}

TEST(ZURLCurlClientConnection, refusesPeersItCannotVerifyWithALogLineAndSendsNothing)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    const auto& certificates = ZTestCertificates::Zget();
    ASSERT_TRUE(certificates.ZisReady()) << certificates.ZgetOutput();
    ZTempFolder folder;
    const auto garbage = folder.ZgetChildFile("garbage.pem");
    ASSERT_TRUE(garbage.replaceWithText("-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n"));

    using S = ZTestHTTPServer::Security;
    struct Case
    {
        S security;
        juce::String caFile;
        const char* reason;
    };
    const Case cases[] {
        { S::untrustedAuthority, certificates.ZgetAuthorityFile().getFullPathName(), "certificate problem" },
        { S::otherHostName, certificates.ZgetAuthorityFile().getFullPathName(), "subject name" },
        { S::trustedDevice, "", "certificate problem" },
        { S::trustedDevice, garbage.getFullPathName(), "certificate problem" },
        { S::trustedDevice, folder.ZgetChildFile("missing.pem").getFullPathName(), "certificate problem" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caFile);
        const ZScopedDeviceCAFile authority(c.caFile);
        ZTestHTTPServer server(c.security);
        ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
        ZLogCapture log;
        ZURLCurlClientConnection connection;
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            int status = 0;
            EXPECT_EQ(
                connection.ZsendRequest(server.ZgetURL("/echo"), "POST", "", "username=admin&password=hidden", status),
                "");
            EXPECT_EQ(status, 400);
        }
        const auto lines = log.lines();
        int failures = 0, fileLines = 0;
        for (const auto& line : lines)
        {
            EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
            if (line.rfind("ZURLCurlClientConnection::ZsendRequest: Request to 10.77.0.2 failed: ", 0) == 0)
            {
                ++failures;
                EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            }
            if (line.find("device authority file") != std::string::npos)
                ++fileLines;
        }
        EXPECT_EQ(failures, 2);
        EXPECT_EQ(fileLines, c.caFile.isNotEmpty() && c.security == S::trustedDevice ? 1 : 0)
            << "an unusable file is logged once";
        EXPECT_TRUE(server.ZreadRequests(1, 200).empty()) << "nothing reaches a peer that failed verification";
    }
}

TEST(ZURLCurlClientConnection, aPeerThatNeverAnswersFailsAfterTheReplyWaitAndOthersGoOnAfterwards)
{
    auto shortWaits = ZhttpTestTiming();
    shortWaits.replyWaitMs = 1200;
    const ZScopedNetworkTiming timing(shortWaits);
    ZTestHTTPServer silent(ZTestHTTPServer::Security::plain, { "--silent" });
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(silent.ZisReady()) << silent.ZgetStartOutput();
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZLogCapture log;

    ZURLCurlClientConnection stuck, other;
    int stuckStatus = 0, otherStatus = 0;
    juce::String otherReply;
    std::int64_t stuckEnded = 0, otherEnded = 0;
    const auto started = ZmonotonicMilliseconds();
    std::thread first(
        [&]
        {
            stuck.ZsendRequest(silent.ZgetURL("/echo"), "GET", "", "", stuckStatus);
            stuckEnded = ZmonotonicMilliseconds();
        });
    EXPECT_EQ(silent.ZreadLinesStartingWith("ACCEPTED", 1).size(), 1u);
    std::thread second(
        [&]
        {
            otherReply = other.ZsendRequest(server.ZgetURL("/echo"), "POST", "", "next", otherStatus);
            otherEnded = ZmonotonicMilliseconds();
        });
    first.join();
    second.join();

    EXPECT_EQ(stuckStatus, 400);
    EXPECT_GE(stuckEnded - started, 1100);
    EXPECT_LT(stuckEnded - started, 10000);
    EXPECT_EQ(otherStatus, 200);
    EXPECT_EQ(otherReply, "next");
    EXPECT_GE(otherEnded, stuckEnded) << "the process-wide lock orders the requests";
    EXPECT_TRUE(curlTestLogHolds(log, "ZURLCurlClientConnection::ZsendRequest: Request to 10.77.0.2 failed: Timeout"));
}

TEST(ZURLCurlClientConnection, keepsBasicAuthenticationForLaterRequestsAndNeverLogsOrCapturesIt)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZLogCapture log;
    ZTraceCapture capture;

    const auto credentials = juce::String::fromUTF8("admin:S3cret-Pässword");
    ZURLCurlClientConnection connection;
    connection.ZsetPassword(credentials);
    int status = 0;
    connection.ZsendRequest(server.ZgetURL("/echo"), "POST", "",
                            "username=admin&password=" + credentials.fromFirstOccurrenceOf(":", false, false), status);
    EXPECT_EQ(status, 200);
    connection.ZsendRequest(server.ZgetURL("/status/404"), "GET", "", "", status);
    EXPECT_EQ(status, 404);
    // Failures log the host only: not the URL's user part, the credentials or the body.
    connection.ZsendRequest("http://" + credentials + "@10.77.0.2:1/x", "POST", "",
                            "password=" + credentials.fromFirstOccurrenceOf(":", false, false), status);
    EXPECT_EQ(status, 400);

    const auto requests = server.ZreadRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests)
        EXPECT_EQ(request["authorization"].toString(), curlTestBasicAuthorization(credentials));
    EXPECT_TRUE(curlTestLogHolds(log, "ZURLCurlClientConnection::ZsendRequest: Request to 10.77.0.2 failed"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("S3cret"), std::string::npos) << line;
    EXPECT_EQ(ZreadFileBytes(ZgetLogFile()).find("S3cret"), std::string::npos);
    // Bodies carry log-on passwords: the HTTP connections put nothing into the message capture.
    EXPECT_TRUE(capture.records().empty());
}

TEST(ZURLCurlClientConnection, failsAReplyOverTheCapWithALogLine)
{
    auto capped = ZhttpTestTiming();
    capped.maxFrameBytes = 1 << 20;
    const ZScopedNetworkTiming timing(capped);
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZLogCapture log;

    ZURLCurlClientConnection connection;
    int status = 0;
    EXPECT_EQ(connection.ZsendRequest(server.ZgetURL("/big?size=1048576"), "GET", "", "", status).length(), 1 << 20);
    EXPECT_EQ(status, 200);
    // Announced too large, and found too large while it streams in without a length.
    for (const char* path : { "/big?size=1048577", "/big?size=1048577&nolength=1" })
    {
        log.clear();
        EXPECT_EQ(connection.ZsendRequest(server.ZgetURL(path), "GET", "", "", status), "") << path;
        EXPECT_EQ(status, 400);
        EXPECT_TRUE(curlTestLogHolds(log,
                                     "ZURLCurlClientConnection::ZsendRequest: The reply from 10.77.0.2 is larger "
                                     "than 1048576 bytes; request failed"))
            << path;
    }
}
