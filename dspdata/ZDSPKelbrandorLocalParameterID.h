#pragma once

#include "dspdata/ZDSPKelbrandorParameterID.h"

/** A parameter that lives in the program itself rather than on a device (answered by a local
    proxy; Lua plug-ins address it by a resource text such as "/rovoz/..." or "/zdsp/...", with
    device id 0). Its resource text is whatever it was given and is never rebuilt, so its key is the
    64-bit hash of that text. It writes the same KELBRANDOR_CONTROL element as its base and saves
    none of its own fields. */
class ZDSPKelbrandorLocalParameterID : public ZDSPKelbrandorParameterID
{
public:
    enum ValueKind
    {
        integerValue = 0, // an integer from the minimum to the maximum
        booleanValue = 1,
        textValue = 2
    };

    ZDSPKelbrandorLocalParameterID() = default;
    ~ZDSPKelbrandorLocalParameterID() override = default;

    /** Against another local identity: alias, second and third text, value kind, default value,
        maximum and minimum (the resource text does not count); against a plain Kelbrandor identity
        as that class compares; otherwise false. */
    bool ZisEqual(const ZDSPParameterID& other) const override;
    /** As the base, and from another local identity also its own fields. */
    void ZcopyFrom(const ZDSPParameterID* other) override;
    /** Kind 0: an integer (not a real number, not a boolean) within minimum and maximum; kind 1: a
        boolean; kind 2: a text; any other kind accepts nothing. */
    bool ZisValidValue(const juce::var& value) const override;

    void ZupdateResourceName() override {}
    /** Stores any text as the resource text; true. */
    bool ZsetFromResourceName(const juce::String& text) override;

    //==============================================================================
    juce::String alias;       // when set, the local proxy is found by its 64-bit hash too
    juce::String secondText;  // compared and copied only
    juce::String thirdText;
    int valueKind = integerValue;
    juce::var defaultValue { 0 };
    int maximum = 0;
    int minimum = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPKelbrandorLocalParameterID)
};
