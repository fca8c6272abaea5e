#include "devices/ZBaseDevice.h"
#include "model/ZModelTestSupport.h"
#include "model/ZSystemIO.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A project device of no family: a named component with the project-device interface. */
class TestMappedDevice : public ZModelTest::TestBlock, public ZBaseDevice
{
public:
    using ZBaseDevice::ZBaseDevice;
    int unmapCalls = 0;

    bool ZunmapPhysicalDevice() override
    {
        ++unmapCalls;
        return ZBaseDevice::ZunmapPhysicalDevice();
    }
};

/** Found devices in the manager for one test: a Tolven device, a second one, and a Dante-capable
    one; all removed again at the end. */
class Site
{
public:
    static constexpr juce::int64 tolvenId = 0x11, otherId = 0x22, danteId = 0x33;

    Site()
    {
        add<ZTolvenDSPPhysicalDevice>(tolvenId, "Stage-Rack-1", tolvenProxy);
        add<ZTolvenDSPPhysicalDevice>(otherId, "Foyer", otherProxy);
        add<ZTestDantePhysicalDevice>(danteId, "Dante-Box", danteProxy);
    }

    ~Site()
    {
        for (auto id : { tolvenId, otherId, danteId })
            manager().ZremovePhysicalDevice(id);
    }

    static ZPhysicalDeviceManager& manager() { return *ZPhysicalDeviceManager::ZgetInstance(); }
    static ZPhysicalDevice* device(juce::int64 id) { return manager().ZgetPhysicalDevice(id); }

    std::unique_ptr<ZTolvenDSPDeviceProxy> tolvenProxy, otherProxy, danteProxy;

private:
    template <typename Device>
    void add(juce::int64 id, const juce::String& name, std::unique_ptr<ZTolvenDSPDeviceProxy>& proxy)
    {
        auto* identity = new ZTolvenDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, (std::uint8_t) id };
        identity->ZsetMacAddress(mac);
        proxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
        manager().ZaddPhysicalDevice(std::make_unique<Device>(proxy.get()));
    }
};

bool listsStatus(juce::int64 id, ZBaseDevice& device)
{
    return Site::device(id)->ZgetStatusListeners().contains(&device);
}

int danteEntries(juce::int64 id, ZBaseDevice& device)
{
    auto* physical = Site::device(id);
    return physical->ZgetDanteListeners(1).indexOf(&device) >= 0 ? 1 + (physical->ZgetDanteListeners(2).contains(&device) ? 1 : 0)
                                                                  : (physical->ZgetDanteListeners(2).contains(&device) ? 1 : 0);
}
} // namespace

TEST(ZBaseDeviceTest, mappingEdgeCases)
{
    Site site;

    // Mapping twice to one device leaves one entry; a device without Dante proxy is kept out of
    // the Dante lists.
    TestMappedDevice device;
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::tolvenId));
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::tolvenId));
    EXPECT_EQ(Site::device(Site::tolvenId)->ZgetStatusListeners().size(), 1);
    EXPECT_EQ(danteEntries(Site::tolvenId, device), 0);
    EXPECT_TRUE(device.ZisMapped());
    EXPECT_FALSE(device.ZisMappedDanteDevice());

    // An unknown id drops the earlier mapping.
    EXPECT_FALSE(device.ZmapToPhysicalDevice(0x99));
    EXPECT_FALSE(device.ZisMapped());
    EXPECT_EQ(device.ZgetMappedDeviceID64(), 0);
    EXPECT_FALSE(listsStatus(Site::tolvenId, device));

    // A Dante-capable device lists it in both Dante lists, once each; unmapping empties them.
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::danteId));
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::danteId));
    EXPECT_EQ(danteEntries(Site::danteId, device), 2);
    EXPECT_EQ(Site::device(Site::danteId)->ZgetDanteListeners(1).size(), 1);
    EXPECT_TRUE(device.ZisMappedDanteDevice());
    EXPECT_TRUE(device.ZunmapPhysicalDevice());
    EXPECT_EQ(danteEntries(Site::danteId, device), 0);
    EXPECT_TRUE(device.ZunmapPhysicalDevice()); // harmless when unmapped

    // A removal notice of another device changes nothing; removing the device mapped by two
    // project devices unmaps both, through the virtual operation.
    TestMappedDevice second;
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::tolvenId));
    ASSERT_TRUE(second.ZmapToPhysicalDevice(Site::tolvenId));
    device.ZdeviceDestroyed(Site::device(Site::otherId));
    EXPECT_TRUE(device.ZisMapped());
    const int unmapsBefore = device.unmapCalls;
    ASSERT_TRUE(Site::manager().ZremovePhysicalDevice(Site::tolvenId));
    EXPECT_FALSE(device.ZisMapped());
    EXPECT_FALSE(second.ZisMapped());
    EXPECT_EQ(device.unmapCalls, unmapsBefore + 1);
    EXPECT_EQ(device.ZgetMappedPhysicalDevice(), nullptr);

    // Destroying a mapped device leaves no listener behind.
    {
        TestMappedDevice going;
        ASSERT_TRUE(going.ZmapToPhysicalDevice(Site::danteId));
    }
    EXPECT_TRUE(Site::device(Site::danteId)->ZgetStatusListeners().isEmpty());
    EXPECT_TRUE(Site::device(Site::danteId)->ZgetDanteListeners(1).isEmpty());
    EXPECT_TRUE(Site::device(Site::danteId)->ZgetDanteListeners(2).isEmpty());
}

TEST(ZBaseDeviceTest, aDeviceWhoseDantePartWentFirstLeavesBothDanteLists)
{
    Site site;
    ZDeviceProxy danteProxy(nullptr);
    auto* physical = Site::device(Site::tolvenId);
    physical->ZsetDanteProxy(&danteProxy);

    // Unmapped by its own destruction or by a call: either way after the Dante part has gone.
    const std::function<void(std::unique_ptr<TestMappedDevice>&)> endings[] = {
        [](std::unique_ptr<TestMappedDevice>& device) { device.reset(); },
        [](std::unique_ptr<TestMappedDevice>& device) { EXPECT_TRUE(device->ZunmapPhysicalDevice()); },
    };
    for (const auto& end : endings)
    {
        physical->ZsetDanteProxy(&danteProxy);
        auto device = std::make_unique<TestMappedDevice>();
        ASSERT_TRUE(device->ZmapToPhysicalDevice(Site::tolvenId));
        ASSERT_EQ(danteEntries(Site::tolvenId, *device), 2);

        physical->ZsetDanteProxy(nullptr);
        end(device);
        EXPECT_TRUE(physical->ZgetStatusListeners().isEmpty());
        EXPECT_TRUE(physical->ZgetDanteListeners(1).isEmpty());
        EXPECT_TRUE(physical->ZgetDanteListeners(2).isEmpty());
    }
}

TEST(ZBaseDeviceTest, aDeviceMadeForAFoundDeviceIsMappedAtOnce)
{
    Site site;
    TestMappedDevice device(Site::device(Site::danteId));
    EXPECT_TRUE(device.ZisMapped());
    EXPECT_EQ(device.ZgetMappedDeviceID64(), Site::danteId);
    EXPECT_EQ(danteEntries(Site::danteId, device), 2);
    EXPECT_TRUE(listsStatus(Site::danteId, device));
}

TEST(ZBaseDeviceTest, controlIPRecord)
{
    struct Case
    {
        const char* text;
        std::uint32_t address;
    };
    const Case cases[] = { { "192.168.1.20", 0xC0A80114u }, { "", 0u }, { "not-an-ip", 0u }, { "10.77.0.2", 0x0A4D0002u } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        TestMappedDevice device;
        EXPECT_TRUE(device.ZsetMappedControlIP(c.text));
        const auto record = device.ZgetControlIPRecord();
        EXPECT_EQ(record.address, c.address);
        EXPECT_EQ(record.kind, 0x0F000000u);
        EXPECT_TRUE(record.ZisSet());
        EXPECT_EQ(record.ZgetTargetID(), (juce::int64) (0x0F000000ull << 32 | c.address));
        EXPECT_EQ(device.ZgetMappedControlIP(), c.text);
        EXPECT_EQ(device.ZhasMappedControlIP(), juce::String(c.text).isNotEmpty());

        EXPECT_TRUE(device.ZclearMappedControlIP());
        EXPECT_EQ(device.ZgetControlIPRecord(), ZControlIPRecord());
        EXPECT_FALSE(device.ZgetControlIPRecord().ZisSet());
        EXPECT_FALSE(device.ZhasMappedControlIP());
    }
    EXPECT_EQ((ZControlIPRecord { 0xC0A80114u, 0x0F000000u }.ZgetTargetID()), (juce::int64) 0x0F000000C0A80114ll);
}

TEST(ZBaseDeviceTest, neutralAnswersOfADeviceOfNoFamily)
{
    TestMappedDevice device;
    EXPECT_EQ(device.ZgetDeviceImageName(), "device_default_png");
    EXPECT_EQ(device.ZgetManufacturerName(), "Unknown");
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410000);
    EXPECT_TRUE(device.ZhasFixedArchitecture());
    EXPECT_FALSE(device.ZisDSPDevice());
    EXPECT_EQ(device.ZgetControlDriverAttributes(), nullptr);
    EXPECT_EQ(device.ZgetIOPointCount(0, 1), 0);
    EXPECT_FALSE(device.ZisMappedDeviceOnline());

    // The nine documents a device holds, the misspelt tag kept.
    int accepted = 0;
    for (const auto* tag : ZNameTables::baseDeviceChildTags)
        accepted += juce::String(tag).isNotEmpty() ? 1 : 0;
    EXPECT_EQ(accepted, 9);
    EXPECT_STREQ(ZNameTables::baseDeviceChildTags[8], "EXPANABLE_PANEL");
}

TEST(ZBaseDeviceTest, mappedTextsAreCopiesAndTheOnlineStateIsRemembered)
{
    Site site;
    TestMappedDevice device;
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::otherId));
    site.otherProxy->ZsetOnlineFlag(true);
    EXPECT_TRUE(device.ZisMappedDeviceOnline());
    EXPECT_TRUE(device.ZgetLastOnlineState());

    const auto name = device.ZgetMappedDeviceName();
    const auto mac = device.ZgetMappedDeviceMac();
    EXPECT_EQ(mac.toString(), "00-1d-c1-00-00-22");

    // The found device goes: the texts handed out stay valid, the last on-line state stays true.
    ASSERT_TRUE(Site::manager().ZremovePhysicalDevice(Site::otherId));
    EXPECT_EQ(name, "Foyer");
    EXPECT_FALSE(device.ZisMappedDeviceOnline());
    EXPECT_TRUE(device.ZgetLastOnlineState());
    EXPECT_EQ(device.ZgetMappedDeviceName(), "");
    EXPECT_TRUE(device.ZgetMappedDeviceMac().isNull());
}

TEST(ZBaseDeviceTest, networkAudioPointsTakeTheMappedNameOfTheirDevice)
{
    Site site;
    TestMappedDevice device;
    device.ZobjectInitialize();
    ASSERT_TRUE(device.ZmapToPhysicalDevice(Site::tolvenId));

    auto point = ZModelTest::make<ZSystemIO>(280002, &device);
    auto* audio = point.get();
    ASSERT_NE(audio, nullptr);
    audio->ZsetPointLabel("Vocal 1");
    juce::String name, label;
    ASSERT_TRUE(audio->ZgetDanteIdentity(name, label));
    EXPECT_EQ(name, "Stage-Rack-1");
    EXPECT_EQ(label, "Vocal 1");

    device.ZunmapPhysicalDevice();
    ASSERT_TRUE(audio->ZgetDanteIdentity(name, label));
    EXPECT_EQ(name, "");
}
