#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of a system-view component (speakers, amplifiers, sources, drawing elements, other makers' models); its image names the picture drawn in exported drawings.
    Adds nothing to its base; owned by its library and read-only after loading. */
class ZSystemComponentDefinition : public ZConnectivityObjectDefinition
{
public:
    ZSystemComponentDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSystemComponentDefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZSystemComponentDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZSystemComponentDefinition>
{
public:
    ZSystemComponentDefinitionLibrary() : ZSimpleDefinitionLibrary("ZSystemComponentDefinitionLibrary") {}
};
