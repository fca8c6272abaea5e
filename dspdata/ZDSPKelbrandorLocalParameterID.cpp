#include "dspdata/ZDSPKelbrandorLocalParameterID.h"

namespace
{
const ZDSPKelbrandorLocalParameterID* asLocal(const ZDSPParameterID& identity)
{
    return dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(&identity);
}
} // namespace

bool ZDSPKelbrandorLocalParameterID::ZisEqual(const ZDSPParameterID& other) const
{
    if (const auto* o = asLocal(other))
        return alias == o->alias && secondText == o->secondText && thirdText == o->thirdText
            && valueKind == o->valueKind && defaultValue == o->defaultValue && maximum == o->maximum
            && minimum == o->minimum;

    return zisEqualKelbrandor(other);
}

void ZDSPKelbrandorLocalParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    ZDSPKelbrandorParameterID::ZcopyFrom(other);

    if (const auto* o = other != nullptr ? asLocal(*other) : nullptr; o != nullptr && o != this)
    {
        alias = o->alias;
        secondText = o->secondText;
        thirdText = o->thirdText;
        valueKind = o->valueKind;
        defaultValue = o->defaultValue;
        maximum = o->maximum;
        minimum = o->minimum;
    }
}

bool ZDSPKelbrandorLocalParameterID::ZisValidValue(const juce::var& value) const
{
    switch (valueKind)
    {
        case integerValue:
        {
            if (! (value.isInt() || value.isInt64()))
                return false;
            const auto v = (juce::int64) value;
            return minimum <= v && v <= maximum;
        }
        case booleanValue: return value.isBool();
        case textValue: return value.isString();
        default: return false;
    }
}

bool ZDSPKelbrandorLocalParameterID::ZsetFromResourceName(const juce::String& text)
{
    resourceText = text;
    return true;
}
