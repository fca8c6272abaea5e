#pragma once

#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"

#include <memory>
#include <string>

namespace ZSchematicTest
{
inline constexpr int chainGainType = 5;
inline constexpr int chainLimiterType = 21;

/** The capacities a Tolven two-core processor gives its schematic. */
inline void giveTolvenCapacities(ZSchematicContainer& schematic)
{
    schematic.ZsetDeviceResources(1800, { 43520, 43520, 28000, 28000, 0, 0, 8388608 }, 256, 128, { 0, 1, 2 });
}

/** A two-core Tolven schematic holding a chain of alternating two-channel gain and limiter modules
    (needs the seed catalogue): each module is fed by both outputs of the one before it, and holds
    a current value of its own and one in preset 1. The document takes the size of its content. */
inline std::unique_ptr<ZSchematicContainer> makeLinkedChainSchematic(int moduleCount)
{
    auto schematic = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    const auto element = ZModelTest::parse(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1" NUM_DSP_CORE="2"/>)");
    if (element == nullptr || ! schematic->ZloadXML(*element))
        return nullptr;
    giveTolvenCapacities(*schematic);

    ZDSPCompilableComponent* previous = nullptr;
    for (int i = 0; i < moduleCount; ++i)
    {
        const int type = i % 2 == 0 ? chainGainType : chainLimiterType;
        auto created = ZModelTest::make<ZDSPCompilableComponent>(type, schematic.get());
        if (created == nullptr)
            return nullptr;
        created->ZsetName(("M" + std::to_string(i)).c_str());
        created->ZsetInputChannelCount(2);
        created->ZreConstructIOPointsFromDefinition();
        auto* module = schematic->ZadoptChild(std::move(created));
        module->ZsetPosition((i % 40) * 120, (i / 40) * 100);
        const auto moduleType = (juce::uint8) type;
        if (! module->ZsetCurrentValue(address(type, 0, 0, 0), -(i % 600) * 10)
            || ! module->ZsetPresetValue(1, moduleType, 0, 0, 0, -(i % 300) * 20))
            return nullptr;
        if (previous != nullptr)
        {
            ZModelTest::connect(*previous, 0, *module, 0);
            ZModelTest::connect(*previous, 1, *module, 1);
        }
        previous = module;
    }
    schematic->ZupdateDocumentSize();
    return schematic;
}
} // namespace ZSchematicTest
