#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueQuarvineAudioIOBufferID.h"
#include "dspdata/ZUniqueQuarvineLogicIOBufferID.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZDSPCompilableComponent.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace ZModelTest;
using ZSchematicTest::address;
using ZSchematicTest::logged;

namespace
{
constexpr int policyModuleId = 9100101;
constexpr juce::uint16 componentId = 0x1234;
constexpr juce::uint16 sequenceNumber = 0x2C5;

// One parameter of every duplication policy, one kept out of the current values, a binary one, a
// text one that presets leave out, and the three kinds that the device's channel limits cut.
const char* const policyDefinition = R"(<DEFINITION ID="9100101" NAME="TSTPOL_0" DESC="Policy block" IS_USE_AUX="TRUE" AUX_NAME="Out">
  <IO G_1_T_0_IN="1" G_2_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="0" NAME="Master" VT="0" D_MIN="-100" D_MAX="10" DEFAULT="-5" MODTYPE="0" DUPLICATE_POLICY="MODULE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="1" NAME="Gain" VT="0" D_MIN="-60" D_MAX="12" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
  <DSP_PARAMETER ID="2" NAME="Send" VT="2" D_MIN="0" D_MAX="10" DEFAULT="0.5" MODTYPE="2" DUPLICATE_POLICY="AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="3" NAME="First" VT="1" D_MIN="0" D_MAX="1" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="AUX_CHNL0"></DSP_PARAMETER>
  <DSP_PARAMETER ID="4" NAME="Level" VT="0" D_MIN="-100" D_MAX="24" DEFAULT="3" MODTYPE="1" DUPLICATE_POLICY="CHANNEL_AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="5" NAME="Nothing" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="NONE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="6" NAME="Hidden" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL" NON_CURRENT_VALUE_PARAM="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="7" NAME="Coeffs" VT="4" MODTYPE="0" DUPLICATE_POLICY="MODULE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="8" NAME="Label" VT="3" DEFAULT="" MODTYPE="0" DUPLICATE_POLICY="CHANNEL" NO_PRESET="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="9" NAME="Preamp" VT="0" D_MIN="0" D_MAX="60" DEFAULT="20" MODTYPE="0" DUPLICATE_POLICY="CHANNEL" MIC_PRE_PARAM="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="10" NAME="LogicOut" VT="1" D_MIN="0" D_MAX="1" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL" HW_LOGIC_OUT_PARAM="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="11" NAME="Usb" VT="0" D_MIN="0" D_MAX="9" DEFAULT="7" MODTYPE="5" DUPLICATE_POLICY="CHANNEL" USB_CTL_PARAM="TRUE"></DSP_PARAMETER>
</DEFINITION>)";

// Group 1 of a physical IO module: per channel an audio input and a logic output; plain, on the
// network, and on the expander network. A card double gives its points' buffers as 700 + index.
const char* const physicalDefinitions[] = {
    R"(<DEFINITION ID="9100102" NAME="TSTPIO_0" IS_PHYSICAL_IO="TRUE"><IO G_1_T_0_IN="1" G_1_T_1_OUT="1" IN_1_TO_64="TRUE"></IO></DEFINITION>)",
    R"(<DEFINITION ID="9100103" NAME="TSTPIO_1" IS_PHYSICAL_IO="TRUE" IS_NETWORK_IO="TRUE"><IO G_1_T_0_IN="1" G_1_T_1_OUT="1" IN_1_TO_64="TRUE"></IO></DEFINITION>)",
    R"(<DEFINITION ID="9100104" NAME="TSTPIO_2" IS_PHYSICAL_IO="TRUE" IS_ZIO_NETWORK_IO="TRUE"><IO G_1_T_0_IN="1" G_1_T_1_OUT="1" IN_1_TO_64="TRUE"></IO></DEFINITION>)",
};
constexpr int physicalModuleId = 9100102;
constexpr int networkModuleId = 9100103;
constexpr int expanderModuleId = 9100104;
constexpr int cardId = 9100105;
const char* const cardDefinition
    = R"(<DEFINITION ID="9100105" NAME="TSTCRD_0"><IO G_1_T_0_OUT="1" G_1_T_1_IN="1" IN_1_TO_64="TRUE"></IO></DEFINITION>)";

class TestCardBlock : public ZSchematicTest::TestCompilableBlock
{
public:
    juce::uint16 ZgetIOBufferForPhysicalPoint(int pointIndex) const override { return (juce::uint16) (700 + pointIndex); }
};

/** The loaded libraries plus the test definitions: the policy and physical IO definitions made as
    DSP modules, the card definition as the card double. */
class PolicyFixture : public ZForwardingDefinitionAccess
{
public:
    PolicyFixture()
        : moduleClass(ZObjectFactory::Zget(), "TestPolicyDSPModule",
                      { policyModuleId, physicalModuleId, networkModuleId, expanderModuleId },
                      [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZDSPCompilableComponent(); }),
          cardClass(ZObjectFactory::Zget(), "TestCardBlock", { cardId },
                    [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestCardBlock(); })
    {
        ZensureTestClasses();
        std::vector<const char*> texts { policyDefinition, cardDefinition };
        texts.insert(texts.end(), std::begin(physicalDefinitions), std::end(physicalDefinitions));
        for (const char* xml : texts)
        {
            auto definition = ZSchematicTest::makeModuleDefinition(xml);
            const int id = definition->ZgetID();
            definitions[id] = std::move(definition);
        }
        ZinstallAccess(this);
        document = make<TestDocument>(ZensureTestClasses().document);
    }
    ~PolicyFixture() override
    {
        document.reset();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = definitions.find(id);
        return found != definitions.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** Three channels and two auxes on the DSP type, the device's channel limits (2 inputs, 1
        output), core 1, and a few current values away from the defaults. */
    std::unique_ptr<ZDSPCompilableComponent> module(int dspType, int inputs = 3) const
    {
        auto made = make<ZDSPCompilableComponent>(policyModuleId);
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return made;
        made->ZsetName("Mix \"A\"");
        made->ZsetCompID(componentId);
        made->ZsetModuleSequenceNumber(sequenceNumber);
        made->ZsetDSPType(dspType);
        made->ZsetCore(1);
        made->ZsetChannelLimits(2, 1);
        made->ZsetInputChannelCount(inputs);
        made->ZsetOutputChannelCount(2);
        EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        EXPECT_TRUE(made->ZsetCurrentValue(address(0, 255, 0, 0), -7));
        if (inputs > 1)
        {
            EXPECT_TRUE(made->ZsetCurrentValue(address(0, 1, 0, 1), 4));
        }
        const juce::uint8 bytes[] = { 0x01, 0xAB };
        EXPECT_TRUE(made->ZsetCurrentValue(address(0, 255, 0, 7), juce::var(juce::MemoryBlock(bytes, sizeof(bytes)))));
        return made;
    }

    /** A block of the id with `channels` channels in the fixture's document. */
    template <typename Block>
    Block* add(int id, int channels)
    {
        auto block = make<Block>(id, document->ZasObject());
        EXPECT_NE(block, nullptr);
        block->ZsetInputChannelCount(channels);
        EXPECT_TRUE(block->ZreConstructIOPointsFromDefinition());
        return document->ZadoptChild(std::move(block));
    }

private:
    ZObjectFactory::ZScopedTestClass moduleClass;
    ZObjectFactory::ZScopedTestClass cardClass;
    std::map<int, std::unique_ptr<ZDSPModuleDefinition>> definitions;
    std::unique_ptr<TestDocument> document;
};

/** One parameter entry as worked out by hand from the policy table for 3 channels, 2 auxes and
    channel limits 2 and 1: channel passes 0 to 2 (aux 0, then aux 1), then the module pass. */
struct Entry
{
    int type, channel, aux, parameter;
    const char* name;
    int kind; // value type
    const char* text;
    int integer;
    int minimum, maximum;
};

const std::vector<Entry>& handWorkedEntries()
{
    static const std::vector<Entry> entries {
        { 0, 0, 0, 1, "Gain", 0, "1", 1, -60, 12 },        { 1, 0, 0, 4, "Level", 0, "3", 3, -100, 24 },
        { 0, 0, 0, 8, "Label", 3, " ", 0, 0, 1 },          { 0, 0, 0, 9, "Preamp", 0, "20", 20, 0, 60 },
        { 0, 0, 0, 10, "LogicOut", 1, "0", 0, 0, 1 },      { 5, 0, 0, 11, "Usb", 0, "7", 7, 0, 9 },
        { 1, 0, 1, 4, "Level", 0, "3", 3, -100, 24 },      { 0, 1, 0, 1, "Gain", 0, "4", 4, -60, 12 },
        { 1, 1, 0, 4, "Level", 0, "3", 3, -100, 24 },      { 0, 1, 0, 8, "Label", 3, " ", 0, 0, 1 },
        { 0, 1, 0, 9, "Preamp", 0, "20", 20, 0, 60 },      { 1, 1, 1, 4, "Level", 0, "3", 3, -100, 24 },
        { 0, 2, 0, 1, "Gain", 0, "1", 1, -60, 12 },        { 1, 2, 0, 4, "Level", 0, "3", 3, -100, 24 },
        { 0, 2, 0, 8, "Label", 3, " ", 0, 0, 1 },          { 1, 2, 1, 4, "Level", 0, "3", 3, -100, 24 },
        { 0, 255, 0, 0, "Master", 0, "-7", -7, -100, 10 }, { 2, 255, 0, 2, "Send", 2, "0.5", 0, 0, 10 },
        { 0, 0, 0, 3, "First", 1, "1", 1, 0, 1 },          { 0, 255, 0, 7, "Coeffs", 4, "01ab", 0, 0, 1 },
        { 2, 255, 1, 2, "Send", 2, "0.5", 0, 0, 10 },      { 0, 0, 1, 3, "First", 1, "1", 1, 0, 1 },
    };
    return entries;
}

/** Decodes the three netlist images from their layout alone (Quarvine parameter sections and name
    section, the string area of the Tolven image, the Kelbrandor control list as JSON) and compares
    them with what the hand-worked entries give under the path, alias and control-word rules.
    Prints "OK" or the differences. */
const char* const parameterDecoder = R"PY(
import json, os, struct, sys
folder = sys.argv[1]
e = json.load(open(os.path.join(folder, 'expected.json'), encoding='utf-8'))
errors = []
def check(ok, what):
    if not ok:
        errors.append(what)
entries, module, seq, name, comp = e['entries'], e['module'], e['sequence'], e['name'], e['component']

q = open(os.path.join(folder, 'quarvine.img'), 'rb').read()
n = len(entries)
got = [(struct.unpack_from('>H', q, 0x1000 + 2 * i)[0], q[0x9000 + i], struct.unpack_from('>H', q, 0x3000 + 2 * i)[0],
        struct.unpack_from('>H', q, 0x5000 + 2 * i)[0], struct.unpack_from('>H', q, 0x7000 + 2 * i)[0],
        struct.unpack_from('>i', q, 0xA000 + 4 * i)[0]) for i in range(n)]
want = [(comp, t, c, a, p, v) for t, c, a, p, _, _, _, v, _, _ in entries]
check(got == want, 'quarvine sections %r' % got)
check(q[0x1000 + 2 * n:0x1002 + 2 * n] == b'\xff\xff', 'quarvine: an entry too many')
check(q[0xE000:0xE010] == module.encode()[:8].ljust(8, b'\0') + b'\xff' * 8, 'quarvine name %r' % q[0xE000:0xE010])
check(q[0xF400:0xF404] == struct.pack('>H', comp) + b'\xff\xff', 'quarvine id list')
check(q[0xF800:0xF804] == struct.pack('>H', seq) + b'\xff\xff', 'quarvine number list')

t = open(os.path.join(folder, 'tolven.img'), 'rb').read()
N = e['tolvenCores'] * 8192
check(t[N:N + 4] == struct.pack('>H', comp) + b'\xff\xff', 'tolven id list')
check(t[N + 0x1000:N + 0x1004] == struct.pack('>H', seq) + b'\xff\xff', 'tolven number list')
area = t[N + 0x6000:e['tolvenUsed']]
check(area.endswith(b'\r'), 'tolven: no closing CR')
segments = [s.split(b':', 1) for s in area[:-1].split(b';')]
got = [(path.decode(), value.rstrip(b'\0').decode(), value.endswith(b'\0')) for path, value in segments]
def path(t_, c, a, p, kind):
    return '/%s/%s/%d/%d/%d/%d/%d' % ('D_B' if kind == 4 else 'DSP', module, comp, t_, c, a, p)
want = [(path(t_, c, a, p, kind), text, kind != 0) for t_, c, a, p, _, kind, text, _, _, _ in entries]
check(got == want, 'tolven segments %r' % got)

k = open(os.path.join(folder, 'kelbrandor.txt'), 'rb').read().decode()
try:
    got = json.loads('[' + k + ']')
except ValueError as error:
    got = None
    errors.append('kelbrandor list is no JSON: %s' % error)
want = [{'resource': path(t_, c, a, p, kind), 'alias': '/DSP/%s/Ch%d/Out%d/%s' % (name, c + 1, a + 1, pname),
         'dsp string': '0x%016x' % ((((seq & 0x3FF) << 24) | (c << 16) | (a << 8) | p) << 29), 'target': 'rovoz',
         'default': text, 'min': str(lo), 'max': str(hi)}
        for t_, c, a, p, pname, kind, text, _, lo, hi in entries]
if got is not None:
    check(got == want, 'kelbrandor controls %r' % got)
print('OK' if not errors else '\n'.join(errors))
)PY";

bool writeImage(const ZDSPZanvorNetlist& netlist, const juce::File& file)
{
    juce::uint32 size = 0;
    const auto* bytes = netlist.ZgetImageBuffer(size);
    return bytes != nullptr && file.replaceWithData(bytes, size);
}
} // namespace

// The same module written into the netlist of each family, decoded by an independent reader.
TEST(ZDSPModuleImagesTest, parameterEntriesOfEveryFamilyFollowThePolicies)
{
    PolicyFixture fixture;
    const auto& entries = handWorkedEntries();
    ZTempFolder folder;

    ZDSPQuarvineNetlist quarvine;
    quarvine.ZinitializeNetlistHeader(77, 1);
    ZDSPTolvenNetlist tolven;
    tolven.ZinitializeNetlistHeader(77, 2);
    ZDSPKelbrandorNetlist kelbrandor;
    kelbrandor.ZinitializeNetlistHeader(77, 2);
    const std::pair<int, ZDSPZanvorNetlist*> families[] = { { 0, &quarvine }, { 1, &tolven }, { 2, &kelbrandor } };
    for (const auto& [dspType, netlist] : families)
    {
        SCOPED_TRACE(dspType);
        auto module = fixture.module(dspType);
        juce::uint32 parameters = 10, meters = 20;
        ASSERT_TRUE(module->ZwriteNetlistParam(parameters, meters, netlist));
        EXPECT_EQ(parameters, 10 + entries.size());
        EXPECT_EQ(meters, 20u + 7u); // six levels and the USB parameter of MODTYPE 5
    }

    juce::Array<juce::var> table;
    for (const auto& entry : entries)
        table.add(juce::Array<juce::var> { entry.type, entry.channel, entry.aux, entry.parameter, entry.name, entry.kind,
                                           entry.text, entry.integer, entry.minimum, entry.maximum });
    auto* expected = new juce::DynamicObject();
    expected->setProperty("entries", table);
    expected->setProperty("module", "TSTPOL_0");
    expected->setProperty("name", "Mix \"A\"");
    expected->setProperty("component", componentId);
    expected->setProperty("sequence", sequenceNumber);
    expected->setProperty("tolvenCores", 2);
    expected->setProperty("tolvenUsed", (int) tolven.ZgetUsedSize());
    ASSERT_TRUE(folder.ZgetChildFile("expected.json").replaceWithText(juce::JSON::toString(juce::var(expected))));
    ASSERT_TRUE(writeImage(quarvine, folder.ZgetChildFile("quarvine.img")));
    ASSERT_TRUE(writeImage(tolven, folder.ZgetChildFile("tolven.img")));
    ASSERT_TRUE(folder.ZgetChildFile("kelbrandor.txt").replaceWithText(kelbrandor.ZgetControlListText()));

    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "/usr/bin/python3", "-c", parameterDecoder, folder.ZgetFolder().getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(output.trim(), "OK");
}

// "MODULE" values are written once, with channel 255, even without inputs; the Kelbrandor alias
// then names channel 256.
TEST(ZDSPModuleImagesTest, moduleValuesOnceWithChannel255)
{
    PolicyFixture fixture;
    auto module = fixture.module(2, 0);
    ZDSPKelbrandorNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 1);
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE(module->ZwriteNetlistParam(parameters, meters, &netlist));
    const auto parsed = juce::JSON::parse("[" + netlist.ZgetControlListText() + "]");
    ASSERT_TRUE(parsed.isArray());
    int masters = 0;
    for (const auto& entry : *parsed.getArray())
        if (entry["alias"].toString().endsWith("/Master"))
        {
            ++masters;
            EXPECT_EQ(entry["alias"].toString(), "/DSP/Mix \"A\"/Ch256/Out1/Master");
            EXPECT_EQ(entry["resource"].toString(), "/DSP/TSTPOL_0/4660/0/255/0/0");
            EXPECT_EQ(entry["default"].toString(), "-7");
        }
    EXPECT_EQ(masters, 1);
}

// The limits of the counters, a netlist of another family, and netlists that run full.
TEST(ZDSPModuleImagesTest, refusalsAreLoggedAndAnsweredFalse)
{
    PolicyFixture fixture;
    const char* const noNetlist = "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed";
    const char* const otherFamily = "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot determine what netlist to write to";
    const char* const listsFull = "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot write module ID or name. Netlist build failed";

    struct Case
    {
        const char* name;
        int dspType;
        int family; // 0 Quarvine, 1 Tolven, 2 Kelbrandor, -1 none
        juce::uint32 parameters, meters;
        bool result;
        const char* logLine;
    };
    const Case cases[] = {
        { "Tolven: the last parameter the limit allows", 1, 1, 0x4000 - 21, 0, true, "" },
        { "Tolven: one beyond", 1, 1, 0x4000 - 20, 0, false, "" },
        { "Quarvine: its own, lower limit", 0, 0, 4094 - 20, 0, false, "" },
        { "Kelbrandor: the meter limit", 2, 2, 0, 2048 - 5, false, "" },
        { "Kelbrandor: the last meter the limit allows", 2, 2, 0, 2048 - 6, true, "" },
        { "a Tolven module on a Quarvine netlist", 1, 0, 0, 0, false, otherFamily },
        { "a Quarvine module on a Kelbrandor netlist", 0, 2, 0, 0, false, otherFamily },
        { "an unknown DSP type", 3, 1, 0, 0, false, otherFamily },
        { "no netlist", 1, -1, 0, 0, false, noNetlist },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZDSPQuarvineNetlist quarvine;
        quarvine.ZinitializeNetlistHeader(77, 1);
        ZDSPTolvenNetlist tolven;
        tolven.ZinitializeNetlistHeader(77, 1);
        ZDSPKelbrandorNetlist kelbrandor;
        kelbrandor.ZinitializeNetlistHeader(77, 1);
        ZDSPZanvorNetlist* const netlists[] = { &quarvine, &tolven, &kelbrandor };
        auto module = fixture.module(c.dspType);
        juce::uint32 parameters = c.parameters, meters = c.meters;
        ZLogCapture log;
        EXPECT_EQ(module->ZwriteNetlistParam(parameters, meters, c.family < 0 ? nullptr : netlists[c.family]), c.result);
        if (*c.logLine != 0)
        {
            EXPECT_TRUE(logged(log, c.logLine));
        }
    }

    // A Quarvine netlist whose sections hold 4094 entries, and one whose module lists are full.
    ZDSPQuarvineNetlist full;
    full.ZinitializeNetlistHeader(77, 1);
    for (int i = 0; i < 4094 - 10; ++i)
        full.ZaddParamModuleID(1);
    juce::uint32 parameters = 0, meters = 0;
    EXPECT_FALSE(fixture.module(0)->ZwriteNetlistParam(parameters, meters, &full));

    ZDSPTolvenNetlist listed;
    listed.ZinitializeNetlistHeader(77, 1);
    for (int i = 0; i < 1024; ++i)
        listed.ZaddModuleID((juce::uint16) i);
    ZLogCapture log;
    parameters = meters = 0;
    EXPECT_FALSE(fixture.module(1)->ZwriteNetlistParam(parameters, meters, &listed));
    EXPECT_TRUE(logged(log, listsFull));
}

// A Quarvine device matches preset value e to netlist entry e: every entry keeps its position in
// the slot, held or not, including the parameters that presets leave out.
TEST(ZDSPModuleImagesTest, quarvinePresetPositionsLineUpWithTheNetlist)
{
    PolicyFixture fixture;
    auto module = fixture.module(0);
    module->zcreateEmptyPreset(3);
    const struct
    {
        int type, channel, aux, parameter, value;
    } held[] = { { 0, 2, 0, 1, -12 }, { 1, 0, 1, 4, 9 }, { 0, 255, 0, 0, 6 }, { 2, 255, 1, 2, 3 }, { 0, 0, 0, 8, 5 } };
    for (const auto& h : held)
        module->ZsetPresetValue(3, (juce::uint8) h.type, (juce::uint8) h.channel, (juce::uint8) h.aux,
                                (juce::uint8) h.parameter, h.value);

    ZDSPQuarvineNetlist netlist;
    netlist.ZinitializeNetlistHeader(77, 1);
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE(module->ZwriteNetlistParam(parameters, meters, &netlist));
    ZDSPQuarvinePreset presets;
    presets.ZinitializePresets(77);
    ASSERT_TRUE(presets.ZenablePreset(3, "Three", false));
    ASSERT_TRUE(module->ZwritePresetData(3, &presets));

    int matched = 0;
    for (int e = 0; e < (int) parameters; ++e)
    {
        ZDSPZanvorParameterID identity;
        ASSERT_TRUE(netlist.ZobtainParamIDFromIndex(e, identity)) << e;
        int expected = 0;
        bool expectHeld = false;
        for (const auto& h : held)
            if (h.type == identity.ZgetModuleType() && h.channel == identity.ZgetChannelID() && h.aux == identity.ZgetAuxID()
                && h.parameter == identity.ZgetParamID() && h.parameter != 8) // NO_PRESET: never a value
                expected = h.value, expectHeld = true;
        int value = 0;
        EXPECT_EQ(presets.ZgetPresetDataValue(3, e, value), expectHeld) << e;
        if (expectHeld)
        {
            EXPECT_EQ(value, expected) << e;
            ++matched;
        }
    }
    EXPECT_EQ(matched, 4);
    int value = 0;
    EXPECT_FALSE(presets.ZgetPresetDataValue(3, (int) parameters, value));
}

// Tolven and Kelbrandor presets name each value by its path: only held values are written.
TEST(ZDSPModuleImagesTest, pathPresetsWriteTheHeldValues)
{
    PolicyFixture fixture;
    for (const int dspType : { 1, 2 })
    {
        SCOPED_TRACE(dspType);
        auto module = fixture.module(dspType);
        module->zcreateEmptyPreset(0);
        ASSERT_TRUE(module->ZsetPresetValue(0, 0, 1, 0, 1, -12));
        ASSERT_TRUE(module->ZsetPresetValue(0, 2, 255, 1, 2, juce::var(2.75))); // a real value as an integer
        module->ZsetPresetValue(0, 0, 1, 0, 8, juce::var("text")); // NO_PRESET: never written
        const juce::String gain = "/DSP/TSTPOL_0/4660/0/1/0/1", send = "/DSP/TSTPOL_0/4660/2/255/1/2";

        if (dspType == 1)
        {
            ZDSPTolvenPreset presets;
            presets.ZinitializePresets(77);
            ASSERT_TRUE(presets.ZenablePreset(0, "Zero", false));
            ASSERT_TRUE(module->ZwritePresetData(0, &presets));
            juce::uint32 index = 0;
            juce::StringArray got;
            for (int i = 0; i < 3; ++i)
            {
                ZDSPZanvorParameterID identity;
                identity.ZsetDSPType(1);
                int value = 0;
                if (! presets.ZobtainParamIDAndDateFromBuffer(0, index, identity, value))
                    break;
                identity.ZupdatePath();
                got.add(identity.ZgetParameterPath() + "=" + juce::String(value));
            }
            EXPECT_EQ(got.joinIntoString(","), gain + "=-12," + send + "=2");
        }
        else
        {
            ZDSPKelbrandorPreset presets;
            presets.ZinitializePresets(77);
            ASSERT_TRUE(presets.ZenablePreset(0, "Zero", false));
            ASSERT_TRUE(module->ZwritePresetData(0, &presets));
            const auto parsed = juce::JSON::parse("[" + presets.ZgetPresetText(0) + "]");
            ASSERT_TRUE(parsed.isArray()) << presets.ZgetPresetText(0);
            ASSERT_EQ(parsed.size(), 2);
            EXPECT_EQ(parsed[0][gain.toRawUTF8()].toString(), "-12");
            EXPECT_EQ(parsed[1][send.toRawUTF8()].toString(), "2");
        }
    }

    // Another family's image, or none, is refused.
    auto module = fixture.module(1);
    ZDSPQuarvinePreset quarvine;
    ZLogCapture log;
    EXPECT_FALSE(module->ZwritePresetData(0, &quarvine));
    EXPECT_FALSE(module->ZwritePresetData(0, nullptr));
    EXPECT_TRUE(logged(log, "ZDSPCompilableComponent::ZwritePresetData: Cannot determine what preset to write to"));
    EXPECT_TRUE(logged(log, "ZDSPCompilableComponent::ZwritePresetData: Cannot obtain Module Definition. Preset build failed"));
}

namespace
{
/** Reads each image's core 0 region by its layout: the words from behind the 24-byte header up to
    the region length written at region size - 4. One line of decimal words per image. */
const char* const coreRegionDecoder = R"PY(
import os, struct, sys
folder, count, region = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for i in range(count):
    img = open(os.path.join(folder, 'case%d.img' % i), 'rb').read()
    end = struct.unpack_from('>H', img, region - 4)[0]
    print(' '.join(str(w) for w in struct.unpack_from('>%dH' % ((end - 24) // 2), img, 24)))
)PY";
} // namespace

// The words beside the points of a physical IO module: per DSP type, with and without the network
// and expander-network flags, from card links or the buffers of unconnected points.
TEST(ZDSPModuleImagesTest, physicalWordsOfIOModules)
{
    PolicyFixture fixture;
    const int in0 = 4100, in1 = 4101, out0 = 0x8000 | 30, out1 = 0x8000 | 31, logicBit = 0x8000;
    struct Case
    {
        const char* name;
        int id, dspType;
        bool cards;
        std::vector<int> physical; // after input 0, before output 0, after input 1, before output 1
    };
    // Quarvine allocators of 8 audio, 4 network and 8 logic buffers: analog outputs from 12,
    // network outputs from 20, logic inputs from 0. Tolven allocators from 4096 (4097 the buffer of
    // an unconnected output) and 0 (0 the buffer of an unconnected input).
    const Case cases[] = {
        { "Quarvine", physicalModuleId, 0, false, { 12, logicBit | 0, 13, logicBit | 1 } },
        { "Quarvine on the network", networkModuleId, 0, false, { 20, logicBit | 0, 21, logicBit | 1 } },
        { "Tolven on the expander network", expanderModuleId, 1, false, { 64, 64, 65, 65 } },
        { "Kelbrandor on the expander network", expanderModuleId, 2, true, { 64, 64, 65, 65 } },
        { "Tolven, nothing linked", physicalModuleId, 1, false, { 4097, logicBit | 0, 4097, logicBit | 0 } },
        { "Tolven, linked to cards", physicalModuleId, 1, true, { 700, logicBit | 0, 4097, logicBit | 701 } },
        { "an unknown DSP type: no physical words", physicalModuleId, 5, false, {} },
    };

    ZTempFolder folder;
    std::vector<std::vector<int>> expected;
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* module = fixture.add<ZDSPCompilableComponent>(c.id, 2);
        module->ZsetDSPType(c.dspType);
        ASSERT_EQ(module->ZgetNumInputPoints(), 2);
        ASSERT_EQ(module->ZgetNumOutputPoints(), 2);
        for (int i = 0; i < 2; ++i)
        {
            dynamic_cast<ZCompilableIO*>(module->ZgetInputPoint(i))->ZsetIOBuffer((juce::uint16) (4100 + i));
            dynamic_cast<ZCompilableIO*>(module->ZgetOutputPoint(i))->ZsetIOBuffer((juce::uint16) (30 + i));
        }
        if (c.cards)
        {
            auto* card = fixture.add<TestCardBlock>(cardId, 2);
            ASSERT_NE(connect(*module, 0, *card, 0), nullptr); // output 0 into the card's input 0
            ASSERT_NE(connect(*card, 1, *module, 1), nullptr); // the card's output 1 into input 1
        }

        ZUniqueQuarvineAudioIOBufferID quarvineAudio(8, 4, 2);
        ZUniqueQuarvineLogicIOBufferID quarvineLogic(8, 4, 2);
        ZUniqueTolvenAudioIOBufferID tolvenAudio(4096);
        ZUniqueTolvenLogicIOBufferID tolvenLogic(0);
        std::optional<ZScopedIOBufferAllocators> scope;
        if (c.dspType == 0)
            scope.emplace(quarvineAudio, quarvineLogic);
        else
            scope.emplace(tolvenAudio, tolvenLogic);

        ZDSPTolvenNetlist netlist;
        netlist.ZinitializeNetlistHeader(77, 1);
        ZLogCapture log;
        module->ZwriteNetlistData(&netlist, false, {}, {});
        netlist.ZwriteCoreRegionLengths();
        ASSERT_TRUE(writeImage(netlist, folder.ZgetChildFile("case" + juce::String(index++) + ".img")));
        EXPECT_EQ(logged(log, "ZDSPCompilableComponent::ZwriteNetlistData: Invalid DSP device Type:5"), c.dspType == 5);

        std::vector<int> words { (juce::uint16) c.id, 2, 2, 0, in0 };
        if (! c.physical.empty())
            words.insert(words.end(), { c.physical[0], c.physical[1], out0, in1, c.physical[2], c.physical[3], out1 });
        else
            words.insert(words.end(), { out0, in1, out1 });
        expected.push_back(words);
    }

    juce::uint32 exitCode = 1;
    const auto lines = juce::StringArray::fromLines(
        ZrunTool({ "/usr/bin/python3", "-c", coreRegionDecoder, folder.ZgetFolder().getFullPathName(), juce::String(index), "8192" }, exitCode)
            .trimEnd());
    ASSERT_EQ(exitCode, 0u);
    ASSERT_EQ(lines.size(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        juce::StringArray words;
        for (const int word : expected[i])
            words.add(juce::String(word));
        EXPECT_EQ(lines[(int) i], words.joinIntoString(" ")) << cases[i].name;
    }
}
