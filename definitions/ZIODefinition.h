#pragma once

#include "definitions/ZObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of an input or output point kind (80000-80003, 280000 + point kind).
    Adds nothing to its base; owned by its library and read-only after loading. */
class ZIODefinition : public ZObjectDefinition
{
public:
    ZIODefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZIODefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZIODefinitionLibrary final : public ZSimpleDefinitionLibrary<ZIODefinition>
{
public:
    ZIODefinitionLibrary() : ZSimpleDefinitionLibrary("ZIODefinitionLibrary") {}
};
