#include "app/ZXMLFile.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZComponentEditingAttributes.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZDeviceValueSource.h"
#include "text/ZTextLookup.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZModelTest;
using ZSchematicTest::address;
using ZSchematicTest::logged;

namespace
{
constexpr int blockId = 9100001;
constexpr int otherBlockId = 9100002;
constexpr int noPresetBlockId = 9100003;

// One parameter per duplication policy, a parameter kept out of the current values, a NO_PRESET
// channel parameter (the per-channel refresh) and a LIMIT meter of MODTYPE 1.
const char* const blockDefinition = R"(<DEFINITION ID="9100001" NAME="TSTBLK_0" DESC="Test block" IS_USE_AUX="TRUE" SUPPORT_EXPORT_CONFIG="TRUE">
  <IO G_1_T_0_IN="1" G_2_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="0" NAME="Master" VT="0" D_MIN="-100" D_MAX="10" DEFAULT="-5" MODTYPE="0" DUPLICATE_POLICY="MODULE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="1" NAME="Gain" VT="0" D_MIN="-100" D_MAX="10" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
  <DSP_PARAMETER ID="2" NAME="Out" VT="2" D_MIN="0" D_MAX="10" DEFAULT="0.5" MODTYPE="2" DUPLICATE_POLICY="AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="3" NAME="First" VT="1" D_MIN="0" D_MAX="1" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="AUX_CHNL0"></DSP_PARAMETER>
  <DSP_PARAMETER ID="4" NAME="Cross" VT="0" D_MIN="0" D_MAX="10" DEFAULT="3" MODTYPE="0" DUPLICATE_POLICY="CHANNEL_AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="5" NAME="Nothing" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="NONE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="6" NAME="Hidden" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL" NON_CURRENT_VALUE_PARAM="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="7" NAME="Card" VT="0" DEFAULT="9" MODTYPE="3" DUPLICATE_POLICY="CHANNEL" NO_PRESET="TRUE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="8" NAME="Limit" VT="1" D_MIN="0" D_MAX="1" DEFAULT="0" MODTYPE="1" DUPLICATE_POLICY="CHANNEL" LIMIT="TRUE"></DSP_PARAMETER>
</DEFINITION>)";

const char* const otherDefinition = R"(<DEFINITION ID="9100002" NAME="TSTOTH_0" DESC="Other block">
  <IO G_1_T_0_IN="1" G_2_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="1" NAME="Gain" VT="0" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
</DEFINITION>)";

const char* const noPresetDefinition = R"(<DEFINITION ID="9100003" NAME="TSTNOP_0" DESC="No presets" NO_PRESET="TRUE">
  <IO G_1_T_0_IN="1" IN_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="1" NAME="Gain" VT="0" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
</DEFINITION>)";

using ZSchematicTest::TestCompilableBlock;

/** The loaded libraries plus the test block definitions, and the test block class under their ids. */
class BlockFixture : public ZForwardingDefinitionAccess
{
public:
    BlockFixture()
        : blockClass(ZObjectFactory::Zget(), "TestCompilableBlock", { blockId, otherBlockId, noPresetBlockId },
                     [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestCompilableBlock(); })
    {
        ZensureTestClasses();
        for (const char* xml : { blockDefinition, otherDefinition, noPresetDefinition })
        {
            auto definition = ZSchematicTest::makeModuleDefinition(xml);
            const int id = definition->ZgetID();
            definitions[id] = std::move(definition);
        }
        ZinstallAccess(this);
    }
    ~BlockFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = definitions.find(id);
        return found != definitions.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A block with channel counts set and points and values built. */
    std::unique_ptr<TestCompilableBlock> block(int inputs, int outputs, int aux = 0, int id = blockId) const
    {
        auto made = make<TestCompilableBlock>(id);
        made->ZsetName("Block & co");
        made->ZsetAuxCount(aux);
        made->ZsetInputChannelCount(inputs);
        made->ZsetOutputChannelCount(outputs);
        made->ZreConstructIOPointsFromDefinition();
        return made;
    }

private:
    ZObjectFactory::ZScopedTestClass blockClass;
    std::map<int, std::unique_ptr<ZDSPModuleDefinition>> definitions;
};

juce::StringArray addresses(const ZModulePreset& preset)
{
    juce::StringArray texts;
    for (const auto key : preset.ZgetAddresses())
        texts.add(juce::String::toHexString((juce::int64) (juce::uint32) key).paddedLeft('0', 8));
    texts.sort(false);
    return texts;
}

juce::var current(const ZCompilableComponent& block, juce::int32 key)
{
    juce::var value;
    EXPECT_TRUE(block.ZgetCurrentValue(key, value)) << key;
    return value;
}

struct RecordingListener : ZModuleComponentListener
{
    void ZcurrentValueUpdatedHandler(juce::int32 address, bool all) override
    {
        calls.add(juce::String(address) + (all ? "*" : ""));
        if (removeOnCall != nullptr)
            removeOnCall->ZremoveModuleListener(this);
    }
    void ZfrequencyCountChangedHandler(int) override {}
    void ZmoduleResourceChangedHandler(ZBaseObject*) override {}
    juce::StringArray calls;
    ZCompilableComponent* removeOnCall = nullptr;
};

/** Device values for the identities of one device: the value is the parameter number times 100
    plus the channel, for every parameter but 4. */
struct TestDeviceValues : ZDeviceValueSource
{
    TestDeviceValues() { ZinstallSource(this); }
    ~TestDeviceValues() override { ZinstallSource(nullptr); }
    bool ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const override
    {
        asked.add(identity.ZgetParameterPath());
        if (deviceId != 77 || identity.ZgetParamID() == 4)
            return false;
        value = identity.ZgetParamID() * 100 + identity.ZgetParamAddress().channel;
        return true;
    }
    mutable juce::StringArray asked;
};
} // namespace

TEST(ZCompilableComponentTest, valueListFollowsTheDuplicationPolicies)
{
    BlockFixture fixture;
    // (NUM_IN, NUM_OUT, aux count) -> K channels, A auxes: module 1, channel 3 x K (gain, card,
    // limit), aux A, aux of channel 0 A, channel and aux K x A; none for policy 0 or the hidden one.
    const struct { int inputs, outputs, aux, channels, auxes; } cases[] = {
        { 0, 0, 0, 1, 1 }, { 2, 3, 7, 2, 3 }, { 2, 0, 4, 2, 4 }, { 1, 0, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        auto block = fixture.block(c.inputs, c.outputs, c.aux);
        const auto* values = block->ZgetCurrentValues();
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->ZgetPresetID(), 1000);
        EXPECT_EQ(values->ZgetNumValues(), 1 + 3 * c.channels + 2 * c.auxes + c.channels * c.auxes) << c.inputs << c.outputs;

        EXPECT_TRUE(current(*block, address(0, 0xFF, 0, 0)).equalsWithSameType(-5)); // module: channel 0xFF
        EXPECT_TRUE(current(*block, address(2, 0xFF, c.auxes - 1, 2)).equalsWithSameType(0.5));
        EXPECT_TRUE(current(*block, address(0, 0, c.auxes - 1, 3)).equalsWithSameType(true));
        EXPECT_TRUE(current(*block, address(0, c.channels - 1, c.auxes - 1, 4)).equalsWithSameType(3));
        EXPECT_TRUE(current(*block, address(3, c.channels - 1, 0, 7)).equalsWithSameType(9));
        juce::var none;
        EXPECT_FALSE(block->ZgetCurrentValue(address(0, 0, 0, 5), none));
        EXPECT_FALSE(block->ZgetCurrentValue(address(0, 0, 0, 6), none));
    }
}

TEST(ZCompilableComponentTest, regenerationKeepsValuesInPlaceOrMovesThem)
{
    BlockFixture fixture;
    auto block = fixture.block(2, 1);
    const auto gain1 = address(0, 1, 0, 1), cross1 = address(0, 1, 0, 4), gain0 = address(0, 0, 0, 1);
    ASSERT_TRUE(block->ZsetCurrentValue(gain1, 42));
    ASSERT_TRUE(block->ZsetCurrentValue(gain0, 40));
    auto* kept = block->ZgetCurrentValues()->ZfindValue(gain0);
    ASSERT_TRUE(block->ZsetCurrentValueToPreset(3));
    const auto before = addresses(*block->ZgetCurrentValues());

    // Same dimensions: in place, nothing changes unless reset is asked.
    block->zreGenerateCurrentValueList(false, false, 0);
    EXPECT_EQ(addresses(*block->ZgetCurrentValues()), before);
    EXPECT_TRUE(current(*block, gain1).equalsWithSameType(42));

    // One channel less: the remaining values move over unchanged, the vanished addresses leave
    // the current values and every preset.
    block->ZsetInputChannelCount(1);
    block->zreGenerateCurrentValueList(false, false, 0);
    EXPECT_EQ(block->ZgetCurrentValues()->ZfindValue(gain0), kept);
    EXPECT_TRUE(current(*block, gain0).equalsWithSameType(40));
    juce::var gone;
    EXPECT_FALSE(block->ZgetCurrentValue(gain1, gone));
    EXPECT_FALSE(block->ZpresetHasValue(3, gain1));
    EXPECT_FALSE(block->ZpresetHasValue(3, cross1));
    EXPECT_TRUE(block->ZpresetHasValue(3, gain0));

    // One channel more: defaults for the new addresses; a reset sets every value to its default.
    block->ZsetInputChannelCount(2);
    block->zreGenerateCurrentValueList(false, false, 0);
    EXPECT_TRUE(current(*block, gain1).equalsWithSameType(1));
    EXPECT_TRUE(current(*block, gain0).equalsWithSameType(40));
    RecordingListener listener;
    block->ZaddModuleListener(&listener);
    block->ZmarkModified(false);
    block->ZresetCurrentValuesToDefault();
    EXPECT_TRUE(current(*block, gain0).equalsWithSameType(1));
    EXPECT_EQ(listener.calls, juce::StringArray("0*"));
    EXPECT_TRUE(block->ZisModified());

    // The per-channel refresh sets only the NO_PRESET channel parameters of that channel.
    ASSERT_TRUE(block->ZsetCurrentValue(address(3, 1, 0, 7), 0));
    ASSERT_TRUE(block->ZsetCurrentValue(gain1, 5));
    block->ZupdateChannelCurrentValues(1);
    EXPECT_TRUE(current(*block, address(3, 1, 0, 7)).equalsWithSameType(9));
    EXPECT_TRUE(current(*block, gain1).equalsWithSameType(5));
}

TEST(ZCompilableComponentTest, deviceReadTakesLiveValuesButNeverForMeters)
{
    BlockFixture fixture;
    TestDeviceValues device;
    auto block = fixture.block(2, 1);
    block->ZsetCompID(12);
    block->ZsetDSPType(1);

    ASSERT_TRUE(block->ZreadCurrentValuesFromDevice(77));
    EXPECT_TRUE(current(*block, address(0, 1, 0, 1)).equalsWithSameType(101));
    EXPECT_TRUE(current(*block, address(0, 0xFF, 0, 0)).equalsWithSameType(255));
    EXPECT_TRUE(current(*block, address(0, 1, 0, 4)).equalsWithSameType(3)); // no live value: default
    EXPECT_TRUE(current(*block, address(1, 1, 0, 8)).equalsWithSameType(false)); // MODTYPE 1: never asked
    EXPECT_FALSE(device.asked.joinIntoString(" ").contains("/1/1/0/8"));

    // Another device, or no device id, leaves what is there; without a source nothing is asked.
    ASSERT_TRUE(block->ZreadCurrentValuesFromDevice(0));
    EXPECT_TRUE(current(*block, address(0, 1, 0, 1)).equalsWithSameType(101));
    ZDeviceValueSource::ZinstallSource(nullptr);
    device.asked.clear();
    auto fresh = fixture.block(2, 1);
    fresh->ZreadCurrentValuesFromDevice(77);
    EXPECT_TRUE(device.asked.isEmpty());
    EXPECT_TRUE(current(*fresh, address(0, 1, 0, 1)).equalsWithSameType(1));
}

TEST(ZCompilableComponentTest, writesLoadsAndClonesItsParameterState)
{
    BlockFixture fixture;
    ZLogCapture log;
    auto block = fixture.block(2, 2);
    block->ZsetCurrentValue(address(0, 1, 1, 4), 8);
    block->ZsetPresetValue(0, 0, 1, 0, 1, -3);
    block->ZsetPresetValue(199, 0, 0, 0, 1, "t<x>");
    block->ZgetEditingAttributes();

    const auto text = written(*block);
    EXPECT_TRUE(xmllintComplaint(text).isEmpty()) << xmllintComplaint(text);
    EXPECT_NE(text.find("DSP_TYPE=\"0\""), std::string::npos);
    EXPECT_NE(text.find("<PRESET DEF_ID=\"230000\" ID=\"1000\">"), std::string::npos);
    EXPECT_NE(text.find("<PRESET DEF_ID=\"230000\" ID=\"199\">"), std::string::npos);
    EXPECT_TRUE(failsAtEveryCut(*block, text.size()));

    auto loaded = make<TestCompilableBlock>(blockId);
    ASSERT_TRUE(loaded->ZloadXML(*parse(text)));
    EXPECT_EQ(written(*loaded), text);
    EXPECT_TRUE(current(*loaded, address(0, 1, 1, 4)).equalsWithSameType(8));

    auto clone = make<TestCompilableBlock>(blockId);
    block->ZobjectClone(*clone, true);
    EXPECT_TRUE(current(*clone, address(0, 1, 1, 4)).equalsWithSameType(8));
    EXPECT_TRUE(clone->ZpresetHasValue(199, address(0, 0, 0, 1)));
    EXPECT_FALSE(clone->ZhasPreset(5));

    // Without values in the file, a load generates them; the older number 70 of a DSP type 0
    // block is its current values; a number above 199 fails the load.
    const struct { const char* presets; bool loads; int presetCount; } cases[] = {
        { "", true, 0 },
        { R"(<PRESET DEF_ID="230000" ID="70"><DSP_V P="1" V="6"/></PRESET>)", true, 0 },
        { R"(<PRESET DEF_ID="230000" ID="5"><DSP_V P="1" V="6"/></PRESET>)", true, 1 },
        { R"(<PRESET DEF_ID="230000" ID="200"></PRESET>)", false, 0 },
    };
    for (const auto& c : cases)
    {
        log.clear();
        auto from = make<TestCompilableBlock>(blockId);
        const auto xml = juce::String("<BLOCK DEF_ID=\"9100001\" NUM_IN=\"1\" NUM_OUT=\"1\" DSP_TYPE=\"0\">") + c.presets + "</BLOCK>";
        EXPECT_EQ(from->ZloadXML(*parse(xml.toStdString())), c.loads) << c.presets;
        if (! c.loads)
        {
            EXPECT_TRUE(logged(log, "ZCompilableComponent->ZloadXML: Invalid Preset id:200"));
            continue;
        }
        ASSERT_NE(from->ZgetCurrentValues(), nullptr) << c.presets;
        EXPECT_EQ(from->ZgetCurrentValues()->ZgetPresetID(), 1000);
        EXPECT_EQ(from->ZhasPreset(5), c.presetCount == 1);
        EXPECT_FALSE(from->ZhasPreset(70));
    }

    // An EDIT_ATTR whose DEF_ID makes a container is refused (and deleted) and fails the load.
    log.clear();
    auto crafted = make<TestCompilableBlock>(blockId);
    EXPECT_FALSE(crafted->ZloadXML(*parse(R"(<BLOCK DEF_ID="9100001"><EDIT_ATTR DEF_ID="130016"/></BLOCK>)")));
    EXPECT_EQ(crafted->ZgetStoredEditingAttributes(), nullptr);
    EXPECT_TRUE(logged(log, "ZCompilableComponent->ZloadXML: Error loading Editing Attriubte!"));
}

TEST(ZCompilableComponentTest, presetOperationsAndTheCopyBuffer)
{
    BlockFixture fixture;
    ZLogCapture log;
    auto block = fixture.block(2, 1);
    const auto gain0 = address(0, 0, 0, 1), gain1 = address(0, 1, 0, 1);

    block->zcreateEmptyPreset(200);
    EXPECT_TRUE(logged(log, "ZCompilableComponent::zcreateEmptyPreset: Invalid Preset ID:200"));
    EXPECT_FALSE(block->ZcopyCurrentValueToPreset(200, gain0));
    EXPECT_FALSE(block->ZsetPresetValue(200, 0, 0, 0, 1, 1));

    ASSERT_TRUE(block->ZcopyCurrentValueToPreset(4, gain0));
    EXPECT_FALSE(block->ZcopyCurrentValueToPreset(4, address(9, 9, 9, 9)));
    block->ZsetPresetValue(4, 0, 0, 0, 1, 30);
    block->ZsetPresetValue(4, 9, 9, 9, 9, 1); // an address the current values lack
    RecordingListener listener;
    block->ZaddModuleListener(&listener);
    block->ZaddModuleListener(&listener);
    block->ZaddModuleListener(nullptr);
    block->ZapplyPresetToCurrentValues(4);
    EXPECT_TRUE(current(*block, gain0).equalsWithSameType(30));
    EXPECT_EQ(listener.calls, juce::StringArray("0*"));
    block->ZapplyPresetToCurrentValues(5); // no preset 5: nothing, nobody told
    EXPECT_EQ(listener.calls.size(), 1);

    EXPECT_TRUE(block->ZremovePresetValue(4, gain0));
    EXPECT_TRUE(block->ZremovePresetValue(4, address(9, 9, 9, 9)));
    EXPECT_FALSE(block->ZhasPreset(4)); // left empty, so deleted

    juce::Array<ZModuleValue*> report;
    block->ZsetCurrentValueToPreset(2);
    block->ZcollectPresetReportValues(report, 2, "G");
    EXPECT_GT(report.size(), 0);
    EXPECT_EQ(dynamic_cast<ZZanvorModuleValue*>(report[0])->ZgetModuleName(), "Block & co");

    auto unchanged = fixture.block(1, 1, 0, noPresetBlockId);
    EXPECT_TRUE(unchanged->ZsetCurrentValueToPreset(5));
    EXPECT_FALSE(unchanged->ZhasPreset(5));
    EXPECT_FALSE(unchanged->ZsupportsPresets());
    EXPECT_TRUE(block->ZsupportsPresets());
    EXPECT_TRUE(block->ZsupportsParameterExport());

    // Copy and paste go through the one copy buffer; a block of another layout may not paste.
    ASSERT_TRUE(block->ZsetCurrentValue(gain1, 77));
    ASSERT_TRUE(block->ZcopyParametersToBuffer());
    auto sameLayout = fixture.block(2, 1);
    auto otherLayout = fixture.block(1, 1);
    auto otherModule = fixture.block(2, 1, 0, otherBlockId);
    EXPECT_TRUE(sameLayout->ZcanPasteParameters());
    EXPECT_FALSE(otherLayout->ZcanPasteParameters());
    EXPECT_FALSE(otherModule->ZcanPasteParameters());
    ZModuleParamCopyBuffer::ZgetInstance().ZapplyPreset(*sameLayout->ZgetCurrentValues());
    EXPECT_TRUE(current(*sameLayout, gain1).equalsWithSameType(77));
    ZModuleParamCopyBuffer::ZclearAll();

    // A listener may remove itself while it is told.
    listener.removeOnCall = block.get();
    RecordingListener second;
    block->ZaddModuleListener(&second);
    EXPECT_EQ(listener.calls[1], juce::String(gain1));
    EXPECT_TRUE(block->ZsetModuleLevelValue(0, 4));
    EXPECT_EQ(listener.calls[2], juce::String(address(0, 0xFF, 0, 0)));
    EXPECT_EQ(second.calls.size(), 1);
    EXPECT_TRUE(block->ZsetModuleLevelValue(0, 5));
    EXPECT_EQ(listener.calls.size(), 3);
    EXPECT_EQ(second.calls.size(), 2);

    // Limits: the LIMIT parameter's values that read 1.
    block->ZsetCurrentValue(address(1, 0, 0, 8), true);
    block->ZsetCurrentValue(address(1, 1, 0, 8), 1);
    EXPECT_EQ(block->ZcountActiveLimits(), 2);
    block->ZdeleteCurrentValues();
    EXPECT_EQ(block->ZcountActiveLimits(), 0);
    EXPECT_FALSE(block->ZsetCurrentValue(gain0, 1));
}

TEST(ZCompilableComponentTest, parameterFilesRoundTripAndRefuseOtherModules)
{
    BlockFixture fixture;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("params.xml");
    auto block = fixture.block(2, 1, 3);
    ASSERT_TRUE(block->ZsetCurrentValue(address(0, 1, 0, 1), 42));
    ASSERT_TRUE(block->ZsetCurrentValue(address(2, 0xFF, 0, 2), 0.25));

    juce::String error;
    ASSERT_TRUE(block->ZexportCurrentValueToFile(file, error)) << error;
    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
    juce::uint32 exitCode = 0;
    const auto python = ZrunPython("import xml.etree.ElementTree as ET\nr = ET.parse('" + file.getFullPathName()
                                       + "').getroot()\nh = r.find('ZANVOR_HEADER')\np = r.find('DSP_PARAMETER')\n"
                                         "print(h.get('XML_TYPE'), p.get('DSP_DEF_NAME'), p.get('NUM_IN_GROUP'), p.get('NUM_OUT_GROUP'), "
                                         "p.get('NUM_AUX'), p.find('PRESET').get('ID'), len(p.findall('PRESET/DSP_V')))",
                                   exitCode);
    EXPECT_EQ(python, "12 TSTBLK_0 2 1 3 1000 " + juce::String(block->ZgetCurrentValues()->ZgetNumValues()));

    auto target = fixture.block(2, 1, 3);
    RecordingListener listener;
    target->ZaddModuleListener(&listener);
    target->ZmarkModified(false);
    ASSERT_TRUE(target->ZimportCurrentValueFromFile(file, error)) << error;
    EXPECT_TRUE(current(*target, address(0, 1, 0, 1)).equalsWithSameType(42));
    EXPECT_TRUE(current(*target, address(2, 0xFF, 0, 2)).equalsWithSameType(0.25));
    EXPECT_EQ(listener.calls, juce::StringArray("0*"));
    EXPECT_TRUE(target->ZisModified());

    const auto mismatch = ZgetMessageText(292);
    const auto internal = ZgetMessageText(71);
    auto fewerInputs = fixture.block(1, 1, 3), otherModule = fixture.block(2, 1, 3, otherBlockId);
    EXPECT_FALSE(fewerInputs->ZimportCurrentValueFromFile(file, error));
    EXPECT_EQ(error, mismatch);
    EXPECT_TRUE(current(*fewerInputs, address(0, 0, 0, 1)).equalsWithSameType(1));
    EXPECT_FALSE(otherModule->ZimportCurrentValueFromFile(file, error));
    EXPECT_EQ(error, mismatch);

    const auto notParameters = folder.ZgetChildFile("other.xml");
    notParameters.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"></ZANVOR_HEADER></ZANVOR>");
    EXPECT_FALSE(target->ZimportCurrentValueFromFile(notParameters, error));
    EXPECT_EQ(error, ZgetMessageText(291));
    EXPECT_FALSE(target->ZimportCurrentValueFromFile(folder.ZgetChildFile("missing.xml"), error));
    EXPECT_EQ(error, internal + "DSP0010\n");

    // Only presets other than 1000: DSP0010; presets 0 and 1000: the values of 1000.
    const auto onlyFive = folder.ZgetChildFile("five.xml");
    auto text = file.loadFileAsString();
    onlyFive.replaceWithText(text.replace("ID=\"1000\"", "ID=\"5\""));
    EXPECT_FALSE(target->ZimportCurrentValueFromFile(onlyFive, error));
    EXPECT_EQ(error, internal + "DSP0010\n");

    target->ZdeleteCurrentValues();
    EXPECT_FALSE(target->ZexportCurrentValueToFile(folder.ZgetChildFile("none.xml"), error));
    EXPECT_EQ(error, internal + "DSP0009\n");
    EXPECT_FALSE(folder.ZgetChildFile("none.xml").exists());
}
