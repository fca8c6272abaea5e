#include "dante/ZDanteProcessDevice.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
/** One indexed setter: stores a value at an index and reads it back, with its bad-index line. */
struct IndexedSetterCase
{
    const char* line;
    int limit;
    std::function<bool(ZDanteProcessDevice&, int, int)> set; // device, index, value variant
    std::function<bool(const ZDanteProcessDevice&, int, int)> holds;
};

std::vector<IndexedSetterCase> channelSetterCases()
{
    using D = ZDanteProcessDevice;
    auto text = [](int variant) { return "v" + juce::String(variant); };
    return {
        { "ZDanteProcessDevice->ZupdateTransmitChannelName: Invalid Out Channel ", D::numChannels,
          [=](D& d, int i, int v) { return d.ZupdateTransmitChannelName(i, text(v), "label" + text(v)); },
          [=](const D& d, int i, int v)
          { return d.ZgetTransmitChannelName(i) == text(v) && d.ZgetTransmitChannelLabel(i) == "label" + text(v); } },
        { "ZDanteProcessDevice->ZupdateTransmitChannelInfo: Invalid Out Channel ", D::numChannels,
          [](D& d, int i, int v) { return d.ZupdateTransmitChannelInfo(i, 48000 + v, v % 2 == 1, true); },
          [](const D& d, int i, int v)
          {
              return d.ZgetTransmitChannelSamplingRate(i) == 48000 + v && d.ZisTransmitChannelEnabled(i) == (v % 2 == 1)
                  && d.ZisTransmitChannelMuted(i);
          } },
        { "ZDanteProcessDevice->ZupdateReceiveChannelName: Invalid Input Channel ", D::numChannels,
          [=](D& d, int i, int v) { return d.ZupdateReceiveChannelName(i, text(v)); },
          [=](const D& d, int i, int v) { return d.ZgetReceiveChannelName(i) == text(v); } },
        { "ZDanteProcessDevice->ZupdateReceiveChannelConnectionName: Invalid Input Channel ", D::numChannels,
          [=](D& d, int i, int v) { return d.ZupdateReceiveChannelConnectionName(i, "01@" + text(v)); },
          [=](const D& d, int i, int v) { return d.ZgetReceiveChannelSubscription(i) == "01@" + text(v); } },
        { "ZDanteProcessDevice->ZudpateReceiveChannelInfo: Invalid Input Channel ", D::numChannels,
          [](D& d, int i, int v) { return d.ZudpateReceiveChannelInfo(i, 96000 + v, true); },
          [](const D& d, int i, int v)
          { return d.ZgetReceiveChannelSamplingRate(i) == 96000 + v && d.ZisReceiveChannelMuted(i); } },
    };
}

std::vector<IndexedSetterCase> interfaceSetterCases()
{
    using D = ZDanteProcessDevice;
    auto address = [](int v) { return (std::uint32_t) 0x0A4D0000 + (std::uint32_t) v; };
    auto mac = [](int v) { return D::MacAddress { 0x00, 0x1D, 0xC1, 0x00, 0x00, (std::uint8_t) v }; };
    return {
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceDHCP: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceDHCP(i, v % 2 == 1); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceDHCP(i) == (v % 2 == 1); } },
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceDNS: Invalid interface Number ", D::numInterfaces,
          [=](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceDNS(i, address(v)); },
          [=](const D& d, int i, int v) { return d.ZgetInterfaceDNS(i) == address(v); } },
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceGateway: Invalid interface Number ", D::numInterfaces,
          [=](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceGateway(i, address(v)); },
          [=](const D& d, int i, int v) { return d.ZgetInterfaceGateway(i) == address(v); } },
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceSubnet: Invalid interface Number ", D::numInterfaces,
          [=](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceSubnet(i, address(v)); },
          [=](const D& d, int i, int v) { return d.ZgetInterfaceSubnet(i) == address(v); } },
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceIP: Invalid interface Number ", D::numInterfaces,
          [=](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceIP(i, address(v)); },
          [=](const D& d, int i, int v) { return d.ZgetInterfaceIP(i) == address(v); } },
        { "ZDanteProcessDevice->ZsetDanteDeviceInterfaceMac: Invalid interface Number ", D::numInterfaces,
          [=](D& d, int i, int v) { return d.ZsetDanteDeviceInterfaceMac(i, mac(v)); },
          [=](const D& d, int i, int v) { return d.ZgetInterfaceMac(i) == mac(v); } },
        { "ZDanteProcessDevice->ZsetDanteDevieIfFlags: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDevieIfFlags(i, (std::uint16_t)(0x8000 + v)); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceFlags(i) == 0x8000 + v; } },
        { "ZDanteProcessDevice->ZsetDanteDevieIfRxError: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDevieIfRxError(i, v); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceRxErrors(i) == v; } },
        { "ZDanteProcessDevice->ZsetDanteDevieIfTxError: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDevieIfTxError(i, v); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceTxErrors(i) == v; } },
        { "ZDanteProcessDevice->ZsetDanteDevieIfRxUtil: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDevieIfRxUtil(i, v); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceRxUtilisation(i) == v; } },
        { "ZDanteProcessDevice->ZsetDanteDevieIfTxUtil: Invalid interface Number ", D::numInterfaces,
          [](D& d, int i, int v) { return d.ZsetDanteDevieIfTxUtil(i, v); },
          [](const D& d, int i, int v) { return d.ZgetInterfaceTxUtilisation(i) == v; } },
        { "ZDanteProcessDevice->ZsetDanteDeviceClockState: Invalid interface Number ", D::numClockPorts,
          [](D& d, int i, int v) { return d.ZsetDanteDeviceClockState(i, v); },
          [](const D& d, int i, int v) { return d.ZgetPortState(i) == v; } },
    };
}

/** Each case: the last slot stores and tells, the same value again tells nothing, and the slots
    just outside log the setter's line with the index and leave the record as it was. */
void checkIndexedSetters(const std::vector<IndexedSetterCase>& cases)
{
    for (const auto& setter : cases)
    {
        SCOPED_TRACE(setter.line);
        ZDanteProcessDevice device;
        const int last = setter.limit - 1;
        EXPECT_TRUE(setter.set(device, last, 1));
        EXPECT_TRUE(setter.holds(device, last, 1));
        EXPECT_FALSE(setter.set(device, last, 1)) << "an equal value is no change";
        EXPECT_TRUE(setter.set(device, 0, 3));
        EXPECT_TRUE(setter.holds(device, 0, 3));
        EXPECT_TRUE(setter.holds(device, last, 1)) << "slots are independent";

        ZLogCapture log;
        EXPECT_FALSE(setter.set(device, setter.limit, 5));
        EXPECT_FALSE(setter.set(device, -1, 5));
        EXPECT_FALSE(setter.holds(device, setter.limit, 5));
        EXPECT_TRUE(setter.holds(device, 0, 3));
        EXPECT_TRUE(setter.holds(device, last, 1));
        EXPECT_EQ(
            log.lines(),
            (std::vector<std::string> { setter.line + std::to_string(setter.limit), setter.line + std::string("-1") }));
    }
}
} // namespace

TEST(ZDanteProcessDevice, startsWithTheInitialValuesOfAnUnknownDevice)
{
    const ZDanteProcessDevice device;
    EXPECT_EQ(device.ZgetDeviceID(), -1);
    EXPECT_TRUE(device.ZgetName().isEmpty());
    EXPECT_EQ(device.ZgetReopenTriesLeft(), 5);
    EXPECT_EQ(device.ZgetPingRetriesLeft(), -1);
    EXPECT_EQ(device.ZgetClockState(), 6);
    EXPECT_EQ(device.ZgetRoutingHandle(), nullptr);
    EXPECT_FALSE(device.ZhasPendingBackgroundRequest());
    EXPECT_FALSE(device.ZisOnline() || device.ZisOpened() || device.ZisCapabilitiesOk() || device.ZisPingActive());
    for (const int index : { 0, 127 })
    {
        EXPECT_TRUE(device.ZgetTransmitChannelName(index).isEmpty());
        EXPECT_TRUE(device.ZgetReceiveChannelSubscription(index).isEmpty());
        EXPECT_EQ(device.ZgetTransmitChannelSamplingRate(index), 0);
    }
    EXPECT_EQ(device.ZgetInterfaceMac(1), ZDanteProcessDevice::MacAddress {});
}

TEST(ZDanteProcessDevice, channelSettersStoreUpToSlot127AndLogTheirLineForOthers)
{
    checkIndexedSetters(channelSetterCases());
}

TEST(ZDanteProcessDevice, interfaceSettersStoreInterfacesZeroAndOneAndLogTheirLineForOthers)
{
    checkIndexedSetters(interfaceSetterCases());
}

TEST(ZDanteProcessDevice, transmitNameChangesWhenEitherNameOrLabelDiffers)
{
    ZDanteProcessDevice device;
    EXPECT_TRUE(device.ZupdateTransmitChannelName(4, "Out 5", "Stage"));
    EXPECT_TRUE(device.ZupdateTransmitChannelName(4, "Out 5", "Booth"));
    EXPECT_EQ(device.ZgetTransmitChannelLabel(4), "Booth");
    EXPECT_TRUE(device.ZupdateTransmitChannelName(4, "Out 6", "Booth"));
    EXPECT_FALSE(device.ZupdateTransmitChannelName(4, "Out 6", "Booth"));
}

TEST(ZDanteProcessDevice, wholeValueSettersTellOnlyAboutChanges)
{
    using D = ZDanteProcessDevice;
    // Each entry sets one value to a variant; setting the same variant twice tells once.
    const std::vector<std::pair<const char*, std::function<bool(D&, int)>>> setters {
        { "interfaceCount", [](D& d, int v) { return d.ZsetInterfaceCount(v); } },
        { "capabilityMask", [](D& d, int v) { return d.ZsetCapabilityMask(v); } },
        { "clockState", [](D& d, int v) { return d.ZsetClockState(v); } },
        { "preferredLeader", [](D& d, int v) { return d.ZsetPreferredLeader(v % 2 == 1); } },
        { "clockingFirst", [](D& d, int v) { return d.ZsetClockingFirstValue(v); } },
        { "clockingSecond", [](D& d, int v) { return d.ZsetClockingSecondValue(v); } },
        { "clockingThird", [](D& d, int v) { return d.ZsetClockingThirdValue((std::int16_t) v); } },
        { "routingValue0", [](D& d, int v) { return d.ZsetRoutingValue(0, v); } },
        { "routingValue2", [](D& d, int v) { return d.ZsetRoutingValue(2, v); } },
        { "encoding", [](D& d, int v) { return d.ZsetEncoding(v); } },
        { "availableEncodings",
          [](D& d, int v) {
              return d.ZsetAvailableEncodings({ 24, 32, v });
          } },
        { "samplingRate", [](D& d, int v) { return d.ZsetSamplingRate(v); } },
        { "availableSamplingRates",
          [](D& d, int v) {
              return d.ZsetAvailableSamplingRates({ 44100, 48000, v });
          } },
        { "modelName", [](D& d, int v) { return d.ZsetModelName(juce::String(v)); } },
        { "softwareVersion", [](D& d, int v) { return d.ZsetSoftwareVersion(juce::String(v)); } },
        { "firmwareVersion", [](D& d, int v) { return d.ZsetFirmwareVersion(juce::String(v)); } },
        { "productVersion", [](D& d, int v) { return d.ZsetProductVersion(juce::String(v)); } },
        { "productTypeName", [](D& d, int v) { return d.ZsetProductTypeName(juce::String(v)); } },
        { "manufacturerName", [](D& d, int v) { return d.ZsetManufacturerName(juce::String(v)); } },
        { "modelId", [](D& d, int v) { return d.ZsetModelID(v); } },
        { "manufacturerId", [](D& d, int v) { return d.ZsetManufacturerID(v); } },
    };
    for (const auto& [field, set] : setters)
    {
        ZDanteProcessDevice device;
        EXPECT_TRUE(set(device, 7)) << field;
        EXPECT_FALSE(set(device, 7)) << field;
        EXPECT_TRUE(set(device, 8)) << field;
    }

    ZDanteProcessDevice device;
    EXPECT_FALSE(device.ZsetClockState(6)) << "the initial clock state is already 6";
    EXPECT_FALSE(device.ZsetRoutingValue(3, 1));
    EXPECT_TRUE(device.ZsetAvailableSamplingRates({ 48000 }));
    EXPECT_TRUE(device.ZsetAvailableSamplingRates({ 48000, 96000 })) << "a longer list is a change";
    EXPECT_EQ(device.ZgetAvailableSamplingRates(), (ZDanteProcessDevice::ValueList { 48000, 96000 }));
}

TEST(ZDanteProcessDevice, aLateResultDoesNotClearANewerPendingRequest)
{
    ZDanteProcessDevice device;
    device.ZsetPendingBackgroundRequest(11);
    device.ZsetPendingBackgroundRequest(12);
    device.ZclearPendingBackgroundRequest(11);
    EXPECT_TRUE(device.ZhasPendingBackgroundRequest());
    device.ZclearPendingBackgroundRequest(12);
    EXPECT_FALSE(device.ZhasPendingBackgroundRequest());
}

TEST(ZDanteProcessDevice, readersOnOtherThreadsCopyConsistentTextsWhileTheWriterReplacesThem)
{
    // The writer replaces long heap texts; a reader that copied one without the record's lock could
    // copy a text being freed (which the sanitizers catch) or a name with another label.
    ZDanteProcessDevice device;
    std::atomic<bool> stop { false };
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back(
            [&]
            {
                while (! stop.load())
                {
                    const auto text = device.ZgetTransmitChannelName(9);
                    const auto model = device.ZgetModelName();
                    if (text.isNotEmpty() && ! text.startsWith("channel name number "))
                        ++mismatches;
                    if (model.isNotEmpty() && ! model.endsWith(" model"))
                        ++mismatches;
                }
            });
    for (int i = 0; i < 2000; ++i)
    {
        device.ZupdateTransmitChannelName(9, "channel name number " + juce::String(i), "label " + juce::String(i));
        device.ZsetModelName(juce::String(i) + " model");
        device.ZsetAvailableEncodings({ i, i + 1 });
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(mismatches.load(), 0);
}
