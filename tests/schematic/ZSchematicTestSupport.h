#pragma once

#include "app/ZXMLFile.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZIO.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZSchematicCompileDevice.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/** A compilable block as a subclass completes it, written as a BLOCK element. Its buffer
    operations take audio buffers (point kind 0) and logic buffers (other kinds) from the compile's
    current allocators and record every buffer they return. A signal source when told so. */
class TestCompilableBlock : public ZCompilableComponent
{
public:
    void ZobjectInitialize() override
    {
        ZCompilableComponent::ZobjectInitialize();
        zsetTagSet(&ZNameTables::dspModuleIOTags);
    }
    int ZgetParamProcessorKind(int valueType) const override { return valueType == 0 ? 0 : 2; }
    juce::String ZgetDefinitionName() const override
    {
        const auto* definition = ZgetModuleDefinition();
        return definition != nullptr ? definition->ZgetName() : juce::String();
    }
    ZComponentEditingAttributes* ZgetEditingAttributes() override
    {
        if (editingAttributes == nullptr)
            editingAttributes = ZcreateObjectAs<ZComponentEditingAttributes>(231000, this);
        return editingAttributes.get();
    }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteOpeningTag("BLOCK", stream) && ZCompilableComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteASCII("\n", stream) && ZwriteClosingTag("BLOCK", stream);
    }

    bool ZisSignalSourceModule() const override { return source; }
    juce::uint16 ZgetNextIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override
    {
        const auto buffer = pointKind == 0 ? ZUniqueAudioIOBufferID::ZgetNextIOBufferID()
                                           : ZUniqueLogicIOBufferID::ZgetNextIOBufferID();
        auto& highest = pointKind == 0 ? highestAudio : highestLogic;
        highest = std::max(highest, buffer);
        return buffer;
    }
    void ZreleaseIOBuffer(int pointKind, juce::uint16 buffer) override
    {
        if (releases != nullptr)
            releases->push_back(ZgetName().toStdString() + ":" + std::to_string(buffer));
        if (pointKind == 0)
            ZUniqueAudioIOBufferID::ZreleaseIOBufferID(buffer);
        else
            ZUniqueLogicIOBufferID::ZreleaseIOBufferID(buffer);
    }
    juce::uint16 ZgetEmptyInputIOBuffer(int pointKind, juce::uint16&, juce::uint16&) override
    {
        return pointKind == 0 ? ZUniqueAudioIOBufferID::ZgetEmptyInputIOBufferID()
                              : ZUniqueLogicIOBufferID::ZgetEmptyInputIOBufferID();
    }
    juce::uint16 ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16&, juce::uint16&) override
    {
        return pointKind == 0 ? ZUniqueAudioIOBufferID::ZgetEmptyOutputIOBufferID()
                              : ZUniqueLogicIOBufferID::ZgetEmptyOutputIOBufferID();
    }

    bool source = false;
    std::vector<std::string>* releases = nullptr; // "name:buffer" per returned buffer
};
/** A device that answers only what the schematic compiler asks: a processor name of the seed
    catalogue, IO counts, a name and a phantom-power maximum (none: a device without phantom power),
    all open for a test to choose. */
class ZTestSchematicCompileDevice : public ZSchematicCompileDevice
{
public:
    explicit ZTestSchematicCompileDevice(juce::String processor = "TOLVEN_DSP_2C") : processorName(std::move(processor)) {}

    juce::String ZgetProcessorName() override { return processorName; }
    int ZgetMaxAudioIO() override { return maxAudioIO; }
    int ZgetMaxNetworkIO() override { return maxNetworkIO; }
    int ZgetMaxReservedIO() override { return maxReservedIO; }
    int ZgetMaxLogicIO() override { return maxLogicIO; }
    int ZgetMaxControlIO() override { return maxControlIO; }
    int ZgetMaxTriggerIO() override { return maxTriggerIO; }
    juce::String ZgetCompileDeviceName() override { return name; }
    std::optional<int> ZgetPhantomPowerMaximum() override { return phantomMaximum; }

    juce::String processorName;
    int maxAudioIO = 64, maxNetworkIO = 32, maxReservedIO = 8;
    int maxLogicIO = 64, maxControlIO = 32, maxTriggerIO = 8;
    juce::String name = "Test DSP";
    std::optional<int> phantomMaximum;
};

/** The test device of a processor of the loaded catalogue, with that processor's six IO counts as
    a project device answers them; the fixed counts when the catalogue has no such processor. */
inline ZTestSchematicCompileDevice catalogueCompileDevice(const juce::String& processor)
{
    ZTestSchematicCompileDevice device(processor);
    const auto* definition = dynamic_cast<const ZDeviceProcessorDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(processor));
    EXPECT_NE(definition, nullptr) << processor;
    if (definition != nullptr)
    {
        device.maxAudioIO = definition->ZgetMaxAudioIO();
        device.maxNetworkIO = definition->ZgetMaxNetworkIO();
        device.maxReservedIO = definition->ZgetMaxReservedIO();
        device.maxLogicIO = definition->ZgetMaxLogicIO();
        device.maxControlIO = definition->ZgetMaxControlIO();
        device.maxTriggerIO = definition->ZgetMaxTriggerIO();
    }
    return device;
}

/** The seed catalogue loaded for one test. */
struct ScopedCatalogue
{
    ScopedCatalogue() { EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries()); }
    ~ScopedCatalogue() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }
};

/** The object id of the in-memory AW super-module definition. */
inline constexpr int awSuperModuleId = 5000;

// Sub-modules of the seed catalogue's tone control (0xBEEF0809) and dB scaler (0xBEEF0813), one of
// a class no library knows, a control the tone control does not have, a short handle that is
// padded, a control of three elements and a size whose low 8 bits count (0x101: one element).
inline constexpr const char* awControlList = R"([
  {"mod_name":"Tone1","classID":"BEEF0809","ID":"3","ctrlList":[
    {"ctrl_name":"lowGain","handle":"abc","mask":"0","size":"3"},
    {"ctrl_name":"noSuchControl","handle":"1","mask":"0","size":"1"},
    {"ctrl_name":"highFreq","handle":"7f001234","mask":"ff","size":"1"}]},
  {"mod_name":"Ghost","classID":"12345678","ID":"4","ctrlList":[
    {"ctrl_name":"gain","handle":"1","mask":"0","size":"1"}]},
  {"mod_name":"Scale","classID":"BEEF0813","ID":"12","ctrlList":[
    {"ctrl_name":"gain","handle":"10","mask":"0","size":"101"}]}
])";

/** The seed catalogue, plus an AW super-module definition (TSTSUPER) built in memory under an AW
    object id, for the life of a test. */
class AWSuperModule
{
public:
    AWSuperModule()
    {
        EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        superModule = std::make_unique<ZAWSuperModuleDefinition>();
        const auto element = juce::parseXML(R"(<DEFINITION ID="5000" NAME="TSTSUPER" DESC="Super"></DEFINITION>)");
        // The module part only: the control list comes from the text below, not from the store.
        EXPECT_GT(superModule->ZDSPModuleDefinition::ZloadXML(element.get()), 0);
        EXPECT_TRUE(superModule->ZreadControlListText(awControlList));
        access = std::make_unique<Access>(*superModule);
        ZDefinitionAccess::ZinstallAccess(access.get());
    }
    ~AWSuperModule()
    {
        ZDefinitionAccess::ZinstallAccess(nullptr);
        access.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    static std::unique_ptr<ZAWDSPModuleComponent> module(int id = awSuperModuleId)
    {
        auto made = ZModelTest::make<ZAWDSPModuleComponent>(id);
        EXPECT_NE(made, nullptr) << id;
        if (made != nullptr)
            made->ZreConstructIOPointsFromDefinition();
        return made;
    }

private:
    struct Access : ZForwardingDefinitionAccess
    {
        explicit Access(ZObjectDefinition& definition) : superModule(definition) {}
        ZObjectDefinition* ZgetDefinition(int id) const override
        {
            return id == awSuperModuleId ? &superModule : ZForwardingDefinitionAccess::ZgetDefinition(id);
        }
        ZObjectDefinition& superModule;
    };

    std::unique_ptr<ZAWSuperModuleDefinition> superModule;
    std::unique_ptr<Access> access;
};

/** A parent component that records the device-level points its blocks tell it about, as
    "kind/direction/number:text". */
class TestLabelOwner : public ZComponent
{
public:
    bool ZpropagatePointLabel(bool, ZIO* point, ZIO*, const juce::String& text, juce::String&) override
    {
        told.push_back(std::to_string(point->ZgetPointType()) + "/" + std::to_string(point->ZgetDirection()) + "/"
                       + std::to_string(point->ZgetPointNumber()) + ":" + text.toStdString());
        return true;
    }
    std::vector<std::string> told;
};

/** A drawing read back with one label (MTEXT) per drawn point: per label, the entities drawn
    after it, joined by "|". */
inline juce::StringArray entitiesAfterEachLabel(const juce::StringArray& lines)
{
    juce::StringArray groups;
    for (const auto& line : lines)
    {
        if (line.startsWith("MTEXT "))
            groups.add({});
        else if (! groups.isEmpty())
            groups.getReference(groups.size() - 1) += (groups[groups.size() - 1].isEmpty() ? "" : "|") + line;
    }
    return groups;
}

/** The words of a core region from the byte offset `from` up to `to`. */
inline std::vector<int> coreWords(const ZDSPZanvorNetlist& netlist, unsigned int core, int from, int to)
{
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    std::vector<int> words;
    const auto base = core * netlist.ZgetFamily().regionSize;
    for (int offset = from; offset + 1 < to; offset += 2)
        words.push_back((image[base + (juce::uint32) offset] << 8) | image[base + (juce::uint32) offset + 1]);
    return words;
}
} // namespace ZSchematicTest
