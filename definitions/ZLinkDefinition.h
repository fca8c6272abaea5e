#pragma once

#include "definitions/ZObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of a link kind (90000-90003, 290000-290018).
    Adds nothing to its base; owned by its library and read-only after loading. */
class ZLinkDefinition : public ZObjectDefinition
{
public:
    ZLinkDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLinkDefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZLinkDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZLinkDefinition>
{
public:
    ZLinkDefinitionLibrary() : ZSimpleDefinitionLibrary("ZLinkDefinitionLibrary") {}
};
