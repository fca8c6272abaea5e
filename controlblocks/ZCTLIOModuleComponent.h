#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

class ZControlBaseComponent;

/** The base of the logic, numeric and byte-string control IO blocks: blocks bound to a device
    parameter that a control-panel widget drives. The control-schematic editor asks a new IO block
    whether it suits a dropped widget and lets it take the widget's range before it binds it to the
    widget's parameter (ZsetParameterBinding). */
class ZCTLIOModuleComponent : public ZCTLCompilableComponent
{
public:
    ZCTLIOModuleComponent();
    ~ZCTLIOModuleComponent() override;

    /** Whether the widget suits the block; false in the base. */
    virtual bool ZisCompatibleControl(ZControlBaseComponent* widget);

    /** Takes the ranges of the widget; false (nothing taken) in the base. */
    virtual bool ZcopyControlRange(ZControlBaseComponent* widget);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLIOModuleComponent)
};
