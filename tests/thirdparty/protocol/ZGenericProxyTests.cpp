#include "thirdparty/protocol/ZGenericFieldProxy.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using ZProtocolTest::hexOf;
using ZProtocolTest::loaded;
using ZProtocolTest::written;

namespace
{
/** The entries of a hard-coded key list as "key:type:hex bytes" texts. */
std::vector<std::string> entriesOf(const ZGenericHardcodedKeyList& keys)
{
    std::vector<std::string> texts;
    for (const auto& entry : keys.ZgetEntries())
        texts.push_back(std::to_string(entry.keyNumber) + ":" + std::to_string(entry.type) + ":" + hexOf(entry.value));
    return texts;
}
} // namespace

TEST(ZGenericProcessProxyTest, attributesReadWithTheirDefaultsAndWriteInOrder)
{
    struct Case
    {
        const char* attributes;
        const char* writtenAttributes;
    };
    const Case cases[] {
        { "KEY_FIELDS=\"2 -1 4\"", " ID=\"255\" KEY_FIELDS=\"2 -1 4\" VALUE_FIELD=\"-1\"" },
        { "ID=\"3\" KEY_FIELDS=\" 2\t\t-1\n4 \" VALUE_FIELD=\"1\"", " ID=\"3\" KEY_FIELDS=\"2 -1 4\" VALUE_FIELD=\"1\"" },
        { "ID=\"259\" VALUE_BIT_MASK=\"0F\"", " ID=\"3\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\" VALUE_BIT_MASK=\"0x0f\"" },
        { "ID=\"0\" VALUE_BIT_MASK=\"0x1F0\" VALUE_BIT_SHIFT=\"4\"",
          " ID=\"0\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\" VALUE_BIT_MASK=\"0xf0\" VALUE_BIT_SHIFT=\"4\"" },
        { "ID=\"0\" VALUE_BIT_MASK=\"100\" VALUE_BIT_SHIFT=\"256\" CREATE_PROXY_IF_NEEDED=\"TRUE\"",
          " ID=\"0\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\" CREATE_PROXY_IF_NEEDED=\"TRUE\"" },
        { "ID=\"0\" CREATE_PROXY_IF_NEEDED=\"true\"", " ID=\"0\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\"" },
    };

    for (const auto& c : cases)
    {
        const auto proxy = loaded<ZGenericProcessProxy>(std::string("<PROCESS_PROXY ") + c.attributes + "/>");
        EXPECT_EQ(written(*proxy), std::string("\n<PROCESS_PROXY") + c.writtenAttributes + ">\n</PROCESS_PROXY>")
            << c.attributes;
    }

    const auto proxy = loaded<ZGenericProcessProxy>("<PROCESS_PROXY KEY_FIELDS=\"2 -1 4\" VALUE_BIT_MASK=\"0F\"/>");
    EXPECT_EQ(proxy->ZgetKeyFields(), juce::Array<int>({ 2, -1, 4 }));
    EXPECT_EQ(proxy->ZgetValueBitMask(), 15);
    EXPECT_EQ(proxy->ZgetValueField(), -1);
    EXPECT_EQ(ZGenericProcessProxy().ZgetValueField(), 0) << "a new proxy has value field 0";
}

TEST(ZGenericProxyTest, hardcodedTextWidthsComeFromTheTextOrTheWidthAttribute)
{
    struct Case
    {
        const char* entry;
        const char* inProcessProxy; // "key:type:bytes", empty: dropped
        const char* inFieldProxy;
    };
    const Case cases[] {
        { "PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\" VALUE_WIDTH=\"9\"", "1:30:70 6c 61 79",
          "1:30:70 6c 61 79" },
        { "PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\" VALUE_WIDTH=\"2\"", "1:30:70 6c 61 79",
          "1:30:70 6c" },
        { "PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"31\" HARDCODED_VALUE=\"play\"", "1:31:70 6c 61 79", "" },
        { "PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"32\" HARDCODED_VALUE=\"play\" VALUE_WIDTH=\"0\"", "1:32:70 6c 61 79", "" },
        { "PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"0\"", "0:10:00", "0:10:00" },
        { "PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"1 2 300\" VALUE_WIDTH=\"1\"", "2:10:01 02 00",
          "2:10:01 02 00" },
        { "PARAM_KEY_NUM=\"2\" HARDCODED_VALUE=\"ab\"", "2:1000:ab", "2:1000:ab" },
        { "FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"5\"", "", "" },
        { "PARAM_KEY_NUM=\"-1\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"5\"", "", "" },
        { "PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"\" VALUE_WIDTH=\"4\"", "", "" },
        { "PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\" \" VALUE_WIDTH=\"4\"", "", "" },
    };

    for (const auto& c : cases)
    {
        const auto child = std::string("<HARDCODE_PARAM_ID ") + c.entry + "/>";
        const auto processProxy = loaded<ZGenericProcessProxy>("<PROCESS_PROXY>" + child + "</PROCESS_PROXY>");
        const auto fieldProxy = loaded<ZGenericFieldProxy>("<FIELD_PROXY>" + child + "</FIELD_PROXY>");

        const auto expect = [](const char* text) { return *text == 0 ? std::vector<std::string>() : std::vector<std::string> { text }; };
        EXPECT_EQ(entriesOf(processProxy->ZgetHardcodedKeys()), expect(c.inProcessProxy)) << c.entry;
        EXPECT_EQ(entriesOf(fieldProxy->ZgetHardcodedKeys()), expect(c.inFieldProxy)) << c.entry;
    }

    // The written width is the stored byte count.
    const auto proxy = loaded<ZGenericProcessProxy>("<PROCESS_PROXY ID=\"1\"><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" "
                                                    "FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\" VALUE_WIDTH=\"9\"/>"
                                                    "</PROCESS_PROXY>");
    EXPECT_EQ(written(*proxy), "\n<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\">"
                               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\" "
                               "VALUE_WIDTH=\"4\"></HARDCODE_PARAM_ID>\n</PROCESS_PROXY>");
}

TEST(ZGenericProxyTest, fieldProxyIsWrittenEvenWhenEmptyAndCopiesReplaceTheTarget)
{
    ZGenericFieldProxy empty;
    EXPECT_EQ(written(empty), "\n<FIELD_PROXY>\n</FIELD_PROXY>");

    const auto source = loaded<ZGenericFieldProxy>("<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" "
                                                   "HARDCODED_VALUE=\"A&amp;B\" VALUE_WIDTH=\"3\"/></FIELD_PROXY>");
    EXPECT_EQ(written(*source), "\n<FIELD_PROXY>\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" "
                                "HARDCODED_VALUE=\"A&amp;B\" VALUE_WIDTH=\"3\"></HARDCODE_PARAM_ID>\n</FIELD_PROXY>");

    const auto target = loaded<ZGenericFieldProxy>("<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"5\" "
                                                   "HARDCODED_VALUE=\"01\"/></FIELD_PROXY>");
    source->ZcopyTo(target.get());
    EXPECT_EQ(target->ZgetHardcodedKeys(), source->ZgetHardcodedKeys());
    target->ZclearValues();
    EXPECT_EQ(target->ZgetHardcodedKeys().ZgetCount(), 0);
    EXPECT_EQ(source->ZgetHardcodedKeys().ZgetCount(), 1) << "the copy owns its own bytes";

    const auto processSource = loaded<ZGenericProcessProxy>("<PROCESS_PROXY ID=\"2\" KEY_FIELDS=\"1 0\" VALUE_FIELD=\"3\" "
                                                            "VALUE_BIT_MASK=\"3c\" VALUE_BIT_SHIFT=\"2\" "
                                                            "CREATE_PROXY_IF_NEEDED=\"TRUE\"><HARDCODE_PARAM_ID "
                                                            "PARAM_KEY_NUM=\"1\" HARDCODED_VALUE=\"7f\"/></PROCESS_PROXY>");
    ZGenericProcessProxy processTarget;
    processTarget.ZgetHardcodedKeys().Zadd(4, 10, juce::MemoryBlock(3, true));
    processSource->ZcopyTo(&processTarget);
    processSource->ZcopyTo(nullptr);
    EXPECT_EQ(written(processTarget), written(*processSource));
}

TEST(ZGenericOutMessageTest, onlyNumbersThatAreSetAreWritten)
{
    const std::pair<const char*, const char*> cases[] {
        { "MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"", "\n<OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"></OUT_MESSAGE>" },
        { "MSG_START_OFFSET=\"50\" MSG_SEND_GAP=\"20\" PERIODIC_TIME=\"-1\" MESSAGE_ID=\"2\"",
          "\n<OUT_MESSAGE MESSAGE_ID=\"2\" MSG_SEND_GAP=\"20\" MSG_START_OFFSET=\"50\"></OUT_MESSAGE>" },
        { "", "\n<OUT_MESSAGE></OUT_MESSAGE>" },
    };
    for (const auto& [attributes, expected] : cases)
    {
        // The element's name plays no part in reading.
        const auto message = loaded<ZGenericOutMessage>(std::string("<ANY_NAME ") + attributes + "/>");
        EXPECT_EQ(written(*message), expected);

        ZGenericOutMessage copy;
        message->ZcopyTo(&copy);
        EXPECT_EQ(written(copy), expected);
    }
}
