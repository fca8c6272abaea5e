#include "schematic/ZModuleComponentListener.h"
#include "schematic/ZModulePreset.h"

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
constexpr int presetId = 230000;

std::string writtenValue(ZModuleValue& value)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(value.ZwriteXML(stream));
    return stream.toString().toStdString();
}


std::unique_ptr<ZModulePreset> presetWith(std::initializer_list<std::pair<juce::int32, juce::var>> values)
{
    auto preset = make<ZModulePreset>(presetId);
    for (const auto& [key, value] : values)
        EXPECT_TRUE(preset->ZsetValue(key, value));
    return preset;
}

juce::var valueOf(const ZModulePreset& preset, juce::int32 key)
{
    juce::var value;
    EXPECT_TRUE(preset.ZgetValueByAddress(key, value)) << key;
    return value;
}
} // namespace

TEST(ZModuleValueTest, writesEachValueTypeAndReadsItBack)
{
    juce::MemoryBlock bytes;
    bytes.append("\x00\x01\xfe", 3);
    const struct { juce::var value; int type; const char* written; } cases[] = {
        { 5, 0, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" V=\"5\"></DSP_V>" },
        { "a<b & \"c\"", 3, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" VT=\"3\" V=\"a&lt;b &amp; &quot;c&quot;\"></DSP_V>" },
        { false, 1, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" VT=\"1\" V=\"0\"></DSP_V>" },
        { true, 1, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" VT=\"1\" V=\"1\"></DSP_V>" },
        { -12.25, 2, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" VT=\"2\" V=\"-12.25\"></DSP_V>" },
        { (juce::int64) 1 << 40, 0, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" V=\"1099511627776\"></DSP_V>" },
        { bytes, 4, "\n<DSP_V MT=\"1\" C=\"2\" A=\"3\" P=\"4\" VT=\"4\" V=\"0001fe\"></DSP_V>" },
    };

    for (const auto& c : cases)
    {
        ZZanvorModuleValue value(1, 2, 3, 4, c.value);
        EXPECT_EQ(value.ZgetValueType(), c.type);
        const auto text = writtenValue(value);
        EXPECT_EQ(text, c.written);

        ZZanvorModuleValue read;
        EXPECT_TRUE(read.ZloadXML(*parse(text)));
        EXPECT_EQ(read.ZgetValueType(), c.type) << c.written;
        EXPECT_TRUE(read.ZgetValue().equalsWithSameType(c.value) || c.type == 4) << c.written;
        EXPECT_EQ(read.ZgetAddress(), address(1, 2, 3, 4));
        EXPECT_EQ(writtenValue(read), c.written);
    }

    ZZanvorModuleValue binary;
    binary.ZloadXML(*parse(cases[6].written));
    ASSERT_NE(binary.ZgetValue().getBinaryData(), nullptr);
    EXPECT_EQ(*binary.ZgetValue().getBinaryData(), bytes);
}

TEST(ZModuleValueTest, addressFormsConstructorsAndTypeChanges)
{
    // The older element form names the module definition and spells the address out.
    ZZanvorModuleValue older, newer, emptyName;
    older.ZloadXML(*parse(R"(<DSP_V MOD_DEF_NAME="GAIN" MOD_TYPE="1" CHNL_ID="2" AUX_ID="3" PARAM_ID="4" MT="9" V="7"/>)"));
    newer.ZloadXML(*parse(R"(<DSP_V MT="1" C="2" A="3" P="4" V="7"/>)"));
    emptyName.ZloadXML(*parse(R"(<DSP_V MOD_DEF_NAME="" MOD_TYPE="5" MT="1" C="2" A="3" P="4" V="7"/>)"));
    EXPECT_EQ(older.ZgetAddress(), address(1, 2, 3, 4));
    EXPECT_EQ(newer.ZgetAddress(), older.ZgetAddress());
    EXPECT_EQ(emptyName.ZgetAddress(), older.ZgetAddress());

    ZZanvorModuleValue packed(address(0xF1, 2, 3, 4), 1), plain;
    EXPECT_EQ(packed.ZgetModuleType(), 0xF1);
    EXPECT_EQ(packed.ZgetParameter(), 4);
    EXPECT_EQ(packed.ZgetAddress(), address(0xF1, 2, 3, 4));
    EXPECT_EQ(plain.ZgetAddress(), 0);
    EXPECT_EQ(plain.ZgetValueType(), 0);
    EXPECT_TRUE(plain.ZgetValue().equalsWithSameType(0));

    packed.ZsetValue(2.5);
    EXPECT_EQ(packed.ZgetValueType(), 2);
    packed.ZsetValue("x");
    EXPECT_EQ(packed.ZgetValueType(), 3);

    // A copy takes type, value and address; its address cache is its own.
    ZZanvorModuleValue copy;
    EXPECT_EQ(copy.ZgetAddress(), 0);
    copy.ZcopyFrom(packed);
    EXPECT_EQ(copy.ZgetAddress(), 0);
    EXPECT_EQ(copy.ZupdateAddress(), packed.ZgetAddress());
    EXPECT_EQ(copy.ZgetValue().toString(), "x");
}

TEST(ZModuleValueTest, reportOrderAndSortedInsertion)
{
    auto value = [](const char* group, const char* module, int channel, int aux, int parameter) {
        auto made = std::make_unique<ZZanvorModuleValue>(0, (juce::uint8) channel, (juce::uint8) aux, (juce::uint8) parameter, 0);
        made->ZfillReport(group, module, channel, aux, "p", "v");
        return made;
    };
    auto a = value("G", "M", 1, 0, 5), b = value("G", "M", 1, 2, 0), c = value("G", "N", 0, 0, 0);
    auto d = value("H", "A", 0, 0, 0), unfilled = std::make_unique<ZZanvorModuleValue>();
    EXPECT_EQ(ZModuleValue::ZcompareForReport(a.get(), b.get()), -1);
    EXPECT_EQ(ZModuleValue::ZcompareForReport(b.get(), c.get()), -1);
    EXPECT_EQ(ZModuleValue::ZcompareForReport(d.get(), c.get()), 1);
    EXPECT_EQ(ZModuleValue::ZcompareForReport(a.get(), a.get()), 0);
    EXPECT_EQ(ZModuleValue::ZcompareForReport(unfilled.get(), a.get()), 0);
    EXPECT_EQ(ZModuleValue::ZcompareForReport(a.get(), nullptr), 0);

    // Equal values: the new one goes right behind the first equal one the search meets, which is
    // not always the last of the run.
    auto e1 = value("G", "M", 1, 0, 5), e2 = value("G", "M", 1, 0, 5), e3 = value("G", "M", 1, 0, 5);
    juce::Array<ZModuleValue*> list { a.get(), e1.get(), e2.get(), b.get(), c.get(), d.get() };
    ZModuleValue::ZinsertSortedForReport(list, e3.get());
    // lo 0 equals e3 at once: it goes to index 1, before e1.
    EXPECT_EQ(list.indexOf(e3.get()), 1);

    juce::Array<ZModuleValue*> empty;
    ZModuleValue::ZinsertSortedForReport(empty, c.get());
    ZModuleValue::ZinsertSortedForReport(empty, a.get());
    ZModuleValue::ZinsertSortedForReport(empty, d.get());
    ZModuleValue::ZinsertSortedForReport(empty, b.get());
    EXPECT_EQ(empty, (juce::Array<ZModuleValue*> { a.get(), b.get(), c.get(), d.get() }));

    a->Zreset();
    EXPECT_FALSE(a->ZisReportFilled());
    EXPECT_TRUE(a->ZgetParameterName().isEmpty());
    EXPECT_EQ(a->ZgetAddress(), address(0, 1, 0, 5));
}

TEST(ZModulePresetTest, presetNumbersAndValueTable)
{
    ZLogCapture log;
    auto preset = make<ZModulePreset>(presetId);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->ZgetPresetID(), 0);

    const struct { int number; int kept; } numbers[] = { { 1000, 1000 }, { 199, 199 }, { 200, 199 }, { 999, 199 }, { 0, 0 },
                                                        { -1, 0 } };
    for (const auto& n : numbers)
    {
        log.clear();
        preset->ZsetPresetID(n.number);
        EXPECT_EQ(preset->ZgetPresetID(), n.kept) << n.number;
        EXPECT_EQ(logged(log, "ZModulePreset::ZsetPresetID: Error Setting preset ID:" + std::to_string(n.number)),
                  n.number != n.kept) << n.number;
    }

    const auto key = address(1, 2, 3, 4);
    EXPECT_TRUE(preset->ZsetValueByParts(1, 2, 3, 4, 7));
    std::unique_ptr<ZModuleValue> second = std::make_unique<ZZanvorModuleValue>(key, 8);
    log.clear();
    EXPECT_FALSE(preset->ZaddValue(second));
    EXPECT_NE(second, nullptr); // refused, so still the caller's
    EXPECT_TRUE(logged(log, "ZModulePreset::ZaddValue: Error adding DSP value to preset"));
    EXPECT_TRUE(valueOf(*preset, key).equalsWithSameType(7));

    juce::var got;
    EXPECT_TRUE(preset->ZgetValue(1, 2, 3, 4, got));
    EXPECT_FALSE(preset->ZhasValue(1, 2, 3, 5));
    EXPECT_TRUE(preset->ZsetValue(key, "now text"));
    EXPECT_EQ(preset->ZfindValue(key)->ZgetValueType(), 3);
    EXPECT_TRUE(preset->ZaddValueCopy(ZZanvorModuleValue(1, 2, 3, 9, 1)));
    EXPECT_TRUE(preset->ZaddValueCopy(ZZanvorModuleValue(0, 7, 0, 9, true)));
    EXPECT_TRUE(preset->ZsetValueByParts(1, 3, 3, 9, 2));
    EXPECT_EQ(preset->ZcountValuesSetToOne(9), 2);

    auto taken = preset->ZtakeValue(1, 2, 3, 9);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->ZgetAddress(), address(1, 2, 3, 9));
    EXPECT_FALSE(preset->ZhasValueByAddress(address(1, 2, 3, 9)));
    EXPECT_EQ(preset->ZtakeValue(1, 2, 3, 9), nullptr);

    log.clear();
    EXPECT_TRUE(preset->ZremoveValue(key));
    EXPECT_FALSE(preset->ZremoveValue(key));
    EXPECT_TRUE(logged(log, "ZModulePreset::ZremoveValue: Error removing DSP value from preset"));
    EXPECT_EQ(preset->ZgetNumValues(), 2);
}

TEST(ZModulePresetTest, copyAndApplyKeepTheirAddressSets)
{
    ZLogCapture log;
    const auto a = address(1, 0, 0, 1), b = address(1, 0, 0, 2), c = address(1, 0, 0, 3);

    // Copy {a, b} into {b, c}: the target ends with {a, b} and the source's values.
    auto source = presetWith({ { a, 10 }, { b, 20 } });
    auto target = presetWith({ { b, 99 }, { c, 98 } });
    target->ZcopyPreset(*source);
    EXPECT_EQ(target->ZgetNumValues(), 2);
    EXPECT_TRUE(valueOf(*target, a).equalsWithSameType(10));
    EXPECT_TRUE(valueOf(*target, b).equalsWithSameType(20));
    EXPECT_FALSE(target->ZhasValueByAddress(c));

    // Applying changes what the target holds and never extends it; the missing key is logged in hex.
    const auto missing = address(0x0A, 0x0B, 0x0C, 0x0D);
    auto preset = presetWith({ { a, 1 }, { missing, 2 }, { c, 3.5 } });
    auto current = presetWith({ { a, 0 }, { b, 0 }, { c, 0 } });
    preset->ZapplyPreset(*current);
    EXPECT_TRUE(logged(log, "ZModulePreset::ZapplyPreset: Error applying preset value key:0a0b0c0d"));
    EXPECT_EQ(current->ZgetNumValues(), 3);
    EXPECT_TRUE(valueOf(*current, a).equalsWithSameType(1));
    EXPECT_TRUE(valueOf(*current, b).equalsWithSameType(0));
    EXPECT_TRUE(valueOf(*current, c).equalsWithSameType(3.5));
    EXPECT_EQ(current->ZfindValue(c)->ZgetValueType(), 2);

    current->ZremoveValuesNotIn(*source);
    EXPECT_EQ(current->ZgetNumValues(), 2);
    EXPECT_FALSE(current->ZhasValueByAddress(c));
}

TEST(ZModulePresetTest, writesLoadsAndClonesByteIdentical)
{
    ZLogCapture log;
    auto preset = presetWith({ { address(1, 2, 3, 4), 5 }, { address(0, 0, 0, 106), "<&>" }, { address(0, 0, 0, 5), false },
                               { address(2, 255, 1, 0), -0.5 } });
    preset->ZsetPresetID(1000);
    const auto text = written(*preset);
    EXPECT_EQ(text.substr(0, 37), "\n<PRESET DEF_ID=\"230000\" ID=\"1000\">\n<");
    EXPECT_EQ(text.substr(text.size() - 10), "\n</PRESET>");
    EXPECT_TRUE(xmllintComplaint(text).isEmpty()) << xmllintComplaint(text);
    EXPECT_TRUE(failsAtEveryCut(*preset, text.size()));

    auto loaded = make<ZModulePreset>(presetId);
    ASSERT_TRUE(loaded->ZloadXML(*parse(text)));
    EXPECT_EQ(loaded->ZgetPresetID(), 1000);
    EXPECT_EQ(written(*loaded), text);

    auto cloned = make<ZModulePreset>(presetId);
    preset->ZobjectClone(*cloned, true);
    EXPECT_EQ(written(*cloned), text);

    log.clear();
    auto notAPreset = make<ZModulePreset>(230003);
    EXPECT_EQ(notAPreset, nullptr);
    std::unique_ptr<ZBaseObject> other(ZBaseObject::ZcreateObject(230003, nullptr));
    ASSERT_NE(other, nullptr);
    preset->ZobjectClone(*other, true);
    EXPECT_TRUE(logged(log, "ZModulePreset::ZobjectClone: Invalid object type!"));

    // A second value for one address is dropped with the log line; other elements are ignored;
    // an old number such as 70 is taken as it is (the block decides what it means).
    log.clear();
    auto duplicate = make<ZModulePreset>(presetId);
    ASSERT_TRUE(duplicate->ZloadXML(*parse(R"(<PRESET DEF_ID="230000" ID="70"><DSP_V MT="1" V="1"/><OTHER/><DSP_V MT="1" V="2"/><DSP_V MT="2" VT="x" V="3"/></PRESET>)")));
    EXPECT_EQ(duplicate->ZgetPresetID(), 70);
    EXPECT_EQ(duplicate->ZgetNumValues(), 2);
    EXPECT_TRUE(valueOf(*duplicate, address(1, 0, 0, 0)).equalsWithSameType(1));
    EXPECT_TRUE(logged(log, "ZModulePreset::ZaddValue: Error adding DSP value to preset"));
}

TEST(ZModulePresetTest, reportListOfTwoModulesFollowsAPythonSortAndRefreshes)
{
    const auto definition = ZSchematicTest::makeModuleDefinition(ZSchematicTest::mixerDefinitionXml);
    ASSERT_NE(definition, nullptr);

    // Module "Mixer B" and "Mixer \u00c4": gains and mutes of channels and auxes, a meter (MODTYPE 1)
    // and a NO_PRESET frequency, which are not listed, and an unknown parameter, which is skipped.
    auto first = make<ZModulePreset>(presetId), second = make<ZModulePreset>(presetId);
    for (int channel = 0; channel < 3; ++channel)
        for (int aux = 0; aux < 2; ++aux)
        {
            first->ZsetValueByParts(0, (juce::uint8) channel, (juce::uint8) aux, 0, -6000 * (channel + 1));
            second->ZsetValueByParts(0, (juce::uint8) (2 - channel), (juce::uint8) aux, 1, (channel + aux) % 2 == 1);
        }
    first->ZsetValueByParts(1, 0, 0, 2, -3000);
    first->ZsetValueByParts(2, 1, 0, 3, 10000);
    second->ZsetValueByParts(0, 0, 0, 77, 1);

    const auto secondName = juce::String::fromUTF8("Mixer \xc3\x84");
    juce::Array<ZModuleValue*> list;
    second->zcollectReportValues(list, "Group", secondName, definition.get());
    first->zcollectReportValues(list, "Group", "Mixer B", definition.get());
    ASSERT_EQ(list.size(), 12);

    juce::StringArray tuples, lines;
    for (auto* value : list)
    {
        const auto* zanvor = dynamic_cast<ZZanvorModuleValue*>(value);
        tuples.add("('" + zanvor->ZgetGroupText() + "', '" + zanvor->ZgetModuleName() + "', " + juce::String(zanvor->ZgetReportChannel())
                   + ", " + juce::String(zanvor->ZgetReportAux()) + ", " + juce::String(zanvor->ZgetParameter()) + ")");
        lines.add(zanvor->ZgetModuleName() + "|" + zanvor->ZgetParameterName() + "|" + zanvor->ZgetValueText());
    }
    juce::uint32 exitCode = 0;
    const auto sorted = ZrunPython("import sys\nsys.stdout.reconfigure(encoding='utf-8')\nt = [" + tuples.joinIntoString(", ")
                                       + "]\nassert len(set(t)) == len(t)\nprint(t == sorted(t))",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << sorted;
    EXPECT_EQ(sorted, "True");
    EXPECT_EQ(lines[0], "Mixer B|Gain|-6.0dB");
    EXPECT_TRUE(lines.contains(secondName + "|Mute|On"));

    // The meter and frequency values are not listed but carry their report fields.
    const auto* meter = dynamic_cast<ZZanvorModuleValue*>(first->ZfindValue(address(1, 0, 0, 2)));
    EXPECT_TRUE(meter->ZisReportFilled());
    EXPECT_EQ(meter->ZgetParameterName(), "Level");
    EXPECT_FALSE(dynamic_cast<ZZanvorModuleValue*>(second->ZfindValue(address(0, 0, 0, 77)))->ZisReportFilled());

    // A renamed module and a changed value show in the next collection.
    first->ZsetValueByParts(0, 0, 0, 0, 12000);
    list.clear();
    first->zcollectReportValues(list, "Group 2", "Renamed", definition.get());
    const auto* gain = dynamic_cast<ZZanvorModuleValue*>(list[0]);
    EXPECT_EQ(gain->ZgetModuleName(), "Renamed");
    EXPECT_EQ(gain->ZgetGroupText(), "Group 2");
    EXPECT_EQ(gain->ZgetValueText(), "12.0dB");
}

TEST(ZModulePresetTest, oneCopyBufferForTheRun)
{
    auto& buffer = ZModuleParamCopyBuffer::ZgetInstance();
    EXPECT_EQ(&buffer, &ZModuleParamCopyBuffer::ZgetInstance());
    auto current = presetWith({ { address(0, 0, 0, 1), 3 }, { address(0, 1, 0, 1), 4 } });
    buffer.ZsetSource("TSTMIX_0", 2, 1, 4);
    buffer.ZcopyPreset(*current);
    EXPECT_EQ(buffer.ZgetNumValues(), 2);
    EXPECT_EQ(buffer.ZgetSourceDefinitionName(), "TSTMIX_0");
    EXPECT_EQ(buffer.ZgetSourceNumIn(), 2);
    EXPECT_EQ(buffer.ZgetSourceNumOut(), 1);
    EXPECT_EQ(buffer.ZgetSourceAuxCount(), 4);

    ZModuleParamCopyBuffer::ZclearAll();
    EXPECT_TRUE(buffer.ZisEmpty());
}

TEST(ZModulePresetTest, listenerBandCountNameForwards)
{
    struct Recorder : ZModuleComponentListener
    {
        void ZcurrentValueUpdatedHandler(juce::int32, bool) override {}
        void ZfrequencyCountChangedHandler(int count) override { bands = count; }
        void ZmoduleResourceChangedHandler(ZBaseObject*) override {}
        int bands = 0;
    } recorder;
    ZModuleComponentListener& listener = recorder;
    listener.ZbandCountChangedHandler(7);
    EXPECT_EQ(recorder.bands, 7);
}
