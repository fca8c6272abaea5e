#include "definitions/ZDSPModuleDefinition.h"

#include "ZNumericBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZControlBlockTest;

namespace
{
constexpr int nconstId = 800300, nrconvId = 800301, naddId = 800304, nsubId = 800305, nmultId = 800306,
              ndivId = 800307;
const double never = std::numeric_limits<double>::quiet_NaN();

/** Writes every input that has a value (inputs given as `never` stay without one). */
void writeInputs(TestControlRunner& runner, const std::vector<double>& inputs)
{
    for (size_t i = 0; i < inputs.size(); ++i)
        if (! std::isnan(inputs[i]))
            runner.write(inputBuffer((int) i), inputs[i]);
}

/** The parameter whose report ends a step that wrote the block's results. */
std::string lastResultReport(int id)
{
    return id == ndivId ? "9/255/0/3=" : id == nsubId ? "9/255/0/2=" : "9/255/0/1=";
}
} // namespace

TEST(ZCTLNumericArithmeticTest, resultsAreWrittenOnlyWhenEveryInputHoldsANumber)
{
    BlockFixture fixture;
    const struct
    {
        int id, channels;
        std::vector<double> inputs;
        std::vector<std::string> reports;
    } cases[] = {
        { naddId, 2, { 1.5, 2.5 }, { "9/0/0/0=1.5", "9/1/0/0=2.5", "9/255/0/1=4" } },
        { nmultId, 2, { 1.5, 2.5 }, { "9/0/0/0=1.5", "9/1/0/0=2.5", "9/255/0/1=3.75" } },
        { naddId, 3, { 1, never, 2 }, { "9/0/0/0=1", "9/2/0/0=2" } },
        { nmultId, 2, { never, 2 }, { "9/1/0/0=2" } },
        { nsubId, 2, { 10, 3, 2 }, { "9/255/0/0=10", "9/0/0/1=3", "9/1/0/1=2", "9/255/0/2=5" } },
        { nsubId, 1, { never, 3 }, { "9/0/0/1=3" } },
        { ndivId, 1, { 7, 2 }, { "9/255/0/0=7", "9/0/0/1=2", "9/255/0/2=3", "9/255/0/3=1" } },
        { ndivId, 1, { -7, 2 }, { "9/255/0/0=-7", "9/0/0/1=2", "9/255/0/2=-3", "9/255/0/3=-1" } },
        { ndivId, 1, { 7, 2.5 }, { "9/255/0/0=7", "9/0/0/1=2.5", "9/255/0/2=2", "9/255/0/3=2" } },
        { ndivId, 1, { 7.5, -2 }, { "9/255/0/0=7.5", "9/0/0/1=-2", "9/255/0/2=-3", "9/255/0/3=1.5" } },
        { ndivId, 2, { 20, 2, 3 }, { "9/255/0/0=20", "9/0/0/1=2", "9/1/0/1=3", "9/255/0/2=3", "9/255/0/3=2" } },
        { ndivId, 1, { never, 2 }, { "9/0/0/1=2" } },
        // A zero divisor (equal to the remembered 0, so not reported) writes nothing.
        { ndivId, 1, { 7, 0 }, { "9/255/0/0=7" } },
        { ndivId, 2, { 7, 4, 0 }, { "9/255/0/0=7", "9/0/0/1=4" } },
        // The integer output holds every 32-bit quotient and nothing beyond.
        { ndivId, 1, { -2147483648.0, 1 }, { "9/255/0/0=-2.14748e+09", "9/0/0/1=1", "9/255/0/2=-2147483648", "9/255/0/3=0" } },
        { ndivId, 1, { 1e12, 1 }, { "9/255/0/0=1e+12", "9/0/0/1=1" } },
        { ndivId, 1, { 1e308, 1e-308 }, { "9/255/0/0=1e+308", "9/0/0/1=1e-308" } },
        // An infinite divisor product would leave a remainder that is not a number.
        { ndivId, 2, { 1, 1e200, 1e200 }, { "9/255/0/0=1", "9/0/0/1=1e+200", "9/1/0/1=1e+200" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << testing::PrintToString(c.inputs));
        auto block = wiredBlock(c.id, c.channels);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->ZgetNumInputPoints(), (int) c.inputs.size());
        TestControlRunner runner({ block.get() });
        runner.start();
        writeInputs(runner, c.inputs);
        runner.pass();
        EXPECT_EQ(reports(runner), c.reports);

        const bool written = c.reports.back().rfind(lastResultReport(c.id), 0) == 0;
        EXPECT_EQ(runner.valid[outputBuffer(0)], written ? 1 : 0);
        if (written && c.id == ndivId)
        {
            // The quotient is an integer value, the remainder a number.
            EXPECT_TRUE(runner.values[outputBuffer(0)].isInt());
            EXPECT_TRUE(runner.values[outputBuffer(1)].isDouble());
        }
    }
}

TEST(ZCTLNumericArithmeticTest, anInputWrittenAgainRewritesTheResultWithoutBeingReported)
{
    BlockFixture fixture;
    const struct
    {
        int id;
        std::vector<double> inputs;
        int rewritten;
        std::vector<std::string> first, again;
    } cases[] = {
        { naddId, { 1.5, 2.5 }, 1, { "9/1/0/0=2.5", "9/255/0/1=4" }, { "9/255/0/1=4" } },
        { nmultId, { 1.5, 2.5 }, 0, { "9/1/0/0=2.5", "9/255/0/1=3.75" }, { "9/255/0/1=3.75" } },
        { nsubId, { 1.5, 3, 2 }, 2, { "9/0/0/1=3", "9/1/0/1=2", "9/255/0/2=-3.5" }, { "9/255/0/2=-3.5" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto block = wiredBlock(c.id, (int) c.inputs.size() - (c.id == nsubId ? 1 : 0));
        // The remembered first input starts from the block's current value, so 1.5 is no change.
        const int firstParameter = 0, firstChannel = c.id == nsubId ? 255 : 0;
        ASSERT_TRUE(block->ZsetCurrentValue(parameterAddress(9, firstChannel, firstParameter), 1.5));
        TestControlRunner runner({ block.get() });
        runner.start();
        writeInputs(runner, c.inputs);
        runner.pass();
        EXPECT_EQ(reports(runner), c.first);

        runner.write(inputBuffer(c.rewritten), c.inputs[(size_t) c.rewritten]);
        runner.pass();
        EXPECT_EQ(reports(runner), c.again);

        // Nothing written: the block does not run; an update makes it run, but it writes nothing.
        runner.pass();
        runner.pass();
        EXPECT_TRUE(runner.ran.empty());
        block->ZupdateControlParameter(255, 0, 0, "9");
        runner.pass();
        EXPECT_EQ(runner.ran.size(), 1u);
        EXPECT_TRUE(runner.paths.isEmpty());
    }
}

TEST(ZCTLNumericArithmeticTest, theCounterCountsOnReleaseAndClampsAfterAStep)
{
    BlockFixture fixture;
    auto counter = wiredBlock(nincDefinitionId, 1);
    ASSERT_NE(counter, nullptr);
    // Step 1 between 0 and 3, starting from 0; the initial value comes from the current values.
    for (const auto& [parameter, value] : { std::pair { 4, 1.0 }, std::pair { 5, 0.0 }, std::pair { 6, 3.0 } })
        ASSERT_TRUE(counter->ZsetCurrentValue(parameterAddress(0, 255, parameter), value));
    TestControlRunner runner({ counter.get() });
    runner.start();

    enum
    {
        reset,
        inc,
        dec
    };
    const auto press = [](int input) { return Pass { { { input, true } }, { "9/255/0/" + std::to_string(input) + "=1" } }; };
    const auto release = [](int input, const char* count) {
        return Pass { { { input, false } }, { "9/255/0/" + std::to_string(input) + "=0", std::string("9/255/0/3=") + count } };
    };
    runPasses(runner, {
        { {}, { "9/255/0/3=0" } }, // the empty output takes the initial value
        { {}, {} },
        press(inc), release(inc, "1"), press(inc), release(inc, "2"), press(inc), release(inc, "3"),
        press(inc), release(inc, "3"), // at the upper limit: written again
        press(reset), release(reset, "0"),
        press(dec), release(dec, "0"),
        // A value written again unchanged is no edge.
        { { { dec, false } }, {} },
    });

    // New settings apply from the next count; an initial value outside the limits stays until a
    // step in their direction.
    counter->ZupdateControlParameter(255, 0, 7, "5");
    counter->ZupdateControlParameter(0, 0, 4, "2");
    runPasses(runner, {
        { {}, {} },
        press(reset), release(reset, "5"),
        press(dec), release(dec, "3"),
        press(inc), release(inc, "3"),
        press(dec), release(dec, "1"), press(dec), release(dec, "0"),
    });

    // Parameters 0 to 3 and channels past the three inputs are not taken.
    for (const auto& [channel, parameter] : { std::pair { 255, 3 }, std::pair { 255, 0 }, std::pair { 3, 4 } })
        counter->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "1");
    EXPECT_FALSE(counter->ZisPending());

    // An output that lost its value takes the initial value again, the count with it.
    runner.valid.set(outputBuffer(0), 0);
    counter->ZupdateControlParameter(255, 0, 7, "2");
    runPasses(runner, { { {}, { "9/255/0/3=2" } }, press(inc), release(inc, "3") });
}

TEST(ZCTLNumericArithmeticTest, constantsAreWrittenAfterStartAndUpdatesOnly)
{
    BlockFixture fixture;
    auto constants = wiredBlock(nconstId, 2);
    ASSERT_NE(constants, nullptr);
    ASSERT_EQ(constants->ZgetNumOutputPoints(), 2);
    ASSERT_TRUE(constants->ZsetCurrentValue(parameterAddress(9, 0, 0), 1.5));
    ASSERT_TRUE(constants->ZsetCurrentValue(parameterAddress(9, 1, 0), -2.0));
    TestControlRunner runner({ constants.get() });
    runner.start();

    runPasses(runner, { { {}, { "9/0/0/0=1.5", "9/1/0/0=-2" } }, { {}, {} } });
    EXPECT_EQ((double) runner.values[outputBuffer(1)], -2.0);

    constants->ZupdateControlParameter(1, 0, 0, "7");
    runPasses(runner, { { {}, { "9/0/0/0=1.5", "9/1/0/0=7" } }, { {}, {} } });

    // Channel 255, a channel past the outputs and another parameter are not taken.
    for (const auto& [channel, parameter] : { std::pair { 255, 0 }, std::pair { 2, 0 }, std::pair { 0, 1 } })
        constants->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "3");
    EXPECT_FALSE(constants->ZisPending());

    // Run without an update, only an output that lost its value is written.
    runner.valid.set(outputBuffer(0), 0);
    juce::StringArray paths, texts;
    constants->ZprocessControlModule(runner.values, runner.valid, runner.changed, nullptr, paths, texts);
    EXPECT_EQ(paths, juce::StringArray({ "/CTL/NCONST_C/7/9/0/0/0" }));
    EXPECT_EQ(runner.valid[outputBuffer(0)], 1);
}

TEST(ZCTLNumericArithmeticTest, theRangeConverterMapsByTheRolesOfItsSettings)
{
    BlockFixture fixture;
    auto converter = wiredBlock(nrconvId, 2);
    ASSERT_NE(converter, nullptr);
    TestControlRunner runner({ converter.get() });
    runner.start();

    const struct
    {
        const char* inputLow;
        const char* inputHigh;
        const char* outputLow;
        const char* outputHigh;
        const char* input;
        const char* output;
    } cases[] = {
        { "0", "10", "0", "100", "5", "50" },    { "0", "10", "0", "100", "-1", "0" },
        { "0", "10", "0", "100", "12", "100" },  { "0", "10", "0", "100", "10", "100" },
        { "0", "10", "100", "0", "2.5", "75" },  { "2", "4", "-1", "1", "3.5", "0.5" },
        // A range without width never divides: low output up to its low end, high output above.
        { "5", "5", "1", "2", "5", "1" },        { "5", "5", "1", "2", "5.5", "2" },
        { "10", "0", "1", "2", "5", "1" },       { "10", "0", "1", "2", "11", "2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputLow << ".." << c.inputHigh << " " << c.input);
        converter->ZupdateControlParameter(255, 0, 2, c.inputLow);
        converter->ZupdateControlParameter(255, 0, 3, c.inputHigh);
        converter->ZupdateControlParameter(0, 0, 4, c.outputLow);
        converter->ZupdateControlParameter(1, 0, 5, c.outputHigh);
        // The remembered input is set too, so the value below is reported.
        converter->ZupdateControlParameter(1, 0, 0, "-99");
        runner.write(inputBuffer(1), juce::String(c.input).getDoubleValue());
        runner.pass();
        EXPECT_EQ(reports(runner),
                  (std::vector<std::string> { std::string("9/1/0/0=") + c.input, std::string("9/1/0/1=") + c.output }));
    }

    // The same value again is converted and written again, not reported; the other channel
    // converts only when its input is written.
    runner.write(inputBuffer(1), 11.0);
    runner.pass();
    EXPECT_EQ(reports(runner), (std::vector<std::string> { "9/1/0/1=2" }));
    EXPECT_EQ(runner.valid[outputBuffer(0)], 0);

    // Remembered values need a channel of the block; channel 255 takes only the settings.
    converter->ZupdateControlParameter(255, 0, 0, "1");
    converter->ZupdateControlParameter(2, 0, 2, "1");
    converter->ZupdateControlParameter(0, 0, 6, "1");
    EXPECT_FALSE(converter->ZisPending());
}

TEST(ZCTLNumericArithmeticTest, numberReportsIgnoreTheProcessLocale)
{
    const ZScopedCommaLocale commaLocale;
    ASSERT_TRUE(commaLocale.ZisActive()) << commaLocale.ZgetOutput();

    BlockFixture fixture;
    const struct
    {
        int id;
        double first, second;
        const char* result;
    } cases[] = { { nmultId, 1.5, 2.5, "3.75" }, { naddId, 1234567, 0, "1.23457e+06" }, { naddId, -0.001, 0, "-0.001" } };
    for (const auto& c : cases)
    {
        auto block = wiredBlock(c.id, 2);
        TestControlRunner runner({ block.get() });
        runner.start();
        writeInputs(runner, { c.first, c.second });
        runner.pass();
        EXPECT_EQ(runner.texts[runner.texts.size() - 1], c.result);
    }

    // Update texts read the decimal point whatever the locale says.
    auto converter = wiredBlock(nrconvId, 1);
    TestControlRunner runner({ converter.get() });
    runner.start();
    for (const auto& [parameter, text] : { std::pair { 2, "0" }, std::pair { 3, "1" }, std::pair { 4, "0" }, std::pair { 5, "2.5" } })
        converter->ZupdateControlParameter(255, 0, (juce::uint8) parameter, text);
    runner.write(inputBuffer(0), 0.5);
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray({ "0.5", "1.25" }));
}

TEST(ZCTLNumericArithmeticTest, theLibraryOrdersTheNumericBlocksAndKeepsTheCounterToOneChannel)
{
    LoadedLibraries libraries;
    auto& manager = ZDefinitionLibraryManager::Zget();
    const std::pair<int, int> orders[] = { { 800300, 1300 }, { 800301, 1301 }, { 800302, 1302 }, { 800303, 1303 },
                                           { 800304, 1304 }, { 800305, 1305 }, { 800306, 1306 }, { 800307, 1307 },
                                           { 800309, 1309 }, { 800311, 1311 }, { 800312, 1312 }, { 800313, 1313 },
                                           { 800314, 1314 } };
    for (const auto& [id, order] : orders)
    {
        auto* block = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(id));
        ASSERT_NE(block, nullptr) << id;
        EXPECT_EQ(block->ZgetDisplayOrder(), order) << id;
        EXPECT_EQ(block->ZgetCategory1(), "CTL_NUMERICS") << id;
    }
    auto* counter = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(nincDefinitionId));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ZgetInputChannelChoices(), juce::Array<int> { 1 });
    EXPECT_EQ(counter->ZgetOutputChannelChoices(), juce::Array<int>());
}
