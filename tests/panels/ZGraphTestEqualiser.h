#pragma once

#include "model/ZModelTestSupport.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZDefinitionAccess.h"
#include "panels/ZControlGraphComponent.h"
#include "schematic/ZDSPModuleComponent.h"

#include <memory>
#include <string>

/** An equaliser module with a high-pass and a low-pass whose band values sit module-wide with one
    aux per band, as a response graph addresses them, and a graph of it: for the graph view's tests
    and benchmarks. */
namespace ZGraphTest
{
// 0 gain (dB, 0.1), 1 frequency (Hz, 0.1), 2 bandwidth (octaves, 0.01), 3 bypass; 4 to 6 the
// high-pass frequency, slope and family, 7 to 9 the low-pass's, 10 and 11 an all-pass's frequency
// and angle (degrees, 0.1).
inline constexpr const char* equaliserDefinition =
    R"(<DEFINITION ID="9200170" NAME="PEQXOVR0" IS_MULTI_FREQUENCY="TRUE">
  <IO G_1_T_0_IN="1" G_1_T_0_IN_0="In" G_1_T_0_OUT="1" G_1_T_0_OUT_0="Out"/>
  <DSP_FREQUENCY FRQ_1="TRUE" FRQ_4="TRUE" FRQ_8="TRUE"/>
  <DSP_PARAMETER ID="0" NAME="Gain" D_MIN="-400" D_MAX="400" D_STEP="1" PRECISION="1" UNIT="dB" DUPLICATE_POLICY="AUX" DEFAULT="0"/>
  <DSP_PARAMETER ID="1" NAME="Frequency" D_MIN="200" D_MAX="200000" D_STEP="1" PRECISION="1" UNIT="Hz" DUPLICATE_POLICY="AUX" DEFAULT="10000"/>
  <DSP_PARAMETER ID="2" NAME="Bandwidth" D_MIN="1" D_MAX="400" D_STEP="1" PRECISION="2" DUPLICATE_POLICY="AUX" DEFAULT="100"/>
  <DSP_PARAMETER ID="3" NAME="Bypass" D_MIN="0" D_MAX="1" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="0"/>
  <DSP_PARAMETER ID="4" NAME="HP Frequency" D_MIN="200" D_MAX="200000" D_STEP="1" PRECISION="1" UNIT="Hz" DUPLICATE_POLICY="AUX" DEFAULT="1000"/>
  <DSP_PARAMETER ID="5" NAME="HP Slope" D_MIN="0" D_MAX="7" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="1"/>
  <DSP_PARAMETER ID="6" NAME="HP Family" D_MIN="0" D_MAX="3" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="1"/>
  <DSP_PARAMETER ID="7" NAME="LP Frequency" D_MIN="200" D_MAX="200000" D_STEP="1" PRECISION="1" UNIT="Hz" DUPLICATE_POLICY="AUX" DEFAULT="150000"/>
  <DSP_PARAMETER ID="8" NAME="LP Slope" D_MIN="0" D_MAX="7" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="1"/>
  <DSP_PARAMETER ID="9" NAME="LP Family" D_MIN="0" D_MAX="3" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="1"/>
  <DSP_PARAMETER ID="10" NAME="AP Frequency" D_MIN="200" D_MAX="200000" D_STEP="1" PRECISION="1" UNIT="Hz" DUPLICATE_POLICY="AUX" DEFAULT="10000"/>
  <DSP_PARAMETER ID="11" NAME="AP Angle" D_MIN="0" D_MAX="1799" D_STEP="1" PRECISION="1" DUPLICATE_POLICY="AUX" DEFAULT="900"/>
</DEFINITION>)";

inline constexpr int equaliserId = 9200170;
inline constexpr int graphId = 112010;

/** The band frequencies (Hz) the module starts with, so that no handle hides another. */
inline constexpr int bandFrequencies[] { 200, 500, 2000, 8000 };

inline juce::int32 addressOf(int aux, int parameter)
{
    return (255 << 16) | (aux << 8) | parameter;
}

inline std::string record(int kind, const std::string& slots, int bands)
{
    return "<GRAPH_CONTROL GRAPH_TYPE=\"" + std::to_string(kind)
        + "\" GRAPH_MODULE_ID=\"3\" GRAPH_MODULE_DEF_NAME=\"PEQXOVR0\" " + slots + " GRAPH_NUM_BAND=\""
        + std::to_string(bands) + "\"/>";
}

/** The element of a graph of `width` by `height` with the module's four parametric bands (kind
    0), its high-pass (5) and its low-pass (6), and with `allPass` its first-order all-pass (3). */
inline std::string graphElement(int width, int height, bool allPass = false)
{
    return "<COMPONENT DEF_ID=\"112010\" COMP_ID=\"5\" X=\"10\" Y=\"10\" WIDTH=\"" + std::to_string(width)
        + "\" HEIGHT=\"" + std::to_string(height)
        + "\" COMP_COLOR=\"Black\"><DSP_CONTROL MN=\"PEQXOVR0\" MID=\"3\" MT=\"0\" C=\"255\" A=\"0\" P=\"0\"/>"
        + record(0,
                 "GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_BAND_PARAM_ID=\"2\" "
                 "GRAPH_BYPASS_PARAM_ID=\"3\"",
                 4)
        + record(5,
                 "GRAPH_FREQ_PARAM_ID=\"4\" GRAPH_SLOPE_PARAM_ID=\"5\" GRAPH_BYPASS_PARAM_ID=\"3\" "
                 "GRAPH_TYPE_PARAM_ID=\"6\"",
                 1)
        + record(6,
                 "GRAPH_FREQ_PARAM_ID=\"7\" GRAPH_SLOPE_PARAM_ID=\"8\" GRAPH_BYPASS_PARAM_ID=\"3\" "
                 "GRAPH_TYPE_PARAM_ID=\"9\"",
                 1)
        + (allPass ? record(3, "GRAPH_FREQ_PARAM_ID=\"10\" GRAPH_ANGLE_PARAM_ID=\"11\" GRAPH_BYPASS_PARAM_ID=\"3\"", 1)
                   : std::string())
        + "</COMPONENT>";
}

/** The module's definition and class for its lifetime, and makers of the module and its graph. */
class ScopedEqualiser final : public ZForwardingDefinitionAccess
{
public:
    ScopedEqualiser()
    {
        const auto element = juce::parseXML(juce::String::fromUTF8(equaliserDefinition));
        definition.ZloadXML(element.get());
        ZDefinitionAccess::ZinstallAccess(this);
    }
    ~ScopedEqualiser() override { ZDefinitionAccess::ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return name == "PEQXOVR0" ? const_cast<ZDSPModuleDefinition*>(&definition)
                                  : ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == equaliserId ? const_cast<ZDSPModuleDefinition*>(&definition)
                                 : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** The module (component 3) with four bands at bandFrequencies and its values built. */
    std::unique_ptr<ZDSPModuleComponent> makeModule() const
    {
        auto module = ZModelTest::make<ZDSPModuleComponent>(equaliserId);
        if (module == nullptr)
            return nullptr;
        module->ZsetCompID(3);
        module->ZsetFrequencyCount(4);
        module->zreGenerateCurrentValueList(true, false, 0);
        for (int band = 0; band < 4; ++band)
            module->ZsetCurrentValue(addressOf(band, 1), bandFrequencies[band] * 10);
        return module;
    }

    /** The graph read from its element and bound off line to the module; null when the read fails. */
    static std::unique_ptr<ZControlGraphComponent> makeGraph(ZDSPModuleComponent& module, int width, int height,
                                                             bool allPass = false)
    {
        auto graph = ZModelTest::make<ZControlGraphComponent>(graphId);
        const auto element = ZModelTest::parse(graphElement(width, height, allPass));
        if (graph == nullptr || element == nullptr || ! graph->ZloadXML(*element))
            return nullptr;
        graph->ZrebindToModule(&module);
        return graph;
    }

private:
    ZDSPModuleDefinition definition;
    ZObjectFactory::ZScopedTestClass moduleClass { ZObjectFactory::Zget(),
                                                   "GraphTestEqualiserModule",
                                                   { equaliserId },
                                                   [](const ZFactoryArgument&) -> ZFactoryObject*
                                                   { return new ZDSPModuleComponent(); } };
};
} // namespace ZGraphTest
