#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/detail/ZCompileErrorText.h"

#include <optional>

namespace
{
/** The device buffer each option-card class numbers its points from. */
std::optional<juce::uint16> cardBufferBase(const ZDSPPhysicalIOCardComponent& card) noexcept
{
    if (dynamic_cast<const ZDSPNetworkPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPNetworkLogicPhysicalIOCardComponent*>(&card) != nullptr)
        return 64;
    if (dynamic_cast<const ZDSPNetworkControlPhysicalIOCardComponent*>(&card) != nullptr)
        return 320;
    if (dynamic_cast<const ZDSPTriggerActionIOCardComponent*>(&card) != nullptr)
        return 128;
    if (dynamic_cast<const ZDSPControlPhysicalIOCardComponent*>(&card) != nullptr)
        return 256;
    if (dynamic_cast<const ZDSPAudioPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPLogicPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPRelayPhysicalOutputCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPSerialPhysicalIOCardComponent*>(&card) != nullptr)
        return 0;
    return std::nullopt;
}
} // namespace

bool ZSchematicContainer::ZvalidateDSPModules(ZSchematicCompileDevice* device, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0007");
        return false;
    }
    // Only the card-based types run at more than one sampling rate.
    return zcheckModulesAgainstProcessor(device->ZgetProcessorName(), false, errorText);
}

void ZSchematicContainer::zresetCardIOBufferBases()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* card : ZgetCardModules())
    {
        // A card of no listed class keeps its base.
        if (const auto base = cardBufferBase(*card))
            card->ZsetBufferBase(*base);
    }
}

// Being built: the compile driver and the precheck.
bool ZSchematicContainer::ZcompileSchematic(ZSchematicCompileDevice*, ZDSPZanvorNetlist*, ZDSPZanvorPreset*,
                                            ZDSPZanvor3rdPartyControlConfig*, int& status, juce::String&)
{
    status = 2;
    return false;
}

bool ZSchematicContainer::ZcalculateIOBufferUsage(ZSchematicCompileDevice*, int& status, juce::String&)
{
    status = 2;
    return false;
}
