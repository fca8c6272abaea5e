#include "devices/ZDanteConnectionDetailDevice.h"
#include "devices/ZDanteConnectionListener.h"
#include "devices/ZDanteDetailListener.h"
#include "devices/ZFamilyDevices.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemIO.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace ZModelTest;

namespace
{
// Models of the seed catalogue.
constexpr int danteInterface = 700057; // fixed 2 x 2 master card, configuration map
constexpr int danteDevice = 701002;    // custom master card, configuration map
constexpr int connectionDetail = ZDanteConnectionDetailDevice::definitionId;

/** A found Dante device whose every Dante getter answers a value of its own (never the default),
    per interface where it takes one. */
class TestDanteDataDevice : public ZTestDantePhysicalDevice
{
public:
    using ZTestDantePhysicalDevice::ZTestDantePhysicalDevice;

    juce::String ZgetDanteVendorName() const override { return "vendor"; }
    juce::String ZgetDanteProductType() const override { return "product"; }
    juce::String ZgetDanteProductVersion() const override { return "4.2"; }
    juce::String ZgetDanteModelName() const override { return "model"; }
    juce::String ZgetDanteSoftwareVersion() const override { return "sw"; }
    juce::String ZgetDanteFirmwareVersion() const override { return "fw"; }
    juce::int64 ZgetDanteSamplingRate() const override { return 48000; }
    juce::Array<juce::int64> ZgetDanteAvailableSamplingRates() const override { return { 44100, 48000 }; }
    juce::int64 ZgetDanteEncoding() const override { return 24; }
    juce::Array<juce::int64> ZgetDanteAvailableEncodings() const override { return { 16, 24 }; }
    juce::int64 ZgetDantePerformanceValue1() const override { return 1000; }
    juce::int64 ZgetDantePerformanceValue2() const override { return 16; }
    juce::int64 ZgetDantePerformanceValue3() const override { return 250; }
    std::uint32_t ZgetDanteCapabilityMask() const override { return 0x2; }
    int ZgetDanteDeviceClockState(int n) const override { return 10 + n; }
    juce::String ZgetDanteDeviceClockStateName(int n) const override { return "port " + juce::String(n); }
    int ZgetDanteClockStateCode() const override { return 1; }
    juce::String ZgetDanteClockStateText() const override { return "FOLLOWER"; }
    bool ZgetDanteClockPreferredMaster() const override { return true; }
    std::uint32_t ZgetDanteClockValue1() const override { return 7; }
    std::uint32_t ZgetDanteClockValue2() const override { return 8; }
    std::uint16_t ZgetDanteClockValue3() const override { return 9; }
    int ZgetDanteInterfaceCount() const override { return 2; }
    bool ZgetDanteInterfaceOnline(int n) const override { return n == 1; }
    const std::uint8_t* ZgetDanteDeviceIp(int n) const override { return address[n]; }
    const std::uint8_t* ZgetDanteDeviceSubnetMask(int n) const override { return address[n] + 1; }
    const std::uint8_t* ZgetDanteDeviceGateway(int n) const override { return address[n] + 2; }
    bool ZgetDanteDeviceDHCP(int n) const override { return n == 1; }
    const std::uint8_t* ZgetDanteDeviceMac(int n) const override { return address[n] + 3; }
    juce::int64 ZgetDanteInterfaceSpeed(int n) const override { return 1000 * (n + 1); }
    int ZgetDanteIfstatTxUtilitization(int n) const override { return 20 + n; }
    int ZgetDanteIfstatRxUtilitization(int n) const override { return 30 + n; }
    int ZgetDanteIfstatTxErrorCount(int n) const override { return 40 + n; }
    int ZgetDanteIfstatRxErrorCount(int n) const override { return 50 + n; }
    juce::StringArray ZgetDanteReceiveConnectionNames() const override { return { "a@b" }; }
    juce::Array<std::uint8_t> ZgetDanteTransmitChannelStates() const override { return { 0, 1 }; }
    juce::String ZgetDanteTransmitChannelName(int channel) const override { return "tx" + juce::String(channel); }
    juce::String ZgetDanteTransmitChannelLabel(int channel) const override { return "label" + juce::String(channel); }
    bool ZgetDanteTransmitChannelMuteState(int) const override { return false; }
    juce::String ZgetDanteReceiveChannelName(int channel) const override { return "rx" + juce::String(channel); }
    juce::String ZgetDanteReceiveConnectionName(int channel) const override { return "sub" + juce::String(channel); }

private:
    const std::uint8_t address[2][9] = { { 10, 77, 0, 1, 2, 3, 4, 5, 6 }, { 10, 77, 0, 2, 3, 4, 5, 6, 7 } };
};

/** A found device with an identity of the given kind and id, held by its proxy. */
template <typename Device, typename Proxy = ZDeviceProxy>
struct Found
{
    Found(ZDeviceID* identity, juce::int64 id, const juce::String& name = "Stage-Box")
    {
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<Proxy>(identity);
        device = std::make_unique<Device>(proxy.get());
    }

    std::unique_ptr<Proxy> proxy;
    std::unique_ptr<Device> device;
};

using FoundDante = Found<TestDanteDataDevice>;

juce::String text(const juce::String& value) { return "'" + value + "'"; }
juce::String text(bool value) { return value ? "true" : "false"; }

template <typename Number, std::enable_if_t<std::is_integral_v<Number> && ! std::is_same_v<Number, bool>, int> = 0>
juce::String text(Number value)
{
    return juce::String((juce::int64) value);
}
juce::String text(const juce::StringArray& values) { return "[" + values.joinIntoString(",") + "]"; }

template <typename Number>
juce::String text(const juce::Array<Number>& values)
{
    juce::StringArray parts;
    for (auto value : values)
        parts.add(juce::String((juce::int64) value));
    return text(parts);
}

juce::String text(const std::uint8_t* bytes)
{
    if (bytes == nullptr)
        return "none";
    return juce::String(bytes[0]) + "." + juce::String(bytes[1]) + "." + juce::String(bytes[2]) + "." + juce::String(bytes[3]);
}

struct Getter
{
    const char* name;
    std::function<juce::String(const ZBaseDevice&, int interfaceNumber)> call;
    juce::String unmapped; ///< also the answer for a refused interface number
    juce::String mapped;   ///< of interface 1 where the getter takes one
    bool perInterface;
};

// One row per getter: the default it answers unmapped and the test device's value mapped.
#define ZGETTER(operation, unmapped, mapped) \
    Getter { #operation, [](const ZBaseDevice& d, int) { return text(d.operation()); }, unmapped, mapped, false }
#define ZCHANNEL_GETTER(operation, unmapped, mapped) \
    Getter { #operation, [](const ZBaseDevice& d, int) { return text(d.operation(3)); }, unmapped, mapped, false }
#define ZINTERFACE_GETTER(operation, unmapped, mapped) \
    Getter { #operation, [](const ZBaseDevice& d, int n) { return text(d.operation(n)); }, unmapped, mapped, true }

const std::vector<Getter>& allGetters()
{
    static const std::vector<Getter> getters {
        ZGETTER(ZgetDeviceName, "''", "'Stage-Box'"),
        ZGETTER(ZgetDanteDeviceName, "''", "'Dante-Name'"),
        ZGETTER(ZgetDanteVendorName, "''", "'vendor'"),
        ZGETTER(ZgetDanteProductType, "''", "'product'"),
        ZGETTER(ZgetDanteProductVersion, "''", "'4.2'"),
        ZGETTER(ZgetDanteModelName, "''", "'model'"),
        ZGETTER(ZgetDanteSoftwareVersion, "''", "'sw'"),
        ZGETTER(ZgetDanteFirmwareVersion, "''", "'fw'"),
        ZGETTER(ZgetDanteSamplingRate, "0", "48000"),
        ZGETTER(ZgetDanteAvailableSamplingRates, "[]", "[44100,48000]"),
        ZGETTER(ZgetDanteEncoding, "0", "24"),
        ZGETTER(ZgetDanteAvailableEncodings, "[]", "[16,24]"),
        ZGETTER(ZgetDantePerformanceValue1, "0", "1000"),
        ZGETTER(ZgetDantePerformanceValue2, "0", "16"),
        ZGETTER(ZgetDantePerformanceValue3, "0", "250"),
        ZGETTER(ZgetDanteCapabilityMask, "0", "2"),
        ZGETTER(ZgetDanteClockStateCode, "6", "1"),
        ZGETTER(ZgetDanteClockStateText, "''", "'FOLLOWER'"),
        ZGETTER(ZgetDanteClockPreferredMaster, "false", "true"),
        ZGETTER(ZgetDanteClockValue1, "0", "7"),
        ZGETTER(ZgetDanteClockValue2, "0", "8"),
        ZGETTER(ZgetDanteClockValue3, "0", "9"),
        ZGETTER(ZgetDanteInterfaceCount, "0", "2"),
        ZGETTER(ZgetDanteReceiveChannelCount, "0", "4"),
        ZGETTER(ZgetDanteTransmitChannelCount, "0", "5"),
        ZGETTER(ZgetDanteTransmitChannelNames, "[]", "[T0,T1]"),
        ZGETTER(ZgetDanteTransmitChannelLabels, "[]", "[L0]"),
        ZGETTER(ZgetDanteReceiveChannelNames, "[]", "[R0]"),
        ZGETTER(ZgetDanteReceiveConnectionNames, "[]", "[a@b]"),
        ZGETTER(ZgetDanteTransmitChannelStates, "[]", "[0,1]"),
        ZCHANNEL_GETTER(ZgetDanteTransmitChannelName, "''", "'tx3'"),
        ZCHANNEL_GETTER(ZgetDanteTransmitChannelLabel, "''", "'label3'"),
        ZCHANNEL_GETTER(ZgetDanteTransmitChannelMuteState, "true", "false"),
        ZCHANNEL_GETTER(ZgetDanteReceiveChannelName, "''", "'rx3'"),
        ZCHANNEL_GETTER(ZgetDanteReceiveConnectionName, "''", "'sub3'"),
        ZINTERFACE_GETTER(ZgetDanteDeviceClockState, "0", "11"),
        ZINTERFACE_GETTER(ZgetDanteDeviceClockStateName, "''", "'port 1'"),
        ZINTERFACE_GETTER(ZgetDanteInterfaceOnline, "false", "true"),
        ZINTERFACE_GETTER(ZgetDanteDeviceIp, "none", "10.77.0.2"),
        ZINTERFACE_GETTER(ZgetDanteDeviceSubnetMask, "none", "77.0.2.3"),
        ZINTERFACE_GETTER(ZgetDanteDeviceGateway, "none", "0.2.3.4"),
        ZINTERFACE_GETTER(ZgetDanteDeviceDHCP, "false", "true"),
        ZINTERFACE_GETTER(ZgetDanteDeviceMac, "none", "2.3.4.5"),
        ZINTERFACE_GETTER(ZgetDanteInterfaceSpeed, "0", "2000"),
        ZINTERFACE_GETTER(ZgetDanteIfstatTxUtilitization, "0", "21"),
        ZINTERFACE_GETTER(ZgetDanteIfstatRxUtilitization, "0", "31"),
        ZINTERFACE_GETTER(ZgetDanteIfstatTxErrorCount, "0", "41"),
        ZINTERFACE_GETTER(ZgetDanteIfstatRxErrorCount, "0", "51"),
    };
    return getters;
}

#undef ZGETTER
#undef ZCHANNEL_GETTER
#undef ZINTERFACE_GETTER

/** A log capture that keeps every level. */
struct FullLog : ZLogCapture
{
    FullLog() { ZsetLogThreshold(ZLOG_DEBUG); }
};

struct DanteDeviceFixture : public ::testing::Test
{
    DanteDeviceFixture() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~DanteDeviceFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    template <typename Device = ZDanteDevice>
    static std::unique_ptr<Device> device(int definitionId, ZPhysicalDevice* physical = nullptr)
    {
        auto made = std::make_unique<Device>(physical);
        made->ZsetDefinitionID(definitionId);
        made->ZobjectInitialize();
        EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        return made;
    }

    static FoundDante foundDante(juce::int64 id = 0x51, const juce::String& name = "Stage-Box")
    {
        FoundDante found(new ZDanteDeviceID(), id, name);
        auto& d = *found.device;
        d.danteName = "Dante-Name";
        d.receiveCount = 4;
        d.transmitCount = 5;
        d.transmitNames = { "T0", "T1" };
        d.transmitLabels = { "L0" };
        d.receiveNames = { "R0" };
        return found;
    }
};

/** A Dante device that can be placed into a project by a test. */
class ProjectDanteDevice : public ZDanteDevice
{
public:
    using ZDanteDevice::ZDanteDevice;
    using ZBaseObject::zsetParent;
};

/** Points of one kind and direction. */
int pointsOf(ZConnectivityComponent& device, int pointType, bool inputs)
{
    int count = 0;
    for (auto* point : inputs ? device.ZgetInputPoints() : device.ZgetOutputPoints())
        count += point->ZgetPointType() == pointType ? 1 : 0;
    return count;
}

/** Counts the change messages a component sends. */
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

//==============================================================================
TEST_F(DanteDeviceFixture, everyDanteGetterAnswersItsDefaultUnmappedAndTheMappedDevicesValue)
{
    auto found = foundDante();
    auto unmapped = device(danteDevice);
    auto mapped = device(danteDevice, found.device.get());
    ASSERT_TRUE(mapped->ZisMapped());

    {
        FullLog log;
        for (const auto& getter : allGetters())
        {
            EXPECT_EQ(getter.call(*unmapped, 1), getter.unmapped) << getter.name;
            EXPECT_EQ(getter.call(*mapped, 1), getter.mapped) << getter.name;
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }

    // Interface numbers other than 0 and 1 are refused with the operation's own line, mapped or not.
    for (const auto& getter : allGetters())
    {
        if (! getter.perInterface)
            continue;
        for (int refused : { 2, -1 })
        {
            ZLogCapture log;
            EXPECT_EQ(getter.call(*mapped, refused), getter.unmapped) << getter.name;
            EXPECT_EQ(getter.call(*unmapped, refused), getter.unmapped) << getter.name;
            const auto line = "ZBaseDevice->" + std::string(getter.name) + ": Invalid interface Number " + std::to_string(refused);
            EXPECT_EQ(log.lines(), std::vector<std::string>({ line, line }));
        }
    }
}

TEST_F(DanteDeviceFixture, configurationReachesOnlyADanteCapableDevice)
{
    struct Call
    {
        std::function<void(ZTolvenBaseDevice&)> call;
        const char* recorded;
    };
    const Call calls[] = {
        { [](ZTolvenBaseDevice& d) { d.ZconfigSetDeviceName("Hall"); }, "name Hall" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigSetDeviceTransmitChannelMute(2, true); }, "mute 2 on" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigSetDeviceTransmitChannelLabel(1, "Main"); }, "tx 1 'Main'" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigSetDeviceReceiveChannelName(0, "Mic"); }, "rx 0 'Mic'" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigConnectDeviceReceiveChannel(3, "Foyer-Box", "Lobby"); },
          "connect 3 Foyer-Box Lobby" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigClearDeviceReceiveChannel(3); }, "clear 3" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceUnicastPerformance(500, 99, 32); }, "performance 500 32" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceUnicastPerformance(250, 16); }, "performance 250 16" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceInterfaceStatic(1, 0x0A4D0002, 0xFFFFFF00, 0, 0x0A4D0001); },
          "static 1 a4d0002 ffffff00 0 a4d0001" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceInterfaceDynamic(0); }, "dynamic 0" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceEncodingFormat(24, 7); }, "encoding 24" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceSamplingRate(96000, 7); }, "rate 96000" },
        { [](ZTolvenBaseDevice& d) { d.ZconfigDeviceClockingPerferredMaster(true); }, "preferred on" },
        { [](ZTolvenBaseDevice& d) { d.ZsendDeviceIfstatClearError(); }, "clear errors" },
        { [](ZTolvenBaseDevice& d) { d.ZsendDeviceIdentify(); }, "identify" },
        { [](ZTolvenBaseDevice& d) { d.ZsendDeviceSoftReset(); }, "reset" },
        { [](ZTolvenBaseDevice& d) { d.ZsetDanteProxyFlag(0); }, "flag 0" },
        { [](ZTolvenBaseDevice& d) { d.ZsetDanteIfstatPolling(true); }, "polling on" },
    };

    auto capable = foundDante(0x51);
    auto plain = foundDante(0x52);
    plain.device->danteOnly = false;
    auto toCapable = device(danteDevice, capable.device.get());
    auto toPlain = device(danteDevice, plain.device.get());
    auto unmapped = device(danteDevice);
    ASSERT_TRUE(toPlain->ZisMapped());
    ASSERT_FALSE(toPlain->ZisMappedDanteDevice());

    for (const auto& c : calls)
    {
        SCOPED_TRACE(c.recorded);
        capable.device->calls.clear();
        plain.device->calls.clear();
        c.call(*toCapable);
        c.call(*toPlain);
        c.call(*unmapped);
        EXPECT_EQ(capable.device->calls, juce::StringArray(c.recorded));
        EXPECT_TRUE(plain.device->calls.isEmpty());
    }
}

TEST_F(DanteDeviceFixture, devicePasswordAndModeOfTheMappedDevice)
{
    struct Case
    {
        const char* what;
        const char* devicePassword; // null: a Dante device, no Quarvine identity
        const char* loginPassword;
        std::uint32_t statusWord2;
        bool accepted, set;
        int mode;
    };
    const Case cases[] = {
        { "no device password", "", "", 0, true, false, 2 },
        { "login equals it", "s3cret", "s3cret", 0, true, true, 2 },
        { "login differs", "s3cret", "guess", 0x4, false, true, 1 },
        { "firmware incompatible", "", "", 0x8, true, false, 0 },
        { "a Dante device", nullptr, nullptr, 0, false, false, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto check = [&](ZTolvenBaseDevice& d) {
            EXPECT_EQ(d.ZisDevicePasswordAccepted(), c.accepted);
            EXPECT_EQ(d.ZisDevicePasswordSet(), c.set);
            EXPECT_EQ(d.ZgetDeviceModeCode(), c.mode);
        };
        if (c.devicePassword == nullptr)
        {
            auto found = foundDante();
            check(*device(danteDevice, found.device.get()));
            continue;
        }
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetDevicePassword(c.devicePassword);
        identity->ZsetLoginPassword(c.loginPassword);
        identity->ZsetStatusWord2(c.statusWord2);
        Found<ZQuarvineDSPPhysicalDevice, ZQuarvineDSPDeviceProxy> found(identity, 0x61);
        check(*device(danteDevice, found.device.get()));
    }

    auto unmapped = device(danteDevice);
    EXPECT_FALSE(unmapped->ZisDevicePasswordAccepted());
    EXPECT_FALSE(unmapped->ZisDevicePasswordSet());
    EXPECT_EQ(unmapped->ZgetDeviceModeCode(), 0);
}

TEST_F(DanteDeviceFixture, danteOnlyProxyIsAnyDantePartButATolvenDevicesCard)
{
    auto danteOnly = foundDante(0x51);
    Found<ZQuarvineDSPPhysicalDevice, ZQuarvineDSPDeviceProxy> quarvine(new ZQuarvineDeviceID(), 0x62);
    Found<ZQuarvineDSPPhysicalDevice, ZTolvenDSPDeviceProxy> tolven(new ZQuarvineDeviceID(), 0x63);
    ZDeviceProxy danteProxy(nullptr);
    quarvine.device->ZsetDanteProxy(&danteProxy);
    tolven.device->ZsetDanteProxy(&danteProxy);
    Found<ZQuarvineDSPPhysicalDevice, ZQuarvineDSPDeviceProxy> withoutDante(new ZQuarvineDeviceID(), 0x64);

    struct Case
    {
        const char* what;
        ZPhysicalDevice* physical;
        bool answer;
    };
    const Case cases[] = {
        { "known only through Dante", danteOnly.device.get(), true },
        { "another family's device with a Dante proxy", quarvine.device.get(), true },
        { "a Tolven device's Dante card", tolven.device.get(), false },
        { "no Dante part", withoutDante.device.get(), false },
        { "not mapped", nullptr, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto mapped = device(danteDevice, c.physical);
        ZPhysicalDevice* answered = danteOnly.device.get();
        EXPECT_EQ(mapped->ZgetDanteOnlyProxy(answered), c.answer);
        EXPECT_EQ(answered, c.answer ? c.physical : nullptr);
    }
    quarvine.device->ZsetDanteProxy(nullptr);
    tolven.device->ZsetDanteProxy(nullptr);
}

TEST(ZDanteManufacturerTest, picturesOfTheKnownMakersAndNoneForOthers)
{
    // The eight id bytes, the first in the most significant bits.
    struct Case
    {
        juce::int64 id;
        const char* image;
    };
    const Case cases[] = {
        { 0x5a616e766f720000, "device_dante_png" },      // "Zanvor", two zero bytes
        { 0x000000796c687341, "device_ashley_png" },     // three zero bytes, "ylhsA"
        { 0x59616d6168610000, "device_yamaha_png" },     // "Yamaha"
        { 0x0000000065736f42, "device_bose_png" },       // four zero bytes, "esoB"
        { 0x52444c0000000000, "device_rdl_png" },        // "RDL"
        { 0x4173686c79000000, "device_ashley_png" },     // "Ashly"
        { 0x506f776572736674, "device_powersoft_png" },  // "Powersft"
        { 0x41747465726f5400, "device_atterotech_png" }, // "AtteroT"
        { 0x000079617272414b, "device_karray_png" },     // two zero bytes, "yarrAK"
        { 0x5a616e766f720001, "" },
        { 0x000000006f720000, "" }, // the second half of the first row alone
        { 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(ZgetDanteManufacturerImageName(c.id), c.image);
        if (*c.image != 0)
        {
            int size = 0;
            EXPECT_NE(ZgetNamedResource(c.image, size), nullptr);
        }

        // A Dante device shows its maker's picture, else the Dante picture.
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDanteManufacturerID(c.id);
        ZDeviceProxy proxy(identity);
        ZDantePhysicalDevice physical(&proxy);
        EXPECT_EQ(physical.ZgetDeviceImageName(), *c.image != 0 ? c.image : "device_dante_png");
    }
}

//==============================================================================
TEST_F(DanteDeviceFixture, aDanteDeviceIsOnLineWithoutConfigurationMapOrWhenItsDeviceIs)
{
    auto found = foundDante();
    ZDanteDevice withoutMap;
    EXPECT_FALSE(withoutMap.ZneedsConfigMap());
    EXPECT_TRUE(withoutMap.ZisMappedDeviceOnline());

    auto unmapped = device(danteInterface);
    EXPECT_FALSE(unmapped->ZisMappedDeviceOnline());

    auto mapped = device(danteInterface, found.device.get());
    EXPECT_FALSE(mapped->ZisMappedDeviceOnline());
    found.proxy->ZsetOnlineFlag(true);
    EXPECT_TRUE(mapped->ZisMappedDeviceOnline());

    EXPECT_EQ(mapped->ZgetNetworkViewGUIObjectID(), 410007);
    EXPECT_EQ(mapped->ZgetManufacturerName(), "Unknown");
    EXPECT_EQ(mapped->ZgetWidth(), 250);
    EXPECT_EQ(mapped->ZgetHeight(), 120);
    EXPECT_TRUE(mapped->ZisDanteDevice());
}

TEST_F(DanteDeviceFixture, channelCountsFromTheDeviceSizeTheDantePoints)
{
    struct Case
    {
        int receive, transmit;
        int inputs, outputs;
    };
    const Case cases[] = {
        { 3, 2, 3, 2 },
        { 0, 0, 0, 0 },
        { 200, 300, 128, 128 }, // more than a Dante device has: its channel arrays end at 128
        { -5, 1, 0, 1 },
    };
    auto found = foundDante();
    ChangeCounter views;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.receive) + " x " + juce::String(c.transmit));
        auto made = device(danteDevice, found.device.get());
        made->addChangeListener(&views);
        const int before = views.count;
        found.device->tellDanteListeners([&](ZPhysicalDanteDeviceStatusListener& listener)
                                         { listener.ZdanteChannelCountChanged(found.device.get(), c.receive, c.transmit); });
        EXPECT_EQ(pointsOf(*made, ZSystemIO::networkAudioPointType, true), c.inputs);
        EXPECT_EQ(pointsOf(*made, ZSystemIO::networkAudioPointType, false), c.outputs);
        EXPECT_EQ(pointsOf(*made, 9, true), 2); // one Ethernet point per interface of the device
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.count == before + 1; }));
        made->removeChangeListener(&views);
    }

    // Unmapped, the interface count asked for is the device's: none.
    auto unmapped = device(danteDevice);
    EXPECT_TRUE(unmapped->ZsetCustomMasterCardConfig(-1, 2, 2));
    EXPECT_EQ(pointsOf(*unmapped, 9, true), 0);
    EXPECT_EQ(pointsOf(*unmapped, ZSystemIO::networkAudioPointType, true), 2);
}

TEST_F(DanteDeviceFixture, danteDevicesComeBackFromTheirElements)
{
    auto found = foundDante();
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<ZDanteDevice>()> made;
        int inputs;
    };
    const Case cases[] = {
        { "fixed card", [&] { return device(danteInterface); }, 3 },
        { "channels of the device",
          [&] {
              auto made = device(danteDevice, found.device.get());
              EXPECT_TRUE(made->ZsetCustomMasterCardConfig(-1, 3, 2));
              made->ZsetName("Amp <1> & \"B\"");
              return made;
          },
          5 },
        { "fixed card replaced by the device's channels",
          [&] {
              auto made = device(danteInterface, found.device.get());
              EXPECT_TRUE(made->ZsetCustomMasterCardConfig(-1, 6, 8));
              return made;
          },
          8 },
        { "connection detail",
          [&] {
              auto made = device<ZDanteConnectionDetailDevice>(connectionDetail, found.device.get());
              EXPECT_TRUE(made->ZsetCustomMasterCardConfig(0, 4, 1));
              made->ZsetDisplayLabel("Dante-Name\n(Stage-Box)");
              return std::unique_ptr<ZDanteDevice>(std::move(made));
          },
          4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto original = c.made();
        const auto text = written(*original);
        EXPECT_EQ(text.rfind("\n<DANTE_DEVICE ", 0), 0u) << text;
        EXPECT_EQ(xmllintComplaint(text), "");

        auto element = parse(text);
        ASSERT_NE(element, nullptr);
        auto copy = std::make_unique<ZDanteDevice>();
        if (dynamic_cast<ZDanteConnectionDetailDevice*>(original.get()) != nullptr)
            copy = std::make_unique<ZDanteConnectionDetailDevice>();
        copy->ZsetDefinitionID(original->ZgetDefinitionID());
        copy->ZobjectInitialize();
        ASSERT_TRUE(copy->ZloadXML(*element));
        EXPECT_EQ(written(*copy), text);
        EXPECT_EQ(copy->ZgetMappedDeviceID64(), original->ZgetMappedDeviceID64());
        EXPECT_EQ(copy->ZgetInputPoints().size(), c.inputs);
    }
}

//==============================================================================
namespace
{
/** Records the events it hears into a shared log, under its name. */
struct RecordingListener : ZDanteConnectionListener, ZDanteDetailListener
{
    RecordingListener(const char* nameToUse, juce::StringArray& logToUse) : name(nameToUse), log(logToUse) {}

    void ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel) override
    {
        record("in", event, device, channel);
    }
    void ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel) override
    {
        record("out", event, device, channel);
    }
    void ZdanteDetailChangedHandler() override
    {
        log.add(name + " detail");
        if (onCall)
            onCall();
    }

    void record(const char* side, int event, ZBaseDevice* device, int channel)
    {
        log.add(name + " " + side + " " + juce::String(event) + " ch" + juce::String(channel) + (device == expected ? "" : " wrong device"));
        if (onCall)
            onCall();
    }

    juce::String name;
    juce::StringArray& log;
    ZBaseDevice* expected = nullptr;
    std::function<void()> onCall;
};
} // namespace

TEST_F(DanteDeviceFixture, channelEventsReachTheListenersLastRegisteredFirst)
{
    using Fire = std::function<void(ZPhysicalDanteDeviceStatusListener&, ZPhysicalDevice*, bool, int)>;
    struct Case
    {
        const char* callback;
        Fire fire;
        const char* side;
        int falseCode, trueCode; // -1: the callback has no flag
        bool changeMessage;
    };
    const Case cases[] = {
        { "transmit name", [](auto& l, auto* d, bool f, int ch) { l.ZdanteTransmitNameChanged(d, f, ch); }, "out", 7, 12, true },
        { "transmit label", [](auto& l, auto* d, bool f, int ch) { l.ZdanteTransmitLabelChanged(d, f, ch); }, "out", 8, 13, true },
        { "transmit enable", [](auto& l, auto* d, bool f, int ch) { l.ZdanteTransmitEnableChanged(d, f, ch); }, "out", 11, 15, false },
        { "transmit mute", [](auto& l, auto* d, bool f, int ch) { l.ZdanteTransmitMuteChanged(d, f, ch); }, "out", 9, 14, true },
        { "transmit rate", [](auto& l, auto* d, bool, int ch) { l.ZdanteTransmitRateChanged(d, ch); }, "out", 10, -1, false },
        { "receive name", [](auto& l, auto* d, bool f, int ch) { l.ZdanteReceiveNameChanged(d, f, ch); }, "in", 0, 4, true },
        { "receive mute", [](auto& l, auto* d, bool f, int ch) { l.ZdanteReceiveMuteChanged(d, f, ch); }, "in", 1, 5, false },
        { "receive subscription", [](auto& l, auto* d, bool f, int ch) { l.ZdanteReceiveSubscriptionChanged(d, f, ch); }, "in", 3, 6, false },
        { "receive rate", [](auto& l, auto* d, bool, int ch) { l.ZdanteReceiveRateChanged(d, ch); }, "in", 2, -1, false },
    };

    auto found = foundDante();
    auto* physical = found.device.get();
    auto detail = device<ZDanteConnectionDetailDevice>(connectionDetail, physical);
    juce::StringArray log;
    RecordingListener first("first", log), second("second", log);
    first.expected = second.expected = detail.get();
    detail->ZaddDanteConnectionListener(&first);
    detail->ZaddDanteConnectionListener(nullptr);
    detail->ZaddDanteConnectionListener(&second);
    detail->ZaddDanteConnectionListener(&first); // already there: stays in its place
    ChangeCounter views;
    detail->addChangeListener(&views);

    int channel = 0;
    for (const auto& c : cases)
        for (bool flag : { false, true })
        {
            const int code = flag && c.trueCode >= 0 ? c.trueCode : c.falseCode;
            SCOPED_TRACE(juce::String(c.callback) + " " + juce::String(code));
            log.clear();
            const int before = views.count;
            found.device->tellDanteListeners([&](auto& listener) { c.fire(listener, physical, flag, channel); });
            const auto suffix = juce::String(" ") + c.side + " " + juce::String(code) + " ch" + juce::String(channel);
            EXPECT_EQ(log, juce::StringArray("second" + suffix, "first" + suffix));
            if (c.changeMessage)
            {
                EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.count == before + 1; }));
            }
            else
            {
                ZpumpMessages(20);
                EXPECT_EQ(views.count, before);
            }
            ++channel;
        }

    // A listener that removes itself while it is told: the others are still told, it is not told again.
    second.onCall = [&] { detail->ZremoveDanteConnectionListener(&second); };
    log.clear();
    detail->ZdanteTransmitRateChanged(physical, 5);
    detail->ZdanteTransmitRateChanged(physical, 6);
    EXPECT_EQ(log, juce::StringArray({ "second out 10 ch5", "first out 10 ch5", "first out 10 ch6" }));

    // One that removes a listener not yet told: that one is skipped.
    detail->ZaddDanteConnectionListener(&second);
    second.onCall = [&] { detail->ZremoveDanteConnectionListener(&first); };
    log.clear();
    detail->ZdanteReceiveRateChanged(physical, 7);
    EXPECT_EQ(log, juce::StringArray("second in 2 ch7"));
    detail->ZremoveDanteConnectionListener(&first); // not registered: nothing changes
    detail->removeChangeListener(&views);
}

TEST_F(DanteDeviceFixture, nameDetailAndChannelCountNoticesOfTheConnectionDetailDevice)
{
    auto found = foundDante();
    auto* physical = found.device.get();
    auto detail = device<ZDanteConnectionDetailDevice>(connectionDetail, physical);
    EXPECT_FALSE(detail->ZisEditable());
    EXPECT_EQ(detail->ZgetNetworkViewGUIObjectID(), 410007);
    EXPECT_TRUE(detail->ZgetDisplayLabel().isEmpty());

    ChangeCounter views;
    detail->addChangeListener(&views);
    found.device->tellDanteListeners([&](auto& listener) { listener.ZdanteNameChanged(physical, "Hall-Box", "Stage-Box", 0); });
    EXPECT_EQ(detail->ZgetName(), "Hall-Box");
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.count == 1; }));

    juce::StringArray log;
    RecordingListener first("first", log), second("second", log);
    detail->ZaddDanteDetailListener(&first);
    detail->ZaddDanteDetailListener(&second);
    detail->ZaddDanteDetailListener(&second);
    detail->ZaddDanteDetailListener(nullptr);
    second.onCall = [&] { detail->ZremoveDanteDetailListener(&second); };
    found.device->tellDanteListeners([&](auto& listener) { listener.ZdanteDetailChanged(physical); });
    found.device->tellDanteListeners([&](auto& listener) { listener.ZdanteDetailChanged(physical); });
    EXPECT_EQ(log, juce::StringArray({ "second detail", "first detail", "first detail" }));

    // The channel counts size the connection-detail points, never past the 128 channels.
    struct Case
    {
        int receive, transmit, inputs, outputs;
    };
    for (const auto& c : { Case { 4, 2, 4, 2 }, Case { 0, 0, 0, 0 }, Case { 200, 300, 128, 128 } })
    {
        const int before = views.count;
        found.device->tellDanteListeners([&](auto& listener) { listener.ZdanteChannelCountChanged(physical, c.receive, c.transmit); });
        EXPECT_EQ(pointsOf(*detail, ZSystemIO::danteDetailPointType, true), c.inputs);
        EXPECT_EQ(pointsOf(*detail, ZSystemIO::danteDetailPointType, false), c.outputs);
        EXPECT_EQ(detail->ZgetInputPoints().size(), c.inputs);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.count == before + 1; }));
    }
    detail->removeChangeListener(&views);
}

TEST_F(DanteDeviceFixture, aCloneOfTheConnectionDetailDeviceCarriesItsLabel)
{
    auto detail = device<ZDanteConnectionDetailDevice>(connectionDetail);
    detail->ZsetDisplayLabel("Dante-Name\n(Stage-Box)");

    auto copy = device<ZDanteConnectionDetailDevice>(connectionDetail);
    {
        ZLogCapture log;
        detail->ZobjectClone(*copy, true);
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_EQ(copy->ZgetDisplayLabel(), "Dante-Name\n(Stage-Box)");

    auto plain = device(danteDevice);
    ZLogCapture log;
    detail->ZobjectClone(*plain, true);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZDanteConnectionDetailDevice::ZobjectClone: Invalid object type!" }));
}

TEST_F(DanteDeviceFixture, theFactoryMakesTheDanteDevicesOfTheirIds)
{
    for (int id : { 700057, 700059, 701002, 900001, 900006, 950000, 1999999 })
    {
        auto made = make<ZDanteDevice>(id);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(dynamic_cast<ZDanteConnectionDetailDevice*>(made.get()), nullptr) << id;
    }
    EXPECT_NE(make<ZDanteConnectionDetailDevice>(connectionDetail), nullptr);
}

TEST_F(DanteDeviceFixture, danteNamesAndSubscriptionsArePushedForEveryPointCount)
{
    // Points of the project device against the channels of the device it maps to: labels where
    // they differ, subscriptions or clears for every receive point, the device's further channels
    // emptied.
    struct Case
    {
        int receivePoints, transmitPoints;
        int receiveChannels, transmitChannels;
        const char* calls;
    };
    const Case cases[] = {
        { 2, 3, 2, 3, "tx 1 'Tx 2'|clear 0|rx 1 'Rx 2'|connect 1 Foyer-DT Lobby" },
        { 2, 3, 4, 5, "tx 1 'Tx 2'|tx 3 ''|tx 4 ''|clear 0|rx 1 'Rx 2'|connect 1 Foyer-DT Lobby|clear 2|clear 3" },
        { 4, 5, 1, 1,
          "tx 1 'Tx 2'|tx 3 'Tx 4'|tx 4 'Tx 5'|clear 0|rx 1 'Rx 2'|connect 1 Foyer-DT Lobby|rx 2 'Rx 3'|clear 2|rx 3 "
          "'Rx 4'|clear 3" },
        { 0, 0, 2, 1, "tx 0 ''|clear 0|clear 1" },
    };

    ZensureTestClasses();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.receivePoints) + " x " + juce::String(c.transmitPoints));
        auto own = foundDante(0x51);
        auto feeder = foundDante(0x52, "Foyer-Box");
        feeder.device->danteName = "Foyer-DT";
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        auto add = [&](ZPhysicalDevice* physical) {
            auto made = std::make_unique<ProjectDanteDevice>(physical);
            made->zsetParent(project.get());
            made->ZsetDefinitionID(danteDevice);
            made->ZobjectInitialize();
            return project->ZadoptChild(std::move(made));
        };
        auto* device = add(own.device.get());
        auto* feeding = add(feeder.device.get());
        ASSERT_TRUE(device->ZsetCustomMasterCardConfig(0, c.receivePoints, c.transmitPoints));
        ASSERT_TRUE(feeding->ZsetCustomMasterCardConfig(0, 0, 1));
        feeding->ZgetOutputPoints()[0]->ZsetPointLabel("Lobby");

        for (int i = 0; i < c.transmitPoints; ++i)
            device->ZgetOutputPoints()[i]->ZsetPointLabel("Tx " + juce::String(i + 1));
        for (int j = 0; j < c.receivePoints; ++j)
            device->ZgetInputPoints()[j]->ZsetPointLabel("Rx " + juce::String(j + 1));
        if (c.receivePoints > 1)
        {
            ASSERT_NE(connect(*feeding, 0, *device, 1), nullptr);
        }
        own.device->transmitCount = c.transmitChannels;
        own.device->receiveCount = c.receiveChannels;
        own.device->transmitNames = { "Tx 1", "old", "Tx 3" };
        own.device->receiveNames = { "Rx 1", "old" };

        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        own.device->calls.clear();
        EXPECT_TRUE(device->ZprepareProjectPush(pushed, false, true, errorText));
        EXPECT_TRUE(own.device->calls.isEmpty());
        EXPECT_TRUE(device->ZprepareProjectPush(pushed, false, false, errorText));
        EXPECT_EQ(own.device->calls.joinIntoString("|"), c.calls);
        EXPECT_TRUE(feeder.device->calls.isEmpty());
        EXPECT_TRUE(errorText.isEmpty());
    }
}
