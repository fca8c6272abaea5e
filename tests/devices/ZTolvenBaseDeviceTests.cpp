#include "ZTestSupport.h"
#include "devices/ZDevicePanelFiles.h"
#include "devices/ZFamilyDevices.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZXMLFile.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemIO.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;

namespace
{
// Models of the seed catalogue.
constexpr int optionSlotDevice = 700700; // 4 option slots, Dante option card, no maps of its own
constexpr int danteInterfaceCard = 700057; // configuration map, 2 x 2 network audio points
constexpr int genericDevice = 701004;    // control map
constexpr int fourLineOut = 600101, eightMicIn = 600102, dante32 = 600113;

/** A device of the common base under its own element. */
class TestTolvenDevice : public ZTolvenBaseDevice
{
public:
    using ZTolvenBaseDevice::ZTolvenBaseDevice;
    using ZBaseObject::zsetParent;

    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteText("\n<DEVICE", stream) && ZCardConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteText("\n</DEVICE>", stream);
    }
};

/** A card-based component that is not a device. */
class TestCardComponent : public ZCardConnectivityComponent
{
};

/** Dante devices found on the network for one test; removed again at the end. */
class DanteSite
{
public:
    static constexpr juce::int64 ownId = 0x31, feederId = 0x32;

    DanteSite()
    {
        own = add(ownId, "Stage-Box", ownProxy);
        feeder = add(feederId, "Foyer-Box", feederProxy);
    }

    ~DanteSite()
    {
        for (auto id : { ownId, feederId })
            ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id);
    }

    ZTestDantePhysicalDevice* own = nullptr;
    ZTestDantePhysicalDevice* feeder = nullptr;
    std::unique_ptr<ZTolvenDSPDeviceProxy> ownProxy, feederProxy;

private:
    static ZTestDantePhysicalDevice* add(juce::int64 id, const juce::String& name, std::unique_ptr<ZTolvenDSPDeviceProxy>& proxy)
    {
        auto* identity = new ZTolvenDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        const std::uint8_t ip[4] = { 10, 77, 0, (std::uint8_t) id };
        identity->ZsetIPAddress(ip);
        proxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
        auto device = std::make_unique<ZTestDantePhysicalDevice>(proxy.get());
        auto* raw = device.get();
        ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(std::move(device));
        return raw;
    }
};

/** A log capture that keeps warnings too. */
struct WarningLog : ZLogCapture
{
    WarningLog() { ZsetLogThreshold(ZLOG_WARNING); }
    bool contains(const std::string& text) const
    {
        const auto texts = lines();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

struct TolvenDeviceFixture : public ::testing::Test
{
    TolvenDeviceFixture() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~TolvenDeviceFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    static std::unique_ptr<TestTolvenDevice> device(int definitionId, bool build = true)
    {
        auto made = std::make_unique<TestTolvenDevice>();
        made->ZsetDefinitionID(definitionId);
        made->ZobjectInitialize();
        if (build)
        {
            EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        }
        return made;
    }

    static std::unique_ptr<TestTolvenDevice> reload(const std::string& text, int definitionId, bool mapOnLoad = true)
    {
        auto made = device(definitionId, false);
        if (! mapOnLoad)
            made->ZdisableMapOnLoad();
        auto element = parse(text);
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
        {
            EXPECT_TRUE(made->ZloadXML(*element));
        }
        return made;
    }

    ZScriptedAlerts alerts;
};
} // namespace

//==============================================================================
TEST_F(TolvenDeviceFixture, definitionAnswersAndTheirFallbacks)
{
    struct Case
    {
        int definitionId;
        bool configMap, controlMap, exportDesign, fixedArchitecture, scheduler;
        int networkViewTile, phantom, dspType;
        const char* image;
        const char* model;
    };
    const Case cases[] = {
        { optionSlotDevice, false, false, true, false, true, 410008, 16, 1, "device_td1616_png", "TD-1616" },
        { danteInterfaceCard, true, false, false, false, false, 410007, 0, 0, "device_dante_png", "DANTE_2X2" },
        { genericDevice, false, true, false, false, false, 410007, 0, 0, "device_default_png", "GENERIC_DEVICE" },
        { 0, false, false, false, true, false, 410000, 0, 0, "device_default_png", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        auto made = device(c.definitionId, c.definitionId != 0);
        EXPECT_EQ(made->ZneedsConfigMap(), c.configMap);
        EXPECT_EQ(made->ZhasControlMap(), c.controlMap);
        EXPECT_EQ(made->ZcanExportDesign(), c.exportDesign);
        EXPECT_EQ(made->ZhasFixedArchitecture(), c.fixedArchitecture);
        EXPECT_EQ(made->ZhasSchedulerOption(), c.scheduler);
        EXPECT_EQ(made->ZgetNetworkViewGUIObjectID(), c.networkViewTile);
        EXPECT_EQ(made->ZgetMaxPhantomChannels(), c.phantom);
        EXPECT_EQ(made->ZgetDSPType(), c.dspType);
        EXPECT_EQ(made->ZgetDeviceImageName(), c.image);
        EXPECT_EQ(made->ZgetModelName(), c.model);
        EXPECT_EQ(made->ZgetControlDriverID(), 9999999);
        EXPECT_EQ(made->ZgetWidth(), 200);
    }

    // The Dante option needs a configuration map only while a Dante card is chosen.
    auto tolven = device(optionSlotDevice);
    EXPECT_EQ(tolven->ZgetSeriesModels(), juce::StringArray({ "TD-1616", "TD-2424" }));
    EXPECT_EQ(tolven->ZgetExcludedProjectType(), "(Quarvine)");
    EXPECT_GT(tolven->ZgetMaxAudioIO(), 0); // through the processor definition
    ASSERT_TRUE(tolven->ZsetDanteOptionCard(dante32));
    EXPECT_TRUE(tolven->ZneedsConfigMap());
    ASSERT_TRUE(tolven->ZsetDanteOptionCard(9999999));
    EXPECT_FALSE(tolven->ZneedsConfigMap());

    // Without a device definition the network-view question says so in the log.
    WarningLog log;
    device(0, false)->ZgetNetworkViewGUIObjectID();
    EXPECT_TRUE(log.contains("ZTolvenBaseDevice::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object ID! Trying Generic Object"));
}

TEST_F(TolvenDeviceFixture, theMappingIsSavedAfterTheCardAttributesAndMappedAgainOnLoad)
{
    DanteSite site;
    auto made = device(danteInterfaceCard);
    ASSERT_TRUE(made->ZmapToPhysicalDevice(DanteSite::ownId));
    EXPECT_TRUE(made->ZisModified());
    ASSERT_TRUE(made->ZsetMappedControlIP("10.77.0.2"));
    const auto text = written(*made);
    EXPECT_NE(text.find("CH_OFFSET_DONE=\"TRUE\" MAPPED_DEVICE_ID=\"49\" MAPPED_CONTROL_IP=\"10.77.0.2\""), std::string::npos)
        << text;
    EXPECT_EQ(xmllintComplaint(text), "");

    // Present on the network: mapped again, and the project learns it changed.
    auto reloaded = reload(text, danteInterfaceCard);
    EXPECT_EQ(written(*reloaded), text);
    EXPECT_TRUE(reloaded->ZisMapped());
    EXPECT_TRUE(reloaded->ZisModified());
    EXPECT_EQ(reloaded->ZgetControlIPRecord().address, 0x0A4D0002u);

    // Not on the network, or loaded for a view: the saved id stays, unmapped.
    const auto absent = juce::String(text).replace("MAPPED_DEVICE_ID=\"49\"", "MAPPED_DEVICE_ID=\"4660\"").toStdString();
    for (bool mapOnLoad : { true, false })
    {
        auto kept = reload(mapOnLoad ? absent : text, danteInterfaceCard, mapOnLoad);
        EXPECT_FALSE(kept->ZisMapped());
        EXPECT_EQ(kept->ZgetMappedDeviceID64(), mapOnLoad ? 4660 : 49);
        EXPECT_EQ(written(*kept), mapOnLoad ? absent : text);
    }

    // Unset mapping writes neither attribute; a clone starts unmapped.
    auto plain = device(danteInterfaceCard);
    EXPECT_EQ(written(*plain).find("MAPPED_"), std::string::npos);
    auto clone = device(danteInterfaceCard, false);
    {
        WarningLog log;
        made->ZobjectClone(*clone, true);
        EXPECT_FALSE(log.contains("ZTolvenBaseDevice::ZobjectClone: Invalid object type!"));
    }
    EXPECT_FALSE(clone->ZisMapped());
    EXPECT_EQ(clone->ZgetMappedDeviceID64(), 0);
    EXPECT_FALSE(clone->ZhasMappedControlIP());

    // A card-based component that is no device takes the cards, and the clone says what it was given.
    TestCardComponent other;
    WarningLog log;
    made->ZobjectClone(other, true);
    EXPECT_TRUE(log.contains("ZTolvenBaseDevice::ZobjectClone: Invalid object type!"));
}

TEST_F(TolvenDeviceFixture, pushReadinessFollowsTheMapsTheDeviceNeeds)
{
    DanteSite site;
    struct Case
    {
        int definitionId;
        bool mapped;
        const char* controlIP;
        bool ready;
        int targetKind, statusCode;
        const char* targetName;
        bool online;
    };
    const Case cases[] = {
        { danteInterfaceCard, false, "10.77.0.2", false, 1, 1, "", false }, // configuration map wins over a control IP
        { danteInterfaceCard, true, "", true, 0, 0, "Stage-Box", true }, // pushed by id, on-line from the proxy
        { genericDevice, false, "", false, 3, 1, "", false }, // control map without address
        { genericDevice, false, "10.77.0.2", true, 3, 0, "10.77.0.2", false }, // pushed by address
        { optionSlotDevice, false, "", true, 1, 0, "", false }, // needs neither map
    };
    site.ownProxy->ZsetOnlineFlag(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.definitionId) + " " + c.controlIP);
        auto made = device(c.definitionId);
        if (c.mapped)
        {
            ASSERT_TRUE(made->ZmapToPhysicalDevice(DanteSite::ownId));
        }
        if (juce::String(c.controlIP).isNotEmpty())
            made->ZsetMappedControlIP(c.controlIP);

        bool ready = ! c.ready, online = false;
        juce::String targetName, errorText;
        auto targetKind = ZpushTargetUpToDate; // stands for "left alone"
        auto statusCode = ZpushStatusNone;
        const ZDeviceTables tables;
        EXPECT_TRUE(made->ZcompileDevice(tables, ready, targetName, online, targetKind, errorText, statusCode));
        EXPECT_EQ(ready, c.ready);
        EXPECT_EQ((int) targetKind, c.targetKind);
        EXPECT_EQ((int) statusCode, c.statusCode);
        EXPECT_EQ(targetName, c.targetName);
        EXPECT_EQ(online, c.online);
    }
}

TEST_F(TolvenDeviceFixture, billOfMaterialsAndPropertyRows)
{
    struct Case
    {
        std::vector<int> slots;
        int danteCard;
        const char* options;
    };
    const Case cases[] = {
        { { eightMicIn, fourLineOut, eightMicIn }, 9999999, "2 x (TC-8MI), 1 x (TC-4LO), 1 x ()" },
        { { 9999999, fourLineOut }, dante32, "1 x (TC-4LO), 1 x (TC-D32)" },
        { {}, 9999999, "1 x ()" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.options);
        auto made = device(optionSlotDevice);
        for (size_t slot = 0; slot < c.slots.size(); ++slot)
            ASSERT_TRUE(made->ZsetSlotCard((int) slot, c.slots[slot]));
        ASSERT_TRUE(made->ZsetDanteOptionCard(c.danteCard));

        ZBOMEntry entry;
        juce::OwnedArray<ZBOMEntry> list;
        bool added = false;
        int item = 0, subItem = 0;
        made->ZfillBOMList(&entry, false, added, list, true, item, subItem);
        EXPECT_EQ(entry.deviceOptions, c.options);
        EXPECT_EQ(entry.manufacturer, "Zanvor");
        EXPECT_EQ(entry.model, "Tolven DSP processor, 4 option slots, Dante option");
    }

    WarningLog log;
    juce::OwnedArray<ZBOMEntry> list;
    bool added = false;
    int item = 0, subItem = 0;
    device(optionSlotDevice)->ZfillBOMList(nullptr, false, added, list, true, item, subItem);
    EXPECT_TRUE(log.contains("ZTolvenBaseDevice::ZfillBOMList: null bomData"));

    // A named maker's texts cannot be edited; an "Unknown" maker's can, from the user's texts.
    ExtraDeviceAccess access(R"(<DEFINITION ID="799970" NAME="FOREIGN_AMP" DESC="Amplifier" MANUFACTURER="Unknown" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0"></DEFINITION>)");
    ASSERT_EQ(access.id, 799970);
    for (int id : { optionSlotDevice, access.id })
    {
        auto made = device(id, false);
        ASSERT_TRUE(made->ZComponent::ZloadXMLAttribute(*parse("<DEVICE O_MANUFACTURER=\"Acme\"/>")));
        ZObjectPropertySet properties;
        ASSERT_TRUE(made->ZfillPropertyList(properties, true, false));
        const auto* maker = properties.ZgetSlot(20);
        const auto* description = properties.ZgetSlot(42);
        ASSERT_NE(maker, nullptr);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(maker->ZgetValue().toString(), id == optionSlotDevice ? "Zanvor" : "Acme");
        EXPECT_EQ(description->ZgetValue().toString(),
                  id == optionSlotDevice ? "Tolven DSP processor, 4 option slots, Dante option" : "Amplifier");
        EXPECT_EQ(maker->ZisReadOnly(), id == optionSlotDevice);
        EXPECT_EQ(description->ZisReadOnly(), id == optionSlotDevice);
    }
}

TEST_F(TolvenDeviceFixture, danteOutputLabelsMustBeSetAndUnique)
{
    auto made = device(danteInterfaceCard);
    auto outputs = made->ZgetOutputPoints();
    juce::Array<ZIO*> dante;
    for (auto* point : outputs)
        if (point->ZgetPointType() == 2)
            dante.add(point);
    ASSERT_GE(dante.size(), 2);
    dante[0]->ZsetPointLabel("Left");
    dante[1]->ZsetPointLabel("Right");

    struct Case
    {
        const char* text;
        bool accepted;
        juce::String message;
    };
    const Case cases[] = {
        { "", false, ZgetMessageText(224) },
        { "Right", false, ZgetMessageText(225) + "Right" },
        { "Left", true, "" }, // its own current label
        { "Centre", true, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        juce::String message;
        EXPECT_EQ(made->ZpropagateLinkTag(false, dante[0], dante[0], c.text, message), c.accepted);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(ZgetMessageText(224), "Dante Output label cannot be empty. Please retry.");
}

TEST_F(TolvenDeviceFixture, aControlIPInUseNamesTheDevice)
{
    auto made = device(genericDevice);
    made->ZsetName("Projector");
    made->ZsetMappedControlIP("192.168.1.20");
    juce::String message;
    EXPECT_FALSE(made->ZcheckControlIPInUse("192.168.1.21", message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(made->ZcheckControlIPInUse("192.168.1.20", message));
    EXPECT_EQ(message, "Device Config IP address 192.168.1.20 is being used by device Projector\n\nPlease enter another IP Address.");
}

TEST_F(TolvenDeviceFixture, danteNamesAndSubscriptionsArePushedWhereTheyDiffer)
{
    DanteSite site;
    ZensureTestClasses();
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto add = [&](juce::int64 mappedId) {
        auto made = device(optionSlotDevice);
        EXPECT_TRUE(made->ZsetDanteOptionCard(dante32));
        EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::dantePointCountRow, 3));
        EXPECT_TRUE(made->ZmapToPhysicalDevice(mappedId));
        made->zsetParent(project.get());
        auto* raw = made.release();
        project->ZaddChild(raw);
        return raw;
    };
    auto* own = add(DanteSite::ownId);
    auto* feeder = add(DanteSite::feederId);

    auto dantePoints = [](const juce::Array<ZIO*>& points) {
        juce::Array<ZIO*> result;
        for (auto* point : points)
            if (point->ZgetPointType() == 2)
                result.add(point);
        return result;
    };
    const auto outputs = dantePoints(own->ZgetOutputPoints());
    const auto inputs = dantePoints(own->ZgetInputPoints());
    ASSERT_EQ(outputs.size(), 3);
    ASSERT_EQ(inputs.size(), 3);
    outputs[0]->ZsetPointLabel("Main L");
    outputs[1]->ZsetPointLabel("Main R");
    outputs[2]->ZsetPointLabel("Sub");
    inputs[0]->ZsetPointLabel("Mic 1");
    inputs[1]->ZsetPointLabel("Mic 2");
    inputs[2]->ZsetPointLabel("Spare");
    const auto feederOutputs = dantePoints(feeder->ZgetOutputPoints());
    feederOutputs[1]->ZsetPointLabel("Lobby");
    ASSERT_NE(connect(*feeder, feeder->ZgetOutputPoints().indexOf(feederOutputs[1]), *own,
                      own->ZgetInputPoints().indexOf(inputs[1])),
              nullptr);

    site.feeder->danteName = "Foyer-DT"; // its family name is "Foyer-Box"
    site.own->transmitCount = 5;
    site.own->receiveCount = 4;
    site.own->transmitNames = { "Main L", "old", "Sub", "x", "y" };
    site.own->receiveNames = { "Mic 1", "Mic 2", "old", "z" };

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_TRUE(own->ZprepareProjectPush(pushed, false, true, errorText));
    EXPECT_TRUE(site.own->calls.isEmpty());

    EXPECT_TRUE(own->ZprepareProjectPush(pushed, false, false, errorText));
    EXPECT_EQ(site.own->calls,
              juce::StringArray({ "tx 1 'Main R'", "tx 3 ''", "tx 4 ''", "clear 0", "connect 1 Foyer-DT Lobby",
                                  "rx 2 'Spare'", "clear 2", "clear 3" }));

    site.own->calls.clear();
    EXPECT_TRUE(own->ZmuteAllDanteTransmit(0, 0));
    EXPECT_TRUE(own->ZunmuteAllDanteTransmit(0, 0));
    EXPECT_EQ(site.own->calls, juce::StringArray({ "mute 0 on", "mute 1 on", "mute 2 on", "mute 0 off", "mute 1 off", "mute 2 off" }));

    // Names come back from the device only for the channels it has; huge counts index no further
    // than the name arrays.
    for (int i = 0; i < 3; ++i)
    {
        dynamic_cast<ZSystemIO*>(outputs[i])->ZsetDanteIndex(i);
        dynamic_cast<ZSystemIO*>(inputs[i])->ZsetDanteIndex(i);
    }
    site.own->transmitCount = 100000;
    site.own->receiveCount = 2;
    site.own->transmitNames = { "T0", "T1", "T2" };
    site.own->transmitLabels = { "", "Label 1", "" };
    site.own->receiveNames = { "R0", "R1" };
    int receiveCount = 0, transmitCount = 0;
    own->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    EXPECT_EQ(receiveCount, 2);
    EXPECT_EQ(transmitCount, 100000);
    EXPECT_EQ(outputs[0]->ZgetLabel(), "T0");
    EXPECT_EQ(outputs[1]->ZgetLabel(), "Label 1");
    EXPECT_EQ(outputs[2]->ZgetLabel(), "T2");
    EXPECT_EQ(inputs[0]->ZgetLabel(), "R0");
    EXPECT_EQ(inputs[1]->ZgetLabel(), "R1");
    EXPECT_EQ(inputs[2]->ZgetLabel(), "Spare");

    // A device mapped to nothing Dante-capable logs and leaves the counts alone.
    WarningLog log;
    auto plain = device(optionSlotDevice);
    receiveCount = transmitCount = -1;
    plain->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    EXPECT_EQ(receiveCount, -1);
    EXPECT_TRUE(log.contains("ZTolvenBaseDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored"));
}

TEST_F(TolvenDeviceFixture, theDrawingShowsThePictureAndTheMappingLine)
{
    DanteSite site;
    struct Case
    {
        int definitionId;
        bool mapped;
        const char* line; // empty: no mapping line
    };
    const Case cases[] = {
        { danteInterfaceCard, true, "MTEXT 5921370 Mac : 10.77.0.49 @140,107 h5" },
        { danteInterfaceCard, false, "MTEXT 12079698 Mac : Not Mapped @140,107 h5" },
        { optionSlotDevice, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScopedDXFImages images;
        auto made = device(c.definitionId);
        made->ZsetPosition(40, 600);
        if (c.mapped)
        {
            ASSERT_TRUE(made->ZmapToPhysicalDevice(DanteSite::ownId));
        }
        juce::MemoryOutputStream out;
        int handle = 1000;
        // Origin y 1000: the top edge is at 400, the bottom edge at 100.
        ASSERT_TRUE(made->ZwriteDXFEntity(out, { 0, 1000 }, { 2000, 2000 }, handle, 0));
        const auto lines = readDXFBack(out);

        // The picture hangs 19 below the top edge, centred in a box 3 right of the left edge and 4
        // narrower (196): the 160-pixel picture keeps its size.
        expectOnePicture(lines, 61, 381, 160.0);

        const auto texts = onlyEntities(lines, "MTEXT");
        EXPECT_EQ(texts.contains(c.line), juce::String(c.line).isNotEmpty()) << texts.joinIntoString("\n");
        EXPECT_EQ(texts.size(), juce::String(c.line).isNotEmpty() ? 2 : 1); // the caption besides
    }
}

TEST_F(TolvenDeviceFixture, generic3rdPartyAndMappedDevicesComeBackWithTheProject)
{
    DanteSite site;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("devices.pjxml");
    {
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        auto add = [&](int definitionId) {
            auto made = make<ZTolvenBaseDevice>(definitionId, project.get());
            EXPECT_NE(made, nullptr);
            EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
            auto* raw = made.release();
            project->ZaddChild(raw);
            return raw;
        };
        auto* generic = add(genericDevice);
        EXPECT_EQ(generic->ZgetWidth(), 250);
        EXPECT_EQ(generic->ZgetHeight(), 120);
        EXPECT_EQ(generic->ZgetNetworkViewGUIObjectID(), 410000);
        generic->ZsetMappedControlIP("10.77.0.2");
        add(701005)->ZsetName("Projector");
        auto* mapped = add(701006);
        ASSERT_TRUE(mapped->ZmapToPhysicalDevice(DanteSite::ownId));
        auto* absent = add(701006);
        ASSERT_TRUE(absent->ZmapToPhysicalDevice(DanteSite::feederId));
        ASSERT_TRUE(project->ZsaveProjectXML(file));
    }
    ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(DanteSite::feederId);

    const auto bytes = ZreadFileBytes(file);
    EXPECT_NE(bytes.find("\n<GENERIC_DEVICE DEF_ID=\"701004\""), std::string::npos);
    EXPECT_NE(bytes.find("\n<THIRD_PARTY_DEVICE DEF_ID=\"701005\""), std::string::npos);
    EXPECT_NE(bytes.find("MAPPED_CONTROL_IP=\"10.77.0.2\""), std::string::npos);
    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;

    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    EXPECT_TRUE(project->ZgetUnreadableElements().isEmpty());
    ASSERT_EQ(project->ZgetNumChildren(), 4);
    EXPECT_NE(dynamic_cast<Z3rdPartyDevice*>(project->ZgetChildAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<ZGenericDevice*>(project->ZgetChildAt(0)), nullptr);
    auto* mapped = dynamic_cast<ZTolvenBaseDevice*>(project->ZgetChildAt(2));
    auto* absent = dynamic_cast<ZTolvenBaseDevice*>(project->ZgetChildAt(3));
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(absent, nullptr);
    EXPECT_TRUE(mapped->ZisMapped()); // (the project's load ends by clearing every modified flag)
    EXPECT_FALSE(absent->ZisMapped());
    EXPECT_EQ(absent->ZgetMappedDeviceID64(), DanteSite::feederId);

    const auto copy = folder.ZgetChildFile("copy.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(copy));
    EXPECT_EQ(ZreadFileBytes(copy), bytes);
}

TEST_F(TolvenDeviceFixture, aGenericDeviceMakesThePanelsOfItsPanelFile)
{
    // The second panel of the broken file holds a child that no class makes.
    const auto screens = juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("ThirdPartyControlScreen");
    ASSERT_TRUE(screens.createDirectory());
    auto writePanelFile = [&](const char* name, int xmlType, const std::string& body) {
        juce::MemoryOutputStream stream;
        ZwriteXMLFileHeader(stream, xmlType);
        ZwriteText(juce::String::fromUTF8(body.c_str()), stream);
        ZwriteXMLFileFooter(stream);
        EXPECT_TRUE(screens.getChildFile(name).replaceWithData(stream.getData(), stream.getDataSize()));
    };
    const std::string twoPanels = "\n<TOLVEN_PANEL NAME=\"A\"></TOLVEN_PANEL>\n<OTHER/>\n<TOLVEN_PANEL NAME=\"B\"></TOLVEN_PANEL>";
    writePanelFile("zt_two.xml", 4, twoPanels);
    writePanelFile("zt_type1.xml", 1, twoPanels);
    writePanelFile("zt_broken.xml", 4,
                   "\n<TOLVEN_PANEL></TOLVEN_PANEL>\n<TOLVEN_PANEL><COMPONENT DEF_ID=\"3999999\" "
                   "COMP_ID=\"1\"></COMPONENT></TOLVEN_PANEL>");
    screens.getParentDirectory().getChildFile("zt_outside.xml").replaceWithText(
        juce::String(ZreadFileBytes(screens.getChildFile("zt_two.xml")).c_str()));

    struct Case
    {
        const char* child;
        int panels;
        bool answer;
        const char* logLine;
    };
    const Case cases[] = {
        { "zt_two.xml", 2, true, "" },
        { "zt_type1.xml", 0, false, "" },
        { "zt_missing.xml", 0, false, "" },
        { "", 0, false, "" },
        { "../zt_outside.xml", 0, false, "ZGenericDevice::ZcreateDefaultChild: Panel file name refused: ../zt_outside.xml" },
        { "zt_broken.xml", 1, false, "ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.child);
        const auto xml = juce::String("<DEFINITION ID=\"799972\" NAME=\"GEN_PANELS\" DESC=\"Generic with panels\" MANUFACTURER=\"Acme\" "
                                      "IMAGE=\"\" DRAG_CUR=\"c.cur\" BOOT_ID=\"0\" CTL_MAP=\"TRUE\" CHILD=\"")
                         + c.child + "\"></DEFINITION>";
        ExtraDeviceAccess access(xml.toRawUTF8());
        ASSERT_EQ(access.id, 799972);
        ZGenericDevice device;
        device.ZsetDefinitionID(access.id);
        device.ZobjectInitialize();
        EXPECT_TRUE(device.ZreConstructIOPointsFromDefinition());
        WarningLog log;
        auto* last = device.ZcreateDefaultChild();
        EXPECT_EQ(last != nullptr, c.answer);
        EXPECT_EQ(device.ZgetNumChildren(), c.panels);
        if (juce::String(c.logLine).isNotEmpty())
        {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        else
        {
            EXPECT_TRUE(log.lines().empty());
        }

        // The panels are saved inside the device's element and come back with it.
        const auto text = written(device);
        EXPECT_EQ(xmllintComplaint(text), "");
        auto element = parse(text);
        ASSERT_NE(element, nullptr);
        int panelElements = 0;
        for (auto* panel : element->getChildWithTagNameIterator("TOLVEN_PANEL"))
            panelElements += panel != nullptr ? 1 : 0;
        EXPECT_EQ(panelElements, c.panels);
        ZGenericDevice reloaded;
        reloaded.ZsetDefinitionID(access.id);
        reloaded.ZobjectInitialize();
        ASSERT_TRUE(reloaded.ZloadXML(*element));
        EXPECT_EQ(reloaded.ZgetNumChildren(), c.panels);
        EXPECT_EQ(written(reloaded), text);
    }
    screens.deleteRecursively();
    screens.getParentDirectory().getChildFile("zt_outside.xml").deleteFile();
}

TEST_F(TolvenDeviceFixture, aQuarvineFamilyDeviceNamesTheMakerOfItsModel)
{
    ExtraDeviceAccess access(R"(<DEFINITION ID="799973" NAME="QV_NOMAKER" DESC="No maker" MANUFACTURER="" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0"></DEFINITION>)");
    ASSERT_EQ(access.id, 799973);
    struct Case
    {
        int definitionId;
        const char* maker;
    };
    // The program's own maker stands in only when the model is unknown.
    const Case cases[] = { { optionSlotDevice, "Zanvor" }, { access.id, "" }, { 0, "Zanvor" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        ZQuarvineDevice device;
        device.ZsetDefinitionID(c.definitionId);
        EXPECT_EQ(device.ZgetManufacturerName(), c.maker);
        EXPECT_EQ(device.ZgetWidth(), 250);
        EXPECT_EQ(device.ZgetHeight(), 120);
    }
}
