#include "lua/detail/ZLuaPattern.h"

#include <cstring>

namespace
{
using Item = ZLuaPattern::Item;
using CharSet = ZLuaPattern::CharSet;
using Kind = ZLuaPattern::Kind;
using Repeat = ZLuaPattern::Repeat;
using Fault = ZLuaPattern::Fault;

// Steps between two looks at the clock.
constexpr std::uint32_t clockInterval = 4096;

// The character classes of the C locale, written out: a script's matches must not change with
// the locale the program runs in.
bool inClass(unsigned char letter, unsigned char c) noexcept
{
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const bool graphic = c > 32 && c < 127;
    switch (letter)
    {
        case 'a':
            return upper || lower;
        case 'c':
            return c < 32 || c == 127;
        case 'd':
            return digit;
        case 'g':
            return graphic;
        case 'l':
            return lower;
        case 'p':
            return graphic && ! upper && ! lower && ! digit;
        case 's':
            return c == ' ' || (c >= '\t' && c <= '\r');
        case 'u':
            return upper;
        case 'w':
            return upper || lower || digit;
        case 'x':
            return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        case 'z':
            return c == 0;
        default:
            return false;
    }
}

bool isClassLetter(unsigned char letter) noexcept
{
    const unsigned char lower = letter >= 'A' && letter <= 'Z' ? (unsigned char) (letter - 'A' + 'a') : letter;
    return std::strchr("acdglpsuwxz", lower) != nullptr && lower != 0;
}

/** Adds what `%` followed by `letter` stands for: a class (upper case: its complement), else the
    letter itself. */
void addEscape(CharSet& set, unsigned char letter) noexcept
{
    if (! isClassLetter(letter))
    {
        set.add(letter);
        return;
    }
    const bool complement = letter >= 'A' && letter <= 'Z';
    const unsigned char name = complement ? (unsigned char) (letter - 'A' + 'a') : letter;
    for (int c = 0; c < 256; ++c)
        if (inClass(name, (unsigned char) c) != complement)
            set.add((unsigned char) c);
}

/** Finds the `]` that closes the set whose `[` is at `open`; false when there is none. The first
    member is taken as it is, so a `]` right after `[` or `[^` is a member. */
bool findSetEnd(const char* text, std::size_t length, std::size_t open, std::size_t& close) noexcept
{
    std::size_t at = open + 1;
    if (at < length && text[at] == '^')
        ++at;
    for (;;)
    {
        if (at >= length)
            return false;
        at += text[at] == '%' ? 2 : 1;
        if (at >= length)
            return false;
        if (text[at] == ']')
        {
            close = at;
            return true;
        }
    }
}

void buildSet(const char* text, std::size_t open, std::size_t close, CharSet& set) noexcept
{
    set = {};
    std::size_t at = open + 1;
    const bool complement = text[at] == '^';
    if (complement)
        ++at;
    while (at < close)
    {
        const auto c = (unsigned char) text[at];
        if (c == '%')
        {
            addEscape(set, (unsigned char) text[at + 1]);
            at += 2;
        }
        else if (at + 2 < close && text[at + 1] == '-')
        {
            for (int member = c; member <= (unsigned char) text[at + 2]; ++member)
                set.add((unsigned char) member);
            at += 3;
        }
        else
        {
            set.add(c);
            ++at;
        }
    }
    if (complement)
        for (auto& word : set.bits)
            word = ~word;
}

/** Reads the pattern once: counts its items and sets, and writes them when `items` is not null.
    A malformed part becomes a fault item, and reading stops there: a match fails with it only
    when it gets that far, as the library's matcher does. */
void translate(const char* text, std::size_t length, bool anchorAllowed, ZLuaPattern::Room& room, Item* items,
               CharSet* sets, int& captureCount, bool& anchored) noexcept
{
    room = {};
    captureCount = 0;
    anchored = false;
    int openCaptures[ZLuaPattern::maxCaptures];
    int openCount = 0;
    bool closed[ZLuaPattern::maxCaptures] = {};

    const auto emit = [&](Kind kind, std::uint32_t index = 0, unsigned char first = 0, unsigned char second = 0)
    {
        if (items != nullptr)
            items[room.items] = Item { kind, Repeat::once, first, second, index };
        return room.items++;
    };
    const auto stop = [&](ZLuaPattern::Fault fault, unsigned char detail = 0)
    { emit(Kind::fault, (std::uint32_t) fault, detail); };
    const auto addSet = [&](std::size_t open, std::size_t close)
    {
        if (sets != nullptr)
            buildSet(text, open, close, sets[room.sets]);
        return (std::uint32_t) room.sets++;
    };

    std::size_t at = 0;
    if (anchorAllowed && length > 0 && text[0] == '^')
    {
        anchored = true;
        at = 1;
    }
    while (at < length)
    {
        const auto c = (unsigned char) text[at];
        std::size_t single = 0;
        if (c == '(')
        {
            if (captureCount >= ZLuaPattern::maxCaptures)
                return stop(Fault::tooManyCaptures);
            const int index = captureCount++;
            if (at + 1 < length && text[at + 1] == ')')
            {
                closed[index] = true;
                emit(Kind::position, (std::uint32_t) index);
                at += 2;
            }
            else
            {
                openCaptures[openCount++] = index;
                emit(Kind::open, (std::uint32_t) index);
                ++at;
            }
            continue;
        }
        if (c == ')')
        {
            if (openCount == 0)
                return stop(Fault::invalidPatternCapture);
            const int index = openCaptures[--openCount];
            closed[index] = true;
            emit(Kind::close, (std::uint32_t) index);
            ++at;
            continue;
        }
        if (c == '$' && at + 1 == length)
        {
            emit(Kind::end);
            ++at;
            continue;
        }
        if (c == '%')
        {
            if (at + 1 >= length)
                return stop(Fault::endsWithPercent);
            const auto letter = (unsigned char) text[at + 1];
            if (letter == 'b')
            {
                if (at + 3 >= length)
                    return stop(Fault::missingBalanceArguments);
                emit(Kind::balanced, 0, (unsigned char) text[at + 2], (unsigned char) text[at + 3]);
                at += 4;
                continue;
            }
            if (letter == 'f')
            {
                at += 2;
                std::size_t close = 0;
                if (at >= length || text[at] != '[')
                    return stop(Fault::missingFrontierSet);
                if (! findSetEnd(text, length, at, close))
                    return stop(Fault::missingBracket);
                emit(Kind::frontier, addSet(at, close));
                at = close + 1;
                continue;
            }
            if (letter >= '0' && letter <= '9')
            {
                const int index = letter - '1';
                if (index < 0 || index >= captureCount || ! closed[index])
                    return stop(Fault::invalidCaptureIndex, letter);
                emit(Kind::backReference, (std::uint32_t) index);
                at += 2;
                continue;
            }
            if (isClassLetter(letter))
            {
                const auto index = (std::uint32_t) room.sets++;
                if (sets != nullptr)
                {
                    sets[index] = {};
                    addEscape(sets[index], letter);
                }
                single = emit(Kind::set, index);
            }
            else
            {
                single = emit(Kind::literal, 0, letter);
            }
            at += 2;
        }
        else if (c == '[')
        {
            std::size_t close = 0;
            if (! findSetEnd(text, length, at, close))
                return stop(Fault::missingBracket);
            single = emit(Kind::set, addSet(at, close));
            at = close + 1;
        }
        else
        {
            single = c == '.' ? emit(Kind::any) : emit(Kind::literal, 0, c);
            ++at;
        }

        if (at < length)
        {
            Repeat repeat = Repeat::once;
            switch (text[at])
            {
                case '*':
                    repeat = Repeat::zeroOrMore;
                    break;
                case '+':
                    repeat = Repeat::oneOrMore;
                    break;
                case '-':
                    repeat = Repeat::shortest;
                    break;
                case '?':
                    repeat = Repeat::optional;
                    break;
                default:
                    break;
            }
            if (repeat != Repeat::once)
            {
                if (items != nullptr)
                    items[single].repeat = repeat;
                ++at;
            }
        }
    }
}
} // namespace

ZLuaPattern::Room ZLuaPattern::Zmeasure(const char* text, std::size_t length, bool anchorAllowed) noexcept
{
    Room room;
    int captures = 0;
    bool anchor = false;
    translate(text, length, anchorAllowed, room, nullptr, nullptr, captures, anchor);
    return room;
}

void ZLuaPattern::Zcompile(const char* text, std::size_t length, bool anchorAllowed, void* memory) noexcept
{
    Room room;
    translate(text, length, anchorAllowed, room, nullptr, nullptr, captureCount, anchored);
    auto* itemMemory = static_cast<Item*>(memory);
    auto* setMemory = reinterpret_cast<CharSet*>(static_cast<unsigned char*>(memory) + room.items * sizeof(Item));
    translate(text, length, anchorAllowed, room, itemMemory, setMemory, captureCount, anchored);
    items = itemMemory;
    sets = setMemory;
    itemCount = room.items;
}

//==============================================================================
bool ZLuaPattern::Match::step() noexcept
{
    if (stopped)
        return false;
    bool goOn = --stepsLeft >= 0;
    if (goOn && ++sinceClock >= clockInterval)
    {
        sinceClock = 0;
        goOn = inTime == nullptr || inTime(context);
    }
    if (! goOn)
    {
        stepsLeft = 0;
        stopped = true;
    }
    return goOn;
}

bool ZLuaPattern::Match::single(const Item& item, std::size_t at) const noexcept
{
    if (at >= length)
        return false;
    const unsigned char c = subject[at];
    switch (item.kind)
    {
        case Kind::literal:
            return c == item.first;
        case Kind::any:
            return true;
        default:
            return pattern->sets[item.index].contains(c);
    }
}

std::size_t ZLuaPattern::Match::tryRest(std::size_t item, std::size_t at) noexcept
{
    if (depth >= maxDepth)
    {
        fault = Fault::tooComplex;
        stopped = true;
        return noMatch;
    }
    ++depth;
    const auto end = run(item, at);
    --depth;
    return end;
}

std::size_t ZLuaPattern::Match::run(std::size_t item, std::size_t at) noexcept
{
    for (;; ++item)
    {
        if (! step())
            return noMatch;
        if (item == pattern->itemCount)
            return at;

        const Item& current = pattern->items[item];
        switch (current.kind)
        {
            case Kind::open:
                captures[current.index] = Capture { at, 0, false, false };
                continue;
            case Kind::close:
                captures[current.index].length = at - captures[current.index].start;
                captures[current.index].finished = true;
                continue;
            case Kind::position:
                captures[current.index] = Capture { at, 0, true, true };
                continue;
            case Kind::end:
                if (at != length)
                    return noMatch;
                continue;
            case Kind::balanced:
            {
                if (at >= length || subject[at] != current.first)
                    return noMatch;
                int open = 1;
                std::size_t scan = at + 1;
                for (; scan < length; ++scan)
                {
                    if (! step())
                        return noMatch;
                    // The closing byte is looked at first: with equal bytes, the second one closes.
                    if (subject[scan] == current.second)
                    {
                        if (--open == 0)
                            break;
                    }
                    else if (subject[scan] == current.first)
                    {
                        ++open;
                    }
                }
                if (scan >= length)
                    return noMatch;
                at = scan + 1;
                continue;
            }
            case Kind::frontier:
            {
                const auto& set = pattern->sets[current.index];
                const unsigned char before = at > 0 ? subject[at - 1] : 0;
                const unsigned char here = at < length ? subject[at] : 0;
                if (set.contains(before) || ! set.contains(here))
                    return noMatch;
                continue;
            }
            case Kind::backReference:
            {
                const auto& capture = captures[current.index];
                if (capture.isPosition || length - at < capture.length)
                    return noMatch;
                stepsLeft -= (std::int64_t)(capture.length / 16);
                if (capture.length > 0 && std::memcmp(subject + capture.start, subject + at, capture.length) != 0)
                    return noMatch;
                at += capture.length;
                continue;
            }
            case Kind::fault:
                fault = (Fault) current.index;
                faultDetail = current.first;
                stopped = true;
                return noMatch;
            case Kind::literal:
            case Kind::any:
            case Kind::set:
                break;
        }

        switch (current.repeat)
        {
            case Repeat::once:
                if (! single(current, at))
                    return noMatch;
                ++at;
                continue;
            case Repeat::optional:
                if (single(current, at))
                {
                    const auto end = tryRest(item + 1, at + 1);
                    if (end != noMatch || stopped)
                        return end;
                }
                continue;
            case Repeat::shortest:
                for (;;)
                {
                    const auto end = tryRest(item + 1, at);
                    if (end != noMatch || stopped)
                        return end;
                    if (! single(current, at) || ! step())
                        return noMatch;
                    ++at;
                }
            case Repeat::zeroOrMore:
            case Repeat::oneOrMore:
            {
                std::size_t count = 0;
                while (single(current, at + count))
                {
                    if (! step())
                        return noMatch;
                    ++count;
                }
                const std::size_t least = current.repeat == Repeat::oneOrMore ? 1 : 0;
                if (count < least)
                    return noMatch;
                for (; count > least; --count)
                {
                    const auto end = tryRest(item + 1, at + count);
                    if (end != noMatch || stopped)
                        return end;
                }
                // The shortest choice needs no recursion: the loop goes on with it.
                at += least;
                continue;
            }
        }
    }
}

std::size_t ZLuaPattern::Match::ZmatchAt(std::size_t start) noexcept
{
    depth = 0;
    return run(0, start);
}

bool ZLuaPattern::Match::Zfind(std::size_t from, std::size_t& start, std::size_t& end) noexcept
{
    for (std::size_t at = from; at <= length && ! stopped; ++at)
    {
        end = ZmatchAt(at);
        if (end != noMatch)
        {
            start = at;
            return true;
        }
        if (pattern->anchored)
            break;
    }
    return false;
}
