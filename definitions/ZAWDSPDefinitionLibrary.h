#pragma once

#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include <unordered_map>

/** The Audio Weaver DSP modules, by definition id and by class id (the later of two definitions
    with one class id is the one found). Filled from its embedded file. */
class ZAWDSPDefinitionLibrary final : public ZObjectDefinitionLibrary
{
public:
    ZAWDSPDefinitionLibrary() = default;

    void ZclearLibrary() override;
    bool zloadComponentDefinition(const juce::XmlElement& element) override;

    /** The module of that class id, or null. */
    ZAWDSPModuleDefinition* ZgetDefinitionByClassID(std::uint32_t classId) const;

private:
    std::unordered_map<std::uint32_t, ZAWDSPModuleDefinition*> byClassId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAWDSPDefinitionLibrary)
};
