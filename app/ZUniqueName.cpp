#include "app/ZUniqueName.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"

namespace
{
// Numbers with more digits than this are not counted up: they would overflow, and such a name is
// then treated like one without a number.
constexpr int maxCountedDigits = 18;
} // namespace

juce::String ZUniqueName::keyOf(const juce::String& name)
{
    return ZtoUpperCase(name);
}

bool ZUniqueName::ZaddName(const juce::String& name)
{
    if (! names.insert(keyOf(name)).second)
    {
        ZwriteLogString(ZLOG_ERROR, "ZUniqueName::ZaddName: Duplicate name already exists Name=\"" + name + "\"");
        return false;
    }

    return true;
}

bool ZUniqueName::ZhasName(const juce::String& name) const
{
    return names.count(keyOf(name)) > 0;
}

void ZUniqueName::ZremoveName(const juce::String& name)
{
    names.erase(keyOf(name));
}

void ZUniqueName::ZremoveAllNames()
{
    names.clear();
}

juce::String ZUniqueName::ZmakeNextCandidate(const juce::String& name) const
{
    if (! ZhasName(name))
        return name;

    const auto length = name.length();
    int digitsStart = length;
    while (digitsStart > 0 && juce::CharacterFunctions::isDigit(name[digitsStart - 1])
           && (int) (length - digitsStart) < maxCountedDigits + 1)
        --digitsStart;

    const int digitCount = length - digitsStart;
    const bool numberStandsAlone = digitsStart == 0 || ! juce::CharacterFunctions::isDigit(name[digitsStart - 1]);

    if (digitCount == 0 || digitCount > maxCountedDigits || ! numberStandsAlone)
        return name + "-1";

    const auto value = ZreadInteger(name.substring(digitsStart), "name number");

    if (value == 0 && name.getLastCharacter() != '0')
        return name + "-1";

    // The prefix drops only the digits of the number itself, so "Gain_007" keeps "Gain_00".
    const auto valueText = juce::String(value);
    const auto prefix = name.substring(0, length - valueText.length());
    const auto separator = prefix.getLastCharacter();

    if (separator == '_' || separator == '-' || separator == ' ')
        return prefix + juce::String(value + 1);

    return name + "-1";
}

juce::String ZUniqueName::ZmakeUniqueName(const juce::String& name) const
{
    auto candidate = name;

    // Every step gives a name not produced before (the counted number only grows), so at most one
    // step per recorded name lands on a taken one.
    for (size_t steps = 0; ZhasName(candidate) && steps <= names.size(); ++steps)
        candidate = ZmakeNextCandidate(candidate);

    return candidate;
}
