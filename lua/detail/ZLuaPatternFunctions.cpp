#include "lua/detail/ZLuaPatternFunctions.h"

#include "lua/ZLuaState.h"
#include "lua/detail/ZLuaPattern.h"

#include <lua.hpp>

#include <cstring>
#include <new>

// Native functions below are plain C in spirit: the Lua library is C and raises errors with
// longjmp, which must never cross a C++ frame that still owns something. Everything they hold
// while they call into Lua is plain data.

namespace
{
/** Room on the C stack for a compiled pattern: a few dozen items. A larger pattern compiles into
    a Lua userdata; gsub's callbacks may nest, so the frame stays small. */
constexpr std::size_t localRoom = 512;

struct LocalPattern
{
    ZLuaPattern pattern;
    alignas(8) unsigned char room[localRoom];
};

/** A gmatch iterator's state; its compiled items follow it in the same userdata. */
struct Iteration
{
    ZLuaPattern pattern;
    std::size_t position;
    std::size_t lastEnd;
};

bool inTime(void* context)
{
    return ZLuaState::ZisInTime(static_cast<lua_State*>(context));
}

/** Compiles a pattern; a large one leaves a userdata on the stack that holds its items. */
const ZLuaPattern& compile(lua_State* state, const char* text, std::size_t length, bool anchorAllowed,
                           LocalPattern& local)
{
    ZLuaState::ZchargeBytes(state, length);
    const auto room = ZLuaPattern::Zmeasure(text, length, anchorAllowed);
    void* memory = room.bytes() <= localRoom ? local.room : lua_newuserdata(state, room.bytes());
    local.pattern.Zcompile(text, length, anchorAllowed, memory);
    return local.pattern;
}

/** Starts a match with the steps the running call has left; `steps` keeps the count settled last. */
void begin(lua_State* state, ZLuaPattern::Match& match, const ZLuaPattern& pattern, const char* subject,
           std::size_t length, std::int64_t& steps)
{
    match.pattern = &pattern;
    match.subject = reinterpret_cast<const unsigned char*>(subject);
    match.length = length;
    match.inTime = inTime;
    match.context = state;
    steps = match.stepsLeft = ZLuaState::ZgetInstructionsLeft(state);
}

const char* faultText(ZLuaPattern::Fault fault)
{
    using Fault = ZLuaPattern::Fault;
    switch (fault)
    {
        case Fault::endsWithPercent:
            return "malformed pattern (ends with '%')";
        case Fault::missingBracket:
            return "malformed pattern (missing ']')";
        case Fault::missingBalanceArguments:
            return "malformed pattern (missing arguments to '%b')";
        case Fault::missingFrontierSet:
            return "missing '[' after '%f' in pattern";
        case Fault::invalidPatternCapture:
            return "invalid pattern capture";
        case Fault::tooManyCaptures:
            return "too many captures";
        case Fault::tooComplex:
            return "pattern too complex";
        case Fault::invalidCaptureIndex:
        case Fault::none:
            break;
    }
    return "invalid pattern";
}

/** Charges the steps used since the last settle; raises the pattern's error when the match
    reached a fault, and the bound's error when it was stopped. Then goes on with what the call
    has left, which script code in between (a gsub callback) may have used. */
void settle(lua_State* state, ZLuaPattern::Match& match, std::int64_t& steps)
{
    if (match.fault == ZLuaPattern::Fault::invalidCaptureIndex)
        luaL_error(state, "invalid capture index %%%c", (int) match.faultDetail);
    if (match.fault != ZLuaPattern::Fault::none)
        luaL_error(state, "%s", faultText(match.fault));
    const std::int64_t used = match.stopped ? (steps > 0 ? steps : 1) : steps - match.stepsLeft;
    if (used > 0)
        ZLuaState::Zcharge(state, used);
    steps = match.stepsLeft = ZLuaState::ZgetInstructionsLeft(state);
}

void pushCapture(lua_State* state, const ZLuaPattern::Match& match, int index, std::size_t start, std::size_t end)
{
    const auto* subject = reinterpret_cast<const char*>(match.subject);
    if (index >= match.pattern->ZgetCaptureCount())
    {
        if (index != 0)
            luaL_error(state, "invalid capture index %%%d", index + 1);
        lua_pushlstring(state, subject + start, end - start);
        return;
    }
    const auto& capture = match.captures[index];
    if (! capture.finished)
        luaL_error(state, "unfinished capture");
    if (capture.isPosition)
        lua_pushinteger(state, (lua_Integer) capture.start + 1);
    else
        lua_pushlstring(state, subject + capture.start, capture.length);
}

/** Pushes the captures of a match from `start` to `end`, or the whole match when the pattern has
    none and `wholeWhenNone`; their count. */
int pushCaptures(lua_State* state, const ZLuaPattern::Match& match, std::size_t start, std::size_t end,
                 bool wholeWhenNone)
{
    const int captures = match.pattern->ZgetCaptureCount();
    const int count = captures == 0 && wholeWhenNone ? 1 : captures;
    luaL_checkstack(state, count, "too many captures");
    for (int i = 0; i < count; ++i)
        pushCapture(state, match, i, start, end);
    return count;
}

/** The offset where a search from the 1-based Lua position starts (negative counts from the end);
    beyond `length` when the position lies past the end. */
std::size_t startOffset(lua_Integer position, std::size_t length)
{
    if (position >= 0)
        return position > 0 ? (std::size_t) position - 1 : 0;
    const lua_Unsigned back = 0u - (lua_Unsigned) position;
    return back > length ? 0 : length - (std::size_t) back;
}

bool isPlain(const char* text, std::size_t length)
{
    static const char specials[] = "^$*+?.([%-";
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] != 0 && std::strchr(specials, text[i]) != nullptr)
            return false;
    return true;
}

int findOrMatch(lua_State* state, bool find)
{
    std::size_t length = 0, patternLength = 0;
    const char* subject = luaL_checklstring(state, 1, &length);
    const char* text = luaL_checklstring(state, 2, &patternLength);
    const std::size_t from = startOffset(luaL_optinteger(state, 3, 1), length);
    if (from > length)
    {
        lua_pushnil(state);
        return 1;
    }

    if (find && (lua_toboolean(state, 4) != 0 || isPlain(text, patternLength)))
    {
        ZLuaState::ZchargeBytes(state, length - from + patternLength);
        const void* found =
            patternLength == 0 ? subject + from : memmem(subject + from, length - from, text, patternLength);
        if (found == nullptr)
        {
            lua_pushnil(state);
            return 1;
        }
        const auto start = static_cast<const char*>(found) - subject;
        lua_pushinteger(state, (lua_Integer) start + 1);
        lua_pushinteger(state, (lua_Integer) (start + (std::ptrdiff_t) patternLength));
        return 2;
    }

    LocalPattern local;
    const auto& pattern = compile(state, text, patternLength, true, local);
    ZLuaPattern::Match match;
    std::int64_t steps = 0;
    begin(state, match, pattern, subject, length, steps);
    std::size_t start = 0, end = 0;
    const bool found = match.Zfind(from, start, end);
    settle(state, match, steps);
    if (! found)
    {
        lua_pushnil(state);
        return 1;
    }
    if (! find)
        return pushCaptures(state, match, start, end, true);
    lua_pushinteger(state, (lua_Integer) start + 1);
    lua_pushinteger(state, (lua_Integer) end);
    return 2 + pushCaptures(state, match, start, end, false);
}

int gmatchStep(lua_State* state)
{
    std::size_t length = 0;
    const char* subject = lua_tolstring(state, lua_upvalueindex(1), &length);
    auto* iteration = static_cast<Iteration*>(lua_touserdata(state, lua_upvalueindex(2)));
    ZLuaPattern::Match match;
    std::int64_t steps = 0;
    begin(state, match, iteration->pattern, subject, length, steps);
    for (std::size_t at = iteration->position; at <= length && ! match.stopped; ++at)
    {
        const std::size_t end = match.ZmatchAt(at);
        // An empty match where the last one ended would find the same place again.
        if (end != ZLuaPattern::noMatch && end != iteration->lastEnd)
        {
            iteration->position = iteration->lastEnd = end;
            settle(state, match, steps);
            return pushCaptures(state, match, at, end, true);
        }
    }
    settle(state, match, steps);
    iteration->position = length + 1;
    return 0;
}

/** Adds the replacement text for a match: the template at argument 3 with %0..%9 and %%. */
void addFromTemplate(lua_State* state, luaL_Buffer* buffer, const ZLuaPattern::Match& match, std::size_t start,
                     std::size_t end)
{
    std::size_t length = 0;
    const char* replacement = lua_tolstring(state, 3, &length);
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = replacement[i];
        if (c != '%')
        {
            luaL_addchar(buffer, c);
            continue;
        }
        const char next = ++i < length ? replacement[i] : 0;
        if (next == '%')
        {
            luaL_addchar(buffer, '%');
        }
        else if (next >= '0' && next <= '9')
        {
            // %0 is the whole match; %1 is too when the pattern has no captures.
            if (next == '0')
                lua_pushlstring(state, reinterpret_cast<const char*>(match.subject) + start, end - start);
            else
                pushCapture(state, match, next - '1', start, end);
            luaL_addvalue(buffer);
        }
        else
        {
            luaL_error(state, "invalid use of '%%' in replacement string");
        }
    }
}

void addReplacement(lua_State* state, luaL_Buffer* buffer, ZLuaPattern::Match& match, std::int64_t& steps,
                    std::size_t start, std::size_t end, int type)
{
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        addFromTemplate(state, buffer, match, start, end);
        return;
    }

    // Script code runs now (the function, or an __index of the table): the match's steps are
    // settled first and taken up again from what the script leaves.
    settle(state, match, steps);
    if (type == LUA_TFUNCTION)
    {
        lua_pushvalue(state, 3);
        const int count = pushCaptures(state, match, start, end, true);
        lua_call(state, count, 1);
    }
    else
    {
        pushCapture(state, match, 0, start, end);
        lua_gettable(state, 3);
    }
    steps = match.stepsLeft = ZLuaState::ZgetInstructionsLeft(state);

    if (lua_toboolean(state, -1) == 0)
    {
        lua_pop(state, 1);
        luaL_addlstring(buffer, reinterpret_cast<const char*>(match.subject) + start, end - start);
    }
    else if (lua_isstring(state, -1) == 0)
    {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    else
    {
        luaL_addvalue(buffer);
    }
}
} // namespace

int ZluaFind(lua_State* state)
{
    return findOrMatch(state, true);
}

int ZluaMatch(lua_State* state)
{
    return findOrMatch(state, false);
}

int ZluaGmatch(lua_State* state)
{
    luaL_checkstring(state, 1);
    std::size_t patternLength = 0;
    const char* text = luaL_checklstring(state, 2, &patternLength);
    ZLuaState::ZchargeBytes(state, patternLength);
    const auto room = ZLuaPattern::Zmeasure(text, patternLength, false);

    lua_settop(state, 2);
    void* memory = lua_newuserdata(state, sizeof(Iteration) + room.bytes());
    auto* iteration = new (memory) Iteration { {}, 0, ZLuaPattern::noMatch };
    iteration->pattern.Zcompile(text, patternLength, false, iteration + 1);
    lua_pushvalue(state, 1);
    lua_insert(state, -2);
    lua_pushcclosure(state, gmatchStep, 2);
    return 1;
}

int ZluaGsub(lua_State* state)
{
    std::size_t length = 0, patternLength = 0;
    const char* subject = luaL_checklstring(state, 1, &length);
    const char* text = luaL_checklstring(state, 2, &patternLength);
    const int type = lua_type(state, 3);
    const lua_Integer most = luaL_optinteger(state, 4, (lua_Integer) length + 1);
    luaL_argcheck(state, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                  "string/function/table expected");

    LocalPattern local;
    const auto& pattern = compile(state, text, patternLength, true, local);
    ZLuaPattern::Match match;
    std::int64_t steps = 0;
    begin(state, match, pattern, subject, length, steps);

    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    std::size_t at = 0, lastEnd = ZLuaPattern::noMatch;
    lua_Integer count = 0;
    while (count < most)
    {
        const std::size_t end = match.ZmatchAt(at);
        if (match.stopped)
            settle(state, match, steps);
        if (end != ZLuaPattern::noMatch && end != lastEnd)
        {
            ++count;
            addReplacement(state, &buffer, match, steps, at, end, type);
            at = lastEnd = end;
        }
        else if (at < length)
        {
            luaL_addchar(&buffer, subject[at++]);
        }
        else
        {
            break;
        }
        if (pattern.ZisAnchored())
            break;
    }
    luaL_addlstring(&buffer, subject + at, length - at);
    settle(state, match, steps);
    luaL_pushresult(&buffer);
    ZLuaState::ZchargeBytes(state, lua_rawlen(state, -1));
    lua_pushinteger(state, count);
    return 2;
}
