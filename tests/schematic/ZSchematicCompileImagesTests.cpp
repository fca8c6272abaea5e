#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZImageCacheFile.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"
#include "schematic/ZSchematicContainer.h"

#include "../dspdata/ZImageDecoders.h"
#include "../dspdata/ZThirdPartyImageDecoder.h"
#include "ZCompileDesigns.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using ZSchematicTest::address;

namespace
{
constexpr juce::uint64 deviceId = 4242;

/** What the python decoders read from the three images of one compile. */
struct DecodedImages
{
    bool compiled = false;
    int status = 0;
    juce::String errorText;
    juce::StringArray netlist, presets, thirdParty;
    juce::String netlistHash, thirdPartyHash;
    /** Kelbrandor: the control list and the stored AW design. */
    juce::StringArray controls;
    juce::String awDesignPath;
    juce::String kelbrandorPreset2;
};

/** Compiles the schematic (a child of its project) into fresh images of the family, as the
    device compile makes them, and decodes them. */
DecodedImages compileAndDecode(ZSchematicContainer& schematic, const char* processor, const char* family, int cores)
{
    const ZTempFolder scratch;
    const bool quarvine = juce::String(family) == "quarvine";
    ZDSPZanvorNetlist::Ptr netlist;
    ZDSPZanvorPreset::Ptr presets;
    ZDSPZanvor3rdPartyControlConfig::Ptr thirdParty;
    if (quarvine)
    {
        netlist = new ZDSPQuarvineNetlist();
        presets = new ZDSPQuarvinePreset();
        thirdParty = new ZDSPQuarvine3rdPartyControlConfig();
    }
    else
    {
        netlist = juce::String(family) == "tolven" ? (ZDSPZanvorNetlist*) new ZDSPTolvenNetlist()
                                                   : (ZDSPZanvorNetlist*) new ZDSPKelbrandorNetlist();
        presets = juce::String(family) == "tolven" ? (ZDSPZanvorPreset*) new ZDSPTolvenPreset()
                                                   : (ZDSPZanvorPreset*) new ZDSPKelbrandorPreset();
        thirdParty = new ZDSPTolven3rdPartyControlConfig();
    }
    netlist->ZinitializeNetlistHeader(deviceId, (unsigned int) cores);
    presets->ZinitializePresets(deviceId);
    thirdParty->ZallocateConfigData();
    // The device enables the slots of the project's named presets before the compile fills them.
    if (auto* project = dynamic_cast<ZProjectContainer*>(schematic.ZgetProjectContainer()))
        for (int n = 0; n < (quarvine ? 70 : 200); ++n)
        {
            const auto* preset = project->ZgetPresetContainer()->ZgetProjectPreset((juce::uint16) n);
            const auto name = project->ZgetPresetContainer()->ZgetPresetName((juce::uint16) n);
            if (preset != nullptr && name.isNotEmpty())
                presets->ZenablePreset(n, name, preset->ZgetNoMute());
        }

    DecodedImages decoded;
    auto device = ZSchematicTest::catalogueCompileDevice(processor);
    decoded.compiled = schematic.ZcompileSchematic(&device, netlist.get(), presets.get(), thirdParty.get(), decoded.status,
                                                   decoded.errorText);
    EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetCurrent(), nullptr);
    EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetCurrent(), nullptr);
    if (! decoded.compiled)
        return decoded;

    juce::uint32 size = 0;
    const auto* image = netlist->ZgetImageBuffer(size);
    const auto netlistFile = scratch.ZgetFolder().getChildFile("netlist.img");
    EXPECT_TRUE(netlistFile.replaceWithData(image, size));
    decoded.netlist = juce::StringArray::fromLines(ZrunNetlistDecoder(family, cores, netlistFile));
    decoded.netlistHash = netlist->ZgetHash();
    if (auto* kelbrandor = dynamic_cast<ZDSPKelbrandorNetlist*>(netlist.get()))
    {
        const auto listFile = scratch.ZgetFolder().getChildFile("controls.txt");
        const auto& text = kelbrandor->ZgetControlListText();
        EXPECT_TRUE(listFile.replaceWithText(text, false, false, nullptr));
        decoded.controls = juce::StringArray::fromLines(ZrunControlListDecoder(listFile));
        decoded.awDesignPath = kelbrandor->ZgetAWDesignPath();
    }
    if (auto* kelbrandorPresets = dynamic_cast<ZDSPKelbrandorPreset*>(presets.get()))
        decoded.kelbrandorPreset2 = kelbrandorPresets->ZgetPresetText(2);

    presets->ZgenerateAllHashes();
    EXPECT_TRUE(presets->ZwriteToCacheFile());
    decoded.presets = juce::StringArray::fromLines(
        ZrunPresetDecoder(quarvine ? "quarvine" : "segment", ZImageCacheFile::ZgetFile(deviceId, "_Preset.dat")));

    int dataSize = 0;
    const auto* data = thirdParty->ZgetData(dataSize);
    const auto thirdPartyFile = scratch.ZgetFolder().getChildFile("3rdParty.img");
    EXPECT_TRUE(thirdPartyFile.replaceWithData(data, (size_t) dataSize));
    decoded.thirdParty = juce::StringArray::fromLines(ZrunImageDecoder(ZthirdPartyImageDecoder, thirdPartyFile));
    decoded.thirdPartyHash = thirdParty->ZgetHash();
    return decoded;
}

/** The netlist lines without the closing md5, which must be the netlist's own hash (of the core
    regions; a Kelbrandor netlist hashes its control list, whose md5 the control decoder gives). */
juce::StringArray netlistWithoutHash(const DecodedImages& d, bool hashOfCores = true)
{
    auto lines = d.netlist;
    const auto md5 = lines[lines.size() - 1];
    EXPECT_TRUE(md5.startsWith("md5: "));
    if (hashOfCores)
    {
        EXPECT_EQ(md5, "md5: " + d.netlistHash);
    }
    lines.remove(lines.size() - 1);
    return lines;
}

/** The preset slots with their hash field left out (the decoder checked each against its slot). */
juce::StringArray presetsWithoutHash(const DecodedImages& d)
{
    juce::StringArray lines;
    for (const auto& line : d.presets)
    {
        auto fields = juce::StringArray::fromTokens(line, "|", "");
        EXPECT_EQ(fields.size(), 5) << line;
        EXPECT_EQ(fields[3].length(), 32) << line;
        fields.remove(3);
        lines.add(fields.joinIntoString("|"));
    }
    return lines;
}

/** The 3rd-party entries after the count line, whose md5 must be the image's own hash. */
juce::StringArray thirdPartyEntries(const DecodedImages& d, int count)
{
    EXPECT_EQ(d.thirdParty[0], juce::String(count) + " " + d.thirdPartyHash);
    auto lines = d.thirdParty;
    lines.remove(0);
    return lines;
}

juce::StringArray lines(std::initializer_list<juce::String> items)
{
    juce::StringArray array;
    for (const auto& item : items)
        array.add(item);
    return array;
}

/** The buffers that a record of a card-family netlist reads although no record of its own core
    writes them and they lie outside the header's inter-core count (4096 onwards): a signal that
    never reaches that core. The records of these designs are "type n n 0" and n channel pairs of
    (read, written) words; a loop-back record (150) puts its channel name (128 + i) in place of the
    buffer it does not read or write, and a physical word is below 4096 (the device's own buffers)
    or one of the empty buffers 4096 and 4097, which every core knows. */
juce::StringArray readsWithoutWriter(const juce::StringArray& netlist)
{
    constexpr int base = 4096;
    juce::StringArray missing;
    for (int core = 0; core < 3; ++core)
    {
        juce::String headerLine, wordsLine;
        for (const auto& line : netlist)
        {
            if (line.startsWith("core " + juce::String(core) + ": "))
                headerLine = line;
            else if (line.startsWith("core " + juce::String(core) + " words: "))
                wordsLine = line.fromFirstOccurrenceOf("words: ", false, false);
        }
        if (headerLine.isEmpty())
            break;
        const int interCore = headerLine.fromFirstOccurrenceOf("intercore=", false, false).getIntValue();
        const auto tokens = juce::StringArray::fromTokens(wordsLine, " ", "");
        std::vector<int> words;
        for (const auto& token : tokens)
            words.push_back(token.getIntValue());

        std::set<int> written;
        std::vector<int> read;
        for (size_t at = 0; at + 4 <= words.size();)
        {
            const auto pairs = (size_t) words[at + 1];
            for (size_t k = 0; k < pairs && at + 5 + 2 * k < words.size(); ++k)
            {
                read.push_back(words[at + 4 + 2 * k]);
                written.insert(words[at + 5 + 2 * k]);
            }
            at += 4 + 2 * pairs;
        }
        for (const int buffer : read)
            if (buffer >= base && written.count(buffer) == 0 && buffer >= base + interCore)
                missing.add("core " + juce::String(core) + " reads " + juce::String(buffer));
    }
    return missing;
}

/** A project with named presets, for the schematic made for it. */
struct ProjectWith
{
    ProjectWith(std::initializer_list<std::pair<int, const char*>> presets)
    {
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        for (const auto& [id, name] : presets)
            EXPECT_TRUE(project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) id, name, false));
    }
    std::unique_ptr<ZProjectContainer> project;
};
} // namespace

namespace
{
/** The Quarvine chain Mics (input module) -> Zone (gain) -> Speakers (output module) of two
    channels, Zone with two current values. The modules are made in the order of `types` (3, 5
    and 4), which gives them their component ids from 11 on; the compile order follows the signal
    whatever that order is. */
struct QuarvineChain
{
    std::unique_ptr<ZSchematicContainer> schematic;
    ZDSPCompilableComponent* mics = nullptr;
    ZDSPCompilableComponent* zone = nullptr;
    ZDSPCompilableComponent* speakers = nullptr;
};

QuarvineChain makeQuarvineChain(ZBaseObject* parent, std::initializer_list<int> types)
{
    QuarvineChain chain;
    chain.schematic = ZSchematicTest::makeEmptySchematic(0, 1, ZSchematicTest::quarvineSystemModules,
                                                         ZSchematicContainer::definitionId, parent);
    if (chain.schematic == nullptr || ! ZSchematicTest::giveProcessorCapacities(*chain.schematic, "QUARVINE_DSP_21K"))
        return {};
    for (const int type : types)
    {
        const char* name = type == 3 ? "Mics" : type == 5 ? "Zone" : "Speakers";
        auto* module = ZSchematicTest::addCatalogueModule(*chain.schematic, type, 2, name);
        (type == 3 ? chain.mics : type == 5 ? chain.zone : chain.speakers) = module;
    }
    if (chain.mics == nullptr || chain.zone == nullptr || chain.speakers == nullptr)
        return {};
    for (int channel = 0; channel < 2; ++channel)
        if (ZModelTest::connect(*chain.mics, channel, *chain.zone, channel) == nullptr
            || ZModelTest::connect(*chain.zone, channel, *chain.speakers, channel) == nullptr)
            return {};
    if (! chain.zone->ZsetCurrentValue(address(0, 0, 0, 0), -6000)
        || ! chain.zone->ZsetCurrentValue(address(0, 1, 0, 1), 1))
        return {};
    return chain;
}

/** The decoded header and records of the chain, worked out from the layouts. The allocator of
    QUARVINE_DSP_21K (64 analog, 32 network, 8 reserved audio ids) puts analog inputs at 0-63,
    analog outputs at 96-159, the empty input and output at 200 and 201 and the shared buffers
    from 202; logic: empty ids 104/105, shared from 106. The two-channel input module has 16
    outputs (8 a channel): its record names the analog input before each output, the output
    module the analog output after each input. Mics takes 202 and 203, Zone 204 and 205 and gives
    202 and 203 back. Header: 3 modules; audio buffers = next free audio (205) + 1; pins 33 + 5 +
    33; one core, so the inter-core count is the audio one; logic = next free logic (106) + 1. */
juce::StringArray quarvineChainRecords()
{
    juce::StringArray micsWords { "3 16 16 0" }, speakerWords { "4 16 16 0" };
    for (int i = 0; i < 16; ++i)
    {
        micsWords.add(juce::String(i) + " " + (i < 2 ? juce::String(202 + i) : "201"));
        speakerWords.add((i < 2 ? juce::String(204 + i) : "200") + " " + juce::String(96 + i));
    }
    return lines({ "core 0: modules=3 audio=206 pins=71 intercore=206 logic=107 rate=0 used=184",
                   "core 0 words: " + micsWords.joinIntoString(" ") + " 5 2 2 0 202 204 203 205 "
                       + speakerWords.joinIntoString(" ") });
}

/** module/type/channel/aux/number=value of each module of the chain with its component id: per
    channel its channel parameters (the preamp ones need channel limits). */
juce::StringArray quarvineChainParameters(int type, int id)
{
    const juce::String prefix = "parameter: " + juce::String(id) + "/";
    if (type == 5)
        return lines({ prefix + "0/0/0/0=-6000", prefix + "0/0/0/1=0", prefix + "0/0/0/2=0", prefix + "0/1/0/0=0",
                       prefix + "0/1/0/1=1", prefix + "0/1/0/2=0" });
    juce::StringArray parameters;
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto c = juce::String(channel);
        parameters.addArray(
            lines({ prefix + "0/" + c + "/0/0=0", prefix + "0/" + c + "/0/1=0", prefix + "1/" + c + "/0/2=-100000" }));
        if (type == 4)
            parameters.add(prefix + "0/" + c + "/0/3=0");
    }
    return parameters;
}
} // namespace

TEST(ZSchematicCompileImagesTest, quarvineSingleCoreDesignWithIOModules)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;

    ProjectWith project({ { 1, "Speech" }, { 70, "Late" } });
    auto chain = makeQuarvineChain(project.project.get(), { 3, 5, 4 });
    ASSERT_NE(chain.schematic, nullptr);
    auto* zone = chain.zone;
    ASSERT_TRUE(zone->ZsetPresetValue(1, 0, 0, 0, 0, -3000));
    ASSERT_TRUE(zone->ZsetPresetValue(70, 0, 0, 0, 0, -9000));
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(zone->Zadd3rdPartyConfig(address(0, 0, 0, 0), "Zone level", names, count));

    auto* schematic = project.project->ZadoptChild(std::move(chain.schematic));
    const auto decoded = compileAndDecode(*schematic, "QUARVINE_DSP_21K", "quarvine", 1);
    ASSERT_TRUE(decoded.compiled) << decoded.errorText;

    auto expected = quarvineChainRecords();
    // System modules first (CPU, hardware, system: 514, 513, 511), then by component id; the
    // modules were made in compile order, so both orders agree here.
    expected.addArray(lines({ "ids: 1 2 3 11 12 13", "numbers: 514 513 511 0 1 2",
                              // The CPU's two module parameters, then the modules'.
                              "parameter: 1/7/255/0/6=0", "parameter: 1/5/255/0/7=0" }));
    expected.addArray(quarvineChainParameters(3, 11));
    expected.addArray(quarvineChainParameters(5, 12));
    expected.addArray(quarvineChainParameters(4, 13));
    expected.addArray(lines({ "name: QCPU___0", "name: QHW____0", "name: QSYS___0", "name: AUDIN__0", "name: GAIN___0", "name: AUDOUT_0" }));
    EXPECT_EQ(netlistWithoutHash(decoded), expected);

    // Preset 1 only (70 is beyond a Quarvine device's 70 presets): one entry per preset address in
    // parameter order, the CPU's none; Mics has 8 (gain, mute, phantom, preamp a channel), then
    // Zone's gain of channel 0.
    EXPECT_EQ(presetsWithoutHash(decoded), lines({ "1|0|Speech|-,-,-,-,-,-,-,-,-3000" }));
    // Gain: toggle 0 + increment 2 + type 3 << 2 + 16 (no meter) = 30; precision 3: scale 1000.
    EXPECT_EQ(thirdPartyEntries(decoded, 1), lines({ "Zone level|30|0|1|1000|-100000|12000|12/0/0/0" }));
}

// The modules made against the signal: the output module gets the lowest component id and the
// input module the highest, while the compile order stays input, gain, output.
TEST(ZSchematicCompileImagesTest, quarvineDesignWhoseCompileOrderIsNotItsComponentIdOrder)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;

    auto chain = makeQuarvineChain(nullptr, { 4, 5, 3 });
    ASSERT_NE(chain.schematic, nullptr);
    ASSERT_EQ(chain.speakers->ZgetCompID(), 11);
    ASSERT_EQ(chain.mics->ZgetCompID(), 13);
    const auto decoded = compileAndDecode(*chain.schematic, "QUARVINE_DSP_21K", "quarvine", 1);
    ASSERT_TRUE(decoded.compiled) << decoded.errorText;

    // The records go in compile order, so they are those of the chain made in signal order: the
    // per-kind ids of the input and output modules are handed out as the records are written.
    auto expected = quarvineChainRecords();
    // The lists, the parameters and the names go by component id: Speakers (11, number 2 as the
    // third module of the compile order on core 0), Zone (12, number 1), Mics (13, number 0).
    expected.addArray(lines({ "ids: 1 2 3 11 12 13", "numbers: 514 513 511 2 1 0", "parameter: 1/7/255/0/6=0",
                              "parameter: 1/5/255/0/7=0" }));
    expected.addArray(quarvineChainParameters(4, 11));
    expected.addArray(quarvineChainParameters(5, 12));
    expected.addArray(quarvineChainParameters(3, 13));
    expected.addArray(lines({ "name: QCPU___0", "name: QHW____0", "name: QSYS___0", "name: AUDOUT_0", "name: GAIN___0",
                              "name: AUDIN__0" }));
    EXPECT_EQ(netlistWithoutHash(decoded), expected);
}

TEST(ZSchematicCompileImagesTest, tolvenThreeCoreDesignWithCardsFeedbackTriggersPresetsAnd3rdParty)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;

    ProjectWith project({ { 1, "Day" }, { 5, "Night" } });
    auto made = ZSchematicTest::makeEmptySchematic(1, 3, ZSchematicTest::tolvenSystemModules,
                                                   ZSchematicContainer::definitionId, project.project.get());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(ZSchematicTest::giveProcessorCapacities(*made, "TOLVEN_DSP_3C"));
    auto card = [&made](int definition) {
        auto created = ZModelTest::make<ZDSPPhysicalIOCardComponent>(definition, made.get());
        EXPECT_NE(created, nullptr);
        created->ZsetCardSlot(2, 4);
        return made->ZadoptChild(std::move(created));
    };
    auto* analogIn = card(65527);
    auto* mics = ZSchematicTest::addCatalogueModule(*made, 116, 2, "Mics");
    auto* gain = ZSchematicTest::addCatalogueModule(*made, 5, 2, "Hall");
    auto* feedback = ZSchematicTest::addCatalogueModule(*made, 64000, 1, "Echo return");
    auto* mute = ZSchematicTest::addCatalogueModule(*made, 6, 1, "Return");
    auto* speakers = ZSchematicTest::addCatalogueModule(*made, 117, 2, "Speakers");
    auto* analogOut = card(65526);
    ASSERT_TRUE(mics != nullptr && gain != nullptr && feedback != nullptr && mute != nullptr && speakers != nullptr);
    for (int channel = 0; channel < 2; ++channel)
    {
        ASSERT_NE(ZModelTest::connect(*analogIn, channel, *mics, channel), nullptr);
        ASSERT_NE(ZModelTest::connect(*mics, channel, *gain, channel), nullptr);
        ASSERT_NE(ZModelTest::connect(*speakers, channel, *analogOut, channel), nullptr);
    }
    ASSERT_NE(ZModelTest::connect(*gain, 0, *speakers, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*gain, 1, *feedback, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*feedback, 0, *mute, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*mute, 0, *speakers, 1), nullptr);

    ASSERT_TRUE(gain->ZsetCurrentValue(address(0, 0, 0, 0), -1000));
    ASSERT_TRUE(gain->ZsetPresetValue(1, 0, 0, 0, 0, -2000));
    ASSERT_TRUE(gain->ZsetPresetValue(5, 0, 1, 0, 0, -4000));
    ASSERT_TRUE(mute->ZsetPresetValue(5, 0, 0, 0, 0, 1));
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(gain->Zadd3rdPartyConfig(address(0, 0, 0, 0), "Hall level", names, count));
    ASSERT_TRUE(mute->Zadd3rdPartyConfig(address(0, 0, 0, 0), "Return mute", names, count));

    // Trigger channel 0 recalls preset 5; channel 1 does something else.
    auto* cpu = made->ZgetCPUModule();
    ASSERT_NE(cpu, nullptr);
    ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, 0, 0, 7), 1));
    ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, 0, 0, 8), 5));
    ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, 1, 0, 7), 2));
    ASSERT_TRUE(cpu->ZsetCurrentValue(address(7, 1, 0, 8), 9));

    auto* schematic = project.project->ZadoptChild(std::move(made));
    const auto decoded = compileAndDecode(*schematic, "TOLVEN_DSP_3C", "tolven", 3);
    ASSERT_TRUE(decoded.compiled) << decoded.errorText;

    // Worked out by hand. Cores of 1800 MIPS with a 15 % reserve (270); the modules cost 4, 5, 2
    // (the reference, on each of its two entries), 2 and 4, so the balance target is 275: Mics and
    // the reference's output side on core 0, Hall and Return on core 1 (the reference's input side
    // joins them as a source and output), Speakers as an output on the last core. The reference is
    // listed first for its outputs and last for its inputs and writes its records on cores 0 and 2.
    // Buffers from 4098: Mics 4098/4099, the reference 4100, Hall 4101/4102 (4098/4099 given
    // back), Return 4098. Three cores renumber the crossing buffers from 4098 in sequence order:
    // 4098 and 4099 (Mics to Hall), 4100 (the reference's output), 4101 (Hall to Speakers), and,
    // at the reference's second place, 4102 (Hall to the reference, which Hall writes on core 1
    // and the reference reads on core 2): five inter-core buffers, 4096 to 4102 with the empty
    // ones. The rest keep their number. Cards in slot 2 with 4 points give the physical words 4
    // and 5.
    const juce::String header = "modules=2 audio=7 pins=8 intercore=7 logic=3 rate=0 used=52";
    EXPECT_EQ(netlistWithoutHash(decoded),
              lines({ "core 0: " + header, "core 0 words: 116 2 2 0 4 4098 5 4099 150 1 1 0 128 4100",
                                  "core 1: " + header, "core 1 words: 5 2 2 0 4098 4101 4099 4102 6 1 1 0 4100 4098",
                                  "core 2: " + header, "core 2 words: 150 1 1 0 4102 128 117 2 2 0 4101 4 4098 5",
                                  // The reference has two entries but one id, one number and one
                                  // set of parameters.
                                  "ids: 1 2 3 4 12 13 14 15 16",
                                  "numbers: 1026 1025 1023 5119 0 4096 4098 4097 8192",
                                  // Channel 0 recalls preset 5; channel 1 (another trigger type) has no block.
                                  "trigger 0: 5",
                                  // The CPU's channel parameters; a boolean-kind parameter is written as 0 or 1.
                                  "segment: /DSP/TRIGACT0/1/8/0/0/0=0", "string: /DSP/TRIGACT0/1/7/0/0/7=1",
                                  "segment: /DSP/TRIGACT0/1/7/0/0/8=5", "segment: /DSP/TRIGACT0/1/8/1/0/0=0",
                                  "string: /DSP/TRIGACT0/1/7/1/0/7=1", "segment: /DSP/TRIGACT0/1/7/1/0/8=9",
                                  "segment: /DSP/TAUDIN_0/12/0/0/0/0=0", "string: /DSP/TAUDIN_0/12/0/0/0/1=0",
                                  "segment: /DSP/TAUDIN_0/12/0/1/0/0=0", "string: /DSP/TAUDIN_0/12/0/1/0/1=0",
                                  "segment: /DSP/GAIN___0/13/0/0/0/0=-1000", "string: /DSP/GAIN___0/13/0/0/0/1=0",
                                  "string: /DSP/GAIN___0/13/0/0/0/2=0", "segment: /DSP/GAIN___0/13/0/1/0/0=0",
                                  "string: /DSP/GAIN___0/13/0/1/0/1=0", "string: /DSP/GAIN___0/13/0/1/0/2=0",
                                  "segment: /DSP/FBREF__0/14/0/0/0/0=0",
                                  "string: /DSP/MUTE___0/15/0/0/0/0=0", "segment: /DSP/TAUDOUT0/16/0/0/0/0=0",
                                  "string: /DSP/TAUDOUT0/16/0/0/0/1=0", "segment: /DSP/TAUDOUT0/16/0/1/0/0=0",
                                  "string: /DSP/TAUDOUT0/16/0/1/0/1=0" }));
    EXPECT_EQ(readsWithoutWriter(decoded.netlist), juce::StringArray());
    EXPECT_EQ(presetsWithoutHash(decoded),
              lines({ "1|0|Day|/DSP/GAIN___0/13/0/0/0/0:-2000",
                                  "5|0|Night|/DSP/GAIN___0/13/0/1/0/0:-4000;/DSP/MUTE___0/15/0/0/0/0:1" }));
    // Mute: toggle 1 + type 1 << 2 + 16 = 21, a value-typed path ("/D_B/").
    EXPECT_EQ(thirdPartyEntries(decoded, 2),
              lines({ "Hall level|30|0|1|1000|-100000|12000|/DSP/GAIN___0/13/0/0/0/0",
                                  "Return mute|21|0|0|1|0|1|/D_B/MUTE___0/15/0/0/0/0" }));
}

TEST(ZSchematicCompileImagesTest, kelbrandorDesignWithAnAWModule)
{
    ZSchematicTest::AWSuperModule awDefinitions;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;

    ProjectWith project({ { 2, "Evening" } });
    auto made = ZSchematicTest::makeEmptySchematic(2, 2, ZSchematicTest::kelbrandorSystemModules,
                                                   ZKelbrandorSchematicContainer::definitionId, project.project.get());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(ZSchematicTest::giveProcessorCapacities(*made, "KELBRANDOR_DSPC"));
    // The AW module takes a core of its own: the ordinary module goes first.
    auto* trim = ZSchematicTest::addCatalogueModule(*made, 5, 1, "Trim");
    ASSERT_NE(trim, nullptr);
    ASSERT_TRUE(trim->ZsetCurrentValue(address(0, 0, 0, 0), -500));
    ASSERT_TRUE(trim->ZsetPresetValue(2, 0, 0, 0, 0, -700));
    auto aw = ZSchematicTest::AWSuperModule::module();
    ASSERT_NE(aw, nullptr);
    aw->ZsetName("Scaler");
    made->ZadoptChild(std::move(aw));

    auto* schematic = project.project->ZadoptChild(std::move(made));
    const auto decoded = compileAndDecode(*schematic, "KELBRANDOR_DSPC", "kelbrandor", 2);
    ASSERT_TRUE(decoded.compiled) << decoded.errorText;

    // The ordinary module on core 0 with the reserved empty buffers (4096, 4097), the AW module on
    // a core of its own; neither is linked.
    const auto netlist = netlistWithoutHash(decoded, false);
    EXPECT_EQ(netlist, lines({ "core 0: modules=1 audio=3 pins=3 intercore=2 logic=3 rate=0 used=36",
                                         "core 0 words: 5 1 1 0 4096 4097",
                                         "core 1: modules=1 audio=3 pins=1 intercore=2 logic=3 rate=0 used=32",
                                         "core 1 words: 5000 0 0 0", "ids: 1 2 3 11", "numbers: 1026 1025 1023 0" }));
    // The controls: the CPU's module parameters (channel 255 named Ch256; the dsp string is
    // ((1026 & 0x3FF) << 24 | 255 << 16 | parameter) << 29), Trim's channel parameters, then the AW
    // module's sub-module controls on core 1 ("rovoz"). The netlist's hash is the list's.
    EXPECT_EQ(decoded.controls,
              lines({ "/DSP/KCPU___0/1/7/255/0/6|/DSP/CPU_COMP/Ch256/Recall Preset|0x005fe000c0000000|zdsp1|0|0|199",
                                  "/DSP/KCPU___0/1/5/255/0/7|/DSP/CPU_COMP/Ch256/Device Mute|0x005fe000e0000000|zdsp1|0|0|1",
                                  "/DSP/GAIN___0/11/0/0/0/0|/DSP/Trim/Ch1/Gain|0x0000000000000000|zdsp1|-500|-100000|12000",
                                  "/DSP/GAIN___0/11/0/0/0/1|/DSP/Trim/Ch1/Mute|0x0000000020000000|zdsp1|0|0|1",
                                  "/DSP/GAIN___0/11/0/0/0/2|/DSP/Trim/Ch1/Polarity|0x0000000040000000|zdsp1|0|0|1",
                                  "/rovoz/Tone1/lowGain/0|AliasTest|dspctrl 1 0 3 0x00000abc 0 1|rovoz|0|-15000|15000",
                                  "/rovoz/Tone1/lowGain/1|AliasTest|dspctrl 1 0 3 0x00000abc 1 1|rovoz|0|-15000|15000",
                                  "/rovoz/Tone1/lowGain/2|AliasTest|dspctrl 1 0 3 0x00000abc 2 1|rovoz|0|-15000|15000",
                                  "/rovoz/Tone1/highFreq/0|AliasTest|dspctrl 1 0 3 0x7f001234 0 1|rovoz|80000|10000|200000",
                                  "/rovoz/Scale/gain/0|AliasTest|dspctrl 1 0 12 0x00000010 0 1|rovoz|0|-100000|12000",
                                  "md5: " + decoded.netlistHash }));
    // Kelbrandor presets are texts: Trim's gain in preset 2.
    EXPECT_EQ(decoded.kelbrandorPreset2, "      {\"/DSP/GAIN___0/11/0/0/0/0\":\"-700\"}");
    EXPECT_TRUE(decoded.presets.isEmpty());
    EXPECT_EQ(thirdPartyEntries(decoded, 0), juce::StringArray());
    // The stored design of the first AW module in compile order.
    EXPECT_EQ(decoded.awDesignPath,
              juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getFullPathName() + "/AWSchematicStore/TSTSUPER.awb");
}

// Worked out by hand from the core assignment and the remapping. Cores of 1800 MIPS with a 15 %
// reserve (270); Mics, Trim and Speakers cost 3 each, so the balance target is (540 + 9) / 2 =
// 274: Mics and Trim stay on core 0 (273, 276 after them), Speakers moves to core 1 as an output
// module. Buffers from 4098: Mics 4098, Trim 4099. Two cores renumber from 4098 in sequence order:
// first the buffers that cross, Trim to Speakers (4099 becomes 4098); then every other output,
// Mics to Trim (4098 becomes 4099).
TEST(ZSchematicCompileImagesTest, tolvenTwoCoreDesignWithABufferCrossingCores)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;

    auto made = ZSchematicTest::makeEmptySchematic(1, 2, ZSchematicTest::tolvenSystemModules);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(ZSchematicTest::giveProcessorCapacities(*made, "TOLVEN_DSP_2C"));
    auto* mics = ZSchematicTest::addCatalogueModule(*made, 116, 1, "Mics");
    auto* trim = ZSchematicTest::addCatalogueModule(*made, 5, 1, "Trim");
    auto* speakers = ZSchematicTest::addCatalogueModule(*made, 117, 1, "Speakers");
    ASSERT_TRUE(mics != nullptr && trim != nullptr && speakers != nullptr);
    ASSERT_NE(ZModelTest::connect(*mics, 0, *trim, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*trim, 0, *speakers, 0), nullptr);
    ASSERT_TRUE(trim->ZsetCurrentValue(address(0, 0, 0, 0), -1500));

    const auto decoded = compileAndDecode(*made, "TOLVEN_DSP_2C", "tolven", 2);
    ASSERT_TRUE(decoded.compiled) << decoded.errorText;

    // Without cards the physical words are the empty input (4096) before the input module's
    // output and the empty output (4097) after the output module's input. Headers: the audio
    // buffers 4096 to 4099, the inter-core ones 4096 to 4098, the logic ones 4096 and 4097 and the
    // next free one; pins 3 a module.
    EXPECT_EQ(netlistWithoutHash(decoded),
              lines({ "core 0: modules=2 audio=4 pins=6 intercore=3 logic=3 rate=0 used=48",
                      "core 0 words: 116 1 1 0 4096 4099 5 1 1 0 4099 4098",
                      "core 1: modules=1 audio=4 pins=3 intercore=3 logic=3 rate=0 used=36",
                      "core 1 words: 117 1 1 0 4098 4097",
                      // CPU, hardware, system and second system module, then Mics, Trim, Speakers
                      // numbered by their place on their core (core 1 from 4096).
                      "ids: 1 2 3 4 11 12 13", "numbers: 1026 1025 1023 5119 0 1 4096",
                      // The CPU's two trigger channels with their defaults, then the modules.
                      "segment: /DSP/TRIGACT0/1/8/0/0/0=0", "string: /DSP/TRIGACT0/1/7/0/0/7=0",
                      "segment: /DSP/TRIGACT0/1/7/0/0/8=0", "segment: /DSP/TRIGACT0/1/8/1/0/0=0",
                      "string: /DSP/TRIGACT0/1/7/1/0/7=0", "segment: /DSP/TRIGACT0/1/7/1/0/8=0",
                      "segment: /DSP/TAUDIN_0/11/0/0/0/0=0", "string: /DSP/TAUDIN_0/11/0/0/0/1=0",
                      "segment: /DSP/GAIN___0/12/0/0/0/0=-1500", "string: /DSP/GAIN___0/12/0/0/0/1=0",
                      "string: /DSP/GAIN___0/12/0/0/0/2=0", "segment: /DSP/TAUDOUT0/13/0/0/0/0=0",
                      "string: /DSP/TAUDOUT0/13/0/0/0/1=0" }));
    EXPECT_EQ(readsWithoutWriter(decoded.netlist), juce::StringArray());
}

// The conferencing reference writes its second record on core 2: validation names it on a
// processor with fewer cores, and a compile that goes ahead all the same fails rather than load a
// reference that never gets its input.
TEST(ZSchematicCompileImagesTest, theConferencingReferenceRunsOnThreeCoresOnly)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;
    struct Case
    {
        const char* processor;
        int dspType;
        int cores;
        bool runs;
    };
    const Case cases[] = {
        { "QUARVINE_DSP_21K", 0, 1, false },
        { "TOLVEN_DSP_1C", 1, 1, false },
        { "TOLVEN_DSP_2C", 1, 2, false },
        { "TOLVEN_DSP_3C", 1, 3, true },
    };
    const juce::String unsupported =
        "\"Echo return\" -- DSP module type \"FBREF__0\" is not supported by device model \n";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.processor);
        auto made = ZSchematicTest::makeEmptySchematic(c.dspType, c.cores,
                                                       c.dspType == 0 ? ZSchematicTest::quarvineSystemModules
                                                                      : ZSchematicTest::tolvenSystemModules);
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(ZSchematicTest::giveProcessorCapacities(*made, c.processor));
        auto* trim = ZSchematicTest::addCatalogueModule(*made, 5, 1, "Trim");
        auto* reference = ZSchematicTest::addCatalogueModule(*made, 64000, 1, "Echo return");
        auto* back = ZSchematicTest::addCatalogueModule(*made, 5, 1, "Return");
        ASSERT_TRUE(trim != nullptr && reference != nullptr && back != nullptr);
        ASSERT_NE(ZModelTest::connect(*trim, 0, *reference, 0), nullptr);
        ASSERT_NE(ZModelTest::connect(*reference, 0, *back, 0), nullptr);

        auto device = ZSchematicTest::catalogueCompileDevice(c.processor);
        juce::String listed;
        EXPECT_EQ(made->ZvalidateDSPModules(&device, listed), c.runs);
        EXPECT_EQ(listed, c.runs ? juce::String() : unsupported);

        const auto decoded = compileAndDecode(*made, c.processor, c.dspType == 0 ? "quarvine" : "tolven", c.cores);
        EXPECT_EQ(decoded.compiled, c.runs);
        if (! c.runs)
        {
            EXPECT_EQ(decoded.status, 2);
            EXPECT_EQ(decoded.errorText, unsupported);
            continue;
        }
        // Trim and the reference's output side on core 0; Return goes past the balance target
        // (272) to core 1 and the reference's input side stays with it as a source and output,
        // while its record goes to core 2. Trim's buffer crosses to the reference (4098), the
        // reference's own (4099) is renumbered as its outputs always are.
        juce::StringArray cores;
        for (const auto& line : decoded.netlist)
            if (line.startsWith("core "))
                cores.add(line);
        EXPECT_EQ(cores,
                  lines({ "core 0: modules=2 audio=4 pins=6 intercore=4 logic=3 rate=0 used=48",
                          "core 0 words: 5 1 1 0 4096 4098 150 1 1 0 128 4099",
                          "core 1: modules=1 audio=4 pins=3 intercore=4 logic=3 rate=0 used=36",
                          "core 1 words: 5 1 1 0 4099 4097",
                          "core 2: modules=1 audio=4 pins=3 intercore=4 logic=3 rate=0 used=36",
                          "core 2 words: 150 1 1 0 4098 128" }));
        EXPECT_EQ(readsWithoutWriter(decoded.netlist), juce::StringArray());
    }
}

// The default schematic of every model in the catalogue compiles for the model's processor.
TEST(ZSchematicCompileImagesTest, everyDefaultSchematicCompilesForItsModel)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTestAppDataFolder appData;
    ZScriptedAlerts alerts;
    const juce::String suffix("_Schematic_xml");
    int walked = 0;
    for (int index = 0; index < ZgetNamedResourceCount(); ++index)
    {
        const juce::String name = ZgetNamedResourceName(index);
        if (! name.endsWith(suffix))
            continue;
        SCOPED_TRACE(name);
        const auto model = name.dropLastCharacters(suffix.length());
        // A model names its template by CHILD; a template named after its model is found by name.
        ZObjectDefinition* definition = nullptr;
        const auto namesTemplate = [&name](ZObjectDefinition* candidate)
        {
            if (auto* tolven = dynamic_cast<ZTolvenDeviceDefinition*>(candidate))
                return tolven->ZgetDefaultChildren() == name;
            if (auto* console = dynamic_cast<ZQuarvineDeviceDefinition*>(candidate))
                return console->ZgetDefaultChildren() == name;
            return false;
        };
        // A Kelbrandor model's template is a Kelbrandor schematic.
        int schematicType = ZSchematicContainer::definitionId;
        for (const auto& row : ZObjectFactory::ZgetIdTable())
            for (int id = row.first; row.className != nullptr
                 && (juce::String(row.className).startsWith("ZTolven")
                     || juce::String(row.className) == "ZQuarConsoleDevice"
                     || juce::String(row.className) == "ZKelbrandorDSPDevice")
                 && id <= row.last && definition == nullptr;
                 ++id)
                if (auto* candidate = ZDefinitionLibraryManager::Zget().ZgetDefinition(id); namesTemplate(candidate))
                {
                    definition = candidate;
                    if (juce::String(row.className) == "ZKelbrandorDSPDevice")
                        schematicType = ZKelbrandorSchematicContainer::definitionId;
                }
        if (definition == nullptr)
            definition = ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(model);
        juce::String processor;
        if (auto* quarvine = dynamic_cast<ZQuarvineDeviceDefinition*>(definition))
            processor = quarvine->ZgetProcessorName();
        else if (auto* tolven = dynamic_cast<ZTolvenDeviceDefinition*>(definition))
            processor = tolven->ZgetProcessorName();
        ASSERT_TRUE(processor.isNotEmpty()) << model;
        const auto* processorDefinition = dynamic_cast<const ZDeviceProcessorDefinition*>(
            ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(processor));
        ASSERT_NE(processorDefinition, nullptr) << processor;

        auto schematic = ZModelTest::make<ZSchematicContainer>(schematicType);
        ASSERT_NE(schematic, nullptr);
        ASSERT_TRUE(schematic->ZloadContainerXMLFromResource(name));
        ASSERT_TRUE(ZSchematicTest::giveProcessorCapacities(*schematic, processor));
        const int dspType = schematic->ZgetDSPType();
        const char* family = dspType == 0 ? "quarvine" : dspType == 1 ? "tolven" : "kelbrandor";
        const auto decoded = compileAndDecode(*schematic, processor.toRawUTF8(), family, processorDefinition->ZgetNumCores());
        EXPECT_TRUE(decoded.compiled) << decoded.errorText;
        // A Kelbrandor netlist's hash is its control list's.
        const auto& hashed = dspType == 2 ? decoded.controls : decoded.netlist;
        EXPECT_EQ(decoded.netlistHash, hashed[hashed.size() - 1].fromFirstOccurrenceOf("md5: ", false, false));
        ++walked;
    }
    EXPECT_GT(walked, 0);
}
