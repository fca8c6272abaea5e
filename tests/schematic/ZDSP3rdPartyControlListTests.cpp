#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZImageCacheFile.h"
#include "app/ZUniqueName.h"
#include "schematic/ZDSP3rdPartyControlList.h"

#include "../dspdata/ZThirdPartyImageDecoder.h"
#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using ZSchematicTest::address;
using ZSchematicTest::logged;

namespace
{
constexpr int listId = 230003;

} // namespace

TEST(ZDSP3rdPartyControlListTest, writesInTableOrderAndLoadsBack)
{
    ZLogCapture log;
    auto list = make<ZDSP3rdPartyControlList>(listId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ZgetLimit(), 100);

    // 5 and 106 share one of the 101 buckets: the later one comes first.
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(list->ZsetConfig(5, "a", names, count));
    ASSERT_TRUE(list->ZsetConfig(106, "B & <c>", names, count));
    const std::string expected = "\n<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"100\">"
                                 "\n<DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"106\" N=\"B &amp; &lt;c&gt;\"></DSP_3RD_PARTY>"
                                 "\n<DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"5\" N=\"a\"></DSP_3RD_PARTY>"
                                 "\n</DSP_3RDPARTY_LIST>";
    EXPECT_EQ(written(*list), expected);
    EXPECT_TRUE(xmllintComplaint(expected).isEmpty());
    EXPECT_TRUE(failsAtEveryCut(*list, expected.size()));

    // A saved list loads back to the same order (and so to the same image); a second entry for
    // one address is logged and dropped, the first stays; the older address form reads too. No
    // name enters a table.
    auto loaded = make<ZDSP3rdPartyControlList>(listId);
    ASSERT_TRUE(loaded->ZloadXML(*parse(expected)));
    EXPECT_EQ(written(*loaded), expected);
    EXPECT_EQ(names.ZgetNumNames(), 2);

    auto other = make<ZDSP3rdPartyControlList>(listId);
    ASSERT_TRUE(other->ZloadXML(*parse(R"(<DSP_3RDPARTY_LIST DEF_ID="230003" MAX_CONFIG="1000">
        <DSP_3RD_PARTY MT="1" C="2" A="3" P="4" N="first"/><DSP_3RD_PARTY MOD_DEF_NAME="X" MOD_TYPE="1" CHNL_ID="2" AUX_ID="3" PARAM_ID="4" N="second"/>
        <DSP_3RD_PARTY P="9"/></DSP_3RDPARTY_LIST>)")));
    EXPECT_EQ(other->ZgetLimit(), 1000);
    EXPECT_EQ(other->ZgetNumConfigs(), 2);
    juce::String name;
    EXPECT_TRUE(other->ZgetConfigName(address(1, 2, 3, 4), name));
    EXPECT_EQ(name, "first");
    EXPECT_TRUE(other->ZgetConfigName(9, name));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(other->ZgetConfigName(10, name));
    EXPECT_TRUE(logged(log, "ZDSP3rdPartyControlList::zaddConfig: Error adding 3rd party config to list"));

    // Clones keep the limit and the order; a target of another class is logged.
    auto clone = make<ZDSP3rdPartyControlList>(listId);
    list->ZobjectClone(*clone, true);
    EXPECT_EQ(written(*clone), expected);
    std::unique_ptr<ZBaseObject> preset(ZBaseObject::ZcreateObject(230000, nullptr));
    log.clear();
    list->ZobjectClone(*preset, true);
    EXPECT_TRUE(logged(log, "ZDSP3rdPartyControlList::ZobjectClone: Invalid object type!"));
}

TEST(ZDSP3rdPartyControlListTest, namesCountAndLimitChangeOnlyOnSuccess)
{
    ZLogCapture log;
    auto list = make<ZDSP3rdPartyControlList>(listId);
    ZUniqueName names;
    names.ZaddName("Elsewhere");
    int count = 99;
    ASSERT_TRUE(list->ZsetConfig(1, "One", names, count));
    EXPECT_EQ(count, 100);

    struct Step { juce::int32 address; const char* name; bool result; int count; const char* held; const char* gone; };
    const Step steps[] = {
        { 2, "Two", false, 100, "One", "Two" },        // the count has reached the limit
        { 1, "Renamed", true, 100, "Renamed", "One" },  // a rename is no new entry
        { 1, "Renamed", true, 100, "Renamed", "" },     // the same name again changes nothing
        { 1, "elsewhere", false, 100, "Renamed", "" },  // held elsewhere (names compare without case)
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(list->ZsetConfig(step.address, step.name, names, count), step.result) << step.name;
        EXPECT_EQ(count, step.count) << step.name;
        EXPECT_TRUE(names.ZhasName(step.held)) << step.name;
        if (*step.gone != 0)
        {
            EXPECT_FALSE(names.ZhasName(step.gone)) << step.name;
        }
    }
    EXPECT_EQ(names.ZgetNumNames(), 2);

    count = 5;
    list->ZsetLimit(10);
    ASSERT_TRUE(list->ZsetConfig(2, "Two", names, count));
    EXPECT_TRUE(list->ZremoveConfigByAddress(1, names, count));
    EXPECT_FALSE(list->ZremoveConfigByAddress(1, names, count));
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(names.ZhasName("Renamed"));

    ZDSP3rdPartyControlConfigEntry stranger(2, "Two");
    EXPECT_FALSE(list->zremoveConfig(&stranger));
    EXPECT_FALSE(list->zremoveConfig(nullptr));
    EXPECT_TRUE(logged(log, "ZDSP3rdPartyControlList::zremoveConfig: Error removing 3rd party config from list"));
    std::unique_ptr<ZDSP3rdPartyControlConfigEntry> none;
    EXPECT_FALSE(list->zaddConfig(none));

    // Remove-all at count 0 stays at 0 and still frees the names.
    count = 0;
    EXPECT_TRUE(list->ZremoveAllConfigs(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list->ZisEmpty());
    EXPECT_FALSE(names.ZhasName("Two"));
    EXPECT_TRUE(names.ZhasName("Elsewhere"));

    ASSERT_TRUE(list->ZaddConfigCopy(stranger));
    ZUniqueName collected;
    list->ZaddAllNames(collected);
    EXPECT_TRUE(collected.ZhasName("Two"));
    EXPECT_EQ(list->ZfindConfig(2)->ZgetParamAddress(), 2u);
}

TEST(ZDSP3rdPartyControlListTest, imagesDecodeToTheDefinitionsFigures)
{
    ZTestAppDataFolder folder;
    const auto mixer = ZSchematicTest::makeModuleDefinition(ZSchematicTest::mixerDefinitionXml);
    ASSERT_NE(mixer, nullptr);

    auto list = make<ZDSP3rdPartyControlList>(listId);
    ZUniqueName names;
    int count = 0;
    // Walk order: buckets 1 (Mute), 7 (Level), 28 (Freq), 95 (Gain).
    for (const auto& [key, name] : { std::pair { address(0, 1, 2, 0), "Gain 1" }, { address(0, 0, 0, 1), "Mute" },
                                     { address(1, 0, 0, 2), "Level" }, { address(2, 3, 1, 3), "Freq & <x>" } })
        ASSERT_TRUE(list->ZsetConfig(key, name, names, count));

    ZDSPTolven3rdPartyControlConfig tolven;
    ZDSPQuarvine3rdPartyControlConfig quarvine;
    ASSERT_TRUE(list->ZwriteConfigData(12, tolven, mixer.get()));
    ASSERT_TRUE(list->ZwriteConfigData(12, quarvine, mixer.get()));
    tolven.ZsetDeviceID(71);
    quarvine.ZsetDeviceID(72);
    ASSERT_TRUE(tolven.ZwriteToCacheFile());
    ASSERT_TRUE(quarvine.ZwriteToCacheFile());

    // Flags: toggle 1 + increment 2 + type x 4, plus 16 for MODTYPE other than 1, added: the Freq
    // type 5 carries into bit 5 (20 + 16 = 36). Scale 10^PRECISION; a parameter with a value type
    // (boolean, real) takes the "/D_B/" path; the address's own module type byte is not the path's.
    const juce::StringArray rows {
        "Mute|21|0|0|1|0|1|",
        "Level|16|0|3|1000|-100000|24000|",
        "Freq & <x>|36|2|1|10|200|200000|",
        "Gain 1|30|0|1|1000|-100000|12000|",
    };
    const juce::StringArray paths { "/D_B/TSTMIX_0/12/0/0/0/1", "/DSP/TSTMIX_0/12/1/0/0/2", "/D_B/TSTMIX_0/12/2/3/1/3",
                                    "/DSP/TSTMIX_0/12/0/1/2/0" };
    const juce::StringArray numbers { "12/0/0/1", "12/0/0/2", "12/3/1/3", "12/1/2/0" };
    juce::String tolvenExpected = "4 " + tolven.ZgetHash(), quarvineExpected = "4 " + quarvine.ZgetHash();
    for (int i = 0; i < rows.size(); ++i)
    {
        tolvenExpected << "\n" << rows[i] << paths[i];
        quarvineExpected << "\n" << rows[i] << numbers[i];
    }
    EXPECT_EQ(ZrunImageDecoder(ZthirdPartyImageDecoder, ZImageCacheFile::ZgetFile(71, "_3rdParty.dat")), tolvenExpected);
    EXPECT_EQ(ZrunImageDecoder(ZthirdPartyImageDecoder, ZImageCacheFile::ZgetFile(72, "_3rdParty.dat")), quarvineExpected);

    // An entry whose parameter the definition lacks stops the writing; so does a missing definition.
    ASSERT_TRUE(list->ZsetConfig(address(0, 0, 0, 50), "Lost", names, count));
    ZDSPTolven3rdPartyControlConfig stopped;
    EXPECT_FALSE(list->ZwriteConfigData(12, stopped, mixer.get()));
    EXPECT_EQ(stopped.ZgetConfigEntryCount(), 3); // buckets 1, 7 and 28 come before bucket 50
    EXPECT_FALSE(list->ZwriteConfigData(12, stopped, nullptr));

    auto empty = make<ZDSP3rdPartyControlList>(listId);
    EXPECT_TRUE(empty->ZwriteConfigData(12, stopped, nullptr));
}

TEST(ZDSP3rdPartyControlListTest, collectedListingIsSortedAndRefreshedEachTime)
{
    const auto mixer = ZSchematicTest::makeModuleDefinition(ZSchematicTest::mixerDefinitionXml);
    const auto gain = ZSchematicTest::makeModuleDefinition(ZSchematicTest::gainDefinitionXml);
    ASSERT_NE(gain, nullptr);

    auto mixerList = make<ZDSP3rdPartyControlList>(listId), gainList = make<ZDSP3rdPartyControlList>(listId);
    ZUniqueName names;
    int count = 0;
    mixerList->ZsetConfig(address(0, 1, 2, 0), "m-gain-1-2", names, count);
    mixerList->ZsetConfig(address(0, 1, 0, 1), "m-mute-1", names, count);
    mixerList->ZsetConfig(address(0, 0, 3, 0), "m-gain-0-3", names, count);
    gainList->ZsetConfig(address(1, 0, 0, 5), "g-polarity", names, count);
    gainList->ZsetConfig(address(0, 0, 9, 0), "g-gain", names, count);

    juce::Array<ZDSP3rdPartyControlConfigEntry*> listing;
    int index = 0;
    mixerList->ZcollectConfigs(listing, index, 3, "Device", 12, "Mixer", mixer.get());
    gainList->ZcollectConfigs(listing, index, 3, "Device", 13, "Gain", gain.get());
    EXPECT_EQ(index, 5);

    auto order = [&listing] {
        juce::StringArray shown;
        for (auto* entry : listing)
            shown.add(entry->ZgetModuleName() + ":" + entry->ZgetName());
        return shown.joinIntoString(" ");
    };
    // Gain before Mixer; no aux on the gain module (-1), so its two entries order by parameter.
    EXPECT_EQ(order(), "Gain:g-gain Gain:g-polarity Mixer:m-gain-0-3 Mixer:m-mute-1 Mixer:m-gain-1-2");

    const auto* mute = mixerList->ZfindConfig(address(0, 1, 0, 1));
    EXPECT_EQ(mute->ZgetParameterName(), "Mute");
    EXPECT_EQ(mute->ZgetMaximumText(), "On");
    EXPECT_EQ(mute->ZgetMinimumText(), "Off");
    EXPECT_EQ(mute->ZgetAux(), 0);
    EXPECT_TRUE(mute->ZisToggle());
    EXPECT_EQ(mute->ZgetModuleID(), 12);
    const auto* polarity = gainList->ZfindConfig(address(1, 0, 0, 5));
    EXPECT_EQ(polarity->ZgetAux(), -1);
    EXPECT_TRUE(polarity->ZisModuleTypeOne());
    EXPECT_EQ(polarity->ZgetThirdPartyType(), 7);
    const auto* mixerGain = mixerList->ZfindConfig(address(0, 1, 2, 0));
    EXPECT_EQ(mixerGain->ZgetMaximumText(), "12.0");
    EXPECT_EQ(mixerGain->ZgetMinimumText(), "-100.0");
    EXPECT_EQ(mixerGain->ZgetChannel(), 1);
    EXPECT_EQ(mixerGain->ZgetAux(), 2);

    // Renamed device and module show in the next collection; indexes run on.
    listing.clear();
    mixerList->ZcollectConfigs(listing, index, 4, "Device 2", 12, "Alpha", mixer.get());
    EXPECT_EQ(mute->ZgetModuleName(), "Alpha");
    EXPECT_EQ(mute->ZgetDeviceName(), "Device 2");
    EXPECT_EQ(mute->ZgetDeviceComponentID(), 4);
    EXPECT_GT(mute->ZgetListingIndex(), 5);

    // Without a definition the parameter's fields are empty, not what an older definition said.
    mixerList->ZcollectConfigs(listing, index, 4, "Device 2", 12, "Alpha", nullptr);
    EXPECT_TRUE(mute->ZgetParameterName().isEmpty());
    EXPECT_TRUE(mute->ZisListingFilled());
}
