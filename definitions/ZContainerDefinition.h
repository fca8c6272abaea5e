#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of a container kind (projects, schematics, panels, lists and editing attributes).
    Adds nothing to its base; owned by its library and read-only after loading. */
class ZContainerDefinition : public ZConnectivityObjectDefinition
{
public:
    ZContainerDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZContainerDefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZContainerDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZContainerDefinition>
{
public:
    ZContainerDefinitionLibrary() : ZSimpleDefinitionLibrary("ZContainerDefinitionLibrary") {}
};
