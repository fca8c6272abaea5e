#include "controlblocks/ZCTLBSTON__CComponent.h"

#include "controlblocks/ZCTLBinaryNumber.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

#include <vector>

namespace
{
/** The bytes up to the first zero byte, one character per byte. */
juce::String textOf(const juce::MemoryBlock& bytes)
{
    std::vector<juce::juce_wchar> characters;
    characters.reserve(bytes.getSize() + 1);
    for (size_t n = 0; n < bytes.getSize() && bytes[n] != 0; ++n)
        characters.push_back((juce::juce_wchar)(juce::uint8) bytes[n]);
    characters.push_back(0);
    return juce::String(juce::CharPointer_UTF32(characters.data()));
}
} // namespace

ZCTLBSTON__CComponent::ZCTLBSTON__CComponent() : ZCTLConversionComponent(ZCTLValueKind::bytes, ZCTLValueKind::numeric)
{
}

ZCTLBSTON__CComponent::~ZCTLBSTON__CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLBSTON__CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    const auto* bytes = input.getBinaryData();
    const auto text = bytes != nullptr ? textOf(*bytes) : juce::String();
    switch (dataType)
    {
        case 0:
        case 1:
        case 2:
            output = (double) ZCTLRunTime::ZparseInteger(text);
            break;
        case 3:
            output = (double) ZCTLBinaryNumber::ZtoSingle(ZCTLRunTime::ZparseNumber(text));
            break;
        case 4:
            output = ZCTLRunTime::ZparseNumber(text);
            break;
        default:
            output = 0.0;
            break;
    }
    return Outcome::write;
}

void ZCTLBSTON__CComponent::zreadSettings()
{
    dataType = ZCTLRunTime::ZtoInteger(zgetStoredSetting(dataTypeParameter));
}

bool ZCTLBSTON__CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter != dataTypeParameter)
        return false;
    dataType = ZCTLRunTime::ZparseInteger(value);
    return true;
}
