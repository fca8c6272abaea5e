#include "ZLuaDriverTestSupport.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestHTTPServer.h"
#include "net/ZTestTCPPeer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

using namespace ZLuaDriverTest;

namespace
{
/** Writes every result of a call on one line of the driver log, comma separated. */
const char* const webDriverShow = R"(
function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  log(table.concat(parts, ",") .. "\n")
end
)";

juce::String webDriverQuery(const juce::String& text)
{
    return juce::URL::addEscapeChars(text, true);
}

/** Starts a driver with the test bounds, but with the program's own wait for requests to a
    device, which every request of these tests keeps to. */
std::shared_ptr<ZLuaDeviceDriverProcessor> webDriverStart(DriverRun& run, const juce::String& script,
                                                          const juce::String& ip = "10.77.0.1")
{
    auto limits = testLimits();
    limits.waitMilliseconds = ZLuaState::Limits {}.waitMilliseconds;
    ZLuaDeviceDriverProcessor::ZsetStateLimits(limits);
    return run.start(script, ip);
}

/** A Lua long string holding the text as it is. */
juce::String webDriverLiteral(const juce::String& text)
{
    return "[==[" + text + "]==]";
}

} // namespace

TEST(ZLuaDriverWebClients, failResultsAndLogTextsBeforeAndAtTheClient)
{
    DriverRun run;
    // Each call with the log it leaves: the failure text, if any, then its results.
    const struct
    {
        const char* call;
        const char* log;
    } cases[] = {
        { "ZURLClientSetup(pid)", "1.0" },
        { "ZURLClientSetup(pid)", "2.0" },
        { "ZURLClientClose(pid, 1)", "true" },
        { "ZURLClientSetup(pid)", "1.0" },
        { "ZHTTPClientSetup(pid)", "1.0" },
        { "ZURLClientSetup('x')", "0.0" },
        { "ZHTTPClientSetup(999)", "0.0" },
        { "ZURLSendRequest(999, 1, 'http://10.77.0.2/', '', '', '')", ",200.0,false" },
        { "ZURLSendRequest(pid, 1, {}, '', '', '')", ",200.0,false" },
        { "ZURLSendGetRequest(999, 1, 'http://10.77.0.2/')", ",200.0,false" },
        { "ZHTTPSendRequest(999, 1, 'http://10.77.0.2/', 'GET', '', '')", ",200.0" },
        { "ZHTTPSendRequest(pid, 1, 'http://10.77.0.2/', 'GET', nil, '')", ",400.0" },
        { "ZURLJsonGetDouble(999, 1, 'k')", "false" },
        { "ZURLJsonGetString(pid, 1, {})", "false" },
        { "ZHTTPSetPassword(999, 1, 'a:b')", "false" },
        { "ZURLSendBackgroundGetRequest(pid, nil, 'http://10.77.0.2/')", "false" },
        { "ZURLClientClose(pid, 7)", "ZURLClientClose: Error cannot find client ID : 7\nfalse" },
        { "ZURLSendGetRequest(pid, 7, 'http://10.77.0.2/')",
          "ZLuaDeviceDriverProcessor::ZURLSendGetRequest: Error cannot find client ID : 7\n,400.0,false" },
        { "ZURLSendRequest(pid, 7, 'http://10.77.0.2/', '', '', '')",
          "ZLuaDeviceDriverProcessor::ZURLSendRequest: Error cannot find client ID : 7\n,400.0,false" },
        { "ZURLSendBackgroundGetRequest(pid, 7, 'http://10.77.0.2/')",
          "ZLuaDeviceDriverProcessor::ZURLSendBackgroundGetRequest: Error cannot find client ID : 7\nfalse" },
        { "ZURLSendBackgroundRequest(pid, 7, 'http://10.77.0.2/', '', '', '')",
          "ZLuaDeviceDriverProcessor::ZURLSendBackgroundRequest: Error cannot find client ID : 7\nfalse" },
        { "ZURLJsonGetString(pid, 7, 'k')", "ZURLJsonGetString: Error cannot find client ID : 7\nfalse," },
        { "ZURLJsonGetInteger(pid, 7, 'k')", "ZURLJsonGetInteger: Error cannot find client ID : 7\nfalse,0.0" },
        { "ZURLJsonGetDouble(pid, 7, 'k')", "ZURLJsonGetDouble: Error cannot find client ID : 7\nfalse,0.0" },
        { "ZHTTPClientClose(pid, 7)", "ZHTTLClientClose: Error cannot find client ID : 7\nfalse" },
        { "ZHTTPSetPassword(pid, 7, 'a:b')",
          "ZLuaDeviceDriverProcessor::ZHTTPClientSetPassword: Error detected null URL client object for client ID "
          ": 7\nfalse" },
        { "ZHTTPSendRequest(pid, 7, 'http://10.77.0.2/', 'GET', '', '')",
          "ZLuaDeviceDriverProcessor::ZHTTPSendRequest: Error cannot find client ID : 7\n,400.0" },
        { "ZHTTPSendBackgroundRequest(pid, 7, 'http://10.77.0.2/', 'GET', '', '')",
          "ZLuaDeviceDriverProcessor::ZHTTPSendAsyncRequest: Error detected null URL client object for client ID : "
          "7\nfalse" },
        // A client without a parsed reply has no document yet.
        { "ZURLJsonGetDouble(pid, 2, 'k')", "false,0.0" },
        { "ZHTTPClientClose(pid, 1)", "true" },
        { "ZHTTPClientSetup(pid)", "1.0" },
    };
    juce::String script = webDriverShow + juce::String("function init()\n");
    juce::String expected;
    for (const auto& c : cases)
    {
        script << "  show(" << c.call << ")\n";
        expected << c.log << "\n";
    }
    script << "end\n";

    auto processor = run.start(script);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(DriverRun::logAfterStart(*processor), expected);
}

TEST(ZLuaDriverWebClients, jsonGettersReadTheBackgroundReplyInsideItsCallbackAndTheLatestSynchronousOneOtherwise)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    // Every reply also carries its case number, by which the reply callback finds its case. The
    // last synchronous reply (the decoy) answers each getter differently, so a getter that reads
    // the wrong document shows.
    const juce::String decoy = R"({"gain": [-7], "a.b": [-8], "big": [-9], "name": ["decoy"]})";
    const struct
    {
        const char* members;
        const char* getter;
        const char* key;
        const char* result;
        const char* decoyResult;
    } cases[] = {
        { R"("gain": [1.5])", "ZURLJsonGetDouble", "gain", "true,1.5", "false,0.0" },
        { R"("gain": [1.5])", "ZURLJsonGetInteger", "gain", "false,0.0", "true,-7.0" },
        { R"("gain": 1.5)", "ZURLJsonGetDouble", "gain", "false,0.0", "false,0.0" },
        { R"("gain": [2])", "ZURLJsonGetDouble", "gain", "false,0.0", "false,0.0" },
        { R"("gain": [2, 2.5])", "ZURLJsonGetInteger", "gain", "true,2.0", "true,-7.0" },
        { R"("a.b": [3], "a": {"b": [4]})", "ZURLJsonGetInteger", "a.b", "true,3.0", "true,-8.0" },
        { R"("big": [4294967296])", "ZURLJsonGetInteger", "big", "false,0.0", "true,-9.0" },
        { R"("name": ["Stage left"])", "ZURLJsonGetString", "name", "true,Stage left", "true,decoy" },
        { R"("name": [5])", "ZURLJsonGetString", "name", "false,", "true,decoy" },
    };

    juce::String script = webDriverShow + juce::String("cases = {\n");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto reply = "{\"case\": [" + juce::String((int) i + 1) + "], " + cases[i].members + "}";
        script << "  { url = " << webDriverLiteral(server.ZgetURL("/json?body=" + webDriverQuery(reply)))
               << ", getter = " << cases[i].getter << ", key = " << webDriverLiteral(cases[i].key) << " },\n";
    }
    script << "}\n"
              "function check(label, i) show(label, i, cases[i].getter(pid, client, cases[i].key)) end\n"
              "function init()\n"
              "  client = ZURLClientSetup(pid)\n"
              "  for i, c in ipairs(cases) do\n"
              "    local _, status, json = ZURLSendGetRequest(pid, client, c.url)\n"
              "    if status ~= 200 or not json then show('sync failed', i, status, json) end\n"
              "    check('sync', i)\n"
              "  end\n"
              "  for i, c in ipairs(cases) do\n"
              "    if not ZURLSendBackgroundGetRequest(pid, client, c.url) then show('refused', i) end\n"
              "  end\n"
              "  show('decoy', select(2, ZURLSendGetRequest(pid, client, "
           << webDriverLiteral(server.ZgetURL("/json?body=" + webDriverQuery(decoy)))
           << ")))\n"
              "end\n"
              "function LuaURLReplyCallback(id, reply, status, json)\n"
              "  check('background', tonumber(reply:match('^{\"case\": %[(%d+)%]')))\n"
              "end\n"
              "function LuaUIUpdatedCallback() for i in ipairs(cases) do check('outside', i) end end\n";

    juce::String expectedSync, expectedBackground, expectedOutside;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto n = juce::String((int) i + 1);
        expectedSync << "sync," << n << "," << cases[i].result << "\n";
        expectedBackground << "background," << n << "," << cases[i].result << "\n";
        expectedOutside << "outside," << n << "," << cases[i].decoyResult << "\n";
    }

    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_TRUE(ZwaitFor(
        [&] { return processor->ZgetLogText().contains("background," + juce::String((int) std::size(cases))); }))
        << processor->ZgetLogText();
    processor->ZUIUpdated(nullptr, "go");
    EXPECT_EQ(DriverRun::logAfterStart(*processor),
              expectedSync + "decoy,200.0,true\n" + expectedBackground + expectedOutside);
}

TEST(ZLuaDriverWebClients, urlRepliesAreReadWholeAndOnlyParsedOnesReplaceTheDocument)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    // Chunks of four bytes 30 ms apart: a chunked reply takes a while, so a background request
    // for it is still pending when the script asks again.
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain, { "--chunk", "4", "--pause-ms", "30" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    const auto json = [&](const juce::String& path, const juce::String& body)
    { return webDriverLiteral(server.ZgetURL(path + "?body=" + webDriverQuery(body))); };
    const auto slow = json("/chunked", R"({"k": ["slow, in pieces of four bytes"]})");
    juce::String script = webDriverShow;
    script << "function init()\n"
              "  client = ZURLClientSetup(pid)\n"
              "  show(ZURLSendGetRequest(pid, client, "
           << json("/json", R"({"k": ["first"]})")
           << "))\n"
              "  show(ZURLSendGetRequest(pid, client, "
           << json("/json", "not json")
           << "))\n"
              "  show(ZURLJsonGetString(pid, client, 'k'))\n"
              "  show(ZURLSendGetRequest(pid, client, "
           << json("/json", R"("{\"k\": [\"quoted\"]}")")
           << "))\n"
              "  show(ZURLJsonGetString(pid, client, 'k'))\n"
              "  show(ZURLSendGetRequest(pid, client, "
           << slow
           << "))\n"
              "  show(ZURLJsonGetString(pid, client, 'k'))\n"
              "  show(ZURLSendRequest(pid, client, "
           << webDriverLiteral(server.ZgetURL("/echo")) << ", '', 'X-Test: 1', '{\"k\": [\"posted\"]}'))\n"
           << "  show(ZURLSendBackgroundGetRequest(pid, client, " << slow << "))\n"
           << "  show(ZURLSendBackgroundGetRequest(pid, client, " << slow << "))\n"
           << "  show(ZURLSendBackgroundRequest(pid, client, " << slow << ", 'PUT', '', 'x'))\n"
           << "  show(ZURLSendBackgroundGetRequest(pid, client, " << json("/json", "plain text") << "))\n"
           << "end\n"
              "function LuaURLReplyCallback(id, reply, status, json)\n"
              "  show('reply', id, reply, status, json, ZURLJsonGetString(pid, client, 'k'))\n"
              "end\n";

    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText().contains("reply,1.0,plain text"); }))
        << processor->ZgetLogText();
    const auto log = DriverRun::logAfterStart(*processor);
    EXPECT_EQ(log,
              "{\"k\": [\"first\"]},200.0,true\n"
              "ZURLSendGetRequest: The reply is not JSON; the client's document stays as it was. Client ID : 1\n"
              "not json,200.0,false\n"
              "true,first\n"
              "\"{\\\"k\\\": [\\\"quoted\\\"]}\",200.0,true\n"
              "true,quoted\n"
              "{\"k\": [\"slow, in pieces of four bytes\"]},200.0,true\n"
              "true,slow, in pieces of four bytes\n"
              "{\"k\": [\"posted\"]},200.0,true\n"
              "true\n"
              "false\n"
              "false\n"
              "true\n"
              "reply,1.0,{\"k\": [\"slow, in pieces of four bytes\"]},200.0,true,true,slow, in pieces of four bytes\n"
              "LuaURLReplyCallback: The background reply is not JSON; the client's document stays as it was. Client "
              "ID : 1\n"
              "reply,1.0,plain text,200.0,false,true,slow, in pieces of four bytes\n");

    // The empty method went out as a POST with the script's header line and body.
    const auto requests = server.ZreadRequests(6);
    ASSERT_GE(requests.size(), 5u);
    EXPECT_EQ(requests[4]["method"].toString(), "POST");
    EXPECT_EQ(requests[4]["path"].toString(), "/echo");
}

TEST(ZLuaDriverWebClients, httpClientsAuthenticateKeepTheServersStatusAndStreamInPieces)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    const ZLogCapture programLog;
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain, { "--pause-ms", "80" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    const juce::String password = "Pw-7Jx_q2!zanvor";
    const juce::String credentials = "admin:" + password;
    const juce::String pieces[] { "data: one\n\n", "data: two\n\n", "data: three\n\n" };
    juce::String hex;
    for (const auto& piece : pieces)
        hex << (hex.isEmpty() ? "" : ",") << juce::String(ZhexOf(piece.toRawUTF8(), piece.getNumBytesAsUTF8()));

    juce::String script = webDriverShow;
    script << "received = ''\n"
              "function init()\n"
              "  client = ZHTTPClientSetup(pid)\n"
              "  show(ZHTTPSetPassword(pid, client, "
           << webDriverLiteral(credentials) << "))\n"
           << "  show(ZHTTPSendRequest(pid, client, " << webDriverLiteral(server.ZgetURL("/status/404"))
           << ", 'GET', '', ''))\n"
           << "  show(ZHTTPSendRequest(pid, client, " << webDriverLiteral(server.ZgetURL("/echo"))
           << ", 'POST', 'Content-Type: text/plain', 'hello'))\n"
           << "  show(ZHTTPSendBackgroundRequest(pid, client, "
           << webDriverLiteral(server.ZgetURL("/events?hex=" + hex)) << ", 'GET', 'Accept: text/event-stream', ''))\n"
           << "  show(ZHTTPSendRequest(pid, client, " << webDriverLiteral(server.ZgetURL("/echo"))
           << ", 'POST', '', 'during the stream'))\n"
              "end\n"
              "function LuaHTTPReplyCallback(id, text, number)\n"
              "  pieces = (pieces or 0) + 1\n"
              "  received = received .. text\n"
              "  if number ~= 0 or id ~= client then show('unexpected', id, number) end\n"
              "  if received:find('three\\n\\n') then show('whole', pieces > 1, received) end\n"
              "end\n";

    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText().contains("whole,"); })) << processor->ZgetLogText();
    EXPECT_EQ(DriverRun::logAfterStart(*processor),
              "true\n"
              "error body 404,404.0\n"
              "hello,200.0\n"
              "true\n"
              ",400.0\n"
              "whole,true,data: one\n\ndata: two\n\ndata: three\n\n\n");

    // The request refused during the stream never reached the server.
    const auto requests = server.ZreadRequests(3);
    ASSERT_EQ(requests.size(), 3u);
    juce::Thread::sleep(100);
    EXPECT_EQ(server.ZreadRequests().size(), 3u);
    const auto basic = "Basic " + juce::Base64::toBase64(credentials.toRawUTF8(), credentials.getNumBytesAsUTF8());
    for (const auto& request : requests)
        EXPECT_EQ(request["authorization"].toString(), basic) << request["path"].toString();

    run.manager().ZstopAllLuaDrivers();
    EXPECT_FALSE(processor->ZgetLogText().contains(password));
    EXPECT_FALSE(run.listener.getLastLog().contains(password));
    for (const auto& line : programLog.lines())
        EXPECT_EQ(line.find(password.toStdString()), std::string::npos) << line;
}

TEST(ZLuaDriverWebClients, eachHTTPClientKeepsTheCookiesItsDeviceGaveItAndNoOther)
{
    // A device's log-on answers with a session cookie: the client that logged on sends it with its
    // later requests, while another client of the same driver starts without it.
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain);
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    juce::String script = webDriverShow;
    script << "function init()\n"
              "  first, second = ZHTTPClientSetup(pid), ZHTTPClientSetup(pid)\n"
              "  show(ZHTTPSendRequest(pid, first, "
           << webDriverLiteral(server.ZgetURL("/setcookie?body=session%3Dabc123")) << ", 'GET', '', ''))\n"
           << "  show(ZHTTPSendRequest(pid, first, " << webDriverLiteral(server.ZgetURL("/echo"))
           << ", 'POST', '', 'a'))\n"
           << "  show(ZHTTPSendRequest(pid, second, " << webDriverLiteral(server.ZgetURL("/echo"))
           << ", 'POST', '', 'b'))\n"
              "end\n";

    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(DriverRun::logAfterStart(*processor), "ok,200.0\na,200.0\nb,200.0\n");

    const auto requests = server.ZreadRequests(3);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["cookie"].toString(), "");
    EXPECT_EQ(requests[1]["cookie"].toString(), "session=abc123");
    EXPECT_EQ(requests[2]["cookie"].toString(), "") << "the second client has a cookie jar of its own";
    run.manager().ZstopAllLuaDrivers();
}

TEST(ZLuaDriverWebClients, aSlowSynchronousReplyComesBackAndTheScriptGoesOn)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    // The last chunk's end comes 1.5 s after its start.
    ZTestHTTPServer server(ZTestHTTPServer::Security::plain, { "--chunk", "64", "--pause-ms", "1500" });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    juce::String script = webDriverShow;
    const auto url = webDriverLiteral(server.ZgetURL("/chunked?body=" + webDriverQuery(R"({"k": ["late"]})")));
    script << "function init()\n"
              "  local client = ZURLClientSetup(pid)\n"
              "  show(ZURLSendGetRequest(pid, client, "
           << url
           << "))\n"
              "  local http = ZHTTPClientSetup(pid)\n"
              "  show(ZHTTPSendRequest(pid, http, "
           << url
           << ", 'GET', '', ''))\n"
              "  show('on')\n"
              "end\n";
    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(DriverRun::logAfterStart(*processor),
              "{\"k\": [\"late\"]},200.0,true\n"
              "{\"k\": [\"late\"]},200.0\n"
              "on\n");
}

TEST(ZLuaDriverWebClients, devicesAreReachedOnlyOverVerifiedTLS)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    const struct
    {
        ZTestHTTPServer::Security security;
        const char* expected;
    } cases[] = {
        { ZTestHTTPServer::Security::trustedDevice, "{\"k\": [1]},200.0,true\n{\"k\": [1]},200.0\n" },
        { ZTestHTTPServer::Security::untrustedAuthority, ",0.0,false\n,400.0\n" },
        { ZTestHTTPServer::Security::otherHostName, ",0.0,false\n,400.0\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.security);
        ZTestHTTPServer server(c.security);
        ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
        const auto url = webDriverLiteral(server.ZgetURL("/json?body=" + webDriverQuery(R"({"k": [1]})")));
        juce::String script = webDriverShow;
        script << "function init()\n"
                  "  show(ZURLSendGetRequest(pid, ZURLClientSetup(pid), "
               << url << "))\n  show(ZHTTPSendRequest(pid, ZHTTPClientSetup(pid), " << url
               << ", 'GET', '', ''))\n"
                  "end\n";
        DriverRun run;
        auto processor = webDriverStart(run, script);
        ASSERT_NE(processor, nullptr);
        EXPECT_EQ(DriverRun::logAfterStart(*processor), c.expected);
    }
}

TEST(ZLuaDriverWebClients, closesWhileRepliesWaitForTheScriptNeverDeadlock)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    juce::String hex;
    for (int i = 0; i < 100; ++i)
    {
        const auto piece = "data: " + juce::String(i) + "\n\n";
        hex << (hex.isEmpty() ? "" : ",") << juce::String(ZhexOf(piece.toRawUTF8(), piece.getNumBytesAsUTF8()));
    }
    // Two drivers take 100 events each. The first closes its stream from outside a callback
    // (holding ZLuaGlobalLock while its client's thread waits for it with the next piece); the
    // second closes its clients from their own reply callbacks.
    ZTestHTTPServer first(ZTestHTTPServer::Security::plain, { "--pause-ms", "10" });
    ZTestHTTPServer second(ZTestHTTPServer::Security::plain, { "--pause-ms", "2" });
    ASSERT_TRUE(first.ZisReady()) << first.ZgetStartOutput();
    ASSERT_TRUE(second.ZisReady()) << second.ZgetStartOutput();

    const auto driver = [&](ZTestHTTPServer& server, bool closeFromCallback)
    {
        juce::String script = webDriverShow;
        script << "count = 0\n"
                  "function init()\n"
                  "  client = ZHTTPClientSetup(pid)\n"
                  "  show('stream', ZHTTPSendBackgroundRequest(pid, client, "
               << webDriverLiteral(server.ZgetURL("/events?hex=" + hex))
               << ", 'GET', '', ''))\n"
                  "  url = ZURLClientSetup(pid)\n"
                  "  show('queued', ZURLSendBackgroundGetRequest(pid, url, "
               << webDriverLiteral(server.ZgetURL("/json?body=" + webDriverQuery("[1]")))
               << "))\n"
                  "end\n"
                  "function LuaHTTPReplyCallback(id, text, number)\n"
                  "  local _, n = text:gsub('data:', '')\n"
                  "  count = count + n\n"
                  "  if count >= 20 and not half then half = true show('half') end\n"
                  "  if count == 100 then show('all', count)"
               << (closeFromCallback ? " show('closed', ZHTTPClientClose(pid, client))" : "")
               << " end\n"
                  "end\n"
                  "function LuaURLReplyCallback(id) "
               << (closeFromCallback ? "show('url closed', ZURLClientClose(pid, id))" : "show('url reply')")
               << " end\n"
                  // The sleep holds the lock until the next piece waits for it.
                  "function LuaUIUpdatedCallback()\n"
                  "  ZSleep(pid, 100)\n"
                  "  show('closed', ZHTTPClientClose(pid, client), count < 100)\n"
                  "end\n";
        return script;
    };

    DriverRun run;
    auto outside = webDriverStart(run, driver(first, false), "10.77.0.1");
    auto inside = webDriverStart(run, driver(second, true), "10.77.0.3");
    ASSERT_NE(outside, nullptr);
    ASSERT_NE(inside, nullptr);

    ASSERT_TRUE(ZwaitFor([&] { return outside->ZgetLogText().contains("half"); })) << outside->ZgetLogText();
    // Without the close telling the waiting thread to give up, this call never returns.
    outside->ZUIUpdated(nullptr, "close");
    EXPECT_TRUE(outside->ZgetLogText().contains("closed,true,true\n")) << outside->ZgetLogText();

    EXPECT_TRUE(ZwaitFor([&] { return inside->ZgetLogText().contains("all,100\nclosed,true\n"); }))
        << inside->ZgetLogText();
    EXPECT_TRUE(ZwaitFor([&] { return inside->ZgetLogText().contains("url closed,true\n"); })) << inside->ZgetLogText();
    run.manager().ZstopAllLuaDrivers();
    EXPECT_TRUE(first.ZreadLinesStartingWith("CLOSED", 1).size() == 1);
    EXPECT_TRUE(second.ZreadLinesStartingWith("CLOSED", 1).size() == 1);
}

TEST(ZLuaDriverWebClients, aPeerThatNeverAnswersHoldsTheLuaLockOnlyForWhatTheCallMayWait)
{
    // The program's own figures: a reply may take the network timing's long wait, but a script
    // waits with ZLuaGlobalLock held, which every other script, plug-in and driver event needs.
    const ZScopedNetworkTiming timing(ZNetworkTiming {});
    ZTestTCPPeer silent([](ZTestTCPPeer::Connection& connection) { connection.readExactly(1 << 20, 120000); });
    ASSERT_TRUE(silent.ZisListening());
    const auto url = webDriverLiteral("http://10.77.0.2:" + juce::String(silent.ZgetPort()) + "/status");

    juce::String script = webDriverShow;
    script << "function init() url, http = ZURLClientSetup(pid), ZHTTPClientSetup(pid) end\n"
              "function LuaUIUpdatedCallback(key, call)\n"
              "  log('asking\\n')\n"
              "  if call == 'get' then show(ZURLSendGetRequest(pid, url, "
           << url
           << "))\n"
              "  elseif call == 'post' then show(ZURLSendRequest(pid, url, "
           << url
           << ", 'POST', '', 'x'))\n"
              "  else show(ZHTTPSendRequest(pid, http, "
           << url
           << ", 'GET', '', '')) end\n"
              "end\n";
    DriverRun run;
    auto processor = webDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    const auto allowance = ZLuaState::Limits {}.waitMilliseconds;
    const auto margin = 2000;

    const struct
    {
        const char* call;
        const char* result;
    } cases[] = {
        { "get", ",0.0,false\n" },
        { "post", ",0.0,false\n" },
        { "http", ",400.0\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        processor->ZclearLogText();
        std::thread caller([&] { processor->ZUIUpdated(nullptr, c.call); });
        ASSERT_TRUE(ZwaitFor([&] { return processor->ZgetLogText().contains("asking"); }));
        const auto asked = ZmonotonicMilliseconds();
        juce::int64 waited = 0;
        {
            const ZScopedLock anotherScript(ZLuaGlobalLock());
            waited = ZmonotonicMilliseconds() - asked;
        }
        caller.join();
        EXPECT_LT(waited, allowance + margin);
        EXPECT_EQ(processor->ZgetLogText(), juce::String("asking\n") + c.result);
    }
}
