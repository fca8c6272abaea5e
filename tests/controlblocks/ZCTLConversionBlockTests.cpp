#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLConversionComponent.h"
#include "controlblocks/ZCTLRunTime.h"
#include "definitions/ZDSPModuleDefinition.h"

#include "ZByteBlockTestRig.h"
#include "ZLogicBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

using namespace ZControlBlockTest;

namespace
{
constexpr int ltonId = 800501, ltobId = 800502, ntolId = 800503, ntobId = 800504, ntobsId = 800505, btolId = 800506,
              btonId = 800507, bstonId = 800508;

/** What an output holds, as its report would say it: "1"/"0", a number's text, bytes in hex;
    "-" for no value. */
std::string shown(const TestControlRunner& runner, int output)
{
    if (runner.valid[outputBuffer(output)] == 0)
        return "-";
    const auto& value = runner.values.getReference(outputBuffer(output));
    if (const auto* bytes = value.getBinaryData())
        return ZCTLByteString::Ztext(*bytes).toStdString();
    if (value.isBool())
        return ZCTLRunTime::ZlogicText((bool) value).toStdString();
    return ZCTLRunTime::ZnumberText((double) value).toStdString();
}

juce::MemoryBlock textBytes(const char* text)
{
    return juce::MemoryBlock(text, std::strlen(text));
}

juce::MemoryBlock hexBytes(const char* text)
{
    return ZCTLByteString::Zparse(text);
}

std::string hexOf(const char* text)
{
    return ZCTLByteString::Ztext(textBytes(text)).toStdString();
}

/** One block of the library with `channels` channels, started, its settings updated. */
struct Converter
{
    Converter(int definitionId, std::initializer_list<std::pair<int, const char*>> settings, int channels = 1)
        : block(wiredBlock(definitionId, channels)), runner({ block.get() })
    {
        runner.start();
        for (const auto& [parameter, text] : settings)
            block->ZupdateControlParameter(255, 0, (juce::uint8) parameter, text);
    }

    std::string convert(const juce::var& input)
    {
        runner.write(inputBuffer(0), input);
        runner.pass();
        return shown(runner, 0);
    }

    std::unique_ptr<ZCTLCompilableComponent> block;
    TestControlRunner runner;
};
} // namespace

TEST(ZCTLConversionBlockTest, eachBlockConvertsAsItsSettingsSay)
{
    BlockFixture fixture;
    const struct
    {
        int definitionId;
        std::initializer_list<std::pair<int, const char*>> settings;
        juce::var input;
        std::string output;
    } cases[] = {
        { ltonId, { { 2, "5.5" }, { 3, "-1" } }, true, "5.5" },
        { ltonId, { { 2, "5.5" }, { 3, "-1" } }, false, "-1" },
        { ltobId, { { 2, "0a 0b" } }, true, "0a0b" },
        { ltobId, { { 2, "0a 0b" } }, false, "" },
        // Compared in whole thousandths: 1000 = 1000, 999 != 1000, 0 > 0 fails.
        { ntolId, { { 2, "0" }, { 3, "1.0" } }, 1.0004, "1" },
        { ntolId, { { 2, "0" }, { 3, "1.0" } }, 0.9999, "0" },
        { ntolId, { { 2, "2" }, { 3, "0.0005" } }, 0.0009, "0" },
        // 1.001 is 1001 thousandths, though 1.001 x 1000 is 1000.9999999999999 in binary: not
        // equal to 1.0 and above it, as the numeric if-statement answers.
        { ntolId, { { 2, "0" }, { 3, "1.0" } }, 1.001, "0" },
        { ntolId, { { 2, "2" }, { 3, "1.0" } }, 1.001, "1" },
        { ntolId, { { 2, "1" }, { 3, "2" } }, 1.0, "1" },
        { ntolId, { { 2, "3" }, { 3, "2" } }, 2.0, "1" },
        { ntolId, { { 2, "4" }, { 3, "2" } }, 2.0, "0" },
        { ntolId, { { 2, "5" }, { 3, "2" } }, 2.0, "1" },
        { ntolId, { { 2, "6" }, { 3, "2" } }, 2.0, "0" }, // no such operator
        { ntolId, { { 2, "0" }, { 3, "0" } }, std::numeric_limits<double>::quiet_NaN(), "1" }, // NaN truncates to 0
        { ntobId, { { 2, "1" } }, 258.9, "0201" },
        { ntobId, { { 2, "1" }, { 3, "1" } }, 258.9, "0102" },
        { ntobId, { { 2, "0" } }, -1.0, "ff" },
        { ntobId, { { 2, "2" } }, 1.0, "01000000" },
        { ntobId, { { 2, "2" } }, 1e12, "ffffff7f" }, // saturated
        { ntobId, { { 2, "3" } }, 1.0, "0000803f" },
        { ntobId, { { 2, "3" } }, 1e300, "0000807f" }, // beyond a single: infinity
        { ntobId, { { 2, "4" } }, 1.0, "000000000000f03f" },
        { ntobId, { { 2, "4" }, { 3, "1" } }, 1.0, "3ff0000000000000" },
        { ntobId, { { 2, "7" } }, 1.0, "" },
        { ntobsId, { { 2, "2" }, { 3, "0" } }, 3.14159, hexOf("3.14") },
        { ntobsId, { { 2, "2" }, { 3, "8" } }, 3.14159, hexOf("    3.14") },
        { ntobsId, { { 2, "2" }, { 3, "8" }, { 4, "1" } }, 3.14159, hexOf("3.14    ") },
        { ntobsId, { { 2, "2" }, { 3, "2" } }, 3.14159, hexOf("3.14") },
        { ntobsId, { { 2, "0" } }, -2.5, hexOf("-2") }, // to nearest, ties to even, as printf
        // Settings beyond their ranges are taken at the nearest end.
        { ntobsId, { { 2, "1000" }, { 3, "-5" } }, 3.14159, hexOf("3.1415900000") },
        { ntobsId, { { 2, "-3" }, { 3, "1000" } }, 7.0, hexOf("                   7") },
        { btolId, { { 2, "0d 0a" } }, hexBytes("0d0a"), "1" },
        { btolId, { { 2, "0d 0a" } }, hexBytes("0d0a0d0a"), "0" },
        { btolId, {}, juce::MemoryBlock(), "1" },
        { btonId, { { 3, "1" } }, hexBytes("0102"), "513" },
        { btonId, { { 3, "1" }, { 2, "1" } }, hexBytes("0102"), "258" },
        { btonId, { { 3, "1" } }, hexBytes("ffff"), "-1" },
        { btonId, { { 3, "0" } }, hexBytes("80ff"), "-128" },
        { btonId, { { 3, "2" }, { 2, "1" } }, hexBytes("fffffffe"), "-2" },
        { btonId, { { 3, "4" } }, hexBytes("000000000000f03f00"), "1" },
        { btonId, { { 3, "9" } }, hexBytes("01"), "0" },
        { bstonId, { { 2, "0" } }, textBytes("300"), "300" },
        { bstonId, { { 2, "1" } }, textBytes(" 42abc"), "42" },
        { bstonId, { { 2, "2" } }, textBytes("abc"), "0" },
        { bstonId, { { 2, "0" } }, hexBytes("310032"), "1" },
        { bstonId, { { 2, "4" } }, textBytes("2.5e3"), "2500" },
        { bstonId, { { 2, "0" } }, textBytes("99999999999"), "2.14748e+09" }, // saturated to 2147483647
        { bstonId, { { 2, "5" } }, textBytes("12"), "0" },
        { bstonId, { { 2, "4" } }, juce::MemoryBlock(), "0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.definitionId << " on " << c.input.toString());
        Converter converter(c.definitionId, c.settings);
        ASSERT_NE(converter.block, nullptr);
        EXPECT_EQ(converter.convert(c.input), c.output);
    }

    // BSTON's type 3 rounds to single precision.
    Converter single(bstonId, { { 2, "3" } });
    single.convert(textBytes("0.1"));
    EXPECT_EQ((double) single.runner.values[outputBuffer(0)], (double) 0.1f);
}

TEST(ZCTLConversionBlockTest, inputsAreReportedOnAChangeAndOutputsOnEveryTakenInput)
{
    BlockFixture fixture;
    TestClock clock;
    Converter logic(ltonId, { { 2, "5.5" }, { 3, "-1" } }, 2);
    // The stored input state is the last input: a false input is no change.
    play(logic.runner, clock,
         {
             { 0, { { 0, false } }, "9/0/0/1=-1" },
             { 1, { { 0, true } }, "9/0/0/0=1 9/0/0/1=5.5" },
             { 2, { { 0, true } }, "9/0/0/1=5.5" },
             { 3, {}, "-" },
         });
    // An update makes the block take its valid inputs again; parameter 0 moves the last input,
    // parameter 1 only makes it run; channel 255 takes neither.
    logic.block->ZupdateControlParameter(0, 0, ZCTLConversionComponent::inputParameter, "0");
    play(logic.runner, clock, { { 4, {}, "9/0/0/0=1 9/0/0/1=5.5" } });
    logic.block->ZupdateControlParameter(1, 0, ZCTLConversionComponent::outputParameter, "3");
    play(logic.runner, clock, { { 5, {}, "9/0/0/1=5.5" } });
    logic.block->ZupdateControlParameter(255, 0, ZCTLConversionComponent::inputParameter, "0");
    logic.block->ZupdateControlParameter(2, 0, ZCTLConversionComponent::outputParameter, "0");
    EXPECT_FALSE(logic.block->ZisPending());

    // The first number is reported whatever is stored, in fixed notation with three decimals; a
    // number that is not a number is reported every time.
    Converter numbers(ntolId, { { 3, "1.5" } });
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    play(numbers.runner, clock,
         {
             { 10, { { 0, 0.0 } }, "9/0/0/0=0.000 9/0/0/1=0" },
             { 11, { { 0, 1.5 } }, "9/0/0/0=1.500 9/0/0/1=1" },
             { 12, { { 0, 1.5 } }, "9/0/0/1=1" },
             { 13, { { 0, nan } }, "9/0/0/0=nan 9/0/0/1=0" },
             { 14, { { 0, nan } }, "9/0/0/0=nan 9/0/0/1=0" },
         });

    // An input of another kind is not taken.
    Converter bytes(btolId, {});
    play(bytes.runner, clock,
         { { 20, {}, "" }, { 21, { { 0, 7 } }, "" }, { 22, { { 0, hexBytes("01") } }, "9/0/0/0=01 9/0/0/1=0" } });
}

TEST(ZCTLConversionBlockTest, anEmptyBinaryInputEndsTheStepAndAShortOneSkipsItsChannel)
{
    BlockFixture fixture;
    TestClock clock;
    Converter binary(btonId, { { 3, "1" } }, 3);
    play(binary.runner, clock, { { 0, {}, "" } });
    play(binary.runner, clock,
         {
             // Channel 0 empty (as its last input): nothing reported, channels 1 and 2 wait.
             { 1, { { 0, juce::MemoryBlock() }, { 1, hexBytes("0102") }, { 2, hexBytes("0304") } }, "" },
             { 2, { { 1, hexBytes("0102") } }, "9/1/0/0=0102 9/1/0/1=513" },
             { 3, { { 0, hexBytes("01") }, { 2, hexBytes("0304") } }, "9/0/0/0=01 9/2/0/0=0304 9/2/0/1=1027" },
             { 4, { { 0, juce::MemoryBlock() }, { 1, hexBytes("0203") } }, "9/0/0/0=" },
         });
    EXPECT_FALSE(binary.block->ZisPending());
    EXPECT_EQ(binary.runner.written, std::vector<int>());
}

TEST(ZCTLConversionBlockTest, binaryNumbersAndTextsMatchPythonsStructAndFormatting)
{
    // Python draws the cases and computes what they must give, independently of the blocks.
    juce::uint32 exitCode = 0;
    const auto listing = ZrunPython(R"(
import random, struct, math
random.seed(4711)
def clamp32(v):
    if math.isnan(v): return 0
    return max(-2**31, min(2**31 - 1, int(v)))
values = [0.0, -0.0, 1.0, -1.0, 258.9, -258.9, 127.5, -128.7, 65535.9, 2**31 + 5.0, -2**31 - 5.0, 1e-7, 3.4e38]
while len(values) < 100:
    values.append(random.choice([random.uniform(-300, 300), random.uniform(-1e9, 1e9), random.uniform(-1, 1)]))
for v in values:
    for kind in range(5):
        for swap in (0, 1):
            if kind < 3:
                data = struct.pack('<i', clamp32(v))[:(1, 2, 4)[kind]]
            else:
                data = struct.pack(('<f', '<d')[kind - 3], v)
            if swap: data = data[::-1]
            print('B', struct.pack('<d', v).hex(), kind, swap, data.hex())
for n in range(100):
    data = bytes(random.getrandbits(8) for _ in range(random.randint(1, 9)))
    kind, swap = random.randrange(5), random.randrange(2)
    width = (1, 2, 4, 4, 8)[kind]
    if len(data) < width:
        print('N', data.hex(), kind, swap, '-')
        continue
    part = data[:width][::-1] if swap else data[:width]
    value = struct.unpack('<' + 'bhifd'[kind], part)[0]
    print('N', data.hex(), kind, swap, struct.pack('<d', float(value)).hex())
for v in values:
    decimals, width, left = random.randrange(11), random.randrange(21), random.randrange(2)
    text = ('%-*.*f' if left else '%*.*f') % (width, decimals, v)
    print('S', struct.pack('<d', v).hex(), decimals, width, left, text.encode().hex())
)",
                                    exitCode);
    ASSERT_EQ(exitCode, 0u) << listing;

    BlockFixture fixture;
    const auto numberOf = [](const juce::String& hex)
    {
        juce::uint64 bits = 0;
        const auto bytes = hexBytes(hex.toRawUTF8());
        for (size_t n = 0; n < bytes.getSize(); ++n)
            bits |= (juce::uint64)(juce::uint8) bytes[n] << (8 * n);
        return std::bit_cast<double>(bits);
    };
    int checked = 0;
    for (const auto& line : juce::StringArray::fromLines(listing.trim()))
    {
        const auto fields = juce::StringArray::fromTokens(line, " ", "");
        SCOPED_TRACE(line);
        if (fields[0] == "B")
        {
            Converter encoder(ntobId, { { 2, fields[2].toRawUTF8() }, { 3, fields[3].toRawUTF8() } });
            EXPECT_EQ(encoder.convert(numberOf(fields[1])), fields[4].toStdString());
        }
        else if (fields[0] == "N")
        {
            Converter decoder(btonId, { { 3, fields[2].toRawUTF8() }, { 2, fields[3].toRawUTF8() } });
            decoder.convert(hexBytes(fields[1].toRawUTF8()));
            if (fields[4] == "-")
            {
                EXPECT_EQ(decoder.runner.valid[outputBuffer(0)], 0);
            }
            else
            {
                const double expected = numberOf(fields[4]);
                const double got = (double) decoder.runner.values[outputBuffer(0)];
                EXPECT_TRUE(std::bit_cast<juce::uint64>(got) == std::bit_cast<juce::uint64>(expected)
                            || (std::isnan(got) && std::isnan(expected)))
                    << got << " instead of " << expected;
            }
        }
        else
        {
            Converter formatter(
                ntobsId, { { 2, fields[2].toRawUTF8() }, { 3, fields[3].toRawUTF8() }, { 4, fields[4].toRawUTF8() } });
            EXPECT_EQ(formatter.convert(numberOf(fields[1])), fields[5].toStdString());
        }
        ++checked;
    }
    EXPECT_EQ(checked, 100 * 10 + 100 + 100);
}

TEST(ZCTLConversionBlockTest, textOutputIgnoresTheProcessLocale)
{
    const ZScopedCommaLocale commaLocale;
    ASSERT_TRUE(commaLocale.ZisActive()) << commaLocale.ZgetOutput();
    BlockFixture fixture;
    Converter formatter(ntobsId, { { 2, "3" }, { 3, "9" } });
    EXPECT_EQ(formatter.convert(-1234.5678), hexOf("-1234.568"));
    Converter comparison(ntolId, {});
    comparison.convert(2.25);
    EXPECT_EQ(comparison.runner.texts[0], "2.250");
    Converter reader(bstonId, { { 2, "4" } });
    EXPECT_EQ(reader.convert(textBytes("2.5")), "2.5");
}

TEST(ZCTLConversionBlockTest, theLibraryOrdersTheConversionBlocks)
{
    LoadedLibraries libraries;
    const std::pair<int, int> orders[] = { { ltonId, 1501 },  { ltobId, 1502 }, { ntolId, 1505 }, { ntobId, 1507 },
                                           { ntobsId, 1508 }, { btolId, 1509 }, { btonId, 1510 }, { bstonId, 1511 } };
    for (const auto& [id, order] : orders)
    {
        const auto* definition =
            dynamic_cast<const ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(id));
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_EQ(definition->ZgetDisplayOrder(), order) << id;
    }
}
