#include "text/ZTextLookup.h"

// Placeholder until the text tables land: every id gives its table's out-of-range text.
namespace
{
const juce::String& unknownUI()
{
    static const juce::String text("*** Unknown ***");
    return text;
}

const juce::String& unknownMessage()
{
    static const juce::String text("*** Unknown Message ***");
    return text;
}
} // namespace

const juce::String& ZgetUIText(int) noexcept { return unknownUI(); }
const juce::String& ZgetMessageText(int) noexcept { return unknownMessage(); }
const juce::String& ZgetStatusText(int) noexcept { return unknownMessage(); }
void ZsetUITextLanguage(int) noexcept {}
void ZsetMessageTextLanguage(int) noexcept {}
void ZsetStatusTextLanguage(int) noexcept {}
void ZsetTextLanguage(int slot) noexcept
{
    ZsetUITextLanguage(slot);
    ZsetMessageTextLanguage(slot);
    ZsetStatusTextLanguage(slot);
}
