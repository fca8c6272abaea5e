#include "controlblocks/ZCTLNTOBS__CComponent.h"

#include "app/ZTextUtilities.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLNTOBS__CComponent::ZCTLNTOBS__CComponent() : ZCTLConversionComponent(ZCTLValueKind::numeric, ZCTLValueKind::bytes)
{
}

ZCTLNTOBS__CComponent::~ZCTLNTOBS__CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLNTOBS__CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    // As printf's "%[-][width].<decimals>f" in the "C" locale.
    auto text = ZrealToFixedText((double) input, juce::jlimit(0, maxDecimals, decimals));
    const int padding = juce::jlimit(0, maxWidth, width) - text.length();
    if (padding > 0)
        text = leftJustified ? text + juce::String::repeatedString(" ", padding)
                             : juce::String::repeatedString(" ", padding) + text;
    output = juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return Outcome::write;
}

void ZCTLNTOBS__CComponent::zreadSettings()
{
    decimals = ZCTLRunTime::ZtoInteger(zgetStoredSetting(decimalsParameter));
    width = ZCTLRunTime::ZtoInteger(zgetStoredSetting(widthParameter));
    leftJustified = (bool) zgetStoredSetting(justificationParameter);
}

bool ZCTLNTOBS__CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter == decimalsParameter)
        decimals = ZCTLRunTime::ZparseInteger(value);
    else if (parameter == widthParameter)
        width = ZCTLRunTime::ZparseInteger(value);
    else if (parameter == justificationParameter)
        leftJustified = ZCTLRunTime::ZparseInteger(value) == 1;
    else
        return false;
    return true;
}
