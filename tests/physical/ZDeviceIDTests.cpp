#include "app/ZXMLFile.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZFirmwareFileModelID.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "app/ZUtility.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::String attributesOf(const ZDeviceID& identity)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(identity.ZwriteXMLAttributes(out));
    return out.toString();
}

std::unique_ptr<juce::XmlElement> elementOf(const ZDeviceID& identity)
{
    const auto text = juce::String("<") + identity.ZgetXMLElementName() + attributesOf(identity) + "/>";
    auto element = juce::XmlDocument::parse(text);
    EXPECT_NE(element, nullptr) << text;
    return element;
}

const std::uint8_t ip[4] = { 10, 77, 0, 2 }, mask[4] = { 255, 255, 255, 0 }, gateway[4] = { 10, 77, 0, 1 };
const std::uint8_t mac[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };

void fillCommon(ZDeviceID& d)
{
    d.ZsetDeviceID64(0x001A2B3C4D5ELL);
    d.ZsetDeviceName("Amp <1> & \"two\"");
    d.ZsetModelName("MODEL_X");
    d.ZsetVersion("2.1.0");
    d.ZsetMacAddress(mac);
    d.ZsetIPAddress(ip);
    d.ZsetGateway(gateway);
    d.ZsetSubnetMask(mask);
    d.ZsetDHCP(true);
    d.ZsetVirtual(true);
    d.ZsetActivePreset(4);
    d.ZsetPresetChanged(true);
    d.ZsetPresetName(0, "preset 1");
    d.ZsetPresetName(150, "far");
    d.ZsetNumberedText(199, "0123456789abcdef0123456789abcdef");
}

void expectCommon(const ZDeviceID& d)
{
    EXPECT_EQ(d.ZgetDeviceID64(), 0x001A2B3C4D5ELL);
    EXPECT_EQ(d.ZgetDeviceName(), "Amp <1> & \"two\"");
    EXPECT_EQ(d.ZgetModelName(), "MODEL_X");
    EXPECT_EQ(d.ZgetVersion(), "2.1.0");
    EXPECT_EQ(d.ZgetMacText(), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(d.ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(d.ZgetGatewayText(), "10.77.0.1");
    EXPECT_EQ(d.ZgetSubnetMaskText(), "255.255.255.0");
    EXPECT_EQ(d.ZgetBroadcastText(), "10.77.0.255");
    EXPECT_TRUE(d.ZgetDHCP());
    EXPECT_TRUE(d.ZisVirtual());
    EXPECT_EQ(d.ZgetActivePreset(), 4);
    EXPECT_TRUE(d.ZisPresetChanged());
    EXPECT_EQ(d.ZgetPresetName(0), "preset 1");
    EXPECT_EQ(d.ZgetPresetName(150), "far");
    EXPECT_EQ(d.ZgetNumberedText(199), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(d.ZgetNumberedText(200), "");
}

struct RoundTripCase
{
    const char* name;
    std::function<ZDeviceID::Ptr()> make;
    std::function<void(ZDeviceID&)> fill;
    std::function<void(const ZDeviceID&)> check;
};
} // namespace

TEST(ZDeviceID, everyIdentityRoundTripsThroughXML)
{
    const std::uint8_t dns[4] = { 8, 8, 4, 4 }, danteIP[4] = { 169, 254, 1, 2 };
    const RoundTripCase cases[] = {
        { "base", [] { return ZDeviceID::Ptr(new ZDeviceID()); }, [](ZDeviceID&) {}, [](const ZDeviceID&) {} },
        { "quarvine", [] { return ZDeviceID::Ptr(new ZQuarvineDeviceID()); },
          [&](ZDeviceID& d) {
              auto& q = dynamic_cast<ZQuarvineDeviceID&>(d);
              q.ZsetBootID(0x1234);
              q.ZsetAnalogID(3);
              q.ZsetPanelVersion(9);
              q.ZsetConsoleApp(1);
              q.ZsetDanteIP(2, danteIP);
              q.ZsetDanteDHCP(1, true);
              q.ZsetFirmwareUpgrade(true);
              q.ZsetDNSAddress(dns);
              q.ZsetNTP(true);
              q.ZsetTimeZone("UTC+8");
              q.ZsetNetlistHash("aa");
              q.ZsetSchematicSize(77);
          },
          [&](const ZDeviceID& d) {
              const auto& q = dynamic_cast<const ZQuarvineDeviceID&>(d);
              EXPECT_EQ(q.ZgetBootID(), 0x1234);
              EXPECT_EQ(q.ZgetAnalogID(), 3);
              EXPECT_EQ(q.ZgetPanelVersion(), 9);
              EXPECT_EQ(q.ZgetConsoleApp(), 1);
              EXPECT_EQ(std::memcmp(q.ZgetDanteIP(2), danteIP, 4), 0);
              EXPECT_TRUE(q.ZgetDanteDHCP(1));
              EXPECT_FALSE(q.ZgetDanteDHCP(2));
              EXPECT_TRUE(q.ZgetFirmwareUpgrade());
              EXPECT_EQ(q.ZgetDNSText(), "8.8.4.4");
              EXPECT_TRUE(q.ZgetNTP());
              EXPECT_EQ(q.ZgetTimeZone(), "UTC+8");
              EXPECT_EQ(q.ZgetNetlistHash(), "aa");
              EXPECT_EQ(q.ZgetSchematicSize(), 77);
          } },
        { "tolven", [] { return ZDeviceID::Ptr(new ZTolvenDeviceID()); },
          [](ZDeviceID& d) {
              auto& t = dynamic_cast<ZTolvenDeviceID&>(d);
              t.ZsetZTHash("zt");
              t.ZsetProjectHash("prj");
              t.ZsetScheduler(true);
              t.ZsetSchedulerHash("sch");
              t.ZsetControllerHash("ctl");
              t.ZsetXTHash("xt");
              t.ZsetSamplingRate(2);
              t.ZsetDanteCardID(41);
              t.ZsetTimeZone("CET");
          },
          [](const ZDeviceID& d) {
              const auto& t = dynamic_cast<const ZTolvenDeviceID&>(d);
              EXPECT_EQ(t.ZgetZTHash(), "zt");
              EXPECT_EQ(t.ZgetProjectHash(), "prj");
              EXPECT_TRUE(t.ZhasScheduler());
              EXPECT_FALSE(t.ZhasController());
              EXPECT_EQ(t.ZgetSchedulerHash(), "sch");
              EXPECT_EQ(t.ZgetControllerHash(), "ctl");
              EXPECT_EQ(t.ZgetXTHash(), "xt");
              EXPECT_EQ(t.ZgetSamplingRate(), 2);
              EXPECT_EQ(t.ZgetDanteCardID(), 41);
              EXPECT_EQ(t.ZgetTimeZone(), "CET");
          } },
        { "kelbrandor", [] { return ZDeviceID::Ptr(new ZKelbrandorDeviceID()); },
          [](ZDeviceID& d) {
              auto& k = dynamic_cast<ZKelbrandorDeviceID&>(d);
              const std::uint8_t second[6] = { 1, 2, 3, 4, 5, 6 };
              k.ZsetSecondMacAddress(second);
              k.ZsetSchematicHash("sh");
              k.ZsetNetlistSize(12);
          },
          [](const ZDeviceID& d) {
              const auto& k = dynamic_cast<const ZKelbrandorDeviceID&>(d);
              EXPECT_EQ(k.ZgetSecondMacAddress()[5], 6);
              EXPECT_EQ(k.ZgetSchematicHash(), "sh");
              EXPECT_EQ(k.ZgetNetlistSize(), 12);
          } },
        { "ip232", [] { return ZDeviceID::Ptr(new ZIP232DeviceID()); },
          [](ZDeviceID& d) {
              auto& b = dynamic_cast<ZIP232DeviceID&>(d);
              const std::uint8_t target[4] = { 10, 77, 0, 9 };
              b.ZsetFirmwareVersionByte(0x1A);
              b.ZsetTargetIPAddress(target);
              b.ZsetTargetPort(4001);
              b.ZsetDevicePort(4002);
              b.ZsetMode(3);
              b.ZsetBaudRate(9600);
              b.ZsetSerialParameters(0x0F);
              b.ZsetBridgeID(513);
              b.ZsetIDType(2);
          },
          [](const ZDeviceID& d) {
              const auto& b = dynamic_cast<const ZIP232DeviceID&>(d);
              EXPECT_EQ(b.ZgetFirmwareVersionByte(), 0x1A);
              EXPECT_EQ(b.ZgetVersion(), "1.10");
              EXPECT_EQ(b.ZgetTargetIPText(), "10.77.0.9");
              EXPECT_EQ(b.ZgetTargetPort(), 4001);
              EXPECT_EQ(b.ZgetDevicePort(), 4002);
              EXPECT_EQ(b.ZgetMode(), 3);
              EXPECT_EQ(b.ZgetBaudRate(), 9600u);
              EXPECT_EQ(b.ZgetSerialParameters(), 0x0F);
              EXPECT_EQ(b.ZgetBridgeID(), 513);
              EXPECT_EQ(b.ZgetIDType(), 2);
          } },
        { "dante", [] { return ZDeviceID::Ptr(new ZDanteDeviceID()); },
          [&](ZDeviceID& d) {
              auto& x = dynamic_cast<ZDanteDeviceID&>(d);
              x.ZsetDanteVendorName("Vendor & Co");
              x.ZsetDanteManufacturerID(0x7FFFFFFFFFFFLL);
              x.ZsetDanteModelName("Model");
              x.ZsetDanteSamplingRate(48000);
              x.ZsetDanteAvailableSamplingRates({ 44100, 48000, 96000 });
              x.ZsetDanteCapabilityMask(0xFFFFFFFFu);
              x.ZsetDanteClockSlaveOnly(true);
              x.ZsetDanteNumIn(64);
              x.ZsetDanteNumOut(32);
              x.ZsetDanteDeviceMac(1, mac);
              x.ZsetDanteDeviceDNS(0, dns);
              x.ZsetDanteDeviceDHCP(1, true);
          },
          [&](const ZDeviceID& d) {
              const auto& x = dynamic_cast<const ZDanteDeviceID&>(d);
              EXPECT_EQ(x.ZgetDanteVendorName(), "Vendor & Co");
              EXPECT_EQ(x.ZgetDanteManufacturerID(), 0x7FFFFFFFFFFFLL);
              EXPECT_EQ(x.ZgetDanteModelName(), "Model");
              EXPECT_EQ(x.ZgetDanteSamplingRate(), 48000);
              EXPECT_EQ(x.ZgetDanteAvailableSamplingRates(), juce::Array<juce::int64>({ 44100, 48000, 96000 }));
              EXPECT_EQ(x.ZgetDanteCapabilityMask(), 0xFFFFFFFFu);
              EXPECT_TRUE(x.ZgetDanteClockSlaveOnly());
              EXPECT_EQ(x.ZgetDanteNumIn(), 64);
              EXPECT_EQ(x.ZgetDanteNumOut(), 32);
              EXPECT_EQ(std::memcmp(x.ZgetDanteDeviceMac(1), mac, 6), 0);
              EXPECT_EQ(std::memcmp(x.ZgetDanteDeviceDNS(0), dns, 4), 0);
              EXPECT_TRUE(x.ZgetDanteDeviceDHCP(1));
              EXPECT_EQ(x.ZgetDanteDeviceIP(2), nullptr);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto original = c.make();
        fillCommon(*original);
        c.fill(*original);

        const auto element = elementOf(*original);
        ASSERT_NE(element, nullptr);
        const auto copy = c.make();
        copy->ZloadXML(*element);
        if (dynamic_cast<ZIP232DeviceID*>(copy.get()) == nullptr)
            expectCommon(*copy);
        c.check(*copy);
        EXPECT_EQ(attributesOf(*copy), attributesOf(*original));
    }
}

TEST(ZDeviceID, missingAttributesKeepTheirValuesAndMalformedOnesAreIgnored)
{
    ZQuarvineDeviceID identity;
    fillCommon(identity);
    const auto element = juce::XmlDocument::parse("<DEVICE NAME=\"renamed\" IP=\"1.2.3.999\" MAC=\"zz\" "
                                                  "ACTIVE_PRESET=\"99999999999\" BOOT_ID=\"70000\"/>");
    ASSERT_NE(element, nullptr);
    identity.ZloadXML(*element);
    EXPECT_EQ(identity.ZgetDeviceName(), "renamed");
    EXPECT_EQ(identity.ZgetModelName(), "MODEL_X");
    EXPECT_EQ(identity.ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(identity.ZgetMacText(), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(identity.ZgetActivePreset(), std::numeric_limits<int>::max());
    EXPECT_EQ(identity.ZgetBootID(), 0xFFFF);
}

TEST(ZDeviceID, onlyNumberedPresetKeysAsTheWriterWritesThemAreRead)
{
    ZQuarvineDeviceID identity;
    identity.ZsetPresetName(2, "kept");
    const auto element = juce::XmlDocument::parse(
        "<DEVICE PRESET0=\"zero\" PRESET199=\"last\" PRESET200=\"beyond\" PRESET02=\"leading zero\" "
        "PRESET-1=\"sign\" PRESET_CHANGED=\"TRUE\" PRESET_HASH_0=\"h0\" PRESET_HASH_199=\"h199\" "
        "PRESET_HASH_200=\"beyond\" PRESET_HASH_=\"none\" PRESET1x=\"x\"/>");
    ASSERT_NE(element, nullptr);
    identity.ZloadXML(*element);
    EXPECT_EQ(identity.ZgetPresetName(0), "zero");
    EXPECT_EQ(identity.ZgetPresetName(199), "last");
    EXPECT_EQ(identity.ZgetPresetName(2), "kept");
    EXPECT_EQ(identity.ZgetPresetName(1), "");
    EXPECT_TRUE(identity.ZisPresetChanged());
    EXPECT_EQ(identity.ZgetNumberedText(0), "h0");
    EXPECT_EQ(identity.ZgetNumberedText(199), "h199");
    for (int n = 1; n < 199; ++n)
        EXPECT_EQ(identity.ZgetNumberedText(n), "") << n;
}

TEST(ZDeviceID, broadcastAddressFollowsAddressAndMask)
{
    struct Case
    {
        std::uint8_t ip[4], mask[4];
        const char* broadcast;
    };
    const Case cases[] = {
        { { 192, 168, 1, 10 }, { 255, 255, 255, 0 }, "192.168.1.255" },
        { { 172, 16, 5, 4 }, { 255, 255, 0, 0 }, "172.16.255.255" },
        { { 10, 0, 0, 1 }, { 0, 0, 0, 0 }, "255.255.255.255" },
        { { 10, 0, 0, 1 }, { 255, 255, 255, 255 }, "10.0.0.1" },
    };
    for (const auto& c : cases)
    {
        ZDeviceID identity;
        identity.ZsetSubnetMask(c.mask);
        identity.ZsetIPAddress(c.ip);
        EXPECT_EQ(identity.ZgetBroadcastText(), c.broadcast);
        ZDeviceID other;
        other.ZsetIPAddress(c.ip);
        other.ZsetSubnetMask(c.mask);
        EXPECT_EQ(other.ZgetBroadcastText(), c.broadcast) << "the order of setting does not matter";
    }
}

TEST(ZDeviceID, copyNetworkOnlyOrEverything)
{
    ZTolvenDeviceID source;
    fillCommon(source);
    source.ZsetSamplingRate(1);
    source.ZsetStatusWord1(0x20);

    ZTolvenDeviceID network;
    network.ZcopyFrom(source, true);
    EXPECT_EQ(network.ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(network.ZgetBroadcastText(), "10.77.0.255");
    EXPECT_EQ(network.ZgetDeviceName(), source.ZgetDeviceName());
    EXPECT_EQ(network.ZgetDeviceID64(), 0);
    EXPECT_EQ(network.ZgetNumberedText(199), "");
    EXPECT_EQ(network.ZgetSamplingRate(), 0);

    ZTolvenDeviceID full;
    full.ZcopyFrom(source, false);
    expectCommon(full);
    EXPECT_EQ(full.ZgetSamplingRate(), 1);
    EXPECT_EQ(full.ZgetStatusWord1(), 0x20u);

    ZQuarvineDeviceID otherFamily;
    otherFamily.ZcopyFrom(source, false);
    expectCommon(otherFamily);
    EXPECT_TRUE(otherFamily.ZisQuarvineFamilyID());
    EXPECT_FALSE(ZDanteDeviceID().ZisQuarvineFamilyID());
}

TEST(ZDeviceID, passwordsNeverAppearInClear)
{
    ZTolvenDeviceID identity;
    identity.ZsetDevicePassword("DEVSECRET");
    identity.ZsetLoginPassword("DEVSECRET");
    EXPECT_TRUE(identity.ZisAccessGranted());

    const auto written = attributesOf(identity);
    EXPECT_FALSE(written.contains("DEVSECRET"));
    EXPECT_FALSE(written.contains("PASSWORD0"));
    EXPECT_FALSE(written.contains("LOCAL_PASS=")) << "only the digest form is written";
    EXPECT_TRUE(written.contains("LOCAL_PASS_SHA256="));

    ZTolvenDeviceID reloaded;
    reloaded.ZloadXML(*elementOf(identity));
    EXPECT_EQ(reloaded.ZgetLoginPassword(), "") << "the clear text is not in the file";
    EXPECT_TRUE(reloaded.ZisLoginPasswordEqualTo("DEVSECRET"));
    EXPECT_FALSE(reloaded.ZisLoginPasswordEqualTo("devsecret"));
    reloaded.ZsetDevicePassword("DEVSECRET");
    EXPECT_TRUE(reloaded.ZisAccessGranted());
    reloaded.ZsetDevicePassword("OTHER");
    EXPECT_FALSE(reloaded.ZisAccessGranted());

    ZQuarvineDeviceID legacy;
    legacy.ZloadXML(*juce::XmlDocument::parse("<DEVICE_QUARVINE LOCAL_PASS=\"OLD1\" PASSWORD0=\"OLD1\"/>"));
    EXPECT_TRUE(legacy.ZisLoginPasswordEqualTo("OLD1")) << "a legacy clear password is still read";
    EXPECT_EQ(legacy.ZgetDevicePassword(), "") << "the device password is never taken from a file";
    EXPECT_FALSE(attributesOf(legacy).contains("OLD1"));

    ZQuarvineDeviceID a, b;
    a.ZsetLoginPassword("SAME");
    b.ZsetLoginPassword("SAME");
    EXPECT_NE(elementOf(a)->getStringAttribute("LOCAL_PASS_SHA256"),
              elementOf(b)->getStringAttribute("LOCAL_PASS_SHA256"))
        << "salted: equal passwords give different digests";

    ZQuarvineDeviceID open;
    EXPECT_TRUE(open.ZisAccessGranted()) << "a device without password grants access";
    a.ZsetLoginPassword("");
    EXPECT_FALSE(a.ZhasLoginPassword());
}

TEST(ZDeviceID, ip232DefaultsAndLimits)
{
    ZIP232DeviceID bridge;
    EXPECT_EQ(bridge.ZgetModelName(), "IP232");
    EXPECT_EQ(bridge.ZgetBaudRate(), 115200u);
    EXPECT_EQ(bridge.ZgetMode(), 2);
    EXPECT_EQ(bridge.ZgetSerialParameters(), 3);
    EXPECT_EQ(bridge.ZgetVersion(), "0.0");
    bridge.ZsetBaudRate(0x12345678u);
    EXPECT_EQ(bridge.ZgetBaudRate(), 0xFFFFFFu);
}

TEST(ZDeviceID, indexedFieldsAreBoundsChecked)
{
    ZTolvenDeviceID t;
    t.ZsetCardID(23, 5);
    t.ZsetCardID(24, 6);
    t.ZsetCardID(-1, 6);
    EXPECT_EQ(t.ZgetCardID(23), 5);
    EXPECT_EQ(t.ZgetCardID(24), 0);
    EXPECT_EQ(t.ZgetCardID(-1), 0);
    t.ZsetCardVersion(30, "x");
    EXPECT_EQ(t.ZgetCardVersion(30), "");
    EXPECT_EQ(t.ZgetResourceFigure(8), 0);
    EXPECT_EQ(t.ZgetDanteMac(0), nullptr);
    EXPECT_NE(t.ZgetDanteMac(2), nullptr);
    t.ZsetPresetName(200, "x");
    EXPECT_EQ(t.ZgetPresetName(200), "");

    ZQuarvineDeviceID q;
    EXPECT_EQ(q.ZgetDanteIP(0), nullptr);
    EXPECT_EQ(q.ZgetDanteIP(3), nullptr);
    q.ZsetStatusWord(0xABCD);
    EXPECT_EQ(q.ZgetStatusWord(), 0xABCD);
    q.ZsetUploadInProgress(true);
    EXPECT_EQ(q.ZgetStatusWord2() & 1u, 1u);
}

TEST(ZDeviceID, firmwareFileModelIdRequiresAMatchingCrc)
{
    ZTempFolder folder;
    const auto make = [&](const char* name, std::vector<std::uint8_t> body, bool goodCrc) {
        std::uint32_t crc = ~ZUtility::ZcomputeCRC32(body.data(), body.size());
        if (! goodCrc)
            crc ^= 1;
        std::vector<std::uint8_t> bytes = { std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8),
                                            std::uint8_t(crc) };
        bytes.insert(bytes.end(), body.begin(), body.end());
        const auto file = folder.ZgetChildFile(name);
        file.replaceWithData(bytes.data(), bytes.size());
        return file.getFullPathName();
    };

    EXPECT_EQ(ZreadFirmwareFileModelID(make("good.bin", { 0x12, 0x34, 0xAA, 0xBB }, true)), 0x1234);
    EXPECT_EQ(ZreadFirmwareFileModelID(make("bad.bin", { 0x12, 0x34, 0xAA }, false)), 0);
    EXPECT_EQ(ZreadFirmwareFileModelID(make("short.bin", { 0x12 }, true)), 0);
    EXPECT_EQ(ZreadFirmwareFileModelID(folder.ZgetFolder().getFullPathName()), 0);
    EXPECT_EQ(ZreadFirmwareFileModelID(""), 0);
}
