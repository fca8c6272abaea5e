#include "definitions/ZParameterDefinition.h"

#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

namespace
{
constexpr int maximumWebTexts = 1024;
constexpr int maximumPlainListEntries = 20;

juce::var defaultOf(int valueType, const juce::String& text)
{
    switch (valueType)
    {
        case ZParameterDefinition::integerValue: return (int) ZreadInteger(text, "default", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        case ZParameterDefinition::booleanValue: return text == "1";
        case ZParameterDefinition::realValue:    return ZreadReal(text, "default");
        case ZParameterDefinition::textValue:    return text;
        case ZParameterDefinition::binaryValue:
        {
            juce::MemoryBlock bytes;
            int high = -1;
            for (auto c : text)
            {
                const int digit = juce::CharacterFunctions::getHexDigitValue(c);
                if (digit < 0)
                    continue;
                if (high < 0)
                    high = digit;
                else
                {
                    const auto byte = (juce::uint8) ((high << 4) | digit);
                    bytes.append(&byte, 1);
                    high = -1;
                }
            }
            return bytes;
        }
        default: return 0;
    }
}
} // namespace

ZParameterDefinition::ZParameterDefinition()
{
    ZsetZeroIDAllowed(true);
}

int ZParameterDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int result = ZObjectDefinition::ZloadXML(element);
    if (element == nullptr)
        return result;

    const auto& e = *element;
    valueType = zreadInt(e, Keys::VT);
    defaultValue = defaultOf(valueType, e.getStringAttribute(Keys::DEFAULT));
    maximumMinimum[0] = zreadInt(e, Keys::D_MAX, 1);
    maximumMinimum[1] = zreadInt(e, Keys::D_MIN, 0);
    step = zreadInt(e, Keys::D_STEP, 1);
    unit = e.getStringAttribute(Keys::UNIT);
    precision = static_cast<std::uint16_t>(zreadInt(e, Keys::PRECISION));
    notRead = zreadFlag(e, Keys::NOREAD);
    valueTextsPresent = zreadFlag(e, Keys::MAP_STR);
    moduleTypeCode = static_cast<std::uint8_t>(zreadInt(e, Keys::MODTYPE));
    notCurrentValue = zreadFlag(e, Keys::NON_CURRENT_VALUE_PARAM);
    noPreset = zreadFlag(e, Keys::NO_PRESET);

    zbuildValueList(e);

    duplicatePolicy = ZparseDuplicatePolicy(e.getStringAttribute(Keys::DUPLICATE_POLICY));
    ZsetDisplayFormat(precision, step);
    return result;
}

void ZParameterDefinition::zbuildValueList(const juce::XmlElement& e)
{
    const int maximum = maximumMinimum[0];
    const int minimum = maximumMinimum[1];

    if (valueTextsPresent)
    {
        for (int n = 0; n <= maximumValueText; ++n)
        {
            const auto text = e.getStringAttribute(Keys::valueTextPiece + juce::String(n));
            if (text.isNotEmpty())
                valueTexts.emplace(n, text);
            if (minimum <= n && n <= maximum)
            {
                valueListTexts.add(text);
                valueListIds.add(n + 1);
            }
        }
        return;
    }

    // A step of 0 or below would never reach the maximum: such a parameter gets no list.
    if (step <= 0 || minimum < 0 || precision != 0 || minimum > maximum
        || ((juce::int64) maximum - minimum) / step >= maximumPlainListEntries)
        return;

    for (juce::int64 v = minimum; v <= maximum; v += step)
    {
        valueListTexts.add(juce::String(v));
        valueListIds.add((int) v + 1);
    }
}

ZDuplicatePolicy ZParameterDefinition::ZparseDuplicatePolicy(const juce::String& text) noexcept
{
    if (text == "MODULE") return ZDUPLICATE_MODULE;
    if (text == "CHANNEL") return ZDUPLICATE_CHANNEL;
    if (text == "AUX") return ZDUPLICATE_AUX;
    if (text == "AUX_CHNL0") return ZDUPLICATE_AUX_CHNL0;
    if (text == "CHANNEL_AUX") return ZDUPLICATE_CHANNEL_AUX;
    return ZDUPLICATE_NONE;
}

void ZParameterDefinition::ZsetDisplayFormat(int precisionDigits, int stepSize)
{
    if (displayFormat.isNotEmpty())
        return;

    int decimals = 0;
    double power = 1.0;
    for (int i = 0; i <= precisionDigits; ++i, power *= 10.0)
    {
        if (power > (double) stepSize)
        {
            decimals = juce::jmin(precisionDigits - i + 1, precisionDigits);
            break;
        }
    }

    if (decimals >= 1 && decimals <= 3)
    {
        displayFormat = "%." + juce::String(decimals) + "f";
        displayDecimals = decimals;
    }
    else
    {
        displayFormat = "%.0f";
        displayDecimals = 0;
    }
}

double ZParameterDefinition::zpowerOfTen() const
{
    return std::pow(10.0, (double) precision);
}

double ZParameterDefinition::ZgetScaledValue(int raw) const
{
    return (double) raw / zpowerOfTen();
}

double ZParameterDefinition::ZgetRoundedValue(int raw) const
{
    const double v = ZgetScaledValue(raw);
    if (displayDecimals <= 0)
        return v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);

    // A tie such as 1.005 scales to just below 100.5; taken as the half its text names, it rounds
    // away from zero like every other half.
    using ZSaturatingConversions::ZwholeIfNear;
    const double f = std::pow(10.0, (double) displayDecimals);
    return v < 0 ? std::ceil(ZwholeIfNear(f * v - 0.5)) / f : std::floor(ZwholeIfNear(f * v + 0.5)) / f;
}

int ZParameterDefinition::ZgetRawValue(double real) const
{
    return ZSaturatingConversions::ZroundHalfUp32(real * zpowerOfTen());
}

int ZParameterDefinition::ZgetScaleFactor() const
{
    return precision == 0 ? 1 : (int) std::ceil(std::pow(10.0, (double) juce::jmin<int>(precision, 9)));
}

juce::String ZParameterDefinition::ZformatValue(double value, int decimals)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, juce::jlimit(0, 3, decimals));
    if (result.ec != std::errc())
        return juce::String(value);
    return juce::String(buffer, (size_t) (result.ptr - buffer));
}

juce::String ZParameterDefinition::ZgetMappedString(int raw) const
{
    if (valueTextsPresent && raw >= 0 && raw <= maximumValueText)
        if (const auto text = valueTexts.find(raw); text != valueTexts.end())
            return text->second;

    return ZformatValue(ZgetScaledValue(raw), displayDecimals);
}

juce::String ZParameterDefinition::ZgetLowerClampedValueText(int raw) const
{
    return ZformatValue(ZgetScaledValue(juce::jmax(raw, maximumMinimum[1])), displayDecimals);
}

juce::String ZParameterDefinition::ZgetUpperClampedValueText(int raw) const
{
    return ZformatValue(ZgetScaledValue(juce::jmin(raw, maximumMinimum[0])), displayDecimals);
}

int ZParameterDefinition::ZgetEffectiveMin(int minimum) const noexcept
{
    return juce::jmax(maximumMinimum[1], minimum);
}

int ZParameterDefinition::ZgetEffectiveMax(int maximum) const noexcept
{
    return juce::jmin(maximumMinimum[0], maximum);
}

int ZParameterDefinition::ZgetEffectiveStep(int requested) const noexcept
{
    return requested == noStep ? step : juce::jmax(step, requested);
}

int ZParameterDefinition::ZsnapToStep(int value, int maximum, int minimum, int requestedStep) const noexcept
{
    const int lower = ZgetEffectiveMin(minimum);
    const int upper = ZgetEffectiveMax(maximum);
    if (! (lower < value && value < upper))
        return value;

    const int s = (requestedStep > step && requestedStep != noStep) ? requestedStep : step;
    if (s <= 0)
        return value;

    return (int) ((juce::int64) value - ((juce::int64) value - lower) % s);
}

bool ZParameterDefinition::ZwriteWebRange(juce::OutputStream& stream, int count, const juce::StringArray& texts) const
{
    ZwriteText("max:" + juce::String(maximumMinimum[0]) + ", min:" + juce::String(maximumMinimum[1]) + ", step:"
                   + juce::String(step) + ",\n",
               stream);
    if (! valueTextsPresent)
        return true;

    juce::StringArray items;
    if (count < 1)
    {
        for (juce::int64 v = maximumMinimum[1]; v <= maximumMinimum[0] && items.size() < maximumWebTexts; ++v)
            items.add("\"" + ZescapeForJavaScriptString(ZgetMappedString((int) v)) + "\"");
    }
    else
    {
        for (int i = 0; i < count && i < texts.size(); ++i)
            items.add("\"" + ZescapeForJavaScriptString(texts[i]) + "\"");
    }

    ZwriteText("mapStr:true, str:[" + items.joinIntoString(", ") + "],\n", stream);
    return true;
}
