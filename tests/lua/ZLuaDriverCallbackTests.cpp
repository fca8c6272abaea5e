#include "ZLuaDriverTestSupport.h"

#include <gtest/gtest.h>

using namespace ZLuaDriverTest;

namespace
{
// Prints every argument a callback gets with its Lua type and subtype, so a float id (3.0) and an
// integer (3) print differently, and byte strings show every byte.
const char* const callbackPrinter = R"(
local function show(value)
  local kind = type(value)
  if kind == "number" then return math.type(value) .. ":" .. string.format("%.17g", value) end
  if kind == "string" then
    return "string:\"" .. string.gsub(value, "[^ -~]", function(c) return "\\" .. string.byte(c) end) .. "\""
  end
  if kind == "table" then
    local keys = {}
    for k in pairs(value) do keys[#keys + 1] = k end
    table.sort(keys)
    local parts = {}
    for _, k in ipairs(keys) do parts[#parts + 1] = k .. "=" .. show(value[k]) end
    return "{" .. table.concat(parts, ";") .. "}"
  end
  return kind .. ":" .. tostring(value)
end
local function report(name, ...)
  local parts = { name, tostring(select("#", ...)) }
  for i = 1, select("#", ...) do parts[#parts + 1] = show((select(i, ...))) end
  ZConsoleLog(pid, table.concat(parts, " ") .. "\n")
end
function LuaDriverInitialization(id, ip, parameters) pid = id report("init", id, ip, parameters) end
function LuaTimerCallback(...) report("timer", ...) end
function LuaTCPServerConnectionCreatedCallback(...) report("created", ...) end
function LuaTCPServerConnectionClosedCallback(...) report("closed", ...) end
function LuaTCPServerMessageReceivedCallback(...) report("server message", ...) end
function LuaTCPClientMessageReceivedCallback(...) report("client message", ...) end
function LuaUDPServerMessageReceivedCallback(...) report("datagram", ...) end
function LuaURLReplyCallback(...) report("url", ...) end
function LuaHTTPReplyCallback(...) report("http", ...) end
function LuaUIUpdatedCallback(...) report("ui", ...) end
)";

// The same calls in the stock interpreter, with the arguments written as the driver's contract
// gives them: ids and numbers as floats, messages as byte strings.
const char* const stockCalls = R"(
ZConsoleLog = function(pid, text) io.write(text) return true end
LuaDriverInitialization(1.0, "10.77.0.1", {
  Bytes = "a\0b\255", Small = 200.0, Short = 65535.0, Word = 4294967295.0, Huge = 9007199254740993.0,
  Signed8 = -128.0, Signed16 = -32768.0, Signed32 = -2147483648.0, Signed64 = -5.0, Real = 2.5, Flag = true,
  Text = "text", Single = 0.10000000149011612, [""] = "no name" })
LuaTimerCallback()
LuaTCPServerConnectionCreatedCallback(3.0, 4.0)
LuaTCPServerConnectionClosedCallback(3.0, 4.0)
LuaTCPServerMessageReceivedCallback(3.0, 4.0, "\0\255a\n")
LuaTCPClientMessageReceivedCallback(2.0, "")
LuaUDPServerMessageReceivedCallback(1.0, "x\0y")
LuaURLReplyCallback(5.0, '{"a":1}', 200.0, true)
LuaHTTPReplyCallback(6.0, "", 0.0)
LuaUIUpdatedCallback("", "")
LuaUIUpdatedCallback("Gain", "2.5")
)";
} // namespace

TEST(ZLuaDriverCallbacks, argumentsReachTheScriptAsInTheStockInterpreter)
{
    DriverRun run;
    ZAttributeValueList values;
    values.ZaddBinaryValue("a\0b\xff", 4);
    values.ZaddUInt8Value(200);
    values.ZaddUInt16Value(65535);
    values.ZaddUInt32Value(4294967295u);
    values.ZaddUInt64Value(9007199254740993ull);
    values.ZaddInt8Value(-128);
    values.ZaddInt16Value(-32768);
    values.ZaddInt32Value(std::numeric_limits<juce::int32>::min());
    values.ZaddInt64Value(-5);
    values.ZaddDoubleValue(2.5);
    values.ZaddBoolValue(true);
    values.ZaddStringValue("text");
    values.ZaddFloatValue(0.1f);
    values.ZaddEmptyValue(0); // a value of no kind is left out
    values.ZaddStringValue("no name"); // more values than named parameters: the empty name
    const juce::StringArray names { "Bytes",    "Small",    "Short", "Word", "Huge", "Signed8", "Signed16",
                                    "Signed32", "Signed64", "Real",  "Flag", "Text", "Single",  "Skipped" };

    const auto driver = makeDriver(callbackPrinter, names);
    juce::String error;
    ASSERT_TRUE(DriverRun::manager().ZstartLuaDriver("10.77.0.1", *driver, &values, error));
    auto processor = DriverRun::manager().ZgetLuaProcessorForIPAddress("10.77.0.1");
    ASSERT_TRUE(waitForDriverStart(processor));

    juce::String seen = DriverRun::logAfterStart(*processor);
    const auto event = [&](auto&& deliver)
    {
        processor->ZclearLogText();
        deliver();
        seen += processor->ZgetLogText();
    };
    ZDSPGenericParameterID gain;
    gain.ZaddTextValue("Gain");
    event([&] { processor->ZtimerTick(); });
    event([&] { processor->ZtcpServerConnectionCreatedHandler(3, 4, nullptr, 5000); });
    event([&] { processor->ZtcpServerConnectionClosedHandler(3, 4, nullptr, 5000); });
    event(
        [&]
        {
            processor->ZtcpServerMessageHandler(3, 4,
                                                juce::MemoryBlock("\0\xff"
                                                                  "a\n",
                                                                  4),
                                                4);
        });
    event([&] { processor->ZtcpClientMessageHandler(2, "", 0); });
    event([&] { processor->ZudpServerMessageHandler(1, "x\0y", 3); });
    event([&] { processor->ZURLReply(5, 200, true, "{\"a\":1}"); });
    event([&] { processor->ZHTTPReply(6, {}, 0); });
    event([&] { processor->ZUIUpdated(nullptr, juce::var()); });
    event([&] { processor->ZUIUpdated(&gain, 2.5); });

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("stock.lua");
    ASSERT_TRUE(file.replaceWithText(juce::String("pid = nil\n") + callbackPrinter + stockCalls));
    juce::uint32 exitCode = 0;
    const auto stock = ZrunTool({ "lua5.3", file.getFullPathName() }, exitCode);
    ASSERT_EQ(exitCode, 0u) << stock;
    EXPECT_EQ(seen.toStdString(), stock.toStdString());
    EXPECT_TRUE(seen.startsWith("init 3 float:1 string:\"10.77.0.1\" {=string:\"no "
                                "name\";Bytes=string:\"a\\0b\\255\";Flag=boolean:true;Huge=float:9007199254740992;"))
        << seen;
}
