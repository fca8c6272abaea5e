#pragma once

#include "definitions/ZDSPModuleDefinition.h"

#include "../model/ZLogCapture.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <memory>
#include <string>

namespace ZSchematicTest
{
/** The packed parameter address MT<<24 | CH<<16 | AUX<<8 | PARAM. */
inline juce::int32 address(int moduleType, int channel, int aux, int parameter)
{
    return (juce::int32) (((juce::uint32) moduleType << 24) | (juce::uint32) (channel << 16) | (juce::uint32) (aux << 8)
                          | (juce::uint32) parameter);
}

/** True when the log holds the line. */
inline bool logged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

/** A module definition read from a DEFINITION element, as the library reads it. */
inline std::unique_ptr<ZDSPModuleDefinition> makeModuleDefinition(const char* xml)
{
    auto definition = std::make_unique<ZDSPModuleDefinition>();
    const auto element = juce::parseXML(juce::String::fromUTF8(xml));
    if (element == nullptr || definition->ZloadXML(element.get()) <= 0)
        return nullptr;
    return definition;
}

/** A mixer-like module with an aux dimension and four parameters: a gain (PRECISION 3, THIRD_INC,
    type 3), a mute with value texts (THIRD_TOGGLE, type 1), a meter (MODTYPE 1, type 4) and a
    real-valued frequency (VT 2, PRECISION 1, NO_PRESET, type 5, string type 2). */
inline constexpr const char* mixerDefinitionXml = R"(<DEFINITION ID="9001" NAME="TSTMIX_0" DESC="Test mixer" IS_USE_AUX="TRUE">
  <DSP_PARAMETER ID="0" NAME="Gain" VT="0" D_MIN="-100000" D_MAX="12000" D_STEP="100" PRECISION="3" UNIT="dB" MODTYPE="0" THIRD_INC="TRUE" THIRD_TYPE="3"></DSP_PARAMETER>
  <DSP_PARAMETER ID="1" NAME="Mute" VT="1" D_MIN="0" D_MAX="1" D_STEP="1" MODTYPE="0" MAP_STR="TRUE" STR_0="Off" STR_1="On" THIRD_TOGGLE="TRUE" THIRD_TYPE="1"></DSP_PARAMETER>
  <DSP_PARAMETER ID="2" NAME="Level" VT="0" D_MIN="-100000" D_MAX="24000" PRECISION="3" UNIT="dB" MODTYPE="1" THIRD_TYPE="4"></DSP_PARAMETER>
  <DSP_PARAMETER ID="3" NAME="Freq" VT="2" D_MIN="200" D_MAX="200000" PRECISION="1" UNIT="Hz" MODTYPE="2" NO_PRESET="TRUE" THIRD_TYPE="5" THIRD_STRING_TYPE="2"></DSP_PARAMETER>
</DEFINITION>)";

/** A module without aux dimension: one gain (PRECISION 0) and one toggle of both kinds. */
inline constexpr const char* gainDefinitionXml = R"(<DEFINITION ID="9002" NAME="TSTGAIN0" DESC="Test gain">
  <DSP_PARAMETER ID="0" NAME="Gain" VT="0" D_MIN="-60" D_MAX="12" D_STEP="1" UNIT="dB" MODTYPE="0" THIRD_TYPE="0"></DSP_PARAMETER>
  <DSP_PARAMETER ID="5" NAME="Polarity" VT="1" D_MIN="0" D_MAX="1" D_STEP="1" MODTYPE="1" THIRD_TOGGLE="TRUE" THIRD_INC="TRUE" THIRD_TYPE="7"></DSP_PARAMETER>
</DEFINITION>)";
} // namespace ZSchematicTest
