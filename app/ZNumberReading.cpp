#include "app/ZNumberReading.h"

#include "app/ZLog.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** Skips the blanks and reads the sign; true for a minus. */
bool readSign(const char*& p, const char* end) noexcept
{
    while (p < end && isBlank(*p))
        ++p;
    if (p < end && (*p == '+' || *p == '-'))
        return *p++ == '-';
    return false;
}

/** The power of ten of the first significant digit of a real too large or too small for a double,
    enough to tell which of the two it is. */
long long decimalMagnitude(const char* p, const char* end) noexcept
{
    long long magnitude = 0;
    bool seenSignificant = false, inFraction = false;
    for (; p < end; ++p)
    {
        if (*p == '.' && ! inFraction)
            inFraction = true;
        else if (isDigit(*p))
        {
            if (*p != '0')
                seenSignificant = true;
            if (seenSignificant && ! inFraction)
                ++magnitude;
            else if (! seenSignificant && inFraction)
                --magnitude;
        }
        else
            break;
    }

    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        long long exponent = 0;
        for (; p < end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1LL << 40);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

void logClamped(const juce::String& field, const juce::String& text, const juce::String& result)
{
    ZwriteLogString(ZLOG_WARNING, "ZreadNumber: " + field + "=" + text.substring(0, 64).quoted()
                                      + " is outside the field's range; read as " + result);
}


} // namespace

ZDecimalDigits ZreadDecimalDigits(std::string_view text) noexcept
{
    const char* p = text.data();
    const char* end = p + text.size();
    ZDecimalDigits result;
    result.negative = readSign(p, end);
    for (; p < end && isDigit(*p); ++p)
    {
        const auto digit = std::uint64_t(*p - '0');
        if (result.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            result.overflow = true;
        else if (! result.overflow)
            result.magnitude = result.magnitude * 10 + digit;
    }
    return result;
}

bool ZparseInteger(std::string_view text, juce::int64& value) noexcept
{
    const auto magnitude = ZreadDecimalDigits(text);
    constexpr auto largest = std::uint64_t(std::numeric_limits<juce::int64>::max());
    if (magnitude.negative)
    {
        if (magnitude.overflow || magnitude.magnitude > largest + 1)
        {
            value = std::numeric_limits<juce::int64>::min();
            return false;
        }
        value = magnitude.magnitude == largest + 1 ? std::numeric_limits<juce::int64>::min() : -juce::int64(magnitude.magnitude);
        return true;
    }

    if (magnitude.overflow || magnitude.magnitude > largest)
    {
        value = std::numeric_limits<juce::int64>::max();
        return false;
    }
    value = juce::int64(magnitude.magnitude);
    return true;
}

juce::uint64 ZreadUInt64(const juce::String& text, const juce::String& field)
{
    const auto* bytes = text.toRawUTF8();
    const auto magnitude = ZreadDecimalDigits({ bytes, std::strlen(bytes) });
    if (magnitude.negative && magnitude.magnitude != 0)
    {
        logClamped(field, text, "0");
        return 0;
    }
    if (magnitude.overflow)
    {
        logClamped(field, text, juce::String(std::numeric_limits<juce::uint64>::max()));
        return std::numeric_limits<juce::uint64>::max();
    }
    return magnitude.magnitude;
}

bool ZparseReal(std::string_view text, double& value) noexcept
{
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = readSign(p, end);
    value = 0.0;
    if (p == end || *p == '+' || *p == '-')
        return true;

    double magnitude = 0.0;
    const auto [stop, error] = std::from_chars(p, end, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
    {
        if (decimalMagnitude(p, end) <= 0)
            return true; // too small for a double: zero, as C reads it
        value = negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
        return false;
    }
    if (error != std::errc())
        return true;

    if (std::isnan(magnitude))
        return false;
    if (std::isinf(magnitude))
    {
        value = negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

namespace
{
/** The reading of ZreadInteger with the field's name made only for the log line: an attribute
    read costs no text of its key. */
template <typename Field>
juce::int64 readInteger(const juce::String& text, const Field& field, juce::int64 minimum, juce::int64 maximum)
{
    const auto* bytes = text.toRawUTF8();
    juce::int64 value = 0;
    const bool inRange = ZparseInteger({ bytes, std::strlen(bytes) }, value);
    const auto clamped = juce::jlimit(minimum, maximum, value);
    if (! inRange || clamped != value)
        logClamped(juce::String(field), text, juce::String(clamped));
    return clamped;
}

template <typename Field>
double readReal(const juce::String& text, const Field& field, double minimum, double maximum, double notANumber)
{
    const auto* bytes = text.toRawUTF8();
    double value = 0.0;
    const bool inRange = ZparseReal({ bytes, std::strlen(bytes) }, value);
    double result = juce::jlimit(minimum, maximum, value);
    if (! inRange && value == 0.0)
        result = notANumber; // NaN
    if (! inRange || result != value)
        logClamped(juce::String(field), text, juce::String(result));
    return result;
}
} // namespace

juce::int64 ZreadInteger(const juce::String& text, const juce::String& field, juce::int64 minimum, juce::int64 maximum)
{
    return readInteger(text, field, minimum, maximum);
}

double ZreadReal(const juce::String& text, const juce::String& field, double minimum, double maximum, double notANumber)
{
    return readReal(text, field, minimum, maximum, notANumber);
}

int ZreadIntAttribute(const juce::XmlElement& element, juce::StringRef key, int missing, int minimum, int maximum)
{
    return static_cast<int>(ZreadInt64Attribute(element, key, missing, minimum, maximum));
}

juce::int64 ZreadInt64Attribute(const juce::XmlElement& element, juce::StringRef key, juce::int64 missing,
                                juce::int64 minimum, juce::int64 maximum)
{
    if (! element.hasAttribute(key))
        return missing;
    return readInteger(element.getStringAttribute(key), key, minimum, maximum);
}

double ZreadDoubleAttribute(const juce::XmlElement& element, juce::StringRef key, double missing, double minimum,
                            double maximum)
{
    if (! element.hasAttribute(key))
        return missing;
    return readReal(element.getStringAttribute(key), key, minimum, maximum, missing);
}
