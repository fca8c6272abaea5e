#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "lua/ZLuaDriverTestSupport.h"
#include "model/ZDefinitionAccess.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "proxies/ZDSPExchangeTable.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDSPProxyTestSupport.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyProcessorPool.h"
#include "services/Z3rdPartyService.h"
#include "services/Z3rdPartyTestSupport.h"
#include "services/ZGenericDSPService.h"
#include "services/ZGenericDSPServiceTestSupport.h"
#include "services/ZKelbrandorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZDSPFamilyExchangeTests
{
const juce::String device = ZNetworkTest::deviceAddress;
using Z3rdPartyTest::volumeParameter;

/** Short timings for every family: the Kelbrandor service's check turns, the generic reply wait. */
ZNetworkTiming familyTiming()
{
    auto timing = ZKelbrandorTest::kelbrandorTestTiming();
    timing.genericReplyBudgetMs = 3000;
    return timing;
}

/** The process's DSP proxy manager fresh and started (so joined to the process's Kelbrandor,
    generic and 3rd-party services, the last two with their clients), hand ticks and short
    timings; everything stopped and reset at the end. */
struct FamilyFixture
{
    FamilyFixture()
    {
        reset();
        if (auto* thirdParty = Z3rdPartyService::ZgetInstance())
            thirdParty->ZcreateClients();
        if (auto* generic = ZGenericDSPService::ZgetInstance())
            generic->ZstartService();
        manager = ZDSPProxyManager::ZgetInstance();
        manager->ZstartProxyManager();
    }

    ~FamilyFixture()
    {
        for (auto* proxy : held)
            proxy->ZdecrementPendingCount();
        if (auto* generic = ZGenericDSPService::ZgetInstance())
        {
            generic->ZclearGenericProtocolProcessing();
            generic->ZstopService();
        }
        reset();
    }

    static void reset()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        Z3rdPartyService::ZshutdownInstance();
        Z3rdPartyService::ZallowRestart();
        ZKelbrandorService::ZshutdownInstance();
        ZKelbrandorService::ZallowRestart();
    }

    /** The proxy of the identity on its own device, counted as used until the fixture goes. */
    ZDSPProxy* proxyOf(ZDSPParameterID& identity)
    {
        auto* proxy = manager->ZgetDSPProxyObject(identity.ZgetDeviceID(), &identity);
        if (proxy != nullptr)
        {
            proxy->ZincrementPendingCount();
            held.push_back(proxy);
        }
        return proxy;
    }

    bool logHas(const std::string& text) const
    {
        for (const auto& line : log.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ZScopedNetworkTiming timing { familyTiming() };
    ZScopedHandTicksOnly handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    ZDSPProxyManager* manager = nullptr;
    std::vector<ZDSPProxy*> held;
};

/** Waits until the proxy has no write pending or being sent and no command running. */
bool exchangesEnded(ZDSPProxy& proxy)
{
    return ZwaitFor([&] { return ! proxy.ZisWriteActive() && proxy.ZgetRunningCommandCount() == 0; });
}

//==============================================================================
/** Protocol definitions that the definition access finds by id, on top of the loaded libraries. */
class TestProtocolCatalogue final : public ZForwardingDefinitionAccess
{
public:
    TestProtocolCatalogue() { ZDefinitionAccess::ZinstallAccess(this); }
    ~TestProtocolCatalogue() override { ZDefinitionAccess::ZinstallAccess(nullptr); }

    ZGenericProtocolDefinition* add(int id, const std::string& attributes, const std::string& children)
    {
        const auto text = "<DEFINITION ID=\"" + std::to_string(id) + "\" NAME=\"TEST_PROTOCOL_" + std::to_string(id)
            + "\" CAT1=\"GENERIC_PROTOCOL\" " + attributes + ">" + children + "</DEFINITION>";
        const auto element = juce::parseXML(juce::String(text));
        auto definition = std::make_unique<ZGenericProtocolDefinition>();
        if (element == nullptr || definition->ZloadXML(element.get()) != id)
            return nullptr;
        auto* made = definition.get();
        protocols[id] = std::move(definition);
        return made;
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = protocols.find(id);
        return found != protocols.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

private:
    std::map<int, std::unique_ptr<ZGenericProtocolDefinition>> protocols;
};

/** The line protocol of the generic tests over TCP or UDP to the port. */
std::string lineProtocolAttributes(int port, bool udp)
{
    return "REMOTE_PORT=\"" + std::to_string(port) + "\" TRANSPORT=\"" + (udp ? "1" : "0")
        + "\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"10 11\""
        + (udp ? " NEED_UDP_SERVER=\"TRUE\"" : "");
}

/** A parameter of the line protocol: written by SET=<n>, read by LVL? and reported as LVL=<n>
    (key field "LVL"). */
std::unique_ptr<ZDSPGenericParameterID> levelParameter(const ZGenericProtocolDescription& description,
                                                       juce::uint32 protocol, bool withReply, const char* key = "LVL")
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    description.ZbuildDefaultKeyParamID(identity.get());
    identity->ZsetKeyStringValue(0, key);
    identity->ZsetIPAddress(device);
    bool changed = false;
    identity->ZsetProtocol(protocol, changed);
    identity->ZsetWriteMsgID(4, changed);
    identity->ZsetReadMsgID(2, changed);
    if (withReply)
        identity->ZsetReadReplyID(10, changed);
    identity->ZupdateParamKey();
    return identity;
}

/** The level parameter of the line protocol of the id to the port, with the protocol in the
    catalogue and registered for the device's address; null when either failed. */
std::unique_ptr<ZDSPGenericParameterID> registeredLevelParameter(TestProtocolCatalogue& catalogue, int id, int port,
                                                                 bool udp, bool withReply, const char* key = "LVL")
{
    const auto* protocol = catalogue.add(id, lineProtocolAttributes(port, udp), ZGenericDSPTest::lineMessages);
    if (protocol == nullptr)
        return nullptr;
    juce::String error;
    if (! ZGenericDSPService::ZgetInstance()->ZregisterGenericProtocolProcessing(device, &protocol->ZgetDescription(),
                                                                                 nullptr, error))
        return nullptr;
    return levelParameter(protocol->ZgetDescription(), (juce::uint32) id, withReply, key);
}

//==============================================================================
/** A device of one family as the table of exchanges drives it. */
class SimulatedDevice
{
public:
    virtual ~SimulatedDevice() = default;
    virtual bool ready(std::string& why) = 0;
    /** The parameter the proxy is made for. */
    virtual ZDSPParameterID& identity() = 0;
    /** Waits until the device took the write of the value in its own form. */
    virtual bool tookWrite(int value, std::string& seen) = 0;
    /** The device's own value changes. */
    virtual void setDeviceValue(int value) = 0;
    /** Whatever the device must do for a read request to be answered. */
    virtual void answerRead() {}
    virtual bool readable() const { return true; }
};

/** A TCP device of text lines ended by CR: a line "<set><n>" keeps n, a line that is the query is
    answered by the reply made of the value kept. Every line is kept. */
class LineDevice
{
public:
    LineDevice(std::string setPrefix, std::string queryLine, std::function<std::string(int)> replyOf)
        : set(std::move(setPrefix)), query(std::move(queryLine)), reply(std::move(replyOf)),
          peer([this](ZTestTCPPeer::Connection& c) { serve(c); })
    {
    }
    ~LineDevice() { done = true; }

    int port() const { return peer.ZgetPort(); }
    void setValue(int value)
    {
        const std::lock_guard<std::mutex> guard(lock);
        kept = value;
    }
    bool waitForLine(const std::string& line, int timeoutMs = 10000)
    {
        return ZwaitFor(
            [&]
            {
                const std::lock_guard<std::mutex> guard(lock);
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            },
            timeoutMs);
    }
    /** The queries the device was asked. */
    int queries()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return (int) std::count(lines.begin(), lines.end(), query);
    }
    std::string allLines()
    {
        const std::lock_guard<std::mutex> guard(lock);
        std::string all;
        for (const auto& line : lines)
            all += line + "|";
        return all;
    }

private:
    void serve(ZTestTCPPeer::Connection& c)
    {
        std::string line;
        while (! done)
        {
            const auto byte = c.readExactly(1, 50);
            if (byte.empty())
                continue;
            if (byte != "\r")
            {
                line += byte;
                continue;
            }
            std::string answer;
            {
                const std::lock_guard<std::mutex> guard(lock);
                lines.push_back(line);
                if (line.rfind(set, 0) == 0)
                    kept = std::atoi(line.substr(set.size()).c_str());
                else if (line == query)
                    answer = reply(kept);
            }
            if (! answer.empty())
                c.send(answer);
            line.clear();
        }
    }

    const std::string set, query;
    const std::function<std::string(int)> reply;
    std::atomic<bool> done { false };
    std::mutex lock;
    std::vector<std::string> lines;
    int kept = 0;
    ZTestTCPPeer peer;
};

std::string fourDigits(int value)
{
    return juce::String(value).paddedLeft('0', 4).toStdString();
}

class KelbrandorDevice final : public SimulatedDevice
{
public:
    KelbrandorDevice()
    {
        if (! simulator.ZisReady())
            return;
        ZKelbrandorService::ZgetInstance()->ZsetDevicePort(simulator.ZgetPort());
        deviceIdentity = ZKelbrandorTest::simulatorIdentity();
        devices->ZDeviceInfoReceived(deviceIdentity->ZgetDeviceID64(), deviceIdentity.get(), true);
        control.ZsetDeviceID(deviceIdentity->ZgetDeviceID64());
        control.ZsetAWModuleName("Gain1");
        control.ZsetAWControlName("gain");
        control.ZsetAWOffset(0);
        control.ZupdateParamKey();
    }

    bool ready(std::string& why) override
    {
        why = simulator.ZgetStartOutput();
        return simulator.ZisReady() && devices->ZgetDeviceProxy(deviceIdentity->ZgetDeviceID64()) != nullptr;
    }
    ZDSPParameterID& identity() override { return control; }

    bool tookWrite(int value, std::string& seen) override
    {
        return ZwaitFor(
            [&]
            {
                for (const auto& request : simulator.Zrequests())
                {
                    if (request["path"].toString() != "/api")
                        continue;
                    juce::MemoryBlock body;
                    body.loadFromHexString(request["body"].toString());
                    const auto json = juce::JSON::parse(body.toString());
                    seen = body.toString().toStdString();
                    if (json["action"].toString() == "set"
                        && json["resource"][0][juce::Identifier(control.ZgetResourceName())] == juce::var(value))
                        return true;
                }
                return false;
            });
    }

    void setDeviceValue(int value) override
    {
        int status = 0;
        ZKelbrandorService::ZgetInstance()->ZsendDSPWrite(deviceIdentity.get(), control.ZgetResourceName(),
                                                          juce::String(value), status);
    }

private:
    ZScopedDeviceCAFile authority { ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName() };
    ZKelbrandorTest::Simulator simulator;
    ZFreshProxyManager<ZKelbrandorDeviceProxyManager> devices;
    ZKelbrandorDeviceID::Ptr deviceIdentity;
    ZDSPKelbrandorParameterID control;
};

class GenericTCPDevice final : public SimulatedDevice
{
public:
    explicit GenericTCPDevice(TestProtocolCatalogue& catalogue)
        : parameter(registeredLevelParameter(catalogue, 2990001, lines.port(), false, true))
    {
    }

    bool ready(std::string& why) override
    {
        why = "protocol or registration";
        return parameter != nullptr;
    }
    ZDSPParameterID& identity() override { return *parameter; }
    bool tookWrite(int value, std::string& seen) override
    {
        const bool took = lines.waitForLine("SET=" + std::to_string(value));
        seen = lines.allLines();
        return took;
    }
    void setDeviceValue(int value) override { lines.setValue(value); }

private:
    LineDevice lines { "SET=", "LVL?", [](int value) { return "LVL=" + std::to_string(value) + "\r"; } };
    std::unique_ptr<ZDSPGenericParameterID> parameter;
};

class GenericUDPDevice final : public SimulatedDevice
{
public:
    explicit GenericUDPDevice(TestProtocolCatalogue& catalogue)
        : parameter(registeredLevelParameter(catalogue, 2990002, peer.ZgetPort(), true, false))
    {
    }

    bool ready(std::string& why) override
    {
        why = "peer, protocol or registration";
        return peer.ZisBound() && parameter != nullptr;
    }
    ZDSPParameterID& identity() override { return *parameter; }
    bool tookWrite(int value, std::string& seen) override
    {
        const auto got = peer.ZreceiveOne();
        seen = got ? got->bytes : "nothing";
        return got && got->bytes == "SET=" + std::to_string(value) + "\r";
    }
    void setDeviceValue(int value) override { kept = value; }
    /** Answers the query datagram to its sender, as the device does. */
    void answerRead() override
    {
        const auto got = peer.ZreceiveOne();
        if (got && got->bytes == "LVL?\r")
            peer.ZsendTo(got->sourceAddress, got->sourcePort, "LVL=" + std::to_string(kept) + "\r");
    }

private:
    ZTestUDPPeer peer { ZNetworkTest::deviceAddress };
    std::unique_ptr<ZDSPGenericParameterID> parameter;
    int kept = 0;
};

class ThirdPartyTCPDevice final : public SimulatedDevice
{
public:
    bool ready(std::string& why) override
    {
        why = "peer";
        return lines.port() > 0;
    }
    ZDSPParameterID& identity() override { return *parameter; }
    bool tookWrite(int value, std::string& seen) override
    {
        const bool took = lines.waitForLine("VOL=" + fourDigits(value));
        seen = lines.allLines();
        return took;
    }
    void setDeviceValue(int value) override { lines.setValue(value); }

private:
    LineDevice lines { "VOL=", "VOL?", [](int value) { return "VOL=" + fourDigits(value) + "\r"; } };
    std::unique_ptr<ZDSP3rdPartyParameterID> parameter =
        volumeParameter(lines.port(), ZDSP3rdPartyParameterID::transportTCP);
};

class ThirdPartyUDPDevice final : public SimulatedDevice
{
public:
    bool ready(std::string& why) override
    {
        why = "peer";
        return peer.ZisBound();
    }
    ZDSPParameterID& identity() override { return *parameter; }
    bool tookWrite(int value, std::string& seen) override
    {
        const auto got = peer.ZreceiveOne();
        seen = got ? got->bytes : "nothing";
        return got && got->bytes == "VOL=" + fourDigits(value) + "\r";
    }
    void setDeviceValue(int) override {}
    bool readable() const override { return false; }

private:
    ZTestUDPPeer peer { ZNetworkTest::deviceAddress };
    std::unique_ptr<ZDSP3rdPartyParameterID> parameter =
        volumeParameter(peer.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);
};

//==============================================================================
TEST(ZDSPFamilyExchange, eachFamilyWritesTheDevicesParameterAndReadsItsValueBack)
{
    const struct
    {
        const char* family;
        std::function<std::unique_ptr<SimulatedDevice>(TestProtocolCatalogue&)> make;
        juce::var readBack; // the value a read of 9 leaves in the proxy
    } cases[] = {
        { "Kelbrandor", [](TestProtocolCatalogue&) { return std::make_unique<KelbrandorDevice>(); }, 9 },
        { "generic TCP", [](TestProtocolCatalogue& c) { return std::make_unique<GenericTCPDevice>(c); }, 9 },
        { "generic UDP", [](TestProtocolCatalogue& c) { return std::make_unique<GenericUDPDevice>(c); }, 9 },
        { "3rd-party TCP", [](TestProtocolCatalogue&) { return std::make_unique<ThirdPartyTCPDevice>(); }, 9 },
        { "3rd-party UDP", [](TestProtocolCatalogue&) { return std::make_unique<ThirdPartyUDPDevice>(); }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.family);
        FamilyFixture fixture;
        TestProtocolCatalogue catalogue;
        const auto simulated = c.make(catalogue);
        std::string why;
        ASSERT_TRUE(simulated->ready(why)) << why;
        auto* proxy = fixture.proxyOf(simulated->identity());
        ASSERT_NE(proxy, nullptr);

        ZDSPExchangeRow row;
        row.name = c.family;
        row.writeProxy = proxy;
        // A write reaches the device in the family's own form.
        row.written = 42;
        row.deviceTookWrite = [&](std::string& seen) { return simulated->tookWrite(42, seen); };
        // Generic and 3rd-party proxies are on line by their exchange, Kelbrandor ones by their
        // device at the next tick.
        row.afterWrite = [&]
        {
            ZdeliverNetworkTicks(*fixture.manager);
            EXPECT_TRUE(proxy->ZisOnline());
        };
        // A read brings the device's own value into the proxy and tells its holders.
        row.reads = simulated->readable();
        row.beforeRead = [&] { simulated->setDeviceValue(9); };
        row.afterReadAsked = [&] { simulated->answerRead(); };
        row.readBack = c.readBack;
        ZcheckDSPExchange(row);

        ASSERT_TRUE(exchangesEnded(*proxy));
        EXPECT_FALSE(fixture.logHas("Error sending")) << fixture.log.lines().front();
    }
}

TEST(ZDSPFamilyExchange, aFailedExchangeKeepsTheUsersValueAndLogsTheProxysLine)
{
    FamilyFixture fixture;
    TestProtocolCatalogue catalogue;
    const int closedPort = ZTestTCPPeer::ZfindClosedPort();
    const auto* protocol =
        catalogue.add(2990003, lineProtocolAttributes(closedPort, false), ZGenericDSPTest::lineMessages);
    ASSERT_NE(protocol, nullptr);

    auto unreachable = volumeParameter(closedPort, ZDSP3rdPartyParameterID::transportTCP);
    auto unregistered = levelParameter(protocol->ZgetDescription(), 2990003, true);
    auto unknownProtocol = levelParameter(protocol->ZgetDescription(), 2990099, true, "LV2");
    ZDSPKelbrandorParameterID withoutDevice;
    withoutDevice.ZsetDeviceID(0x001122334455);
    withoutDevice.ZsetAWModuleName("Gain1");
    withoutDevice.ZsetAWControlName("gain");
    withoutDevice.ZupdateParamKey();

    const struct
    {
        const char* what;
        ZDSPParameterID* identity;
        const char* line;
    } cases[] = {
        { "3rd-party device not listening", unreachable.get(),
          "ZDSP3rdPartyProxy->ZperformRemoteCommand: Error sending 3rd party DSP write command" },
        { "generic protocol not registered", unregistered.get(),
          "ZDSPGenericProxy->ZperformRemoteCommand: Error sending Generic DSP TCP write command" },
        { "generic protocol unknown", unknownProtocol.get(),
          "ZDSPGenericProxy->ZperformRemoteCommand: Error sending Generic DSP TCP write command" },
        { "Kelbrandor device not known", &withoutDevice,
          "ZDSPKelbrandorProxy->ZperformRemoteCommand: Error sending Kelbrandor DSP write command" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fixture.log.clear();
        auto* proxy = fixture.proxyOf(*c.identity);
        ASSERT_NE(proxy, nullptr);
        proxy->ZsetOnline(true);
        ASSERT_TRUE(proxy->ZupdateNetwork(juce::var(31)));
        ASSERT_TRUE(exchangesEnded(*proxy));
        EXPECT_EQ(proxy->ZgetCurrentValue(), juce::var(31));
        EXPECT_TRUE(fixture.logHas(c.line));
        EXPECT_EQ(proxy->ZisOnline(), ! proxy->ZisOnlineByExchange()) << "a device found by its exchanges is off line";
    }
}

TEST(ZDSPFamilyExchange, aKelbrandorDeviceRemovedWhileWritesRunIsNotUsedAfterItsRemoval)
{
    FamilyFixture fixture;
    KelbrandorDevice simulated;
    std::string why;
    ASSERT_TRUE(simulated.ready(why)) << why;
    auto* proxy = fixture.proxyOf(simulated.identity());
    ASSERT_NE(proxy, nullptr);
    ZdeliverNetworkTicks(*fixture.manager);
    ASSERT_TRUE(proxy->ZisOnline());

    // The device goes while writes are on their way: each reaches it or fails, none touches what
    // the removal deleted.
    for (int value = 1; value <= 20; ++value)
    {
        proxy->ZupdateNetwork(juce::var(value));
        if (value == 10)
            ZKelbrandorDeviceProxyManager::ZdeleteInstance();
        juce::Thread::sleep(2);
    }
    ASSERT_TRUE(exchangesEnded(*proxy));
    EXPECT_FALSE(proxy->ZisOnline()) << "the removal reached the device's parameters";

    fixture.log.clear();
    ASSERT_TRUE(proxy->ZupdateNetwork(juce::var(99)));
    ASSERT_TRUE(exchangesEnded(*proxy));
    EXPECT_EQ(proxy->ZgetCurrentValue(), juce::var(99));
    EXPECT_TRUE(
        fixture.logHas("ZDSPKelbrandorProxy->ZperformRemoteCommand: Error sending Kelbrandor DSP write command"));
}

//==============================================================================
TEST(ZDSPFamilyExchange, theNativeCommandTextsAreTheBytesOfEachFamilysMessages)
{
    FamilyFixture fixture;
    TestProtocolCatalogue catalogue;
    const auto* protocol = catalogue.add(2990004, lineProtocolAttributes(4000, false), ZGenericDSPTest::lineMessages);
    ASSERT_NE(protocol, nullptr);
    auto generic = levelParameter(protocol->ZgetDescription(), 2990004, true);
    auto thirdParty = volumeParameter(4001, ZDSP3rdPartyParameterID::transportTCP);
    ZDSPKelbrandorParameterID kelbrandor;
    kelbrandor.ZsetAWModuleName("Gain1");
    kelbrandor.ZsetAWControlName("gain");
    kelbrandor.ZupdateParamKey();
    auto driver = levelParameter(protocol->ZgetDescription(), 4500123, false, "DRV");

    const struct
    {
        ZDSPParameterID* identity;
        std::string write, read;
    } cases[] = {
        { generic.get(), "53 45 54 3d 34 32 0d", "4c 56 4c 3f 0d" }, // "SET=42\r", "LVL?\r"
        { thirdParty.get(), "56 4f 4c 3d 30 30 34 32 0d", "56 4f 4c 3f 0d" }, // "VOL=0042\r", "VOL?\r"
        { &kelbrandor, "", "" },
        { driver.get(), "", "" },
    };
    for (const auto& c : cases)
    {
        auto* proxy = fixture.proxyOf(*c.identity);
        ASSERT_NE(proxy, nullptr);
        juce::String write = "not set", read = "not set";
        proxy->ZobtainDSPWriteCommandString(juce::var(42), write);
        proxy->ZobtainDSPReadCommandString(read);
        EXPECT_EQ(write.toStdString(), c.write);
        EXPECT_EQ(read.toStdString(), c.read);
    }
}

//==============================================================================
TEST(ZDSPFamilyExchange, aGenericReportCreatesItsProxyWhenItAsksToAndOtherwiseOnlyUpdatesOne)
{
    FamilyFixture fixture;
    ZTestUDPPeer peer(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(peer.ZisBound());
    auto* service = ZGenericDSPService::ZgetInstance();
    const auto description =
        ZGenericDSPTest::protocolOf(lineProtocolAttributes(peer.ZgetPort(), true), ZGenericDSPTest::lineMessages);
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(device, description.get(), nullptr, error)) << error;
    const int serverPort = service->ZgetBoundPort(device, 0);
    ASSERT_GT(serverPort, 0);
    const auto report = [&](const std::string& bytes)
    { return peer.ZsendTo(ZNetworkTest::programAddress, serverPort, bytes); };

    auto level = levelParameter(*description, 0, false, "LVL");
    auto alternative = levelParameter(*description, 0, false, "ALT");
    const auto valueOf = [&](ZDSPGenericParameterID& identity)
    {
        auto* proxy = fixture.manager->ZfindDSPProxy(identity.ZgetDeviceID(), &identity);
        return proxy != nullptr ? proxy->ZgetCurrentValue().toString() : juce::String("no proxy");
    };

    // LVL= reports ask for a proxy: the first one makes it.
    ASSERT_TRUE(report("LVL=5\r"));
    EXPECT_TRUE(ZwaitFor([&] { return valueOf(*level) == "5"; })) << valueOf(*level);

    // LV<text> reports do not: without a proxy the value goes nowhere...
    ASSERT_TRUE(report("LVhello\r"));
    ASSERT_TRUE(report("LVL=6\r"));
    EXPECT_TRUE(ZwaitFor([&] { return valueOf(*level) == "6"; }));
    EXPECT_EQ(valueOf(*alternative), "no proxy");

    // ...and with one it is taken.
    ASSERT_NE(fixture.proxyOf(*alternative), nullptr);
    ASSERT_TRUE(report("LVworld\r"));
    EXPECT_TRUE(ZwaitFor([&] { return valueOf(*alternative) == "world"; })) << valueOf(*alternative);
    EXPECT_EQ(fixture.manager->ZgetNumProxies(), 2);
}

TEST(ZDSPFamilyExchange, reportsForUnknownDevicesOrParametersAreDroppedWithOneDebugLinePerDeviceAndSecond)
{
    FamilyFixture fixture;
    ZsetLogThreshold(ZLOG_DEBUG);
    auto& manager = *fixture.manager;

    for (int i = 0; i < 200; ++i)
        manager.ZDSPKelbrandorDataUpdated(7, "/rovoz/Nobody/gain/0", juce::String(i));
    manager.ZDSPKelbrandorDataUpdated(8, "/rovoz/Nobody/gain/0", "1");
    int lines = 0;
    for (const auto& line : fixture.log.lines())
        lines += line.find("ZDSPProxyManager->ZDSPKelbrandorDataUpdated: No DSP proxy for") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one for each device";
    EXPECT_EQ(manager.ZgetNumProxies(), 0);
}

TEST(ZDSPFamilyExchange, aKelbrandorValueReachesTheControlOfItsKeyOrTheLocalParameterOfItsAlias)
{
    FamilyFixture fixture;
    auto& manager = *fixture.manager;
    ZDSPKelbrandorParameterID control;
    control.ZsetDeviceID(5);
    control.ZsetAWModuleName("Gain1");
    control.ZsetAWControlName("gain");
    control.ZupdateParamKey();
    ZDSPKelbrandorLocalParameterID local;
    local.ZsetFromResourceName("/zdsp/level");
    local.alias = "/app/hall/level";
    local.ZupdateParamKey();
    auto* controlProxy = fixture.proxyOf(control);
    auto* localProxy = fixture.proxyOf(local);
    ASSERT_NE(controlProxy, nullptr);
    ASSERT_NE(localProxy, nullptr);

    const struct
    {
        juce::String text;
        juce::var value;
    } values[] = {
        { "-6", -6 }, { "2.5", 2.5 }, { "true", true }, { "on", "on" }, { "12345678901", juce::int64(12345678901) }
    };
    for (const auto& v : values)
    {
        manager.ZDSPKelbrandorDataUpdated(5, control.ZgetResourceName(), v.text);
        EXPECT_TRUE(controlProxy->ZgetCurrentValue().equalsWithSameType(v.value)) << v.text;
    }
    EXPECT_TRUE(controlProxy->ZisOnline());

    manager.ZDSPKelbrandorDataUpdated(5, "/app/hall/level", "3");
    EXPECT_EQ(localProxy->ZgetCurrentValue(), juce::var(3));
    EXPECT_EQ(controlProxy->ZgetCurrentValue(), juce::var(juce::int64(12345678901)));
}

//==============================================================================
TEST(ZDSPFamilyExchange, aWrittenValueOfADriverParameterReachesTheDriverOfItsAddress)
{
    ZLuaDriverTest::DriverRun run;
    FamilyFixture fixture;
    const auto processor = run.start("function LuaUIUpdatedCallback(k, v) log('ui ' .. k .. '=' .. v) end", device);
    ASSERT_NE(processor, nullptr);

    const auto driverParameter = [](const juce::String& address)
    {
        auto identity = std::make_unique<ZDSPGenericParameterID>();
        identity->ZaddTextValue("Gain");
        identity->ZsetKeyStringValue(0, "Gain");
        identity->ZsetIPAddress(address);
        bool changed = false;
        identity->ZsetProtocol(4500123, changed);
        identity->ZupdateParamKey();
        return identity;
    };
    auto gain = driverParameter(device);
    auto* proxy = fixture.proxyOf(*gain);
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(proxy->ZupdateNetwork(juce::var(7)));
    EXPECT_TRUE(ZwaitFor([&] { return ZLuaDriverTest::DriverRun::logAfterStart(*processor).contains("ui Gain=7"); }))
        << ZLuaDriverTest::DriverRun::logAfterStart(*processor);
    ASSERT_TRUE(exchangesEnded(*proxy));
    EXPECT_TRUE(proxy->ZisOnline());

    // No driver runs for the address: the value stays the user's, and the line says why.
    auto elsewhere = driverParameter("10.77.0.9");
    auto* orphan = fixture.proxyOf(*elsewhere);
    ASSERT_TRUE(orphan->ZupdateNetwork(juce::var(8)));
    ASSERT_TRUE(exchangesEnded(*orphan));
    EXPECT_EQ(orphan->ZgetCurrentValue(), juce::var(8));
    EXPECT_TRUE(fixture.logHas("ZDSPGenericProxy->ZperformRemoteCommand: No Lua driver runs for 10.77.0.9"));
    EXPECT_FALSE(ZLuaDriverTest::DriverRun::logAfterStart(*processor).contains("ui Gain=8"));
}

//==============================================================================
TEST(ZDSPFamilyExchange, periodicReadsAskEveryReadableGenericAnd3rdPartyParameterOncePerIntervalSpreadOverIt)
{
    FamilyFixture fixture;
    TestProtocolCatalogue catalogue;
    auto& settings = ZSystemSettings::Zget();
    const int previous = settings.ZgetDSP3rdPartyPeriodicRead();
    settings.ZsetDSP3rdPartyPeriodicRead(1);
    std::int64_t clock = 0;
    fixture.manager->ZsetClock([&] { return clock; });

    // Readable: four 3rd-party devices by TCP and two generic ones. Not read: a 3rd-party
    // parameter that must not be read periodically, and one spoken to by UDP.
    std::vector<std::unique_ptr<LineDevice>> devices;
    std::vector<std::unique_ptr<ZDSPParameterID>> identities;
    std::vector<ZDSPProxy*> proxies;
    const auto add = [&](std::unique_ptr<ZDSPParameterID> identity)
    {
        proxies.push_back(fixture.proxyOf(*identity));
        identities.push_back(std::move(identity));
        return proxies.back() != nullptr;
    };
    for (int i = 0; i < 4; ++i)
    {
        devices.push_back(
            std::make_unique<LineDevice>("VOL=", "VOL?", [](int v) { return "VOL=" + fourDigits(v) + "\r"; }));
        ASSERT_TRUE(add(volumeParameter(devices.back()->port(), ZDSP3rdPartyParameterID::transportTCP)));
    }
    for (int i = 0; i < 2; ++i)
    {
        devices.push_back(
            std::make_unique<LineDevice>("SET=", "LVL?", [](int v) { return "LVL=" + std::to_string(v) + "\r"; }));
        // Parameters on one address are told apart by their keys, whatever their protocol.
        auto level = registeredLevelParameter(catalogue, 2990010 + i, devices.back()->port(), false, true,
                                              i == 0 ? "LVL" : "LV2");
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(add(std::move(level)));
    }
    const size_t readable = devices.size();
    devices.push_back(
        std::make_unique<LineDevice>("VOL=", "VOL?", [](int v) { return "VOL=" + fourDigits(v) + "\r"; }));
    auto notPeriodic = volumeParameter(devices.back()->port(), ZDSP3rdPartyParameterID::transportTCP);
    notPeriodic->ZsetPeriodicRead(false);
    ASSERT_TRUE(add(std::move(notPeriodic)));
    ASSERT_TRUE(add(volumeParameter(devices.back()->port() + 1, ZDSP3rdPartyParameterID::transportUDP)));

    fixture.manager->ZsetPeriodicRead(true);
    std::vector<std::vector<std::int64_t>> readAt(devices.size());
    for (; clock < 4000; clock += 50)
    {
        ZdeliverNetworkTicks(*fixture.manager);
        for (auto* proxy : proxies)
            ASSERT_TRUE(exchangesEnded(*proxy));
        for (size_t d = 0; d < devices.size(); ++d)
            if (devices[d]->queries() > (int) readAt[d].size())
                readAt[d].push_back(clock);
    }
    std::vector<std::int64_t> firstReads;
    for (size_t d = 0; d < devices.size(); ++d)
    {
        SCOPED_TRACE(d);
        const auto& times = readAt[d];
        if (d >= readable)
        {
            EXPECT_EQ(devices[d]->queries(), 0);
            continue;
        }
        // Once at its own place within the first interval, then once every interval.
        ASSERT_GE(times.size(), 3u) << devices[d]->allLines();
        EXPECT_LE(times[0], 1000);
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], 1000);
        EXPECT_EQ(devices[d]->queries(), (int) times.size()) << "one query per tick at most";
        firstReads.push_back(times[0]);
        if (d <= 4) // the replies name these parameters
        {
            EXPECT_EQ(proxies[d]->ZgetCurrentValue().toString(), "0");
        }
    }
    std::sort(firstReads.begin(), firstReads.end());
    EXPECT_NE(firstReads.front(), firstReads.back()) << "the reads are spread over the interval";

    fixture.manager->ZsetPeriodicRead(false);
    settings.ZsetDSP3rdPartyPeriodicRead(previous);
}
} // namespace ZDSPFamilyExchangeTests
