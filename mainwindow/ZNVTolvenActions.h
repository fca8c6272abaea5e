#pragma once

#include <juce_core/juce_core.h>

class ZPhysicalDevice;

/** What the tiles of the Tolven family do alike beyond the Quarvine-family actions. Message
    thread only. */
namespace ZNVTolvenActions
{
/** The recovery kinds: a Tolven processor's or plate's firmware, a ZWall panel's. */
enum RecoveryKind
{
    processorRecovery = 4,
    wallPanelRecovery = 5
};

/** The network firmware recovery: warns that everything on the device is erased, lets the user
    pick the ".xfw" recovery file (its folder becomes the last used one) and hands it to the
    device. A refusal shows the device's own text; a picked file that is gone logs "<owner> Cannot
    locate firmware recovery file: <name>". True once the device took the file. */
bool ZrecoverFirmware(ZPhysicalDevice& device, int kind, const juce::String& owner);

/** Boots a Tolven device into its recovery firmware; false for a device of another family. */
bool ZbootIntoRecovery(ZPhysicalDevice& device);
} // namespace ZNVTolvenActions
