#pragma once

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

/** Designs for whole compiles, made of the seed catalogue's modules (the catalogue must be loaded). */
namespace ZSchematicTest
{
/** The logic inverter: one logic input, one logic output, the cheapest module a core runs. */
inline constexpr int inverterType = 514;

/** The system modules of a family's schematic, as a schematic file holds them. */
inline std::string systemModule(const char* wrapper, int definition, int id, int dspType, int inputs = 1)
{
    std::string points;
    for (int i = 0; i < inputs; ++i)
        points += "<LL_IN DEF_ID=\"280001\" PT=\"1\"" + (i > 0 ? " GI=\"" + std::to_string(i) + "\" NU=\"" + std::to_string(i) + "\"" : std::string()) + "></LL_IN>";
    return std::string("<") + wrapper + "><COMPONENT DEF_ID=\"" + std::to_string(definition) + "\" COMP_ID=\""
         + std::to_string(id) + "\" NAME=\"" + wrapper + "\" NUM_IN_IO=\"" + std::to_string(inputs)
         + "\" CH_OFFSET_DONE=\"TRUE\" IN_OFFSET=\"1\" NUM_IN=\"" + std::to_string(inputs) + "\" DSP_TYPE=\""
         + std::to_string(dspType) + "\">" + points + "</COMPONENT></" + wrapper + ">";
}

/** Quarvine: CPU, hardware and system module. */
inline const std::string quarvineSystemModules = systemModule("CPU_COMP", 65500, 1, 0)
                                                + systemModule("HW_COMP", 65498, 2, 0)
                                                + systemModule("SYS_COMP", 65499, 3, 0);

/** Tolven: the action-trigger CPU module of two trigger channels, hardware, system and second-core
    system module. */
inline const std::string tolvenSystemModules = systemModule("CPU_COMP", 65517, 1, 1, 2)
                                              + systemModule("HW_COMP", 65528, 2, 1)
                                              + systemModule("SYS_COMP", 65529, 3, 1)
                                              + systemModule("SYS_COMP_CORE2", 65529, 4, 1);

/** Kelbrandor: CPU, hardware and system module. */
inline const std::string kelbrandorSystemModules = systemModule("CPU_COMP", 65504, 1, 2)
                                                  + systemModule("HW_COMP", 65531, 2, 2)
                                                  + systemModule("SYS_COMP", 65529, 3, 2);

/** An empty schematic of the DSP type and core count, with the system modules given as elements,
    made for the parent (the project that will hold it, if any). */
inline std::unique_ptr<ZSchematicContainer> makeEmptySchematic(int dspType, int cores, const std::string& systemModules = {},
                                                               int definitionId = ZSchematicContainer::definitionId,
                                                               ZBaseObject* parent = nullptr)
{
    auto schematic = ZModelTest::make<ZSchematicContainer>(definitionId, parent);
    if (schematic == nullptr)
        return nullptr;
    const auto element = ZModelTest::parse("<SCHEMATIC DEF_ID=\"" + std::to_string(definitionId) + "\" DSP_TYPE=\""
                                           + std::to_string(dspType) + "\" NUM_DSP_CORE=\"" + std::to_string(cores)
                                           + "\">" + systemModules + "</SCHEMATIC>");
    if (element == nullptr || ! schematic->ZloadXML(*element))
        return nullptr;
    return schematic;
}

/** The capacities of a processor of the loaded catalogue, as its device gives them to its
    schematic; false when the catalogue has no such processor. */
inline bool giveProcessorCapacities(ZSchematicContainer& schematic, const juce::String& processor)
{
    const auto* definition = dynamic_cast<const ZDeviceProcessorDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(processor));
    if (definition == nullptr)
        return false;
    ZSchematicContainer::MemoryFigures sizes {};
    for (size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = (juce::uint32) definition->ZgetMemoryLimits()[i];
    schematic.ZsetDeviceResources((juce::uint32) definition->ZgetMaxMIPS(), sizes, definition->ZgetMaxAudioIO(),
                                  definition->ZgetMaxNetworkIO(), definition->ZgetSampleRates());
    return true;
}

/** A module of the catalogue with the channel count, added to the schematic; null when the
    catalogue cannot make it. */
inline ZDSPCompilableComponent* addCatalogueModule(ZSchematicContainer& schematic, int type, int channels,
                                                   const juce::String& name)
{
    auto created = ZModelTest::make<ZDSPCompilableComponent>(type, &schematic);
    if (created == nullptr)
        return nullptr;
    created->ZsetName(name);
    created->ZsetInputChannelCount(channels);
    created->ZreConstructIOPointsFromDefinition();
    return schematic.ZadoptChild(std::move(created));
}

/** The largest design of a three-core Tolven processor: `modules` logic inverters in chains of
    `chainLength` (each fed by the one before it), laid out as a user would place them. */
inline std::unique_ptr<ZSchematicContainer> makeInverterChainDesign(int modules, int chainLength)
{
    auto schematic = makeEmptySchematic(1, 3);
    if (schematic == nullptr || ! giveProcessorCapacities(*schematic, "TOLVEN_DSP_3C"))
        return nullptr;
    ZDSPCompilableComponent* previous = nullptr;
    for (int i = 0; i < modules; ++i)
    {
        auto* module = addCatalogueModule(*schematic, inverterType, 1, "Not " + juce::String(i + 1));
        if (module == nullptr)
            return nullptr;
        module->ZsetPosition((i % chainLength) * 120, (i / chainLength) * 100);
        if (previous != nullptr && i % chainLength != 0)
            ZModelTest::connect(*previous, 0, *module, 0);
        previous = module;
    }
    schematic->ZupdateDocumentSize();
    return schematic;
}
} // namespace ZSchematicTest
