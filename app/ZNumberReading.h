#pragma once

#include <juce_core/juce_core.h>

#include <limits>
#include <string_view>

/** The one way numbers are read from files, downloads and devices: locale-free, C-style, and never
    silently wrong.

    A number is read as C reads it: leading blanks (space, tab, line ends, vertical tab, form feed),
    an optional sign, then digits up to the first other character; no digits read as 0. Reals take
    a fraction and an exponent as well ("1.5e3"). A value outside the field's range is clamped to
    the range and one log line names the field and the text; NaN and infinities are refused the
    same way (an infinity becomes the nearer bound, NaN the field's missing value). Pure apart from
    that log line; any thread may call them.
*/

/** The parts of C-style integer text: its sign, the value of its digits, and whether the digits
    ran past 64 bits (`magnitude` then holds what was read before). The common ground of every
    integer reader; callers decide what a sign and an overflow mean for their field. */
struct ZDecimalDigits
{
    bool negative = false;
    bool overflow = false;
    juce::uint64 magnitude = 0;
};
ZDecimalDigits ZreadDecimalDigits(std::string_view text) noexcept;

/** The integer in the text. False when the digits run outside 64 bits; `value` is then the bound. */
bool ZparseInteger(std::string_view text, juce::int64& value) noexcept;

/** The real in the text. False for NaN (value 0), infinities and values beyond double's range
    (value the signed maximum); a value too small for double reads as 0 and is not refused. */
bool ZparseReal(std::string_view text, double& value) noexcept;

/** The text as an integer of [minimum, maximum]; `field` names it in the log line. */
juce::int64 ZreadInteger(const juce::String& text, const juce::String& field, juce::int64 minimum = std::numeric_limits<juce::int64>::min(),
                         juce::int64 maximum = std::numeric_limits<juce::int64>::max());

/** The text as an unsigned 64-bit integer (identities are written so); a negative value reads as 0
    and too many digits as the largest value, both logged. */
juce::uint64 ZreadUInt64(const juce::String& text, const juce::String& field);

/** The text as a real of [minimum, maximum]; NaN gives `notANumber`. */
double ZreadReal(const juce::String& text, const juce::String& field, double minimum = std::numeric_limits<double>::lowest(),
                 double maximum = std::numeric_limits<double>::max(), double notANumber = 0.0);

/** An attribute as an int of [minimum, maximum], or `missing` when the element does not have it. */
int ZreadIntAttribute(const juce::XmlElement& element, juce::StringRef key, int missing,
                      int minimum = std::numeric_limits<int>::min(), int maximum = std::numeric_limits<int>::max());

/** An attribute as a 64-bit integer of [minimum, maximum], or `missing`. */
juce::int64 ZreadInt64Attribute(const juce::XmlElement& element, juce::StringRef key, juce::int64 missing,
                                juce::int64 minimum = std::numeric_limits<juce::int64>::min(),
                                juce::int64 maximum = std::numeric_limits<juce::int64>::max());

/** An attribute as a real of [minimum, maximum], or `missing` (also for NaN). */
double ZreadDoubleAttribute(const juce::XmlElement& element, juce::StringRef key, double missing,
                            double minimum = std::numeric_limits<double>::lowest(),
                            double maximum = std::numeric_limits<double>::max());

/** An attribute read into an integer type, clamped to that type's range. */
template <typename Integer>
Integer ZreadIntegerAttribute(const juce::XmlElement& element, juce::StringRef key, Integer missing)
{
    static_assert(std::numeric_limits<Integer>::is_integer
                  && std::numeric_limits<Integer>::max() <= std::numeric_limits<juce::int64>::max());
    return static_cast<Integer>(ZreadInt64Attribute(element, key, static_cast<juce::int64>(missing),
                                                    static_cast<juce::int64>(std::numeric_limits<Integer>::min()),
                                                    static_cast<juce::int64>(std::numeric_limits<Integer>::max())));
}
