#pragma once

#include "definitions/ZObjectFactory.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZSchematicTest
{
inline constexpr int scriptedModuleId = 9100201;

/** One audio input and output per channel and one gain per channel that presets keep. */
inline constexpr const char* scriptedModuleDefinition = R"(<DEFINITION ID="9100201" NAME="TSTNET_0" DESC="Scripted block">
  <IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="0" NAME="Gain" VT="0" D_MIN="-60" D_MAX="12" D_STEP="1" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
</DEFINITION>)";

/** A compilable DSP module whose compile steps can be scripted: each step is recorded as
    "<step>:<name>" in the shared call list and, when scripted, answers the script instead of
    writing. Unscripted steps do the real work. */
class TestScriptedModule : public ZDSPCompilableComponent
{
public:
    struct Script
    {
        std::optional<juce::uint16> recordPosition;
        std::optional<int> pins;
        /** Added to the counters by the parameter writer before it answers. */
        juce::uint32 parameters = 0;
        juce::uint32 meters = 0;
        std::optional<bool> parameterAnswer;
        std::optional<bool> presetAnswer;
        std::optional<bool> configAnswer;
    };

    bool ZcountCoreResources(std::span<juce::uint16> modulesPerCore, std::span<juce::uint16> pinsPerCore) override
    {
        record("count");
        if (! script.pins)
            return ZDSPCompilableComponent::ZcountCoreResources(modulesPerCore, pinsPerCore);
        const auto core = (size_t) ZgetCore();
        if (core >= modulesPerCore.size())
            return false;
        ++modulesPerCore[core];
        pinsPerCore[core] = (juce::uint16) (pinsPerCore[core] + *script.pins);
        return true;
    }

    juce::uint16 ZwriteNetlistData(ZDSPZanvorNetlist* netlist, bool remap, const BufferRemap& audio,
                                   const BufferRemap& logic) override
    {
        record("record");
        return script.recordPosition ? *script.recordPosition
                                     : ZDSPCompilableComponent::ZwriteNetlistData(netlist, remap, audio, logic);
    }

    bool ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& meterCounter, ZDSPZanvorNetlist* netlist) override
    {
        record("param");
        parameterCounter += script.parameters;
        meterCounter += script.meters;
        return script.parameterAnswer ? *script.parameterAnswer
                                      : ZDSPCompilableComponent::ZwriteNetlistParam(parameterCounter, meterCounter, netlist);
    }

    bool ZwritePresetData(int presetIndex, ZDSPZanvorPreset* image) override
    {
        record("preset" + std::to_string(presetIndex));
        return script.presetAnswer ? *script.presetAnswer : ZDSPCompilableComponent::ZwritePresetData(presetIndex, image);
    }

    bool Zwrite3rdPartyControlConfigData(ZDSPZanvor3rdPartyControlConfig* image) override
    {
        record("config");
        return script.configAnswer ? *script.configAnswer : ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData(image);
    }

    Script script;
    /** Where every instance records its steps while a test runs. */
    static inline std::vector<std::string>* calls = nullptr;

private:
    void record(const std::string& step) const
    {
        if (calls != nullptr)
            calls->push_back(step + ":" + ZgetName().toStdString());
    }
};

/** The seed catalogue plus the scripted module class and its definition, and a call list the
    scripted modules record into. */
class ScriptedModuleFixture : public ZForwardingDefinitionAccess
{
public:
    ScriptedModuleFixture()
        : moduleClass(ZObjectFactory::Zget(), "TestScriptedModule", { scriptedModuleId },
                      [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestScriptedModule(); })
    {
        ZModelTest::ZensureTestClasses();
        definition = makeModuleDefinition(scriptedModuleDefinition);
        ZinstallAccess(this);
        TestScriptedModule::calls = &calls;
    }

    ~ScriptedModuleFixture() override
    {
        TestScriptedModule::calls = nullptr;
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == scriptedModuleId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A schematic loaded from the SCHEMATIC element text, made below the parent. */
    static std::unique_ptr<ZSchematicContainer> load(const std::string& text, ZBaseObject* parent = nullptr)
    {
        auto schematic = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId, parent);
        const auto element = ZModelTest::parse(text);
        EXPECT_TRUE(element != nullptr && schematic->ZloadXML(*element)) << text;
        return schematic;
    }

    /** A scripted module element. */
    static std::string module(int componentId, const std::string& name, int core = 0, int channels = 1)
    {
        return "<COMPONENT DEF_ID=\"" + std::to_string(scriptedModuleId) + "\" COMP_ID=\"" + std::to_string(componentId)
             + "\" NAME=\"" + name + "\" NUM_IN=\"" + std::to_string(channels) + "\" NUM_OUT=\""
             + std::to_string(channels) + "\" CORE=\"" + std::to_string(core) + "\"></COMPONENT>";
    }

    /** The scripted module of that component id (children and system modules). */
    static TestScriptedModule* scripted(const ZSchematicContainer& schematic, int componentId)
    {
        auto* found = dynamic_cast<TestScriptedModule*>(schematic.ZgetChild((juce::uint16) componentId));
        EXPECT_NE(found, nullptr) << componentId;
        return found;
    }

    ScopedCatalogue catalogue;
    std::vector<std::string> calls;

private:
    ZObjectFactory::ZScopedTestClass moduleClass;
    std::unique_ptr<ZDSPModuleDefinition> definition;
};
} // namespace ZSchematicTest
