#pragma once

#include "model/ZBaseObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZDeviceBlockTest
{
/** The first juce child under `root`, depth first, that is a block of the kind showing `device`;
    null when there is none. */
template <typename Block>
Block* blockOf(juce::Component& root, ZBaseObject* device)
{
    for (auto* child : root.getChildren())
    {
        if (auto* block = dynamic_cast<Block*>(child);
            block != nullptr && dynamic_cast<ZBaseObject*>(block->ZgetDataModel()) == device)
            return block;
        if (auto* found = blockOf<Block>(*child, device))
            return found;
    }
    return nullptr;
}
} // namespace ZDeviceBlockTest
