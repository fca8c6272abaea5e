#pragma once

#include <juce_core/juce_core.h>

/** The value kinds of control points for the blocks that carry their kind as data (store and
    feedback blocks): one conversion, comparison and text per kind, so that every such block
    treats a value the same way. A kind is the parameters' VT: 1 logic, 2 numeric, 4 byte string. */
namespace ZCTLValueKind
{
constexpr int logic = 1;
constexpr int numeric = 2;
constexpr int bytes = 4;

/** The value of the kind from a stored or arriving value: a bool, a double or a copy of the bytes;
    false, `value` untouched, for a byte string that holds no bytes. */
bool Zconvert(int kind, const juce::var& raw, juce::var& value);

/** A stored run-time state as a value of the kind; bytes empty where the stored value has none. */
juce::var ZstateFromStored(int kind, const juce::var& raw);

/** A stored setting as a value of the kind: logic true only for the integer 1, else as a state. */
juce::var ZsettingFromStored(int kind, const juce::var& raw);

/** A setting from an update text: logic true only for the integer 1 (as `atoi` reads it), a number
    as decimal text, bytes from the hexadecimal digits (others skipped). */
juce::var ZparseSetting(int kind, const juce::String& text);

/** A run-time state from an update text: logic true exactly for "1", a number as decimal text,
    bytes from the hexadecimal digits. */
juce::var ZparseState(int kind, const juce::String& text);

/** Equal as values of the kind; a byte string equals only another byte string of the same bytes. */
bool Zsame(int kind, const juce::var& a, const juce::var& b);

/** The report text of a value of the kind. */
juce::String Ztext(int kind, const juce::var& value);
} // namespace ZCTLValueKind
