#pragma once

#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

/** The device models, by definition id as in every library and also by boot id. The boot-id map
    does not own its models; the first model loaded with a boot id is the one found for it.
    Filled at start-up before the device libraries, which link to their models by boot id. */
class ZDeviceModelDefinitionLibrary final : public ZObjectDefinitionLibrary
{
public:
    ZDeviceModelDefinitionLibrary() = default;

    void ZclearLibrary() override;

    /** Creates, reads and adds a model and indexes it by boot id. False (logged) when the element
        does not read; a duplicate boot id is logged and the model stays reachable by id only. */
    bool zloadComponentDefinition(const juce::XmlElement& element) override;

    /** The model with that boot id, or null (no log). */
    ZDeviceModelDefinition* ZfindModelByBootID(std::uint16_t bootId) const;

private:
    juce::HashMap<int, ZDeviceModelDefinition*> modelsByBootId { 101 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceModelDefinitionLibrary)
};
