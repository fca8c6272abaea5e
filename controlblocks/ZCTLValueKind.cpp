#include "controlblocks/ZCTLValueKind.h"

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunTime.h"

namespace ZCTLValueKind
{
bool Zconvert(int kind, const juce::var& raw, juce::var& value)
{
    if (kind == logic)
        value = (bool) raw;
    else if (kind == numeric)
        value = (double) raw;
    else if (const auto* block = raw.getBinaryData())
        value = *block;
    else
        return false;
    return true;
}

juce::var ZstateFromStored(int kind, const juce::var& raw)
{
    juce::var value;
    if (! Zconvert(kind, raw, value))
        value = ZCTLByteString::ZfromStored(raw);
    return value;
}

juce::var ZsettingFromStored(int kind, const juce::var& raw)
{
    if (kind == logic)
        return ZCTLRunTime::ZtoInteger(raw) == 1;
    return ZstateFromStored(kind, raw);
}

juce::var ZparseSetting(int kind, const juce::String& text)
{
    if (kind == logic)
        return ZCTLRunTime::ZparseInteger(text) == 1;
    if (kind == numeric)
        return ZCTLRunTime::ZparseNumber(text);
    return ZCTLByteString::Zparse(text);
}

juce::var ZparseState(int kind, const juce::String& text)
{
    if (kind == logic)
        return ZCTLRunTime::ZparseLogic(text);
    return ZparseSetting(kind, text);
}

bool Zsame(int kind, const juce::var& a, const juce::var& b)
{
    if (kind == logic)
        return (bool) a == (bool) b;
    if (kind == numeric)
        return (double) a == (double) b;
    const auto* first = a.getBinaryData();
    const auto* second = b.getBinaryData();
    return first != nullptr && second != nullptr && ZCTLByteString::Zsame(*first, *second);
}

juce::String Ztext(int kind, const juce::var& value)
{
    if (kind == logic)
        return ZCTLRunTime::ZlogicText((bool) value);
    if (kind == numeric)
        return ZCTLRunTime::ZnumberText((double) value);
    const auto* block = value.getBinaryData();
    return block != nullptr ? ZCTLByteString::Ztext(*block) : juce::String();
}
} // namespace ZCTLValueKind
