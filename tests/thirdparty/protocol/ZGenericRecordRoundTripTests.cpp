#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericFieldProxy.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueTable.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using ZProtocolTest::written;

namespace
{
// Texts that must come back exactly: markup characters, non-ASCII letters and symbols.
const juce::String awkward = juce::String::fromUTF8("A&B \"q\" <x> 'y' Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93 \xe4\xb8\xad");
const std::string awkwardXML = ZescapeXML(awkward).toStdString();

/** One fixture per record: its element as a file holds it, and how a fresh record of its class
    loads the element and writes itself into a stream. */
struct Fixture
{
    const char* name;
    std::string xml;
    std::function<bool(const juce::XmlElement&, juce::OutputStream&)> loadAndSave;

    std::string loadAndWrite(const juce::XmlElement& element) const
    {
        juce::MemoryOutputStream stream;
        return loadAndSave(element, stream) ? stream.toString().toStdString() : "<refused/>";
    }
};

template <typename Record, typename... Extra>
std::function<bool(const juce::XmlElement&, juce::OutputStream&)> through(Extra... extra)
{
    return [=](const juce::XmlElement& element, juce::OutputStream& stream) {
        Record record;
        record.ZloadXML(element);
        return record.ZsaveXML(stream, extra...);
    };
}

std::vector<Fixture> fixtures()
{
    return {
        { "value table",
          "<VALUE_TABLE TABLE_ID=\"4\" NUM_DECIMAL=\"2\"><ENTRY DSP=\"1\" UI=\"10\" DS=\"" + awkwardXML
              + "\"/><ENTRY DSP=\"0\" UI=\"-3\" DS=\"-0.25 dB\"/><ENTRY DSP=\"7\" UI=\"8\"/></VALUE_TABLE>",
          through<ZGenericValueTable>() },
        { "string table",
          "<STRING_TO_INT_TABLE TABLE_ID=\"1\"><ENTRY DSP_STR=\"" + awkwardXML
              + "\" DSP_INT=\"-5\"/><ENTRY DSP_STR=\"MUTE\" DSP_INT=\"2\"/></STRING_TO_INT_TABLE>",
          through<ZGenericStringToValueTable>() },
        { "process proxy",
          "<PROCESS_PROXY ID=\"2\" KEY_FIELDS=\"2 -1 4\" VALUE_FIELD=\"3\" VALUE_BIT_MASK=\"0F\" VALUE_BIT_SHIFT=\"1\" "
          "CREATE_PROXY_IF_NEEDED=\"TRUE\"><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\""
              + awkwardXML + "\"/><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"0x1B 0D\"/>"
              "</PROCESS_PROXY>",
          through<ZGenericProcessProxy>() },
        { "field proxy",
          "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"32\" VALUE_WIDTH=\"200\" HARDCODED_VALUE=\""
              + awkwardXML + "\"/><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"30\" VALUE_WIDTH=\"19\" "
              "HARDCODED_VALUE=\"" + awkwardXML + "\"/></FIELD_PROXY>",
          through<ZGenericFieldProxy>() },
        { "out message", "<OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\" MSG_SEND_GAP=\"5\"/>",
          through<ZGenericOutMessage>() },
        { "key parameter",
          "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"" + awkwardXML + "\" DEFAULT=\"" + awkwardXML + "\"/>",
          through<ZGenericParamIDDefinition>(juce::String("KEY_PARAM_ID")) },
        { "device parameter", "<DEVICE_PARAM_ID ID=\"3\" NAME=\"IP\"/>",
          through<ZGenericParamIDDefinition>(juce::String("DEVICE_PARAM_ID")) },
    };
}
} // namespace

TEST(ZGenericRecordRoundTripTest, everyRecordWritesReadsAndWritesTheSameBytes)
{
    std::string document;
    for (const auto& fixture : fixtures())
    {
        const auto element = ZModelTest::parse(fixture.xml);
        ASSERT_NE(element, nullptr) << fixture.name;
        const auto first = fixture.loadAndWrite(*element);

        const auto again = ZModelTest::parse(first);
        ASSERT_NE(again, nullptr) << fixture.name << first;
        EXPECT_EQ(fixture.loadAndWrite(*again), first) << fixture.name;
        document += first;
    }

    // The texts came through unchanged in the written bytes.
    EXPECT_NE(document.find("DS=\"" + awkwardXML + "\""), std::string::npos);
    EXPECT_NE(document.find("DSP_STR=\"" + awkwardXML + "\""), std::string::npos);
    EXPECT_NE(document.find("HARDCODED_VALUE=\"" + awkwardXML + "\""), std::string::npos);
    EXPECT_NE(document.find("NAME=\"" + awkwardXML + "\" DEFAULT=\"" + awkwardXML + "\""), std::string::npos);

    // All of it, wrapped in the file frame, is well-formed XML for an outside checker.
    EXPECT_EQ(ZModelTest::xmllintComplaint(document), "");
}

TEST(ZGenericRecordRoundTripTest, textsReadBackUnchanged)
{
    const auto all = fixtures();
    const auto valueTable = ZModelTest::parse(all[0].xml);
    ZGenericValueTable table;
    table.ZloadXML(*ZModelTest::parse(all[0].loadAndWrite(*valueTable)));
    ASSERT_NE(table.ZgetTextForDSPValue(1), nullptr);
    EXPECT_EQ(*table.ZgetTextForDSPValue(1), awkward);

    ZGenericStringToValueTable strings;
    strings.ZloadXML(*ZModelTest::parse(all[1].loadAndWrite(*ZModelTest::parse(all[1].xml))));
    EXPECT_EQ(strings.ZgetStringForValue(-5), awkward);

    ZGenericParamIDDefinition definition;
    EXPECT_EQ(definition.ZloadXML(*ZModelTest::parse(all[5].loadAndWrite(*ZModelTest::parse(all[5].xml)))), 0);
    EXPECT_EQ(definition.ZgetName(), awkward);
    EXPECT_EQ(definition.ZgetDefaultValue(), awkward);

    // A field proxy text cut inside a character keeps exactly its bytes through the next round.
    ZGenericFieldProxy proxy;
    proxy.ZloadXML(*ZModelTest::parse(all[3].xml));
    ASSERT_EQ(proxy.ZgetHardcodedKeys().ZgetCount(), 2);
    EXPECT_EQ(proxy.ZgetHardcodedKeys()[0].ZgetWidth(), (int) awkward.getNumBytesAsUTF8());
    EXPECT_EQ(proxy.ZgetHardcodedKeys()[1].ZgetWidth(), 19) << "ends inside the u with umlaut";
    ZGenericFieldProxy again;
    again.ZloadXML(*ZModelTest::parse(written(proxy)));
    EXPECT_EQ(again.ZgetHardcodedKeys(), proxy.ZgetHardcodedKeys());
}

TEST(ZGenericRecordRoundTripTest, writersReportTheFirstRefusedWrite)
{
    for (const auto& fixture : fixtures())
    {
        const auto element = ZModelTest::parse(fixture.xml);
        ASSERT_NE(element, nullptr);
        const auto whole = fixture.loadAndWrite(*element);

        for (size_t cut = 0; cut < whole.size(); ++cut)
        {
            ZModelTest::FillingStream stream(cut);
            ASSERT_FALSE(fixture.loadAndSave(*element, stream)) << fixture.name << " cut at " << cut;
        }
    }
}

TEST(ZGenericParamIDDefinitionTest, newLoadedAndCopiedDefinitions)
{
    ZGenericParamIDDefinition fresh;
    EXPECT_EQ(fresh.ZgetID(), -1);
    EXPECT_EQ(fresh.ZgetType(), -1);

    ZGenericParamIDDefinition bare;
    EXPECT_EQ(bare.ZloadXML(*ZModelTest::parse("<KEY_PARAM_ID DEFAULT=\"5\"/>")), -1);
    EXPECT_EQ(bare.ZgetType(), Z_INVALID) << "a missing type reads 0 and gives no value";
    EXPECT_EQ(written(bare, juce::String("KEY_PARAM_ID")),
              "\n<KEY_PARAM_ID ID=\"-1\" PARAM_ID_D_TYPE=\"0\" NAME=\"\" DEFAULT=\"5\"></KEY_PARAM_ID>");

    ZGenericParamIDDefinition source;
    source.ZloadXML(*ZModelTest::parse("<DEVICE_PARAM_ID ID=\"2\" PARAM_ID_D_TYPE=\"8\" NAME=\"Gain\" DEFAULT=\"-3\"/>"));
    ZGenericParamIDDefinition copy;
    source.ZcopyTo(&copy);
    source.ZcopyTo(nullptr);
    EXPECT_EQ(written(copy, juce::String("DEVICE_PARAM_ID")),
              "\n<DEVICE_PARAM_ID ID=\"2\" PARAM_ID_D_TYPE=\"8\" NAME=\"Gain\" DEFAULT=\"-3\"></DEVICE_PARAM_ID>");

    juce::String message;
    EXPECT_FALSE(copy.ZvalidateValueText("2147483648", message));
    EXPECT_EQ(message, "Value cannot be greater than 2147483648.");

    copy.ZsetType(Z_DOUBLE);
    copy.ZsetDefaultValue("");
    EXPECT_EQ(copy.ZgetDefaultValue(), "0.0");
    copy.ZsetDefaultValue("1.5");
    EXPECT_EQ(copy.ZgetDefaultValue(), "1.5");
}
