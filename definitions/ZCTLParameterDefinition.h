#pragma once

#include "definitions/ZParameterDefinition.h"

/** A parameter of a control-logic block (CTL_PARAMETER); adds nothing. */
class ZCTLParameterDefinition : public ZParameterDefinition
{
public:
    ZCTLParameterDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLParameterDefinition)
};
