#pragma once

#include "controlblocks/ZCTLConstantComponent.h"

/** Numeric Constant (NCONST_C): the constant block for numbers. An update text gives the decimal
    number; only an update of a channel that has a constant is taken. */
class ZCTLNCONST_CComponent : public ZCTLConstantComponent<ZCTLNumericPoints>
{
public:
    ZCTLNCONST_CComponent() : ZCTLConstantComponent(ZCTLConstantUpdates::onlyItsConstants) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLNCONST_CComponent)
};
