#pragma once

#include <juce_core/juce_core.h>

class ZCTLRunStep;

/** Byte strings as every control block carries them.

    A byte string is any run of bytes: empty allowed, no terminator, no encoding. On a point and in
    the runner's value store it is a juce::MemoryBlock inside a juce::var. A value that holds no
    block at all is "no byte string", which is not the empty byte string: a block skips such an
    input, while it takes an empty one like any other. A block keeps copies of its own, never a
    reference into the value store, so that what the runner does with a buffer after a step cannot
    change what the block remembers.

    Blocks copy byte blocks with Zassign (or by construction) and compare them with Zsame, never
    with the block's own copy assignment or ==: for an empty block those hand memcpy or memcmp a
    null pointer, which is undefined (and which UBSan reports).

    Bytes reach the blocks from peers and files, and the positions and lengths that cut them come
    from settings and update texts: every cut here is bounded by the bytes it reads, whatever
    numbers it is given, so a block built on these never reads outside a buffer. */
namespace ZCTLByteString
{
/** The bytes a value holds; false, `bytes` untouched, when it holds none. */
bool Zget(const juce::var& value, juce::MemoryBlock& bytes);

/** The bytes of a stored value or setting; empty when it holds none. */
juce::MemoryBlock ZfromStored(const juce::var& value);

/** `target` becomes a copy of `source`, also when either is empty. */
void Zassign(juce::MemoryBlock& target, const juce::MemoryBlock& source);

/** Same length and same bytes; two empty byte strings are the same. */
bool Zsame(const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept;

/** The report text: two lower-case hexadecimal digits per byte, no separators; empty for an
    empty byte string. */
juce::String Ztext(const juce::MemoryBlock& bytes);

/** The bytes of an update text: pairs of hexadecimal digits, any other character skipped. */
juce::MemoryBlock Zparse(const juce::String& text);

/** `length` bytes from position `from` (0-based), shortened to the bytes there are; empty when
    `from` is negative or at or beyond the end, or `length` is below 1. */
juce::MemoryBlock Zcut(const juce::MemoryBlock& bytes, juce::int64 from, juce::int64 length);

/** The position of the first byte equal to `value` at or after `from` (a negative `from` counts
    as 0); the size of the bytes when there is none. */
juce::int64 Zfind(const juce::MemoryBlock& bytes, juce::int64 from, juce::uint8 value) noexcept;

//==============================================================================
/** Takes a byte-string input of a step: valid (with `requireChanged` also changed) and holding
    bytes, which are copied into `bytes`. False, `bytes` untouched, otherwise. */
bool Ztake(const ZCTLRunStep& step, int input, juce::MemoryBlock& bytes, bool requireChanged = false);

/** Writes a copy of the bytes to an output (value, valid and changed flags) and reports it under
    `path` with its hexadecimal text. */
void Zwrite(const ZCTLRunStep& step, int output, const juce::MemoryBlock& bytes, const juce::String& path);

//==============================================================================
/** The copy of the last bytes taken at one input and the path under which the input is reported;
    most byte-string blocks keep one per byte-string input. */
struct ZLastInput
{
    juce::MemoryBlock bytes;
    juce::String path;

    /** When `taken` differs from the copy, the copy becomes `taken` and the input is reported
        (path, hexadecimal text). Whether it differed. */
    bool ZkeepIfDifferent(const ZCTLRunStep& step, const juce::MemoryBlock& taken);

    /** The input counts as changed when `flagged` (its changed flag) is set or `taken` differs
        from the copy; then the copy becomes `taken` and the input is reported. Whether it counted
        as changed. */
    bool ZkeepIfChanged(const ZCTLRunStep& step, const juce::MemoryBlock& taken, bool flagged);

    /** The copy becomes `taken` and the input is reported, different or not. */
    void ZkeepAndReport(const ZCTLRunStep& step, const juce::MemoryBlock& taken);
};
} // namespace ZCTLByteString
