#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZDefinitionAccess.h"
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <thread>

using namespace ZModelTest;
using ZPanelTest::TestControl;
using ZPanelTest::testControlId;

namespace
{
// Parameters of one module: a gain in tenths of a dB on a grid of 5, a mapped mode, one without a
// step, one at the top of the int range, a meter, and one per precision 0 to 4.
const char* const moduleDefinition = R"(<DEFINITION ID="9200100" NAME="GAIN___0">
  <DSP_PARAMETER ID="0" NAME="Gain" D_MIN="-1000" D_MAX="100" D_STEP="5" PRECISION="1" UNIT="dB" DEFAULT="-100" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="1" NAME="Mode" MAP_STR="TRUE" D_MIN="0" D_MAX="2" STR_0="Low &amp; flat" STR_1="Mid" STR_2="&lt;High&gt;" UNIT="&lt;m&gt;" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="2" NAME="Free" D_MIN="0" D_MAX="100" D_STEP="0" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="3" NAME="Wide" D_MIN="2147483600" D_MAX="2147483647"/>
  <DSP_PARAMETER ID="5" NAME="Kept" D_MIN="0" D_MAX="10" NO_PRESET="TRUE" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="4" NAME="Meter" NON_CURRENT_VALUE_PARAM="TRUE" D_MIN="-100" D_MAX="0"/>
  <DSP_PARAMETER ID="10" NAME="P0" D_MIN="-2147483647" D_MAX="2147483647" PRECISION="0"/>
  <DSP_PARAMETER ID="11" NAME="P1" D_MIN="-2147483647" D_MAX="2147483647" PRECISION="1"/>
  <DSP_PARAMETER ID="12" NAME="P2" D_MIN="-2147483647" D_MAX="2147483647" PRECISION="2"/>
  <DSP_PARAMETER ID="13" NAME="P3" D_MIN="-2147483647" D_MAX="2147483647" PRECISION="3"/>
  <DSP_PARAMETER ID="14" NAME="P4" D_MIN="-2147483647" D_MAX="2147483647" PRECISION="4"/>
  <DSP_PARAMETER ID="15" NAME="Huge" PRECISION="400"/>
</DEFINITION>)";

/** The test control class, the module definition by name, and a fresh DSP proxy manager. */
class ControlTest : public ::testing::Test, public ZForwardingDefinitionAccess
{
protected:
    ControlTest()
    {
        const auto element = juce::parseXML(juce::String::fromUTF8(moduleDefinition));
        module.ZloadXML(element.get());
        ZinstallAccess(this);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    ~ControlTest() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return name == "GAIN___0" ? const_cast<ZDSPModuleDefinition*>(&module) : nullptr;
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == moduleId ? const_cast<ZDSPModuleDefinition*>(&module)
                              : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A DSP module of the definition with its current values built: the parameters above sit at
        channel 255, aux 0. */
    std::unique_ptr<ZSchematicTest::TestCompilableBlock> dspModule() const
    {
        auto made = make<ZSchematicTest::TestCompilableBlock>(moduleId);
        made->zreGenerateCurrentValueList(true, false, 0);
        return made;
    }

    static juce::var moduleValue(const ZCompilableComponent& block, ZDSPParameterID& identity)
    {
        juce::var value;
        EXPECT_TRUE(block.ZgetCurrentValue(identity.ZgetAddress(), value));
        return value;
    }

    std::unique_ptr<TestControl> control() const { return make<TestControl>(testControlId); }

    /** A control read from the element; null (with a failed expectation) when the read fails. */
    std::unique_ptr<TestControl> loaded(const std::string& xml) const
    {
        auto made = control();
        const auto element = parse(xml);
        if (element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << "not read: " << xml;
            return nullptr;
        }
        return made;
    }

    static std::string exported(ZBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.ZwriteXML(stream, 1, 1, 0));
        return stream.toString().toStdString();
    }

    static std::string dspControl(int parameter, juce::int64 device = 0, int channel = 255, int aux = 255)
    {
        return "<DSP_CONTROL MN=\"GAIN___0\" MID=\"3\" DEVICE_PHYSICAL_ID=\"" + std::to_string(device)
            + "\" MT=\"0\" C=\"" + std::to_string(channel) + "\" A=\"" + std::to_string(aux) + "\" P=\""
            + std::to_string(parameter) + "\"/>";
    }

    static constexpr int moduleId = 9200100;

    ZPanelTest::ScopedTestControlClass controlClass;
    ZObjectFactory::ZScopedTestClass moduleClass { ZObjectFactory::Zget(),
                                                   "TestCompilableBlock",
                                                   { moduleId },
                                                   [](const ZFactoryArgument&) -> ZFactoryObject*
                                                   { return new ZSchematicTest::TestCompilableBlock(); } };
    ZDSPModuleDefinition module;
};

/** A view that records what it is told, and may act during the call. */
struct RecordingView : ZControlComponentListener
{
    void ZcontrolConnectionChanged(ZControlBaseComponent&, bool usable) override { connections.add(usable); }
    void ZcontrolValueChanged(ZControlBaseComponent& control) override
    {
        ++values;
        order.add(name);
        if (onValue)
            onValue(control);
    }

    juce::String name;
    juce::Array<bool> connections;
    int values = 0;
    juce::StringArray& order;
    std::function<void(ZControlBaseComponent&)> onValue;

    RecordingView(const juce::String& viewName, juce::StringArray& callOrder) : name(viewName), order(callOrder) {}
};
} // namespace

//==============================================================================
TEST_F(ControlTest, initialisationGivesTheDefaultsAndTheControlOptionBits)
{
    auto made = control();
    EXPECT_EQ(made->ZgetBounds(), juce::Rectangle<int>(0, 0, 60, 40));
    EXPECT_EQ(made->ZgetOptionFlags(), 0xD8);
    EXPECT_EQ(made->ZgetKind(), 1);
    EXPECT_EQ(made->ZgetControlMaximum(), 2147483647);
    EXPECT_EQ(made->ZgetControlMinimum(), -2147483647);
    EXPECT_EQ(made->ZgetControlStep(), 2147483647);
    EXPECT_EQ(made->ZgetValue(), -1);
    EXPECT_TRUE(made->ZgetCurrentValue().equalsWithSameType(-1));
    EXPECT_TRUE(made->ZisConnected());
    EXPECT_TRUE(made->ZgetShowUnit());
    EXPECT_TRUE(made->ZisOnline());
    EXPECT_EQ(made->ZgetNetworkDelay(), -1);
}

TEST_F(ControlTest, elementsReadBackToTheSameBytesAndPassXmllint)
{
    const struct
    {
        const char* what;
        std::string xml;
        std::function<void(TestControl&, const std::string&)> check;
    } cases[] = {
        { "no MIN", "<COMPONENT DEF_ID=\"9200001\"/>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_EQ(c.ZgetControlMinimum(), -2147483647);
              EXPECT_EQ(text.find(" MIN="), std::string::npos);
          } },
        { "MIN of the smallest int",
          "<COMPONENT MIN=\"-2147483648\" MAX=\"7\" STEP=\"2\" VALUE=\"3\" NET_DELAY=\"150\"/>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_EQ(c.ZgetControlMinimum(), std::numeric_limits<int>::min());
              EXPECT_NE(text.find(" MAX=\"7\" MIN=\"-2147483648\" STEP=\"2\" VALUE=\"3\""), std::string::npos);
              EXPECT_NE(text.find(" NET_DELAY=\"150\""), std::string::npos);
          } },
        { "older 3rd-party marker", "<COMPONENT THIRD_PARTY=\"FALSE\" 3RD_PARTY=\"TRUE\"/>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_EQ(c.ZgetKind(), 2);
              EXPECT_NE(text.find(" THIRD_PARTY=\"TRUE\""), std::string::npos);
          } },
        { "generic before Kelbrandor", "<COMPONENT GENERIC=\"TRUE\" KELBRANDOR=\"TRUE\"/>",
          [](TestControl& c, const std::string&) { EXPECT_EQ(c.ZgetKind(), 3); } },
        { "show unit in lower case", "<COMPONENT SHOW_UNIT=\"false\" USE_AUX=\"true\"/>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_TRUE(c.ZgetShowUnit());
              EXPECT_FALSE(c.ZgetUseAux()); // flags are "TRUE" exactly
              EXPECT_EQ(text.find("SHOW_UNIT"), std::string::npos);
          } },
        { "show unit off, escaped description",
          "<COMPONENT SHOW_UNIT=\"FALSE\" CTRL_DESC=\"a &lt;b&gt; &amp; &quot;c&quot;\" ALWAYS_ONLINE=\"TRUE\"/>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_FALSE(c.ZgetShowUnit());
              EXPECT_EQ(c.ZgetDescription(), "a <b> & \"c\"");
              EXPECT_NE(text.find(" SHOW_UNIT=\"FALSE\""), std::string::npos);
              EXPECT_NE(text.find(" CTRL_DESC=\"a &lt;b&gt; &amp; &quot;c&quot;\""), std::string::npos);
          } },
        { "three devices, two DSP types",
          "<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"11\t-22\r\n33\" ALL_DSP_TYPE=\"0  1\">"
          "<DSP_CONTROL MN=\"CPU____0\" MID=\"1\" MT=\"0\" C=\"255\" A=\"255\" P=\"0\" DSP_TYPE=\"0\"/></COMPONENT>",
          [](TestControl& c, const std::string& text)
          {
              EXPECT_EQ(c.ZgetAllDeviceIDs(), (juce::Array<juce::int64> { 11, -22 }));
              EXPECT_EQ(c.ZgetAllDSPTypes(), (juce::Array<int> { 0, 1 }));
              ASSERT_EQ(c.ZgetParameterCount(), 2);
              EXPECT_EQ(c.ZgetParameter(0)->ZgetDeviceID(), 11);
              EXPECT_EQ(c.ZgetParameter(0)->ZgetModuleName(), "CPU____0");
              EXPECT_EQ(c.ZgetParameter(1)->ZgetDeviceID(), -22);
              EXPECT_EQ(c.ZgetParameter(1)->ZgetModuleName(), "TOLCPU_0");
              EXPECT_EQ(c.ZgetProxyCount(), 2);
              EXPECT_NE(text.find(" ALL_DEVICE_ID=\"11 -22\" ALL_DSP_TYPE=\"0 1\""), std::string::npos);
              // Only the template is written.
              EXPECT_EQ(juce::String(text).indexOf("<DSP_CONTROL"), juce::String(text).lastIndexOf("<DSP_CONTROL"));
          } },
        { "loudspeaker graphs from the element",
          "<COMPONENT GRAPH_TYPE=\"100\" DEVICE_PERM_ID=\"42\" GRAPH_MODULE_DEF_NAME=\"SPK\"/>",
          [](TestControl& c, const std::string&)
          {
              for (int kind = 0; kind < 10; ++kind)
              {
                  const auto* graph = c.ZgetGraphDefinition(kind);
                  EXPECT_EQ(graph != nullptr, kind == 0 || kind == 5 || kind == 6) << kind;
                  if (graph != nullptr)
                  {
                      EXPECT_EQ(graph->moduleId, 42);
                      EXPECT_EQ(graph->moduleDefinitionName, "SPK");
                      EXPECT_EQ(graph->graphKind, kind);
                  }
              }
          } },
        { "parameters of every kind in name order",
          "<COMPONENT><KELBRANDOR_CONTROL MN=\"AW\" MOD=\"Tone\" CTL_NAME=\"Bass\"/><GENERIC_CONTROL IP=\"10.77.0.2\"/>"
          "<THIRD_PARTY_CONTROL DSP_MIN=\"-50\" DSP_MAX=\"50\"/>"
              + dspControl(1, 5) + "<GRAPH_CONTROL GRAPH_TYPE=\"3\" GRAPH_MODULE_ID=\"9\"/></COMPONENT>",
          [](TestControl& c, const std::string&)
          {
              ASSERT_EQ(c.ZgetParameterCount(), 4);
              EXPECT_NE(dynamic_cast<ZDSPZanvorParameterID*>(c.ZgetParameter(0)), nullptr);
              EXPECT_NE(dynamic_cast<ZDSP3rdPartyParameterID*>(c.ZgetParameter(1)), nullptr);
              for (int index = 0; index < 4; ++index)
                  EXPECT_TRUE(c.ZhasAddress(c.ZgetParameter(index)->ZgetAddress())) << index;
              EXPECT_EQ(c.ZgetProxyCount(), 4);
              ASSERT_NE(c.ZgetGraphDefinition(3), nullptr);
              EXPECT_EQ(c.ZgetGraphDefinition(3)->moduleId, 9);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto first = loaded(c.xml);
        ASSERT_NE(first, nullptr);
        const auto text = written(*first);
        c.check(*first, text);

        auto second = loaded(text);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(written(*second), text);
        EXPECT_EQ(xmllintComplaint(text), "");
    }
}

TEST_F(ControlTest, graphRecordsFromOutsideNeverIndexOutsideTheTableAndDuplicatesAreDropped)
{
    const struct
    {
        std::string xml;
        bool reads;
        std::vector<std::string> log;
        std::vector<int> kinds;
    } cases[] = {
        { "<COMPONENT><GRAPH_CONTROL GRAPH_TYPE=\"2\" GRAPH_MODULE_ID=\"1\"/><GRAPH_CONTROL GRAPH_TYPE=\"2\" "
          "GRAPH_MODULE_ID=\"2\"/></COMPONENT>",
          true,
          { "ZControlBaseComponent->ZloadXML: Duplicate graph type definition ID:2" },
          { 2 } },
        { "<COMPONENT><GRAPH_CONTROL GRAPH_TYPE=\"12\"/><GRAPH_CONTROL GRAPH_TYPE=\"-3\"/></COMPONENT>",
          true,
          { "ZControlBaseComponent->ZloadXML: Invalid graph type definition ID:12",
            "ZControlBaseComponent->ZloadXML: Invalid graph type definition ID:-3" },
          {} },
        { "<COMPONENT GRAPH_TYPE=\"100\"><GRAPH_CONTROL GRAPH_TYPE=\"0\"/></COMPONENT>",
          false,
          { "ZControlBaseComponent->ZloadXML: Error loading QuarConsole LoudSpeaker Graph ID: Duplicate ID" },
          { 0 } },
        { "<COMPONENT GRAPH_TYPE=\"4\" DEVICE_PERM_ID=\"8\"><GRAPH_CONTROL GRAPH_TYPE=\"4\"/></COMPONENT>",
          true,
          { "ZControlBaseComponent->ZloadXML: Duplicate QuarConsole graph type definition ID:4" },
          { 4 } },
        { "<COMPONENT GRAPH_TYPE=\"2147483647\"/>",
          true,
          { "ZControlBaseComponent->ZloadXML: Invalid QuarConsole graph type definition ID:2147483647" },
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        ZLogCapture log;
        auto made = control();
        EXPECT_EQ(made->ZloadXML(*parse(c.xml)), c.reads);
        EXPECT_EQ(log.lines(), c.log);
        std::vector<int> kinds;
        for (int kind = 0; kind < 10; ++kind)
            if (made->ZgetGraphDefinition(kind) != nullptr)
                kinds.push_back(kind);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(ControlTest, theOlderFormKeepsItsParameterInTheControlsOwnAttributes)
{
    auto made = loaded("<COMPONENT MOD_DEF_NAME=\"GAIN___0\" MOD_ID=\"4\" MOD_TYPE=\"0\" CHNL_ID=\"255\" "
                       "AUX_ID=\"255\" PARAM_ID=\"0\"/>");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->ZgetParameterCount(), 1);
    EXPECT_EQ(made->ZgetParameter(0)->ZgetModuleID(), 4);
    ASSERT_NE(made->ZgetDefinitionCache(), nullptr);
    EXPECT_EQ(made->ZgetCurrentValueText(), "-10.0dB"); // the definition's default
    const auto text = written(*made);
    EXPECT_NE(text.find("<DSP_CONTROL"), std::string::npos);
}

//==============================================================================
TEST_F(ControlTest, cloneCopiesTheFieldsAndMakesIdentitiesOfTheKind)
{
    auto source = loaded(
        "<COMPONENT THIRD_PARTY=\"TRUE\" MAX=\"100\" MIN=\"0\" STEP=\"5\" VALUE=\"7\" CTRL_DESC=\"Fader\""
        " NON_CONTROLLABLE=\"TRUE\" NET_DELAY=\"500\" USE_AUX=\"TRUE\" ALWAYS_ONLINE=\"TRUE\">"
        "<THIRD_PARTY_CONTROL DSP_MIN=\"-50\" DSP_MAX=\"50\"/><GRAPH_CONTROL GRAPH_TYPE=\"1\" GRAPH_MODULE_ID=\"6\"/>"
        "</COMPONENT>");
    ASSERT_NE(source, nullptr);

    auto target = control();
    source->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetKind(), 2);
    EXPECT_EQ(target->ZgetControlMaximum(), 100);
    EXPECT_EQ(target->ZgetValue(), 7);
    EXPECT_FALSE(target->ZisControllable());
    EXPECT_EQ(target->ZgetNetworkDelay(), 500);
    ASSERT_EQ(target->ZgetParameterCount(), 1);
    EXPECT_NE(target->ZgetParameter(0), source->ZgetParameter(0));
    EXPECT_NE(dynamic_cast<ZDSP3rdPartyParameterID*>(target->ZgetParameter(0)), nullptr);
    ASSERT_NE(target->ZgetGraphDefinition(1), nullptr);
    EXPECT_EQ(target->ZgetGraphDefinition(1)->moduleId, 6);
    EXPECT_EQ(target->ZgetProxyCount(), 0); // proxies are not copied
    // The clone converts like its source: the 3rd-party cache is its own identity.
    EXPECT_EQ(target->ZgetScaledValueText(0), "50");
    EXPECT_EQ(written(*target), written(*source));

    // A kind no control has copies the fields but no identity.
    ZLogCapture log;
    source->zsetKind(0);
    auto other = control();
    source->ZobjectClone(*other, true);
    EXPECT_EQ(other->ZgetKind(), 0);
    EXPECT_EQ(other->ZgetParameterCount(), 0);
    EXPECT_EQ(other->ZgetValue(), 7);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZControlBaseComponent::ZobjectClone: Invalid Control Type" });
}

TEST_F(ControlTest, displayDataResetAndCopyCarryTheRange)
{
    auto source =
        loaded("<COMPONENT MAX=\"10\" MIN=\"-10\" STEP=\"2\" VALUE=\"4\" HAS_DYN_NAME=\"TRUE\" DYN_NAME_1=\"One\"/>");
    ASSERT_NE(source, nullptr);
    auto target = control();
    source->ZcloneDynamicDisplayNames(*target);
    EXPECT_EQ(target->ZgetControlMaximum(), 10);
    EXPECT_EQ(target->ZgetControlStep(), 2);
    EXPECT_EQ(target->ZgetDisplayNames()[1], "One");

    source->ZresetDisplayData();
    EXPECT_FALSE(source->ZhasDisplayNames());
    EXPECT_EQ(source->ZgetControlMaximum(), 2147483647);
    EXPECT_EQ(source->ZgetControlMinimum(), -2147483647);
    EXPECT_EQ(source->ZgetControlStep(), 2147483647);
    EXPECT_EQ(source->ZgetValue(), -1);
}

//==============================================================================
TEST_F(ControlTest, exportWritesTheValueTextOfEveryStepOfTheEffectiveRange)
{
    const struct
    {
        const char* what;
        std::string xml;
        std::string group;
    } cases[] = {
        { "mapped texts, escaped", "<COMPONENT>" + dspControl(1) + "</COMPONENT>",
          " D_MAX=\"2\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"&lt;m&gt;\" PRECISION=\"0\" MAP_STR=\"TRUE\""
          " STR_0=\"Low &amp; flat&lt;m&gt;\" STR_1=\"Mid&lt;m&gt;\" STR_2=\"&lt;High&gt;&lt;m&gt;\">" },
        { "no step ends after the first text", "<COMPONENT MAX=\"50\">" + dspControl(2) + "</COMPONENT>",
          " D_MAX=\"50\" D_MIN=\"0\" D_STEP=\"0\" UNIT=\"\" PRECISION=\"0\" STR_0=\"0\">" },
        { "control range inside the definition's",
          "<COMPONENT MIN=\"-20\" MAX=\"-10\" STEP=\"3\">" + dspControl(0) + "</COMPONENT>",
          " D_MAX=\"-10\" D_MIN=\"-20\" D_STEP=\"5\" UNIT=\"dB\" PRECISION=\"1\" STR_-20=\"-2.0dB\" STR_-15=\"-1.5dB\""
          " STR_-10=\"-1.0dB\">" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = loaded(c.xml);
        ASSERT_NE(made, nullptr);
        const auto text = exported(*made);
        EXPECT_NE(text.find(c.group), std::string::npos) << text;
        EXPECT_EQ(xmllintComplaint(text), "");
        EXPECT_EQ(written(*made).find("D_MAX"), std::string::npos); // ordinary saving never
    }

    // A range that ends at the largest int ends.
    auto wide = loaded("<COMPONENT>" + dspControl(3) + "</COMPONENT>");
    ASSERT_NE(wide, nullptr);
    const juce::String text(exported(*wide));
    EXPECT_TRUE(text.contains(" STR_2147483647=\"2147483647\">"));
    EXPECT_EQ(text.indexOf("STR_"), text.indexOf("STR_2147483600"));
}

//==============================================================================
TEST_F(ControlTest, conversionsAgreeWithAnIndependentDecimalComputation)
{
    // Decimal texts, so that the checker reads the number the text names (1.005 is no binary double).
    const char* const reals[] { "0",     "1.005",      "-1.005", "2.5",    "-2.5", "12.3456",
                                "-0.05", "123456.789", "1e300",  "-1e300", "3e9" };
    juce::String script =
        "from decimal import Decimal, ROUND_FLOOR\n"
        "lo, hi = -2147483648, 2147483647\n"
        "def raw(x, p):\n"
        "    v = (Decimal(x) * (Decimal(10) ** p) + Decimal('0.5')).to_integral_value(rounding=ROUND_FLOOR)\n"
        "    return max(lo, min(hi, int(v)))\n";
    juce::StringArray mine;
    for (int precision = 0; precision <= 4; ++precision)
    {
        auto made = loaded("<COMPONENT>" + dspControl(10 + precision) + "</COMPONENT>");
        ASSERT_NE(made, nullptr);
        for (const char* real : reals)
        {
            script << "print(raw('" << real << "', " << precision << "))\n";
            mine.add(juce::String(made->ZrealToValue(juce::String(real).getDoubleValue())));
        }
    }

    juce::uint32 exitCode = 1;
    const auto output = ZrunPython(script, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(juce::StringArray::fromLines(output.trim()), mine);

    // NaN and a precision no double can scale saturate instead of overflowing.
    auto plain = loaded("<COMPONENT>" + dspControl(12) + "</COMPONENT>");
    auto huge = loaded("<COMPONENT>" + dspControl(15) + "</COMPONENT>");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(plain->ZrealToValue(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(huge->ZrealToValue(1.0), std::numeric_limits<int>::max());
    EXPECT_EQ(huge->ZrealToValue(-1.0), std::numeric_limits<int>::min());
    EXPECT_EQ(huge->ZrealToValue(0.0), 0);
    EXPECT_EQ(plain->ZvalueToReal(-12345), -123.45);
}

TEST_F(ControlTest, thirdPartyMappingsTurnAroundAndEqualBoundsGiveTheLowerEnd)
{
    const struct
    {
        int minimum, maximum, dspMinimum, dspMaximum, controlValue, deviceValue, back;
    } cases[] = {
        { 0, 100, -50, 50, 25, -25, 25 },
        { 0, 100, -50, 50, 100, 50, 100 },
        { 7, 7, -50, 50, 25, -50, 7 }, // no control span: DSP_MIN on the way out
        { 0, 100, 5, 5, 25, 5, 0 }, // no device span: the control's minimum back
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.controlValue);
        auto made =
            loaded("<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"" + std::to_string(c.minimum) + "\" MAX=\""
                   + std::to_string(c.maximum) + "\"><THIRD_PARTY_CONTROL DSP_MIN=\"" + std::to_string(c.dspMinimum)
                   + "\" DSP_MAX=\"" + std::to_string(c.dspMaximum) + "\"/></COMPONENT>");
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->ZrealToRawValue((double) c.controlValue).equalsWithSameType(c.deviceValue));
        made->ZrecomputeValueFields();
        EXPECT_EQ(made->ZgetCurrentRawValue(), c.back);
        EXPECT_EQ(made->ZvalueToDisplayReal(c.deviceValue), (double) c.back);
    }
}

TEST_F(ControlTest, currentValueKeepsItsFormsTogetherAndTellsTheViewsOncePerChange)
{
    auto made = loaded("<COMPONENT>" + dspControl(0) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    juce::StringArray order;
    RecordingView view("view", order);
    made->ZaddControlListener(&view);

    made->ZsetCurrentValue(-125);
    made->ZsetCurrentValue(-125);
    EXPECT_EQ(view.values, 1);
    EXPECT_EQ(made->ZgetCurrentRawValue(), -125);
    EXPECT_EQ(made->ZgetCurrentRealValue(), -12.5);
    EXPECT_EQ(made->ZgetCurrentValueText(), "-12.5dB");

    made->ZsetShowUnit(false);
    made->ZrecomputeValueFields();
    EXPECT_EQ(made->ZgetCurrentValueText(), "-12.5");
    EXPECT_EQ(view.values, 2);

    // A real value from outside a 32-bit range saturates.
    made->ZsetCurrentValue(1e12);
    EXPECT_EQ(made->ZgetCurrentRawValue(), std::numeric_limits<int>::max());

    EXPECT_EQ(made->ZgetMinValue(), -1000);
    EXPECT_EQ(made->ZgetStep(), 5);
    made->ZsetMinimum(-5000);
    made->ZsetStep(2);
    EXPECT_EQ(made->ZgetControlMinimum(), -1000);
    EXPECT_EQ(made->ZgetControlStep(), 5);
    EXPECT_EQ(made->ZgetPrecisionText(), "1 decimal place (value x 10)");
}

TEST_F(ControlTest, viewsAreToldLastFirstAndMayLeaveDuringTheCall)
{
    auto made = control();
    juce::StringArray order;
    RecordingView first("first", order), second("second", order), third("third", order);
    made->ZaddControlListener(&first);
    made->ZaddControlListener(&second);
    made->ZaddControlListener(&third);
    made->ZaddControlListener(&second); // once only
    made->ZaddControlListener(nullptr);

    // The third leaves during its call and takes the first with it; the second is told once.
    third.onValue = [&](ZControlBaseComponent& c)
    {
        c.ZremoveControlListener(&third);
        c.ZremoveControlListener(&first);
    };
    made->ZsetCurrentValue(1);
    EXPECT_EQ(order, juce::StringArray({ "third", "second" }));
    EXPECT_EQ(first.values, 0);

    made->ZsetCurrentValue(2);
    EXPECT_EQ(order, juce::StringArray({ "third", "second", "second" }));
}

//==============================================================================
TEST_F(ControlTest, connectionFollowsTheProxiesOfItsParameters)
{
    const struct
    {
        const char* what;
        std::string attributes;
        bool connected;
    } cases[] = {
        { "two proxies, one usable", "", false },
        { "for all devices, one on line", " TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"70 71\" ALL_DSP_TYPE=\"0 0\"",
          true },
        { "always on line", " ALWAYS_ONLINE=\"TRUE\"", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = loaded("<COMPONENT" + c.attributes + ">" + dspControl(0, 70) + dspControl(1, 71) + "</COMPONENT>");
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->ZgetProxyCount(), 2);
        auto* manager = ZDSPProxyManager::ZgetInstance();
        auto* usable = manager->ZfindDSPProxy(70, made->ZgetParameter(0));
        ASSERT_EQ(usable, made->ZgetProxy(0));
        EXPECT_EQ(usable->ZgetUseCount(), 1);
        usable->ZsetValueFromDevice(-200);

        juce::StringArray order;
        RecordingView view("view", order);
        made->ZaddControlListener(&view);
        ASSERT_TRUE(made->zremapAllDSPProxy());
        EXPECT_EQ(made->ZisConnected(), c.connected);
        EXPECT_EQ(view.connections.getLast(), c.connected);
        EXPECT_EQ(made->ZgetCurrentRawValue(), -200);
        EXPECT_EQ(usable->ZgetUseCount(), 1);

        made->ZsetOnlineDisabled(true);
        made->zremapAllDSPProxy();
        EXPECT_FALSE(view.connections.getLast());

        // The control leaves its proxies before they go with the manager.
        made.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
}

TEST_F(ControlTest, aParameterWithoutCurrentValueTakesNoProxyAndReleasingRaisesTheCleanUpFlag)
{
    auto meter = loaded("<COMPONENT>" + dspControl(4, 80) + "</COMPONENT>");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->ZgetProxyCount(), 0);
    EXPECT_FALSE(meter->ZisConnected());
    EXPECT_EQ(ZDSPProxyManager::ZgetInstance()->ZgetNumProxies(), 0);

    auto made = loaded("<COMPONENT>" + dspControl(0, 80) + dspControl(1, 80) + "</COMPONENT>");
    auto again = loaded("<COMPONENT>" + dspControl(0, 80) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(again, nullptr);
    auto* shared = made->ZgetProxy(0);
    auto* own = made->ZgetProxy(1);
    EXPECT_EQ(again->ZgetProxy(0), shared);
    EXPECT_EQ(shared->ZgetUseCount(), 2);

    made->ZreleaseDSPProxies();
    EXPECT_EQ(made->ZgetProxyCount(), 0);
    EXPECT_EQ(shared->ZgetUseCount(), 1);
    EXPECT_EQ(own->ZgetUseCount(), 0);
    EXPECT_TRUE(ZDSPProxyManager::ZisCleanupFlagRaised());

    // A value that the proxy announces after its control has gone reaches nobody.
    again.reset();
    EXPECT_EQ(shared->ZgetUseCount(), 0);
    shared->ZsetValueFromDevice(5);
    own->ZsetValueFromDevice(6);
    ZpumpMessagesUntil([] { return false; }, 50);
    EXPECT_EQ(made->ZgetCurrentRawValue(), -100);
}

TEST_F(ControlTest, aDeviceValueArrivesThroughTheProxysChangeMessage)
{
    auto made = loaded("<COMPONENT>" + dspControl(0, 90) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->ZisConnected());
    // Devices report on the network threads; the value reaches the control on the message thread.
    std::thread device([proxy = made->ZgetProxy(0)] { proxy->ZsetValueFromDevice(-350); });
    device.join();
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return made->ZgetCurrentRawValue() == -350; }));
    EXPECT_TRUE(made->ZisConnected());
    EXPECT_EQ(made->ZgetCurrentValueText(), "-35.0dB");

    // Moved to another device: new proxies, the old one left.
    auto* old = made->ZgetProxy(0);
    ASSERT_TRUE(made->zremapAllDSPProxyToNewDevice(91, nullptr));
    EXPECT_EQ(made->ZgetParameter(0)->ZgetDeviceID(), 91);
    EXPECT_NE(made->ZgetProxy(0), old);
    EXPECT_EQ(old->ZgetUseCount(), 0);
}

TEST_F(ControlTest, parameterFieldSettersKeepKeysAndAddressesCurrent)
{
    auto made = loaded("<COMPONENT>" + dspControl(0, 1, 2) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    const auto before = made->ZgetParameter(0)->ZgetAddress();
    made->ZsetDSPParameterChannelID(5);
    EXPECT_EQ(made->ZgetParameter(0)->ZgetChannelID(), 5);
    EXPECT_FALSE(made->ZhasAddress(before));
    EXPECT_TRUE(made->ZhasAddress(made->ZgetParameter(0)->ZgetAddress()));

    made->ZsetDSPType(1);
    EXPECT_EQ(made->ZgetBoundParameterDSPType(), 1);
    made->ZsetDevicePermID(77);
    EXPECT_EQ(made->ZgetParameter(0)->ZgetDevicePermID(), 77);

    auto two = loaded("<COMPONENT>" + dspControl(0, 1) + dspControl(1, 1) + dspControl(2, 2) + "</COMPONENT>");
    ASSERT_NE(two, nullptr);
    ZLogCapture log;
    two->ZsetDSPParameterAuxID(3);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZControlBaseComponent::ZsetDSPParameterAuxID: Cannot setup Aux ID for multiple DSP paremeter" });
    juce::Array<juce::int64> devices { 2 };
    two->ZcollectDeviceIDs(devices);
    EXPECT_EQ(devices, (juce::Array<juce::int64> { 2, 1 }));
}

TEST_F(ControlTest, aTemplateForManyDevicesIsExpandedOnceWhateverTheNumberOfTemplates)
{
    // Each template replaces what the one before it made: only the last one counts, and a file
    // with many templates and many devices must not cost templates times devices.
    constexpr int count = 1500;
    std::string ids, types, templates;
    for (int index = 0; index < count; ++index)
    {
        ids += std::to_string(1000 + index) + " ";
        types += "1 ";
        templates += "<DSP_CONTROL MN=\"GAIN___0\" MID=\"3\" MT=\"0\" C=\"255\" A=\"255\" P=\""
            + std::to_string(index % 3) + "\" DSP_TYPE=\"0\"/>";
    }

    const auto started = ZthreadCPUMilliseconds();
    auto made = loaded("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"" + ids + "\" ALL_DSP_TYPE=\"" + types
                       + "\">" + templates + "</COMPONENT>");
    const auto spent = ZthreadCPUMilliseconds() - started;
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->ZgetParameterCount(), count);
    EXPECT_EQ(made->ZgetParameter(0)->ZgetParamID(), (count - 1) % 3); // from the last template
    EXPECT_EQ(made->ZgetParameter(count - 1)->ZgetDeviceID(), 1000 + count - 1);
    EXPECT_LT(spent, 3000.0);
}

//==============================================================================
TEST_F(ControlTest, outgoingValuesLandOnTheStepGridOfTheEffectiveRange)
{
    const struct
    {
        const char* what;
        std::string control;
        int sent, expected;
    } cases[] = {
        { "between grid points", "<COMPONENT MIN=\"0\">" + dspControl(0), 12, 10 },
        { "on the minimum", "<COMPONENT MIN=\"0\">" + dspControl(0), 0, 0 },
        { "on the maximum", "<COMPONENT MIN=\"0\">" + dspControl(0), 100, 100 },
        { "above the maximum", "<COMPONENT MIN=\"0\">" + dspControl(0), 150, 150 },
        { "below the minimum", "<COMPONENT MIN=\"0\">" + dspControl(0), -7, -7 },
        { "a coarser control step", "<COMPONENT MIN=\"0\" STEP=\"20\">" + dspControl(0), 57, 40 },
        { "a finer control step gives the definition's", "<COMPONENT MIN=\"0\" STEP=\"2\">" + dspControl(0), 13, 10 },
        { "a definition step of 0", "<COMPONENT>" + dspControl(2), 13, 13 },
        { "3rd party on the control step",
          "<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\" STEP=\"10\">"
          "<THIRD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"100\"/>",
          37, 30 },
        { "3rd party with a step of 0",
          "<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\" STEP=\"0\">"
          "<THIRD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"100\"/>",
          37, 37 },
        { "3rd party with a negative step",
          "<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\" STEP=\"-3\">"
          "<THIRD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"100\"/>",
          37, 37 },
        { "3rd party without a step",
          "<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\">"
          "<THIRD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"100\"/>",
          37, 37 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = loaded(c.control + "</COMPONENT>");
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->ZgetProxyCount(), 1);
        EXPECT_TRUE(made->ZupdateNetworkDSPValue(c.sent));
        EXPECT_EQ(made->ZgetCurrentRawValue(), c.expected);
        const auto write = made->ZgetProxy(0)->ZgetPendingWrite();
        ASSERT_TRUE(write.present);
        EXPECT_TRUE(write.value.equalsWithSameType(c.expected));
        EXPECT_EQ(write.originator, &made->ZasChangeListener());

        // Each case its own proxies: an equal value would not be taken by a proxy that holds it.
        made.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
}

TEST_F(ControlTest, outgoingValuesKeepTheirFormsAndReachEveryProxyWithTheDelay)
{
    auto made = loaded("<COMPONENT NET_DELAY=\"150\">" + dspControl(0, 70) + dspControl(0, 71) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->ZgetProxyCount(), 2);
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-123));
    EXPECT_EQ(made->ZgetCurrentRawValue(), -125);
    EXPECT_EQ(made->ZgetCurrentRealValue(), -12.5);
    EXPECT_EQ(made->ZgetCurrentValueText(), "-12.5dB");
    for (int index = 0; index < 2; ++index)
    {
        const auto write = made->ZgetProxy(index)->ZgetPendingWrite();
        EXPECT_TRUE(write.value.equalsWithSameType(-125));
        EXPECT_EQ(write.networkDelay, 150);
        EXPECT_FALSE(write.force);
    }

    // A 3rd-party control sends the device's value of the control's value.
    auto third = loaded("<COMPONENT THIRD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\">"
                        "<THIRD_PARTY_CONTROL DSP_MIN=\"-50\" DSP_MAX=\"50\"/></COMPONENT>");
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(third->ZupdateNetworkDSPValue(25));
    EXPECT_EQ(third->ZgetCurrentRawValue(), 25);
    EXPECT_TRUE(third->ZgetProxy(0)->ZgetPendingWrite().value.equalsWithSameType(-25));
}

TEST_F(ControlTest, aNetworkDelayCountsOnlyFrom100To2000)
{
    const struct
    {
        int delay, sent;
    } cases[] = { { 99, -1 }, { 100, 100 }, { 2000, 2000 }, { 2001, -1 }, { -5, -1 } };
    int device = 200;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delay);
        auto made = loaded("<COMPONENT NET_DELAY=\"" + std::to_string(c.delay) + "\">" + dspControl(0, ++device)
                           + "</COMPONENT>");
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->ZupdateNetworkDSPValue(50));
        EXPECT_EQ(made->ZgetProxy(0)->ZgetPendingWrite().networkDelay, c.sent);
    }
}

TEST_F(ControlTest, theCurrentValueIsSentAgainOnlyByControlsThatRepeatTheirSends)
{
    auto made = loaded("<COMPONENT>" + dspControl(0, 70) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    auto* proxy = made->ZgetProxy(0);
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-200));
    // The device moves on once the write is over (a value during the write would not count).
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! proxy->ZisWriteActive(); }));
    proxy->ZsetValueFromDevice(-300);
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-200));
    EXPECT_TRUE(proxy->ZgetCurrentValue().equalsWithSameType(-300));

    // A press sent twice reaches the device twice, even when the proxy holds that value already.
    made->zsetRepeatSend(true);
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-200));
    EXPECT_TRUE(proxy->ZgetCurrentValue().equalsWithSameType(-200));
    auto write = proxy->ZgetPendingWrite();
    EXPECT_TRUE(write.force);
    proxy->ZupdateNetwork(0); // replaces the pending write
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-200));
    write = proxy->ZgetPendingWrite();
    EXPECT_TRUE(write.value.equalsWithSameType(-200));
    EXPECT_TRUE(write.force);
}

//==============================================================================
TEST_F(ControlTest, offLineAValueGoesIntoTheModuleAndReachesItsOtherControls)
{
    auto block = dspModule();
    auto writer = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + "</COMPONENT>");
    auto reader = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
    auto* proxy = writer->ZgetProxy(0);
    ASSERT_TRUE(block->ZsetCurrentValue(writer->ZgetParameter(0)->ZgetAddress(), -400));

    juce::StringArray order;
    RecordingView view("reader", order);
    reader->ZaddControlListener(&view);
    writer->ZrebindToModule(block.get());
    reader->ZrebindToModule(block.get());
    reader->ZbindModule(block.get()); // bound already
    reader->ZbindModule(nullptr); // the remembered one, bound already
    EXPECT_EQ(writer->ZgetProxyCount(), 0);
    EXPECT_EQ(proxy->ZgetUseCount(), 0);
    EXPECT_EQ(writer->ZgetOnlineMode(), 0);
    EXPECT_EQ(reader->ZgetCurrentRawValue(), -400); // read from the module on binding
    EXPECT_EQ(view.connections, juce::Array<bool>({ true }));
    EXPECT_EQ(reader->ZgetBoundModuleRoot(), block.get());

    view.values = 0;
    block->ZmarkModified(false);
    ASSERT_TRUE(writer->ZupdateNetworkDSPValue(-203));
    EXPECT_TRUE(moduleValue(*block, *writer->ZgetParameter(0)).equalsWithSameType(-205));
    EXPECT_TRUE(block->ZisModified());
    EXPECT_EQ(reader->ZgetCurrentRawValue(), -205);
    EXPECT_EQ(reader->ZgetCurrentValueText(), "-20.5dB");
    EXPECT_EQ(view.values, 1);
    EXPECT_FALSE(proxy->ZgetPendingWrite().present); // nothing went on line

    // Back on line: the module is left, the proxies taken again.
    writer->ZgoOnline();
    EXPECT_TRUE(writer->ZisOnline());
    EXPECT_EQ(writer->ZgetBoundModule(), nullptr);
    EXPECT_EQ(writer->ZgetBoundModuleRoot(), nullptr);
    ASSERT_EQ(writer->ZgetProxyCount(), 1);
    EXPECT_EQ(proxy->ZgetUseCount(), 1);
    ASSERT_TRUE(writer->ZupdateNetworkDSPValue(-300));
    EXPECT_TRUE(moduleValue(*block, *writer->ZgetParameter(0)).equalsWithSameType(-205));
    EXPECT_TRUE(proxy->ZgetPendingWrite().value.equalsWithSameType(-300));

    // On line the module is not followed any more.
    reader->ZgoOnline();
    ASSERT_TRUE(block->ZsetCurrentValue(reader->ZgetParameter(0)->ZgetAddress(), -600));
    EXPECT_EQ(reader->ZgetCurrentRawValue(), -205);
}

TEST_F(ControlTest, aModuleDeletedWhileBoundIsNeverWrittenAgain)
{
    auto block = dspModule();
    auto made = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    made->ZrebindToModule(block.get());
    ASSERT_EQ(made->ZgetBoundModule(), block.get());

    block.reset();
    EXPECT_EQ(made->ZgetBoundModule(), nullptr);
    EXPECT_EQ(made->ZgetBoundModuleRoot(), nullptr);

    // Off line with no module: logged, refused, and only the stored value changes.
    ZLogCapture log;
    EXPECT_FALSE(made->ZupdateNetworkDSPValue(-500));
    EXPECT_EQ(made->ZgetCurrentRawValue(), -500);
    made->ZbindModule(nullptr); // the remembered module went too
    EXPECT_EQ(made->ZgetBoundModule(), nullptr);
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string> {
            "ZControlBaseComponent->ZupdateNetworkDSPValue: Error DSP module object null under offline edit mode" });

    // Another module takes over, and the control goes with its module listener role when it goes.
    auto other = dspModule();
    made->ZbindModule(other.get());
    ASSERT_EQ(made->ZgetBoundModule(), other.get());
    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-600));
    EXPECT_TRUE(moduleValue(*other, *made->ZgetParameter(0)).equalsWithSameType(-600));
    made.reset();
    EXPECT_TRUE(other->ZsetCurrentValue(ZSchematicTest::address(0, 255, 0, 0), -700));
}

TEST_F(ControlTest, movingToAnotherDeviceTradesTheProxiesAndDetachingLeavesEverything)
{
    auto made = loaded("<COMPONENT>" + dspControl(0, 70) + dspControl(1, 70) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    auto* gain = made->ZgetProxy(0);
    auto* mode = made->ZgetProxy(1);
    auto block = dspModule();
    made->ZrebindToModule(block.get());

    made->ZgoOnlineToDevice(72, nullptr);
    EXPECT_TRUE(made->ZisOnline());
    EXPECT_EQ(made->ZgetBoundModule(), nullptr);
    ASSERT_EQ(made->ZgetProxyCount(), 2);
    auto* manager = ZDSPProxyManager::ZgetInstance();
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_EQ(made->ZgetParameter(index)->ZgetDeviceID(), 72);
        EXPECT_EQ(made->ZgetProxy(index), manager->ZfindDSPProxy(72, made->ZgetParameter(index)));
        EXPECT_EQ(made->ZgetProxy(index)->ZgetUseCount(), 1);
    }
    EXPECT_EQ(gain->ZgetUseCount(), 0);
    EXPECT_EQ(mode->ZgetUseCount(), 0);

    auto* moved = made->ZgetProxy(0);
    made->ZdetachAll();
    EXPECT_EQ(made->ZgetProxyCount(), 0);
    EXPECT_EQ(moved->ZgetUseCount(), 0);
    EXPECT_TRUE(made->ZgetCurrentValue().equalsWithSameType(0));
}

//==============================================================================
TEST_F(ControlTest, presetNumbersOutsideTheModulesTableAreRefusedByEveryPresetOperation)
{
    auto block = dspModule();
    auto made = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    made->ZrebindToModule(block.get());

    for (const int number : { -1, 200, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE(number);
        ZLogCapture log;
        EXPECT_FALSE(made->ZcopyValuesToPreset(number));
        EXPECT_FALSE(made->ZremovePresetValues(number));
        EXPECT_FALSE(made->ZreadPresetValues(number));
        EXPECT_FALSE(made->ZhasPresetValue(number));
        const auto suffix = ": Invalid Preset ID:" + std::to_string(number);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string> { "ZControlBaseComponent::ZcopyValuesToPreset" + suffix,
                                              "ZControlBaseComponent::ZremovePresetValues" + suffix,
                                              "ZControlBaseComponent::ZreadPresetValues" + suffix }));
    }
}

TEST_F(ControlTest, presetsOfTheBoundModuleTakeGiveAndLoseTheControlsValues)
{
    auto block = dspModule();
    auto made = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + dspControl(1, 70, 255, 0) + "</COMPONENT>");
    auto other = loaded("<COMPONENT>" + dspControl(1, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(other, nullptr);
    auto* gain = made->ZgetParameter(0);
    auto* mode = made->ZgetParameter(1);

    // On line the module's presets are not the control's business.
    EXPECT_FALSE(made->ZcopyValuesToPreset(3));
    made->ZrebindToModule(block.get());
    other->ZrebindToModule(block.get());

    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-300));
    ASSERT_TRUE(block->ZsetCurrentValue(mode->ZgetAddress(), 2));
    EXPECT_FALSE(made->ZhasPresetValue(199));
    ASSERT_TRUE(made->ZcopyValuesToPreset(199));
    EXPECT_TRUE(made->ZhasPresetValue(199));
    EXPECT_TRUE(block->ZpresetHasValue(199, gain->ZgetAddress()));
    EXPECT_TRUE(block->ZpresetHasValue(199, mode->ZgetAddress()));

    ASSERT_TRUE(made->ZupdateNetworkDSPValue(-500));
    ASSERT_TRUE(block->ZsetCurrentValue(mode->ZgetAddress(), 0));
    EXPECT_EQ(other->ZgetCurrentRawValue(), 0);
    ASSERT_TRUE(made->ZreadPresetValues(199));
    EXPECT_EQ(made->ZgetCurrentRawValue(), -300);
    EXPECT_EQ(other->ZgetCurrentRawValue(), 2); // the module told its other control
    EXPECT_FALSE(made->ZreadPresetValues(198)); // no such preset

    // Removing takes only the control's addresses; the emptied preset goes.
    ASSERT_TRUE(other->ZremovePresetValues(199));
    EXPECT_TRUE(block->ZhasPreset(199));
    EXPECT_FALSE(made->ZremovePresetValues(199)); // the mode had gone already
    EXPECT_FALSE(block->ZhasPreset(199));

    // A parameter kept out of presets needs nothing done.
    auto kept = loaded("<COMPONENT>" + dspControl(5, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(kept, nullptr);
    kept->ZrebindToModule(block.get());
    EXPECT_TRUE(kept->ZcopyValuesToPreset(7));
    EXPECT_FALSE(block->ZhasPreset(7));

    EXPECT_TRUE(made->ZisSameParameter(*made));
    EXPECT_FALSE(made->ZisSameParameter(*other));
    EXPECT_TRUE(made->ZisSameParameter(*control()));
}

//==============================================================================
TEST_F(ControlTest, textRealAndBlockValuesAreTakenOnlyByTheKindsThatHoldThem)
{
    const auto stringRefused = "ZControlBaseComponent->ZupdateNetworkDSPValue: String type not supported other than "
                               "Generic parameter";
    const auto doubleRefused = "ZControlBaseComponent->ZupdateNetworkDSPValue: Double type not supported other than "
                               "Generic parameter";
    const struct
    {
        const char* what;
        std::string control;
        bool text, real, block;
    } cases[] = {
        { "a module parameter", "<COMPONENT>" + dspControl(0) + "</COMPONENT>", true, true, true },
        { "a module parameter the catalogue lacks",
          "<COMPONENT><DSP_CONTROL MN=\"NONE___0\" MID=\"3\" MT=\"0\" C=\"255\" A=\"255\" P=\"0\"/></COMPONENT>", false,
          false, false },
        { "a generic parameter", "<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL DSP_UNIT=\"Hz\"/></COMPONENT>", true,
          true, false },
        { "a 3rd-party parameter",
          "<COMPONENT THIRD_PARTY=\"TRUE\"><THIRD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"9\"/></COMPONENT>", false,
          false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = loaded(c.control);
        ASSERT_NE(made, nullptr);
        ZLogCapture log;
        EXPECT_EQ(made->ZupdateNetworkDSPValueString("on"), c.text);
        EXPECT_EQ(made->ZupdateNetworkDSPValueDouble(2.5), c.real);
        juce::MemoryBlock data("\x01\x02", 2);
        EXPECT_EQ(made->ZupdateNetworkDSPValueData(data), c.block);
        std::vector<std::string> expected;
        if (! c.text)
            expected.push_back(stringRefused);
        if (! c.real)
            expected.push_back(doubleRefused);
        if (! c.block)
            expected.push_back(stringRefused);
        // The proxies' own lines about their sends come from their processor threads.
        auto controlLines = log.lines();
        std::erase_if(controlLines,
                      [](const std::string& line) { return line.rfind("ZControlBaseComponent", 0) != 0; });
        EXPECT_EQ(controlLines, expected);
    }
}

TEST_F(ControlTest, textRealAndBlockValuesTravelAsThemselves)
{
    auto generic = loaded("<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL DSP_UNIT=\"Hz\"/></COMPONENT>");
    ASSERT_NE(generic, nullptr);
    ASSERT_EQ(generic->ZgetProxyCount(), 1);
    auto* proxy = generic->ZgetProxy(0);
    ASSERT_TRUE(generic->ZupdateNetworkDSPValueString("0"));
    EXPECT_TRUE(proxy->ZgetPendingWrite().value.equalsWithSameType(juce::var("0")));
    EXPECT_EQ(generic->ZgetCurrentValueText(), "0Hz");
    EXPECT_EQ(generic->ZgetCurrentRawValue(), 0);
    ASSERT_TRUE(generic->ZupdateNetworkDSPValueDouble(-7.75));
    EXPECT_TRUE(proxy->ZgetPendingWrite().value.equalsWithSameType(-7.75));
    EXPECT_EQ(generic->ZgetCurrentRawValue(), -7);
    EXPECT_EQ(generic->ZgetCurrentRealValue(), -7.75);

    // Off line the value itself goes into the module; a block sent again goes only when repeated.
    auto block = dspModule();
    auto made = loaded("<COMPONENT>" + dspControl(0, 70, 255, 0) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    made->ZrebindToModule(block.get());
    ASSERT_TRUE(made->ZupdateNetworkDSPValueDouble(1.5));
    EXPECT_TRUE(moduleValue(*block, *made->ZgetParameter(0)).equalsWithSameType(1.5));

    const juce::MemoryBlock data("\x0a\xff", 2);
    ASSERT_TRUE(made->ZupdateNetworkDSPValueData(data));
    EXPECT_EQ(made->ZgetCurrentValueText(), "0aff");
    const auto stored = moduleValue(*block, *made->ZgetParameter(0));
    ASSERT_NE(stored.getBinaryData(), nullptr);
    EXPECT_EQ(*stored.getBinaryData(), data);
    block->ZmarkModified(false);
    ASSERT_TRUE(made->ZupdateNetworkDSPValueData(data));
    EXPECT_FALSE(block->ZisModified()); // the same block: not sent
    made->zsetRepeatSend(true);
    ASSERT_TRUE(made->ZupdateNetworkDSPValueData(data));
    EXPECT_TRUE(block->ZisModified());
}

//==============================================================================
TEST_F(ControlTest, parametersComeAndGoWithTheirAddressesAndCaches)
{
    auto made = loaded("<COMPONENT>" + dspControl(0, 70) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    ZDSPZanvorParameterID mode;
    mode.ZcopyFrom(made->ZgetParameter(0));
    mode.ZsetParamID(1);
    mode.ZupdateParamKey();
    made->ZmarkModified(false);
    made->ZaddDSPParameter(mode);
    ASSERT_EQ(made->ZgetParameterCount(), 2);
    EXPECT_TRUE(made->ZisModified());
    EXPECT_TRUE(made->ZhasAddress(mode.ZupdateAddress()));

    const auto gainAddress = made->ZgetParameter(0)->ZgetAddress();
    EXPECT_FALSE(made->ZremoveDSPParameter(&mode)); // not one of the control's own
    ASSERT_TRUE(made->ZremoveDSPParameter(made->ZgetParameter(0)));
    EXPECT_FALSE(made->ZhasAddress(gainAddress));
    EXPECT_EQ(made->ZgetParameterCount(), 1);
    EXPECT_EQ(made->ZgetMaxValue(), 2); // the mode's definition now

    // A generic control whose cache is its first parameter: removing it leaves no dangling cache.
    auto generic = loaded("<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL DSP_MAX=\"9\"/></COMPONENT>");
    ASSERT_NE(generic, nullptr);
    ASSERT_TRUE(generic->ZremoveDSPParameter(generic->ZgetParameter(0)));
    EXPECT_EQ(generic->ZgetParameterCount(), 0);
    EXPECT_EQ(generic->ZgetMaximum(), generic->ZgetControlMaximum());
    EXPECT_EQ(generic->ZgetValueText(3), "");

    auto all = loaded("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"70 71\" ALL_DSP_TYPE=\"0 0\">" + dspControl(0)
                      + "</COMPONENT>");
    ASSERT_NE(all, nullptr);
    auto* proxy = all->ZgetProxy(0);
    all->ZclearParameters();
    EXPECT_EQ(all->ZgetParameterCount(), 0);
    EXPECT_EQ(all->ZgetAddressCount(), 0);
    EXPECT_EQ(proxy->ZgetUseCount(), 0);
    EXPECT_EQ(all->ZgetAllDeviceIDs().size(), 2);
    all->ZmarkModified(false);
    all->ZclearParameterBinding();
    EXPECT_FALSE(all->ZisToAllDevices());
    EXPECT_TRUE(all->ZgetAllDeviceIDs().isEmpty());
    EXPECT_TRUE(all->ZisModified());
}
