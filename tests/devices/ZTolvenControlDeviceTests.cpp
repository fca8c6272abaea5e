#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZTolvenControlDevice.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDSPNetlistHolder.h"
#include "devices/ZTolvenDSPDevice.h"
#include "devices/ZZwallDevice.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZControlTouchPanelLEDComponent.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ZModelTest;
using namespace ZPanelDeviceTest;

namespace
{
constexpr int tc7 = 700165, lobrate = ZLobrateControlDevice::definitionId;
constexpr int dialDefinitionId = 112000;

struct ControlDeviceFixture : public ::testing::Test
{
    ControlDeviceFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        restartProxyManagers();
    }

    ~ControlDeviceFixture() override
    {
        restartProxyManagers();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** Controls bound to DSP modules and drivers reach the DSP proxy and Lua driver managers; each
        test starts and ends without them. */
    static void restartProxyManagers()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
    }

    /** A device of the model as the project makes one, with its default children. */
    template <typename Device = ZTolvenControlDevice>
    static std::unique_ptr<Device> newDevice(int model = tc7, ZBaseObject* parent = nullptr)
    {
        auto device = make<Device>(model, parent);
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
        {
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        }
        return device;
    }

    static juce::Array<ZTolvenControlPanelContainer*> pagesOf(const ZTolvenControlDevice& device)
    {
        return device.ZgetChildrenOfType<ZTolvenControlPanelContainer>();
    }

    /** A further page of the device. */
    static ZTolvenControlPanelContainer* addPage(ZTolvenControlDevice& device)
    {
        return device.ZadoptChild(make<ZTolvenControlPanelContainer>(ZTolvenControlDevice::pageDefinitionId, &device));
    }

    /** A Zanvor parameter of a gain module of the device, of the DSP type. */
    static std::unique_ptr<ZDSPZanvorParameterID> zanvor(int parameter, juce::int64 device, int dspType)
    {
        auto identity = std::make_unique<ZDSPZanvorParameterID>();
        identity->ZsetModuleName(juce::String("GAIN___0"));
        identity->ZsetModuleID(3);
        identity->ZsetParamID((juce::uint8) parameter);
        identity->ZsetChannelID(255);
        identity->ZsetAuxID(255);
        identity->ZsetDeviceID(device);
        identity->ZsetDevicePermID(1);
        identity->ZsetDSPType(dspType);
        identity->ZupdateParamKey();
        return identity;
    }

    /** A dial on the page bound to Zanvor parameters of the devices, each with its DSP type. */
    static ZControlBaseComponent* addDSPDial(ZControlPanelContainer& page,
                                             std::initializer_list<std::pair<juce::int64, int>> devicesAndTypes)
    {
        auto dial = make<ZControlBaseComponent>(dialDefinitionId, &page);
        int parameter = 0;
        for (const auto& [device, type] : devicesAndTypes)
            dial->ZaddDSPParameter(*zanvor(parameter++, device, type));
        return page.ZadoptChild(std::move(dial));
    }

    /** A dial on the page bound to a parameter of a generic protocol, or of a Lua driver. */
    static ZControlBaseComponent* addGenericDial(ZControlPanelContainer& page, int protocolId, int driverId = 0)
    {
        auto dial = make<ZControlBaseComponent>(dialDefinitionId, &page);
        dial->ZcreateGenericParameter();
        bool changed = false;
        dynamic_cast<ZDSPGenericParameterID*>(dial->ZgetParameter(0))->ZsetProtocol(protocolId, changed);
        if (driverId != 0)
            dial->ZsetGenericDriverID(driverId);
        return page.ZadoptChild(std::move(dial));
    }

    ZScriptedAlerts alerts;
};

//==============================================================================
/** What xmllint says of a whole file; empty when it is well-formed. */
juce::String xmllintFileComplaint(const juce::File& file)
{
    juce::String output;
    return ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output) == 0 ? juce::String() : output;
}

// The LED panel of the Lobrate model, authored with the program's own panel writer.

constexpr const char* ledTemplateFile = "LR1_LedPanel.xml";

/** The LED panel configuration: four priority slots with LED ids 0 to 3, their labels and colours,
    bound to nothing, side by side on a page of the base list's first size. */
std::string writtenLedTemplate()
{
    auto panel = make<ZTouchLEDPanelContainer>(ZLobrateControlDevice::ledPanelDefinitionId);
    EXPECT_NE(panel, nullptr);
    panel->ZsetName("LED Panel Config");
    for (int slot = 0; slot < 4; ++slot)
    {
        const auto element = parse("<COMPONENT DEF_ID=\"113006\" X=\"" + std::to_string(60 + slot * 180)
                                   + "\" Y=\"260\" WIDTH=\"140\" HEIGHT=\"80\" LED_ID=\"" + std::to_string(slot)
                                   + "\" LED_LABEL=\"Priority " + std::to_string(slot + 1) + "\" LED_COLOUR=\""
                                   + std::to_string(slot) + "\"/>");
        auto led = make<ZControlTouchPanelLEDComponent>(113006);
        EXPECT_TRUE(led->ZloadXML(*element));
        panel->ZadoptChild(std::move(led));
    }

    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteXMLFileHeader(stream, ZTolvenControlDevice::sideFileType));
    EXPECT_TRUE(panel->ZwriteXML(stream, 1, 0, 0));
    EXPECT_TRUE(ZwriteXMLFileFooter(stream));
    return stream.toString().toStdString();
}
} // namespace

TEST_F(ControlDeviceFixture, theLobrateLedTemplateIsWhatThePanelWriterWritesAndGivesANewDeviceItsFourSlots)
{
    // ZANVOR_WRITE_LOBRATE_TEMPLATE=1 rewrites the committed template after a layout change.
    const auto bytes = writtenLedTemplate();
    if (juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_LOBRATE_TEMPLATE", {}).isNotEmpty())
    {
        const auto committed = ZgetSourceTreeFolder().getChildFile("resources/panels").getChildFile(ledTemplateFile);
        ASSERT_TRUE(committed.replaceWithData(bytes.data(), bytes.size()));
    }

    int size = 0;
    const char* embedded = ZgetNamedResource("LR1_LedPanel_xml", size);
    ASSERT_NE(embedded, nullptr) << "run with ZANVOR_WRITE_LOBRATE_TEMPLATE=1 to write it";
    // The frame names the version that wrote it; the panel is compared from its element on.
    const auto kept = std::string(embedded, (size_t) size);
    const auto panelStart = bytes.find("\n<TOUCH_LED_PANEL");
    ASSERT_NE(panelStart, std::string::npos);
    EXPECT_EQ(kept.substr(std::min(kept.size(), kept.find("\n<TOUCH_LED_PANEL"))), bytes.substr(panelStart));
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile(ledTemplateFile);
    ASSERT_TRUE(file.replaceWithData(embedded, (size_t) size));
    EXPECT_EQ(xmllintFileComplaint(file), "");

    const auto* model =
        dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(lobrate));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ZgetDefaultChildren(), "LR1_LedPanel_xml");
    EXPECT_NE(model->ZgetDeviceModel(), nullptr);

    auto device = newDevice<ZLobrateControlDevice>(lobrate);
    const auto ledPanels = device->ZgetChildrenOfType<ZTouchLEDPanelContainer>();
    ASSERT_EQ(ledPanels.size(), 1);
    const auto leds = ledPanels[0]->ZgetChildrenOfType<ZControlTouchPanelLEDComponent>();
    ASSERT_EQ(leds.size(), 4);
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(leds[slot]->ZgetLEDID(), slot);
        EXPECT_EQ(leds[slot]->ZgetLEDLabel(), "Priority " + juce::String(slot + 1));
        EXPECT_EQ(leds[slot]->ZgetLEDColour(), slot);
        EXPECT_EQ(leds[slot]->ZgetParameterCount(), 0);
    }
}

TEST_F(ControlDeviceFixture, aNewDeviceHasPageOneAndALobrateFirstItsLedPanelSizedLikeThePage)
{
    for (const int model :
         { 700165, 700166, 701003, 701012, 701015, 701029, 701031, 701032, 701150, 701152, 702220, 702222 })
    {
        auto device = make<ZBaseObject>(model);
        ASSERT_NE(dynamic_cast<ZTolvenControlDevice*>(device.get()), nullptr) << model;
        EXPECT_EQ(dynamic_cast<ZLobrateControlDevice*>(device.get()), nullptr) << model;
        EXPECT_EQ(device->ZgetGUITypeID(), 400009);
    }

    auto control = newDevice(tc7);
    EXPECT_EQ(control->ZgetElementTag(), "TOLVEN_CONTROL_DEVICE");
    const auto text = written(*control);
    EXPECT_EQ(text.substr(text.find(" NAME="), text.find('>') - text.find(" NAME=")),
              " NAME=\"Name\" SCREEN_MENU=\"TRUE\"");
    ASSERT_EQ(control->ZgetNumChildren(), 1);
    ASSERT_EQ(pagesOf(*control).size(), 1);
    EXPECT_EQ(pagesOf(*control)[0]->ZgetName(), "Page 1");

    auto room = newDevice<ZLobrateControlDevice>(lobrate);
    EXPECT_EQ(room->ZgetGUITypeID(), 400009);
    ASSERT_EQ(room->ZgetNumChildren(), 2);
    auto* ledPanel = dynamic_cast<ZTouchLEDPanelContainer*>(room->ZgetChildAt(0));
    auto* page = dynamic_cast<ZTolvenControlPanelContainer*>(room->ZgetChildAt(1));
    ASSERT_NE(ledPanel, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ledPanel->ZgetName(), "LED Panel Config");
    EXPECT_EQ(page->ZgetName(), "Page 1");
    EXPECT_EQ(ledPanel->ZgetReferenceWidth(), page->ZgetContainerWidth());
    EXPECT_EQ(ledPanel->ZgetReferenceHeight(), page->ZgetContainerHeight());
    EXPECT_GT(page->ZgetContainerWidth(), 0);

    // A second page does not bring a second LED panel; a model without the template has pages only.
    ASSERT_NE(room->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(room->ZgetChildrenOfType<ZTouchLEDPanelContainer>().size(), 1);
    ZLobrateControlDevice bare;
    ASSERT_NE(bare.ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(bare.ZgetNumChildren(), 1);
    EXPECT_EQ(bare.ZgetChildrenOfType<ZTolvenControlPanelContainer>().size(), 1);
}

//==============================================================================
TEST_F(ControlDeviceFixture, theElementRoundTripsByteExactWithItsOptionalAttributes)
{
    const struct
    {
        const char* name;
        const char* attributes; // read from the element
        const char* expected; // what the device writes after the base attributes
        const char* hashes; // the hash texts joined by "|"
    } rows[] = {
        { "as a new device writes it", " SCREEN_MENU=\"TRUE\"", " SCREEN_MENU=\"TRUE\">", "" },
        { "timeout -1 and menu off give no attribute", " ACCESS_TIMEOUT=\"-1\"", ">", "" },
        { "passwords escaped, only when set",
          " PASSWORD=\"a&amp;b\" ACCESS_PASSWORD=\"&lt;&quot;x&quot;&gt;\" ACCESS_TIMEOUT=\"30\"",
          " PASSWORD=\"a&amp;b\" ACCESS_PASSWORD=\"&lt;&quot;x&quot;&gt;\" ACCESS_TIMEOUT=\"30\">", "" },
        { "DSP devices with one hash of two",
          " LOAD_PASSWORD=\"7\" SCREEN_MENU=\"TRUE\" INSTALLED_DRIVERS=\"4500001 4500001\" DSP_DEVICES=\"5 9\" "
          "DSP_HASH_0=\"3f9a\"",
          " LOAD_PASSWORD=\"7\" SCREEN_MENU=\"TRUE\" INSTALLED_DRIVERS=\"4500001 4500001\" DSP_DEVICES=\"5 9\" "
          "DSP_HASH_0=\"3f9a\" DSP_HASH_1=\"\">",
          "3f9a|" },
        { "hash texts from a file are escaped",
          " DSP_DEVICES=\"-7 9223372036854775807\" DSP_HASH_0=\"a&amp;&quot;&lt;\" DSP_HASH_1=\"\" DSP_HASH_5=\"x\"",
          " DSP_DEVICES=\"-7 9223372036854775807\" DSP_HASH_0=\"a&amp;&quot;&lt;\" DSP_HASH_1=\"\">", "a&\"<|" },
        { "only TRUE turns the menu on", " SCREEN_MENU=\"true\"", ">", "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto device = make<ZTolvenControlDevice>(tc7);
        auto element = parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" COMP_ID=\"3\"" + std::string(row.attributes)
                             + "><TOLVEN_PANEL DEF_ID=\"130020\" NAME=\"Lobby\"/></TOLVEN_CONTROL_DEVICE>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(device->ZloadXML(*element));
        EXPECT_EQ(device->ZgetDSPHashes().joinIntoString("|"), row.hashes);
        EXPECT_EQ(device->ZgetDSPHashes().size(), device->ZgetDSPDevices().size());

        const auto text = written(*device);
        EXPECT_EQ(text.rfind("\n<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\"", 0), 0u) << text.substr(0, 80);
        const auto head = text.substr(0, text.find('>') + 1);
        EXPECT_NE(head.find(std::string(row.expected)), std::string::npos) << head;
        EXPECT_EQ(head.substr(head.size() - std::string(row.expected).size()), row.expected) << head;
        EXPECT_NE(text.find("\n<TOLVEN_PANEL "), std::string::npos);
        EXPECT_EQ(xmllintComplaint(text), "");

        auto again = make<ZTolvenControlDevice>(tc7);
        ASSERT_TRUE(again->ZloadXML(*parse(text)));
        EXPECT_EQ(written(*again), text);
    }
}

TEST_F(ControlDeviceFixture, idListsSkipEmptyTokensReadNonNumbersAsZeroAndClampWithOneLineEach)
{
    const struct
    {
        const char* drivers;
        const char* devices;
        juce::Array<int> driverIds;
        juce::Array<juce::int64> deviceIds;
        int clampLines;
    } rows[] = {
        { " 3\t\t5\r\n", "  5 \n 9 ", { 3, 5 }, { 5, 9 }, 0 },
        { "x 7", "abc 12z", { 0, 7 }, { 0, 12 }, 0 },
        { "99999999999",
          "99999999999999999999 -99999999999999999999 4294967296",
          { 2147483647 },
          { std::numeric_limits<juce::int64>::max(), std::numeric_limits<juce::int64>::min(), 4294967296LL },
          3 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.devices);
        auto element = parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" COMP_ID=\"3\" INSTALLED_DRIVERS=\""
                             + std::string(row.drivers) + "\" DSP_DEVICES=\"" + row.devices + "\" DSP_HASH_1=\"h\"/>");
        auto device = make<ZTolvenControlDevice>(tc7);
        LineLog log;
        ZsetLogThreshold(ZLOG_WARNING);
        ASSERT_TRUE(device->ZloadXML(*element));
        EXPECT_EQ(device->ZgetInstalledDrivers(), row.driverIds);
        EXPECT_EQ(device->ZgetDSPDevices(), row.deviceIds);
        ASSERT_EQ(device->ZgetDSPHashes().size(), row.deviceIds.size());
        EXPECT_EQ(device->ZgetDSPHashes()[1], "h");
        EXPECT_EQ(log.count(""), row.clampLines);
    }
}

TEST_F(ControlDeviceFixture, theFiveRowsEditTheirFieldsAndTheCloneCopiesSettingsButNotTheLists)
{
    auto device = newDevice();
    const struct
    {
        int row;
        juce::var value;
    } edits[] = { { 69, "pa&ss" }, { 173, "load" }, { 174, "access" }, { 175, 45 }, { 200, false } };
    for (const auto& edit : edits)
    {
        device->ZsetModifiedFlag(false);
        EXPECT_TRUE(device->ZsetPropertyValue(edit.row, edit.value)) << edit.row;
        EXPECT_TRUE(device->ZisModified()) << edit.row;
    }
    EXPECT_FALSE(device->ZsetPropertyValue(70, "x"));
    EXPECT_EQ(device->ZgetPassword(), "pa&ss");
    EXPECT_EQ(device->ZgetLoadPassword(), "load");
    EXPECT_EQ(device->ZgetAccessPassword(), "access");
    EXPECT_EQ(device->ZgetAccessTimeout(), 45);
    EXPECT_FALSE(device->ZgetScreenMenu());
    EXPECT_TRUE(alerts.shown.empty());

    for (const auto& [editable, second, disabled] :
         { std::tuple { true, true, false }, { false, true, true }, { true, false, true } })
    {
        ZObjectPropertySet properties;
        ASSERT_TRUE(device->ZfillPropertyList(properties, editable, second));
        for (const auto& edit : edits)
        {
            ASSERT_NE(properties.ZgetSlot(edit.row), nullptr) << edit.row;
            EXPECT_EQ(properties.ZgetSlot(edit.row)->ZgetValue(), edit.value) << edit.row;
            EXPECT_EQ(properties.ZgetSlot(edit.row)->ZisReadOnly(), disabled) << edit.row;
        }
    }

    ASSERT_TRUE(device->ZloadXML(*parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" PASSWORD=\"p\" LOAD_PASSWORD=\"l\" "
                                        "ACCESS_PASSWORD=\"a\" ACCESS_TIMEOUT=\"12\" INSTALLED_DRIVERS=\"4500001\" "
                                        "DSP_DEVICES=\"5\" DSP_HASH_0=\"h\"/>")));
    auto target = newDevice<ZLobrateControlDevice>(lobrate);
    ASSERT_TRUE(target->ZloadXML(*parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"701046\" SCREEN_MENU=\"TRUE\" "
                                        "INSTALLED_DRIVERS=\"7\" DSP_DEVICES=\"8\"/>")));
    device->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetPassword(), "p");
    EXPECT_EQ(target->ZgetLoadPassword(), "l");
    EXPECT_EQ(target->ZgetAccessPassword(), "a");
    EXPECT_EQ(target->ZgetAccessTimeout(), 12);
    EXPECT_FALSE(target->ZgetScreenMenu());
    EXPECT_EQ(target->ZgetInstalledDrivers(), juce::Array<int>({ 7 }));
    EXPECT_EQ(target->ZgetDSPDevices(), juce::Array<juce::int64>({ 8 }));
    EXPECT_EQ(target->ZgetDSPHashes(), juce::StringArray(""));

    // Targets of other kinds: each level that cannot take it says so.
    const struct
    {
        std::unique_ptr<ZBaseObject> target;
        int baseLines;
    } others[] = { { make<ZBaseObject>(ZTolvenControlDevice::pageDefinitionId), 1 },
                   { make<ZBaseObject>(ZZwallDevice::definitionId), 0 } };
    for (const auto& other : others)
    {
        LineLog log;
        device->ZobjectClone(*other.target, true);
        EXPECT_EQ(log.count("ZTolvenBaseDevice::ZobjectClone: Invalid object type!"), other.baseLines);
        EXPECT_EQ(log.count("ZTolvenControlDevice::ZobjectClone: Invalid object type!"), 1);
    }
}

//==============================================================================
namespace
{
/** The editors' stand-in for one test: records the panel it was made for and its kind. */
class TestControlPanelEditor : public ZBaseObject
{
public:
    TestControlPanelEditor(ZBaseObject* shown, int kind) : shown(shown), kind(kind) {}
    ZBaseObject* shown;
    int kind;
};
} // namespace

TEST_F(ControlDeviceFixture, editorsFollowTheDisplayOrderUpToTheFirstGapAndALobrateOpensItsLedPanelFirst)
{
    ZObjectFactory::ZScopedTestClass pageEditor { ZObjectFactory::Zget(),
                                                  "TestControlPanelEditor",
                                                  { ZTolvenControlDevice::pageEditorDefinitionId },
                                                  [](const ZFactoryArgument& argument) -> ZFactoryObject*
                                                  { return new TestControlPanelEditor(argument.object, 1); } };
    ZObjectFactory::ZScopedTestClass ledEditor { ZObjectFactory::Zget(),
                                                 "TestLedPanelEditor",
                                                 { ZLobrateControlDevice::ledPanelEditorDefinitionId },
                                                 [](const ZFactoryArgument& argument) -> ZFactoryObject*
                                                 { return new TestControlPanelEditor(argument.object, 2); } };

    const struct
    {
        int model;
        int panelType;
        int ledEditors;
    } rows[] = { { tc7, 1, 0 }, { lobrate, 5, 1 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.model);
        auto device = row.model == lobrate
            ? std::unique_ptr<ZTolvenControlDevice>(newDevice<ZLobrateControlDevice>(lobrate))
            : newDevice(tc7);
        // Pages at display orders (after the LED panel) n, n+1 and n+3: the walk stops at the gap.
        for (int extra = 0; extra < 3; ++extra)
            addPage(*device);
        auto pages = pagesOf(*device);
        ASSERT_EQ(pages.size(), 4);
        const int first = pages[0]->ZgetDisplayOrder();
        device->ZsetChildDisplayOrder(pages[3], first + 5);
        device->ZsetChildDisplayOrder(pages[2], first + 3);
        ASSERT_EQ(pages[1]->ZgetDisplayOrder(), first + 1);

        juce::OwnedArray<ZBaseObject> editors;
        int panelType = -1;
        EXPECT_TRUE(device->ZcreateObjectEditor(nullptr, panelType, editors));
        EXPECT_EQ(panelType, row.panelType);
        ASSERT_EQ(editors.size(), 2 + row.ledEditors);
        // Once the real editors are registered the doubles give way and the test runs with them.
        if (pageEditor.ZisInstalled() && ledEditor.ZisInstalled())
        {
            std::vector<std::pair<ZBaseObject*, int>> shown;
            for (auto* editor : editors)
                shown.emplace_back(dynamic_cast<TestControlPanelEditor*>(editor)->shown,
                                   dynamic_cast<TestControlPanelEditor*>(editor)->kind);
            std::vector<std::pair<ZBaseObject*, int>> expected;
            if (row.ledEditors == 1)
                expected.emplace_back(device->ZgetChildrenOfType<ZTouchLEDPanelContainer>()[0], 2);
            expected.emplace_back(pages[0], 1);
            expected.emplace_back(pages[1], 1);
            EXPECT_EQ(shown, expected);
        }

        EXPECT_NE(device->ZcreateObjectEditorForChild(nullptr, pages[2]), nullptr);
        auto stranger = make<ZTolvenControlPanelContainer>(ZTolvenControlDevice::pageDefinitionId);
        LineLog log;
        EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
        EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, nullptr), nullptr);
        int lines = 2;
        for (auto* ledPanel : device->ZgetChildrenOfType<ZTouchLEDPanelContainer>())
        {
            EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, ledPanel), nullptr);
            ++lines;
        }
        EXPECT_EQ(log.count("ZTolvenControlDevice->ZcreateObjectEditorForChild: Child not found!"), lines);
    }
}

//==============================================================================
TEST_F(ControlDeviceFixture, bindingMovesOnlyZanvorParametersOfDSPTypeOneOrTwoOfDSPControls)
{
    auto device = newDevice<ZLobrateControlDevice>(lobrate);
    auto* page = pagesOf(*device)[0];
    auto* second = addPage(*device);
    auto* mixed = addDSPDial(*page, { { 5, 1 }, { 5, 2 }, { 5, 3 }, { 5, 0 } });
    auto* other = addDSPDial(*second, { { 6, 2 } });
    auto* generic = addGenericDial(*page, 2000004);
    const auto genericBefore = generic->ZgetParameter(0)->ZgetDeviceID();

    device->ZbindControlDeviceParameters(7, 0x0A0B0C0D0E);

    const std::vector<std::pair<int, juce::int64>> expected {
        { 7, 0x0A0B0C0D0E }, { 7, 0x0A0B0C0D0E }, { 1, 5 }, { 1, 5 }
    };
    std::vector<std::pair<int, juce::int64>> moved;
    for (int n = 0; n < mixed->ZgetParameterCount(); ++n)
        moved.emplace_back(mixed->ZgetParameter(n)->ZgetDevicePermID(), mixed->ZgetParameter(n)->ZgetDeviceID());
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(other->ZgetParameter(0)->ZgetDevicePermID(), 7);
    EXPECT_EQ(other->ZgetParameter(0)->ZgetDeviceID(), 0x0A0B0C0D0E);
    EXPECT_EQ(generic->ZgetParameter(0)->ZgetDeviceID(), genericBefore);
    // The moved parameters answer to their new device's key.
    EXPECT_EQ(mixed->ZgetParameter(0)->ZgetParamKey(), zanvor(0, 0x0A0B0C0D0E, 1)->ZgetParamKey());
}

namespace
{
/** A project device that keeps a compiled netlist, for one test: the Tolven DSP device's part in
    the DSP device list. Made directly. */
class TestNetlistDevice : public ZTolvenBaseDevice, public ZDSPNetlistHolder
{
public:
    explicit TestNetlistDevice(juce::String netlistHash) : hash(std::move(netlistHash)) {}
    juce::String ZgetCompiledNetlistHash() const override { return hash; }
    juce::String hash;
};
} // namespace

TEST_F(ControlDeviceFixture, theDSPDeviceListTakesTheHashOfTheFirstNetlistDeviceMappedToEachId)
{
    TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy> five(5, "DSP five"), nine(9, "DSP nine"),
        twelve(12, "Panel twelve");
    auto device = newDevice(tc7);
    auto* page = pagesOf(*device)[0];
    addDSPDial(*page, { { 5, 1 }, { 9, 1 } });
    addDSPDial(*page, { { 9, 2 }, { 12, 1 } });
    addGenericDial(*page, 2000004);
    auto* later = addPage(*device);
    addDSPDial(*later, { { 5, 1 }, { 77, 1 } });

    TestNetlistDevice unmapped("never"), emptyFive(""), laterFive("later"), nineDevice("9f00");
    auto panelTwelve = make<ZTolvenControlDevice>(tc7);
    ASSERT_TRUE(emptyFive.ZmapToPhysicalDevice(5));
    ASSERT_TRUE(laterFive.ZmapToPhysicalDevice(5));
    ASSERT_TRUE(nineDevice.ZmapToPhysicalDevice(9));
    ASSERT_TRUE(panelTwelve->ZmapToPhysicalDevice(12));
    device->ZloadXML(*parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" DSP_DEVICES=\"1 2 3\" DSP_HASH_0=\"old\"/>"));

    device->ZrefreshDSPDeviceList({ &unmapped, panelTwelve.get(), &emptyFive, &nineDevice, &laterFive });
    EXPECT_EQ(device->ZgetDSPDevices(), juce::Array<juce::int64>({ 5, 9, 12, 77 }));
    EXPECT_EQ(device->ZgetDSPHashes(), juce::StringArray("", "9f00", "", ""));

    device->ZrefreshDSPDeviceList({ &laterFive, &nineDevice });
    EXPECT_EQ(device->ZgetDSPHashes(), juce::StringArray("later", "9f00", "", ""));
    const auto text = written(*device);
    EXPECT_NE(text.find(" DSP_DEVICES=\"5 9 12 77\" DSP_HASH_0=\"later\" DSP_HASH_1=\"9f00\" DSP_HASH_2=\"\" "
                        "DSP_HASH_3=\"\">"),
              std::string::npos)
        << text.substr(0, 400);
}

//==============================================================================
TEST_F(ControlDeviceFixture, theCompileIsReadyForControlAndZTouchPanelsAndRemapsThePagesInEveryCase)
{
    TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy> control(0x71101, "Lobby-TC7");
    TestFoundPanel<ZZtouchPhysicalDevice, ZZtouchDeviceProxy> ztouch(0x71102, "Lobby-ZT10");
    TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy> wall(0x71103, "Lobby-ZW8");

    const struct
    {
        juce::int64 mapped;
        bool ready;
        const char* name;
    } rows[] = { { 0, false, "unchanged" },
                 { 0x71101, true, "Lobby-TC7" },
                 { 0x71102, true, "Lobby-ZT10" },
                 { 0x71103, false, "unchanged" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mapped);
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(newDevice(tc7, project.get()));
        if (row.mapped != 0)
        {
            ASSERT_TRUE(device->ZmapToPhysicalDevice(row.mapped));
        }
        auto* page = pagesOf(*device)[0];
        addGenericDial(*page, 2000004, 4500003);
        addGenericDial(*page, 2000004, 4500001);
        addGenericDial(*page, 2000005, 4500003);
        addGenericDial(*page, 2000006);
        device->ZsetInstalledDrivers({ 1 });

        for (const bool online : { false, true })
        {
            control.proxy->ZsetOnlineFlag(online);
            ztouch.proxy->ZsetOnlineFlag(online);
            const auto outcome = compilePanelDevice(*device);
            EXPECT_TRUE(outcome.result);
            EXPECT_EQ(outcome.ready, row.ready);
            EXPECT_EQ(outcome.status, row.ready ? ZpushStatusNone : ZpushStatusSkipped);
            EXPECT_EQ(outcome.targetName, row.name);
            EXPECT_EQ(outcome.targetKind, ZpushTargetByID);
            EXPECT_EQ(outcome.online, row.ready && online);
            EXPECT_EQ(outcome.errorText, "");
            // The drivers are gathered whether or not there is a panel to push to.
            EXPECT_EQ(device->ZgetInstalledDrivers(), juce::Array<int>({ 4500003, 4500001 }));
        }
        EXPECT_EQ(device->ZgetGenericProtocolIDs(), juce::Array<int>({ 2000006 }));

        ZPushStatusCode status = ZpushStatusFailed;
        juce::String errorText;
        EXPECT_TRUE(device->ZprecheckSchematics(status, errorText));
        EXPECT_EQ(status, ZpushStatusNone);
        device->ZforwardToPanels(ZDeviceTables());
    }
}

namespace
{
/** What Python's XML parser and hashlib make of the main block: the file type, the number of device
    elements, their pages and the MD5 of the bytes. */
juce::String pythonReadingOfSideFile(const juce::File& sideFile)
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython("import hashlib, sys, xml.etree.ElementTree as ET\n"
                                   "side = open(r'"
                                       + sideFile.getFullPathName()
                                       + "', 'rb').read()\n"
                                         "root = ET.fromstring(side)\n"
                                         "devices = root.findall('TOLVEN_CONTROL_DEVICE')\n"
                                         "sys.stdout.write(' | '.join([root.find('ZANVOR_HEADER').get('XML_TYPE'), "
                                         "str(len(devices)), ','.join(str(len(d.findall('TOLVEN_PANEL'))) for d in "
                                         "devices), hashlib.md5(side).hexdigest()]))\n",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}
} // namespace

TEST_F(ControlDeviceFixture, thePushSendsTheSideFileToAControlPanelWithoutAndToAZTouchPanelWithTheDriverText)
{
    const struct
    {
        bool ztouch;
        juce::int64 id;
    } rows[] = { { false, 0x71201 }, { true, 0x71202 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.ztouch);
        std::unique_ptr<TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy>> control;
        std::unique_ptr<TestFoundPanel<ZZtouchPhysicalDevice, ZZtouchDeviceProxy>> ztouch;
        ZPhysicalDevice* physical = nullptr;
        if (row.ztouch)
        {
            ztouch = std::make_unique<TestFoundPanel<ZZtouchPhysicalDevice, ZZtouchDeviceProxy>>(row.id, "ZT");
            physical = ztouch->physical;
        }
        else
        {
            control =
                std::make_unique<TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy>>(row.id, "TC");
            physical = control->physical;
        }

        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(newDevice(tc7, project.get()));
        device->ZsetName("Lobby & Panel");
        ASSERT_TRUE(device->ZmapToPhysicalDevice(row.id));
        ASSERT_TRUE(device->ZsetPropertyValue(69, "2468"));
        addPage(*device);
        addGenericDial(*pagesOf(*device)[1], 2000004);
        ASSERT_TRUE(compilePanelDevice(*device).result);
        device->ZsetInstalledDrivers({ 4500002, 4500002, 4500009 });

        expectPushed(*device, *physical);

        const auto [command, arguments] = row.ztouch ? onlyCommand(*ztouch->proxy) : onlyCommand(*control->proxy);
        EXPECT_EQ(command, 19);
        ASSERT_EQ(arguments.size(), row.ztouch ? 3 : 2);
        auto* config = dynamic_cast<ZQuarvinePanelConfig*>(arguments[0].getObject());
        ASSERT_NE(config, nullptr);
        if (row.ztouch)
        {
            EXPECT_EQ(arguments[1].toString(), "4500002 4500009");
        }
        EXPECT_EQ(arguments.getLast().toString(), "Lobby & Panel");

        int extraSize = 0;
        config->ZgetExtraData(extraSize);
        EXPECT_GT(extraSize, 0);
        const auto side = mainBlockOf(*config);
        ZTempFolder folder;
        const auto sideFile = folder.ZgetChildFile("side.xml");
        ASSERT_TRUE(sideFile.replaceWithData(side.data(), side.size()));
        EXPECT_EQ(pythonReadingOfSideFile(sideFile), "3 | 1 | 2 | " + config->ZgetHash());

        // The side file is the device's element as written with the flags (0, 0, 0).
        EXPECT_NE(side.find(elementWrittenWith(*device, 0)), std::string::npos);
        EXPECT_NE(side.find(" PASSWORD=\"2468\""), std::string::npos);
    }
}

TEST_F(ControlDeviceFixture, anUploadNoPanelProxyTakesGivesMessage75AndAFailedSaveGivesMessage74AndNoFile)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(newDevice(tc7, project.get()));
    device->ZsetName("Lobby Panel");

    {
        // A control panel behind a ZTouch proxy, and a ZTouch panel behind a control proxy.
        TestFoundPanel<ZTolvenControlPhysicalDevice, ZZtouchDeviceProxy> odd(0x71301);
        TestFoundPanel<ZZtouchPhysicalDevice, ZTolvenControlDeviceProxy> odder(0x71302);
        for (auto* physical : { odd.physical, odder.physical })
        {
            ASSERT_TRUE(device->ZmapToPhysicalDevice(physical->ZgetProxy()->ZgetDeviceID64()));
            juce::Array<ZPhysicalDevice*> pushed;
            juce::String errorText;
            EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
            EXPECT_EQ(errorText, ZgetMessageText(75) + "Lobby Panel\n");
            EXPECT_EQ(ZgetMessageText(75), "Error Loading Panel Config to Device:");
            EXPECT_EQ(device->ZgetPanelConfig(), nullptr);
            EXPECT_NE(physical->ZgetState(), 3);
        }
        EXPECT_TRUE(odd.proxy->getPerformed().empty());
        EXPECT_TRUE(odder.proxy->getPerformed().empty());
    }

    {
        // A wall panel: the not-mapped line, from the upload as from the compile's point of view.
        TestFoundPanel<ZZwallPhysicalDevice, ZZwallDeviceProxy> wall(0x71303);
        ASSERT_TRUE(device->ZmapToPhysicalDevice(wall.id));
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, notMappedLine("Lobby Panel"));
        EXPECT_TRUE(wall.proxy->getPerformed().empty());
        errorText = {};
        EXPECT_FALSE(device->zuploadPanelConfig("Lobby Panel", nullptr, nullptr, pushed, {}, errorText));
        EXPECT_EQ(errorText, notMappedLine("Lobby Panel"));
        EXPECT_TRUE(pushed.isEmpty());
    }

    // The side file cannot be written: a read-only application folder (which binds only a user
    // without the right to override it), or a folder standing at the scratch file's name.
    TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy> panel(0x71304);
    ASSERT_TRUE(device->ZmapToPhysicalDevice(panel.id));
    const juce::File applicationFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    const auto before = applicationFolder.findChildFiles(juce::File::findFilesAndDirectories, false);
    for (const bool readOnly : { true, false })
    {
        SCOPED_TRACE(readOnly);
        if (readOnly && ::geteuid() == 0)
            continue;
        const auto blocker = ZPanelSideFiles::ZgetPushScratchFile(panel.id, ZTolvenControlDevice::sideFileName);
        if (readOnly)
        {
            ASSERT_TRUE(applicationFolder.setReadOnly(true));
        }
        else
        {
            ASSERT_TRUE(blocker.getChildFile("inside").create());
        }
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        LineLog log;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        applicationFolder.setReadOnly(false);
        blocker.deleteRecursively();
        EXPECT_EQ(errorText, ZgetMessageText(74) + "Lobby Panel\n");
        EXPECT_EQ(ZgetMessageText(74), "Cannot save panel configuration for Device:");
        EXPECT_EQ(log.count("ZTolvenControlDevice::ZsaveTolvenControlDeviceXML: Error creating temp file"), 1);
        EXPECT_TRUE(panel.proxy->getPerformed().empty());
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(device->ZgetPanelConfig(), nullptr);
        EXPECT_EQ(applicationFolder.findChildFiles(juce::File::findFilesAndDirectories, false), before);
    }
}

//==============================================================================
TEST_F(ControlDeviceFixture, aSideFileReadsBackIntoADeviceThatWritesTheSameElement)
{
    ZTempFolder folder;
    for (const int model : { tc7, lobrate })
    {
        SCOPED_TRACE(model);
        auto device = model == lobrate
            ? std::unique_ptr<ZTolvenControlDevice>(newDevice<ZLobrateControlDevice>(lobrate))
            : newDevice(tc7);
        ASSERT_TRUE(
            device->ZloadXML(*parse("<TOLVEN_CONTROL_DEVICE DEF_ID=\"" + std::to_string(model)
                                    + "\" PASSWORD=\"p&amp;1\" ACCESS_TIMEOUT=\"9\" INSTALLED_DRIVERS=\"4500001\" "
                                      "DSP_DEVICES=\"5 9\" DSP_HASH_0=\"h&lt;5\"/>")));
        addDSPDial(*pagesOf(*device)[0], { { 5, 1 } });
        device->ZmarkModified(true);

        const auto file = folder.ZgetChildFile("TolvenControlDevice" + juce::String(model) + ".xml");
        ASSERT_TRUE(device->ZsaveTolvenControlDeviceXML(file));
        EXPECT_FALSE(device->ZisModified());
        EXPECT_EQ(xmllintFileComplaint(file), "");

        auto copy = make<ZTolvenControlDevice>(model);
        copy->ZdisableMapOnLoad();
        ASSERT_TRUE(copy->ZloadTolvenControlDeviceXML(file));
        juce::MemoryOutputStream original, again;
        ASSERT_TRUE(device->ZwriteXML(original, 1, 0, 0));
        ASSERT_TRUE(copy->ZwriteXML(again, 1, 0, 0));
        EXPECT_EQ(again.toString(), original.toString());
        EXPECT_EQ(copy->ZgetDSPHashes(), juce::StringArray("h<5", ""));

        // The universal design: the pages (and LED panel) in a panel-device frame.
        const auto design = folder.ZgetChildFile("PanelDevice" + juce::String(model) + ".xml");
        ASSERT_TRUE(device->ZexportUniversalControlDesign(design));
        juce::uint32 exitCode = 1;
        const auto reading =
            ZrunPython("import sys, xml.etree.ElementTree as ET\n"
                       "root = ET.parse(r'"
                           + design.getFullPathName()
                           + "').getroot()\n"
                             "sys.stdout.write(root.tag + ' ' + root.find('ZANVOR_HEADER').get('XML_TYPE') + ' ' + "
                             "' '.join(c.get('NAME') or '' for c in root if c.tag != 'ZANVOR_HEADER'))\n",
                       exitCode);
        EXPECT_EQ(exitCode, 0u) << reading;
        EXPECT_EQ(reading, model == lobrate ? "ZANVOR 3 LED Panel Config Page 1" : "ZANVOR 3 Page 1");
    }
}

TEST_F(ControlDeviceFixture, aSideFileThatIsMissingRefusedOrWithoutTheElementLeavesTheDeviceAsItWas)
{
    ZTempFolder folder;
    std::string nested;
    for (int n = 0; n < 10000; ++n)
        nested += "<TOLVEN_CONTROL_DEVICE>";
    const auto frame = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR><ZANVOR_HEADER XML_TYPE=\"3\"/>" + body
            + "</ZANVOR>";
    };

    const struct
    {
        const char* name;
        std::string bytes; // empty: no file at all
        const char* line;
    } rows[] = {
        { "missing", {}, "ZTolvenControlDevice::ZloadTolvenControlDeviceXML: Panel Device file does not exists!" },
        { "invalid UTF-8", frame("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" PASSWORD=\"\xff\xfe\"/>"), nullptr },
        { "nested 10000 deep", frame(nested), nullptr },
        { "a wall device", frame("<ZWALL_DEVICE DEF_ID=\"701021\" PASSWORD=\"1234\"/>"), nullptr },
        { "a page the factory cannot make",
          frame("<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" PASSWORD=\"new\"><TOLVEN_PANEL DEF_ID=\"130020\" "
                "NAME=\"First\"/><TOLVEN_PANEL DEF_ID=\"6000000\"/></TOLVEN_CONTROL_DEVICE>"),
          nullptr },
        { "not a device file", "plain text", nullptr },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto device = newDevice(tc7);
        ASSERT_TRUE(device->ZsetPropertyValue(69, "kept"));
        const auto before = written(*device);
        const auto file = folder.ZgetChildFile(juce::String(row.name).replaceCharacter(' ', '_') + ".xml");
        if (! row.bytes.empty())
        {
            ASSERT_TRUE(file.replaceWithData(row.bytes.data(), row.bytes.size()));
        }
        LineLog log;
        EXPECT_FALSE(device->ZloadTolvenControlDeviceXML(file));
        EXPECT_EQ(written(*device), before);
        if (row.line != nullptr)
        {
            EXPECT_EQ(log.count(row.line), 1);
        }
    }
}

TEST_F(ControlDeviceFixture, filesHoldingAPasswordAreCreatedPrivateAndTheLogNeverShowsOne)
{
    ZTempFolder folder;
    const auto modeOf = [](const juce::File& file)
    {
        struct stat status
        {
        };
        return ::stat(file.getFullPathName().toRawUTF8(), &status) == 0 ? (int) (status.st_mode & 0777) : -1;
    };
    const auto mask = ::umask(0);
    ::umask(mask);

    for (const int row : { 0, 69, 173, 174 })
    {
        SCOPED_TRACE(row);
        const juce::String secret = "s3cr3t-" + juce::String(row);
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(newDevice(tc7, project.get()));
        if (row != 0)
        {
            ASSERT_TRUE(device->ZsetPropertyValue(row, secret));
        }
        EXPECT_EQ(device->ZholdsPassword(), row != 0);
        EXPECT_EQ(project->ZholdsPassword(), row != 0);

        LineLog log;
        const auto projectFile = folder.ZgetChildFile(juce::String(row) + ".pjxml");
        ASSERT_TRUE(project->ZsaveProjectXML(projectFile));
        const auto sideFile = folder.ZgetChildFile(juce::String(row) + "_TolvenControlDevice.xml");
        ASSERT_TRUE(device->ZsaveTolvenControlDeviceXML(sideFile));
        EXPECT_EQ(modeOf(projectFile), row != 0 ? 0600 : (int) (0666 & ~mask));
        EXPECT_EQ(modeOf(sideFile), 0600);
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(secret.toStdString()), std::string::npos) << line;

        // The project reads the device back with its password.
        auto reopened = make<ZProjectContainer>(ZProjectContainer::definitionId);
        juce::String errorText;
        ASSERT_TRUE(reopened->ZloadProjectXML(projectFile, errorText)) << errorText;
        const auto devices = reopened->ZgetChildrenOfType<ZTolvenControlDevice>();
        ASSERT_EQ(devices.size(), 1);
        EXPECT_EQ(devices[0]->ZgetPassword(), device->ZgetPassword());
        EXPECT_EQ(devices[0]->ZgetLoadPassword(), device->ZgetLoadPassword());
        EXPECT_EQ(devices[0]->ZgetAccessPassword(), device->ZgetAccessPassword());
    }
}

TEST_F(ControlDeviceFixture, theDSPDeviceListTakesTheNetlistHashACompiledTolvenDSPDeviceHolds)
{
    ZTestAppDataFolder appData;
    // The touch configuration a compile keeps must not reach the next test.
    struct TouchConfigCleanup
    {
        ~TouchConfigCleanup() { ZSchematicDSPDevice::ZremoveTouchConfigFiles(); }
    } cleanup;
    TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy> processor(0x7100D, "Stage-TD1616");
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* dsp = project->ZadoptChild(make<ZTolvenDSPDevice>(700700, project.get()));
    ASSERT_NE(dsp, nullptr);
    ASSERT_TRUE(dsp->ZreConstructIOPointsFromDefinition());
    ASSERT_NE(dsp->ZcreateDefaultChild(), nullptr);
    ASSERT_TRUE(dsp->ZmapToPhysicalDevice(processor.id));
    auto control = newDevice(tc7);
    addDSPDial(*pagesOf(*control)[0], { { processor.id, 1 } });

    // Before a compile the device holds no netlist: the entry is empty.
    control->ZrefreshDSPDeviceList({ dsp });
    EXPECT_EQ(control->ZgetDSPHashes(), juce::StringArray(""));

    ZDeviceTables tables;
    tables.dspTargetIds.set(dsp->ZgetCompID(), processor.id);
    const auto compiled = compilePanelDevice(*dsp, tables);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    ASSERT_NE(dsp->ZgetNetlistImage(), nullptr);
    const auto hash = dsp->ZgetNetlistImage()->ZgetHash();
    ASSERT_TRUE(hash.isNotEmpty());

    control->ZrefreshDSPDeviceList({ dsp });
    EXPECT_EQ(control->ZgetDSPDevices(), juce::Array<juce::int64>({ processor.id }));
    EXPECT_EQ(control->ZgetDSPHashes(), juce::StringArray(hash));
    const auto text = written(*control);
    EXPECT_NE(text.find(" DSP_HASH_0=\"" + hash.toStdString() + "\""), std::string::npos) << text.substr(0, 400);
}
