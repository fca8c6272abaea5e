#include "dspdata/ZGenericDefaultValues.h"
#include "thirdparty/protocol/ZGenericFieldProxy.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericValueTable.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "app/ZSystemSettings.h"
#include "ZFuzzSupport.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using ZProtocolTest::hexOf;
using ZProtocolTest::written;

namespace
{
/** Random texts biased towards what the readers look at: digits, signs, hex letters, points,
    exponents, separators, markup characters, long digit runs and characters beyond ASCII. */
juce::String randomText(juce::Random& random, int maximumLength)
{
    static const char alphabet[] = "0123456789abcdefABCDEFxX.-+eE  &\"'<>;TRUEONYS";
    juce::String text;
    const int length = random.nextInt(maximumLength + 1);
    for (int i = 0; i < length; ++i)
    {
        const int choice = random.nextInt(20);
        if (choice == 0)
            text += juce::String::charToString((juce::juce_wchar) (0xa0 + random.nextInt(0xd000 - 0xa0)));
        else if (choice == 1)
            text += juce::String::charToString((juce::juce_wchar) (0x10000 + random.nextInt(0x1000)));
        else if (choice == 2)
            text += juce::String::repeatedString("9", random.nextInt(40));
        else
            text += juce::String::charToString((juce::juce_wchar) alphabet[random.nextInt((int) sizeof(alphabet) - 1)]);
    }
    return text;
}

const char* const keys[] { "TABLE_ID", "NUM_DECIMAL", "DSP", "UI", "DS", "DSP_STR", "DSP_INT", "ID", "KEY_FIELDS",
                           "VALUE_FIELD", "VALUE_BIT_MASK", "VALUE_BIT_SHIFT", "CREATE_PROXY_IF_NEEDED",
                           "PARAM_KEY_NUM", "FIELD_D_TYPE", "HARDCODED_VALUE", "VALUE_WIDTH", "MESSAGE_ID",
                           "PERIODIC_TIME", "MSG_SEND_GAP", "MSG_START_OFFSET", "PARAM_ID_D_TYPE", "NAME", "DEFAULT" };

void addRandomAttributes(juce::Random& random, juce::XmlElement& element)
{
    for (int i = random.nextInt(8); i > 0; --i)
    {
        const auto* key = keys[random.nextInt((int) std::size(keys))];
        if (random.nextInt(3) == 0)
            element.setAttribute(key, random.nextInt(2) == 0 ? juce::String(random.nextInt(40) - 5)
                                                             : juce::String(random.nextInt(4) == 0 ? 30 : 10));
        else
            element.setAttribute(key, randomText(random, 24));
    }
}

std::unique_ptr<juce::XmlElement> randomElement(juce::Random& random)
{
    static const char* const tags[] { "VALUE_TABLE", "ENTRY", "HARDCODE_PARAM_ID", "OTHER" };
    auto element = std::make_unique<juce::XmlElement>("ANY");
    addRandomAttributes(random, *element);
    for (int i = random.nextInt(12); i > 0; --i)
    {
        auto* child = element->createNewChildElement(tags[1 + random.nextInt(3)]);
        addRandomAttributes(random, *child);
    }
    return element;
}

/** Loads, writes, reads the written bytes back and writes again: the two writings are the same. */
template <typename Record, typename... Extra>
void expectStableRoundTrip(const juce::XmlElement& element, const Extra&... extra)
{
    Record record;
    record.ZloadXML(element);
    const auto first = written(record, extra...);

    const auto again = ZModelTest::parse(first);
    ASSERT_NE(again, nullptr) << first;
    Record second;
    second.ZloadXML(*again);
    ASSERT_EQ(written(second, extra...), first);
}

} // namespace

TEST(ZGenericProtocolFuzz, recordReadersNeverFailUnsafelyAndRoundTripStably)
{
    ZSystemSettings::Zget().ZsetLogToFile(false);
    Zfuzz(30, 1500, [](juce::Random& random) {
        const auto element = randomElement(random);
        expectStableRoundTrip<ZGenericValueTable>(*element);
        expectStableRoundTrip<ZGenericStringToValueTable>(*element);
        expectStableRoundTrip<ZGenericProcessProxy>(*element);
        expectStableRoundTrip<ZGenericFieldProxy>(*element);
        expectStableRoundTrip<ZGenericOutMessage>(*element);
        expectStableRoundTrip<ZGenericParamIDDefinition>(*element, juce::String("KEY_PARAM_ID"));

        ZGenericValueTable table;
        table.ZloadXML(*element);
        int value = 0;
        table.ZgetUIValueForRealValue(ZreadRealText(randomText(random, 12)), value);
        table.ZgetTextForUIValue(random.nextInt());
    });
}

TEST(ZGenericProtocolFuzz, valueTextReadersAndChecksStayInsideTheirTexts)
{
    Zfuzz(31, 4000, [](juce::Random& random) {
        const auto text = randomText(random, 48);
        ZreadIntegerText(text);
        ZreadUInt64Text(text);
        const double real = ZreadRealText(text);
        ASSERT_TRUE(std::isfinite(real)) << text;
        ASSERT_TRUE(std::isfinite(ZreadFloatText(text))) << text;

        const auto bytes = ZparseByteListText(text);
        ASSERT_EQ(hexOf(ZparseByteListText(ZgetHardcodedValueText(0, bytes.getData(), (int) bytes.getSize()))),
                  hexOf(bytes));
        ZparsePrefixedByteListText(text);

        juce::String message;
        ZvalidatePrefixedByteListText(text, message);
        for (const int fieldType : { 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 35,
                                     40, 41, 42, 100, 1000, -1 })
        {
            ZvalidateFieldValueText(fieldType, text, message);
            const auto defined = ZmakeDefinedValueBytes(text, fieldType);
            ZgetHardcodedValueText(fieldType, defined.getData(), (int) defined.getSize());
            const auto hardcoded = ZparseHardcodedValueText(text, fieldType);
            ZgetHardcodedValueText(fieldType, hardcoded.getData(), (int) hardcoded.getSize());
        }

        ZParamValueList list;
        for (int paramType = -1; paramType <= Z_PARAM_TYPE_MAX + 1; ++paramType)
        {
            ZvalidateParamValueText(paramType, text, message);
            ZappendDefaultValue(paramType, text, list);
        }
        ASSERT_LE(list.ZgetUsedBytes(), list.ZgetCapacity());
    });
}
