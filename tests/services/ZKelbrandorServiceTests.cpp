#include "ZKelbrandorTestSupport.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "model/ZLogCapture.h"
#include "services/ZKelbrandorEventStream.h"
#include "services/ZKelbrandorInterface.h"
#include "services/ZUDPKelbrandorServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace ZKelbrandorTest;

namespace
{
bool kelbrandorLogHolds(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

/** What a listener call is expected to be: kind, key and value text (or the status number). */
struct ExpectedCall
{
    std::string kind;
    juce::String key, value;
    int number = 0;
};

void expectCalls(const Recorder& recorder, const std::vector<ExpectedCall>& expected)
{
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].key, expected[i].key);
        EXPECT_EQ(calls[i].value, expected[i].value);
        EXPECT_EQ(calls[i].number, expected[i].number);
    }
}

/** The setting's password for the lifetime of the object, then the default again. */
struct ScopedKelbrandorPassword
{
    explicit ScopedKelbrandorPassword(const juce::String& password)
    {
        ZSystemSettings::Zget().ZsetKelbrandorAdminPassword(password);
    }
    ~ScopedKelbrandorPassword()
    {
        ZSystemSettings::Zget().ZsetKelbrandorAdminPassword(ZSystemSettings::defaultKelbrandorAdminPassword);
    }
};
} // namespace

//==============================================================================
TEST(ZKelbrandorService, routesTheEventsOfAStreamByTheirKeys)
{
    const std::string prefix = "event: sse-message\ndata: ";
    struct Case
    {
        const char* name;
        std::vector<std::string> blocks;
        std::vector<ExpectedCall> expected;
        const char* logged = nullptr;
    };
    const Case cases[] = {
        { "a number value and a device message in one block",
          { event("{\"/rovoz/gain\":1.5}") + event("{\"/Int/name\":\"Lobby\"}") },
          { { "value", "/rovoz/gain", "1.5" }, { "message", "/Int/name", "Lobby" } } },
        { "every prefix of both kinds",
          { event("{\"/zdsp/a\":1,\"/app/b\":\"x\",\"/remote/c\":-2,\"/device/d\":\"on\"}") },
          { { "value", "/zdsp/a", "1" },
            { "value", "/app/b", "x" },
            { "value", "/remote/c", "-2" },
            { "message", "/device/d", "on" } } },
        { "quoted data with escaped quotes reads like the plain object",
          { event("\"{\\\"/app/level\\\":-3,\\\"/Int/x\\\":\\\"y\\\"}\"") },
          { { "value", "/app/level", "-3" }, { "message", "/Int/x", "y" } } },
        { "a status word", { event("{\"/system/status\":32}") }, { { "status", {}, {}, 32 } } },
        { "a status given as a text", { event("{\"/system/status\":\"32\"}") }, {} },
        { "a status given as a real number", { event("{\"/system/status\":32.5}") }, {} },
        { "a key that only begins with the status key", { event("{\"/system/statusX\":5}") }, {} },
        { "another system key", { event("{\"/system/other\":1}") }, {} },
        { "an event cut across two reads",
          { prefix + "{\"/rovoz/a\":", "12}\n\n" + event("{\"/rovoz/b\":3}") },
          { { "value", "/rovoz/a", "12" }, { "value", "/rovoz/b", "3" } } },
        { "a cut inside the prefix",
          { "event: sse-", "message\ndata: {\"/Int/n\":\"m\"}\n\n" },
          { { "message", "/Int/n", "m" } } },
        { "an event without its blank line",
          { prefix + "{\"/rovoz/a\":1}", prefix + "{\"/rovoz/b\":2}" },
          { { "value", "/rovoz/a", "1" }, { "value", "/rovoz/b", "2" } } },
        { "a block not beginning with the prefix is dropped whole; the next one counts",
          { "junk\n" + event("{\"/rovoz/lost\":1}"), event("{\"/rovoz/kept\":2}") },
          { { "value", "/rovoz/kept", "2" } },
          "ZKelbrandorService::ZHTTPAsyncMessageHandler: invalid sse data format: NOT starting with: event: "
          "sse-message" },
        { "a malformed event costs only itself",
          { event("{\"/rovoz/a\":}") + event("{\"/rovoz/b\":4}") },
          { { "value", "/rovoz/b", "4" } },
          "ZKelbrandorService::ZHTTPAsyncMessageHandler: invalid data format: " },
        { "data that is no object routes nothing", { event("[1,2]") + event("\"text\"") }, {} },
        // Standard JSON keeps an escaped quote inside a text; a JSON string is read again as the object.
        { "texts holding double quotes",
          { event(R"({"/app/name":"a \"b\" c","/Int/x":"\"y\""})") },
          { { "value", "/app/name", "a \"b\" c" }, { "message", "/Int/x", "\"y\"" } } },
        { "a JSON string holding the object",
          { event(R"("{\"/app/name\":\"a \\\"b\\\" c\"}")") },
          { { "value", "/app/name", "a \"b\" c" } } },
        { "an event without its blank line holding a quoted text",
          { prefix + R"({"/app/name":"a \"b\" c"})" },
          { { "value", "/app/name", "a \"b\" c" } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ServiceUnderTest under(0, false);
        for (const auto& block : c.blocks)
            under.service.ZHTTPAsyncMessageHandler(0, 77, 0, juce::String::fromUTF8(block.data(), int(block.size())));
        expectCalls(under.recorder, c.expected);
        for (const auto& call : under.recorder.calls())
            EXPECT_EQ(call.deviceId, 77);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(kelbrandorLogHolds(log, c.logged));
        }
        if (! c.expected.empty() && c.expected[0].kind == "status")
        {
            EXPECT_TRUE(kelbrandorLogHolds(log, "*** Status flag received :32"));
        }
    }
}

TEST(ZKelbrandorService, aStreamOutOfStepWritesItsDropLineAtMostOnceASecond)
{
    // A peer out of step that sends its text a byte at a time: one line, not one per byte, and the
    // stream still takes the next event that begins where one must.
    ZLogCapture log;
    ZKelbrandorEventStream stream;
    std::vector<juce::String> events;
    for (int i = 0; i < 5000; ++i)
        stream.Ztake(juce::String::charToString(juce::juce_wchar('a' + i % 26)), events);
    stream.Ztake("event: sse-message\ndata: {\"/rovoz/b\":1}\n\n", events);
    ASSERT_EQ(events.size(), 1u);
    int lines = 0;
    for (const auto& line : log.lines())
        lines += line.find("invalid sse data format: NOT starting with: event: sse-message") != std::string::npos;
    // Two at most, should the bytes have taken over a second on a loaded machine.
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 2);
}

TEST(ZKelbrandorService, keepsAtMostOneMebibyteOfAnUnfinishedEvent)
{
    ZLogCapture log;
    ZKelbrandorEventStream stream;
    std::vector<juce::String> events;
    stream.Ztake("event: sse-message\ndata: {\"/rovoz/a\":\"", events);
    const juce::String piece = juce::String::repeatedString("x", 64 * 1024);
    for (int i = 0; i < 15; ++i)
        stream.Ztake(piece, events);
    EXPECT_GT(stream.ZgetKeptBytes(), 15 * 64 * 1024);
    stream.Ztake(piece + piece, events);
    EXPECT_EQ(stream.ZgetKeptBytes(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(kelbrandorLogHolds(log, "an unfinished event of more than 1048576 bytes was dropped"));

    // The stream goes on at the next event.
    stream.Ztake("event: sse-message\ndata: {\"/rovoz/b\":1}\n\n", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "{\"/rovoz/b\":1}");
}

TEST(ZKelbrandorService, reportsAnIdentityOnlyWithAMacAndAnAddress)
{
    const auto reply = [](const juce::String& members)
    { return "{\"/system/device.info\":{" + members + ",\"serial_number\":\"S1\"}}"; };
    const juce::String mac = "\"mac_address\":\"00-11-22-33-44-55\"";
    const juce::String ip = "\"ip_address\":\"10.77.0.2\"";
    struct Case
    {
        const char* name;
        juce::String text;
        bool result;
        bool reported;
    };
    const Case cases[] = {
        { "mac and address", reply(mac + "," + ip), true, true },
        { "quoted", "\"" + reply(mac + "," + ip).replace("\"", "\\\"") + "\"", true, true },
        { "no mac", reply(ip), true, false },
        { "no address", reply(mac), true, false },
        { "an address that does not parse", reply(mac + ",\"ip_address\":\"10.77.0\""), true, false },
        { "another top-level key", "{\"/system/other\":{" + mac + "," + ip + "}}", true, false },
        { "not JSON", "<html>", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ServiceUnderTest under(0, false);
        EXPECT_EQ(under.service.zhandleDeviceInfoReplyMessage(c.text), c.result);
        EXPECT_EQ(under.recorder.count("info"), c.reported ? 1u : 0u);
        EXPECT_TRUE(kelbrandorLogHolds(log, "DeviceInfo returned:"));
        if (! c.result)
        {
            EXPECT_TRUE(
                kelbrandorLogHolds(log, "ZKelbrandorService::zhandleDeviceInfoReplyMessage: invalid data format: "));
        }
    }

    // Every field of the table lands in the identity.
    ServiceUnderTest under(0, false);
    ASSERT_TRUE(under.service.zhandleDeviceInfoReplyMessage(reply(
        mac + "," + ip
        + ",\"gateway\":\"10.77.0.1\",\"subnet_mask\":\"255.255.255.0\",\"dhcp\":\"true\","
          "\"mac_address_2\":\"00-11-22-33-44-56\",\"model_name\":\"KDSP-8\",\"device_name\":\"Lobby \\\"East\\\"\"")));
    const auto calls = under.recorder.calls("info");
    ASSERT_EQ(calls.size(), 1u);
    const auto& identity = *calls[0].identity;
    EXPECT_EQ(calls[0].deviceId, deviceIdOf(simulatorMac));
    EXPECT_EQ(identity.ZgetDeviceID64(), deviceIdOf(simulatorMac));
    EXPECT_EQ(identity.ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(identity.ZgetGatewayText(), "10.77.0.1");
    EXPECT_EQ(identity.ZgetSubnetMaskText(), "255.255.255.0");
    EXPECT_EQ(identity.ZgetBroadcastText(), "10.77.0.255");
    EXPECT_TRUE(identity.ZgetDHCP());
    EXPECT_EQ(identity.ZgetSecondMacAddress()[5], 0x56);
    EXPECT_EQ(identity.ZgetModelName(), "KDSP-8");
    EXPECT_EQ(identity.ZgetDeviceName(), "Lobby \"East\"");
}

TEST(ZKelbrandorService, appliesTheCurrentValuesOfEitherFormEveryOne)
{
    const juce::String values = R"({"/rovoz/gain":-4.5,"/app/name":"a \"b\" c","/Int/mode":"on"})";
    const std::vector<ExpectedCall> every { { "value", "/rovoz/gain", "-4.5" },
                                            { "value", "/app/name", "a \"b\" c" },
                                            { "message", "/Int/mode", "on" } };
    struct Case
    {
        const char* name;
        juce::String reply;
        std::vector<ExpectedCall> expected;
    };
    const Case cases[] = {
        { "a bare object", values, every },
        { "wrapped in the path's key", R"({"/system/device.currentvalue":)" + values + "}", every },
        { "a JSON string holding the object", juce::JSON::toString(values), every },
        { "not JSON", "<html>", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ServiceUnderTest under(0, false);
        under.service.ZapplyCurrentValues(77, c.reply);
        expectCalls(under.recorder, c.expected);
        EXPECT_EQ(kelbrandorLogHolds(log, "ZKelbrandorService::ZapplyCurrentValues: invalid data format: "),
                  c.expected.empty());
    }
}

TEST(ZKelbrandorService, writesTheRequestBodiesWithTheirLineFeedsAndNoBlanks)
{
    juce::String body;
    ASSERT_TRUE(ZKelbrandorService::ZmakeSetBody("r", "1.5", body));
    EXPECT_EQ(body, "{\n\"action\":\"set\",\n\"resource\":[{\"r\":1.5}]\n}");
    ASSERT_TRUE(ZKelbrandorService::ZmakeSetBody("/app/name", "\"Lobby \\\"A\\\"\"", body));
    EXPECT_EQ(body, "{\n\"action\":\"set\",\n\"resource\":[{\"/app/name\":\"Lobby \\\"A\\\"\"}]\n}");
    EXPECT_EQ(ZKelbrandorService::ZmakeGetBody("/rovoz/gain"),
              "{\n\"action\":\"get\",\n\"resource\":[\"/rovoz/gain\"]\n}");
    EXPECT_EQ(ZKelbrandorService::ZmakeGetBody("a\"b"), "{\n\"action\":\"get\",\n\"resource\":[\"a\\\"b\"]\n}");
    EXPECT_EQ(ZKelbrandorService::ZmakeCommandBody("/app/preset/recall", "3"),
              "{\n\"action\":\"command\",\n\"resource\":[\"/app/preset/recall\"],\n\"arguments\":[\"3\"]\n}");

    // A value must be one plain JSON value: nothing else can reach the body.
    for (const char* accepted :
         { "1.5", "-2", "0", "1e3", "-0.5E-2", "\"text\"", "\"a\\u00e9\\n\"", "true", "false", "null", " 7 " })
    {
        SCOPED_TRACE(accepted);
        EXPECT_TRUE(ZKelbrandorService::ZisPlainJSONValue(accepted));
    }
    for (const char* refused : { "1,\"x\":2", "1}],\"y\":[{", "{}", "[1]", "1.", ".5", "01", "\"a", "\"a\"b\"", "abc",
                                 "", "1 2", "\"\\q\"", "\"tab\there\"", "TRUE", "+1" })
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ZKelbrandorService::ZisPlainJSONValue(refused));
        EXPECT_FALSE(ZKelbrandorService::ZmakeSetBody("r", refused, body));
    }
}

TEST(ZKelbrandorService, formEncodesThePasswordOfTheLogOn)
{
    EXPECT_EQ(ZKelbrandorService::ZmakeLogOnBody("mortavin"), "username=admin&password=mortavin");
    EXPECT_EQ(ZKelbrandorService::ZmakeLogOnBody(juce::String::fromUTF8("a b&c=d/\xc3\xa9+%*-._")),
              "username=admin&password=a+b%26c%3Dd%2F%C3%A9%2B%25*-._");
    EXPECT_EQ(ZSystemSettings::Zget().ZgetKelbrandorAdminPassword(), "mortavin");
}

TEST(ZKelbrandorService, readsTheValueOfAResourceFromAReply)
{
    struct Case
    {
        const char* reply;
        bool result;
        const char* value;
    };
    const Case cases[] = {
        { "{\"r\":1.5}", true, "1.5" },
        { "\"{\\\"r\\\":1.5}\"", true, "1.5" },
        { R"({"r":"a \"b\" c"})", true, "a \"b\" c" },
        { R"("{\"r\":\"a \\\"b\\\" c\"}")", true, "a \"b\" c" },
        { "{\"r\":\"Lobby\",\"s\":2}", true, "Lobby" },
        { "{\"s\":2}", true, "" },
        { "[1]", true, "" },
        { "{\"r\":", false, "" },
        { "not json", false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        juce::String value = "stale", error;
        EXPECT_EQ(ZKelbrandorService::ZreadValueFromReply(c.reply, "r", value, error), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(error.isNotEmpty(), ! c.result);
    }
}

TEST(ZKelbrandorService, keepsAChangedPasswordInASettingsFileOfTheUserAlone)
{
    const ZTestAppDataFolder folder;
    auto& settings = ZSystemSettings::Zget();
    const auto mode = [&]
    {
        struct stat info
        {
        };
        return ::stat(settings.ZgetSettingsFile().getFullPathName().toRawUTF8(), &info) == 0 ? int(info.st_mode & 0777)
                                                                                             : -1;
    };
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    EXPECT_NE(mode(), -1);
    EXPECT_FALSE(settings.ZgetSettingsFile().loadFileAsString().contains("KELBRANDOR_ADMIN_PASSWORD"));

    {
        ZLogCapture log;
        const ScopedKelbrandorPassword password("s3cret pass");
        ASSERT_TRUE(settings.ZsaveSettingsFile());
        EXPECT_EQ(mode(), 0600);
        EXPECT_TRUE(
            settings.ZgetSettingsFile().loadFileAsString().contains("KELBRANDOR_ADMIN_PASSWORD=\"s3cret pass\""));
        settings.ZsetKelbrandorAdminPassword("other");
        ASSERT_TRUE(settings.ZloadSettingsFile());
        EXPECT_EQ(settings.ZgetKelbrandorAdminPassword(), "s3cret pass");
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
    ASSERT_TRUE(settings.ZsaveSettingsFile());
}

//==============================================================================
// Against the device simulator in the test namespace.

TEST(ZKelbrandorService, logsOnWithThePasswordOfTheSetting)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    struct Case
    {
        const char* setting;
        const char* device;
        bool accepted;
    };
    const Case cases[] = {
        { "mortavin", "mortavin", true },
        { "n3w p@ss&word", "n3w p@ss&word", true },
        { "mortavin", "changed", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        ZLogCapture log;
        const ScopedKelbrandorPassword password(c.setting);
        Simulator simulator({ "--password", c.device });
        ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
        ServiceUnderTest under(simulator.ZgetPort(), false);
        const auto identity = simulatorIdentity();

        juce::String value;
        int status = 0;
        EXPECT_EQ(under.service.ZsendDSPWrite(identity.get(), "/rovoz/gain", "2", status), c.accepted);
        EXPECT_EQ(status, c.accepted ? 200 : 401);
        EXPECT_EQ(simulator.ZwaitForLine("LOGON "), c.accepted ? "LOGON ok" : "LOGON refused");
        EXPECT_EQ(
            kelbrandorLogHolds(log, "ZKelbrandorService::zgetHTTPClientConnection: Failed to logon to the device"),
            ! c.accepted);
        // The connection stays, and is not logged on a second time.
        EXPECT_EQ(under.service.ZgetNumRequestConnections(), 1);
        under.service.ZsendDSPRead(identity.get(), "/rovoz/gain", value, status);
        EXPECT_EQ(simulator.ZlinesStartingWith("LOGON ").size(), 1u);
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(c.setting == juce::String("mortavin") ? "mortavin" : "p@ss"), std::string::npos)
                << line;
    }
}

TEST(ZKelbrandorService, performsTheDeviceOperationsAgainstTheDevice)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ZLogCapture log;
    ServiceUnderTest under(simulator.ZgetPort(), false);
    const auto identity = simulatorIdentity();
    int status = 0;
    juce::String value;

    // Another family's identity sends nothing and leaves the status alone.
    ZDeviceID::Ptr other(new ZDeviceID());
    status = -7;
    EXPECT_FALSE(under.service.ZsendDSPWrite(other.get(), "r", "1", status));
    EXPECT_FALSE(under.service.ZsendDSPRead(other.get(), "r", value, status));
    EXPECT_FALSE(under.service.ZloadDeviceFile(other.get(), "/a.txt", "x", status));
    EXPECT_FALSE(under.service.ZloadDeviceBinaryFile(other.get(), "/a.bin", "x", 1, status));
    EXPECT_FALSE(under.service.ZreadDeviceCurrentValue(other.get(), value, status));
    EXPECT_FALSE(under.service.ZsendDevicePresetRecall(other.get(), "1", status));
    EXPECT_FALSE(under.service.ZdisconnectDevice(other.get()));
    EXPECT_EQ(status, -7);
    EXPECT_EQ(under.service.ZgetNumRequestConnections(), 0);

    // A write posts exactly the body, which the device reads as one object.
    ASSERT_TRUE(under.service.ZsendDSPWrite(identity.get(), "r", "1.5", status));
    EXPECT_EQ(status, 200);
    auto requests = simulator.Zrequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].toString(), "/api");
    EXPECT_EQ(requests[0]["method"].toString(), "POST");
    const std::string setBody = "{\n\"action\":\"set\",\n\"resource\":[{\"r\":1.5}]\n}";
    EXPECT_EQ(requests[0]["body"].toString(), juce::String(ZhexOf(setBody.data(), setBody.size())));

    // A value text that would add members is refused before anything is sent.
    EXPECT_FALSE(under.service.ZsendDSPWrite(identity.get(), "r", "1,\"x\":2", status));
    EXPECT_TRUE(kelbrandorLogHolds(log, "ZKelbrandorService::ZsendDSPWrite: the value is not one JSON value"));

    ASSERT_TRUE(under.service.ZsendDSPRead(identity.get(), "r", value, status));
    EXPECT_EQ(value, "1.5");
    value = "stale";
    ASSERT_TRUE(under.service.ZsendDSPRead(identity.get(), "missing", value, status));
    EXPECT_EQ(value, "");
    // A text holding double quotes comes back as it was written.
    ASSERT_TRUE(under.service.ZsendDSPWrite(identity.get(), "q", R"("a \"b\" c")", status));
    ASSERT_TRUE(under.service.ZsendDSPRead(identity.get(), "q", value, status));
    EXPECT_EQ(value, "a \"b\" c");

    ASSERT_TRUE(under.service.ZsendDSPWrite(identity.get(), "/app/name", "\"Bar\"", status));
    ASSERT_TRUE(under.service.ZreadDeviceCurrentValue(identity.get(), value, status));
    EXPECT_EQ(juce::JSON::parse(value)["r"].toString(), "1.5");
    EXPECT_EQ(juce::JSON::parse(value)["/app/name"].toString(), "Bar");
    EXPECT_TRUE(kelbrandorLogHolds(log, "Current Value returned "));

    ASSERT_TRUE(under.service.ZsendDevicePresetRecall(identity.get(), "4", status));
    requests = simulator.Zrequests();
    const std::string recall =
        "{\n\"action\":\"command\",\n\"resource\":[\"/app/preset/recall\"],\n\"arguments\":[\"4\"]\n}";
    EXPECT_EQ(requests.back()["body"].toString(), juce::String(ZhexOf(recall.data(), recall.size())));

    // Files: text, binary and zero bytes are posted; a path that leaves the device's folder is not.
    ASSERT_TRUE(under.service.ZloadDeviceFile(identity.get(), "/styles/a b.css", "body{}", status));
    ASSERT_TRUE(under.service.ZloadDeviceBinaryFile(identity.get(), "/design/empty.dat", nullptr, 0, status));
    EXPECT_EQ(simulator.ZwaitForLine("FILE styles/a%20b.css"),
              "FILE styles/a%20b.css 6 " + ZUtility::ZgetMD5HexText("body{}", 6).toStdString());
    EXPECT_EQ(simulator.ZwaitForLine("FILE design/empty.dat"),
              "FILE design/empty.dat 0 d41d8cd98f00b204e9800998ecf8427e");
    requests = simulator.Zrequests();
    EXPECT_EQ(requests.back()["content_type"].toString(), "application/octet-stream");
    EXPECT_EQ(requests[requests.size() - 2]["content_type"].toString(), "text/plain");
    const auto sent = requests.size();
    for (const char* path : { "/../x", "../x", "/a//b", "/", "/a/../b", "/a\nb" })
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(under.service.ZloadDeviceFile(identity.get(), path, "x", status));
        EXPECT_FALSE(under.service.ZloadDeviceBinaryFile(identity.get(), path, "x", 1, status));
    }
    EXPECT_EQ(simulator.Zrequests().size(), sent);

    // A read answered with quoted JSON gives the same value.
    Simulator quoted({ "--quoted" });
    ASSERT_TRUE(quoted.ZisReady()) << quoted.ZgetStartOutput();
    ServiceUnderTest quotedUnder(quoted.ZgetPort(), false);
    ASSERT_TRUE(quotedUnder.service.ZsendDSPWrite(identity.get(), "r", "\"a \\\"q\\\"\"", status));
    ASSERT_TRUE(quotedUnder.service.ZsendDSPRead(identity.get(), "r", value, status));
    EXPECT_EQ(value, "a \"q\"");

    // Disconnected, the next request logs on again on a new connection.
    EXPECT_TRUE(under.service.ZdisconnectDevice(identity.get()));
    EXPECT_EQ(under.service.ZgetNumRequestConnections(), 0);
    ASSERT_TRUE(under.service.ZsendDSPRead(identity.get(), "r", value, status));
    EXPECT_EQ(simulator.ZlinesStartingWith("LOGON ok").size(), 2u);
}

TEST(ZKelbrandorService, deliversTheStreamOfTheDeviceToTheListeners)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ServiceUnderTest under(simulator.ZgetPort());
    const auto id = deviceIdOf(simulatorMac);

    bool started = false;
    ASSERT_TRUE(under.service.zcheckSSEClientConnection(id, ZNetworkTest::deviceAddress, started));
    EXPECT_TRUE(started);
    ASSERT_FALSE(simulator.ZwaitForLine("STREAM OPEN").empty());
    ASSERT_TRUE(under.service.zcheckSSEClientConnection(id, ZNetworkTest::deviceAddress, started));
    EXPECT_FALSE(started);

    ASSERT_TRUE(simulator.ZsendEvents({ event("{\"/rovoz/gain\":1.5}") + event("{\"/Int/name\":\"Lobby\"}") }));
    ASSERT_TRUE(under.recorder.waitFor("message", 1));
    // An event cut across two network reads arrives once, whole.
    const auto cut = event("{\"/rovoz/long\":\"" + std::string(3000, 'v') + "\"}");
    ASSERT_TRUE(simulator.ZsendEvents({ cut.substr(0, 40), cut.substr(40, 1500), cut.substr(1540) }, 60));
    ASSERT_TRUE(simulator.Zcommand("STATUS 160"));
    ASSERT_TRUE(under.recorder.waitFor("status", 1));
    expectCalls(under.recorder,
                { { "value", "/rovoz/gain", "1.5" },
                  { "message", "/Int/name", "Lobby" },
                  { "value", "/rovoz/long", juce::String::repeatedString("v", 3000) },
                  { "status", {}, {}, 160 } });
    for (const auto& call : under.recorder.calls())
        EXPECT_EQ(call.deviceId, id);

    // A disconnect ends the stream; a new check starts it again.
    EXPECT_TRUE(under.service.ZdisconnectDevice(simulatorIdentity().get()));
    ASSERT_FALSE(simulator.ZwaitForLine("STREAM CLOSED").empty());
    const auto end = ZmonotonicMilliseconds() + 5000;
    while (under.service.ZisStreaming(id) && ZmonotonicMilliseconds() < end)
        juce::Thread::sleep(5);
    ASSERT_TRUE(under.service.zcheckSSEClientConnection(id, ZNetworkTest::deviceAddress, started));
    EXPECT_TRUE(started);
    EXPECT_FALSE(simulator.ZwaitForLine("STREAM OPEN", 10000, 1).empty());

    // Without the gate (the service stopped) no stream is opened.
    under.service.ZstopService();
    ZLogCapture log;
    EXPECT_FALSE(under.service.zcheckSSEClientConnection(id, ZNetworkTest::deviceAddress, started));
    EXPECT_FALSE(started);
    EXPECT_TRUE(kelbrandorLogHolds(log,
                                   "ZKelbrandorService::zcheckSSEClientConnection: Error connecting to 10.77.0.2 "
                                   "http service!"));
}

TEST(ZKelbrandorService, turnsAdvertisementsIntoStreamsIdentitiesAndHeartbeats)
{
    auto shortTiming = kelbrandorTestTiming();
    shortTiming.kelbrandorAdvertisementFreshMs = 300;
    const ZScopedNetworkTiming timing(shortTiming);
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ServiceUnderTest under(simulator.ZgetPort(), false);
    const auto id = deviceIdOf(simulatorMac);
    const auto advertise = [&](const std::string& description)
    {
        const auto text = "<KelbrandorDSP id=\"a1\" name=\"" + description + "\" address=\"10.77.0.9\" port=\"443\"/>";
        under.service.ZtakeAdvertisement(text.data(), text.size(), ZNetworkTest::deviceAddress);
    };

    // Not its sender: refused with one line, nothing asked of anyone.
    advertise("KDSP-00-11-22-33-44-55 10.77.0.1");
    advertise("KDSP-00-11-22-33-44-55 10.77.0.1");
    // Too short for a MAC and an address: skipped.
    advertise("KDSP-00-11-22");
    under.service.zcheckAdvertisedDevices();
    EXPECT_TRUE(under.recorder.calls().empty());
    int refusals = 0;
    for (const auto& line : log.lines())
        refusals +=
            line.find("Advertisement refused, its address 10.77.0.1 is not its sender 10.77.0.2") != std::string::npos;
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(kelbrandorLogHolds(log, "Advertisement skipped"));
    EXPECT_TRUE(simulator.ZlinesStartingWith("LOGON").empty());

    // A fresh one: new-device check, stream, identity, heartbeat; on the next pass only the
    // check and the heartbeat again.
    juce::Array<int> failed;
    ASSERT_TRUE(under.service.ZstartService(failed));
    advertise("KDSP-00-11-22-33-44-55 10.77.0.2");
    under.service.zcheckAdvertisedDevices();
    advertise("KDSP-00-11-22-33-44-55 10.77.0.2");
    under.service.zcheckAdvertisedDevices();
    const auto kinds = [&]
    {
        std::vector<std::string> found;
        for (const auto& call : under.recorder.calls())
            found.push_back(call.kind);
        return found;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string> { "check", "info", "heartbeat", "check", "heartbeat" }));
    for (const auto& call : under.recorder.calls())
        EXPECT_EQ(call.deviceId, id);
    EXPECT_EQ(under.recorder.calls("info")[0].identity->ZgetDeviceName(), "Kelbrandor Lobby");
    int infoRequests = 0;
    for (const auto& request : simulator.Zrequests())
        infoRequests += request["path"].toString() == "/system/device.info";
    EXPECT_EQ(infoRequests, 1);
    EXPECT_FALSE(simulator.ZwaitForLine("STREAM OPEN").empty());
    EXPECT_EQ(simulator.ZlinesStartingWith("STREAM OPEN").size(), 1u);

    // Older than the freshness time: skipped.
    juce::Thread::sleep(400);
    under.recorder.clear();
    under.service.zcheckAdvertisedDevices();
    EXPECT_TRUE(under.recorder.calls().empty());
}

TEST(ZKelbrandorService, triesADeviceWhoseCertificateItRefusedAgainOnlyAfterItsWait)
{
    const auto& certificates = ZTestCertificates::Zget();
    ZLogCapture log;
    const auto id = deviceIdOf(simulatorMac);
    const auto advertiseTo = [](Simulator& simulator, ServiceUnderTest& under)
    {
        return simulator.Zcommand("ADVERTISE_EVERY 100 " + std::to_string(under.service.ZgetBoundAdvertisementPort())
                                  + " KDSP-00-11-22-33-44-55 10.77.0.2");
    };
    const auto refusalLines = [&]
    {
        size_t found = 0;
        for (const auto& line : log.lines())
            found += line.find("10.77.0.2 is refused: its certificate is not accepted") != std::string::npos;
        return found;
    };
    const auto attempts = [](Simulator& simulator) { return simulator.ZlinesStartingWith("HANDSHAKE FAILED").size(); };

    {
        // A device whose certificate no known authority signed, advertising for 10 s while the
        // service checks its advertisements every few milliseconds: one attempt in the 30 s wait.
        const ZScopedNetworkTiming timing(kelbrandorTestTiming());
        const ZScopedDeviceCAFile authority(certificates.ZgetAuthorityFile().getFullPathName());
        Simulator untrusted({ "--cert", certificates.ZgetUntrustedCertificate().getFullPathName(), "--key",
                              certificates.ZgetUntrustedKey().getFullPathName() });
        ASSERT_TRUE(untrusted.ZisReady()) << untrusted.ZgetStartOutput();
        ServiceUnderTest under(untrusted.ZgetPort());
        ASSERT_TRUE(under.started);
        under.service.startThread();
        ASSERT_TRUE(advertiseTo(untrusted, under));
        ASSERT_TRUE(ZwaitFor([&] { return attempts(untrusted) >= 1; }));
        EXPECT_FALSE(ZwaitFor([&] { return attempts(untrusted) > 2; }, 10000));
        EXPECT_LE(attempts(untrusted), 2u);
        EXPECT_TRUE(under.service.ZisWaitingAfterRefusal(id));
        EXPECT_EQ(refusalLines(), 1u);
        EXPECT_TRUE(untrusted.ZlinesStartingWith("LOGON").empty());
        // Still seen: its heartbeats go on.
        EXPECT_GT(under.recorder.count("heartbeat"), 10u);
        untrusted.Zcommand("STOP_ADVERTISING");
    }

    // With a short wait: tried again after each wait, one line for the whole refusal; once its
    // authority is known, the next try gets through and the refusal ends.
    auto quick = kelbrandorTestTiming();
    quick.kelbrandorRefusedRetryMs = 200;
    const ZScopedNetworkTiming timing(quick);
    Simulator device;
    ASSERT_TRUE(device.ZisReady()) << device.ZgetStartOutput();
    ServiceUnderTest under(device.ZgetPort());
    ASSERT_TRUE(under.started);
    under.service.startThread();
    ASSERT_TRUE(advertiseTo(device, under));
    EXPECT_TRUE(ZwaitFor([&] { return attempts(device) >= 3; }));
    EXPECT_EQ(refusalLines(), 2u);
    {
        const ZScopedDeviceCAFile authority(certificates.ZgetAuthorityFile().getFullPathName());
        EXPECT_FALSE(device.ZwaitForLine("STREAM OPEN").empty());
        EXPECT_TRUE(under.recorder.waitFor("info", 1));
        EXPECT_FALSE(under.service.ZisWaitingAfterRefusal(id));
    }
    EXPECT_EQ(refusalLines(), 2u);
    device.Zcommand("STOP_ADVERTISING");
}

TEST(ZKelbrandorService, hearsTheFrameworksOwnAdvertiserThroughItsServer)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ServiceUnderTest under(simulator.ZgetPort());
    ASSERT_TRUE(under.started);
    const int servicePort = under.service.ZgetBoundAdvertisementPort();
    ASSERT_GT(servicePort, 0);
    under.service.startThread();

    // The framework's advertiser broadcasts from the program's side of the namespace; a relay on
    // the device's side sends the very bytes on from the device's address, as the device would.
    juce::DatagramSocket relayIn(true);
    ASSERT_TRUE(relayIn.bindToPort(0));
    juce::DatagramSocket relayOut;
    ASSERT_TRUE(relayOut.bindToPort(0, ZNetworkTest::deviceAddress));
    std::atomic<bool> relaying { true };
    std::thread relay(
        [&]
        {
            char buffer[2048];
            while (relaying)
            {
                if (relayIn.waitUntilReady(true, 20) != 1)
                    continue;
                juce::String from;
                int fromPort = 0;
                const int n = relayIn.read(buffer, sizeof(buffer), false, from, fromPort);
                if (n > 0)
                    relayOut.write(ZNetworkTest::programAddress, servicePort, buffer, n);
            }
        });
    {
        juce::NetworkServiceDiscovery::Advertiser advertiser(ZKelbrandorInterface::advertisementServiceType,
                                                             "KDSP-00-11-22-33-44-55 10.77.0.2", relayIn.getBoundPort(),
                                                             443, juce::RelativeTime::milliseconds(50));
        EXPECT_TRUE(under.recorder.waitFor("heartbeat", 3));
    }
    relaying = false;
    relay.join();
    EXPECT_EQ(under.recorder.count("info"), 1u);
    EXPECT_EQ(under.recorder.calls("heartbeat")[0].deviceId, deviceIdOf(simulatorMac));
}

TEST(ZKelbrandorService, takesABurstOfAdvertisementsWholeOnTheServersReceiveThread)
{
    // A site's devices advertise at the same moment. The advertisement server reads them on its
    // own thread and grows no pool: a processor thread per datagram cost more than the reading.
    struct ThreadRecorder final : ZServerListener
    {
        explicit ThreadRecorder(juce::Thread& receiver) : server(receiver) {}
        void ZudpMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int) override
        {
            ++calls;
            if (juce::Thread::getCurrentThread() != &server)
                ++elsewhere;
        }
        void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
        void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
        void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}
        juce::Thread& server;
        std::atomic<int> calls { 0 }, elsewhere { 0 };
    };
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    ServiceUnderTest under(0);
    ASSERT_TRUE(under.started);
    const int port = under.service.ZgetBoundAdvertisementPort();
    bool ok = false;
    ZUDPKelbrandorServer server(0, ok);
    ASSERT_TRUE(ok);
    ThreadRecorder recorder(server);
    server.ZaddServerListener(&recorder);
    server.startThread();

    juce::DatagramSocket device;
    ASSERT_TRUE(device.bindToPort(0, ZNetworkTest::deviceAddress));
    constexpr int devices = 300;
    for (int i = 0; i < devices; ++i)
    {
        char mac[18];
        std::snprintf(mac, sizeof(mac), "00-11-22-33-%02X-%02X", (i >> 8) & 0xFF, i & 0xFF);
        const auto text = "<KelbrandorDSP id=\"a" + std::to_string(i) + "\" name=\"KDSP-" + mac
            + " 10.77.0.2\" address=\"10.77.0.2\" port=\"443\"/>";
        for (const int to : { port, server.ZgetBoundPort() })
            ASSERT_EQ(device.write(ZNetworkTest::programAddress, to, text.data(), int(text.size())), int(text.size()));
    }
    EXPECT_TRUE(ZwaitFor([&] { return under.service.ZgetNumAdvertisements() == devices; }))
        << under.service.ZgetNumAdvertisements() << " of " << devices;
    EXPECT_TRUE(ZwaitFor([&] { return recorder.calls.load() == devices; })) << recorder.calls.load();
    EXPECT_EQ(recorder.elsewhere.load(), 0);
    EXPECT_EQ(server.ZgetNumProcessors(), 0);

    server.ZremoveServerListener(&recorder);
    server.ZstopServer();
}

TEST(ZKelbrandorService, theStopCutsARequestInFlightAndRefusesLaterOnes)
{
    // The program's own reply wait: a stop that left the request to it would take it.
    auto programTiming = kelbrandorTestTiming();
    programTiming.replyWaitMs = ZNetworkTiming().replyWaitMs;
    const ZScopedNetworkTiming timing(programTiming);
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ServiceUnderTest under(simulator.ZgetPort());
    ASSERT_TRUE(under.started);
    under.service.startThread();
    ASSERT_TRUE(simulator.Zcommand("DELAY 30000 /api"));
    ASSERT_FALSE(simulator.ZwaitForLine("DELAYED").empty());

    const auto identity = simulatorIdentity();
    std::atomic<std::int64_t> callerEndedAt { 0 };
    std::atomic<bool> callerResult { true };
    std::thread caller(
        [&]
        {
            juce::String value;
            int status = 0;
            callerResult = under.service.ZsendDSPRead(identity.get(), "r", value, status);
            callerEndedAt = ZmonotonicMilliseconds();
        });
    ASSERT_FALSE(simulator.ZwaitForLine("HELD /api").empty());

    const auto stopAt = ZmonotonicMilliseconds();
    under.service.ZstopService();
    EXPECT_TRUE(under.service.stopThread(programTiming.threadStopLimitMs));
    const auto stopMs = ZmonotonicMilliseconds() - stopAt;
    caller.join();
    EXPECT_LT(stopMs, programTiming.threadStopLimitMs);
    EXPECT_FALSE(callerResult.load());
    EXPECT_LT(callerEndedAt.load() - stopAt, 1000);

    // Until the next start, a proxy command that goes on fails at once and reaches no device.
    const auto requestsBefore = simulator.Zrequests().size();
    juce::String value;
    int status = 0;
    EXPECT_FALSE(under.service.ZsendDSPRead(identity.get(), "r", value, status));
    EXPECT_EQ(under.service.ZgetNumRequestConnections(), 0);
    EXPECT_EQ(simulator.Zrequests().size(), requestsBefore);
}

TEST(ZKelbrandorService, sleepsBetweenItsChecksAndStopsAtOnce)
{
    // Turns of 50 ms, a check a minute apart: the thread must not wake every turn, and a stop
    // must not wait for the minute to end.
    auto longTiming = kelbrandorTestTiming();
    longTiming.kelbrandorLoopSleepMs = 50;
    longTiming.kelbrandorCheckTurns = 1200;
    const ZScopedNetworkTiming timing(longTiming);
    ServiceUnderTest under(0);
    under.service.startThread();
    ASSERT_TRUE(ZwaitFor([] { return ZthreadWakeUps(ZKelbrandorService::threadName) >= 0; }))
        << "the service thread does not carry its name";
    const auto before = ZthreadWakeUps(ZKelbrandorService::threadName);
    juce::Thread::sleep(1000);
    EXPECT_LE(ZthreadWakeUps(ZKelbrandorService::threadName) - before, 2);

    const auto stopAt = ZmonotonicMilliseconds();
    under.service.ZstopService();
    EXPECT_TRUE(under.service.waitForThreadToExit(20000));
    EXPECT_LT(ZmonotonicMilliseconds() - stopAt, 5000);
}
