#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using namespace ZProtocolTest;

namespace
{
struct FieldReading
{
    const char* attributes;
    int id;
    int paramNum;
    int terminatorByte;
    bool fixedWidth;
    const char* written; // what the writer gives back
};
} // namespace

// Numbers of a field are bytes: the low 8 bits, the parameter number signed, the terminator hex;
// the writer leaves out what does not apply to the field's type and roles.
TEST(ZGenericFieldDescriptionTest, readsNumbersAsBytesAndWritesOnlyWhatApplies)
{
    const FieldReading cases[] {
        { "ID=\"300\" IS_KEY=\"TRUE\" PARAM_NUM=\"200\" FIELD_D_TYPE=\"10\"", 44, -56, 0, false,
          "\n<FIELD ID=\"44\" IS_KEY=\"TRUE\" FIELD_D_TYPE=\"10\"></FIELD>" },
        { "ID=\"1\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"3\" WIDTH=\"2\" FIELD_D_TYPE=\"11\"", 1, 3, 0, true,
          "\n<FIELD ID=\"1\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"3\" WIDTH=\"2\" FIELD_D_TYPE=\"11\"></FIELD>" },
        // A parameter number without a key role is not written.
        { "ID=\"2\" IS_VALUE=\"TRUE\" PARAM_NUM=\"3\" FIELD_D_TYPE=\"11\"", 2, 3, 0, false,
          "\n<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"></FIELD>" },
        { "ID=\"3\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"13\" FIELD_D_TYPE=\"30\"", 3, -1, 0x13, false,
          "\n<FIELD ID=\"3\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"13\" FIELD_D_TYPE=\"30\"></FIELD>" },
        { "ID=\"4\" READ_TERM=\"TRUE\" TERM_BYTE=\"0D\" FIELD_D_TYPE=\"35\"", 4, -1, 0x0d, false,
          "\n<FIELD ID=\"4\" READ_TERM=\"TRUE\" TERM_BYTE=\"0d\" FIELD_D_TYPE=\"35\"></FIELD>" },
        // A fixed-width text field has no terminator; a variable one writes 00 when none was given.
        { "ID=\"5\" WIDTH=\"8\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0a\" FIELD_D_TYPE=\"30\"", 5, -1, 0x0a, true,
          "\n<FIELD ID=\"5\" WIDTH=\"8\" FIELD_D_TYPE=\"30\"></FIELD>" },
        { "ID=\"6\" FIELD_D_TYPE=\"30\"", 6, -1, 0, false, "\n<FIELD ID=\"6\" TERM_BYTE=\"00\" FIELD_D_TYPE=\"30\"></FIELD>" },
        // Terminators of a non-text type are not written; neither is a checksum kind off the checksum field.
        { "ID=\"7\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0a\" FIELD_D_TYPE=\"11\" CS_TYPE=\"2\" CS_REQ=\"TRUE\"", 7, -1, 0x0a, false,
          "\n<FIELD ID=\"7\" FIELD_D_TYPE=\"11\" CS_REQ=\"TRUE\"></FIELD>" },
        { "ID=\"8\" WIDTH=\"1\" FIELD_D_TYPE=\"100\"", 8, -1, 0, true,
          "\n<FIELD ID=\"8\" WIDTH=\"1\" FIELD_D_TYPE=\"100\" CS_TYPE=\"0\"></FIELD>" },
        // A width of 0 is variable but still written, as read; TRUE is the only truth.
        { "ID=\"9\" WIDTH=\"0\" BYTE_ORDER_LE=\"true\" VALIDATE=\"TRUE\" VALUE_NUM_DEC=\"2\" STRING_LOOKUP_TABLE=\"-4\" "
          "STR_FORMAT=\"%d &amp;\" FIELD_D_TYPE=\"16\"",
          9, -1, 0, false,
          "\n<FIELD ID=\"9\" WIDTH=\"0\" STR_FORMAT=\"%d &amp;\" FIELD_D_TYPE=\"16\" VALUE_NUM_DEC=\"2\" VALIDATE=\"TRUE\"></FIELD>" },
        // Types that make no defined value keep no DEFINED_V.
        { "ID=\"10\" WIDTH=\"4\" FIELD_D_TYPE=\"40\" DEFINED_V=\"12\"", 10, -1, 0, true,
          "\n<FIELD ID=\"10\" WIDTH=\"4\" FIELD_D_TYPE=\"40\"></FIELD>" },
        { "ID=\"11\" WIDTH=\"3\" DEFINED_V=\"0A 30 44\" FIELD_D_TYPE=\"0\" STRING_LOOKUP_TABLE=\"2\"", 11, -1, 0, true,
          "\n<FIELD ID=\"11\" WIDTH=\"3\" FIELD_D_TYPE=\"0\" STRING_LOOKUP_TABLE=\"2\" DEFINED_V=\"0A 30 44\"></FIELD>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto field = loaded<ZGenericFieldDescription>(std::string("<FIELD ") + c.attributes + "/>");
        EXPECT_EQ(field->ZgetID(), c.id);
        EXPECT_EQ(field->ZgetParamNum(), c.paramNum);
        EXPECT_EQ(field->ZgetTerminatorByte(), c.terminatorByte);
        EXPECT_EQ(field->ZisFixedWidth(), c.fixedWidth);
        EXPECT_EQ(written(*field), c.written);
    }
}

TEST(ZGenericFieldDescriptionTest, onlyAProxyFieldKeepsItsFirstFieldProxy)
{
    const auto proxyChild = [](int key) {
        return "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"" + std::to_string(key)
               + "\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"01\"/></FIELD_PROXY>";
    };

    const auto plain = loaded<ZGenericFieldDescription>("<FIELD ID=\"1\" FIELD_D_TYPE=\"10\">" + proxyChild(0) + "</FIELD>");
    EXPECT_EQ(plain->ZgetFieldProxy(), nullptr);

    const auto proxy = loaded<ZGenericFieldDescription>("<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\">"
                                                        + proxyChild(2) + proxyChild(3) + "</FIELD>");
    ASSERT_NE(proxy->ZgetFieldProxy(), nullptr);
    ASSERT_EQ(proxy->ZgetFieldProxy()->ZgetHardcodedKeys().ZgetCount(), 1);
    EXPECT_EQ(proxy->ZgetFieldProxy()->ZgetHardcodedKeys()[0].keyNumber, 2);
}

// A process proxy's index is its place among all children of the message; written back, the
// fields come first.
TEST(ZGenericMessageDescriptionTest, processProxiesAreNumberedByTheirPlaceAndWrittenAfterTheFields)
{
    const auto message = loaded<ZGenericMessageDescription>(
        "<MSG ID=\"7\" NAME=\"a\" IN_OUT=\"1\" LOOKUP_TABLE=\"-1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\"/>"
        "<PROCESS_PROXY ID=\"9\" KEY_FIELDS=\"0\" VALUE_FIELD=\"1\"/><FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"11\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"\" VALUE_FIELD=\"0\"/></MSG>");

    ASSERT_EQ(message->ZgetNumProcessProxies(), 2);
    EXPECT_EQ(message->ZgetProcessProxy(0)->ZgetIndex(), 1);
    EXPECT_EQ(message->ZgetProcessProxy(1)->ZgetIndex(), 3);
    ASSERT_EQ(message->ZgetProxyFields().size(), 1u);
    EXPECT_EQ(message->ZgetProxyFields()[0], message->ZgetField(1));

    EXPECT_EQ(written(*message), "\n<MSG ID=\"7\" NAME=\"a\" DESC=\"\" IN_OUT=\"1\">"
                                 "\n<FIELD ID=\"0\" FIELD_D_TYPE=\"10\"></FIELD>"
                                 "\n<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"11\"></FIELD>"
                                 "\n<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"0\" VALUE_FIELD=\"1\">\n</PROCESS_PROXY>"
                                 "\n<PROCESS_PROXY ID=\"3\" KEY_FIELDS=\"\" VALUE_FIELD=\"0\">\n</PROCESS_PROXY>"
                                 "\n</MSG>");
}

TEST(ZGenericMessageDescriptionTest, aCopyIsDeepAndLeavesStringTablesToItsOwner)
{
    ZGenericStringTableMap tables;
    tables.emplace(3, std::make_unique<ZGenericStringToValueTable>());

    auto source = loaded<ZGenericMessageDescription>(
        "<MSG ID=\"4\" NAME=\"n\" DESC=\"d\" LOOKUP_TABLE=\"2\" IN_OUT=\"1\"><FIELD ID=\"0\" IS_PROXY=\"TRUE\" "
        "FIELD_D_TYPE=\"30\" STRING_LOOKUP_TABLE=\"3\" DEFINED_V=\"abc\"><FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" "
        "FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"05\"/></FIELD_PROXY></FIELD><PROCESS_PROXY KEY_FIELDS=\"0\"/></MSG>");
    source->ZlinkStringTables(tables);
    const auto sourceText = written(*source);

    ZGenericMessageDescription copy;
    copy.ZaddField();
    source->ZcopyMessage(&copy);
    source.reset();

    EXPECT_EQ(written(copy), sourceText);
    ASSERT_EQ(copy.ZgetNumFields(), 1);
    EXPECT_EQ(copy.ZgetField(0)->ZgetStringTable(), nullptr);
    EXPECT_EQ(hexOf(copy.ZgetField(0)->ZgetDefinedValue()), "61 62 63");
    ASSERT_EQ(copy.ZgetProxyFields().size(), 1u);
    EXPECT_EQ(copy.ZgetProxyFields()[0], copy.ZgetField(0));
    copy.ZlinkStringTables(tables);
    EXPECT_EQ(copy.ZgetField(0)->ZgetStringTable(), tables[3].get());
}

// Every writer of the description's records stops at the first refused write and says so.
TEST(ZGenericMessageDescriptionTest, writersStopAtTheFirstRefusedWrite)
{
    const auto description = loaded<ZGenericProtocolDescription>(richDescriptionXML());
    const auto full = written(*description);
    for (size_t capacity = 0; capacity < full.size(); capacity += 7)
    {
        ZModelTest::FillingStream stream(capacity);
        EXPECT_FALSE(description->ZsaveXML(stream)) << capacity;
    }
    ZModelTest::FillingStream roomy(full.size());
    EXPECT_TRUE(description->ZsaveXML(roomy));
}
