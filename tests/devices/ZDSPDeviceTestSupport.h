#pragma once

#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

/** What the tests of the schematic DSP devices (Quarvine and Tolven) share: the catalogue loaded,
    the models of a device class, and the default-schematic templates they are made from. */
namespace ZDSPDeviceTest
{
/** The definition libraries loaded for one test; the questions a device asks are answered through
    the scripted alert handler. */
struct DSPDeviceFixture : public ::testing::Test
{
    DSPDeviceFixture() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~DSPDeviceFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    ZScriptedAlerts alerts;
};

/** The device models of the catalogue the factory makes one of the classes for; with
    withTemplate only those that name a default schematic. */
inline juce::Array<const ZTolvenDeviceDefinition*> modelsOfClasses(std::initializer_list<const char*> classNames,
                                                                   bool withTemplate)
{
    juce::Array<const ZTolvenDeviceDefinition*> models;
    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        if (row.className == nullptr)
            continue;
        bool wanted = false;
        for (const auto* name : classNames)
            wanted = wanted || juce::String(row.className) == name;
        if (! wanted)
            continue;
        for (int id = row.first; id <= row.last; ++id)
            if (auto* model =
                    dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(id));
                model != nullptr && (! withTemplate || model->ZgetDefaultChildren().isNotEmpty()))
                models.addIfNotAlreadyThere(model);
    }
    return models;
}

/** A schematic of the DSP type and core count holding the hardware, system and CPU modules of those
    definitions and nothing else; null when it does not load. Of the schematic class given. */
inline std::unique_ptr<ZSchematicContainer> processorSchematic(int dspType, int cores, int hardwareModule,
                                                               int systemModule, int cpuModule,
                                                               int schematicType = ZSchematicContainer::definitionId)
{
    auto schematic = ZModelTest::make<ZSchematicContainer>(schematicType);
    const auto module = [](const char* group, int definition, int compId, const char* name)
    {
        return "<" + std::string(group) + "><COMPONENT DEF_ID=\"" + std::to_string(definition) + "\" COMP_ID=\""
            + std::to_string(compId) + "\" NAME=\"" + name + "\"></COMPONENT></" + group + ">";
    };
    const auto text = "<SCHEMATIC DEF_ID=\"130005\" NAME=\"Schematic\" DSP_TYPE=\"" + std::to_string(dspType)
        + "\" NUM_DSP_CORE=\"" + std::to_string(cores) + "\">" + module("HW_COMP", hardwareModule, 2, "Hardware")
        + module("SYS_COMP", systemModule, 3, "System") + module("CPU_COMP", cpuModule, 1, "CPU") + "</SCHEMATIC>";
    const auto element = ZModelTest::parse(text);
    if (schematic == nullptr || element == nullptr || ! schematic->ZloadXML(*element))
        return nullptr;
    return schematic;
}

/** The same for the processor a Tolven-kind model names; null when it names none. */
inline std::unique_ptr<ZSchematicContainer> processorSchematic(const ZTolvenDeviceDefinition& model,
                                                               int schematicType = ZSchematicContainer::definitionId)
{
    const auto* processor = model.ZgetProcessor();
    if (processor == nullptr)
        return nullptr;
    return processorSchematic(model.ZgetDSPType(), processor->ZgetNumCores(), processor->ZgetHardwareModuleDefinition(),
                              processor->ZgetSystemModuleDefinition(), processor->ZgetCPUModuleDefinition(),
                              schematicType);
}

/** Adds an IO module with at least the given number of points on its device side. */
inline void addIOModule(ZSchematicContainer& schematic, int moduleType, const juce::String& name, int points,
                        juce::Point<int> place)
{
    auto module = ZModelTest::make<ZDSPIOModuleComponent>(moduleType, &schematic);
    ASSERT_NE(module, nullptr) << moduleType;
    const bool source = module->ZisSignalSourceModule();
    for (int channels = 1; channels <= 64; ++channels)
    {
        module->ZsetInputChannelCount(channels);
        ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
        if ((source ? module->ZgetNumOutputPoints() : module->ZgetNumInputPoints()) >= points)
            break;
    }
    module->ZsetName(name);
    module->ZsetPosition(place.x, place.y);
    schematic.ZadoptChild(std::move(module));
}

/** For each kind of IO the model has (audio, network audio, logic: its NUM_ counts), an input and
    an output IO module, a row each. */
template <typename Model>
void addModelIOModules(ZSchematicContainer& schematic, const Model& model)
{
    struct IOKind
    {
        int inputModule, outputModule;
        const char *inputName, *outputName;
        int inputs, outputs;
    };
    const IOKind kinds[] = {
        { 3, 4, "Audio In", "Audio Out", model.ZgetNumInputs(), model.ZgetNumOutputs() },
        { 63, 64, "Network In", "Network Out", model.ZgetNumNetworkInputs(), model.ZgetNumNetworkOutputs() },
        { 73, 74, "Logic In", "Logic Out", model.ZgetNumLogicInputs(), model.ZgetNumLogicOutputs() },
    };
    int row = 0;
    for (const auto& kind : kinds)
    {
        if (kind.inputs == 0 && kind.outputs == 0)
            continue;
        addIOModule(schematic, kind.inputModule, kind.inputName, std::max(kind.inputs, 1), { 50, 50 + 250 * row });
        addIOModule(schematic, kind.outputModule, kind.outputName, std::max(kind.outputs, 1), { 600, 50 + 250 * row });
        ++row;
    }
}

/** The first IO module of the schematic with that module type; null when there is none. */
inline ZDSPIOModuleComponent* ioModule(ZSchematicContainer& schematic, int moduleType)
{
    for (auto* module : schematic.ZgetChildrenOfType<ZDSPIOModuleComponent>())
        if (module->ZgetDefinitionID() == moduleType)
            return module;
    return nullptr;
}

/** The model's channel limits reached the schematic's hardware, system and CPU modules, and its
    audio and logic IO modules offer the model's channels (each present). */
template <typename Model>
void expectModelChannels(ZSchematicContainer& schematic, const Model& model)
{
    ASSERT_NE(schematic.ZgetHardwareModule(), nullptr);
    ASSERT_NE(schematic.ZgetSystemModule(), nullptr);
    ASSERT_NE(schematic.ZgetCPUModule(), nullptr);
    EXPECT_EQ(schematic.ZgetHardwareModule()->ZgetInputChannelCount(), model.ZgetMaxHardwareChannels());
    EXPECT_EQ(schematic.ZgetSystemModule()->ZgetInputChannelCount(), model.ZgetMaxSystemChannels());
    EXPECT_EQ(schematic.ZgetCPUModule()->ZgetInputChannelCount(), model.ZgetMaxCPUChannels());

    const struct
    {
        int moduleType, count;
        bool inputs;
    } io[] = { { 3, model.ZgetNumInputs(), true },
               { 4, model.ZgetNumOutputs(), false },
               { 73, model.ZgetNumLogicInputs(), true },
               { 74, model.ZgetNumLogicOutputs(), false } };
    for (const auto& row : io)
    {
        auto* module = ioModule(schematic, row.moduleType);
        ASSERT_NE(module, nullptr) << row.moduleType;
        EXPECT_EQ(row.inputs ? module->ZgetPhysicalInputCount() : module->ZgetPhysicalOutputCount(), row.count)
            << row.moduleType;
    }
}

/** The committed template of the model (resources/schematics, named after its CHILD resource) is
    byte for byte what the program's schematic writer makes of the built schematic, is the embedded
    resource and is well-formed. ZANVOR_WRITE_TEMPLATES=1 rewrites the committed file first. */
template <typename Model>
void expectCommittedTemplate(const Model& model, ZSchematicContainer& schematic, const ZTempFolder& folder)
{
    SCOPED_TRACE(model.ZgetName().toStdString());
    const auto resource = model.ZgetDefaultChildren();
    ASSERT_TRUE(resource.endsWith("_xml"));
    const auto fileName = resource.dropLastCharacters(4) + ".xml";

    const auto made = folder.ZgetChildFile(fileName);
    ASSERT_TRUE(schematic.ZsaveSchematicXML(made, true));
    const auto bytes = ZreadFileBytes(made);

    const auto committed = ZgetSourceTreeFolder().getChildFile("resources/schematics").getChildFile(fileName);
    if (std::getenv("ZANVOR_WRITE_TEMPLATES") != nullptr)
    {
        ASSERT_TRUE(committed.getParentDirectory().createDirectory());
        ASSERT_TRUE(committed.replaceWithData(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(ZreadFileBytes(committed), bytes) << "run with ZANVOR_WRITE_TEMPLATES=1 to rewrite";

    int size = 0;
    const char* embedded = ZgetNamedResource(resource.toRawUTF8(), size);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(std::string(embedded, (size_t) size), bytes);

    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", made.getFullPathName() }, lint), 0) << lint;
}
} // namespace ZDSPDeviceTest
