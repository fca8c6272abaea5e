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
constexpr int superModuleId = 5000;
constexpr int toneControlId = 2057;

// Sub-modules of the seed catalogue's tone control (0xBEEF0809) and dB scaler (0xBEEF0813), one of
// a class no library knows, a control the tone control does not have, a short handle that is
// padded, a control of three elements and a size whose low 8 bits count (0x101: one element).
const char* const controlList = R"([
  {"mod_name":"Tone1","classID":"BEEF0809","ID":"3","ctrlList":[
    {"ctrl_name":"lowGain","handle":"abc","mask":"0","size":"3"},
    {"ctrl_name":"noSuchControl","handle":"1","mask":"0","size":"1"},
    {"ctrl_name":"highFreq","handle":"7f001234","mask":"ff","size":"1"}]},
  {"mod_name":"Ghost","classID":"12345678","ID":"4","ctrlList":[
    {"ctrl_name":"gain","handle":"1","mask":"0","size":"1"}]},
  {"mod_name":"Scale","classID":"BEEF0813","ID":"12","ctrlList":[
    {"ctrl_name":"gain","handle":"10","mask":"0","size":"101"}]}
])";

/** The seed catalogue, plus a super-module definition built in memory under an AW object id. */
class AWFixture
{
public:
    AWFixture()
    {
        EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        superModule = std::make_unique<ZAWSuperModuleDefinition>();
        const auto element = juce::parseXML(R"(<DEFINITION ID="5000" NAME="TSTSUPER" DESC="Super"></DEFINITION>)");
        // The module part only: the control list comes from the text below, not from the store.
        EXPECT_GT(superModule->ZDSPModuleDefinition::ZloadXML(element.get()), 0);
        EXPECT_TRUE(superModule->ZreadControlListText(controlList));
        access = std::make_unique<Access>(*superModule);
        ZDefinitionAccess::ZinstallAccess(access.get());
    }
    ~AWFixture()
    {
        ZDefinitionAccess::ZinstallAccess(nullptr);
        access.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    static std::unique_ptr<ZAWDSPModuleComponent> module(int id = superModuleId)
    {
        auto made = make<ZAWDSPModuleComponent>(id);
        EXPECT_NE(made, nullptr) << id;
        if (made != nullptr)
            made->ZreConstructIOPointsFromDefinition();
        return made;
    }

private:
    struct Access : ZForwardingDefinitionAccess
    {
        explicit Access(ZObjectDefinition& definition) : superModule(definition) {}
        ZObjectDefinition* ZgetDefinition(int id) const override
        {
            return id == superModuleId ? &superModule : ZForwardingDefinitionAccess::ZgetDefinition(id);
        }
        ZObjectDefinition& superModule;
    };

    std::unique_ptr<ZAWSuperModuleDefinition> superModule;
    std::unique_ptr<Access> access;
};
} // namespace

// One entry per element of every control the libraries resolve; read back with python's json.
TEST(ZAWDSPModuleComponentTest, controlEntriesOfTheSubModules)
{
    AWFixture fixture;
    auto module = AWFixture::module();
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
    EXPECT_TRUE(AWFixture::module(toneControlId)->ZwriteNetlistParam(parameters, meters, &empty));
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
    AWFixture fixture;
    auto module = AWFixture::module(toneControlId);
    EXPECT_EQ(module->ZgetChannelCount(), 2);
    EXPECT_EQ(module->ZgetWidth(), 150);
    EXPECT_EQ(module->ZgetHeight(), 80);
    EXPECT_EQ(module->ZgetAWDescription(), "Tone Control");
    EXPECT_EQ(AWFixture::module()->ZgetAWDescription(), "");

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
