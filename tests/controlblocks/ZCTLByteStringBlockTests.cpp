#include "controlblocks/ZCTLBCOMB__CComponent.h"
#include "controlblocks/ZCTLBCONST_CComponent.h"
#include "controlblocks/ZCTLBIF____CComponent.h"
#include "controlblocks/ZCTLByteExtractorComponent.h"
#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunStep.h"

#include "../ZTestSupport.h"
#include "ZByteBlockTestRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ZControlBlockTest;

namespace
{
constexpr int bconstId = 800400;
constexpr int bextraId = 800401;
constexpr int bcombId = 800402;
constexpr int bifId = 800403;
constexpr int bexvarId = 800408;

juce::String hex(const juce::MemoryBlock& bytes)
{
    return ZCTLByteString::Ztext(bytes);
}

juce::MemoryBlock fromHex(const juce::String& text)
{
    return ZCTLByteString::Zparse(text);
}
} // namespace

TEST(ZCTLByteStringTest, cutsAndSearchesStayInsideTheBytesWhateverTheNumbers)
{
    constexpr auto maxPosition = std::numeric_limits<juce::int64>::max();
    constexpr auto minPosition = std::numeric_limits<juce::int64>::min();
    const auto five = fromHex("0102030405");
    const struct
    {
        juce::int64 from, length;
        const char* expected;
    } cuts[] = { { 0, 5, "0102030405" }, { 3, 4, "0405" }, { 1, maxPosition, "02030405" }, { 5, 1, "" },
                 { -1, 3, "" },          { 2, 0, "" },     { 2, -7, "" },               { maxPosition, 1, "" },
                 { minPosition, maxPosition, "" } };
    for (const auto& c : cuts)
        EXPECT_EQ(hex(ZCTLByteString::Zcut(five, c.from, c.length)), c.expected) << c.from << " " << c.length;
    EXPECT_EQ(ZCTLByteString::Zcut({}, 0, 1).getSize(), 0u);

    const struct
    {
        juce::int64 from;
        int value;
        juce::int64 position;
    } finds[] = { { 0, 3, 2 }, { 3, 3, 5 }, { -9, 1, 0 }, { 99, 1, 5 }, { minPosition, 5, 4 } };
    for (const auto& f : finds)
        EXPECT_EQ(ZCTLByteString::Zfind(five, f.from, (juce::uint8) f.value), f.position) << f.from << " " << f.value;

    EXPECT_TRUE(ZCTLByteString::Zsame({}, fromHex("")));
    EXPECT_FALSE(ZCTLByteString::Zsame(fromHex("01"), fromHex("0100")));
    EXPECT_EQ(hex(fromHex("0a0B")), "0a0b");
    EXPECT_EQ(hex({}), "");
}

TEST(ZCTLByteStringTest, onlyAValidValueHoldingBytesIsTaken)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBEXTRA_CComponent> rig(bextraId, 1);
    ASSERT_NE(rig.block, nullptr);
    juce::Array<juce::var> values { juce::var(7), juce::var(juce::MemoryBlock()), juce::var(fromHex("41")) };
    juce::Array<juce::uint8> valid { 1, 1, 0 }, changed { 1, 0, 1 };
    juce::StringArray paths, texts;
    const ZCTLRunStep step(*rig.block, values, valid, changed, paths, texts);
    const auto take = [&](int buffer, juce::MemoryBlock& bytes, bool requireChanged = false) {
        rig.block->ZsetInputBuffer(0, buffer);
        return ZCTLByteString::Ztake(step, 0, bytes, requireChanged);
    };

    juce::MemoryBlock taken = fromHex("ff");
    EXPECT_FALSE(take(0, taken)); // no bytes in the value
    EXPECT_FALSE(take(2, taken)); // not valid
    EXPECT_FALSE(take(1, taken, true)); // not changed
    EXPECT_FALSE(take(9, taken)); // outside the store
    EXPECT_EQ(hex(taken), "ff");
    EXPECT_TRUE(take(1, taken)); // the empty byte string
    EXPECT_EQ(taken.getSize(), 0u);
    EXPECT_EQ(ZCTLByteString::ZfromStored(juce::var("4142")).getSize(), 0u);
}

//==============================================================================
TEST(ZCTLByteStringBlockTest, aConstantIsWrittenWhenPendingAndWhereAnOutputLostItsValue)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBCONST_CComponent> rig(bconstId, 2);
    ASSERT_NE(rig.block, nullptr);
    rig.store(9, 0, 0, juce::MemoryBlock());
    rig.store(9, 1, 0, fromHex("4142"));
    rig.runner->start();

    rig.runner->pass();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/0/0/0=", "9/1/0/0=4142" }));
    EXPECT_EQ(rig.out(0), "");
    EXPECT_EQ(rig.out(1), "4142");
    rig.runner->pass();
    EXPECT_TRUE(rig.runner->ran.empty());

    // An update rewrites every output; one for a channel the block does not have is ignored.
    rig.update(2, 0, "ff");
    rig.update(0, 1, "ff");
    EXPECT_FALSE(rig.block->ZisPending());
    rig.update(1, 0, "4344");
    rig.runner->pass();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/0/0/0=", "9/1/0/0=4344" }));

    // Not pending, only the output that lost its value is written again.
    rig.runner->valid.set(ByteBlockRig<ZCTLBCONST_CComponent>::firstOutput, 0);
    rig.runner->paths.clear();
    rig.runner->texts.clear();
    rig.block->ZprocessControlModule(rig.runner->values, rig.runner->valid, rig.runner->changed, nullptr,
                                     rig.runner->paths, rig.runner->texts);
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/0/0/0=" }));
    rig.runner->stop();
}

TEST(ZCTLByteStringBlockTest, theFixedExtractorCutsInclusiveRangesAndNeverOutsideTheInput)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBEXTRA_CComponent> rig(bextraId, 5);
    ASSERT_NE(rig.block, nullptr);
    // Channel 0 from the stored values, the others by update texts (which saturate to 32 bits).
    rig.store(0, 0, 2, 2);
    rig.store(0, 0, 3, 4);
    rig.runner->start();
    const struct
    {
        int channel;
        const char *from, *to;
    } settings[] = { { 1, "5", "3" }, { 2, "-1", "2" }, { 3, "0", "99999999999" }, { 4, "-99999999999", "99999999999" } };
    for (const auto& s : settings)
    {
        rig.update(s.channel, 2, s.from);
        rig.update(s.channel, 3, s.to);
    }

    const struct
    {
        const char* input;
        std::vector<const char*> outputs;
    } rows[] = { { "010203040506", { "030405", "", "", "010203040506", "" } },
                 { "01020304", { "0304", "", "", "01020304", "" } },
                 { "0102", { "", "", "", "0102", "" } },
                 { "", { "", "", "", "", "" } } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.input);
        rig.in(0, fromHex(row.input));
        rig.runner->pass();
        juce::StringArray expected { juce::String("9/255/0/0=") + row.input };
        for (size_t k = 0; k < row.outputs.size(); ++k)
        {
            expected.add("9/" + juce::String((int) k) + "/0/1=" + row.outputs[k]);
            EXPECT_EQ(rig.out((int) k), row.outputs[k]);
        }
        EXPECT_EQ(rig.reports(), expected);
    }
}

TEST(ZCTLByteStringBlockTest, anExtractorRewritesOnAChangedFlagOrDifferentBytesOnly)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBEXTRA_CComponent> rig(bextraId, 2);
    rig.store(0, 1, 3, 1);
    rig.runner->start();
    rig.runner->pass(); // pending, but no valid input: nothing
    EXPECT_TRUE(rig.runner->paths.isEmpty());

    rig.in(0, fromHex("0a0b"));
    rig.runner->pass();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/255/0/0=0a0b", "9/0/0/1=0a", "9/1/0/1=0a0b" }));

    // The same bytes written again (changed flag set): everything is rewritten and reported.
    rig.in(0, fromHex("0a0b"));
    rig.runner->pass();
    EXPECT_EQ(rig.runner->paths.size(), 3);

    const auto runDirectly = [&rig] {
        rig.runner->paths.clear();
        rig.runner->texts.clear();
        rig.block->ZprocessControlModule(rig.runner->values, rig.runner->valid, rig.runner->changed, nullptr,
                                         rig.runner->paths, rig.runner->texts);
    };
    // Same bytes, changed flag clear, not pending: nothing.
    runDirectly();
    EXPECT_TRUE(rig.runner->paths.isEmpty());
    // Different bytes with the changed flag clear still count as changed.
    rig.runner->values.set(ByteBlockRig<ZCTLBEXTRA_CComponent>::firstInput, fromHex("0c"));
    runDirectly();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/255/0/0=0c", "9/0/0/1=0c", "9/1/0/1=0c" }));
    // A value without bytes is skipped.
    rig.in(0, 12);
    runDirectly();
    EXPECT_TRUE(rig.runner->paths.isEmpty());
    rig.runner->stop();
}

TEST(ZCTLByteStringBlockTest, theVariableExtractorCutsChannelAfterChannel)
{
    constexpr int fixed = 0, variable = 1;
    struct Channel
    {
        int mode;
        const char* width;
        const char* terminator;
    };
    const struct
    {
        std::vector<Channel> channels;
        const char* input;
        std::vector<const char*> outputs;
    } rows[] = {
        // The terminator stays for the next channel.
        { { { variable, "1", "269" }, { fixed, "3", "0" } }, "41420d434445", { "4142", "0d4344" } },
        { { { variable, "1", "13" }, { variable, "1", "13" } }, "41420d43440d", { "4142", "" } },
        // A cut shortened at the end; the next channel starts at the end.
        { { { fixed, "3", "0" }, { fixed, "4", "0" }, { fixed, "2", "0" } }, "0102030405", { "010203", "0405", "" } },
        // Widths below 1 give nothing and do not move the position.
        { { { fixed, "0", "0" }, { fixed, "-5", "0" }, { fixed, "2", "0" } }, "010203", { "", "", "0102" } },
        { { { fixed, "-99999999999", "0" }, { fixed, "99999999999", "0" } }, "0102", { "", "0102" } },
        { { { variable, "1", "0" }, { fixed, "1", "0" }, { variable, "1", "10" } }, "410d42", { "410d42", "", "" } },
        { { { variable, "1", "13" }, { fixed, "1", "0" }, { variable, "1", "10" } }, "410d42", { "41", "0d", "42" } },
        { { { variable, "1", "0" } }, "", { "" } },
    };
    BlockFixture fixture;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.input);
        ByteBlockRig<ZCTLBEXVAR_CComponent> rig(bexvarId, (int) row.channels.size());
        ASSERT_NE(rig.block, nullptr);
        rig.runner->start();
        for (size_t k = 0; k < row.channels.size(); ++k)
        {
            rig.update((int) k, 2, juce::String(row.channels[k].mode));
            rig.update((int) k, 3, row.channels[k].width);
            rig.update((int) k, 4, row.channels[k].terminator);
        }
        rig.in(0, fromHex(row.input));
        rig.runner->pass();
        for (size_t k = 0; k < row.outputs.size(); ++k)
            EXPECT_EQ(rig.out((int) k), row.outputs[k]) << k;
        EXPECT_EQ(rig.runner->paths.size(), 1 + (int) row.outputs.size());
    }

    // The settings from the stored values: the mode as a boolean, the terminator's low byte.
    ByteBlockRig<ZCTLBEXVAR_CComponent> stored(bexvarId, 2);
    stored.store(0, 0, 2, true);
    stored.store(0, 0, 4, 0x10d);
    stored.store(0, 1, 3, 2);
    stored.runner->start();
    stored.in(0, fromHex("41420d434445"));
    stored.runner->pass();
    EXPECT_EQ(stored.out(0), "4142");
    EXPECT_EQ(stored.out(1), "0d43");
}

TEST(ZCTLByteStringBlockTest, theCombinerWritesOnlyWhenEveryInputIsValidAndOneChanged)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBCOMB__CComponent> rig(bcombId, 3);
    ASSERT_NE(rig.block, nullptr);
    rig.runner->start();

    // Input 2 never valid: nothing is written, however the others change or updates arrive.
    for (const char* bytes : { "41", "42", "" })
    {
        rig.in(0, fromHex(bytes));
        rig.in(1, fromHex("0d0a"));
        rig.runner->pass();
        EXPECT_EQ(rig.out(0), "-");
    }
    rig.block->ZupdateControlParameter(255, 0, 1, "ff");
    rig.runner->pass();
    EXPECT_EQ(rig.out(0), "-");

    // Input 2 turns valid (empty): the join is written; a value without bytes adds nothing.
    rig.in(2, juce::MemoryBlock());
    rig.runner->pass();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/2/0/0=", "9/255/0/1=0d0a" }));
    rig.in(0, fromHex("41"));
    rig.in(2, 5);
    rig.runner->pass();
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/0/0/0=41", "9/255/0/1=410d0a" }));

    // Pending alone writes nothing.
    rig.block->ZupdateControlParameter(255, 0, 0, "");
    rig.runner->pass();
    EXPECT_EQ(rig.runner->ran.size(), 1u);
    EXPECT_TRUE(rig.runner->paths.isEmpty());
    rig.runner->stop();
}

TEST(ZCTLByteStringBlockTest, theComparisonMatchesExactlyAndOnlyTheFirstChannel)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBIF____CComponent> rig(bifId, 3);
    ASSERT_NE(rig.block, nullptr);
    rig.store(0, 0, 3, fromHex("4142"));
    rig.store(0, 1, 3, fromHex("4142"));
    rig.runner->start();

    const struct
    {
        const char* input;
        const char* states;
        const char* condition;
    } rows[] = { { "4142", "100", "1" }, { "414243", "000", "0" }, { "41", "000", "0" }, { "", "001", "3" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.input);
        rig.in(0, fromHex(row.input));
        rig.runner->pass();
        juce::StringArray expected { juce::String("9/255/0/0=") + row.input };
        for (int c = 0; c < 3; ++c)
        {
            const bool state = row.states[c] == '1';
            expected.add("9/" + juce::String(c) + "/0/2=" + (state ? "1" : "0"));
            EXPECT_EQ((bool) rig.value(c + 1), state);
        }
        expected.add(juce::String("9/255/0/1=") + row.condition);
        EXPECT_EQ(rig.reports(), expected);
        EXPECT_EQ((double) rig.value(0), juce::String(row.condition).getDoubleValue());
    }

    // Unchanged and not pending: the input is still reported and the last condition written, the
    // comparison is not repeated.
    rig.runner->paths.clear();
    rig.runner->texts.clear();
    rig.block->ZprocessControlModule(rig.runner->values, rig.runner->valid, rig.runner->changed, nullptr,
                                     rig.runner->paths, rig.runner->texts);
    EXPECT_EQ(rig.reports(), juce::StringArray({ "9/255/0/0=", "9/255/0/1=3" }));

    // Parameters 0 and 1 only at block level, 2 and 3 only below N.
    for (const auto& [channel, parameter] : { std::pair { 0, 0 }, std::pair { 0, 1 }, std::pair { 255, 2 },
                                              std::pair { 3, 3 }, std::pair { 255, 4 } })
        rig.update(channel, parameter, "41");
    EXPECT_FALSE(rig.block->ZisPending());
    rig.update(2, 3, "41");
    rig.in(0, fromHex("41"));
    rig.runner->pass();
    EXPECT_EQ((double) rig.value(0), 3.0);
    rig.runner->stop();
}

//==============================================================================
TEST(ZCTLByteStringBlockTest, theLibraryEntriesCarryTheirDisplayOrdersAndTheTerminatorTexts)
{
    LoadedLibraries libraries;
    auto& manager = ZDefinitionLibraryManager::Zget();
    const std::pair<int, int> orders[] = { { 800400, 1400 }, { 800401, 1401 }, { 800408, 1402 }, { 800402, 1403 },
                                           { 800403, 1404 }, { 800404, 1405 }, { 800405, 1406 }, { 800409, 1407 },
                                           { 800406, 1408 }, { 800407, 1409 } };
    for (const auto& [id, order] : orders)
    {
        const auto* definition = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(id));
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_EQ(definition->ZgetDisplayOrder(), order) << id;
    }

    // The display texts of the terminator, generated from the rule by an outside script.
    const char* script = R"(names = {0x00: 'null', 0x0a: '<LF>', 0x0d: '<CR>'}
for v in range(256):
    text = '0x%02x' % v
    if v in names:
        text += ' (' + names[v] + ')'
    elif 0x20 <= v <= 0x7e and v not in (0x22, 0x26, 0x27, 0x28, 0x29):
        text += ' (' + chr(v) + ')'
    print(text))";
    juce::uint32 exitCode = 0;
    const auto expected = juce::StringArray::fromLines(ZrunPython(script, exitCode));
    ASSERT_EQ(exitCode, 0u);
    ASSERT_EQ(expected.size(), 256);

    const auto* bexvar = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(bexvarId));
    ASSERT_NE(bexvar, nullptr);
    const auto* terminator = bexvar->ZgetParameterDefinition(4);
    ASSERT_NE(terminator, nullptr);
    EXPECT_TRUE(terminator->ZhasValueTexts());
    juce::StringArray texts;
    for (const auto& [value, text] : terminator->ZgetValueTexts())
        texts.add(juce::String(value) + " " + text);
    juce::StringArray wanted;
    for (int v = 0; v < expected.size(); ++v)
        wanted.add(juce::String(v) + " " + expected[v]);
    EXPECT_EQ(texts, wanted);
}
