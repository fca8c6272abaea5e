#include "app/ZFixedTexts.h"

const juce::String& ZgetEmptyText() noexcept
{
    static const juce::String empty;
    return empty;
}
