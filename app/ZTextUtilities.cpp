#include "app/ZTextUtilities.h"
#include "app/ZNumberReading.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace
{
/** A run of code points whose upper case lies the same distance away, `step` apart. */
struct UpperCaseRun
{
    juce::juce_wchar first;
    juce::juce_wchar last;
    int distance;
    int step;
};

constexpr UpperCaseRun upperCaseRuns[] = {
#include "app/ZUpperCaseTable.inc"
};

const char* const hexDigits = "0123456789abcdef";

bool onlyCharactersOf(const juce::String& text, const char* allowed)
{
    return text.isNotEmpty() && text.containsOnly(allowed);
}

bool minusOnlyFirst(const juce::String& text)
{
    const int minus = text.indexOfChar('-');
    return minus <= 0 && text.lastIndexOfChar('-') == minus;
}

/** The hex digits of the text in pairs; a last unpaired digit is dropped. */
juce::MemoryBlock bytesFromHexDigits(const juce::String& text)
{
    juce::MemoryBlock block;
    int high = -1;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const int v = ZhexDigitValue(*p);
        if (v < 0)
            continue;
        if (high < 0)
            high = v;
        else
        {
            const auto byte = static_cast<std::uint8_t>((high << 4) | v);
            block.append(&byte, 1);
            high = -1;
        }
    }
    return block;
}

bool isUnprintable(std::uint8_t byte) noexcept
{
    return byte >= 0x80 || byte == '\n' || byte == '\r';
}
} // namespace

//==============================================================================
int ZhexDigitValue(juce::juce_wchar c) noexcept
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

juce::String ZtextFromUTF8Bytes(const void* bytes, int count)
{
    if (bytes == nullptr || count <= 0)
        return {};

    const auto* text = static_cast<const char*>(bytes);
    if (juce::CharPointer_UTF8::isValidString(text, count))
        return juce::String::fromUTF8(text, count);

    // Not UTF-8: keep every byte visible instead of handing malformed UTF-8 to the framework.
    juce::String latin1;
    latin1.preallocateBytes(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i)
        latin1 += juce::String::charToString(static_cast<juce::juce_wchar>(static_cast<unsigned char>(text[i])));
    return latin1;
}

juce::String ZgetHexTextOfBytes(const void* bytes, int count)
{
    if (bytes == nullptr || count <= 0)
        return {};

    const auto* p = static_cast<const std::uint8_t*>(bytes);
    juce::String text;
    text.preallocateBytes(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text << ' ';
        text << hexDigits[p[i] >> 4] << hexDigits[p[i] & 0x0F];
    }
    return text;
}

juce::String ZgetHexBytesText(int count, const void* bytes)
{
    return ZgetHexTextOfBytes(bytes, count);
}

juce::String ZgetHexText(const juce::MemoryBlock& block)
{
    return ZgetHexTextOfBytes(block.getData(), static_cast<int>(block.getSize()));
}

juce::String ZgetHexTextOfString(const juce::String& text)
{
    const auto count = juce::jmin(static_cast<size_t>(text.length()), text.getNumBytesAsUTF8());
    return ZgetHexTextOfBytes(text.toRawUTF8(), static_cast<int>(count));
}

juce::String ZgetPrintableText(const juce::MemoryBlock& block)
{
    juce::String text;
    const auto* p = static_cast<const std::uint8_t*>(block.getData());
    for (size_t i = 0; i < block.getSize(); ++i)
    {
        const auto byte = p[i];
        text << static_cast<char>((isUnprintable(byte) || byte == 0) ? '.' : byte);
    }
    return text;
}

bool ZisPrintableBlock(const juce::MemoryBlock* block)
{
    if (block == nullptr)
        return true;

    const auto* p = static_cast<const std::uint8_t*>(block->getData());
    for (size_t i = 0; i < block->getSize(); ++i)
        if (isUnprintable(p[i]))
            return false;
    return true;
}

std::uint8_t ZhexPairToByte(char first, char second) noexcept
{
    const int high = juce::jmax(0, ZhexDigitValue(static_cast<unsigned char>(first)));
    const int low = juce::jmax(0, ZhexDigitValue(static_cast<unsigned char>(second)));
    return static_cast<std::uint8_t>((high << 4) | low);
}

char ZgetNibbleHexDigit(std::uint16_t value, int nibble) noexcept
{
    if (nibble < 0 || nibble > 3)
        return '0';
    return "0123456789ABCDEF"[(value >> (4 * nibble)) & 0x0F];
}

bool ZloadHexTextIntoBlock(const juce::String& text, juce::MemoryBlock& block)
{
    if (! text.containsOnly("0123456789AaBbCcDdEeFf") || text.length() % 2 != 0)
        return false;

    block = bytesFromHexDigits(text);
    return true;
}

//==============================================================================
bool ZisIntegerText(const juce::String& text)
{
    return onlyCharactersOf(text, "0123456789-") && minusOnlyFirst(text);
}

bool ZisSignedIntegerText(const juce::String& text)
{
    return onlyCharactersOf(text, "0123456789+-") && text.substring(1).containsOnly("0123456789");
}

bool ZisDecimalText(const juce::String& text)
{
    return onlyCharactersOf(text, "0123456789.-") && minusOnlyFirst(text)
           && text.indexOfChar('.') == text.lastIndexOfChar('.');
}

bool ZisHexText(const juce::String& text)
{
    return onlyCharactersOf(text, "0123456789AaBbCcDdEeFf ");
}

bool ZisHexDigitsText(const juce::String& text)
{
    return onlyCharactersOf(text, "0123456789AaBbCcDdEeFf");
}

bool ZisFourDigitCode(const juce::String& text)
{
    return text.isEmpty() || (text.length() == 4 && text.containsOnly("0123456789"));
}

bool ZfindInvalidNameCharacters(const juce::String& text, juce::String& found)
{
    juce::String invalid;
    for (auto c : { '=', '"', ' ' })
        if (text.containsChar(c))
            invalid << c;

    if (invalid.isEmpty())
        return true;

    found = invalid;
    return false;
}

bool ZfindInvalidHostNameCharacters(const juce::String& text, juce::String& found)
{
    static const juce::String allowed("ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789");
    juce::String invalid;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (! allowed.containsChar(*p))
            invalid << juce::String::charToString(*p);

    if (invalid.isEmpty())
        return true;

    found = invalid;
    return false;
}

bool ZisShortText(const juce::String& text)
{
    return text.length() < 33;
}

bool ZisHexByteText(const juce::String& text)
{
    if (! ZisHexDigitsText(text) || text.length() % 2 != 0)
        return false;

    const auto block = bytesFromHexDigits(text);
    return ZisPrintableBlock(&block);
}

bool ZisNotEmpty(const juce::String& text)
{
    return text.isNotEmpty();
}

//==============================================================================
juce::String ZunquoteText(const juce::String& text)
{
    auto result = text;
    if (result.startsWithChar('"') && result.endsWithChar('"'))
        result = result.length() == 1 ? juce::String() : result.substring(1, result.length() - 1);

    return result.replace("\\\"", "\"");
}

juce::Result ZparseJSON(const juce::String& text, juce::var& result, int maximumDepth)
{
    result = juce::var();
    std::string open; // '[' or '{' per level
    juce::juce_wchar previous = 0; // the last character outside strings and blanks
    int digitRun = 0;
    bool propertyName = false;
    int stringLength = 0;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (quote != 0)
        {
            if (c == quote)
            {
                // The framework's parser asserts on an empty property name.
                if (propertyName && stringLength == 0)
                    return juce::Result::fail("Empty property name");
                quote = 0;
                previous = c;
                continue;
            }
            ++stringLength;
            if (c == '\\' && (++p).isEmpty())
                break;
            continue;
        }

        if (juce::CharacterFunctions::isWhitespace(c))
        {
            digitRun = 0;
            continue;
        }

        // ... and on a minus sign without digits.
        if (previous == '-' && ! juce::CharacterFunctions::isDigit(c))
            return juce::Result::fail("Minus sign without a number");

        digitRun = juce::CharacterFunctions::isDigit(c) ? digitRun + 1 : 0;
        if (digitRun > 18)
            return juce::Result::fail("Number with more than 18 digits");

        if (c == '"' || c == '\'')
        {
            propertyName = ! open.empty() && open.back() == '{' && (previous == '{' || previous == ',');
            quote = c;
            stringLength = 0;
        }
        else if (c == '[' || c == '{')
        {
            if (int(open.size()) >= maximumDepth)
                return juce::Result::fail("Nesting deeper than " + juce::String(maximumDepth) + " levels");
            open.push_back(char(c));
        }
        else if ((c == ']' || c == '}') && ! open.empty())
            open.pop_back();

        previous = c;
    }

    if (previous == '-' && quote == 0)
        return juce::Result::fail("Minus sign without a number");

    return juce::JSON::parse(text, result);
}

juce::String ZlineFeedsToBlanks(const juce::String& text)
{
    return text.replaceCharacter('\n', ' ');
}

juce::String ZblanksToUnderscores(const juce::String& text)
{
    return text.replaceCharacter(' ', '_');
}

juce::juce_wchar ZtoUpperCase(juce::juce_wchar c) noexcept
{
    // Plain ASCII is the common case of names and needs no search.
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;

    const auto* run = std::upper_bound(std::begin(upperCaseRuns), std::end(upperCaseRuns), c,
                                       [](juce::juce_wchar value, const UpperCaseRun& r) { return value < r.first; });
    if (run == std::begin(upperCaseRuns))
        return c;

    --run;
    if (c > run->last || (c - run->first) % (juce::juce_wchar) run->step != 0)
        return c;

    return (juce::juce_wchar) ((int) c + run->distance);
}

juce::String ZtoUpperCase(const juce::String& text)
{
    // Collected first and made into a text once: appending code point by code point would walk
    // the text again for every one.
    std::vector<juce::juce_wchar> codes;
    codes.reserve((size_t) text.length() + 1);
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        codes.push_back(ZtoUpperCase(*p));
    codes.push_back(0);
    return juce::String(juce::CharPointer_UTF32(codes.data()));
}

bool ZequalsIgnoreCase(const juce::String& first, const juce::String& second)
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();
    for (;; ++a, ++b)
    {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && b.isEmpty();
        if (ZtoUpperCase(*a) != ZtoUpperCase(*b))
            return false;
    }
}

juce::String ZescapeForJavaScriptString(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 8);

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        switch (c)
        {
            case '\\': escaped << "\\\\"; break;
            case '"':  escaped << "\\\""; break;
            case '\'': escaped << "\\'"; break;
            case '\n': escaped << "\\n"; break;
            case '\r': escaped << "\\r"; break;
            case '\t': escaped << "\\t"; break;
            case '<':  escaped << "\\x3C"; break;
            case '>':  escaped << "\\x3E"; break;
            case '&':  escaped << "\\x26"; break;
            default:
                if (c < 0x20 || c == 0x2028 || c == 0x2029)
                    escaped << "\\u" << juce::String::toHexString((int) c).paddedLeft('0', 4);
                else
                    escaped += c;
        }
    }

    return escaped;
}

juce::String ZescapeForHTML(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 8);

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        switch (const auto c = *p)
        {
            case '&':
                escaped << "&amp;";
                break;
            case '<':
                escaped << "&lt;";
                break;
            case '>':
                escaped << "&gt;";
                break;
            case '"':
                escaped << "&quot;";
                break;
            case '\'':
                escaped << "&#39;";
                break;
            default:
                escaped += c;
        }
    }

    return escaped;
}

juce::String ZescapeCarriageReturns(const juce::String& text)
{
    return text.replace("\r", "\\r");
}

juce::String ZunescapeCarriageReturns(const juce::String& text)
{
    return text.replace("\\r", "\r");
}

void ZsplitAtSign(const juce::String& text, juce::String& rightPart, juce::String& leftPart)
{
    const int at = text.indexOfChar('@');
    if (at < 0)
    {
        rightPart = text;
        leftPart.clear();
    }
    else if (at == 0)
    {
        rightPart.clear();
        leftPart.clear();
    }
    else
    {
        rightPart = text.substring(at + 1);
        leftPart = text.substring(0, at);
    }
}

juce::String ZjoinAtSign(const juce::String& name, int number)
{
    return name + "@" + juce::String(number);
}

juce::String ZjoinAtSign(const juce::String& left, const juce::String& right)
{
    return left + "@" + right;
}

bool ZisAtSignJoin(const juce::String& text, const juce::String& left, const juce::String& right)
{
    return text == ZjoinAtSign(left, right);
}

juce::String ZvarToText(int kind, const juce::var& value)
{
    switch (kind)
    {
        case ZVALUE_INTEGER:
            return juce::String(static_cast<juce::int64>(value));
        case ZVALUE_BOOLEAN:
            return static_cast<bool>(value) ? "1" : "0";
        case ZVALUE_DOUBLE:
            return juce::String(static_cast<double>(value));
        case ZVALUE_TEXT:
            return value.toString();
        case ZVALUE_BYTES:
            if (const auto* block = value.getBinaryData())
                return ZgetHexText(*block).removeCharacters(" ");
            return {};
        default:
            return {};
    }
}

void ZtextToVar(juce::var& value, int kind, const juce::String& text)
{
    switch (kind)
    {
        case ZVALUE_INTEGER:
        {
            const auto number = ZreadInteger(text, "value");
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                value = static_cast<int>(number);
            else
                value = number;
            break;
        }
        case ZVALUE_BOOLEAN:
            value = (text == "1");
            break;
        case ZVALUE_DOUBLE:
            value = ZreadReal(text, "value");
            break;
        case ZVALUE_TEXT:
            value = text;
            break;
        case ZVALUE_BYTES:
            value = bytesFromHexDigits(text);
            break;
        default:
            break;
    }
}

void ZcopyTextToField(const juce::String& text, std::uint8_t* field, int fieldSize)
{
    ZcopyBytesToField(text.toRawUTF8(), static_cast<int>(text.getNumBytesAsUTF8()), field, fieldSize);
}

void ZcopyTextToFieldWholeCharacters(const juce::String& text, std::uint8_t* field, int fieldSize)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.toRawUTF8());
    int count = static_cast<int>(text.getNumBytesAsUTF8());
    if (count > fieldSize)
    {
        count = juce::jmax(0, fieldSize);
        // Continuation bytes (10xxxxxx) belong to the character that starts before them.
        while (count > 0 && (bytes[count] & 0xC0) == 0x80)
            --count;
    }
    ZcopyBytesToField(bytes, count, field, fieldSize);
}

void ZcopyBytesToField(const void* bytes, int count, std::uint8_t* field, int fieldSize)
{
    if (field == nullptr || fieldSize <= 0)
        return;

    const int copied = bytes == nullptr ? 0 : juce::jlimit(0, fieldSize, count);
    if (copied > 0)
        std::memcpy(field, bytes, static_cast<size_t>(copied));
    std::memset(field + copied, 0, static_cast<size_t>(fieldSize - copied));
}

int ZgetFieldTextLength(const void* bytes, int maximumLength) noexcept
{
    if (bytes == nullptr)
        return 0;

    const auto* p = static_cast<const std::uint8_t*>(bytes);
    int length = 0;
    while (length < maximumLength && p[length] != 0 && p[length] != 0xFF)
        ++length;
    return length;
}

void ZmergeIntLists(juce::Array<int>& first, const juce::Array<int>& second)
{
    for (int value : second)
        first.addIfNotAlreadyThere(value);
}

juce::String ZrealToSixDigitText(double value)
{
    // to_chars with a precision is printf in the "C" locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    return juce::String(buffer, (size_t) (result.ptr - buffer));
}

juce::String ZrealToFixedText(double value, int decimals)
{
    char text[400]; // the largest double in fixed notation with ten decimals takes 320 characters
    const auto written = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? juce::String(text, (size_t) (written.ptr - text)) : juce::String();
}
