#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZZwallDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZMemoryBlockText.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZControlZWallControlComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZProcessSetup.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using namespace ZModelTest;
using namespace ZPanelDeviceTest;

namespace
{
constexpr int zw8 = ZZwallDevice::definitionId, zwpm = ZZWPMertoDevice::definitionId;

struct ZwallFixture : public ::testing::Test
{
    ZwallFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        restartProxyManagers();
    }

    ~ZwallFixture() override
    {
        restartProxyManagers();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** Keys bound to drivers and re-mapped reach the DSP proxy and Lua driver managers; each test
        starts and ends without them. */
    static void restartProxyManagers()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
    }

    /** A device of the model as the project makes one, with its template page. */
    static std::unique_ptr<ZZwallDevice> newDevice(int model = zw8, ZBaseObject* parent = nullptr)
    {
        auto device = make<ZZwallDevice>(model, parent);
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
        {
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        }
        return device;
    }

    static ZWallPanelContainer* panelOf(ZZwallDevice& device)
    {
        return dynamic_cast<ZWallPanelContainer*>(device.ZgetChildAt(0));
    }

    /** The page's keys in child order. */
    static juce::Array<ZControlZWallControlComponent*> keysOf(ZZwallDevice& device)
    {
        auto* panel = panelOf(device);
        return panel != nullptr ? panel->ZgetChildrenOfType<ZControlZWallControlComponent>()
                                : juce::Array<ZControlZWallControlComponent*>();
    }

    /** Binds the key to a generic-protocol parameter of the protocol. */
    static void bindToProtocol(ZControlZWallControlComponent& key, int protocolId)
    {
        key.ZcreateGenericParameter();
        bool changed = false;
        dynamic_cast<ZDSPGenericParameterID*>(key.ZgetParameter(0))->ZsetProtocol(protocolId, changed);
    }

    /** Binds the key to a parameter of the Lua driver. */
    static void bindToDriver(ZControlZWallControlComponent& key, int driverId)
    {
        key.ZcreateGenericParameter();
        key.ZsetGenericDriverID(driverId);
    }

    ZScriptedAlerts alerts;
};

//==============================================================================
// The templates of the catalogue's ZWall models, authored with the program's own panel writer.

struct WallTemplate
{
    const char* file;
    int model;
    const char* title;
    int columns, keys;
};

const std::vector<WallTemplate>& wallTemplates()
{
    static const std::vector<WallTemplate> templates { { "ZW8.xml", zw8, "ZW-8", 2, 8 },
                                                       { "ZWPM.xml", zwpm, "ZWP-M", 2, 4 } };
    return templates;
}

/** One page of 800 x 600: a title label above the keys "Item 1" ... numbered from 0, in columns. */
std::string writtenTemplate(const WallTemplate& layout)
{
    auto panel = make<ZWallPanelContainer>(ZZwallDevice::panelDefinitionId);
    EXPECT_NE(panel, nullptr);
    panel->ZsetName("ZWall Panel");

    auto title = make<ZDrawingLabelComponent>(112100);
    auto titleElement = parse("<COMPONENT DEF_ID=\"112100\" X=\"40\" Y=\"20\" WIDTH=\"720\" HEIGHT=\"40\" LABEL_TEXT=\""
                              + std::string(layout.title) + "\"/>");
    EXPECT_TRUE(title->ZloadXML(*titleElement));
    panel->ZadoptChild(std::move(title));

    const int rows = (layout.keys + layout.columns - 1) / layout.columns;
    const int width = 720 / layout.columns - 20, height = 500 / rows / 10 * 10 - 20;
    for (int n = 0; n < layout.keys; ++n)
    {
        const auto label = "Item " + std::to_string(n + 1);
        const int x = 40 + (n % layout.columns) * (width + 20), y = 80 + (n / layout.columns) * (height + 20);
        auto element =
            parse("<COMPONENT DEF_ID=\"113003\" X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y)
                  + "\" WIDTH=\"" + std::to_string(width) + "\" HEIGHT=\"" + std::to_string(height) + "\" CTRL_DESC=\""
                  + label + "\" ZWALL_LABEL=\"" + label + "\" CONTROLLER_ID=\"" + std::to_string(n) + "\"/>");
        auto key = make<ZControlZWallControlComponent>(ZControlZWallControlComponent::definitionId);
        EXPECT_TRUE(key->ZloadXML(*element));
        panel->ZadoptChild(std::move(key));
    }

    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteXMLFileHeader(stream, ZZwallDevice::sideFileType));
    EXPECT_TRUE(panel->ZwriteXML(stream, 1, 0, 0));
    EXPECT_TRUE(ZwriteXMLFileFooter(stream));
    return stream.toString().toStdString();
}
} // namespace

TEST_F(ZwallFixture, bothTemplatesAreWhatThePanelWriterWritesAndLoadIntoANewDeviceOfTheirModel)
{
    // ZANVOR_WRITE_ZWALL_TEMPLATES=1 rewrites the committed templates after a layout change.
    const bool rewrite = juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_ZWALL_TEMPLATES", {}).isNotEmpty();
    if (rewrite)
        for (const auto& layout : wallTemplates())
        {
            const auto bytes = writtenTemplate(layout);
            const auto committed = ZgetSourceTreeFolder().getChildFile("resources/panels").getChildFile(layout.file);
            ASSERT_TRUE(committed.replaceWithData(bytes.data(), bytes.size()));
        }

    ZTempFolder folder;
    for (const auto& layout : wallTemplates())
    {
        SCOPED_TRACE(layout.file);
        const auto bytes = writtenTemplate(layout);

        // The frame names the version that wrote it; the page is compared from its element on.
        const auto resource = juce::String(layout.file).replaceCharacter('.', '_');
        int size = 0;
        const char* embedded = ZgetNamedResource(resource.toRawUTF8(), size);
        ASSERT_NE(embedded, nullptr) << "run with ZANVOR_WRITE_ZWALL_TEMPLATES=1 to write it";
        const auto kept = std::string(embedded, (size_t) size);
        const auto pageStart = bytes.find("\n<ZWALL_PANEL");
        ASSERT_NE(pageStart, std::string::npos);
        EXPECT_EQ(kept.substr(std::min(kept.size(), kept.find("\n<ZWALL_PANEL"))), bytes.substr(pageStart));

        const auto file = folder.ZgetChildFile(layout.file);
        ASSERT_TRUE(file.replaceWithData(embedded, (size_t) size));
        juce::String lint;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;

        const auto* model = dynamic_cast<const ZTolvenDeviceDefinition*>(
            ZDefinitionLibraryManager::Zget().ZgetDefinition(layout.model));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ZgetDefaultChildren(), resource);

        auto device = newDevice(layout.model);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->ZgetNumChildren(), 1);
        ASSERT_NE(panelOf(*device), nullptr);
        EXPECT_EQ(panelOf(*device)->ZgetChildrenOfType<ZDrawingLabelComponent>().size(), 1);
        const auto keys = keysOf(*device);
        ASSERT_EQ(keys.size(), layout.keys);
        for (int n = 0; n < keys.size(); ++n)
        {
            EXPECT_EQ(keys[n]->ZgetWallLabel(), "Item " + juce::String(n + 1));
            EXPECT_EQ((int) keys[n]->ZgetControllerID(), n);
            EXPECT_EQ(keys[n]->ZgetParameterCount(), 0);
        }
    }
}

TEST_F(ZwallFixture, aNewDeviceIsOfItsClassWithTheWallDocumentSize)
{
    const struct
    {
        int model;
        bool merto;
    } rows[] = { { zw8, false }, { zwpm, true } };
    for (const auto& row : rows)
    {
        auto device = newDevice(row.model);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(dynamic_cast<ZZWPMertoDevice*>(device.get()) != nullptr, row.merto);
        EXPECT_EQ(device->ZgetContainerWidth(), 200);
        EXPECT_EQ(device->ZgetContainerHeight(), 800);
        EXPECT_EQ(device->ZgetElementTag(), "ZWALL_DEVICE");
        EXPECT_EQ(device->ZgetGUITypeID(), 400013);
    }

    // A model without its template: no child and the line.
    auto bare = std::make_unique<ZZwallDevice>();
    LineLog log;
    EXPECT_EQ(bare->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(bare->ZgetNumChildren(), 0);
    EXPECT_EQ(log.count("ZZwallDevice::ZcreateDefaultChild: Error creating child ZWall panel"), 1);
}

//==============================================================================
TEST_F(ZwallFixture, theElementRoundTripsByteExactAndLeavesEmptyFieldsOut)
{
    juce::MemoryBlock logo;
    for (int i = 0; i < 300; ++i)
        logo.append("\x89PNG\0\xff", 6);

    const struct
    {
        const char* name;
        const char *password, *controlPassword, *logoName;
        bool withLogoData;
        juce::Array<int> drivers;
        const char* attributes;
    } rows[] = {
        { "bare", "", "", "", false, {}, nullptr },
        { "full",
          "1234",
          "0007",
          "Lobby & \"Hall\" <logo>",
          true,
          { 3, 3, 5 },
          " PASSWORD=\"1234\" CTRL_PASSWORD=\"0007\" LOGO=\"Lobby &amp; &quot;Hall&quot; &lt;logo&gt;\" "
          "LOGO_DATA=\"1800." },
        { "stored as read", "12a", "", "", false, { -4500001 }, " PASSWORD=\"12a\" INSTALLED_DRIVERS=\"-4500001\">" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto element = parse(written(*newDevice()));
        ASSERT_NE(element, nullptr);
        element->setAttribute("PASSWORD", row.password);
        element->setAttribute("CTRL_PASSWORD", row.controlPassword);
        element->setAttribute("LOGO", row.logoName);
        if (row.withLogoData)
            element->setAttribute("LOGO_DATA", logo.toBase64Encoding());
        juce::StringArray drivers;
        for (const int id : row.drivers)
            drivers.add(juce::String(id));
        element->setAttribute("INSTALLED_DRIVERS", drivers.joinIntoString(" "));
        for (const char* key : { "PASSWORD", "CTRL_PASSWORD", "LOGO", "INSTALLED_DRIVERS" })
            if (element->getStringAttribute(key).isEmpty())
                element->removeAttribute(key);

        auto device = make<ZZwallDevice>(zw8);
        ASSERT_TRUE(device->ZloadXML(*element));
        EXPECT_EQ(device->ZgetPassword(), row.password);
        EXPECT_EQ(device->ZgetControlPassword(), row.controlPassword);
        EXPECT_EQ(device->ZgetLogo(), row.logoName);
        if (row.withLogoData)
        {
            EXPECT_EQ(device->ZgetLogoData(), logo);
        }
        else
        {
            EXPECT_TRUE(device->ZgetLogoData().isEmpty());
        }
        EXPECT_EQ(device->ZgetInstalledDrivers(), row.drivers);
        ASSERT_NE(panelOf(*device), nullptr);

        const auto text = written(*device);
        EXPECT_EQ(text.rfind("\n<ZWALL_DEVICE DEF_ID=\"701021\"", 0), 0u) << text.substr(0, 80);
        EXPECT_NE(text.find("\n<ZWALL_PANEL "), std::string::npos);
        EXPECT_EQ(xmllintComplaint(text), "");
        if (row.attributes == nullptr)
        {
            for (const char* key : { " PASSWORD=", " CTRL_PASSWORD=", " LOGO=", " LOGO_DATA=", " INSTALLED_DRIVERS=" })
            {
                EXPECT_EQ(text.substr(0, text.find('>')).find(key), std::string::npos) << key;
            }
        }
        else
        {
            EXPECT_NE(text.find(row.attributes), std::string::npos) << text.substr(0, 400);
        }

        auto again = make<ZZwallDevice>(zw8);
        ASSERT_TRUE(again->ZloadXML(*parse(text)));
        EXPECT_EQ(written(*again), text);
    }
}

TEST_F(ZwallFixture, driverListsSplitAtAnyBlankKeepDuplicatesAndSendEachIdOnce)
{
    const struct
    {
        const char* text;
        juce::Array<int> ids;
        const char* written;
        const char* sent;
        int clampLines;
    } rows[] = {
        { "3 3 5", { 3, 3, 5 }, "3 3 5", "3 5", 0 },
        { "3  5", { 3, 5 }, "3 5", "3 5", 0 },
        { " \t4500001\r\n12\t\t", { 4500001, 12 }, "4500001 12", "4500001 12", 0 },
        { "x 7 8y", { 0, 7, 8 }, "0 7 8", "0 7 8", 0 },
        { "99999999999 -99999999999",
          { 2147483647, -2147483647 - 1 },
          "2147483647 -2147483648",
          "2147483647 -2147483648",
          2 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        auto element = parse("<ZWALL_DEVICE DEF_ID=\"701021\" COMP_ID=\"4\" INSTALLED_DRIVERS=\""
                             + std::string(row.text) + "\"/>");
        auto device = make<ZZwallDevice>(zw8);
        LineLog log;
        ZsetLogThreshold(ZLOG_WARNING);
        ASSERT_TRUE(device->ZloadXML(*element));
        EXPECT_EQ(device->ZgetInstalledDrivers(), row.ids);
        EXPECT_EQ(log.count(""), row.clampLines);
        EXPECT_NE(written(*device).find(" INSTALLED_DRIVERS=\"" + std::string(row.written) + "\""), std::string::npos);
        EXPECT_EQ(ZPanelSideFiles::ZgetDriverText(device->ZgetInstalledDrivers()), row.sent);
    }
}

TEST_F(ZwallFixture, aLogoWhoseCountTheTextCannotCarryLoadsEmptyWithOneLine)
{
    for (const char* data : { "2000000000.ABCD", "9999999999999999999999.AAAA", "16.ABCD" })
    {
        SCOPED_TRACE(data);
        auto element = parse("<ZWALL_DEVICE DEF_ID=\"701021\" COMP_ID=\"4\" LOGO=\"Crest\" LOGO_DATA=\""
                             + std::string(data) + "\"/>");
        auto device = make<ZZwallDevice>(zw8);
        LineLog log;
        ASSERT_TRUE(device->ZloadXML(*element));
        EXPECT_TRUE(device->ZgetLogoData().isEmpty());
        EXPECT_EQ(device->ZgetLogo(), "Crest");
        EXPECT_EQ(log.count("ZZwallDevice::ZloadXMLAttribute: LOGO_DATA"), 1);
        EXPECT_EQ(log.count(""), 1);
        EXPECT_EQ(written(*device).find("LOGO_DATA"), std::string::npos);
    }
}

TEST_F(ZwallFixture, passwordsTakeEmptyOrFourDigitsAndAnythingElseIsRefusedWithMessage424)
{
    const struct
    {
        int row;
        const char* text;
        bool accepted;
    } rows[] = {
        { 69, "1234", true },  { 70, "0000", true },      { 69, "123", false },  { 70, "12345", false },
        { 69, "12a4", false }, { 70, "１２３４", false }, { 69, " 123", false }, { 69, "", true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String(row.row) + " '" + row.text + "'");
        auto device = newDevice();
        ASSERT_TRUE(device->ZsetPropertyValue(69, "9876"));
        ASSERT_TRUE(device->ZsetPropertyValue(70, "5432"));
        device->ZsetModifiedFlag(false);
        alerts.shown.clear();

        EXPECT_EQ(device->ZsetPropertyValue(row.row, juce::String::fromUTF8(row.text)), row.accepted);
        const auto& changed = row.row == 69 ? device->ZgetPassword() : device->ZgetControlPassword();
        const auto& other = row.row == 69 ? device->ZgetControlPassword() : device->ZgetPassword();
        EXPECT_EQ(changed,
                  row.accepted ? juce::String::fromUTF8(row.text) : juce::String(row.row == 69 ? "9876" : "5432"));
        EXPECT_EQ(other, row.row == 69 ? "5432" : "9876");
        EXPECT_EQ(device->ZisModified(), row.accepted);
        if (row.accepted)
        {
            EXPECT_TRUE(alerts.shown.empty());
        }
        else
        {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(424));
            EXPECT_EQ(alerts.shown[0].text, "Password must be 4 numeric digits.");
        }
    }

    // Both rows show the texts; they are disabled by either flag or a device that is not editable.
    auto device = newDevice();
    ASSERT_TRUE(device->ZsetPropertyValue(69, "1111"));
    for (const auto& [editable, second, disabled] :
         { std::tuple { true, true, false }, { false, true, true }, { true, false, true } })
    {
        ZObjectPropertySet properties;
        ASSERT_TRUE(device->ZfillPropertyList(properties, editable, second));
        ASSERT_NE(properties.ZgetSlot(69), nullptr);
        ASSERT_NE(properties.ZgetSlot(70), nullptr);
        EXPECT_EQ(properties.ZgetSlot(69)->ZgetValue().toString(), "1111");
        EXPECT_EQ(properties.ZgetSlot(70)->ZgetValue().toString(), "");
        EXPECT_EQ(properties.ZgetSlot(69)->ZisReadOnly(), disabled);
        EXPECT_EQ(properties.ZgetSlot(70)->ZisReadOnly(), disabled);
    }
    EXPECT_FALSE(device->ZsetPropertyValue(71, "1234"));
}

TEST_F(ZwallFixture, aCloneCopiesPasswordsAndLogoButNotTheDriverList)
{
    auto source = newDevice();
    ASSERT_TRUE(source->ZsetPropertyValue(69, "1234"));
    ASSERT_TRUE(source->ZsetPropertyValue(70, "5678"));
    source->ZsetLogo("Crest");
    juce::MemoryBlock bytes("logo", 4);
    source->ZsetLogoData(bytes);
    source->ZsetInstalledDrivers({ 4500001 });

    auto target = newDevice(zwpm);
    target->ZsetInstalledDrivers({ 7 });
    source->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetPassword(), "1234");
    EXPECT_EQ(target->ZgetControlPassword(), "5678");
    EXPECT_EQ(target->ZgetLogo(), "Crest");
    EXPECT_EQ(target->ZgetLogoData(), bytes);
    EXPECT_EQ(target->ZgetInstalledDrivers(), juce::Array<int>({ 7 }));

    // A target of another kind: each level that cannot take it says so.
    auto panel = make<ZWallPanelContainer>(ZZwallDevice::panelDefinitionId);
    LineLog log;
    source->ZobjectClone(*panel, true);
    EXPECT_EQ(log.count("ZTolvenBaseDevice::ZobjectClone: Invalid object type!"), 1);
    EXPECT_EQ(log.count("ZZwallDevice::ZobjectClone: Invalid object type!"), 1);
}

TEST_F(ZwallFixture, setLogoStoresTheNameAndMarksTheDeviceModified)
{
    auto device = newDevice();
    device->ZsetModifiedFlag(false);
    device->ZsetLogo("Crest");
    EXPECT_EQ(device->ZgetLogo(), "Crest");
    EXPECT_TRUE(device->ZisModified());
    EXPECT_NE(written(*device).find(" LOGO=\"Crest\""), std::string::npos);
}

//==============================================================================
namespace
{
/** The editor's stand-in for one test: records the panel it was made for. */
class TestWallPanelEditor : public ZBaseObject
{
public:
    explicit TestWallPanelEditor(ZBaseObject* shown) : shown(shown) {}
    ZBaseObject* shown;
};
} // namespace

TEST_F(ZwallFixture, theEditorsShowTheWallPanel)
{
    juce::OwnedArray<ZBaseObject> editors;
    int panelType = -1;
    {
        auto empty = make<ZZwallDevice>(zw8);
        LineLog log;
        EXPECT_FALSE(empty->ZcreateObjectEditor(nullptr, panelType, editors));
        EXPECT_EQ(panelType, 0);
        EXPECT_EQ(log.count("ZZwallDevice::ZcreateObjectEditor: Not able to obtain ZWall panel for device"), 1);
    }

    auto device = newDevice();

    ZObjectFactory::ZScopedTestClass editorClass { ZObjectFactory::Zget(),
                                                   "TestWallPanelEditor",
                                                   { ZZwallDevice::editorDefinitionId },
                                                   [](const ZFactoryArgument& argument) -> ZFactoryObject*
                                                   { return new TestWallPanelEditor(argument.object); } };
    panelType = -1;
    ASSERT_TRUE(device->ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 0);
    ASSERT_EQ(editors.size(), 1);
    // Once the real editor is registered the double gives way and the test runs with it.
    if (editorClass.ZisInstalled())
    {
        auto* made = dynamic_cast<TestWallPanelEditor*>(editors[0]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->shown, panelOf(*device));
    }

    EXPECT_NE(device->ZcreateObjectEditorForChild(nullptr, panelOf(*device)), nullptr);
    auto stranger = make<ZWallPanelContainer>(ZZwallDevice::panelDefinitionId);
    LineLog log;
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, nullptr), nullptr);
    EXPECT_EQ(log.count("ZZwallDevice->ZcreateObjectEditorForChild: Child not found!"), 2);
    // An editor goes before the device whose page it shows, as its panel closes first.
    editors.clear();
}

//==============================================================================
namespace
{
/** What Python's XML parser and hashlib make of a side file and its protocol file: the file type,
    the device elements with their pages, the MD5 of the side file, the protocol ids. */
juce::String pythonReading(const juce::File& sideFile, const juce::File& protocolFile)
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython(
        "import hashlib, sys, xml.etree.ElementTree as ET\n"
        "side = open(r'"
            + sideFile.getFullPathName()
            + "', 'rb').read()\n"
              "root = ET.fromstring(side)\n"
              "devices = root.findall('ZWALL_DEVICE')\n"
              "out = [root.find('ZANVOR_HEADER').get('XML_TYPE'), str(len(devices)),\n"
              "       ','.join(str(len(d.findall('ZWALL_PANEL'))) for d in devices), hashlib.md5(side).hexdigest()]\n"
              "try:\n"
              "    protocols = ET.fromstring(open(r'"
            + protocolFile.getFullPathName()
            + "', 'rb').read())\n"
              "    out.append(protocols.find('ZANVOR_HEADER').get('XML_TYPE') + ':' + ' '.join(d.get('ID') for d in "
              "protocols.find('LIBRARY')))\n"
              "except FileNotFoundError:\n"
              "    out.append('none')\n"
              "sys.stdout.write(' | '.join(out))\n",
        exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}
} // namespace

TEST_F(ZwallFixture, aDeviceNotMappedToAWallPanelIsSkippedByTheCompileAndReportedByThePush)
{
    TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy> controlPanel(0x61101);
    for (const bool mapped : { false, true })
    {
        SCOPED_TRACE(mapped);
        auto device = newDevice();
        device->ZsetName("Lobby Wall");
        if (mapped)
        {
            ASSERT_TRUE(device->ZmapToPhysicalDevice(controlPanel.id));
        }

        const auto skipped = compilePanelDevice(*device);
        EXPECT_TRUE(skipped.result);
        EXPECT_FALSE(skipped.ready);
        EXPECT_EQ(skipped.status, ZpushStatusSkipped);
        EXPECT_EQ(skipped.targetName, "unchanged");

        ZPushStatusCode status = ZpushStatusFailed;
        juce::String errorText;
        EXPECT_TRUE(device->ZprecheckSchematics(status, errorText));
        EXPECT_EQ(status, ZpushStatusNone);

        juce::Array<ZPhysicalDevice*> pushed;
        errorText = "before\n";
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, "before\n" + notMappedLine("Lobby Wall"));
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(device->ZgetPanelConfig(), nullptr);
    }
    EXPECT_TRUE(controlPanel.proxy->getPerformed().empty());
}

TEST_F(ZwallFixture, theCompileRemapsThePanelAndGathersTheLuaDriversOfItsKeys)
{
    TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy> wall(0x61102, "Lobby-ZW8");
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(newDevice(zw8, project.get()));
    ASSERT_TRUE(device->ZmapToPhysicalDevice(wall.id));
    const auto keys = keysOf(*device);
    ASSERT_EQ(keys.size(), 8);
    bindToDriver(*keys[1], 4500007);
    bindToDriver(*keys[2], 4500003);
    bindToDriver(*keys[3], 4500007);
    bindToProtocol(*keys[4], 2000004);
    device->ZsetInstalledDrivers({ 1, 1 });

    for (const bool online : { false, true })
    {
        wall.proxy->ZsetOnlineFlag(online);
        const auto outcome = compilePanelDevice(*device);
        EXPECT_TRUE(outcome.result);
        EXPECT_TRUE(outcome.ready);
        EXPECT_EQ(outcome.status, ZpushStatusNone);
        EXPECT_EQ(outcome.targetName, "Lobby-ZW8");
        EXPECT_EQ(outcome.targetKind, ZpushTargetByID);
        EXPECT_EQ(outcome.online, online);
        EXPECT_EQ(outcome.errorText, "");
        EXPECT_EQ(device->ZgetInstalledDrivers(), juce::Array<int>({ 4500007, 4500003 }));
    }
    EXPECT_EQ(device->ZgetGenericProtocolIDs(), juce::Array<int>({ 2000004 }));

    juce::String errorText;
    ZPushStatusCode status = ZpushStatusNone;
    EXPECT_FALSE(device->ZremapPanels(ZDeviceTables(), "Lobby Wall", nullptr, status, errorText));
    EXPECT_EQ(errorText, notMappedLine("Lobby Wall"));
}

TEST_F(ZwallFixture, thePushSendsTheSideFileItsProtocolsAndDriversAndLeavesNoFileBehind)
{
    const struct
    {
        int model;
        bool merto;
        juce::Array<int> protocols;
        const char* protocolIds;
    } rows[] = {
        { zw8, false, { 2000004, 2000000, 2000004, 2999999 }, "4:2000004 2000000" },
        { zwpm, true, {}, "none" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.model);
        const juce::int64 id = row.merto ? 0x61204 : 0x61104;
        std::unique_ptr<TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy>> wall;
        std::unique_ptr<TestFoundPanel<ZZWPMertoPhysicalDevice, ZZWPMertoDeviceProxy>> merto;
        ZPhysicalDevice* physical = nullptr;
        ZTestRecordingProxy<ZZwallDeviceProxy>* wallProxy = nullptr;
        ZTestRecordingProxy<ZZWPMertoDeviceProxy>* mertoProxy = nullptr;
        if (row.merto)
        {
            merto = std::make_unique<TestFoundPanel<ZZWPMertoPhysicalDevice, ZZWPMertoDeviceProxy>>(id, "Plate");
            physical = merto->physical;
            mertoProxy = merto->proxy.get();
        }
        else
        {
            wall = std::make_unique<TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy>>(id, "Lobby-ZW8");
            physical = wall->physical;
            wallProxy = wall->proxy.get();
        }

        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(newDevice(row.model, project.get()));
        device->ZsetName("Lobby & Wall");
        ASSERT_TRUE(device->ZmapToPhysicalDevice(id));
        ASSERT_TRUE(device->ZsetPropertyValue(69, "2468"));
        ASSERT_TRUE(device->ZsetPropertyValue(70, "1357"));
        const auto keys = keysOf(*device);
        for (int n = 0; n < row.protocols.size(); ++n)
            bindToProtocol(*keys[n], row.protocols[n]);
        bindToDriver(*keys.getLast(), 4500002);
        ASSERT_TRUE(compilePanelDevice(*device).result);
        device->ZsetInstalledDrivers({ 4500002, 4500002, 4500009 });

        expectPushed(*device, *physical);

        const auto [command, arguments] = row.merto ? onlyCommand(*mertoProxy) : onlyCommand(*wallProxy);
        EXPECT_EQ(command, 19);
        ASSERT_EQ(arguments.size(), 3);
        auto* config = dynamic_cast<ZQuarvinePanelConfig*>(arguments[0].getObject());
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(arguments[1].toString(), "4500002 4500009");
        EXPECT_EQ(arguments[2].toString(), "Lobby & Wall");

        const auto side = mainBlockOf(*config);
        int extraSize = 0;
        const auto* extra = config->ZgetExtraData(extraSize);
        ZTempFolder folder;
        const auto sideFile = folder.ZgetChildFile("side.xml"), protocolFile = folder.ZgetChildFile("protocols.xml");
        ASSERT_TRUE(sideFile.replaceWithData(side.data(), side.size()));
        if (extraSize > 0)
        {
            ASSERT_TRUE(protocolFile.replaceWithData(extra, (size_t) extraSize));
        }
        EXPECT_EQ(pythonReading(sideFile, protocolFile),
                  "13 | 1 | 1 | " + config->ZgetHash() + " | " + row.protocolIds);
        EXPECT_EQ(config->ZgetHash().length(), 32);

        // The side file is the device's element as written for the panel, passwords included.
        EXPECT_NE(side.find(elementWrittenWith(*device, 1)), std::string::npos);
        EXPECT_NE(side.find(" PASSWORD=\"2468\" CTRL_PASSWORD=\"1357\""), std::string::npos);
    }
}

TEST_F(ZwallFixture, anUploadNoWallProxyTakesGivesMessage67AndAFailedSaveGivesMessage70)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(newDevice(zw8, project.get()));
    device->ZsetName("Lobby Wall");

    {
        // A ZWall panel behind a proxy of another kind.
        TestFoundPanel<ZZwallPhysicalDevice, ZTolvenControlDeviceProxy> odd(0x61105);
        ASSERT_TRUE(device->ZmapToPhysicalDevice(odd.id));
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, ZgetMessageText(67) + "Lobby Wall\n");
        EXPECT_TRUE(odd.proxy->getPerformed().empty());
        EXPECT_EQ(device->ZgetPanelConfig(), nullptr);
        EXPECT_TRUE(pushLeftovers(odd.id).isEmpty());
    }

    {
        // A proxy that refuses the command.
        TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy> closing(0x61106);
        closing.proxy->ZabortAndWaitForCommands();
        ASSERT_TRUE(device->ZmapToPhysicalDevice(closing.id));
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, ZgetMessageText(67) + "Lobby Wall\n");
        EXPECT_NE(closing.physical->ZgetState(), 3);
    }

    // The side file cannot be written where a folder stands at its name.
    TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy> wall(0x61107);
    ASSERT_TRUE(device->ZmapToPhysicalDevice(wall.id));
    const auto blocker = ZPanelSideFiles::ZgetPushScratchFile(wall.id, ZZwallDevice::sideFileName);
    ASSERT_TRUE(blocker.getChildFile("inside").create());
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    LineLog log;
    EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
    EXPECT_EQ(errorText, ZgetMessageText(70) + "Lobby Wall\n");
    EXPECT_EQ(log.count("ZZwallDevice::ZsaveZwallDeviceXML: Error creating temp file"), 1);
    EXPECT_TRUE(wall.proxy->getPerformed().empty());
    EXPECT_TRUE(pushed.isEmpty());
    ASSERT_TRUE(blocker.deleteRecursively());
    EXPECT_TRUE(pushLeftovers(wall.id).isEmpty());
}

//==============================================================================
TEST_F(ZwallFixture, filesHoldingAPasswordAreCreatedPrivateAndTheLogNeverShowsOne)
{
    ZTempFolder folder;
    const auto modeOf = [](const juce::File& file)
    {
        struct stat status
        {
        };
        return ::stat(file.getFullPathName().toRawUTF8(), &status) == 0 ? (int) (status.st_mode & 0777) : -1;
    };

    const struct
    {
        const char* name;
        const char* password;
        const char* controlPassword;
        bool privateFile;
    } rows[] = { { "none", "", "", false }, { "panel", "4812", "", true }, { "control", "", "9031", true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(newDevice(zw8, project.get()));
        if (*row.password != 0)
        {
            ASSERT_TRUE(device->ZsetPropertyValue(69, row.password));
        }
        if (*row.controlPassword != 0)
        {
            ASSERT_TRUE(device->ZsetPropertyValue(70, row.controlPassword));
        }
        EXPECT_EQ(project->ZholdsPassword(), row.privateFile);

        LineLog log;
        const auto projectFile = folder.ZgetChildFile(juce::String(row.name) + ".pjxml");
        ASSERT_TRUE(project->ZsaveProjectXML(projectFile));
        const auto sideFile = folder.ZgetChildFile(juce::String(row.name) + "_ZWallDevice.xml");
        device->ZmarkModified(true);
        ASSERT_TRUE(device->ZsaveZwallDeviceXML(sideFile));
        EXPECT_FALSE(device->ZisModified());

        const auto mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(modeOf(projectFile), row.privateFile ? 0600 : (int) (0666 & ~mask));
        EXPECT_EQ(modeOf(sideFile), 0600);
        for (const auto& line : log.lines())
            for (const char* secret : { row.password, row.controlPassword })
                if (*secret != 0)
                {
                    EXPECT_EQ(line.find(secret), std::string::npos) << line;
                }

        // The project reads the device back with both passwords.
        auto reopened = make<ZProjectContainer>(ZProjectContainer::definitionId);
        juce::String errorText;
        ASSERT_TRUE(reopened->ZloadProjectXML(projectFile, errorText)) << errorText;
        const auto devices = reopened->ZgetChildrenOfType<ZZwallDevice>();
        ASSERT_EQ(devices.size(), 1);
        EXPECT_EQ(devices[0]->ZgetPassword(), row.password);
        EXPECT_EQ(devices[0]->ZgetControlPassword(), row.controlPassword);
    }
}

TEST_F(ZwallFixture, aScratchFileIsReadBackOnlyWhenSavedAndNeverOutlivesThePush)
{
    const juce::int64 id = 0x61108;
    const struct
    {
        const char* name;
        bool writes, answers;
        ZPanelSideFiles::ReadBack expected;
        const char* bytes;
    } rows[] = {
        { "saved", true, true, ZPanelSideFiles::ReadBack::read, "<side/>" },
        { "failed after writing", true, false, ZPanelSideFiles::ReadBack::notSaved, "" },
        { "claimed but missing", false, true, ZPanelSideFiles::ReadBack::notRead, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        juce::File seen;
        juce::MemoryBlock bytes("stale", 5);
        const auto outcome = ZPanelSideFiles::ZsaveAndReadBack(
            id, "ZWallDevice.xml",
            [&](const juce::File& target)
            {
                seen = target;
                if (row.writes)
                    target.replaceWithText("<side/>");
                return row.answers;
            },
            bytes);
        EXPECT_EQ(outcome, row.expected);
        EXPECT_EQ(bytes.toString(), row.bytes);
        EXPECT_EQ(seen.getFileName(), juce::String(id) + "temp_ZWallDevice_" + juce::String(ZgetProcessID()) + ".xml");
        EXPECT_EQ(seen.getParentDirectory(), juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()));
        EXPECT_FALSE(seen.exists());
    }

    // Without protocols there is no protocol file; unknown ids alone still give a well-formed one.
    juce::MemoryBlock protocols("stale", 5);
    ZPanelSideFiles::ZexportGenericProtocols(id, {}, protocols);
    EXPECT_TRUE(protocols.isEmpty());
    ZPanelSideFiles::ZexportGenericProtocols(id, { 2999999 }, protocols);
    EXPECT_EQ(xmllintComplaint(protocols.toString()
                                   .fromFirstOccurrenceOf("<LIBRARY>", true, false)
                                   .upToLastOccurrenceOf("</LIBRARY>", true, false)
                                   .toStdString()),
              "");
    EXPECT_TRUE(pushLeftovers(id).isEmpty());
}
