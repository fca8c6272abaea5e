#pragma once

#include "definitions/ZDSPModuleDefinition.h"

#include <cstdint>
#include <map>

/** A DSP module of the Audio Weaver platform that Kelbrandor devices run: a module definition that
    also carries the module's class id and finds its parameters by name, because the device
    addresses its controls by name. AW_DSP_PARAMETER children are DSP parameters stored in the
    number table like any other; the name map only points at them (the first parameter of a name
    wins). Read-only after loading.
*/
class ZAWDSPModuleDefinition : public ZDSPModuleDefinition
{
public:
    ZAWDSPModuleDefinition() = default;

    /** The module reader; then, when it succeeded, CLASS_ID (hexadecimal digits, others skipped);
        then every AW_DSP_PARAMETER child. */
    int ZloadXML(const juce::XmlElement* element) override;

    std::uint32_t ZgetClassID() const noexcept { return classId; }

    /** The parameter of that name, or null. */
    ZParameterDefinition* ZfindParameterByName(const juce::String& name) const;

    /** The name of the device control that carries the module's channels (its size is the channel
        count); empty until the AW DSP library sets it. */
    const juce::String& ZgetControlName() const noexcept { return controlName; }
    void ZsetControlName(const juce::String& name) { controlName = name; }

private:
    std::uint32_t classId = 0;
    juce::String controlName;
    std::map<juce::String, ZParameterDefinition*> parametersByName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAWDSPModuleDefinition)
};
