#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZAWDSPModuleComponent.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
constexpr int toneControlId = 2057;
} // namespace

// One entry per element of every control the libraries resolve; read back with python's json.
TEST(ZAWDSPModuleComponentTest, controlEntriesOfTheSubModules)
{
    ZSchematicTest::AWSuperModule fixture;
    auto module = ZSchematicTest::AWSuperModule::module();
    module->ZsetCore(2);
    ASSERT_NE(module->ZgetCurrentValues(), nullptr);
    ASSERT_TRUE(module->ZgetCurrentValues()->ZsetValue((juce::int32) juce::String("/rovoz/Tone1/lowGain/1").hashCode(), 250));

    ZDSPKelbrandorNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 1);
    juce::uint32 parameters = 5, meters = 6;
    ASSERT_TRUE(module->ZwriteNetlistParam(parameters, meters, &netlist));
    EXPECT_EQ(parameters, 5u);
    EXPECT_EQ(meters, 6u);

    const char* script = R"(
import json, sys
for e in json.loads('[' + open(sys.argv[1], encoding='utf-8').read() + ']'):
    print('|'.join([e['resource'], e['alias'], e['dsp string'], e['target'], e['default'], e['min'], e['max']]))
)";
    ZTempFolder folder;
    const auto list = folder.ZgetChildFile("list.txt");
    ASSERT_TRUE(list.replaceWithText(netlist.ZgetControlListText()));
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "/usr/bin/python3", "-c", script, list.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(juce::StringArray::fromLines(output.trimEnd()),
              juce::StringArray({ "/rovoz/Tone1/lowGain/0|AliasTest|dspctrl 1 0 3 0x00000abc 0 1|zdsp2|0|-15000|15000",
                                  "/rovoz/Tone1/lowGain/1|AliasTest|dspctrl 1 0 3 0x00000abc 1 1|zdsp2|250|-15000|15000",
                                  "/rovoz/Tone1/lowGain/2|AliasTest|dspctrl 1 0 3 0x00000abc 2 1|zdsp2|0|-15000|15000",
                                  "/rovoz/Tone1/highFreq/0|AliasTest|dspctrl 1 0 3 0x7f001234 0 1|zdsp2|80000|10000|200000",
                                  "/rovoz/Scale/gain/0|AliasTest|dspctrl 1 0 12 0x00000010 0 1|zdsp2|0|-100000|12000" }));

    // A plain AW module, or no netlist, writes nothing and succeeds; a netlist without a control
    // list is refused.
    ZDSPKelbrandorNetlist empty;
    empty.ZinitializeNetlistHeader(77, 1);
    EXPECT_TRUE(ZSchematicTest::AWSuperModule::module(toneControlId)->ZwriteNetlistParam(parameters, meters, &empty));
    EXPECT_TRUE(empty.ZgetControlListText().isEmpty());
    EXPECT_TRUE(module->ZwriteNetlistParam(parameters, meters, nullptr));
    ZDSPTolvenNetlist tolven;
    tolven.ZinitializeNetlistHeader(77, 1);
    ZLogCapture log;
    EXPECT_FALSE(module->ZwriteNetlistParam(parameters, meters, &tolven));
    EXPECT_TRUE(logged(log, "ZAWDSPModuleComponent::ZwriteNetlistParam: Cannot determine what netlist to write to"));
}

TEST(ZAWDSPModuleComponentTest, channelCountSizeCloneAndDescription)
{
    ZSchematicTest::AWSuperModule fixture;
    auto module = ZSchematicTest::AWSuperModule::module(toneControlId);
    EXPECT_EQ(module->ZgetChannelCount(), 2);
    EXPECT_EQ(module->ZgetWidth(), 150);
    EXPECT_EQ(module->ZgetHeight(), 80);
    EXPECT_EQ(module->ZgetAWDescription(), "Tone Control");
    EXPECT_EQ(ZSchematicTest::AWSuperModule::module()->ZgetAWDescription(), "");

    const auto two = written(*module);
    EXPECT_NE(two.find(" NUM_CH=\"2\""), std::string::npos) << two;
    auto reloaded = make<ZAWDSPModuleComponent>(toneControlId);
    ASSERT_TRUE(reloaded->ZloadXML(*parse(two)));
    EXPECT_EQ(reloaded->ZgetChannelCount(), 2);
    EXPECT_EQ(written(*reloaded), two);

    // 1 is not written, and a missing NUM_CH reads as 1.
    module->ZsetChannelCount(1);
    const auto one = written(*module);
    EXPECT_EQ(one.find("NUM_CH"), std::string::npos) << one;
    ASSERT_TRUE(reloaded->ZloadXML(*parse(one)));
    EXPECT_EQ(reloaded->ZgetChannelCount(), 1);

    module->ZsetChannelCount(7);
    auto copy = make<ZAWDSPModuleComponent>(toneControlId);
    module->ZobjectClone(*copy, true);
    EXPECT_EQ(copy->ZgetChannelCount(), 7);

    auto other = make<ZDSPCompilableComponent>(1001);
    ZLogCapture log;
    module->ZobjectClone(*other, true);
    EXPECT_TRUE(logged(log, "ZAWDSPModuleComponent::ZobjectClone: Invalid object type!"));
}
