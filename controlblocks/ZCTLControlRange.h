#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class ZDSPParameterID;

/** What a control IO block takes from the control-panel widget it is made for, seen from below
    the panels (the panel widget implements it): the widget's own range, its parameter
    definition's range, the parameter's limits, the raw-to-display conversion, whether its maximum
    follows its points, its binding kind and value type, and its parameter identity with the text
    that describes it. Raw values are signed 32-bit; a step of 2147483647 is not set.

    Message thread, like the widget. */
class ZCTLControlRange
{
public:
    static constexpr int stepNotSet = 2147483647;

    virtual ~ZCTLControlRange() = default;

    /** The widget's own MAX, MIN and STEP. */
    virtual void ZgetOwnRange(int& maximum, int& minimum, int& step) const = 0;

    /** The parameter definition's D_MAX, D_MIN and D_STEP; false (nothing set) without one. */
    virtual bool ZgetDefinitionRange(int& maximum, int& minimum, int& step) const = 0;

    /** The parameter's limits: the definition's, else the 3rd-party or generic parameter's, else
        the widget's own. */
    virtual int ZgetParameterMaximum() const = 0;
    virtual int ZgetParameterMinimum() const = 0;

    /** A raw value as the widget displays it. */
    virtual double ZrawToDisplayValue(int raw) const = 0;

    /** DYN_INPUT_MAX or DYN_OUTPUT_MAX: the widget's maximum follows its number of points. */
    virtual bool ZmaximumFollowsPoints() const = 0;

    /** The binding kind (1 DSP module, 2 3rd-party, 3 generic protocol, 4 Lua driver, 5
        Kelbrandor). */
    virtual int ZgetBindingKind() const = 0;

    /** The VT of the parameter definition; -1 without one. */
    virtual int ZgetParameterValueType() const = 0;

    /** The parameter's maximum is one above its minimum. */
    bool ZisTwoState() const
    {
        return (juce::int64) ZgetParameterMaximum() - (juce::int64) ZgetParameterMinimum() == 1;
    }

    /** The first parameter identity the widget is bound to (owned by the widget); null when it
        has none. */
    virtual const ZDSPParameterID* ZgetBindingIdentity() const = 0;

    /** The text that describes the widget's parameter. */
    virtual juce::String ZgetBindingDescription() = 0;
};
