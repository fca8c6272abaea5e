#pragma once

#include "../schematic/ZCompileDesigns.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <memory>

namespace ZSchematicBench
{
/** A schematic of `count` two-channel gain modules of the seed catalogue laid out as a user places
    them, in rows of 40, each feeding both inputs of the next: about two links per block. */
inline std::unique_ptr<ZSchematicContainer> chainOfGains(int count)
{
    auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    if (schematic == nullptr)
        return nullptr;
    ZDSPCompilableComponent* previous = nullptr;
    for (int i = 0; i < count; ++i)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, 5, 2, "Gain " + juce::String(i + 1));
        if (module == nullptr)
            return nullptr;
        module->ZsetBounds(20 + (i % 40) * 130, 20 + (i / 40) * 150, 110, 120);
        if (previous != nullptr)
            for (int channel = 0; channel < 2; ++channel)
                previous->ZgetOutputPoint(channel)->ZcreateNewOutputLink(previous->ZgetCompID(), channel,
                                                                         module->ZgetCompID(), channel);
        previous = module;
    }
    schematic->ZsetContainerSize(5400, 20 + (count / 40 + 1) * 150);
    return schematic;
}

/** The seed catalogue and the shared pictures for one benchmark. */
struct SharedCatalogue
{
    SharedCatalogue()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
    }
    ~SharedCatalogue()
    {
        ZMouseMoveEventFilter::ZdeleteInstance();
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }
};
} // namespace ZSchematicBench
