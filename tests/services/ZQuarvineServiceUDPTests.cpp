#include "ZQuarvineServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "app/ZSystemSettings.h"
#include "net/ZTestUDPPeer.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

using namespace ZQuarvineServiceTest;

namespace
{
constexpr const char* rackMac = "00-1C-3D-50-00-07";
constexpr const char* rackId = "001c3d500007";
constexpr const char* rackAddress = "10.77.0.2";

std::string bytesText(const std::vector<std::uint8_t>& frame)
{
    return { reinterpret_cast<const char*>(frame.data()), frame.size() };
}

/** The service's identity published, without servers: the handlers are called directly. */
struct QuarvineHandlerFixture : QuarvineFixture
{
    QuarvineHandlerFixture()
    {
        juce::Array<int> failed;
        // The servers are not needed; ports of 0 bind anywhere and are stopped again at once.
        service.ZsetPorts({ 0, 0, 0 }, ZQuarvineService::defaultTCPPort);
        service.ZstartService(own.get(), failed);
        service.ZstopService();
    }

    std::uint8_t handle(const std::vector<std::uint8_t>& frame, const char* sender = rackAddress)
    {
        return service.zhandleUDPMessage(frame.data(), int(frame.size()), sender);
    }
};
} // namespace

TEST(ZQuarvineServiceUDP, eachCommandGivesItsResultByteAndEvent)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> frame;
        std::uint8_t result;
        std::string event; // empty: no event
        const char* logged = nullptr;
    };
    const std::vector<Case> cases {
        { "heartbeat carries its status word", quarvineCPUFrame(0x8000, 0x0104, rackMac), 0,
          std::string("heartbeat ") + rackId + " 260" },
        { "data changed", quarvineCPUFrame(0x8002, 0, rackMac), 0, std::string("changed ") + rackId },
        { "recheck", quarvineCPUFrame(0x8035, 0, rackMac), 0, std::string("recheck ") + rackId },
        { "UDP test answer", quarvineCPUFrame(0x8037, 0, rackMac), 0, std::string("udptest ") + rackId },
        { "device information", quarvineDeviceInfoFrame(rackMac, rackMac, rackAddress), 0,
          std::string("info ") + rackId + " Rack" },
        { "ignored answers", quarvineCPUFrame(0x8032, 0, rackMac), 0, "" },
        { "the program's own heartbeat coming back", quarvineCPUFrame(0x8000, 1, quarvineOwnMac), 0, "" },
        { "busy result code", quarvineCPUFrame(0x8000, 1, rackMac, 20), 0x80, "" },
        { "another result code", quarvineCPUFrame(0x8002, 0, rackMac, 3), 0x80, "" },
        { "device information naming another device",
          quarvineDeviceInfoFrame(rackMac, "00-1C-3D-50-00-08", rackAddress), 0x81, "",
          "Received invalid Device Info Message : id=1c3d500007 Not match with Device Info Data!" },
        { "device information naming another host", quarvineDeviceInfoFrame(rackMac, rackMac, "10.77.0.99"), 0x81, "",
          "is not its sender 10.77.0.2" },
        { "unknown command", quarvineCPUFrame(0x1234, 0, rackMac), 0x83, "",
          "Unexpected CPU command received :0x1234" },
        { "unknown command of fewer places", quarvineCPUFrame(0x0042, 0, rackMac), 0x83, "",
          "Unexpected CPU command received :0x  42" },
        { "unknown payload type", quarvineCPUFrame(0x8000, 0, rackMac, 0, 7), 0x82, "" },
    };
    for (const auto& c : cases)
    {
        QuarvineHandlerFixture f;
        EXPECT_EQ(int(f.handle(c.frame)), int(c.result)) << c.what;
        const auto expected = c.event.empty() ? std::vector<std::string>() : std::vector<std::string> { c.event };
        EXPECT_EQ(f.listener.events(), expected) << c.what;
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(f.logHas(c.logged)) << c.what << testing::PrintToString(f.log.lines());
        }
    }
}

TEST(ZQuarvineServiceUDP, framesThatDoNotHoldWhatTheyDeclareAreDroppedUnread)
{
    QuarvineHandlerFixture f;
    auto frame = quarvineCPUFrame(0x8000, 7, rackMac);
    // Declared longer than the bytes handed over: nothing past the bytes may be read.
    for (int cut : { 0, 1, 5, 19, int(frame.size()) - 1 })
        EXPECT_EQ(int(f.service.zhandleUDPMessage(frame.data(), cut, rackAddress)), 0x82) << cut;
    auto shortDeclared = frame;
    shortDeclared[2] = 10; // below the header's 18
    EXPECT_EQ(int(f.handle(shortDeclared)), 0x82);
    EXPECT_TRUE(f.listener.events().empty());
}

TEST(ZQuarvineServiceUDP, theFilterDropsDevicesOutsideTheWatchedSet)
{
    QuarvineHandlerFixture f;
    const auto frame = quarvineCPUFrame(0x8000, 0, rackMac);
    bool ignore = false;
    f.service.ZfilterMessage(0, frame.data(), int(frame.size()), ignore);
    EXPECT_TRUE(ignore);

    f.service.ZregisterDSPDevice(0x001C3D500007ull);
    ignore = false;
    f.service.ZfilterMessage(0, frame.data(), int(frame.size()), ignore);
    EXPECT_FALSE(ignore);
    ignore = false;
    f.service.ZfilterMessage(1, frame.data(), int(frame.size()), ignore);
    EXPECT_TRUE(ignore) << "any other filter mode drops";

    f.service.ZunregisterDSPDevice(0x001C3D500007ull);
    ignore = false;
    f.service.ZfilterMessage(0, frame.data(), int(frame.size()), ignore);
    EXPECT_TRUE(ignore);
}

TEST(ZQuarvineServiceLifecycle, aBusyPortIsReportedAndTheOtherServersDeliver)
{
    QuarvineFixture f;
    // Held without SO_REUSEADDR, so the service's server cannot share it.
    auto holder = std::make_unique<ZTestUDPPeer>("0.0.0.0", f.ports[1]);
    ASSERT_TRUE(holder->ZisBound());
    f.service.ZcreateClients();
    juce::Array<int> failed;
    EXPECT_FALSE(f.service.ZstartService(f.own.get(), failed));
    EXPECT_EQ(failed, juce::Array<int>({ f.ports[1] }));
    f.service.startThread();

    ZTestUDPPeer device(rackAddress);
    for (int index : { 0, 2 })
        EXPECT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, f.ports[size_t(index)],
                                   bytesText(quarvineCPUFrame(0x8000, std::uint16_t(index), rackMac))));
    EXPECT_TRUE(f.listener.waitFor("heartbeat", 2)) << testing::PrintToString(f.listener.events());

    // Stop and start again, now with the port free.
    EXPECT_TRUE(f.service.ZstopService());
    f.service.stopThread(2000);
    holder.reset();
    f.listener.clear();
    EXPECT_TRUE(f.service.ZstartService(f.own.get(), failed));
    EXPECT_TRUE(failed.isEmpty());
    f.service.startThread();
    f.service.ZregisterDSPDevice(0x001C3D500007ull);
    for (size_t index = 0; index < 3; ++index)
        EXPECT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, f.ports[index],
                                   bytesText(quarvineCPUFrame(0x8000, std::uint16_t(index), rackMac))));
    EXPECT_TRUE(f.listener.waitFor("heartbeat", 3)) << testing::PrintToString(f.listener.events());

    // The shutdown: servers, thread and clients end within the thread's wait step.
    const auto cpuBefore = ZthreadCPUMilliseconds();
    EXPECT_TRUE(f.service.ZstopService());
    EXPECT_TRUE(f.service.stopThread(2000));
    EXPECT_TRUE(f.service.ZstopClients());
    EXPECT_LT(ZthreadCPUMilliseconds() - cpuBefore, 500.0);
    EXPECT_EQ(f.service.ZgetBoundUDPPort(0), -1);
}

TEST(ZQuarvineServiceLifecycle, theProcessServiceIsMadeOnceAndEndsAtShutdown)
{
    auto* service = ZQuarvineService::ZgetInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, ZQuarvineService::ZgetInstance());
    EXPECT_FALSE(service->ZisDeviceModeOn());
    ZQuarvineService::ZshutdownInstance();
    EXPECT_EQ(ZQuarvineService::ZgetInstance(), nullptr);
    ZQuarvineService::ZallowRestart();
    EXPECT_NE(ZQuarvineService::ZgetInstance(), nullptr);
    ZQuarvineService::ZshutdownInstance();
    ZQuarvineService::ZallowRestart();
}

TEST(ZQuarvineServiceLifecycle, withoutClientsTheSendersFailWithTheirLines)
{
    QuarvineFixture f;
    EXPECT_FALSE(f.service.ZsendDeviceInfoRequest());
    EXPECT_FALSE(f.service.zsendSystemDeviceInfo());
    EXPECT_FALSE(f.service.zsendSystemHeartBeat());
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZsendDeviceInfoRequest: UDP Client not available. Send Aborted!"));
    EXPECT_TRUE(f.logHas("ZQuarvineService->zsendSystemDeviceInfo: UDP Client not available. Send Aborted!"));
    EXPECT_TRUE(f.logHas("ZQuarvineService->zsendSystemHeartBeat: UDP Client not available. Send Aborted!"));
    auto identity = f.own;
    ZQuarvineCPUCommandMessage message;
    EXPECT_FALSE(f.service.zudpSendCommandToAllInterfaces(nullptr, message)) << "no buffer laid out";
    EXPECT_TRUE(f.logHas("ZQuarvineService::zudpSendCommandToAllInterfaces: empty message. Abort!"));
    EXPECT_FALSE(f.service.ztcpSendCommand(nullptr, message));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommand: Null device to send to! Operation aborted!"));
}
