#include "thirdparty/detail/Z3rdPartyTexts.h"

#include "text/ZTextLookup.h"

juce::String Z3rdPartyTexts::ZdataType(int code)
{
    static constexpr int texts[] = { 453, 492, 491, 490 };
    return code >= 0 && code < (int) std::size(texts) ? ZgetUIText(texts[code]) : juce::String();
}

juce::String Z3rdPartyTexts::Zcapability(bool readOnly)
{
    return ZgetUIText(readOnly ? 504 : 503);
}

juce::String Z3rdPartyTexts::ZyesNo(bool yes)
{
    return ZgetUIText(yes ? 81 : 82);
}
