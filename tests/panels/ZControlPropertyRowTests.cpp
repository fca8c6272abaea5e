#include "../model/ZModelTestSupport.h"
#include "../model/ZTestDSPDevice.h"
#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxyManager.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

using namespace ZModelTest;
using ZPanelTest::TestControl;
using ZPanelTest::testControlId;
using Row = ZControlBaseComponent::PropertyRow;

namespace
{
// Two parameters: whole numbers, and tenths of a dB.
const char* const levelModuleDefinition = R"(<DEFINITION ID="9200110" NAME="LEVEL__0">
  <DSP_PARAMETER ID="0" NAME="Whole" D_MIN="-100" D_MAX="100" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Tenths" D_MIN="-1000" D_MAX="1000" PRECISION="1" UNIT="dB"/>
</DEFINITION>)";

/** A preset button's layout: the first parameter's identity in fixed rows. */
class TestPresetLayoutControl : public ZControlBaseComponent
{
protected:
    bool zshowsParameterIdentityRows() const override { return true; }
};

/** A control with one row of its own, following the calling contract: the base first, then its
    own row; it hides the base's step row, and sees only the ids the base did not take. */
class TestOwnRowControl : public ZControlBaseComponent
{
public:
    static constexpr int ownRow = 100;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override
    {
        if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
            return false;
        properties.ZsetProperty(ownRow, ! editable || ! interactive || ! ZisEditable(), ownText);
        if (auto* step = properties.ZgetSlot(Row::stepRow))
            step->Zreset();
        return true;
    }

    bool ZsetPropertyValue(int propertyId, const juce::var& value) override
    {
        if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
            return true;
        idsSeen.add(propertyId);
        if (propertyId != ownRow || value.toString() == ownText)
            return false;
        ownText = value.toString();
        ZmarkModified(true);
        return true;
    }

    juce::String ownText { "own" };
    juce::Array<int> idsSeen;
};

constexpr int presetLayoutControlId = 9200021;
constexpr int ownRowControlId = 9200022;

/** The ids every sizable component offers before the control's own rows. */
const std::set<int> sizableRows { 0, 2, 3, 4, 5, 6, 7, 8, 9, 22 };

/** What the sheet would show of one control row. */
struct ShownRow
{
    bool disabled;
    juce::var value; // void: any value
};

/** A project with two DSP devices, each with one module; the level module definition by name;
    the test control classes; a fresh proxy manager; English texts and scripted alerts. */
class ControlRowsTest : public ::testing::Test, public ZForwardingDefinitionAccess
{
protected:
    ControlRowsTest()
    {
        const auto element = juce::parseXML(juce::String::fromUTF8(levelModuleDefinition));
        levelModule.ZloadXML(element.get());
        ZinstallAccess(this);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZsetTextLanguage(ZTEXT_ENGLISH);

        ZensureTestClasses();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        stage = addDSPDevice("Stage DSP", "Gain");
        side = addDSPDevice("Side DSP", "Delay");
    }

    ~ControlRowsTest() override
    {
        ZsetTextLanguage(ZTEXT_ENGLISH);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return name == "LEVEL__0" ? const_cast<ZDSPModuleDefinition*>(&levelModule) : nullptr;
    }

    TestDSPDevice* addDSPDevice(const juce::String& name, const juce::String& moduleName)
    {
        auto* device = addDevice<TestDSPDevice>(*project);
        device->placeUnder(project.get());
        device->ZsetName(name);
        auto* module = device->ZadoptChild(make<TestBlock>(ZensureTestClasses().block, device));
        module->ZsetName(moduleName);
        return device;
    }

    /** The component id of the device's module. */
    static juce::uint16 moduleOf(ZBaseContainer& device)
    {
        for (int id = 1; id < 65536; ++id)
            if (device.ZgetChild((juce::uint16) id) != nullptr)
                return (juce::uint16) id;
        return 0;
    }

    /** The text with "{stage}", "{side}" (device ids) and "{gain}", "{delay}" (module ids) filled in. */
    std::string filled(std::string text) const
    {
        const std::pair<const char*, int> names[] { { "{stage}", stage->ZgetCompID() },
                                                    { "{side}", side->ZgetCompID() },
                                                    { "{gain}", moduleOf(*stage) },
                                                    { "{delay}", moduleOf(*side) } };
        for (const auto& [name, id] : names)
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, std::strlen(name), std::to_string(id));
        return text;
    }

    /** A control of the class read from the element, inside the project or outside any. */
    template <typename Control = TestControl>
    std::unique_ptr<Control> control(const std::string& xml, bool inProject = true, int classId = testControlId)
    {
        auto made = make<Control>(classId, inProject ? project.get() : nullptr);
        const auto element = parse(filled(xml));
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << "not read: " << xml;
            return nullptr;
        }
        made->ZsetModifiedFlag(false);
        return made;
    }

    /** The control rows a fill offers, beyond the sizable ones. */
    static std::map<int, ShownRow> controlRows(ZControlBaseComponent& control, bool editable = true,
                                               bool interactive = true)
    {
        ZObjectPropertySet properties;
        EXPECT_TRUE(control.ZfillPropertyList(properties, editable, interactive));
        std::map<int, ShownRow> rows;
        for (int id = 0; id < ZPropertyIds::count; ++id)
            if (properties.ZhasValue(id) && sizableRows.count(id) == 0)
                rows[id] = { properties.ZgetSlot(id)->ZisReadOnly(), properties.ZgetSlot(id)->ZgetValue() };
        return rows;
    }

    ZDSPModuleDefinition levelModule;
    ZPanelTest::ScopedTestControlClass controlClass;
    ZObjectFactory::ZScopedTestClass presetLayoutClass { ZObjectFactory::Zget(),
                                                         "TestPresetLayoutControl",
                                                         { presetLayoutControlId },
                                                         [](const ZFactoryArgument&) -> ZFactoryObject*
                                                         { return new TestPresetLayoutControl(); } };
    ZObjectFactory::ZScopedTestClass ownRowClass { ZObjectFactory::Zget(),
                                                   "TestOwnRowControl",
                                                   { ownRowControlId },
                                                   [](const ZFactoryArgument&) -> ZFactoryObject*
                                                   { return new TestOwnRowControl(); } };
    std::unique_ptr<ZProjectContainer> project;
    TestDSPDevice* stage = nullptr;
    TestDSPDevice* side = nullptr;
    ZScriptedAlerts alerts;
};

// Parameter elements of the kinds, with the devices of the test project.
const std::string thirdPartyUDP =
    R"(<COMPONENT THIRD_PARTY="TRUE"><THIRD_PARTY_CONTROL DESC_NAME="Amp" IP="10.77.0.2" PORT="5000" TRANSPORT="1" TCP_KEEP="TRUE" PERIODIC_READ="TRUE" DSP_DECIMAL="2" DSP_UNIT="dB"/></COMPONENT>)";
const std::string thirdPartyTCP =
    R"(<COMPONENT THIRD_PARTY="TRUE" NON_EDITABLE="TRUE"><THIRD_PARTY_CONTROL IP="10.77.0.2" PORT="23" TRANSPORT="0" TCP_KEEP="TRUE" PERIODIC_READ="FALSE"/></COMPONENT>)";
const std::string genericOne =
    R"(<COMPONENT GENERIC="TRUE" CTRL_DESC="Lamp" NET_DELAY="300"><GENERIC_CONTROL DESC_NAME="Volume" DEVICE_PERM_ID="{stage}" IP="10.77.0.2" PERIODIC_READ="TRUE" DSP_DECIMAL="1" DSP_UNIT="%"/></COMPONENT>)";
const std::string genericTwo =
    R"(<COMPONENT GENERIC="TRUE"><GENERIC_CONTROL DESC_NAME="Volume" DEVICE_PERM_ID="{stage}" DSP_UNIT="%"/><GENERIC_CONTROL DESC_NAME="Bass" DEVICE_PERM_ID="{side}"/></COMPONENT>)";
const std::string genericNoDevice = R"(<COMPONENT GENERIC="TRUE"><GENERIC_CONTROL DESC_NAME="Volume"/></COMPONENT>)";
const std::string luaOne =
    R"(<COMPONENT LUA_DRIVER="TRUE" CTRL_DESC="Fader"><GENERIC_CONTROL DESC_NAME="Volume" DEVICE_PERM_ID="{side}" DSP_DECIMAL="3"><KEY_ATTR T="12" V="fader1"/></GENERIC_CONTROL></COMPONENT>)";
const std::string luaNumberKey =
    R"(<COMPONENT LUA_DRIVER="TRUE"><GENERIC_CONTROL DESC_NAME="Volume"><KEY_ATTR T="3" V="7"/></GENERIC_CONTROL></COMPONENT>)";
const std::string luaTwo =
    R"(<COMPONENT LUA_DRIVER="TRUE"><GENERIC_CONTROL DESC_NAME="Volume" DEVICE_PERM_ID="{side}"/><GENERIC_CONTROL DESC_NAME="Mute" DEVICE_PERM_ID="{stage}"/></COMPONENT>)";
const std::string zanvorTwo =
    R"(<COMPONENT><DSP_CONTROL MN="LEVEL__0" MID="{gain}" DEVICE_PERM_ID="{stage}" MT="7" C="0" A="1" P="1"/><DSP_CONTROL MN="LEVEL__0" MID="{delay}" DEVICE_PERM_ID="{side}" MT="7" C="3" A="0" P="1"/></COMPONENT>)";
const std::string kelbrandor =
    R"(<COMPONENT KELBRANDOR="TRUE"><KELBRANDOR_CONTROL MN="AW" MOD="Tone" CTL_NAME="Bass"/></COMPONENT>)";

std::string zanvorWith(int parameter, const std::string& attributes)
{
    return "<COMPONENT " + attributes + "><DSP_CONTROL MN=\"LEVEL__0\" MID=\"{gain}\" DEVICE_PERM_ID=\"{stage}\" P=\""
        + std::to_string(parameter) + "\"/></COMPONENT>";
}

juce::var rowTexts(std::initializer_list<const char*> entries)
{
    juce::Array<juce::var> list;
    for (auto* entry : entries)
        list.add(juce::String::fromUTF8(entry));
    return list;
}

const juce::var anyValue;
} // namespace

//==============================================================================
TEST_F(ControlRowsTest, eachKindOffersItsRowsWithTheirLocks)
{
    const struct
    {
        const char* what;
        std::string xml;
        bool superUser, editable, inProject;
        int classId;
        std::map<int, ShownRow> rows; // besides show unit and the range, which every control offers
    } cases[] = {
        // clang-format off
        { "UDP 3rd-party control: protocol 2, no keep-connected row", thirdPartyUDP, false, true, true, testControlId,
          { { 144, { false, 3 } }, { 145, { false, "dB" } }, { 138, { false, "Amp" } }, { 139, { false, "10.77.0.2" } },
            { 140, { false, 5000 } }, { 141, { false, 2 } }, { 143, { false, true } } } },
        { "non-editable TCP 3rd-party control: its rows locked, the range rows open", thirdPartyTCP, false, true, true,
          testControlId,
          { { 144, { true, 1 } }, { 145, { true, "" } }, { 138, { true, "" } }, { 139, { true, "10.77.0.2" } },
            { 140, { true, 23 } }, { 141, { true, 1 } }, { 142, { true, true } }, { 143, { true, false } } } },
        { "generic control outside super-user mode", genericOne, false, true, true, testControlId,
          { { 144, { true, 2 } }, { 145, { true, "%" } }, { 13, { true, "Stage DSP" } }, { 163, { true, "Lamp" } } } },
        { "generic control of a super user", genericOne, true, true, true, testControlId,
          { { 144, { false, 2 } }, { 145, { false, "%" } }, { 13, { true, "Stage DSP" } }, { 163, { false, "Lamp" } },
            { 139, { false, "10.77.0.2" } }, { 143, { false, true } }, { 160, { false, 300 } }, { 161, { false, false } } } },
        { "super user in a closed editor: the super-user rows stay open", genericOne, true, false, true, testControlId,
          { { 144, { false, 2 } }, { 145, { false, "%" } }, { 13, { true, "Stage DSP" } }, { 163, { false, "Lamp" } },
            { 139, { true, "10.77.0.2" } }, { 143, { true, true } }, { 160, { true, 300 } }, { 161, { true, false } } } },
        { "two generic parameters in a closed editor: the list stays open", genericTwo, false, false, true, testControlId,
          { { 144, { true, 1 } }, { 145, { true, "%" } },
            { 19, { false, rowTexts({ "Stage DSP\n  Volume", "Side DSP\n  Bass" }) } } } },
        { "non-editable control with two parameters: the list and the range rows stay open",
          "<COMPONENT NON_EDITABLE=\"TRUE\"" + genericTwo.substr(10), false, true, true, testControlId,
          { { 144, { true, 1 } }, { 145, { true, "%" } },
            { 19, { false, rowTexts({ "Stage DSP\n  Volume", "Side DSP\n  Bass" }) } } } },
        { "generic parameter of no device", genericNoDevice, false, true, true, testControlId,
          { { 144, { true, 1 } }, { 145, { true, "" } }, { 13, { true, "" } }, { 163, { true, "" } } } },
        { "generic control outside a project", genericOne, true, true, false, testControlId, {} },
        { "Lua-driver control outside a project", luaOne, false, true, false, testControlId,
          { { 144, { false, 4 } }, { 145, { false, "" } }, { 163, { false, "Fader" } }, { 161, { false, false } },
            { 202, { false, "fader1" } } } },
        { "Lua-driver control in a project", luaOne, false, true, true, testControlId,
          { { 144, { false, 4 } }, { 145, { false, "" } }, { 163, { false, "Fader" } }, { 161, { false, false } },
            { 202, { false, "fader1" } }, { 13, { true, "Side DSP" } } } },
        { "Lua-driver key field that is not a text", luaNumberKey, false, true, false, testControlId,
          { { 144, { false, 1 } }, { 145, { false, "" } }, { 163, { false, "" } }, { 161, { false, false } },
            { 202, { false, "Unknown object name" } } } },
        { "two Lua-driver parameters", luaTwo, false, true, true, testControlId,
          { { 144, { false, 1 } }, { 145, { false, "" } },
            { 19, { false, rowTexts({ "Side DSP\n  Volume", "Stage DSP\n  Mute" }) } } } },
        { "two Lua-driver parameters outside a project", luaTwo, false, true, false, testControlId, {} },
        { "DSP control with two parameters", zanvorTwo, false, true, true, testControlId,
          { { 16, { true, 7 } }, { 15, { true, "Parameter 1 (1)" } },
            { 19, { false, anyValue } }, { 23, { false, "100.0dB" } },
            { 24, { false, "-100.0dB" } }, { 25, { false, "0.1dB" } } } },
        { "DSP control of a super user", zanvorTwo, true, true, true, testControlId,
          { { 161, { false, false } }, { 16, { true, 7 } }, { 15, { true, "Parameter 1 (1)" } }, { 19, { false, anyValue } } } },
        { "DSP control outside a project", zanvorTwo, true, true, false, testControlId, {} },
        { "preset-button layout", zanvorTwo, true, true, true, presetLayoutControlId,
          { { 16, { true, 7 } }, { 15, { true, "Parameter 1 (1)" } }, { 13, { true, "Stage DSP" } },
            { 14, { true, anyValue } }, { 17, { true, 1 } }, { 18, { true, 2 } } } },
        { "Kelbrandor control", kelbrandor, true, true, true, testControlId, {} },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZScopedSuperUser superUser(c.superUser);
        auto made = control<ZControlBaseComponent>(c.xml, c.inProject, c.classId);
        ASSERT_NE(made, nullptr);

        auto expectedRows = c.rows;
        for (const int common : { 95, 23, 24, 25 })
            expectedRows.emplace(common, ShownRow { ! c.editable, common == 95 ? juce::var(true) : anyValue });

        const auto rows = controlRows(*made, c.editable);
        std::set<int> offered, expected;
        for (const auto& [id, row] : rows)
            offered.insert(id);
        for (const auto& [id, row] : expectedRows)
            expected.insert(id);
        EXPECT_EQ(offered, expected);

        for (const auto& [id, row] : expectedRows)
        {
            const auto found = rows.find(id);
            if (found == rows.end())
                continue;
            SCOPED_TRACE("row " + std::to_string(id));
            EXPECT_EQ(found->second.disabled, row.disabled);
            if (! row.value.isVoid())
            {
                EXPECT_TRUE(found->second.value.equalsWithSameType(row.value))
                    << found->second.value.toString() << " instead of " << row.value.toString();
            }
        }
    }
}

TEST_F(ControlRowsTest, theInteractiveFlagLocksLikeTheEditableFlag)
{
    auto made = control(genericOne);
    ASSERT_NE(made, nullptr);
    ZScopedSuperUser superUser(true);
    for (const auto& [id, row] : controlRows(*made, true, false))
    {
        SCOPED_TRACE(id);
        const bool superUserRow = id == 144 || id == 145 || id == 163;
        EXPECT_EQ(row.disabled, ! superUserRow);
    }
}

TEST_F(ControlRowsTest, dspControlListNamesDeviceModuleChannelAndAux)
{
    auto made = control(zanvorTwo);
    ASSERT_NE(made, nullptr);
    const auto rows = controlRows(*made);
    const auto gain = juce::String(moduleOf(*stage)), delay = juce::String(moduleOf(*side));
    ASSERT_EQ(rows.count(19), 1u);
    EXPECT_TRUE(rows.at(19).value.equalsWithSameType(juce::Array<juce::var> {
        "Stage DSP\n  Gain (" + gain + "): Ch 1 Aux 2", "Side DSP\n  Delay (" + delay + "): Ch 4 Aux 1" }))
        << juce::JSON::toString(rows.at(19).value);

    auto button = control<TestPresetLayoutControl>(zanvorTwo, true, presetLayoutControlId);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(controlRows(*button).at(14).value.toString(), "Gain (" + gain + ")");
}

TEST_F(ControlRowsTest, twoSelectedControlsWithDifferentValuesShowSeveral)
{
    auto first = control(zanvorWith(1, "MAX=\"500\""));
    auto second = control(zanvorWith(1, "MAX=\"250\""));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    ZObjectPropertySet properties;
    ASSERT_TRUE(first->ZfillPropertyList(properties, true, true));
    ASSERT_TRUE(second->ZfillPropertyList(properties, true, true));

    const auto* maximum = properties.ZgetSlot(Row::maximumRow);
    EXPECT_TRUE(maximum->ZisMultiple());
    EXPECT_FALSE(maximum->ZisEqual());
    EXPECT_EQ(maximum->ZgetDisplayText(), "<-->");
    const auto* showUnit = properties.ZgetSlot(Row::showUnitRow);
    EXPECT_TRUE(showUnit->ZisEqual());
    EXPECT_NE(showUnit->ZgetDisplayText(), "<-->");
}

//==============================================================================
TEST_F(ControlRowsTest, editsAreTakenByTheirKindAndRefusalsChangeNothing)
{
    using Check = std::function<void(ZControlBaseComponent&)>;
    const auto thirdPartyOf = [](ZControlBaseComponent& c)
    { return dynamic_cast<ZDSP3rdPartyParameterID*>(c.ZgetParameter(0)); };
    const auto genericOf = [](ZControlBaseComponent& c)
    { return dynamic_cast<ZDSPGenericParameterID*>(c.ZgetParameter(0)); };

    const struct
    {
        const char* what;
        std::string xml;
        int id;
        juce::var value;
        bool accepted;
        int warning; // message id, 0 for none
        Check check;
    } cases[] = {
        // The range rows read plain decimal texts in the parameter's units.
        { "letters as maximum", zanvorWith(1, ""), 23, "abc", false, 0, nullptr },
        { "an exponent as maximum", zanvorWith(1, ""), 23, "1e3", false, 0, nullptr },
        { "a lone sign as maximum", zanvorWith(1, "MAX=\"0\""), 23, "-", false, 0, nullptr },
        { "tenths as maximum", zanvorWith(1, ""), 23, "12.5", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetControlMaximum(), 125); } },
        { "a maximum beyond 32 bits saturates", zanvorWith(0, "MAX=\"50\""), 23, "99999999999", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetControlMaximum(), 2147483647); } },
        { "a minimum beyond 32 bits saturates", zanvorWith(0, "MIN=\"-50\""), 24, "-99999999999", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetControlMinimum(), -2147483647 - 1); } },
        { "maximum on the minimum", zanvorWith(0, "MIN=\"5\""), 23, "5", false, 145, nullptr },
        { "the same maximum", zanvorWith(0, "MAX=\"5\""), 23, "5", false, 0, nullptr },
        { "minimum on the maximum", zanvorWith(0, "MAX=\"5\""), 24, "5", false, 146, nullptr },
        { "minimum below the maximum", zanvorWith(0, "MAX=\"5\""), 24, "-5", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetControlMinimum(), -5); } },
        { "step in tenths", zanvorWith(1, ""), 25, "2.5", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetControlStep(), 25); } },
        { "show unit off", zanvorWith(1, ""), 95, false, true, 0,
          [](ZControlBaseComponent& c)
          {
              EXPECT_FALSE(c.ZgetShowUnit());
              EXPECT_FALSE(c.ZgetCurrentValueText().endsWith("dB"));
          } },
        { "show unit as it is", zanvorWith(1, ""), 95, true, false, 0, nullptr },
        { "network delay", zanvorWith(1, ""), 160, 250, true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetNetworkDelay(), 250); } },
        { "the same network delay", zanvorWith(1, "NET_DELAY=\"250\""), 160, 250, false, 0, nullptr },
        { "non-controllable", zanvorWith(1, ""), 161, true, true, 0,
          [](ZControlBaseComponent& c) { EXPECT_FALSE(c.ZisControllable()); } },

        // Device rows of a 3rd-party parameter.
        { "port 0", thirdPartyUDP, 140, 0, false, 143, nullptr },
        { "port 65536", thirdPartyUDP, 140, 65536, false, 143, nullptr },
        { "the same port", thirdPartyUDP, 140, 5000, false, 0, nullptr },
        { "a port that is no number", thirdPartyUDP, 140, "eighty", false, 143, nullptr },
        { "a list position that is no number", genericTwo, 19, juce::var(), false, 0, nullptr },
        { "port 65535", thirdPartyUDP, 140, 65535, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(thirdPartyOf(c)->ZgetPort(), 65535u); } },
        { "address 0.0.0.0", thirdPartyUDP, 139, "0.0.0.0", false, 53, nullptr },
        { "an address that is no address", thirdPartyUDP, 139, "10.77.0", false, 53, nullptr },
        { "address", thirdPartyUDP, 139, "10.77.0.1", true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(thirdPartyOf(c)->ZgetIPAddress(), "10.77.0.1"); } },
        { "no decimals", thirdPartyUDP, 144, 1, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(thirdPartyOf(c)->ZgetDecimal(), 0); } },
        { "the same decimals", thirdPartyUDP, 144, 3, true, 0, nullptr },
        { "five decimals", thirdPartyUDP, 144, 6, false, 0, nullptr },
        { "a negative decimal count", thirdPartyUDP, 144, 0, false, 0, nullptr },
        { "TCP", thirdPartyUDP, 141, 1, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(thirdPartyOf(c)->ZgetTransport(), 0); } },
        { "the same protocol", thirdPartyUDP, 141, 2, false, 0, nullptr },
        { "protocol 0", thirdPartyUDP, 141, 0, false, 0, nullptr },
        { "protocol 3", thirdPartyUDP, 141, 3, false, 0, nullptr },
        { "keep connected off", thirdPartyUDP, 142, false, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_FALSE(thirdPartyOf(c)->ZgetTCPKeep()); } },
        { "periodic read off", thirdPartyUDP, 143, false, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_FALSE(thirdPartyOf(c)->ZgetPeriodicRead()); } },
        { "3rd-party description, unchanged", thirdPartyUDP, 138, "Amp", true, 0, nullptr },
        { "a new display unit ends the value text", thirdPartyUDP, 145, "Hz", true, 0,
          [=](ZControlBaseComponent& c)
          {
              EXPECT_EQ(thirdPartyOf(c)->ZgetDSPUnit(), "Hz");
              EXPECT_TRUE(c.ZgetCurrentValueText().endsWith("Hz")) << c.ZgetCurrentValueText();
          } },
        { "a control description is not a 3rd-party row", thirdPartyUDP, 163, "Desk", false, 0, nullptr },

        // Rows of one kind are not taken by another.
        { "3rd-party description of a generic control", genericOne, 138, "Amp", false, 0, nullptr },
        { "port of a generic control", genericOne, 140, 80, false, 0, nullptr },
        { "keep connected of a generic control", genericOne, 142, true, false, 0, nullptr },
        { "object name of a generic control", genericOne, 202, "x", false, 0, nullptr },
        { "periodic read of a Lua-driver control", luaOne, 143, true, false, 0, nullptr },
        { "address of a DSP control", zanvorWith(1, ""), 139, "10.77.0.1", false, 0, nullptr },
        { "decimals of a DSP control", zanvorWith(1, ""), 144, 1, false, 0, nullptr },
        { "description of a DSP control", zanvorWith(1, ""), 163, "Desk", false, 0, nullptr },

        // Generic and Lua-driver rows.
        { "generic periodic read off", genericOne, 143, false, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_FALSE(genericOf(c)->ZgetPeriodicRead()); } },
        { "generic address", genericOne, 139, "10.77.0.1", true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(genericOf(c)->ZgetIPAddress(), "10.77.0.1"); } },
        { "generic unit", genericOne, 145, "dB", true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_TRUE(c.ZgetCurrentValueText().endsWith("dB")); } },
        { "a negative decimal count of a generic parameter", genericOne, 144, -3, false, 0, nullptr },
        { "control description", genericOne, 163, "Desk", true, 0,
          [](ZControlBaseComponent& c) { EXPECT_EQ(c.ZgetDescription(), "Desk"); } },
        { "Lua object name", luaOne, 202, "fader2", true, 0,
          [=](ZControlBaseComponent& c)
          {
              juce::String name;
              EXPECT_TRUE(genericOf(c)->ZgetKeyStringValue(0, name));
              EXPECT_EQ(name, "fader2");
          } },
        { "Lua object name in a number field", luaNumberKey, 202, "fader2", false, 0, nullptr },
        { "Lua decimals", luaOne, 144, 2, true, 0,
          [=](ZControlBaseComponent& c) { EXPECT_EQ(genericOf(c)->ZgetDecimal(), 1); } },
        { "the Lua parameter's range follows the control's", luaOne, 23, "40", true, 0,
          [=](ZControlBaseComponent& c)
          {
              EXPECT_EQ(genericOf(c)->ZgetDSPMax(), 40000);
              EXPECT_EQ(genericOf(c)->ZgetDSPMin(), 0);
          } },
        { "a Lua parameter's minimum does not cross its maximum", luaOne, 24, "0.5", true, 0,
          [=](ZControlBaseComponent& c)
          {
              EXPECT_EQ(c.ZgetControlMinimum(), 500);
              EXPECT_EQ(genericOf(c)->ZgetDSPMin(), 0);
              EXPECT_EQ(genericOf(c)->ZgetDSPMax(), 1);
          } },

        // Ids nobody takes.
        { "an id of no row", zanvorWith(1, ""), 150, 1, false, 0, nullptr },
        { "an id outside the set", zanvorWith(1, ""), 500, 1, false, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = control(c.xml);
        ASSERT_NE(made, nullptr);
        const auto before = written(*made);
        alerts.shown.clear();

        EXPECT_EQ(made->ZsetPropertyValue(c.id, c.value), c.accepted);

        EXPECT_EQ(made->ZisModified(), c.accepted);
        if (! c.accepted)
        {
            EXPECT_EQ(written(*made), before);
        }
        if (c.warning == 0)
        {
            EXPECT_TRUE(alerts.shown.empty());
        }
        else
        {
            EXPECT_EQ(alerts.shown.size(), 1u);
            if (! alerts.shown.empty())
            {
                EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(c.warning));
            }
        }
        if (c.check)
            c.check(*made);
    }
}

TEST_F(ControlRowsTest, theControlListShortensToOneParameterAndNoFurther)
{
    auto made = control(genericTwo);
    ASSERT_NE(made, nullptr);

    EXPECT_FALSE(made->ZsetPropertyValue(Row::controlListRow, 2));
    EXPECT_FALSE(made->ZsetPropertyValue(Row::controlListRow, -1));
    EXPECT_FALSE(made->ZisModified());

    EXPECT_TRUE(made->ZsetPropertyValue(Row::controlListRow, 1));
    EXPECT_TRUE(made->ZisModified());
    ASSERT_EQ(made->ZgetParameterCount(), 1);
    EXPECT_EQ(made->ZgetParameter(0)->ZgetDescName(), "Volume");

    // One parameter: the sheet now shows the single-parameter rows, and the list is refused.
    const auto rows = controlRows(*made);
    EXPECT_EQ(rows.count(Row::controlListRow), 0u);
    EXPECT_EQ(rows.count(Row::deviceNameRow), 1u);
    made->ZsetModifiedFlag(false);
    EXPECT_FALSE(made->ZsetPropertyValue(Row::controlListRow, 0));
    EXPECT_EQ(made->ZgetParameterCount(), 1);
    EXPECT_FALSE(made->ZisModified());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ControlRowsTest, eachWarningShowsItsTextUnderTheWarningTitleInTheCurrentLanguage)
{
    // A 3rd-party control cannot lose a parameter, so its list removal fails.
    const std::string twoThirdParty =
        R"(<COMPONENT THIRD_PARTY="TRUE"><THIRD_PARTY_CONTROL PORT="1"/><THIRD_PARTY_CONTROL PORT="2"/></COMPONENT>)";
    const struct
    {
        int message;
        std::string xml;
        int id;
        juce::var value;
    } refusals[] = {
        { 53, thirdPartyUDP, Row::deviceIPRow, "0.0.0.0" },
        { 63, twoThirdParty, Row::controlListRow, 1 },
        { 143, thirdPartyUDP, Row::portRow, 0 },
        { 145, zanvorWith(0, "MIN=\"5\""), Row::maximumRow, "5" },
        { 146, zanvorWith(0, "MAX=\"5\""), Row::minimumRow, "5" },
    };
    const struct
    {
        int language;
        const char* what;
        const char* warningTitle;
    } languages[] = { { ZTEXT_ENGLISH, "English", "Warning Detected." },
                      { ZTEXT_GERMAN, "German", "Warnung erkannt." },
                      { ZTEXT_ITALIAN, "Italian", "Warning Detected." } };

    for (const auto& language : languages)
    {
        ASSERT_TRUE(ZsetTextLanguage(language.language));
        for (const auto& refusal : refusals)
        {
            SCOPED_TRACE(juce::String(language.what) + " message " + juce::String(refusal.message));
            auto made = control(refusal.xml);
            ASSERT_NE(made, nullptr);
            alerts.shown.clear();
            alerts.ZqueueAnswer(1);

            EXPECT_FALSE(made->ZsetPropertyValue(refusal.id, refusal.value));

            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
            EXPECT_EQ(alerts.shown[0].title, language.warningTitle);
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(refusal.message));
            EXPECT_FALSE(made->ZisModified());
        }
    }

    // The one cell of these that is translated shows in its language; an empty cell shows English.
    ASSERT_TRUE(ZsetTextLanguage(ZTEXT_GERMAN));
    EXPECT_TRUE(ZgetMessageText(143).startsWith("Ungültiges TCP/UDP Port"));
    ASSERT_TRUE(ZsetTextLanguage(ZTEXT_ITALIAN));
    EXPECT_EQ(ZgetMessageText(143), "Invalid TCP/UDP port: must be between 1 - 65535. Please retry.");
    EXPECT_EQ(ZgetMessageText(53), "Invalid IP address format. Please retry.");
    EXPECT_EQ(ZgetMessageText(63), "Error removing some control parameter from control object. Please retry.");
    EXPECT_EQ(ZgetMessageText(145), "Max value cannot be smaller than the min value");
    EXPECT_EQ(ZgetMessageText(146), "Min value cannot be larger than the max value");
}

//==============================================================================
TEST_F(ControlRowsTest, aSubclassAddsItsRowsAfterTheBaseAndNeverTakesABaseId)
{
    auto made = control<TestOwnRowControl>(genericOne, true, ownRowControlId);
    ASSERT_NE(made, nullptr);

    ZObjectPropertySet properties;
    ASSERT_TRUE(made->ZfillPropertyList(properties, true, true));
    EXPECT_TRUE(properties.ZhasValue(TestOwnRowControl::ownRow));
    EXPECT_FALSE(properties.ZgetSlot(TestOwnRowControl::ownRow)->ZisReadOnly());
    EXPECT_TRUE(properties.ZhasValue(Row::maximumRow));
    EXPECT_FALSE(properties.ZhasValue(Row::stepRow));

    // Ids the base took (its own and the sizable ones) never reach the subclass; refused ones do.
    EXPECT_TRUE(made->ZsetPropertyValue(Row::descriptionRow, "Desk"));
    EXPECT_TRUE(made->ZsetPropertyValue(ZPropertyIds::x, 40));
    EXPECT_TRUE(made->ZsetPropertyValue(TestOwnRowControl::ownRow, "mine"));
    EXPECT_EQ(made->ownText, "mine");
    EXPECT_FALSE(made->ZsetPropertyValue(Row::portRow, 80));
    EXPECT_EQ(made->idsSeen, juce::Array<int>({ TestOwnRowControl::ownRow, Row::portRow }));
}
