#include "app/ZXMLReader.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZGenericDefaultValues.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(ZGenericDefaultValuesTest, defaultValuesFillATypedValueListInDefinitionOrder)
{
    struct Case
    {
        int type;
        const char* defaultText;
        const char* storedText; // ZgetValueText of the value; null: no value added
    };
    const Case cases[] {
        { Z_BINARY, "", "00" },
        { Z_BINARY, "1 2 300", "01 02 00" },
        { Z_UINT8, "300", "44" },
        { Z_UINT16, "-1", "65535" },
        { Z_UINT32, "4294967295", "4294967295" },
        { Z_UINT64, "18446744073709551615", "18446744073709551615" },
        { Z_INT8, "-5", "-5" },
        { Z_INT16, "x", "0" },
        { Z_INT32, "2147483648", "-2147483648" },
        { Z_INT64, "-9", "-9" },
        { Z_DOUBLE, "2.5", "2.5" },
        { Z_FLOAT, "0.5", "0.5" },
        { Z_BOOL, "1", "TRUE" },
        { Z_BOOL, "2", "FALSE" },
        { Z_STRING, "A&B", "A&B" },
        { Z_INVALID, "7", nullptr },
        { 42, "7", nullptr },
    };

    std::vector<std::unique_ptr<ZGenericParamIDDefinition>> definitions;
    for (const auto& c : cases)
    {
        auto& definition = definitions.emplace_back(std::make_unique<ZGenericParamIDDefinition>());
        definition->ZsetType(c.type);
        definition->ZsetDefaultValue(c.defaultText);
    }

    ZParamValueList list;
    list.ZaddInt8Value(99); // emptied first
    ZbuildDefaultValues(definitions, list);

    int index = 0;
    for (const auto& c : cases)
    {
        if (c.storedText == nullptr)
            continue;
        EXPECT_EQ(list.ZgetKind(index), c.type) << c.type << " " << c.defaultText;
        EXPECT_EQ(list.ZgetValueText(index), c.storedText) << c.type << " " << c.defaultText;
        ++index;
    }
    EXPECT_EQ(list.ZgetCount(), index) << "types without a value add nothing";

    // A binary default that gives no byte at all still gives the key one 0 byte.
    for (const char* empty : { "", " \t" })
    {
        ZParamValueList binary;
        ZappendDefaultValue(Z_BINARY, empty, binary);
        EXPECT_EQ(binary.ZgetValueText(0), "00") << "[" << empty << "]";
    }
}

TEST(ZGenericDefaultValuesTest, typedValueListSlotsAreThoseOfTheParameterTypes)
{
    ZParamValueList list;
    auto positionOf = [&](int index) { return (int) (list.ZgetValueData(index) - list.ZgetData()); };

    EXPECT_EQ(list.ZaddUInt8Value(7), 0);
    EXPECT_EQ(list.ZgetUsedBytes(), 4u);
    EXPECT_EQ(list.ZgetValueSize(0), 1);

    const juce::uint8 five[] { 1, 2, 3, 4, 5 };
    EXPECT_EQ(list.ZaddBinaryValue(five, 5), 1);
    EXPECT_EQ(positionOf(1), 4);
    EXPECT_EQ(list.ZgetUsedBytes(), 12u);
    EXPECT_EQ(list.ZgetPaddedSize(1), 8);

    EXPECT_EQ(list.ZaddStringValue({}), 2);
    EXPECT_EQ(list.ZgetValueSize(2), 0);
    EXPECT_EQ(list.ZgetPaddedSize(2), 0);
    EXPECT_EQ(list.ZgetUsedBytes(), 12u) << "an empty text takes no storage";

    // Past the first store: every earlier value stays readable.
    for (int i = 0; i < 40; ++i)
        list.ZaddInt64Value(-i);
    EXPECT_GT(list.ZgetCapacity(), 128u);
    EXPECT_EQ(list.ZgetValueText(0), "7");
    EXPECT_EQ(list.ZgetValueText(1), "01 02 03 04 05");
    EXPECT_EQ(list.ZgetValueText(42), "-39");
}

// The description fills a new parameter identity's keys and device attributes, and refills a
// device's attribute values, from its parameter definitions.
TEST(ZGenericDefaultValuesTest, aDescriptionBuildsDefaultKeysAndDeviceAttributes)
{
    const auto element = ZXMLReader::ZreadXMLText("<DEFINITION><KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" DEFAULT=\"4\"/>"
                                                  "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"1\"/>"
                                                  "<DEVICE_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"8\" DEFAULT=\"-5\"/></DEFINITION>",
                                                  "test");
    ASSERT_NE(element, nullptr);
    ZGenericProtocolDescription description;
    description.ZloadXML(*element);

    ZParamValueList values;
    values.ZaddStringValue("old");
    description.ZbuildDefaultDeviceKeyValues(&values);
    ASSERT_EQ(values.ZgetCount(), 2);
    EXPECT_EQ(values.ZgetValueText(0), "00");
    EXPECT_EQ(values.ZgetValueText(1), "-5");
    description.ZbuildDefaultDeviceKeyValues(nullptr);

    ZDSPGenericParameterID identity;
    identity.ZaddTextValue("stale key");
    identity.ZgetDeviceAttributes().ZaddInt8Value(1);
    description.ZbuildDefaultKeyParamID(&identity);
    ASSERT_EQ(identity.ZgetKeyValues().ZgetCount(), 1);
    EXPECT_EQ(identity.ZgetKeyValues().ZgetKind(0), Z_INT32);
    EXPECT_EQ(identity.ZgetKeyValues().ZgetValueText(0), "4");
    ASSERT_EQ(identity.ZgetDeviceAttributes().ZgetCount(), 2);
    EXPECT_EQ(identity.ZgetDeviceAttributes().ZgetValueText(1), "-5");
    description.ZbuildDefaultKeyParamID(nullptr);
}
