#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The value texts of generic protocol descriptions (a field's DEFINED_V, a parameter's DEFAULT,
    hard-coded keys, byte lists) turned into the values that messages and parameter identities
    hold, and the checks that tell whether a text is a valid value of a type.

    These texts come from users' protocol files, so every number goes through the program's one
    number reader (app/ZNumberReading.h): no process locale, no overflow; a number beyond its type
    saturates at the type's limits. Stateless; any thread.
*/

//==============================================================================
// Numbers

/** Leading blanks (blank, tab, line feed, carriage return, vertical tab, form feed), an optional
    sign and decimal digits; reading stops at the first other character, and a text without digits
    reads 0. A value beyond 32 bits gives the nearest 32-bit limit. */
int ZreadIntegerText(const juce::String& text) noexcept;

/** The same in 64 bits. */
juce::int64 ZreadInt64Text(const juce::String& text) noexcept;

/** The same digits as the bits of a 64-bit value: up to 2^64 - 1 unsigned, a negative text as its
    two's complement ("-1" sets every bit), so signed and unsigned 64-bit fields both take their
    bytes from it. Magnitudes beyond the range saturate. */
juce::uint64 ZreadUInt64Text(const juce::String& text);

/** The real number at the start of the text (after leading blanks), read without the process
    locale ("0.3dB" gives 0.3). A text without one reads 0, and so does "nan"; "inf" and a number
    too large for a double give the largest double of its sign, one too small gives 0. */
double ZreadRealText(const juce::String& text);

/** The real text as a single-precision number; beyond the float range it gives the largest float
    of its sign. */
float ZreadFloatText(const juce::String& text);

//==============================================================================
// Byte lists

/** Pieces separated by blanks, line feeds, carriage returns or tabs (empty pieces dropped); each
    piece gives one byte, the low 8 bits of the hex number its hex digits form (other characters
    are skipped): "FF 0a 3" gives FF 0A 03, "300" gives 00. */
juce::MemoryBlock ZparseByteListText(const juce::String& text);

/** The same after every "0x" of the text became a blank: "0x1B0x0D" gives 1B 0D. */
juce::MemoryBlock ZparsePrefixedByteListText(const juce::String& text);

/** The value bytes of a hard-coded parameter key of the given field type: for the text types
    (30, 31, 32) the text's UTF-8 bytes, for every other type the byte list. Empty for an empty
    text. */
juce::MemoryBlock ZparseHardcodedValueText(const juce::String& text, int fieldType);

/** The text form of hard-coded value bytes: UTF-8 text for the text types, otherwise each byte as
    two lower-case hex digits separated by single blanks. Empty for no bytes. */
juce::String ZgetHardcodedValueText(int fieldType, const void* bytes, int numBytes);

/** The defined value of a field of the given type made from its DEFINED_V text: the byte list
    (type 0); the low 1, 2, 4 or 8 bytes of the integer text (types 10 to 17, 33, 35); an 8-byte
    double (18, 34) or a 4-byte float (19) of the real text; a 4-byte 1 or 0 for the truth types
    20, 21, 22 when the text is "TRUE", "YES" or "ON" (in any letter case) respectively; the UTF-8
    bytes of the text (30, 31, 32); nothing for any other type. Numbers are little-endian, as the
    typed value list holds them. */
juce::MemoryBlock ZmakeDefinedValueBytes(const juce::String& text, int fieldType);

//==============================================================================
// Types

/** The field type that carries a value of the parameter type: binary and boolean give 0, the
    integer types 10 to 17, double 18, float 19, text 30; any other type 1000. */
int ZgetFieldTypeForParamType(int paramType) noexcept;

/** The captions of the parameter types, shown where the user chooses one (sic "Unsigend"). */
inline constexpr std::array<const char*, 14> ZgenericParamTypeCaptions {
    "Unknown",
    "Binary Data (Hex)",
    "Unsigned 8 bit Integer",
    "Unsigend 16 bit Integer",
    "Unsigned 32 bit Integer",
    "Unsigned 64 bit Integer",
    "Signed 8 bit Integer",
    "Signed 16 bit Integer",
    "Signed 32 bit Integer",
    "Signed 64 bit Integer",
    "Double",
    "Boolean (0/1)",
    "String",
    "Float 32 bit"
};

/** The caption of a parameter type; "Unknown" for a code outside the table. */
const char* ZgetParamTypeCaption(int paramType) noexcept;

/** The value text a parameter of the type starts with when its DEFAULT is empty: "00" binary, "0"
    for the integer and boolean types, "0.0" double and float, empty otherwise. */
juce::String ZgetDefaultValueText(int paramType);

//==============================================================================
// Checks. Each returns true, or false with the message to show; they change nothing.

/** Whether the text is a valid value of a message field of the type (DEFINED_V). */
bool ZvalidateFieldValueText(int fieldType, const juce::String& text, juce::String& message);

/** Whether the text is a valid value of a key or device parameter of the type (DEFAULT). */
bool ZvalidateParamValueText(int paramType, const juce::String& text, juce::String& message);

/** Whether the text is a byte list in its "0x" form (an empty text is). */
bool ZvalidatePrefixedByteListText(const juce::String& text, juce::String& message);
