#pragma once

#include "definitions/ZObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of an editor kind (220000-220022).
    Adds nothing to its base; owned by its library and read-only after loading. */
class ZEditorDefinition : public ZObjectDefinition
{
public:
    ZEditorDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZEditorDefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZEditorDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZEditorDefinition>
{
public:
    ZEditorDefinitionLibrary() : ZSimpleDefinitionLibrary("ZEditorDefinitionLibrary") {}
};
