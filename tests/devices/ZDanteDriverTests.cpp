#include "ZTestSupport.h"
#include "devices/ZDanteLuaDevice.h"
#include "devices/ZDevicePanelFiles.h"
#include "devices/ZZwallDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZLuaDriverTestSupport.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "services/ZGenericDSPService.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;

namespace
{
// Models of the seed catalogue.
constexpr int noDriverModel = 701002; // CTL_PCOL 9999999
constexpr int protocolModel = 950003; // generic protocol 2000003: two device parameters
constexpr int protocolWithoutParams = 950000; // protocol 2000000: one device parameter

struct DanteLog : ZLogCapture
{
    DanteLog() { ZsetLogThreshold(ZLOG_ERROR); }
    bool contains(const std::string& text) const
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

/** A Lua driver file: one driver definition (a Dante device model driven by the driver itself)
    and the driver's panels beside it. */
juce::String driverFileText(
    int id, const juce::String& extra, const juce::String& parameters, const juce::String& panels,
    const juce::String& texts = " MANUFACTURER=\"Velmora &amp; Sons\" AUTHOR=\"R. Okafor\" C_DATE=\"2024-02-03\"")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<ZANVOR_HEADER XML_TYPE=\"15\" "
           "XML_LUA_VERSION=\"1.0.0\"></ZANVOR_HEADER>\n"
           "<LIBRARY>\n<DRIVER_DEF>\n<DEFINITION ID=\""
        + juce::String(id) + "\" NAME=\"DRV_" + juce::String(id) + "\" DESC=\"Stage amplifier " + juce::String(id)
        + "\" CAT1=\"LUA\"" + texts
        + " IMAGE=\"device_dante_png\" DRAG_CUR=\"cursor_zanvor.cur\" BOOT_ID=\"0x4001\" "
          "MASTER_IO_CARD=\"CARD_CUSTOM_MASTER\""
          " VERSION=\"1.0.0\" CTL_MAP=\"TRUE\" CTL_DRIVER_TYPE=\"1\" CTL_PCOL=\""
        + juce::String(id) + "\" NUM_IN=\"2\" NUM_NET_IN=\"4\" NUM_NET_OUT=\"2\"" + extra + ">" + parameters
        + "</DEFINITION>\n</DRIVER_DEF>\n<LUA_INTERFACE_DEF>" + panels
        + "</LUA_INTERFACE_DEF>\n</LIBRARY>\n</ZANVOR>\n";
}

const juce::String twoParameters = "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Zone\" DEFAULT=\"Hall\"/>"
                                   "<DEVICE_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"2\" NAME=\"Unit\" DEFAULT=\"3\"/>";

juce::String panelElement(const char* tag, const char* name, const juce::String& body = {})
{
    return juce::String("\n<") + tag + " DEF_ID=\"130020\" NAME=\"" + name + "\">" + body + "</" + tag + ">";
}

/** A child that makes the panel's load fail: no class has this id. */
const juce::String brokenChild = "<COMPONENT DEF_ID=\"3999999\" COMP_ID=\"1\"></COMPONENT>";

/** The seed libraries, an empty driver cache and no panel files; what a test installs goes again. */
struct DanteDriverFixture : public ::testing::Test
{
    DanteDriverFixture()
    {
        ZensureTestClasses();
        cacheFolder().deleteRecursively();
        cacheFolder().createDirectory();
        ZDevicePanelFiles::ZgetFolder().deleteRecursively();
        manager().ZloadDefinitionLibraries();
    }

    ~DanteDriverFixture() override
    {
        manager().ZclearDefinitionLibraries();
        cacheFolder().deleteRecursively();
        cacheFolder().createDirectory();
        ZDevicePanelFiles::ZgetFolder().deleteRecursively();
    }

    static ZDefinitionLibraryManager& manager() { return ZDefinitionLibraryManager::Zget(); }
    static juce::File cacheFolder() { return juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFolder()); }

    /** Installs a driver file into both libraries, from the cache folder (an installed driver) or
        from elsewhere (known from a list, not installed). */
    static void installDriver(int id, const juce::String& text, bool cached = true)
    {
        const auto file = cached ? cacheFolder().getChildFile(ZLuaDeviceDriverDefinition::ZgetCacheFileName(id))
                                 : cacheFolder().getSiblingFile("uncached_" + juce::String(id) + ".xml");
        ASSERT_TRUE(file.replaceWithText(text));
        ASSERT_TRUE(manager().ZgetTolvenDeviceLibrary().ZreInstallLuaDriverDeviceXML(file.getFullPathName()));
        ASSERT_TRUE(manager().ZgetLuaDriverLibrary().ZinstallLuaDriverXML(file.getFullPathName()));
        if (! cached)
            file.deleteFile();
    }

    template <typename Device = ZDanteDevice>
    static std::unique_ptr<Device> device(int definitionId)
    {
        auto made = std::make_unique<Device>();
        made->ZsetDefinitionID(definitionId);
        made->ZobjectInitialize();
        EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        return made;
    }

    static void writePanelFile(const juce::String& name, int xmlType, const juce::String& body)
    {
        const auto folder = ZDevicePanelFiles::ZgetFolder();
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(folder.getChildFile(name).replaceWithText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<ZANVOR_HEADER XML_TYPE=\"" + juce::String(xmlType)
            + "\"></ZANVOR_HEADER>" + body + "\n</ZANVOR>\n"));
    }

    /** A device definition of the extra model id with the given control attributes. */
    static int addModel(int id, const juce::String& attributes)
    {
        auto element = ZreadXMLTextForTest("<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"M" + juce::String(id)
                                           + "\" DESC=\"Model\" MANUFACTURER=\"Acme\" IMAGE=\"\" DRAG_CUR=\"c.cur\""
                                             " BOOT_ID=\"0x4001\" MASTER_IO_CARD=\"CARD_CUSTOM_MASTER\" DANTE=\"TRUE\" "
                                           + attributes + "></DEFINITION>");
        return element != nullptr && manager().ZgetTolvenDeviceLibrary().ZreloadComponentDefinition(*element) ? id : 0;
    }

    static std::unique_ptr<juce::XmlElement> ZreadXMLTextForTest(const juce::String& text)
    {
        return juce::parseXML(text);
    }
};

} // namespace

//==============================================================================
TEST_F(DanteDriverFixture, theDriverAttributeListComesFromTheModelsDriverAndIsKept)
{
    installDriver(4000101, driverFileText(4000101, {}, twoParameters, {}));
    installDriver(4000102, driverFileText(4000102, {}, {}, {}));
    struct Case
    {
        const char* what;
        int model;
        int values; // -1: no list
        int definitions; // -1: no definition list
    };
    const Case cases[] = {
        { "no driver", noDriverModel, -1, -1 },
        { "generic protocol with two device parameters", protocolModel, 2, 2 },
        { "generic protocol with one", protocolWithoutParams, 1, 1 },
        { "Lua driver with two parameters", 4000101, 2, 2 },
        { "Lua driver without parameters", 4000102, -1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = ZDanteLuaDevice::ZisDriverId(c.model)
            ? std::unique_ptr<ZDanteDevice>(device<ZDanteLuaDevice>(c.model))
            : device(c.model);
        auto* list = made->ZgetControlDriverAttributes();
        EXPECT_EQ(list != nullptr ? list->ZgetCount() : -1, c.values);
        EXPECT_EQ(made->ZgetControlDriverAttributes(), list) << "built once, then kept";
        const auto* definitions = made->ZgetControlDriverDefinition();
        EXPECT_EQ(definitions != nullptr ? (int) definitions->size() : -1, c.definitions);
    }

    // The Lua driver's defaults, typed by their parameters.
    auto lua = device<ZDanteLuaDevice>(4000101);
    const auto* list = lua->ZgetControlDriverAttributes();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ZgetValueText(0), "Hall");
    EXPECT_EQ(list->ZgetValueText(1), "3");
}

TEST_F(DanteDriverFixture, devicesWithDriversComeBackFromTheirElementsByteForByte)
{
    installDriver(4000101, driverFileText(4000101, {}, twoParameters, {}));
    installDriver(4500101, driverFileText(4500101, " SIGN=\"6f1e0c2d9a8b7c6d5e4f30211a2b3c4d\"", twoParameters, {}));

    struct Case
    {
        const char* what;
        int model;
        const char* attributes; // expected in the start tag
    };
    const Case cases[] = {
        { "generic protocol", protocolModel, "" },
        { "official Lua driver", 4000101,
          " LUA_MANF=\"Velmora &amp; Sons\" LUA_AUTHOR=\"R. Okafor\" LUA_CDATE=\"2024-02-03\" LUA_DESC=\"Stage "
          "amplifier 4000101\">" },
        { "custom Lua driver", 4500101,
          " LUA_MANF=\"Velmora &amp; Sons\" LUA_AUTHOR=\"R. Okafor\" LUA_CDATE=\"2024-02-03\" LUA_DESC=\"Stage "
          "amplifier 4500101\""
          " LUA_SIGN=\"6f1e0c2d9a8b7c6d5e4f30211a2b3c4d\">" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool lua = ZDanteLuaDevice::ZisDriverId(c.model);
        auto makeDevice = [&]() -> std::unique_ptr<ZDanteDevice>
        {
            if (lua)
                return device<ZDanteLuaDevice>(c.model);
            return device(c.model);
        };
        auto original = makeDevice();
        ASSERT_TRUE(original->ZsetMappedControlIP("10.77.0.2"));
        auto* list = original->ZgetControlDriverAttributes();
        ASSERT_NE(list, nullptr);

        const auto text = written(*original);
        EXPECT_EQ(xmllintComplaint(text), "");
        EXPECT_NE(text.find(c.attributes), std::string::npos) << text;
        // The driver's values follow the children, before the closing tag.
        const auto values = text.find("\n<DEV_ATTR ");
        ASSERT_NE(values, std::string::npos) << text;
        EXPECT_GT(values, text.find("\n<DEVICE_IO_CARD")) << text;

        auto element = parse(text);
        ASSERT_NE(element, nullptr);
        auto copy =
            lua ? std::unique_ptr<ZDanteDevice>(std::make_unique<ZDanteLuaDevice>()) : std::make_unique<ZDanteDevice>();
        copy->ZsetDefinitionID(c.model);
        copy->ZobjectInitialize();
        ASSERT_TRUE(copy->ZloadXML(*element));
        EXPECT_EQ(written(*copy), text);
    }
}

TEST_F(DanteDriverFixture, aLuaDeviceWhoseDriverIsGoneWritesOnlyTheCommonAttributes)
{
    const auto saved =
        "\n<DANTE_DEVICE DEF_ID=\"4000103\" LUA_MANF=\"Old &amp; Co\" LUA_DESC=\"Old amp\" LUA_AUTHOR=\"A\" "
        "LUA_CDATE=\"2020-01-01\" LUA_SIGN=\"abc\"></DANTE_DEVICE>";
    auto element = parse(saved);
    ASSERT_NE(element, nullptr);
    ZDanteLuaDevice device;
    device.ZsetDefinitionID(4000103);
    device.ZobjectInitialize();
    ASSERT_TRUE(device.ZloadXML(*element));
    EXPECT_EQ(device.ZgetLuaManufacturer(), "Old & Co");
    EXPECT_EQ(device.ZgetLuaSignature(), "abc");

    const auto text = written(device);
    EXPECT_EQ(text.find("LUA_"), std::string::npos) << text;
    EXPECT_EQ(xmllintComplaint(text), "");
    EXPECT_EQ(device.ZgetLuaDescription(), "Old amp") << "the texts read stay for the driver check";
}

TEST_F(DanteDriverFixture, theDriverCheckFindsCustomDriversBySignatureAndNamesMissingOnes)
{
    // "Aa" and "BB" have one string hash: signatures built from them collide in a hash-keyed index.
    ZSystemSettings::Zget().ZinitDefaults();
    ZsetTextLanguage(ZTEXT_ENGLISH);
    installDriver(4500110, driverFileText(4500110, " SIGN=\"AaAa\"", {}, {}));
    installDriver(4500111, driverFileText(4500111, " SIGN=\"BBBB\"", {}, {}));
    installDriver(4000110, driverFileText(4000110, {}, {}, {}));
    installDriver(4000111, driverFileText(4000111, {}, {}, {}), false);
    ASSERT_EQ(juce::String("AaAa").hashCode(), juce::String("BBBB").hashCode());

    const juce::String details =
        "\n      - Description :Old amp\n      - Manufacturer :Old Co\n      - Author :A. Writer"
        "\n      - Create Date :2020-01-01";
    struct Case
    {
        const char* what;
        int id;
        const char* signature;
        bool answer;
        int driverId;
        bool changed;
        juce::String message;
    };
    const Case cases[] = {
        { "custom driver reinstalled under another id", 4500020, "BBBB", true, 4500111, true, "" },
        { "the other signature of the hash", 4500021, "AaAa", true, 4500110, true, "" },
        { "custom driver under its own id", 4500111, "BBBB", true, 4500111, false, "" },
        { "unknown custom driver", 4500022, "CCCC", false, 0, false, ZgetMessageText(467) + "4500022" + details },
        { "installed official driver", 4000110, "", true, 0, false, "" },
        { "official driver not installed", 4000111, "", false, 0, false,
          ZgetMessageText(466) + "4000111" + details + ZgetMessageText(468) },
        { "official driver not known", 4000112, "", false, 0, false,
          ZgetMessageText(466) + "4000112" + details + ZgetMessageText(468) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto saved = juce::String("\n<DANTE_DEVICE DEF_ID=\"") + juce::String(c.id)
            + "\" LUA_MANF=\"Old Co\" LUA_DESC=\"Old amp\" LUA_AUTHOR=\"A. Writer\" LUA_CDATE=\"2020-01-01\" "
              "LUA_SIGN=\""
            + c.signature + "\"></DANTE_DEVICE>";
        auto element = parse(saved.toStdString());
        ASSERT_NE(element, nullptr);
        ZDanteLuaDevice device;
        device.ZsetDefinitionID(c.id);
        device.ZobjectInitialize();
        ASSERT_TRUE(device.ZloadXML(*element));

        int driverId = -1;
        bool changed = true;
        juce::String message;
        EXPECT_EQ(device.ZcheckValidCustomLuaDriver(driverId, changed, message), c.answer);
        EXPECT_EQ(driverId, c.driverId);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(message, c.message);
        if (c.answer && c.changed)
        {
            // The loader then moves the device to the driver it found.
            device.ZsetDefinitionID(driverId);
            EXPECT_EQ(device.ZgetDefinitionID(), driverId);
            EXPECT_EQ(device.ZgetTolvenDefinition(), manager().ZgetDefinition(driverId));
        }
    }

    DanteLog log;
    ZDanteLuaDevice notADriver;
    notADriver.ZsetDefinitionID(protocolModel);
    int driverId = -1;
    bool changed = true;
    juce::String message;
    EXPECT_FALSE(notADriver.ZcheckValidCustomLuaDriver(driverId, changed, message));
    EXPECT_EQ(driverId, 0);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(log.contains("ZDanteLuaDevice::ZcheckValidCustomLuaDriver: Object ID not Lua device : 950003"));
}

TEST_F(DanteDriverFixture, aLuaDeviceTakesItsPointCountsFromTheDriverModel)
{
    installDriver(4000120, driverFileText(4000120, {}, {}, {}));
    auto made = device<ZDanteLuaDevice>(4000120);
    const auto count = [&](int pointType, bool inputs)
    {
        int n = 0;
        for (auto* point : inputs ? made->ZgetInputPoints() : made->ZgetOutputPoints())
            n += point->ZgetPointType() == pointType ? 1 : 0;
        return n;
    };
    // NUM_IN 2 (the card's first kind, 4) and NUM_NET_IN 4 in, NUM_NET_OUT 2 out (network audio, 2).
    EXPECT_EQ(count(4, true), 2);
    EXPECT_EQ(count(2, true), 4);
    EXPECT_EQ(count(2, false), 2);
    EXPECT_EQ(count(4, false), 0);
}

TEST_F(DanteDriverFixture, theFactoryMakesLuaDevicesOfTheDriverIdsOnly)
{
    for (int id : { 4000000, 4500000, 5999999 })
        EXPECT_NE(make<ZDanteLuaDevice>(id), nullptr) << id;
    EXPECT_EQ(make<ZDanteLuaDevice>(3999999), nullptr);
}

//==============================================================================
namespace
{
/** Stands in for the run-time panel view until the view class exists: remembers its panel. */
class TestControlDisplayDouble : public ZModelTest::TestBlock
{
public:
    ZBaseObject* shown = nullptr;
};
} // namespace

TEST_F(DanteDriverFixture, defaultPanelsComeFromThePanelFileOrTheDriverFile)
{
    ZObjectFactory::ZScopedTestClass displays { ZObjectFactory::Zget(),
                                                "TestControlDisplayDouble",
                                                { ZControlPanelContainer::controlDisplayDefinitionId },
                                                [](const ZFactoryArgument& argument) -> ZFactoryObject*
                                                {
                                                    auto* display = new TestControlDisplayDouble();
                                                    display->shown = argument.object;
                                                    return display;
                                                } };

    const auto twoPanels =
        panelElement("TOLVEN_PANEL", "Main") + "\n<OTHER/>" + panelElement("TOLVEN_PANEL", "Presets");
    writePanelFile("dv_two.xml", 4, twoPanels);
    writePanelFile("dv_type1.xml", 1, twoPanels);
    writePanelFile("dv_broken.xml", 4,
                   panelElement("TOLVEN_PANEL", "Good") + panelElement("TOLVEN_PANEL", "Bad", brokenChild));
    ZDevicePanelFiles::ZgetFolder()
        .getSiblingFile("dv_outside.xml")
        .replaceWithText(ZDevicePanelFiles::ZgetFolder().getChildFile("dv_two.xml").loadFileAsString());

    installDriver(
        4000130,
        driverFileText(4000130, {}, {}, panelElement("LUA_PANEL", "Driver A") + panelElement("LUA_PANEL", "Driver B")));
    installDriver(4000131,
                  driverFileText(4000131, {}, {},
                                 panelElement("LUA_PANEL", "Good") + panelElement("LUA_PANEL", "Bad", brokenChild)));
    installDriver(4000132, driverFileText(4000132, {}, {}, {}));
    // A driver whose cache file went bad after it was installed.
    installDriver(4000133, driverFileText(4000133, {}, {}, panelElement("LUA_PANEL", "A")));
    cacheFolder().getChildFile("Lua_4000133.xml").replaceWithText("<ZANVOR><ZANVOR_HEADER XML_TYPE=\"15\"/><LIBRARY>");
    // A driver that is known but has no cache file.
    installDriver(4000134, driverFileText(4000134, {}, {}, panelElement("LUA_PANEL", "A")), false);

    const std::string missing = "ZDanteDevice::ZcreateDefaultChild: Cannot locate panel config. Aborted!";
    const std::string broken = "ZDanteDevice::ZcreateDefaultChild: Error loading panel. Aborted!";
    const std::string brokenDriver = "ZDanteDevice::ZcreateDefaultChild: Error loading Lua driver panel. Aborted!";
    struct Case
    {
        const char* what;
        juce::String model; // a definition's control attributes, or a driver id
        juce::StringArray panels;
        bool answer;
        std::string logLine;
    };
    const Case cases[] = {
        { "panel file", "CHILD=\"dv_two.xml\"", { "Main", "Presets" }, true, "" },
        { "empty CHILD", "CHILD=\"\"", {}, false, "" },
        { "no CHILD", "701002", {}, false, "" },
        { "file of another type", "CHILD=\"dv_type1.xml\"", {}, false, missing },
        { "missing file", "CHILD=\"dv_none.xml\"", {}, false, missing },
        { "name leaving the folder", "CHILD=\"../dv_outside.xml\"", {}, false, missing },
        { "a panel that does not load", "CHILD=\"dv_broken.xml\"", { "Good" }, false, broken },
        { "Lua driver file", "4000130", { "Driver A", "Driver B" }, true, "" },
        { "Lua driver panel that does not load", "4000131", { "Good" }, false, brokenDriver },
        { "Lua driver without panels", "4000132", {}, false, "" },
        { "broken Lua driver file", "4000133", {}, false, brokenDriver },
        { "Lua driver without cache file", "4000134", {}, false, "" },
    };
    int nextModel = 799940;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool seed = c.model.containsOnly("0123456789");
        const int id = seed ? c.model.getIntValue() : addModel(nextModel++, c.model);
        ASSERT_NE(id, 0);
        const bool lua = ZDanteLuaDevice::ZisDriverId(id);
        auto made = lua ? std::unique_ptr<ZDanteDevice>(device<ZDanteLuaDevice>(id)) : device(id);

        DanteLog log;
        auto* last = made->ZcreateDefaultChild();
        EXPECT_EQ(last != nullptr, c.answer);
        juce::StringArray names;
        for (auto* child : made->ZgetChildren())
        {
            auto* madePanel = dynamic_cast<ZTolvenControlPanelContainer*>(child);
            ASSERT_NE(madePanel, nullptr);
            names.add(madePanel->ZgetName());
        }
        EXPECT_EQ(names, c.panels) << names.joinIntoString("|");
        if (c.answer)
        {
            EXPECT_EQ(last, made->ZgetChildren().getLast());
        }
        if (c.logLine.empty())
        {
            EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines().front());
        }
        else
        {
            EXPECT_TRUE(log.contains(c.logLine));
        }

        // The panels' views, in display order, with their names.
        juce::OwnedArray<ZBaseObject> views;
        juce::StringArray viewNames;
        EXPECT_TRUE(made->ZcreateObjectControlPanel(nullptr, views, viewNames));
        EXPECT_EQ(viewNames, c.panels);
        ASSERT_EQ(views.size(), c.panels.size());
        for (int i = 0; i < views.size() && displays.ZisInstalled(); ++i)
        {
            auto* view = dynamic_cast<TestControlDisplayDouble*>(views[i]);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->shown, made->ZgetChildren()[i]);
        }
    }
    ZDevicePanelFiles::ZgetFolder().getSiblingFile("dv_outside.xml").deleteFile();
}

//==============================================================================
TEST_F(DanteDriverFixture, aPushStartsTheLuaDriverForAnIPv4ControlAddressOnly)
{
    ZLuaDriverTest::DriverRun run;
    installDriver(4000140, driverFileText(4000140, " LUA_SCRIPT=\"x = 1\"", twoParameters, {}));
    const juce::String refused = ZgetMessageText(394);
    struct Case
    {
        const char* what;
        const char* address;
        bool answer;
        int drivers;
        bool refusedText;
    };
    const Case cases[] = {
        { "device address", "10.77.0.2", true, 1, false },
        { "no address", "no-ip", false, 0, true },
        { "host name", "amp.example", false, 0, true },
        { "no control address", "", true, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = device<ZDanteLuaDevice>(4000140);
        if (juce::String(c.address).isNotEmpty())
        {
            made->ZsetMappedControlIP(c.address);
        }
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_EQ(made->ZprepareProjectPush(pushed, false, false, errorText), c.answer);
        EXPECT_EQ(ZLuaDriverTest::DriverRun::manager().ZgetDriverCount(), c.drivers);
        EXPECT_EQ(errorText.contains(refused), c.refusedText) << errorText;
        if (c.drivers > 0)
        {
            EXPECT_NE(ZLuaDriverTest::DriverRun::manager().ZgetLuaProcessorForIPAddress(c.address), nullptr);
        }
        ZLuaDriverTest::DriverRun::manager().ZstopAllLuaDrivers();
    }
}

TEST_F(DanteDriverFixture, aPushRegistersTheGenericProtocolForTheDevicesAddress)
{
    // The projector's protocol talks TCP without start messages: registering builds its message
    // sets and sends nothing.
    auto* service = ZGenericDSPService::ZgetInstance();
    ASSERT_NE(service, nullptr);
    service->ZclearGenericProtocolProcessing();
    ASSERT_EQ(service->ZgetNumMessageSets(), 0);

    auto made = device(protocolWithoutParams);
    ASSERT_TRUE(made->ZhasControlMap());
    made->ZsetMappedControlIP("10.77.0.2");
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_TRUE(made->ZprepareProjectPush(pushed, false, false, errorText)) << errorText;
    EXPECT_GT(service->ZgetNumMessageSets(), 0);
    EXPECT_TRUE(errorText.isEmpty()) << errorText;
    service->ZclearGenericProtocolProcessing();
}

TEST_F(DanteDriverFixture, aPushRegistersNoGenericProtocolForATextThatIsNoAddress)
{
    auto made = device(protocolModel);
    made->ZsetMappedControlIP("no-ip");
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    DanteLog log;
    EXPECT_FALSE(made->ZprepareProjectPush(pushed, false, false, errorText));
    EXPECT_TRUE(errorText.contains(ZgetMessageText(394) + " no-ip")) << errorText;
    EXPECT_TRUE(log.contains("ZDanteDevice::ZprepareProjectPush: Control IP refused, no driver started: no-ip"));

    // A model without a driver pushes as before.
    auto plain = device(noDriverModel);
    plain->ZsetMappedControlIP("no-ip");
    EXPECT_TRUE(plain->ZprepareProjectPush(pushed, false, false, errorText));
}

TEST_F(DanteDriverFixture, anOpenedProjectMovesDevicesToTheirReinstalledDriversAndTheControlsBoundToThemFollow)
{
    ZSystemSettings::Zget().ZinitDefaults();
    ZsetTextLanguage(ZTEXT_ENGLISH);
    installDriver(4500111, driverFileText(4500111, " SIGN=\"BBBB\"", {}, {}));
    installDriver(4000110, driverFileText(4000110, {}, {}, {}));

    /** A project of Lua devices as saved elsewhere (their ids and signatures), and a wall panel
        device with a dial of each Lua device's driver. */
    struct Site
    {
        std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(130001);
        ZZwallDevice* wall = nullptr;
        juce::Array<ZControlBaseComponent*> dials;

        ZDanteLuaDevice* addLuaDevice(int id, const juce::String& signature)
        {
            auto element = parse(("\n<DANTE_DEVICE DEF_ID=\"" + juce::String(id) + "\" LUA_DESC=\"Old amp\" LUA_SIGN=\""
                                  + signature + "\"></DANTE_DEVICE>")
                                     .toStdString());
            auto device = std::make_unique<ZDanteLuaDevice>();
            device->ZsetDefinitionID(id);
            device->ZobjectInitialize();
            EXPECT_TRUE(element != nullptr && device->ZloadXML(*element));
            auto* added = project->ZadoptChild(std::move(device));
            if (wall == nullptr)
            {
                wall = project->ZadoptChild(make<ZZwallDevice>(ZZwallDevice::definitionId, project.get()));
                EXPECT_NE(wall->ZcreateDefaultChild(), nullptr);
            }
            auto* page = wall->ZgetChildrenOfType<ZControlPanelContainer>().getFirst();
            auto dial = make<ZControlBaseComponent>(112000, page);
            dial->ZcreateGenericParameter();
            dynamic_cast<ZDSPGenericParameterID*>(dial->ZgetParameter(0))->ZsetDevicePermID(added->ZgetCompID());
            dial->ZsetGenericDriverID(id);
            dials.add(page->ZadoptChild(std::move(dial)));
            return added;
        }
    };

    {
        SCOPED_TRACE("a custom driver installed again under another id");
        Site site;
        auto* moved = site.addLuaDevice(4500020, "BBBB");
        auto* official = site.addLuaDevice(4000110, "");
        bool changed = false;
        juce::String errors;
        EXPECT_TRUE(site.project->ZupdateLuaDeviceDefinitions(changed, errors)) << errors;
        EXPECT_TRUE(changed);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(moved->ZgetDefinitionID(), 4500111);
        EXPECT_EQ(official->ZgetDefinitionID(), 4000110);
        const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(site.dials[0]->ZgetParameter(0));
        EXPECT_EQ((int) generic->ZgetProtocol(), 4500111) << "the wall's dial follows its device";
        generic = dynamic_cast<const ZDSPGenericParameterID*>(site.dials[1]->ZgetParameter(0));
        EXPECT_EQ((int) generic->ZgetProtocol(), 4000110) << "a device that stayed keeps its dials";
        EXPECT_EQ(site.wall->ZgetInstalledDrivers(), juce::Array<int>({ 4500111, 4000110 }));
    }
    {
        SCOPED_TRACE("drivers missing here");
        Site site;
        site.addLuaDevice(4500022, "CCCC");
        site.addLuaDevice(4000111, "");
        bool changed = true;
        juce::String errors;
        EXPECT_FALSE(site.project->ZupdateLuaDeviceDefinitions(changed, errors));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(errors.startsWith(ZgetMessageText(467) + "4500022")) << errors;
        EXPECT_TRUE(errors.contains("\n\n" + ZgetMessageText(466) + "4000111")) << errors << ": both are named";
    }
}
