#include "thirdparty/protocol/ZGenericProtocolDescription.h"
#include "model/ZLogCapture.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using namespace ZProtocolTest;

namespace
{
std::string attributesOf(const ZGenericProtocolDescription& description)
{
    const auto text = written(description);
    return text.substr(0, text.find('>'));
}

std::string withStartBytes(const std::string& startBytes)
{
    return "<DEFINITION DEF_ID=\"99\" FRAME_TYPE=\"1\" START_BYTES=\"" + startBytes
           + "\" STOP_BYTES=\"0a\" FIXED_LENGTH=\"5\"><MSG ID=\"1\"/></DEFINITION>";
}
} // namespace

// A new description starts as the builder's new protocol; a loaded one without the attributes
// has frame type 0 and no kept connection.
TEST(ZGenericProtocolDescriptionTest, constructorValuesDifferFromLoadDefaults)
{
    const ZGenericProtocolDescription constructed;
    EXPECT_EQ(constructed.ZgetFrameType(), Z_USE_IP_FRAME);
    EXPECT_TRUE(constructed.ZgetKeepTCPConnection());
    EXPECT_EQ(constructed.ZgetLengthStart(), -1);
    EXPECT_EQ(attributesOf(constructed), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"4\"");

    const auto read = loaded<ZGenericProtocolDescription>("<DEFINITION/>");
    EXPECT_EQ(read->ZgetFrameType(), Z_FRAME_TYPE_NONE);
    EXPECT_FALSE(read->ZgetKeepTCPConnection());
    EXPECT_EQ(read->ZgetLengthStart(), 0);
    EXPECT_EQ(written(*read), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">");
}

TEST(ZGenericProtocolDescriptionTest, startBytesAreHexPiecesAndAByteAboveFfStopsLoading)
{
    struct Case
    {
        const char* text;
        const char* startBytes;
        bool loadGoesOn;
    };
    const Case cases[] {
        { "0d 0a", "0d 0a", true },
        { "0x02", "02", true },
        { " 0D  0x0A ", "0d 0a", true },
        { "zz", "00", true },
        { "1FF", "", false },
        { "02 100", "", false },
        { "0123456789012345678901234567890", "", true }, // 31 characters: ignored
        { "1 2 3 4 5 6 7 8 9 a b c d e f", "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ZLogCapture log;
        const auto description = loaded<ZGenericProtocolDescription>(withStartBytes(c.text));
        EXPECT_EQ(hexOf(description->ZgetStartBytes()), c.startBytes);
        EXPECT_EQ(description->ZgetStopBytes().getSize(), c.loadGoesOn ? 1u : 0u);
        EXPECT_EQ(description->ZgetFixedLength(), c.loadGoesOn ? 5 : 0);
        EXPECT_EQ(description->ZgetMessages().size(), c.loadGoesOn ? 1u : 0u);
        EXPECT_EQ(description->ZgetLengthStart(), c.loadGoesOn ? 0 : -1);
        if (c.loadGoesOn)
        {
            EXPECT_TRUE(log.lines().empty());
        }
        else
        {
            EXPECT_EQ(log.lines(), std::vector<std::string> { std::string("ZGenericProtocolDescription->ZloadXML: Invalid "
                                                                          "START_BYTES of definition 99, loading stopped: ")
                                                              + c.text });
        }
    }
}

// A list of more than ten bytes does not fit the 30 characters in two-digit form: it is written in
// the shortest form, which always fits what it was read from, so it survives a save.
TEST(ZGenericProtocolDescriptionTest, longByteListsSurviveASave)
{
    const auto description = loaded<ZGenericProtocolDescription>(withStartBytes("1 2 3 4 5 6 7 8 9 a b c d e f"));
    EXPECT_NE(written(*description).find(" START_BYTES=\"1 2 3 4 5 6 7 8 9 a b c d e f\""), std::string::npos);

    ZGenericProtocolDescription edited;
    EXPECT_TRUE(edited.ZparseHexByteText("0x1B0x0D 0a"));
    EXPECT_EQ(hexOf(edited.ZgetStartBytes()), "1b 0d 0a");
    EXPECT_FALSE(edited.ZparseHexByteText("10 11 12 13 14 15 16 17 18 19 1a"));
    EXPECT_EQ(hexOf(edited.ZgetStartBytes()), "1b 0d 0a");

    juce::String message;
    EXPECT_TRUE(ZGenericProtocolDescription::ZisHexByteText("0x1B 0D", message));
    EXPECT_FALSE(ZGenericProtocolDescription::ZisHexByteText("1G", message));
    EXPECT_EQ(message, "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF FF FF\"");
}

TEST(ZGenericProtocolDescriptionTest, duplicateTablesAndMessagesAreLoggedAndDropped)
{
    ZLogCapture log;
    const auto description = loaded<ZGenericProtocolDescription>(
        "<DEFINITION><VALUE_TABLE TABLE_ID=\"3\"><ENTRY DSP=\"1\" UI=\"1\"/></VALUE_TABLE><VALUE_TABLE TABLE_ID=\"3\"/>"
        "<VALUE_TABLE/><STRING_TO_INT_TABLE TABLE_ID=\"2\"><ENTRY DSP_STR=\"A\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>"
        "<STRING_TO_INT_TABLE TABLE_ID=\"2\"/><MSG ID=\"0\"/><MSG ID=\"6\" NAME=\"first\"/><MSG ID=\"6\" NAME=\"second\"/>"
        "<MSG ID=\"-2\"/><KEY_PARAM_ID ID=\"-1\"/><KEY_PARAM_ID/><KEY_PARAM_ID ID=\"0\"/><DEVICE_PARAM_ID ID=\"2\"/>"
        "</DEFINITION>");

    EXPECT_EQ(log.lines(), (std::vector<std::string> { "ZGenericProtocolDescription->ZloadXML: Duplicate value lookup table ID :3",
                                                       "ZGenericProtocolDescription->ZloadXML: Duplicate value lookup table ID :-1",
                                                       "ZGenericProtocolDescription->ZloadXML: Duplicate string lookup table ID :2",
                                                       "ZGenericProtocolDescription->ZloadXML: Duplicate message ID :0",
                                                       "ZGenericProtocolDescription->ZloadXML: Duplicate message ID :6",
                                                       "ZGenericProtocolDescription->ZloadXML: Duplicate message ID :-2" }));
    EXPECT_EQ(description->ZfindValueTable(3)->ZgetNumEntries(), 1);
    EXPECT_EQ(description->ZfindStringTable(2)->ZgetNumEntries(), 1);
    EXPECT_EQ(description->ZfindMessageDescription(6)->ZgetName(), "first");
    EXPECT_EQ(description->ZgetMessages().size(), 1u);
    EXPECT_EQ(description->ZgetKeyParamDefinitions().size(), 1u);
    EXPECT_EQ(description->ZgetDeviceParamDefinitions().size(), 1u);
}

// The incoming list names existing messages; the written list is derived from the messages.
TEST(ZGenericProtocolDescriptionTest, incomingListIsReadFromTheIdsAndWrittenFromTheMessages)
{
    const auto description = loaded<ZGenericProtocolDescription>(
        "<DEFINITION PROCESS_MESSAGE_ID_LIST=\"3 99&#9;3\"><MSG ID=\"5\" IN_OUT=\"1\"/><MSG ID=\"3\" IN_OUT=\"1\"/>"
        "<MSG ID=\"4\" IN_OUT=\"0\"/><TCP_START_MESSAGE><ANY MESSAGE_ID=\"4\"/><OUT_MESSAGE MESSAGE_ID=\"8\"/>"
        "</TCP_START_MESSAGE></DEFINITION>");

    auto* three = description->ZfindMessageDescription(3);
    EXPECT_EQ(description->ZgetIncomingMessages(), (std::vector<ZGenericMessageDescription*> { three, three }));
    ASSERT_EQ(description->ZgetTCPStartMessages().size(), 2u);
    EXPECT_EQ(description->ZgetTCPStartMessages()[0]->ZgetMessage(), description->ZfindMessageDescription(4));
    EXPECT_EQ(description->ZgetTCPStartMessages()[1]->ZgetMessage(), nullptr);
    EXPECT_NE(attributesOf(*description).find(" PROCESS_MESSAGE_ID_LIST=\"3 5\""), std::string::npos);
}

// Each frame type writes the framing it uses; 0, 1, 2 and 4 as they always were, and 3, 5 and 6
// keep their fixed length, length field and start bytes.
TEST(ZGenericProtocolDescriptionTest, eachFrameTypeWritesItsOwnFraming)
{
    const char* const framing[] {
        " FRAME_TYPE=\"0\"",
        " FRAME_TYPE=\"1\" START_BYTES=\"02\" STOP_BYTES=\"0d 0a\"",
        " FRAME_TYPE=\"2\" STOP_BYTES=\"0d 0a\"",
        " FRAME_TYPE=\"3\" FIXED_LENGTH=\"12\"",
        " FRAME_TYPE=\"4\"",
        " FRAME_TYPE=\"5\" LENGTH_START=\"1\" LENGTH_SIZE=\"2\"",
        " FRAME_TYPE=\"6\" LENGTH_START=\"1\" LENGTH_SIZE=\"2\" START_BYTES=\"02\" STOP_BYTES=\"0d 0a\"",
    };

    for (int frameType = 0; frameType <= 6; ++frameType)
    {
        SCOPED_TRACE(frameType);
        const auto description = loaded<ZGenericProtocolDescription>(frameTypeDescriptionXML(frameType));
        EXPECT_EQ(attributesOf(*description), std::string(" REMOTE_PORT=\"23\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\"") + framing[frameType]);

        const auto reloaded = loaded<ZGenericProtocolDescription>(savedDefinition(*description));
        EXPECT_EQ(written(*reloaded), written(*description));
    }
}

// The rich description and one of each frame type: load, save, load, save gives the same bytes,
// and the saved element is well-formed XML.
TEST(ZGenericProtocolDescriptionTest, loadSaveLoadSaveGivesIdenticalBytes)
{
    std::vector<std::string> sources { richDescriptionXML() };
    for (int frameType = 0; frameType <= 6; ++frameType)
        sources.push_back(frameTypeDescriptionXML(frameType));

    for (const auto& source : sources)
    {
        const auto first = loaded<ZGenericProtocolDescription>(source);
        const auto firstText = savedDefinition(*first);
        const auto second = loaded<ZGenericProtocolDescription>(firstText);
        EXPECT_EQ(savedDefinition(*second), firstText);
        EXPECT_EQ(ZModelTest::xmllintComplaint(firstText), "") << firstText;
    }

    // Every record kind made it through.
    const auto rich = loaded<ZGenericProtocolDescription>(savedDefinition(*loaded<ZGenericProtocolDescription>(richDescriptionXML())));
    EXPECT_EQ(rich->ZgetTCPStartMessages().size(), 1u);
    EXPECT_EQ(rich->ZgetTCPPeriodicMessages().size(), 2u);
    EXPECT_EQ(rich->ZgetUDPPeriodicMessages().size(), 1u);
    EXPECT_EQ(rich->ZgetKeyParamDefinitions().size(), 2u);
    EXPECT_EQ(rich->ZgetDeviceParamDefinitions().size(), 1u);
    EXPECT_EQ(rich->ZgetValueTables().size(), 1u);
    EXPECT_EQ(rich->ZgetStringTables().size(), 1u);
    ASSERT_EQ(rich->ZgetMessages().size(), 2u);
    EXPECT_EQ(rich->ZfindMessageDescription(1)->ZgetNumFields(), 10);
    EXPECT_NE(rich->ZfindMessageDescription(1)->ZgetField(6)->ZgetFieldProxy(), nullptr);
    EXPECT_EQ(rich->ZfindMessageDescription(2)->ZgetNumProcessProxies(), 1);
    EXPECT_EQ(rich->ZfindMessageDescription(1)->ZgetField(7)->ZgetStringTable(), rich->ZfindStringTable(3));
    EXPECT_EQ(hexOf(rich->ZgetStartBytes()), "02 1b");
    EXPECT_EQ(rich->ZgetLengthSize(), 2);
}

// A copy is independent of its source and every link of it points into the copy.
TEST(ZGenericProtocolDescriptionTest, aCopyOutlivesItsSourceWithItsOwnLinks)
{
    auto source = loaded<ZGenericProtocolDescription>(richDescriptionXML());
    const auto sourceText = written(*source);

    ZGenericProtocolDescription copy;
    loaded<ZGenericProtocolDescription>(frameTypeDescriptionXML(2))->ZcopyTo(&copy);
    source->ZcopyTo(&copy);
    source.reset();

    EXPECT_EQ(written(copy), sourceText);
    EXPECT_EQ(copy.ZgetIncomingMessages(), (std::vector<ZGenericMessageDescription*> { copy.ZfindMessageDescription(2) }));
    EXPECT_EQ(copy.ZgetTCPStartMessages()[0]->ZgetMessage(), copy.ZfindMessageDescription(1));
    EXPECT_EQ(copy.ZgetUDPPeriodicMessages()[0]->ZgetMessage(), nullptr);
    for (const auto& [id, message] : copy.ZgetMessages())
        for (const auto& field : message->ZgetFields())
            EXPECT_EQ(field->ZgetStringTable(), copy.ZfindStringTable(field->ZgetStringTableID()));
    EXPECT_NE(copy.ZfindMessageDescription(1)->ZgetField(7)->ZgetStringTable(), nullptr);
}

// Removing a record through the description leaves no pointer to it behind.
TEST(ZGenericProtocolDescriptionTest, removedRecordsAreUnlinked)
{
    auto description = loaded<ZGenericProtocolDescription>(richDescriptionXML());
    auto* field = description->ZfindMessageDescription(1)->ZgetField(7);
    ASSERT_NE(field->ZgetStringTable(), nullptr);

    EXPECT_TRUE(description->ZremoveStringTable(3));
    EXPECT_EQ(field->ZgetStringTable(), nullptr);
    EXPECT_FALSE(description->ZremoveStringTable(3));

    auto table = std::make_unique<ZGenericStringToValueTable>();
    table->ZsetTableID(3);
    auto* added = description->ZaddStringTable(std::move(table));
    EXPECT_EQ(field->ZgetStringTable(), added);

    EXPECT_TRUE(description->ZremoveMessage(2));
    EXPECT_TRUE(description->ZgetIncomingMessages().empty());
    EXPECT_EQ(description->ZgetTCPPeriodicMessages()[0]->ZgetMessage(), nullptr);
    EXPECT_EQ(description->ZgetTCPPeriodicMessages()[0]->ZgetMessageID(), 2);

    description->ZclearContents();
    EXPECT_TRUE(description->ZgetMessages().empty());
    EXPECT_TRUE(description->ZgetIncomingMessages().empty());
    EXPECT_EQ(description->ZgetRemotePort(), 4001);
}

// Ids edited in place are taken up by the maps, the records themselves moving (the incoming list
// and out messages still reach them); two records under one id, or a message id below 1, leave
// everything as it was.
TEST(ZGenericProtocolDescriptionTest, reindexingTakesUpEditedIdsOrChangesNothing)
{
    auto description = loaded<ZGenericProtocolDescription>(
        R"(<DEFINITION PROCESS_MESSAGE_ID_LIST="4"><TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="2"/></TCP_START_MESSAGE>
<STRING_TO_INT_TABLE TABLE_ID="5"><ENTRY DSP_STR="ON" DSP_INT="1"/></STRING_TO_INT_TABLE>
<MSG ID="2" NAME="Out" IN_OUT="0"><FIELD ID="0" FIELD_D_TYPE="30" IS_VALUE="TRUE" STRING_LOOKUP_TABLE="5"/></MSG>
<MSG ID="4" NAME="In" IN_OUT="1"/></DEFINITION>)");
    auto* out = description->ZfindMessageDescription(2);
    auto* in = description->ZfindMessageDescription(4);
    auto* table = description->ZfindStringTable(5);
    ASSERT_TRUE(out != nullptr && in != nullptr && table != nullptr);

    out->ZsetID(4);
    in->ZsetID(4);
    EXPECT_FALSE(description->ZreindexRecords());
    EXPECT_EQ(description->ZfindMessageDescription(2), out);
    EXPECT_EQ(description->ZfindMessageDescription(4), in);
    in->ZsetID(0);
    EXPECT_FALSE(description->ZreindexRecords());

    in->ZsetID(1);
    out->ZsetID(2);
    table->ZsetTableID(0);
    out->ZgetField(0)->ZsetStringTableID(0);
    description->ZgetTCPStartMessages()[0]->ZsetMessageID(2);
    ASSERT_TRUE(description->ZreindexRecords());
    EXPECT_EQ(description->ZfindMessageDescription(1), in);
    EXPECT_EQ(description->ZfindMessageDescription(2), out);
    EXPECT_EQ(description->ZgetMessages().size(), 2u);
    EXPECT_EQ(description->ZfindStringTable(0), table);
    EXPECT_EQ(description->ZfindStringTable(5), nullptr);
    EXPECT_EQ(out->ZgetField(0)->ZgetStringTable(), table);
    EXPECT_EQ(description->ZgetIncomingMessages(), std::vector<ZGenericMessageDescription*> { in });
    EXPECT_EQ(description->ZgetTCPStartMessages()[0]->ZgetMessage(), out);
    EXPECT_NE(savedDefinition(*description).find("PROCESS_MESSAGE_ID_LIST=\"1\""), std::string::npos);
}
