#include "app/ZGridSnapping.h"
#include "app/ZTextUtilities.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

TEST(ZTextUtilities, characterSetTests)
{
    struct Case
    {
        bool (*test)(const juce::String&);
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        { ZisIntegerText, "-12", true },
        { ZisIntegerText, "1-2", false },
        { ZisIntegerText, "", false },
        { ZisIntegerText, "12a", false },
        { ZisIntegerText, "--1", false },
        { ZisDecimalText, "1.5", true },
        { ZisDecimalText, "-0.5", true },
        { ZisDecimalText, "1.2.3", false },
        { ZisDecimalText, "", false },
        { ZisDecimalText, "1-.5", false },
        { ZisHexText, "0A 1b", true },
        { ZisHexText, "0A-1b", false },
        { ZisHexText, "", false },
        { ZisHexDigitsText, "0A1b", true },
        { ZisHexDigitsText, "0A 1b", false },
        { ZisFourDigitCode, "1234", true },
        { ZisFourDigitCode, "", true },
        { ZisFourDigitCode, "123", false },
        { ZisFourDigitCode, "12a4", false },
        { ZisShortText, "", true },
        { ZisHexByteText, "414243", true },
        { ZisHexByteText, "41420a", false },
        { ZisHexByteText, "80", false },
        { ZisHexByteText, "414", false },
        { ZisNotEmpty, "x", true },
        { ZisNotEmpty, "", false },
        { ZisSignedIntegerText, "+12", true },
        { ZisSignedIntegerText, "-", true },
        { ZisSignedIntegerText, "1+2", false },
        { ZisSignedIntegerText, "+-1", false },
        { ZisSignedIntegerText, "", false },
        { ZisSignedIntegerText, "1 2", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ(c.test(c.text), c.expected) << c.text;

    EXPECT_TRUE(ZisShortText(juce::String::repeatedString("x", 32)));
    EXPECT_FALSE(ZisShortText(juce::String::repeatedString("x", 33)));
}

TEST(ZTextUtilities, invalidNameCharactersAreReportedOnceInTheirOrder)
{
    juce::String found = "untouched";
    EXPECT_TRUE(ZfindInvalidNameCharacters("Name_1", found));
    EXPECT_EQ(found, "untouched");

    EXPECT_FALSE(ZfindInvalidNameCharacters("a b=c d=", found));
    EXPECT_EQ(found, "= ");

    EXPECT_FALSE(ZfindInvalidNameCharacters("\" x", found));
    EXPECT_EQ(found, "\" ");
}

TEST(ZTextUtilities, invalidHostNameCharactersAreReportedInTextOrderWithRepeats)
{
    juce::String found;
    EXPECT_TRUE(ZfindInvalidHostNameCharacters("Dev-01", found));
    EXPECT_FALSE(ZfindInvalidHostNameCharacters("my_dev ice_", found));
    EXPECT_EQ(found, "_ _");
}

TEST(ZTextUtilities, conversions)
{
    EXPECT_EQ(ZunquoteText("\"a \\\"b\\\"\""), "a \"b\"");
    EXPECT_EQ(ZunquoteText("\""), "");
    EXPECT_EQ(ZunquoteText("plain"), "plain");
    EXPECT_EQ(ZlineFeedsToBlanks("a\nb\r\nc"), "a b\r c");
    EXPECT_EQ(ZblanksToUnderscores("a b c"), "a_b_c");
    EXPECT_EQ(ZunescapeCarriageReturns(ZescapeCarriageReturns("a\rb")), "a\rb");
    EXPECT_EQ(ZescapeCarriageReturns("a\rb"), "a\\rb");
}

TEST(ZTextUtilities, atSignSplitAndJoin)
{
    juce::String right = "x", left = "x";
    ZsplitAtSign("ch1@dev", right, left);
    EXPECT_EQ(right, "dev");
    EXPECT_EQ(left, "ch1");
    ZsplitAtSign("dev", right, left);
    EXPECT_EQ(right, "dev");
    EXPECT_EQ(left, "");
    ZsplitAtSign("@dev", right, left);
    EXPECT_EQ(right, "");
    EXPECT_EQ(left, "");
    ZsplitAtSign("a@b@c", right, left);
    EXPECT_EQ(right, "b@c");
    EXPECT_EQ(left, "a");

    EXPECT_EQ(ZjoinAtSign("ch", 3), "ch@3");
    EXPECT_TRUE(ZisAtSignJoin("ch1@dev", "ch1", "dev"));
    EXPECT_FALSE(ZisAtSignJoin("ch1@dev2", "ch1", "dev"));
}

TEST(ZTextUtilities, varConversionsByKind)
{
    EXPECT_EQ(ZvarToText(ZVALUE_INTEGER, juce::var(-42)), "-42");
    EXPECT_EQ(ZvarToText(ZVALUE_BOOLEAN, juce::var(true)), "1");
    EXPECT_EQ(ZvarToText(ZVALUE_BOOLEAN, juce::var(false)), "0");
    EXPECT_EQ(ZvarToText(ZVALUE_DOUBLE, juce::var(0.5)), "0.5");
    EXPECT_EQ(ZvarToText(ZVALUE_TEXT, juce::var("abc")), "abc");
    const unsigned char raw[] = { 0x0a, 0xff, 0x31 };
    EXPECT_EQ(ZvarToText(ZVALUE_BYTES, juce::var(juce::MemoryBlock(raw, 3))), "0aff31");
    EXPECT_EQ(ZvarToText(ZVALUE_BYTES, juce::var(5)), "");
    EXPECT_EQ(ZvarToText(9, juce::var(5)), "");

    juce::var v;
    ZtextToVar(v, ZVALUE_BOOLEAN, "true");
    EXPECT_FALSE(static_cast<bool>(v));
    ZtextToVar(v, ZVALUE_BOOLEAN, "1");
    EXPECT_TRUE(static_cast<bool>(v));
    ZtextToVar(v, ZVALUE_INTEGER, "17abc");
    EXPECT_EQ(static_cast<int>(v), 17);
    ZtextToVar(v, ZVALUE_DOUBLE, "-2.25");
    EXPECT_DOUBLE_EQ(static_cast<double>(v), -2.25);
    ZtextToVar(v, ZVALUE_BYTES, "0a-FF 31");
    ASSERT_NE(v.getBinaryData(), nullptr);
    EXPECT_EQ(*v.getBinaryData(), juce::MemoryBlock(raw, 3));
    ZtextToVar(v, 9, "x");
    EXPECT_NE(v.getBinaryData(), nullptr) << "an unknown kind leaves the value as it was";
}

TEST(ZTextUtilities, hexTexts)
{
    const unsigned char raw[] = { 0x0a, 0xff, 0x31 };
    EXPECT_EQ(ZgetHexTextOfBytes(raw, 3), "0a ff 31");
    EXPECT_EQ(ZgetHexBytesText(3, raw), "0a ff 31");
    EXPECT_EQ(ZgetHexText(juce::MemoryBlock(raw, 3)), "0a ff 31");
    EXPECT_EQ(ZgetHexText(juce::MemoryBlock()), "");
    EXPECT_EQ(ZgetHexTextOfString("AB"), "41 42");
    EXPECT_EQ(ZgetHexTextOfString(juce::String::fromUTF8("\xc3\xa9x")), "c3 a9")
        << "as many bytes as the text has characters";

    const unsigned char mixed[] = { 'a', '\n', 0x80, 'b', '\r' };
    EXPECT_EQ(ZgetPrintableText(juce::MemoryBlock(mixed, 5)), "a..b.");
    const juce::MemoryBlock mixedBlock(mixed, 5), plainBlock("ab", 2);
    EXPECT_FALSE(ZisPrintableBlock(&mixedBlock));
    EXPECT_TRUE(ZisPrintableBlock(&plainBlock));
    EXPECT_TRUE(ZisPrintableBlock(nullptr));

    EXPECT_EQ(ZhexPairToByte('A', 'f'), 0xAF);
    EXPECT_EQ(ZhexPairToByte('0', '9'), 0x09);
    EXPECT_EQ(ZhexPairToByte('x', 'G'), 0x00);
    EXPECT_EQ(ZgetNibbleHexDigit(0xBEEF, 0), 'F');
    EXPECT_EQ(ZgetNibbleHexDigit(0xBEEF, 3), 'B');

    juce::MemoryBlock block;
    EXPECT_TRUE(ZloadHexTextIntoBlock("0aFF31", block));
    EXPECT_EQ(block, juce::MemoryBlock(raw, 3));
    EXPECT_FALSE(ZloadHexTextIntoBlock("0a-FF", block));
    EXPECT_FALSE(ZloadHexTextIntoBlock("0aF", block));
}

TEST(ZTextUtilities, fixedFields)
{
    std::uint8_t field[6];
    std::memset(field, 0x55, sizeof(field));
    ZcopyTextToField("abc", field, 6);
    const std::uint8_t expected[6] = { 'a', 'b', 'c', 0, 0, 0 };
    EXPECT_EQ(std::memcmp(field, expected, 6), 0);
    ZcopyTextToField("abcdefgh", field, 6);
    EXPECT_EQ(std::memcmp(field, "abcdef", 6), 0);
    EXPECT_EQ(ZgetFieldTextLength("ab\0c", 4), 2);
    EXPECT_EQ(ZgetFieldTextLength("abcd", 3), 3);

    juce::Array<int> first { 1, 2 };
    ZmergeIntLists(first, { 2, 3, 1, 4 });
    EXPECT_EQ(first, juce::Array<int>({ 1, 2, 3, 4 }));
}

TEST(ZTextFields, wholeCharacterCopyNeverEndsInABrokenCharacter)
{
    const struct
    {
        const char* text;
        int fieldSize;
        const char* expected; // the field's bytes up to the zero fill
    } cases[] = {
        { "abcdefgh", 6, "abcdef" },                      // ASCII: the same bytes as the byte copy
        { "abcd\xC3\xA9", 6, "abcd\xC3\xA9" },              // fits exactly
        { "abcde\xC3\xA9", 6, "abcde" },                   // a two-byte character split at the end
        { "ab\xE2\x82\xAC\xE2\x82\xAC", 6, "ab\xE2\x82\xAC" }, // three-byte characters
        { "a\xF0\x9F\x98\x80", 4, "a" },                   // a four-byte character
        { "", 3, "" },
    };
    for (const auto& c : cases)
    {
        std::uint8_t field[8];
        std::memset(field, 0x55, sizeof(field));
        ZcopyTextToFieldWholeCharacters(juce::String::fromUTF8(c.text), field, c.fieldSize);
        const auto length = std::strlen(c.expected);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), length), c.expected) << c.text;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(field) + length, (size_t) c.fieldSize - length),
                  std::string((size_t) c.fieldSize - length, '\0'))
            << c.text;
        EXPECT_EQ(field[c.fieldSize], 0x55);
    }
}

TEST(ZGridSnapping, snapsTowardsZeroByIntegerDivision)
{
    EXPECT_EQ(ZsnapValueToGrid(15), 10);
    EXPECT_EQ(ZsnapValueUpToGrid(15), 20);
    EXPECT_EQ(ZsnapValueToNearestGrid(15), 20);
    EXPECT_EQ(ZsnapValueToNearestGrid(14), 10);
    EXPECT_EQ(ZsnapValueToGrid(-15), -10);
    EXPECT_EQ(ZsnapValueUpToGrid(20), 20);
    EXPECT_EQ(ZsnapValueUpToGrid(std::numeric_limits<int>::max()) % 10, 0);

    int x = 15, y = 24, w = 31, h = -15;
    ZsnapRectToGrid(x, y, w, h);
    EXPECT_EQ(juce::Array<int>({ x, y, w, h }), juce::Array<int>({ 10, 20, 30, -10 }));
    x = 11, y = 20, w = 1, h = 0;
    ZsnapRectUpToGrid(x, y, w, h);
    EXPECT_EQ(juce::Array<int>({ x, y, w, h }), juce::Array<int>({ 20, 20, 10, 0 }));
    x = 14, y = 15;
    ZsnapPointToNearestGrid(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    x = 19, y = 21;
    ZsnapPointToGrid(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    ZsnapPointUpToGrid(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST(ZTextUtilities, bytesThatAreNotUTF8StillBecomeASafeText)
{
    EXPECT_EQ(ZtextFromUTF8Bytes("\xc3\xa9t\xc3\xa9", 5), juce::String::fromUTF8("\xc3\xa9t\xc3\xa9"));
    const auto latin1 = ZtextFromUTF8Bytes("a\xe9\xff", 3);
    EXPECT_EQ(latin1.length(), 3);
    EXPECT_EQ(latin1[1], juce::juce_wchar(0xE9));
    EXPECT_EQ(ZtextFromUTF8Bytes("\xc3", 1).length(), 1) << "a cut sequence is not read beyond";
}

TEST(ZTextUtilities, upperCaseFollowsUnicodeForEveryCodePointWhateverTheLocale)
{
    // Python's own Unicode tables give the single-code-point upper cases ("m": the upper case is
    // longer, so the code point may keep its form).
    juce::uint32 exitCode = 1;
    const auto listing = ZrunPython("import sys\n"
                                    "for c in range(sys.maxunicode + 1):\n"
                                    "    if 0xD800 <= c <= 0xDFFF: continue\n"
                                    "    u = chr(c).upper()\n"
                                    "    if len(u) > 1: print(c, 'm')\n"
                                    "    elif u != chr(c): print(c, ord(u))\n",
                                    exitCode);
    ASSERT_EQ(exitCode, 0u) << listing;

    std::map<juce::juce_wchar, juce::juce_wchar> expected;
    std::set<juce::juce_wchar> longer;
    juce::StringArray lines;
    lines.addLines(listing);
    for (const auto& line : lines)
    {
        const auto code = (juce::juce_wchar) line.upToFirstOccurrenceOf(" ", false, false).getIntValue();
        const auto upper = line.fromFirstOccurrenceOf(" ", false, false);
        if (upper == "m")
            longer.insert(code);
        else
            expected[code] = (juce::juce_wchar) upper.getIntValue();
    }
    ASSERT_GT(expected.size(), 1000u);

    int wrong = 0;
    for (juce::juce_wchar c = 0; c <= 0x10FFFF; ++c)
    {
        if ((c >= 0xD800 && c <= 0xDFFF) || longer.count(c) > 0)
            continue;
        const auto found = expected.find(c);
        const auto want = found != expected.end() ? found->second : c;
        if (ZtoUpperCase(c) != want && ++wrong <= 10)
        {
            ADD_FAILURE() << "U+" << juce::String::toHexString((int) c) << " gives U+"
                          << juce::String::toHexString((int) ZtoUpperCase(c)) << ", not U+" << juce::String::toHexString((int) want);
        }
    }
    EXPECT_EQ(wrong, 0);

    // Texts: every code point in turn, the length kept; comparison by the same rule.
    const auto text = juce::String(juce::CharPointer_UTF8("\xc3\xa9t\xc3\xa9 stra\xc3\x9f" "e \xce\xb1\xce\xb2"));
    EXPECT_EQ(ZtoUpperCase(text), juce::String(juce::CharPointer_UTF8("\xc3\x89T\xc3\x89 STRA\xc3\x9f" "E \xce\x91\xce\x92")));
    EXPECT_TRUE(ZequalsIgnoreCase(text, ZtoUpperCase(text)));
    EXPECT_FALSE(ZequalsIgnoreCase(text, text + "x"));
    EXPECT_FALSE(ZequalsIgnoreCase("", "x"));
    EXPECT_TRUE(ZequalsIgnoreCase("", ""));
}

TEST(ZTextUtilities, pageTextsAreEscapedForTheirPlaceAndPlainTextsStayAsTheyAre)
{
    for (const char* plain : { "Main Page", "Gain 1-2 (dB)", "Ünïcödé 日本", "" })
    {
        EXPECT_EQ(ZescapeForHTML(juce::String::fromUTF8(plain)), juce::String::fromUTF8(plain));
        EXPECT_EQ(ZescapeForJavaScriptString(juce::String::fromUTF8(plain)), juce::String::fromUTF8(plain));
    }

    // The real readers of both places give back the text, and nothing in it can end the string,
    // the attribute or the script it stands in.
    const juce::StringArray texts { "A&B <b>\"x\" 'y'", "</script><script>alert(1)</script>", "back\\slash\nline\r\t",
                                    juce::String::fromUTF8("\u2028 sep \u2029 &amp; é") };
    ZTempFolder folder;
    juce::Array<juce::var> pairs;
    for (const auto& text : texts)
    {
        const auto html = ZescapeForHTML(text);
        const auto script = ZescapeForJavaScriptString(text);
        EXPECT_FALSE(html.containsAnyOf("<>\"'")) << html;
        EXPECT_FALSE(script.containsAnyOf("<>\n\r")) << script;
        EXPECT_FALSE(script.replace("\\\\", "").replace("\\\"", "").replace("\\'", "").containsAnyOf("\"'")) << script;
        pairs.add(juce::Array<juce::var> { text, html, script });
    }
    const auto file = folder.ZgetChildFile("pairs.json");
    ASSERT_TRUE(file.replaceWithText(juce::JSON::toString(pairs, true)));

    juce::uint32 exitCode = 0;
    const auto python = ZrunPython("import html, json\n"
                                   "for text, page, _ in json.load(open('"
                                       + file.getFullPathName()
                                       + "', encoding='utf-8')):\n"
                                         "    assert html.unescape(page) == text, (text, page)\n"
                                         "print('ok')",
                                   exitCode);
    EXPECT_EQ(python, "ok");

    const auto node = ZrunTool({ "/usr/bin/node", "-e",
                                 "const pairs = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));"
                                 "for (const [text, , script] of pairs) {"
                                 "  if (eval('\"' + script + '\"') !== text || eval(\"'\" + script + \"'\") !== text)"
                                 "    throw new Error(script); }"
                                 "console.log('ok');",
                                 file.getFullPathName() },
                               exitCode);
    EXPECT_EQ(node.trim(), "ok");
}
