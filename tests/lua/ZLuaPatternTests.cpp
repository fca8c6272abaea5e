#include "lua/ZLuaState.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{
/** A script that runs the pattern functions over a table of cases and returns (and, where `io`
    exists, writes) one line per call: what it returned, or "error" and the message without its
    position. Bytes above 127 are written as escapes, so the text is ASCII in either interpreter.
    The second half draws random patterns and subjects from a small alphabet with a generator of
    its own, the same in both. */
const char* const caseScript = R"LUA(local out = {}
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    parts[#parts + 1] = type(v) == "string" and string.format("%q", v) or tostring(v)
  end
  return (table.concat(parts, ","):gsub("[\128-\255]", function(c) return "\\" .. c:byte() end))
end
local function case(label, f)
  local r = table.pack(pcall(f))
  out[#out + 1] = label .. " => " .. (r[1] and show(table.unpack(r, 2, r.n))
                                      or "error " .. tostring(r[2]):gsub("^[^:]*:%d+: ", ""))
end
local function collect(...)
  local t = {}
  for a, b, c in string.gmatch(...) do t[#t + 1] = show(a, b, c) end
  return table.concat(t, ";")
end
local function calls(tag, s, p)
  case("find " .. tag, function() return string.find(s, p) end)
  case("find3 " .. tag, function() return string.find(s, p, 3) end)
  case("findback " .. tag, function() return string.find(s, p, -4) end)
  case("match " .. tag, function() return string.match(s, p) end)
  case("match2 " .. tag, function() return string.match(s, p, 2) end)
  case("gmatch " .. tag, function() return collect(s, p) end)
  case("gsub " .. tag, function() return string.gsub(s, p, "<%0>") end)
  case("gsub1 " .. tag, function() return string.gsub(s, p, "[%1%%]") end)
  case("gsub2 " .. tag, function() return string.gsub(s, p, "#", 2) end)
  case("gsubf " .. tag, function()
    return string.gsub(s, p, function(a, b) return b and tostring(b) .. tostring(a) or a ~= "l" and "{" .. tostring(a) .. "}" end)
  end)
  case("gsubt " .. tag, function() return string.gsub(s, p, { a = "A", l = false, hello = 1.5, [1] = "one" }) end)
end

local subjects = { "", "a", "hello world", "  padded  ", "key = value", "x=1, y=22, z=333", "THE (quick) [brown] {fox}",
  "aaa", "f(a(b)c)d", "THE quick\tbrown\nfox", "1e10 -2.5 0x1F", "\0a\0b", "\195\169t\195\169", "$100 ^up^ 50%" }
local patterns = { "", "a", "l+", "l*", "l-", "l?", "^h", "d$", "^$", "%a+", "%A+", "%d+", "%D", "%s+", "%S+", "%w+", "%W",
  "%l+", "%u+", "%p", "%P+", "%c", "%x+", "%g+", "%z", "[aeiou]+", "[^aeiou ]+", "[%a_][%w_]*", "[a-c]+", "[]]", "[^]]+",
  "[a-]", "%b()", "%b[]", "%b{}", "%f[%w]%w+", "%f[%W]", "%f[%a]", "(a)(b)", "()a()", "(%a+) = (%a+)", "(%a)%1",
  "((a)(b))", ".-o", ".*o", "^%s*(.-)%s*$", "%.", "(a*(.)%w(%s*))", "%$%d+", "%^%a+%^", "%%", "^(a+)", "[%d%.]+",
  "(%d+)", "x?y?z?", "(.)(.)", "[^%z]+", "%w+$", "(%w+)%s*$", "()", "(()a)", "[%a-%d]", "\195\169", "\0", "[\0-a]+",
  "(", ")", "%", "[a", "%b", "%fa", "%1", "(a)%2" }
for si, s in ipairs(subjects) do
  for pi, p in ipairs(patterns) do calls(si .. "/" .. pi, s, p) end
end
for _, args in ipairs({ { "a.b", ".", 1, true }, { "abc", "", 10 }, { "abc", "", 4 }, { "abc", "b", -1 }, { "abc", "b", -10 },
                        { "abc", "b", 0 }, { "a+b", "+", 1, true } }) do
  case("plain " .. show(table.unpack(args)), function() return string.find(table.unpack(args)) end)
end
case("replacement %x", function() return string.gsub("abc", "b", "%x") end)
case("replacement %2", function() return string.gsub("abc", "(b)", "%2") end)
case("replacement value", function() return string.gsub("abc", "b", function() return {} end) end)
case("replacement number", function() return string.gsub("abc", "b", 12) end)
case("replacement positions", function() return string.gsub("abc", "()b()", function(a, b) return a + b end) end)
case("gmatch caret", function() return collect("^a^a", "^a") end)
case("too complex", function() return string.find(string.rep("a", 300), string.rep("a?", 250)) end)
case("number subject", function() return string.gsub(12345, "%d", "%0%0") end)

local seed = 20261215
local function draw(n)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed // 65536 % n + 1
end
local atoms = { "a", "b", ".", "%a", "%d", "%s", "%w", "[ab]", "[^a]", "[a-c]", "%b()", "%f[%a]", "%f[%s]", "(", ")", "()",
  "%1", "%2", "^", "$", "%%", "x", "[%d%s]", "-", "c", "%.", "1", " " }
local repeats = { "", "", "", "*", "+", "-", "?" }
local letters = { "a", "a", "b", "b", "c", "1", " ", "(", ")", "x", ".", "-" }
for i = 1, 1500 do
  local p, s = {}, {}
  for _ = 1, draw(7) - 1 do p[#p + 1] = atoms[draw(#atoms)] .. repeats[draw(#repeats)] end
  for _ = 1, draw(15) - 1 do s[#s + 1] = letters[draw(#letters)] end
  local subject, pattern = table.concat(s), table.concat(p)
  case("random find " .. i, function() return string.find(subject, pattern) end)
  case("random match " .. i, function() return string.match(subject, pattern, 2) end)
  case("random gmatch " .. i, function() return collect(subject, pattern) end)
  case("random gsub " .. i, function() return string.gsub(subject, pattern, "<%0%1>") end)
  case("random gsubf " .. i, function() return string.gsub(subject, pattern, function(...) return select("#", ...) .. "" end) end)
end

local text = table.concat(out, "\n") .. "\n"
if io then io.write(text) end
return text
)LUA";

/** The script's answer in the program's restricted state, as a block's script runs. */
juce::String runRestricted(const char* script)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto lua = ZLuaState::Zcreate({ 64 * 1024 * 1024, 1'000'000'000, 60'000 });
    if (lua == nullptr)
        return {};
    auto* state = lua->ZgetState();
    const int owner = 0;
    juce::String text;
    if (lua->ZloadText(script, std::strlen(script), "cases") == LUA_OK && lua->ZpushEnvironment(&owner, "cases"))
    {
        lua_setupvalue(state, -2, 1);
        text = lua->ZprotectedCall(0, 1) == LUA_OK ? ZLuaState::ZgetText(state, -1)
                                                   : "failed: " + ZLuaState::ZgetText(state, -1);
    }
    lua_settop(state, 0);
    return text;
}
} // namespace

TEST(ZLuaPatternTest, thePatternFunctionsAnswerAsTheStockLibraryDoes)
{
    const auto ours = runRestricted(caseScript);

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("cases.lua");
    ASSERT_TRUE(file.replaceWithText(caseScript));
    juce::uint32 exitCode = 0;
    const auto stock = ZrunTool({ "lua5.3", file.getFullPathName() }, exitCode);
    ASSERT_EQ(exitCode, 0u) << stock;

    juce::StringArray ourLines, stockLines;
    ourLines.addLines(ours);
    stockLines.addLines(stock);
    ASSERT_GT(stockLines.size(), 10000) << stock.substring(0, 2000);
    ASSERT_EQ(ourLines.size(), stockLines.size()) << ours.substring(0, 2000);
    int differences = 0;
    for (int i = 0; i < stockLines.size() && differences < 20; ++i)
        if (ourLines[i] != stockLines[i])
        {
            ADD_FAILURE() << "ours:  " << ourLines[i] << "\nstock: " << stockLines[i];
            ++differences;
        }

    // A few answers spelled out, so that the comparison cannot pass on two empty texts.
    for (const char* line : { "find 3/3 => 3,4", "match 5/41 => \"key\",\"value\"", "find 7/33 => 5,11",
                              "find 7/38 => 1,0", "gsub 3/46 => \"<hello world>\",1", "gsubt 3/10 => \"1.5 world\",2",
                              "gsubf 4/10 => \"  {padded}  \",1", "gsub1 5/41 => \"[key%]\",1" })
        EXPECT_TRUE(ourLines.contains(line)) << line;
}
