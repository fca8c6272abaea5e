#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Hex texts of byte blocks, tests of what a text may hold, conversions between texts and the
    framework's variant values, and small text helpers shared by property editors, loaders and
    message codecs. Stateless; any thread.
*/

/** The upper-case form of a code point by the Unicode mapping, whatever the process locale ("é"
    gives "É", "ß" stays). Code points whose upper case is more than one code point stay as they
    are, so a text keeps its length. */
juce::juce_wchar ZtoUpperCase(juce::juce_wchar c) noexcept;

/** Every code point of the text upper-cased by ZtoUpperCase. */
juce::String ZtoUpperCase(const juce::String& text);

/** True when both texts are alike once upper-cased by ZtoUpperCase ("été" and "ÉTÉ"). */
bool ZequalsIgnoreCase(const juce::String& first, const juce::String& second);

/** Bytes from a file, a device or the network as text: UTF-8 when they are valid UTF-8, otherwise
    each byte as the character of that code (Latin-1). Never reads beyond count. */
juce::String ZtextFromUTF8Bytes(const void* bytes, int count);

/** A real number with at most six significant digits, as printf's "%g" writes it in the "C" locale
    whatever the process locale is ("13", "0.15", "1.23457e+06"): the usage figures of schematics
    and modules, the resource report, drawing coordinates. */
juce::String ZrealToSixDigitText(double value);

/** A number in fixed notation with that many decimals ("%.*f" whatever the locale); empty when
    it does not fit. */
juce::String ZrealToFixedText(double value, int decimals);

//==============================================================================
// Hex texts

/** Each byte as two lower-case hex digits, bytes separated by one blank ("0a ff 31"); empty for
    no bytes. */
juce::String ZgetHexText(const juce::MemoryBlock& block);
juce::String ZgetHexBytesText(int count, const void* bytes);
juce::String ZgetHexTextOfBytes(const void* bytes, int count);

/** The same for a text's UTF-8 bytes, taking as many bytes as the text has characters (the whole
    text only when it is ASCII). */
juce::String ZgetHexTextOfString(const juce::String& text);

/** Each byte as its character; bytes of 0x80 and above, zero bytes, line feeds and carriage
    returns as ".". */
juce::String ZgetPrintableText(const juce::MemoryBlock& block);

/** True when the block holds no byte of 0x80 or above, no line feed and no carriage return. A
    null block counts as printable. */
bool ZisPrintableBlock(const juce::MemoryBlock* block);

/** The value 0 to 15 of a hex digit (either case), -1 for any other character. */
int ZhexDigitValue(juce::juce_wchar c) noexcept;

/** First character the high nibble, second the low; a character that is not a hex digit counts 0. */
std::uint8_t ZhexPairToByte(char first, char second) noexcept;

/** Formats nothing anywhere: a marker callers leave at points of interest. */
inline void ZdebugHexDump(const char* /*prefix*/, const void* /*bytes*/, int /*length*/) noexcept {}

/** The upper-case hex digit of nibble 0 (lowest) to 3 of a 16-bit value. */
char ZgetNibbleHexDigit(std::uint16_t value, int nibble) noexcept;

/** Pairs of hex digits of the text into the block (other characters are skipped). False when a
    digit is left without its pair or the text holds a "-". */
bool ZloadHexTextIntoBlock(const juce::String& text, juce::MemoryBlock& block);

//==============================================================================
// Tests of what a text may hold (character sets are exact and case-sensitive)

bool ZisIntegerText(const juce::String& text);
/** Digits with at most one sign, "+" or "-", and that only first ("+12", "-", "7"). */
bool ZisSignedIntegerText(const juce::String& text);
bool ZisDecimalText(const juce::String& text);
/** Hex digits and blanks. */
bool ZisHexText(const juce::String& text);
/** Hex digits only. */
bool ZisHexDigitsText(const juce::String& text);
/** Empty, or exactly four decimal digits. */
bool ZisFourDigitCode(const juce::String& text);
/** False when the text holds "=", a double quote or a blank; found receives each that occurs,
    once, in that order. */
bool ZfindInvalidNameCharacters(const juce::String& text, juce::String& found);
/** False when the text holds anything but ASCII letters, digits and "-"; found receives every
    other character in text order, with repeats. */
bool ZfindInvalidHostNameCharacters(const juce::String& text, juce::String& found);
/** Fewer than 33 characters. */
bool ZisShortText(const juce::String& text);
/** Hex digits only, pairs that decode to bytes below 0x80 that are not line feed or carriage
    return. */
bool ZisHexByteText(const juce::String& text);
bool ZisNotEmpty(const juce::String& text);

//==============================================================================
// Conversions

/** Removes a double quote at both ends (one lone double quote becomes empty), then turns every
    backslash-quote into a quote. */
juce::String ZunquoteText(const juce::String& text);

/** Parses a JSON text as the framework does (the root must be an object or an array), after refusing
    what its parser cannot take safely: nesting deeper than maximumDepth (the parser recurses once
    per level, so a deeply nested file would exhaust the stack), a run of more than 18 digits
    outside a string (the parser's integer would overflow), an empty property name and a minus
    sign without digits (the parser asserts on both). An empty text is an empty result, no error.
    On failure the result is void. */
juce::Result ZparseJSON(const juce::String& text, juce::var& result, int maximumDepth = 64);

/** Every line feed replaced by a blank; carriage returns stay. */
juce::String ZlineFeedsToBlanks(const juce::String& text);

/** Every blank replaced by an underscore. */
juce::String ZblanksToUnderscores(const juce::String& text);

/** A text made safe to stand between double (or single) quotes in a generated page's script:
    backslash, both quotes, "<", ">", "&" and control characters become escapes, so that a name or
    label from a file or a user can neither end the string nor the script. Plain text comes out
    unchanged. */
juce::String ZescapeForJavaScriptString(const juce::String& text);

/** A text made safe to stand as element content or a quoted attribute value of a generated page:
    "&", "<", ">", both quotes become character references, so a page name or label can neither
    open markup nor end an attribute. Plain text comes out unchanged. */
juce::String ZescapeForHTML(const juce::String& text);

/** Carriage return to the two characters backslash and "r", and back. */
juce::String ZescapeCarriageReturns(const juce::String& text);
juce::String ZunescapeCarriageReturns(const juce::String& text);

/** "ch1@dev" gives right "dev" and left "ch1"; without "@" right is the whole text and left empty;
    a text starting with "@" gives two empty parts. */
void ZsplitAtSign(const juce::String& text, juce::String& rightPart, juce::String& leftPart);

/** name + "@" + number, name + "@" + second name, and the test against such a join. */
juce::String ZjoinAtSign(const juce::String& name, int number);
juce::String ZjoinAtSign(const juce::String& left, const juce::String& right);
bool ZisAtSignJoin(const juce::String& text, const juce::String& left, const juce::String& right);

/** Value kinds of the conversions below. */
enum ZValueKind
{
    ZVALUE_INTEGER = 0,
    ZVALUE_BOOLEAN = 1,
    ZVALUE_DOUBLE = 2,
    ZVALUE_TEXT = 3,
    ZVALUE_BYTES = 4
};

/** Integer in decimal, boolean "1"/"0", the framework's double text, the text, or the byte block
    as lower-case hex without separators; empty for any other kind. */
juce::String ZvarToText(int kind, const juce::var& value);

/** The reverse; boolean true exactly for "1"; bytes from pairs of hex digits (other characters
    skipped). Any other kind leaves the value unchanged. */
void ZtextToVar(juce::var& value, int kind, const juce::String& text);

/** Copies the text's UTF-8 bytes (or up to eight bytes) into a fixed field, filling the rest of
    the field with zero bytes; what does not fit is cut. */
void ZcopyTextToField(const juce::String& text, std::uint8_t* field, int fieldSize);
void ZcopyBytesToField(const void* bytes, int count, std::uint8_t* field, int fieldSize);

/** The same, but a text longer than the field is cut before the UTF-8 character that would not fit
    whole, so the field never ends in a broken character; ASCII texts give the same bytes. */
void ZcopyTextToFieldWholeCharacters(const juce::String& text, std::uint8_t* field, int fieldSize);

/** The number of bytes before the first zero or 0xFF byte, at most maximumLength. */
int ZgetFieldTextLength(const void* bytes, int maximumLength) noexcept;

/** Appends each value of second that first does not hold yet. */
void ZmergeIntLists(juce::Array<int>& first, const juce::Array<int>& second);
