#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZProtocolTest;

namespace
{
std::string roles(const ZGenericFieldDescription& field)
{
    std::string text;
    const std::pair<const char*, bool> flags[] { { "key ", field.ZisKey() },
                                                 { "device ", field.ZisDeviceKey() },
                                                 { "value ", field.ZisValue() },
                                                 { "proxy ", field.ZisProxy() },
                                                 { "port ", field.ZisDynamicUDPPort() },
                                                 { "sequence ", field.ZisSequenceNumber() },
                                                 { "defined ", field.ZhasDefinedValue() },
                                                 { "validate ", field.ZgetValidate() } };
    for (const auto& [name, set] : flags)
        if (set)
            text += name;
    return text;
}
} // namespace

// A new type brings its usual width; a defined value that the new type cannot hold becomes 0.
TEST(ZGenericDescriptionEditingTest, aTypeChangeSetsTheWidthAndKeepsOnlyValidDefinedValues)
{
    struct Case
    {
        const char* field;
        int newType;
        int width;
        const char* definedText;
        const char* definedBytes;
    };
    const Case cases[] {
        { "FIELD_D_TYPE=\"11\" WIDTH=\"2\" DEFINED_V=\"300\"", 10, 1, "0", "00" },
        { "FIELD_D_TYPE=\"11\" WIDTH=\"2\" DEFINED_V=\"300\"", 12, 4, "300", "2c 01 00 00" },
        { "FIELD_D_TYPE=\"10\" WIDTH=\"1\" DEFINED_V=\"5\"", 20, -1, "0", "00 00 00 00" },
        { "FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"aa\"", 30, 1, "aa", "61 61" },
        { "FIELD_D_TYPE=\"30\" WIDTH=\"8\" DEFINED_V=\"abc\"", 18, 8, "0", "00 00 00 00 00 00 00 00" },
        { "FIELD_D_TYPE=\"10\" WIDTH=\"3\"", 1000, 3, "", "" },
        { "FIELD_D_TYPE=\"10\" WIDTH=\"1\" DEFINED_V=\"7\" IS_KEY=\"TRUE\" CS_TYPE=\"2\"", 100, 2, "", "" },
        { "FIELD_D_TYPE=\"10\" WIDTH=\"1\" CS_TYPE=\"3\"", 100, 1, "", "" },
        { "FIELD_D_TYPE=\"10\" WIDTH=\"1\" DEFINED_V=\"7\"", 41, 1, "", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " to " + std::to_string(c.newType));
        auto field = loaded<ZGenericFieldDescription>(std::string("<FIELD ") + c.field + "/>");
        field->ZsetFieldDataType(c.newType);
        EXPECT_EQ(field->ZgetType(), c.newType);
        EXPECT_EQ(field->ZgetWidth(), c.width);
        EXPECT_EQ(field->ZisFixedWidth(), c.width > 0);
        EXPECT_EQ(hexOf(field->ZgetDefinedValue()), c.definedBytes);
        EXPECT_EQ(field->ZgetDefinedValueText(), c.definedText);
        if (c.newType == Z_FIELD_CHECKSUM)
        {
            EXPECT_EQ(roles(*field), "");
        }
    }
}

// Each role setter leaves exactly its role; leaving the checksum role changes the type.
TEST(ZGenericDescriptionEditingTest, roleSettersLeaveOneRole)
{
    struct Case
    {
        const char* name;
        std::function<void(ZGenericFieldDescription&)> set;
        const char* roles;
        int typeAfterChecksum;
    };
    const Case cases[] {
        { "sequence", [](auto& f) { f.ZsetAsSequenceNumber(); }, "sequence ", 1000 },
        { "fixed", [](auto& f) { f.ZsetAsFixedValue(); }, "defined ", 0 },
        { "key", [](auto& f) { f.ZsetAsKey(); }, "key ", 1000 },
        { "device", [](auto& f) { f.ZsetAsDeviceKey(); }, "device ", 1000 },
        { "value", [](auto& f) { f.ZsetAsValue(); }, "value ", 1000 },
        { "proxy", [](auto& f) { f.ZsetAsProxy(); }, "proxy ", 1000 },
        { "port", [](auto& f) { f.ZsetAsDynamicUDPPort(); }, "port ", 1000 },
        { "checksum", [](auto& f) { f.ZsetAsCheckSum(); }, "", 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto valued = loaded<ZGenericFieldDescription>(
            "<FIELD FIELD_D_TYPE=\"10\" WIDTH=\"1\" DEFINED_V=\"5\" VALIDATE=\"TRUE\" IS_VALUE=\"TRUE\" IS_KEY=\"TRUE\"/>");
        c.set(*valued);
        const bool keepsValue = std::string(c.name) == "fixed";
        EXPECT_EQ(roles(*valued), keepsValue ? "defined " : c.roles);
        EXPECT_EQ(valued->ZgetDefinedValueText(), keepsValue ? "5" : "");
        EXPECT_EQ(valued->ZgetType(), c.typeAfterChecksum == 100 ? 100 : 10);

        auto checksum = loaded<ZGenericFieldDescription>("<FIELD FIELD_D_TYPE=\"100\" CS_TYPE=\"2\" WIDTH=\"2\"/>");
        c.set(*checksum);
        EXPECT_EQ(checksum->ZgetType(), c.typeAfterChecksum);
        EXPECT_EQ(roles(*checksum), keepsValue ? "" : c.roles);
        EXPECT_EQ(checksum->ZgetWidth(), c.typeAfterChecksum == 0 ? 1 : 2);
    }
}

TEST(ZGenericDescriptionEditingTest, terminationAndWidthSetters)
{
    struct Case
    {
        bool readFlag, writeFlag, readTerminator, writeTerminator;
    };
    for (const auto& c : { Case { true, true, true, false }, Case { true, false, true, false },
                           Case { false, true, false, true }, Case { false, false, false, false } })
    {
        ZGenericFieldDescription field;
        field.ZsetTermination(0x0d, c.readFlag, c.writeFlag);
        EXPECT_EQ(field.ZgetTerminatorByte(), 0x0d);
        EXPECT_EQ(field.ZgetReadTerminator(), c.readTerminator);
        EXPECT_EQ(field.ZgetWriteTerminator(), c.writeTerminator);
    }

    auto field = loaded<ZGenericFieldDescription>("<FIELD FIELD_D_TYPE=\"30\" DEFINED_V=\"hello\"/>");
    EXPECT_FALSE(field->ZisFixedWidth());
    field->ZfitWidthToDefinedValue();
    EXPECT_TRUE(field->ZisFixedWidth());
    EXPECT_EQ(field->ZgetWidth(), 5);
    field->ZsetFixedWidth(false, 9);
    EXPECT_EQ(field->ZgetWidth(), -1);
}

TEST(ZGenericDescriptionEditingTest, processProxyKeysFollowTheKeyDefinitions)
{
    auto proxy = loaded<ZGenericProcessProxy>(
        "<PROCESS_PROXY KEY_FIELDS=\"-1 3 -1\"><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"01\"/>"
        "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"02\"/></PROCESS_PROXY>");

    proxy->ZresizeParamKeys(2);
    EXPECT_EQ(proxy->ZgetKeyFields(), juce::Array<int>({ -1, 3 }));
    ASSERT_EQ(proxy->ZgetHardcodedKeys().ZgetCount(), 1);
    EXPECT_EQ(proxy->ZgetHardcodedKeys()[0].keyNumber, 0);

    juce::String text;
    int width = 0, type = 0;
    EXPECT_TRUE(proxy->ZgetHardcodedParamKey(0, text, width, type));
    EXPECT_EQ(text, "01");

    // A numeric hard-coded key is converted as a defined value of its type is.
    EXPECT_TRUE(proxy->ZsetHardcodedParamKey(1, "200", Z_FIELD_UINT8));
    EXPECT_EQ(proxy->ZgetKeyFields(), juce::Array<int>({ -1, -1 }));
    EXPECT_TRUE(proxy->ZgetHardcodedParamKey(1, text, width, type));
    EXPECT_EQ(text, "c8");
    EXPECT_EQ(width, 1);
    EXPECT_EQ(type, Z_FIELD_UINT8);

    EXPECT_TRUE(proxy->ZsetHardcodedParamKey(0, "play", Z_FIELD_ASCII));
    EXPECT_TRUE(proxy->ZgetHardcodedParamKey(0, text, width, type));
    EXPECT_EQ(text, "play");
    EXPECT_EQ(width, 4);
    EXPECT_EQ(proxy->ZgetHardcodedKeys().ZgetCount(), 2);

    EXPECT_FALSE(proxy->ZsetHardcodedParamKey(2, "1", Z_FIELD_UINT8));
    EXPECT_FALSE(proxy->ZsetHardcodedParamKey(0, "1", Z_FIELD_UNKNOW_TYPE));
    EXPECT_FALSE(proxy->ZsetParamKeyField(-1, 0));

    EXPECT_TRUE(proxy->ZsetParamKeyField(1, 4));
    EXPECT_FALSE(proxy->ZgetHardcodedParamKey(1, text, width, type));
    EXPECT_TRUE(proxy->ZclearParamKey(0));
    EXPECT_FALSE(proxy->ZgetHardcodedParamKey(0, text, width, type));
    EXPECT_EQ(proxy->ZgetKeyFields(), juce::Array<int>({ -1, 4 }));
    EXPECT_EQ(proxy->ZgetHardcodedKeys().ZgetCount(), 0);

    proxy->ZresizeParamKeys(4);
    EXPECT_EQ(proxy->ZgetKeyFields(), juce::Array<int>({ -1, 4, -1, -1 }));
}

// Edits keep the text index and the entries in step and refuse what loading would drop.
TEST(ZGenericDescriptionEditingTest, stringTableEditsKeepTextsAndNumbersUnique)
{
    auto table = loaded<ZGenericStringToValueTable>(
        "<STRING_TO_INT_TABLE TABLE_ID=\"1\"><ENTRY DSP_STR=\"2\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>");
    int number = 0;

    EXPECT_TRUE(table->ZaddNumber(5));
    EXPECT_EQ(table->ZgetStringForValue(5), "5");
    EXPECT_FALSE(table->ZaddNumber(5));
    EXPECT_FALSE(table->ZaddNumber(2)); // the text "2" belongs to 1

    EXPECT_TRUE(table->ZchangeNumber(5, 7));
    EXPECT_TRUE(table->ZgetValueForString("5", number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(table->ZchangeNumber(5, 8));
    EXPECT_FALSE(table->ZchangeNumber(7, 1));

    EXPECT_TRUE(table->ZsetText(7, "MUTE"));
    EXPECT_FALSE(table->ZgetValueForString("5", number));
    EXPECT_FALSE(table->ZsetText(1, "MUTE"));
    EXPECT_FALSE(table->ZsetText(1, ""));
    EXPECT_FALSE(table->ZsetText(9, "X"));
    EXPECT_EQ(written(*table), "\n<STRING_TO_INT_TABLE TABLE_ID=\"1\">\n<ENTRY DSP_STR=\"2\" DSP_INT=\"1\"></ENTRY>"
                               "\n<ENTRY DSP_STR=\"MUTE\" DSP_INT=\"7\"></ENTRY>\n</STRING_TO_INT_TABLE>");

    EXPECT_TRUE(table->ZremoveNumber(7));
    EXPECT_FALSE(table->ZremoveNumber(7));
    EXPECT_FALSE(table->ZgetValueForString("MUTE", number));
    EXPECT_TRUE(table->ZaddNumber(7));
}
