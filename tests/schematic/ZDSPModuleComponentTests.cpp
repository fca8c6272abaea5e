#include "app/ZNamedResources.h"
#include "app/ZUniqueName.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZObjectPropertySet.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZDSPCompilableComponent.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
constexpr int customFIR = 66;
constexpr int fir = 65;
constexpr int roomCombiner = 125;
constexpr int echoCanceller = 151;
constexpr int delay = 1001;

/** The seed catalogue loaded for the test. */
struct Catalogue
{
    Catalogue() { EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries()); }
    ~Catalogue() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    static std::unique_ptr<ZDSPCompilableComponent> module(int type, int inputs = 1)
    {
        auto made = make<ZDSPCompilableComponent>(type);
        EXPECT_NE(made, nullptr) << type;
        if (made != nullptr)
        {
            made->ZsetInputChannelCount(inputs);
            EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        }
        return made;
    }

    static std::unique_ptr<ZDSPCompilableComponent> loaded(const std::string& text)
    {
        auto made = make<ZDSPCompilableComponent>(ZBaseObject::ZreadDefinitionID(*parse(text)));
        if (made == nullptr || ! made->ZloadXML(*parse(text)))
            return nullptr;
        return made;
    }
};
} // namespace

TEST(ZDSPModuleComponentTest, bandCountOfNewSavedAndCraftedModules)
{
    Catalogue catalogue;
    auto fresh = Catalogue::module(customFIR);
    EXPECT_EQ(fresh->ZgetFrequencyCount(), 1);
    EXPECT_EQ(fresh->ZgetAuxCount(), 1);
    EXPECT_EQ(Catalogue::module(delay)->ZgetFrequencyCount(), 0);

    // NUM_FRQ sizes the value list: a saved count outside 0 .. the largest band choice (12) is
    // clamped with a log line.
    struct Case
    {
        const char* attribute;
        int expected;
        bool logs;
    };
    const Case cases[] = { { "", 0, false }, { " NUM_FRQ=\"8\"", 8, false }, { " NUM_FRQ=\"-3\"", 0, true },
                           { " NUM_FRQ=\"13\"", 12, true }, { " NUM_FRQ=\"2000000000\"", 12, true } };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        auto module = Catalogue::loaded(std::string("<COMPONENT DEF_ID=\"66\"") + c.attribute + "/>");
        ASSERT_NE(module, nullptr) << c.attribute;
        EXPECT_EQ(module->ZgetFrequencyCount(), c.expected) << c.attribute;
        EXPECT_EQ(module->ZgetAuxCount(), c.expected) << c.attribute;
        const auto lines = log.lines();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("NUM_FRQ") != std::string::npos; }),
                  c.logs)
            << c.attribute;
        const int values = module->ZgetCurrentValues() != nullptr ? module->ZgetCurrentValues()->ZgetNumValues() : 0;
        EXPECT_LE(values, 64 * 12) << c.attribute;
    }
}

TEST(ZDSPModuleComponentTest, writesLoadsAndWritesAgainTheSameBytes)
{
    Catalogue catalogue;
    auto module = Catalogue::module(customFIR, 2);
    module->ZsetName("FIR <main>");
    module->ZsetValid(false);
    module->ZsetCore(1);
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(module->Zadd3rdPartyConfig(ZSchematicTest::address(0, 1, 0, 1), "Bypass & 2", names, count));
    module->zcreateEmptyPreset(3);
    ASSERT_TRUE(module->ZsetPresetValue(3, 0, 1, 0, 1, true));
    ASSERT_TRUE(module->ZcopyPreset(3, 17));

    const auto first = written(*module);
    EXPECT_EQ(xmllintComplaint(first), "");
    EXPECT_NE(first.find("<COMPONENT DEF_ID=\"66\""), std::string::npos) << first;
    EXPECT_NE(first.find(" NUM_FRQ=\"1\" INVALID=\"TRUE\""), std::string::npos) << first;
    EXPECT_NE(first.find(" CORE=\"1\" MIPS=\"0\" Memory=\"0 0 0 0 0 0 0 \""), std::string::npos) << first;
    EXPECT_NE(first.find("<DSP_3RDPARTY_LIST"), std::string::npos) << first;
    EXPECT_NE(first.find("<PRESET DEF_ID=\"230000\" ID=\"17\""), std::string::npos) << first;

    auto reloaded = Catalogue::loaded(first);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->ZisValid());
    EXPECT_TRUE(reloaded->Zhas3rdPartyEntries());
    EXPECT_EQ(written(*reloaded), first);

    // Only the text "TRUE" makes a module invalid; only the first list is read.
    auto other = Catalogue::loaded("<COMPONENT DEF_ID=\"1001\" INVALID=\"true\"><DSP_3RDPARTY_LIST DEF_ID=\"230003\"/>"
                                   "<DSP_3RDPARTY_LIST DEF_ID=\"230003\"><DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"1\" N=\"x\"/>"
                                   "</DSP_3RDPARTY_LIST></COMPONENT>");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->ZisValid());
    EXPECT_FALSE(other->Zhas3rdPartyEntries());
    EXPECT_EQ(written(*other).find("INVALID"), std::string::npos);
}

TEST(ZDSPModuleComponentTest, buffersByPointKindFromTheCurrentAllocators)
{
    Catalogue catalogue;
    auto module = Catalogue::module(delay);
    ZUniqueTolvenAudioIOBufferID audio(4096);
    ZUniqueTolvenLogicIOBufferID logic(0);
    ZScopedIOBufferAllocators scope(audio, logic);

    juce::uint16 highestAudio = 0, highestLogic = 0;
    EXPECT_EQ(module->ZgetNextIOBuffer(0, highestAudio, highestLogic), 4098);
    EXPECT_EQ(module->ZgetNextIOBuffer(1, highestAudio, highestLogic), 2);
    EXPECT_EQ(module->ZgetNextIOBuffer(6, highestAudio, highestLogic), 3);
    EXPECT_EQ(module->ZgetEmptyInputIOBuffer(0, highestAudio, highestLogic), 4096);
    EXPECT_EQ(module->ZgetEmptyOutputIOBuffer(6, highestAudio, highestLogic), 1);
    EXPECT_EQ(highestAudio, 4098);
    EXPECT_EQ(highestLogic, 3);

    for (const int kind : { 2, 3, 4, 5, 7, 8, 9 })
    {
        ZLogCapture log;
        EXPECT_EQ(module->ZgetNextIOBuffer(kind, highestAudio, highestLogic), 0) << kind;
        EXPECT_EQ(module->ZgetEmptyInputIOBuffer(kind, highestAudio, highestLogic), 0) << kind;
        module->ZreleaseIOBuffer(kind, 5);
        EXPECT_TRUE(logged(log, "ZDSPModuleComponent::ZgetNextIOBuffer: Invalid point type!"));
        EXPECT_TRUE(logged(log, "ZDSPModuleComponent::ZreleaseIOBuffer: Invalid point type!"));
    }
    EXPECT_EQ(highestAudio, 4098);

    // Handed out until none is left (an allocator starting near the top): never 0xFFF4 or above,
    // then 0xFFFF, which the counter keeps as the record of the exhaustion.
    ZUniqueTolvenAudioIOBufferID nearlyFull(0xFFE0);
    ZUniqueAudioIOBufferID::ZsetCurrent(&nearlyFull);
    juce::uint16 last = 0;
    {
        ZLogCapture log;
        for (juce::uint16 buffer = 0; buffer != 0xFFFF; buffer = module->ZgetNextIOBuffer(0, highestAudio, highestLogic))
            last = buffer;
        EXPECT_TRUE(logged(log, "ZUniqueAudioIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"));
    }
    EXPECT_EQ(last, 0xFFF3);
    EXPECT_EQ(highestAudio, 0xFFFF);
    ZUniqueAudioIOBufferID::ZsetCurrent(&audio);

    EXPECT_EQ(module->ZgetParamProcessorKind(4), 2);
    for (const int valueType : { 0, 1, 2, 3, 5 })
        EXPECT_EQ(module->ZgetParamProcessorKind(valueType), 0);
    EXPECT_NE(dynamic_cast<ZDSPComponentEditingAttributes*>(module->ZgetEditingAttributes()), nullptr);
}

TEST(ZDSPModuleComponentTest, thirdPartyListLimitFollowsTheDSPType)
{
    Catalogue catalogue;
    for (const auto& [dspType, limit] : { std::pair { 0, 100 }, { 1, 1000 }, { 2, 1000 } })
    {
        auto module = Catalogue::module(delay, 64);
        module->ZsetDSPType(dspType);
        ZUniqueName names;
        int count = 0;
        int added = 0;
        for (int channel = 0; channel < 64; ++channel)
            for (int parameter = 0; parameter < 20; ++parameter)
                added += module->Zadd3rdPartyConfig(ZSchematicTest::address(0, channel, 0, parameter),
                                                    "c" + juce::String(channel) + "p" + juce::String(parameter), names, count)
                             ? 1 : 0;
        EXPECT_EQ(added, limit) << dspType;
        juce::String name;
        EXPECT_TRUE(module->Zget3rdPartyControlName(ZSchematicTest::address(0, 0, 0, 1), name));
        EXPECT_EQ(name, "c0p1");

        int total = 5;
        module->Zcount3rdPartyEntries(total);
        EXPECT_EQ(total, 5 + limit);
        EXPECT_TRUE(module->Zremove3rdPartyConfig(-1, names, count));
        EXPECT_FALSE(module->Zhas3rdPartyEntries());
    }
}

TEST(ZDSPModuleComponentTest, coefficientsImportedIntoACustomFIRShowInItsRows)
{
    Catalogue catalogue;
    auto module = Catalogue::module(customFIR);
    module->ZmarkModified(false);
    juce::MemoryBlock coefficients(1024 * 4, true);
    EXPECT_TRUE(module->ZimportConfigData(6, coefficients));
    EXPECT_TRUE(module->ZisModified());
    EXPECT_FALSE(module->ZimportConfigData(41, coefficients));

    ZObjectPropertySet properties;
    module->ZfillPropertyList(properties, true, true);
    ASSERT_TRUE(properties.ZhasValue(182));
    EXPECT_EQ((int) properties.ZgetSlot(182)->ZgetValue(), 1024);
    EXPECT_TRUE(properties.ZhasValue(180));
    EXPECT_TRUE(properties.ZhasValue(181));
    EXPECT_FALSE(properties.ZhasValue(12));

    // The band count row regenerates the values for the new aux dimension.
    ASSERT_TRUE(module->ZsetPropertyValue(180, 4));
    EXPECT_EQ(module->ZgetAuxCount(), 4);

    auto canceller = Catalogue::module(echoCanceller);
    EXPECT_TRUE(canceller->ZimportConfigData(41, coefficients));
    ZObjectPropertySet cancellerRows;
    canceller->ZfillPropertyList(cancellerRows, true, true);
    EXPECT_TRUE(cancellerRows.ZhasValue(211));
}

// Figures worked out from the catalogue's family values and the cost tables; capacities of 10^6
// MIPS and 10^5 words make the percentages exact decimal fractions of the costs.
TEST(ZDSPModuleComponentTest, resourceCostsFollowTablesAndFormulas)
{
    Catalogue catalogue;
    const ZDSPCompilableComponent::MemoryFigures capacities { 100000, 100000, 100000, 100000, 100000, 100000, 100000 };
    struct Case
    {
        const char* name;
        int type, dspType, inputs, bands, rate;
        juce::uint32 mips;
        ZDSPCompilableComponent::MemoryFigures memory;
        const char* logLine;
    };
    const char* const fir = "ZDSPCompilableComponent::ZcalculateModuleResource: FIR exceed number of Frequency Band :!";
    const char* const room = "ZDSPCompilableComponent::ZcalculateModuleResource: Room combiner exceed number of channels :!";
    const Case cases[] = {
        { "FIR, one channel and band: first-channel figures", 65, 1, 1, 1, 0, 24, { 512, 0, 512, 0, 0, 0, 0 }, "" },
        { "FIR, 2 channels of 4 bands, double rate", 65, 1, 2, 4, 1, 2 * 2 * 16866, { 2 * 531, 0, 2 * 518, 0, 0, 0, 0 }, "" },
        { "FIR, one channel of 2 bands: odd memory raised", 65, 2, 1, 2, 0, 8674, { 276, 0, 262, 0, 0, 0, 0 }, "" },
        { "FIR, 12 bands", 66, 1, 1, 12, 0, 131554, { 4116, 0, 4102, 0, 0, 0, 0 }, "" },
        { "FIR on the Quarvine family: no table", 65, 0, 2, 4, 0, 0, { 0, 0, 0, 0, 0, 0, 0 }, "" },
        { "FIR, 13 bands: logged, the last row", 65, 1, 1, 13, 1, 2 * 131554, { 4116, 0, 4102, 0, 0, 0, 0 }, fir },
        { "FIR, 0 bands and 2 channels: logged, never read before the table", 65, 1, 2, 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0 }, fir },
        { "room combiner, 3 channels, quadruple rate", 125, 1, 3, 0, 2, 4 * 13049, { 548, 0, 0, 0, 0, 0, 0 }, "" },
        { "room combiner, 32 channels on Quarvine", 125, 0, 32, 0, 0, 172200, { 8378, 0, 0, 0, 0, 0, 0 }, "" },
        { "room combiner, 33 channels: last row scaled", 125, 1, 33, 0, 0, 175725, { 8640, 0, 0, 0, 0, 0, 0 }, room },
        { "room combiner, 40 channels, double rate", 125, 1, 40, 0, 1, 2 * 213000, { 10474, 0, 0, 0, 0, 0, 0 }, room },
        { "delay, memory 7 doubles with the rate", 1001, 1, 1, 0, 1, 2 * 2, { 0, 0, 0, 0, 0, 0, 2 * 4800 }, "" },
        { "delay, 3 channels by formula", 1001, 1, 3, 0, 0, 2 * 1 + 1 + 1, { 0, 0, 0, 0, 0, 0, 3 * 4800 }, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto module = Catalogue::module(c.type, c.inputs);
        module->ZsetDSPType(c.dspType);
        module->ZsetFrequencyCount(c.bands);
        ZLogCapture log;
        module->ZcalculateModuleResource(1000000, capacities, c.rate);
        juce::uint32 mips = 0;
        ZDSPCompilableComponent::MemoryFigures memory {};
        module->ZgetResources(mips, memory);
        EXPECT_EQ(mips, c.mips);
        EXPECT_EQ(memory, c.memory);
        EXPECT_DOUBLE_EQ(module->ZgetMIPSPercent(), c.mips / 10000.0);
        EXPECT_DOUBLE_EQ(module->ZgetMemoryPercent(1), c.memory[0] / 1000.0);
        if (*c.logLine != 0)
        {
            EXPECT_TRUE(logged(log, c.logLine + std::to_string(c.type == 125 ? c.inputs : c.bands)));
        }
    }
}

TEST(ZDSPModuleComponentTest, savedCostsAreSixSignificantDigitsAsPrintfWritesThem)
{
    Catalogue catalogue;
    auto module = Catalogue::module(fir, 3);
    module->ZsetDSPType(1);
    module->ZsetFrequencyCount(8);
    module->ZcalculateModuleResource(16220000, { 160000, 7, 48000, 1, 1, 1, 3 }, 0);
    const auto text = written(*module);
    const auto element = parse(text);
    ASSERT_NE(element, nullptr);

    juce::uint32 mips = 0;
    ZDSPCompilableComponent::MemoryFigures memory {};
    module->ZgetResources(mips, memory);
    juce::String script = "print('%g' % (" + juce::String(mips) + " / 16220000 * 100))\n"
                          "print(''.join('%g ' % (v / c * 100) for v, c in zip([";
    for (const auto value : memory)
        script << juce::String(value) << ",";
    script << "], [160000, 7, 48000, 1, 1, 1, 3])) + '|')\n";
    juce::uint32 exitCode = 1;
    const auto lines = juce::StringArray::fromLines(ZrunPython(script, exitCode).trimEnd());
    ASSERT_EQ(exitCode, 0u);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(element->getStringAttribute("MIPS"), lines[0]);
    EXPECT_EQ(element->getStringAttribute("Memory") + "|", lines[1]);
    EXPECT_EQ(element->getStringAttribute("CORE"), "0");

    auto reloaded = Catalogue::loaded(text);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(written(*reloaded), text);
}

// The parameter defaults of the custom FIR filter: a unit impulse of the default 1024 taps, and the
// filter not bypassed. A new block of the resource's layout takes them; another layout keeps the
// definition's defaults.
TEST(ZDSPModuleComponentTest, newCustomFIRTakesItsParameterDefaultsResource)
{
    Catalogue catalogue;
    int size = 0;
    const char* bytes = ZgetNamedResource("CFIR___0_Param_xml", size);
    ASSERT_NE(bytes, nullptr);
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("defaults.xml");
    ASSERT_TRUE(file.replaceWithData(bytes, (size_t) size));
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;

    auto module = Catalogue::module(customFIR);
    juce::var coefficients;
    ASSERT_TRUE(module->ZgetCurrentValue(ZSchematicTest::address(0, 255, 0, 6), coefficients));
    ASSERT_NE(coefficients.getBinaryData(), nullptr);
    ASSERT_EQ(coefficients.getBinaryData()->getSize(), 4096u);
    float first = 0.0f;
    std::memcpy(&first, coefficients.getBinaryData()->getData(), sizeof(first));
    EXPECT_EQ(first, 1.0f);

    // The same defaults come back from the file the block exports (the frame names the version).
    juce::String error;
    const auto exported = folder.ZgetChildFile("exported.xml");
    ASSERT_TRUE(module->ZexportCurrentValueToFile(exported, error)) << error;
    const auto body = [](const juce::File& f) { return f.loadFileAsString().fromFirstOccurrenceOf("<DSP_PARAMETER", true, false); };
    EXPECT_EQ(body(exported), body(file));

    auto stereo = Catalogue::module(customFIR, 2);
    ASSERT_TRUE(stereo->ZgetCurrentValue(ZSchematicTest::address(0, 255, 0, 6), coefficients));
    EXPECT_EQ(coefficients.getBinaryData() != nullptr ? coefficients.getBinaryData()->getSize() : 0u, 0u);
}

TEST(ZDSPModuleComponentTest, presetCopiesPasteAndClone)
{
    Catalogue catalogue;
    auto module = Catalogue::module(delay, 2);
    module->zcreateEmptyPreset(1);
    ASSERT_TRUE(module->ZsetPresetValue(1, 0, 1, 0, 0, 250));

    struct Case
    {
        int from, to;
        bool answer;
        bool targetHolds;
    };
    const Case cases[] = { { 1, 2, true, true },     // a copy with the same values
                           { 5, 2, true, false },    // a missing source deletes the target
                           { 1, 200, false, false }, // no such target
                           { 300, 3, true, false } };
    for (const auto& c : cases)
    {
        module->zcreateEmptyPreset(3);
        EXPECT_EQ(module->ZcopyPreset(c.from, c.to), c.answer) << c.from << ">" << c.to;
        EXPECT_EQ(module->ZpresetHasValue(c.to, ZSchematicTest::address(0, 1, 0, 0)), c.targetHolds) << c.from << ">" << c.to;
    }

    // Pasting needs a block of the same definition and layout; it changes the values the block has.
    ASSERT_TRUE(module->ZsetCurrentValue(ZSchematicTest::address(0, 1, 0, 0), 480));
    ASSERT_TRUE(module->ZcopyParametersToBuffer());
    auto same = Catalogue::module(delay, 2);
    auto wider = Catalogue::module(delay, 3);
    same->ZmarkModified(false);
    EXPECT_TRUE(same->ZpasteParameters());
    juce::var value;
    EXPECT_TRUE(same->ZgetCurrentValue(ZSchematicTest::address(0, 1, 0, 0), value));
    EXPECT_EQ((int) value, 480);
    EXPECT_TRUE(same->ZisModified());
    EXPECT_FALSE(wider->ZpasteParameters());
    EXPECT_TRUE(wider->ZgetCurrentValue(ZSchematicTest::address(0, 1, 0, 0), value));
    EXPECT_EQ((int) value, 0);

    // A clone takes validity, band count, 3rd-party list, core and costs.
    auto filter = Catalogue::module(fir, 2);
    filter->ZsetValid(false);
    filter->ZsetFrequencyCount(8);
    filter->ZsetCore(2);
    filter->ZsetDSPType(1);
    filter->ZcalculateModuleResource(1000000, { 1, 1, 1, 1, 1, 1, 1 }, 0);
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(filter->Zadd3rdPartyConfig(ZSchematicTest::address(0, 0, 0, 1), "FIR bypass", names, count));
    auto copy = make<ZDSPCompilableComponent>(fir);
    filter->ZobjectClone(*copy, true);
    EXPECT_FALSE(copy->ZisValid());
    EXPECT_EQ(copy->ZgetFrequencyCount(), 8);
    EXPECT_EQ(copy->ZgetCore(), 2);
    EXPECT_DOUBLE_EQ(copy->ZgetMIPSPercent(), filter->ZgetMIPSPercent());
    juce::String name;
    EXPECT_TRUE(copy->Zget3rdPartyControlName(ZSchematicTest::address(0, 0, 0, 1), name));
    EXPECT_EQ(name, "FIR bypass");
}

namespace
{
/** The words of core 0 of the image from a byte position to another. */
std::vector<int> recordWords(const ZDSPZanvorNetlist& netlist, juce::uint16 from, juce::uint16 to)
{
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    std::vector<int> words;
    for (juce::uint32 at = from; image != nullptr && at + 1 < to && at + 1 < size; at += 2)
        words.push_back((image[at] << 8) | image[at + 1]);
    return words;
}
} // namespace

TEST(ZDSPModuleComponentTest, moduleRecordsOfTheNetlist)
{
    Catalogue catalogue;
    const int meter = 1;
    struct Case
    {
        const char* name;
        int type, channels, shownChannels;
        bool remap;
        std::vector<int> words;
        int unmatched;
    };
    // Inputs get buffers 4100 + i, outputs 5 + i and 4199 + i by turns; the audio remap table
    // holds 4100 and 4200.
    const Case cases[] = {
        { "two channels, remap off", delay, 2, 2, false, { 1001, 2, 2, 0, 4100, 5, 4101, 4200 }, 0 },
        { "two channels, remap on: a missing entry is 0", delay, 2, 2, true, { 1001, 2, 2, 0, 7, 5, 0, 9 }, 0 },
        { "odd word count closed by a 0 word", meter, 1, 1, false, { 1, 1, 0, 0, 4100, 0 }, 0 },
        { "even word count needs none", meter, 2, 2, false, { 1, 2, 0, 0, 4100, 4101 }, 0 },
        { "declared points the module lacks: logged, no word", delay, 1, 3, false, { 1001, 1, 1, 0, 4100, 5 }, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto module = Catalogue::module(c.type, c.channels);
        for (int i = 0; i < module->ZgetNumInputPoints(); ++i)
            dynamic_cast<ZCompilableIO*>(module->ZgetInputPoint(i))->ZsetIOBuffer((juce::uint16) (4100 + i));
        for (int i = 0; i < module->ZgetNumOutputPoints(); ++i)
            dynamic_cast<ZCompilableIO*>(module->ZgetOutputPoint(i))->ZsetIOBuffer((juce::uint16) (i % 2 == 0 ? 5 + i : 4199 + i));
        module->ZsetInputChannelCount(c.shownChannels); // without rebuilding the points

        ZDSPTolvenNetlist netlist;
        netlist.ZinitializeNetlistHeader(77, 1);
        const auto start = netlist.ZgetNetlistPos(0);
        const ZDSPCompilableComponent::BufferRemap audio { { 4100, 7 }, { 4200, 9 } };
        ZLogCapture log;
        const auto end = module->ZwriteNetlistData(&netlist, c.remap, audio, {});
        EXPECT_EQ(recordWords(netlist, start, end), c.words);
        EXPECT_EQ(end % 4, 0);
        const auto lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("unmatch") != std::string::npos; }),
                  c.unmatched);
    }
    EXPECT_EQ(Catalogue::module(delay)->ZwriteNetlistData(nullptr, false, {}, {}), 0);
}

namespace
{
/** The owning device of a module as far as 3rd-party requests go: records them and answers as told. */
class TestOwningDevice : public ZComponent
{
public:
    bool ZsetThirdPartyControl(int address, juce::uint16 deviceCompId, juce::uint16 moduleCompId, const juce::String& name) override
    {
        calls.add("set " + juce::String(address) + " " + juce::String(deviceCompId) + " " + juce::String(moduleCompId) + " " + name);
        return answer;
    }
    bool ZremoveThirdPartyControl(int address, juce::uint16 deviceCompId, juce::uint16 moduleCompId) override
    {
        calls.add("remove " + juce::String(address) + " " + juce::String(deviceCompId) + " " + juce::String(moduleCompId));
        return answer;
    }
    juce::StringArray calls;
    bool answer = true;
};
} // namespace

TEST(ZDSPModuleComponentTest, thirdPartyRequestsGoUpToTheOwningDevice)
{
    Catalogue catalogue;
    TestOwningDevice device;
    auto module = make<ZDSPCompilableComponent>(delay, &device);
    ASSERT_NE(module, nullptr);
    module->ZsetCompID(42);
    EXPECT_TRUE(module->ZrequestAdd3rdPartyConfig(ZSchematicTest::address(0, 1, 0, 2), "Bypass 2"));
    EXPECT_TRUE(module->ZrequestRemove3rdPartyConfig(-1));
    device.answer = false;
    EXPECT_FALSE(module->ZrequestRemove3rdPartyConfig(ZSchematicTest::address(0, 1, 0, 2)));
    EXPECT_EQ(device.calls, juce::StringArray({ "set 65538 0 42 Bypass 2", "remove -1 0 42", "remove 65538 0 42" }));

    // Without an owner nobody answers.
    EXPECT_FALSE(Catalogue::module(delay)->ZrequestAdd3rdPartyConfig(1, "x"));
}

TEST(ZDSPModuleComponentTest, sampleRateProcessorAndParameterQueries)
{
    Catalogue catalogue;
    struct Case
    {
        int type, rate;
        const char* processor;
        bool rateAllowed, processorSupported;
    };
    // The echo canceller excludes rates 1 and 2 and one Quarvine processor; the room combiner
    // lists the processors it runs on.
    const Case cases[] = { { echoCanceller, 0, "TOLVEN_DSP_2C", true, true },
                           { echoCanceller, 2, "QUARVINE_DSP_21K", false, false },
                           { roomCombiner, 1, "TOLVEN_DSP_2C", true, true },
                           { roomCombiner, 1, "QUARVINE_DSP_21K", true, false },
                           { roomCombiner, 1, "", true, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.processor);
        auto rate = Catalogue::module(c.type);
        EXPECT_EQ(rate->ZcheckSampleRate(c.rate), c.rateAllowed);
        EXPECT_EQ(rate->ZisValid(), c.rateAllowed);
        auto processor = Catalogue::module(c.type);
        EXPECT_EQ(processor->ZcheckProcessor(c.processor), c.processorSupported);
        EXPECT_EQ(processor->ZisValid(), c.processorSupported);
    }
    ZDSPCompilableComponent bare; // no definition: false, the flag kept
    EXPECT_FALSE(bare.ZcheckSampleRate(0));
    EXPECT_FALSE(bare.ZcheckProcessor("TOLVEN_DSP_2C"));
    EXPECT_TRUE(bare.ZisValid());
    EXPECT_EQ(bare.ZisSignalSource(), 99);

    auto module = Catalogue::module(delay);
    EXPECT_EQ(module->ZgetComponentKindMask() & ZDSPModuleComponent::dspModuleKind, ZDSPModuleComponent::dspModuleKind);
    EXPECT_EQ(module->ZisSignalSource(), 0);
    double realMaximum = 0, realMinimum = 0;
    int rawMaximum = 0, rawMinimum = 0;
    juce::String unit;
    EXPECT_TRUE(module->ZgetParameterRange(0, realMaximum, realMinimum, rawMaximum, rawMinimum, unit));
    EXPECT_EQ(rawMaximum, 1000);
    EXPECT_EQ(rawMinimum, 0);
    EXPECT_DOUBLE_EQ(realMaximum, 100.0);
    EXPECT_EQ(unit, "ms");
    EXPECT_EQ(module->ZgetParameterName(2), "Bypass");
    EXPECT_FALSE(module->ZgetParameterRange(99, realMaximum, realMinimum, rawMaximum, rawMinimum, unit));
    EXPECT_EQ(rawMaximum, 0);
    EXPECT_EQ(unit, "");
    EXPECT_EQ(module->ZgetParameterName(99), "");
}

TEST(ZDSPModuleComponentTest, thirdPartyExposuresGoIntoTheConfigurationImage)
{
    Catalogue catalogue;
    auto module = Catalogue::module(delay, 2);
    module->ZsetCompID(42);
    module->ZsetDSPType(1);
    ZDSPTolven3rdPartyControlConfig image;
    image.ZallocateConfigData();
    EXPECT_TRUE(module->Zwrite3rdPartyControlConfigData(&image)); // no list: nothing to write
    EXPECT_TRUE(module->Zwrite3rdPartyControlConfigData(nullptr));
    EXPECT_EQ(image.ZgetConfigEntryCount(), 0);

    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(module->Zadd3rdPartyConfig(ZSchematicTest::address(0, 1, 0, 2), "Bypass 2", names, count));
    ASSERT_TRUE(module->Zadd3rdPartyConfig(ZSchematicTest::address(0, 0, 0, 0), "Delay 1", names, count));
    EXPECT_TRUE(module->Zwrite3rdPartyControlConfigData(&image));
    EXPECT_EQ(image.ZgetConfigEntryCount(), 2);

    ZLogCapture log;
    EXPECT_FALSE(module->Zwrite3rdPartyControlConfigData(nullptr));
    EXPECT_TRUE(logged(log, "ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData: Cannot obtain Module Definition. "
                            "3rd party control config build failed"));
}

namespace
{
/** Multi-frequency definitions in place of the catalogue's room combiner (125) and of a plain
    module type (1003): band choices 2, 4 and 8. */
class MultiFrequencyAccess : public ZForwardingDefinitionAccess
{
public:
    MultiFrequencyAccess()
    {
        for (const char* xml :
             { R"(<DEFINITION ID="125" NAME="TSTROOM0" IS_MULTI_FREQUENCY="TRUE"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"></IO>
                    <DSP_FREQUENCY FRQ_8="TRUE" FRQ_2="TRUE" FRQ_4="TRUE"></DSP_FREQUENCY>
                    <DSP_PARAMETER ID="0" NAME="Gain" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="AUX"></DSP_PARAMETER></DEFINITION>)",
               R"(<DEFINITION ID="1003" NAME="TSTBAND0" IS_MULTI_FREQUENCY="TRUE"><IO G_1_T_0_IN="1" IN_1_TO_64="TRUE"></IO>
                    <DSP_FREQUENCY FRQ_4="TRUE" FRQ_2="TRUE"></DSP_FREQUENCY></DEFINITION>)" })
        {
            auto definition = ZSchematicTest::makeModuleDefinition(xml);
            definitions[definition->ZgetID()] = std::move(definition);
        }
        ZinstallAccess(this);
    }
    ~MultiFrequencyAccess() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = definitions.find(id);
        return found != definitions.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

private:
    std::map<int, std::unique_ptr<ZDSPModuleDefinition>> definitions;
};

struct CountingListener : ZModuleComponentListener
{
    void ZcurrentValueUpdatedHandler(juce::int32, bool) override {}
    void ZfrequencyCountChangedHandler(int count) override { counts.add(count); }
    void ZmoduleResourceChangedHandler(ZBaseObject*) override { ++resourceChanges; }
    juce::Array<int> counts;
    int resourceChanges = 0;
};
} // namespace

// The band rows of multi-frequency modules: 168 for the room combiner, 12 for other types.
TEST(ZDSPModuleComponentTest, bandChoiceRowsOfMultiFrequencyModules)
{
    Catalogue catalogue;
    MultiFrequencyAccess access;
    auto room = Catalogue::module(roomCombiner, 2);
    EXPECT_EQ(room->ZgetFrequencyCount(), 2); // the smallest choice
    ZObjectPropertySet rows;
    room->ZfillPropertyList(rows, true, true);
    ASSERT_TRUE(rows.ZhasValue(168));
    EXPECT_FALSE(rows.ZhasValue(12));
    EXPECT_FALSE(rows.ZhasValue(180));
    EXPECT_EQ(rows.ZgetSlot(168)->ZgetChoiceValues(), juce::Array<int>({ 2, 4, 8 }));
    EXPECT_FALSE(rows.ZgetSlot(168)->ZisReadOnly());
    ZObjectPropertySet readOnlyRows;
    room->ZfillPropertyList(readOnlyRows, true, false);
    EXPECT_TRUE(readOnlyRows.ZgetSlot(168)->ZisReadOnly());

    CountingListener resources, values;
    room->ZaddDSPModuleListener(&resources);
    room->ZaddModuleListener(&values);
    room->ZmarkModified(false);
    ASSERT_TRUE(room->ZsetPropertyValue(168, 8));
    EXPECT_EQ(room->ZgetFrequencyCount(), 8);
    EXPECT_EQ(room->ZgetAuxCount(), 8);
    EXPECT_EQ(room->ZgetCurrentValues()->ZgetNumValues(), 8); // one gain per band
    EXPECT_EQ(resources.resourceChanges, 1);
    EXPECT_TRUE(values.counts.isEmpty()); // only the FIR row tells the value listeners
    EXPECT_TRUE(room->ZisModified());
    room->ZremoveDSPModuleListener(&resources);
    room->ZremoveModuleListener(&values);

    auto band = Catalogue::module(1003);
    ZObjectPropertySet bandRows;
    band->ZfillPropertyList(bandRows, true, true);
    EXPECT_TRUE(bandRows.ZhasValue(12));
    EXPECT_FALSE(bandRows.ZhasValue(168));

    auto filter = Catalogue::module(fir);
    filter->ZaddModuleListener(&values);
    ASSERT_TRUE(filter->ZsetPropertyValue(180, 6));
    EXPECT_EQ(values.counts, juce::Array<int>({ 6 }));
    filter->ZremoveModuleListener(&values);
}
