#pragma once

#include <cstddef>
#include <cstdint>

/** A Lua text pattern (the pattern language of the string library's find, match, gmatch and gsub)
    compiled into a list of items, and the matcher that runs it in counted steps.

    Scripts come from outside, and a pattern with much backtracking can take exponential time on a
    short subject. So every step of a match (an item tried at a position, a character a repetition
    takes, a character a balanced match scans) is taken from a step budget, and the clock is asked
    now and then; when either runs out the match stops as `stopped` and the caller raises its bound.

    Everything here is plain data with trivial destructors and no allocation: the callers are Lua
    native functions, whose errors unwind with longjmp across these frames. The compiled items live
    in memory the caller provides (a buffer on the stack or a Lua userdata).

    Items follow the pattern left to right and nothing branches, so a capture's slot is fixed when
    the pattern is compiled, and the items before a position are exactly those a match has passed:
    going back to an earlier choice passes the later capture items again before anything reads
    them, and a capture needs no undo. The only recursion is at a repetition's choice, at most
    `maxDepth` deep. */
class ZLuaPattern
{
public:
    static constexpr int maxCaptures = 32;
    static constexpr int maxDepth = 200;
    static constexpr std::size_t noMatch = static_cast<std::size_t>(-1);

    /** A set of byte values. */
    struct CharSet
    {
        std::uint64_t bits[4];

        bool contains(unsigned char c) const noexcept { return ((bits[c >> 6] >> (c & 63)) & 1) != 0; }
        void add(unsigned char c) noexcept { bits[c >> 6] |= std::uint64_t { 1 } << (c & 63); }
    };

    enum class Kind : std::uint8_t
    {
        literal, ///< the byte `first`
        any, ///< any byte
        set, ///< a byte of sets[index]
        balanced, ///< %b: from `first` to its balancing `second`
        frontier, ///< %f: between a byte outside sets[index] and one inside (the ends count as 0)
        backReference, ///< %1..%9: the text capture `index` took
        open, ///< the start of capture `index`
        close, ///< the end of capture `index`
        position, ///< (): capture `index` takes the position
        end, ///< $ at the pattern's end
        fault ///< a malformed part: the Fault `index` (with the digit `first`)
    };

    /** Why a pattern cannot go on: malformed from here on, or nested too deep. */
    enum class Fault : std::uint8_t
    {
        none,
        endsWithPercent,
        missingBracket,
        missingBalanceArguments,
        missingFrontierSet,
        invalidCaptureIndex,
        invalidPatternCapture,
        tooManyCaptures,
        tooComplex
    };

    enum class Repeat : std::uint8_t
    {
        once,
        zeroOrMore, ///< *, longest first
        oneOrMore, ///< +, longest first
        shortest, ///< -, zero or more, shortest first
        optional ///< ?
    };

    struct Item
    {
        Kind kind;
        Repeat repeat;
        unsigned char first;
        unsigned char second;
        std::uint32_t index;
    };

    /** The room a compiled pattern needs besides the ZLuaPattern itself. */
    struct Room
    {
        std::size_t items = 0;
        std::size_t sets = 0;

        std::size_t bytes() const noexcept { return items * sizeof(Item) + sets * sizeof(CharSet); }
    };

    /** The room the compiled form of a pattern needs. `anchorAllowed`: a leading ^ anchors the
        match (find, match, gsub), else it is an ordinary character (gmatch). */
    static Room Zmeasure(const char* text, std::size_t length, bool anchorAllowed) noexcept;

    /** Compiles a pattern into `memory` of Zmeasure's room, aligned for 64-bit words, which must
        stay in place while this pattern is used. A malformed part compiles to a fault that stops
        a match which reaches it. */
    void Zcompile(const char* text, std::size_t length, bool anchorAllowed, void* memory) noexcept;

    int ZgetCaptureCount() const noexcept { return captureCount; }
    bool ZisAnchored() const noexcept { return anchored; }

    /** A capture after a match: text from `start` of `length` bytes, or a position. A capture
        whose `)` is missing from the pattern is never finished; only using it is an error. */
    struct Capture
    {
        std::size_t start;
        std::size_t length;
        bool isPosition;
        bool finished;
    };

    /** One run of a compiled pattern over a subject, with its step budget. Fill the fields, then
        call Zfind or ZmatchAt as often as needed; the budget carries over between calls. */
    struct Match
    {
        const ZLuaPattern* pattern = nullptr;
        const unsigned char* subject = nullptr;
        std::size_t length = 0;
        /** Steps left; the match stops when they are used up. */
        std::int64_t stepsLeft = 0;
        /** Asked every few thousand steps (with `context`); false stops the match. */
        bool (*inTime)(void* context) = nullptr;
        void* context = nullptr;

        /** Set when the budget or the time ran out, or a fault was reached (a malformed part,
            or repetitions nested deeper than maxDepth): the match answers noMatch from then on. */
        bool stopped = false;
        Fault fault = Fault::none;
        /** The digit of an invalid capture index. */
        unsigned char faultDetail = 0;
        Capture captures[maxCaptures] {};

        /** Where a match starting at `start` ends, or noMatch. */
        std::size_t ZmatchAt(std::size_t start) noexcept;

        /** The first match starting at `from` or later (only at `from` when anchored); false when
            there is none. */
        bool Zfind(std::size_t from, std::size_t& start, std::size_t& end) noexcept;

    private:
        bool step() noexcept;
        bool single(const Item& item, std::size_t at) const noexcept;
        std::size_t tryRest(std::size_t item, std::size_t at) noexcept;
        std::size_t run(std::size_t item, std::size_t at) noexcept;

        int depth = 0;
        std::uint32_t sinceClock = 0;
    };

private:
    const Item* items = nullptr;
    std::size_t itemCount = 0;
    const CharSet* sets = nullptr;
    int captureCount = 0;
    bool anchored = false;
};
