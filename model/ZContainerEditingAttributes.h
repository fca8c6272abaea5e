#pragma once

#include "model/ZComponentEditingAttributes.h"

/** The editing attributes of a container (definition id 231001); the container owns it and
    replaces it whenever its element holds an EDIT_ATTR child. */
class ZContainerEditingAttributes : public ZComponentEditingAttributes
{
public:
    static constexpr int definitionId = 231001;

    ZContainerEditingAttributes() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZContainerEditingAttributes)
};
