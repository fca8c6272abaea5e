#include "dante/layer/ZDanteUnavailableLayer.h"

#include <gtest/gtest.h>

TEST(ZDanteUnavailableLayer, theEnvironmentIsNotAvailableWhichIsNoFailure)
{
    ZDanteUnavailableLayer layer;
    auto* environment = reinterpret_cast<ZDanteEnvironment*>(&layer); // must be overwritten
    EXPECT_EQ(layer.ZcreateEnvironment(environment), ZDANTE_ERR_NOT_AVAILABLE);
    EXPECT_EQ(environment, nullptr);
    EXPECT_NE(ZDANTE_ERR_NOT_AVAILABLE, ZDANTE_ERR_FAILED);
    EXPECT_EQ(layer.ZgetErrorText(ZDANTE_ERR_NOT_AVAILABLE), "Dante networking is not available on this platform");
}

TEST(ZDanteUnavailableLayer, everyOtherCallHandsOutNothing)
{
    ZDanteUnavailableLayer layer;
    ZDanteRequestID slot = 0;
    ZDanteSocketSet sockets;
    sockets.read.push_back(3);
    int timeout = 0;
    ZDanteBrowse* browse = nullptr;
    ZDanteRoutingDeviceSet* devices = nullptr;
    ZDanteRoutingDevice* device = nullptr;
    ZDanteConmonClient* client = nullptr;
    ZDanteConmonManagerClient* manager = nullptr;
    std::vector<ZDanteTxChannel*> channels { nullptr };
    const std::uint8_t body[4] {};

    const std::vector<std::pair<const char*, ZDanteResult>> answers {
        { "runtime sockets", layer.ZgetRuntimeSockets(nullptr, sockets, timeout) },
        { "process", layer.ZprocessSockets(nullptr, sockets) },
        { "browse", layer.ZcreateBrowse(nullptr, ZDanteFlags::browseAllKinds, browse) },
        { "routing set", layer.ZcreateRoutingDeviceSet(nullptr, devices) },
        { "open", layer.ZopenRoutingDevice(nullptr, "A", device) },
        { "ping", layer.dr_device_ping(nullptr, {}, &slot) },
        { "channels", layer.ZgetTransmitChannels(nullptr, channels) },
        { "subscribe", layer.dr_rxchannel_subscribe(nullptr, "01", "B", {}, &slot) },
        { "conmon", layer.ZcreateConmonClient("Zanvor Dante Console", client) },
        { "send",
          layer.conmon_client_send_control_message(nullptr, {}, &slot, "A", ZdanteNetworkMessageClass,
                                                   ZdanteNetworkVendorID, body, sizeof(body), {}) },
        { "manager", layer.ZcreateManagerClient(nullptr, manager) },
        { "cmm init", layer.cmm_client_init(nullptr, "Conmon Manager Client") },
    };
    for (const auto& [call, result] : answers)
        EXPECT_EQ(result, ZDANTE_ERR_NOT_AVAILABLE) << call;
    EXPECT_EQ(slot, 0u) << "no request was made";
    EXPECT_TRUE(sockets.isEmpty());
    EXPECT_TRUE(channels.empty());
    EXPECT_EQ(browse, nullptr);
    EXPECT_EQ(devices, nullptr);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(manager, nullptr);
}

TEST(ZDanteUnavailableLayer, isTheProgramsLayerUntilAnotherIsInstalled)
{
    ZDanteEnvironment* environment = nullptr;
    EXPECT_NE(dynamic_cast<ZDanteUnavailableLayer*>(&ZDanteLayer::ZgetInstance()), nullptr);
    EXPECT_EQ(ZDanteLayer::ZgetInstance().ZcreateEnvironment(environment), ZDANTE_ERR_NOT_AVAILABLE);
}

TEST(ZDanteLayer, clockAndPortStatesHaveTheirTextsAndUnknownOutsideTheTables)
{
    const std::vector<std::tuple<int, const char*, const char*>> cases {
        { 0, "FAULTY", "STARTUP" },   { 3, "SYNC", "DISABLED" },    { 5, "DELAY RESET", "PRE_MASTER" },
        { 6, "NONE", "MASTER" },      { 7, "unknown", "PASSIVE" },  { 10, "unknown", "PASSIVE_LISTENING" },
        { 11, "unknown", "unknown" }, { -1, "unknown", "unknown" },
    };
    for (const auto& [code, clock, port] : cases)
    {
        EXPECT_EQ(ZgetDanteClockStateText(code), clock) << code;
        EXPECT_EQ(ZgetDantePortStateText(code), port) << code;
    }
}
