#include "app/ZAddressUtilities.h"
#include "app/ZImageRecords.h"
#include "app/ZMessageCapture.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "physical/ZQuarvineDeviceID.h"

#include "ZFuzzSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/** Random inputs biased towards the characters the parsers care about. */
std::string randomInput(juce::Random& random, int maximumLength)
{
    static const char alphabet[] = "0123456789abcdefABCDEF.:-;/\r\n \0\xff\x80" "CTLD_B";
    std::string text;
    const int length = random.nextInt(maximumLength + 1);
    for (int i = 0; i < length; ++i)
        text += random.nextInt(4) == 0 ? char(random.nextInt(256)) : alphabet[random.nextInt(int(sizeof(alphabet) - 1))];
    return text;
}

} // namespace

TEST(ZParserFuzz, addressParsersNeverFailUnsafely)
{
    Zfuzz(1, 20000, [](juce::Random& random) {
        const auto input = randomInput(random, 40);
        const auto text = ZtextFromUTF8Bytes(input.data(), int(input.size()));
        std::uint8_t ip[4];
        if (ZparseIPText(text, ip))
        {
            std::uint8_t again[4];
            ASSERT_TRUE(ZparseIPText(ZipToText(ip), again)) << input;
            ASSERT_EQ(std::memcmp(ip, again, 4), 0);
        }
        std::uint8_t mac[6];
        if (ZparseMACText(text, mac))
        {
            std::uint8_t again[6];
            ASSERT_TRUE(ZparseMACText(ZmacToText(mac), again));
            ASSERT_EQ(std::memcmp(mac, again, 6), 0);
        }
        ZisMACTextShape(text);
        ZparseIPToInt(text);
    });
}

TEST(ZParserFuzz, segmentSplitterStaysInsideItsBuffer)
{
    Zfuzz(2, 20000, [](juce::Random& random) {
        const auto input = randomInput(random, 120);
        // An exactly sized heap copy lets the address sanitizer catch any read past the end.
        std::vector<char> buffer(input.begin(), input.end());
        const int end = int(buffer.size());
        int position = random.nextInt(3) == 0 ? 0 : random.nextInt(end + 2) - 1;
        for (int guard = 0; guard < 200; ++guard)
        {
            const char* path = nullptr;
            const char* value = nullptr;
            int pathLength = 0, valueLength = 0;
            const int before = position;
            if (! ZUtility::ZgetNextSegmentFromBuffer(buffer.data(), end, position, path, pathLength, value,
                                                      valueLength))
            {
                ASSERT_EQ(position, before);
                break;
            }
            ASSERT_GT(position, before) << "every accepted segment moves on";
            ASSERT_GE(path, buffer.data());
            ASSERT_LE(path + pathLength, buffer.data() + end);
            if (value != nullptr)
            {
                ASSERT_LE(value + valueLength, buffer.data() + end);
            }
        }
    });
}

TEST(ZParserFuzz, segmentWritersNeverOverflow)
{
    Zfuzz(3, 5000, [](juce::Random& random) {
        std::vector<char> buffer(size_t(random.nextInt(64)));
        int position = 0;
        for (int i = 0; i < 10; ++i)
        {
            const auto path = "/" + randomInput(random, 8);
            const auto value = randomInput(random, 12);
            if (random.nextBool())
                ZUtility::ZaddNextStringSegmentToBuffer(buffer.data(), int(buffer.size()), position, path.data(),
                                                        int(path.size()), value.data(), int(value.size()));
            else
                ZUtility::ZaddNextNumericSegmentToBuffer(buffer.data(), int(buffer.size()), position, path.data(),
                                                         int(path.size()), value.data(), int(value.size()));
            ASSERT_LE(position, int(buffer.size()));
        }
    });
}

TEST(ZParserFuzz, imageTrailersAndRecordsStayInsideTheText)
{
    Zfuzz(4, 3000, [](juce::Random& random) {
        auto input = randomInput(random, 200);
        std::vector<char> text(input.begin(), input.end());
        int count = 0, length = 0;
        std::uint8_t first = 0, second = 0;
        if (ZreadImageTrailer(text.data(), int(text.size()), count, length, first, second))
        {
            ASSERT_GE(count, 0);
            ASSERT_LE(count, 0xFFFF);
            ZprepareUSBFirmwareRecords(text.data(), int(text.size()), count, length, "first", "second");
        }
        ZprepareUSBFirmwareRecords(text.data(), int(text.size()), random.nextInt(10), random.nextInt(30), "a", "b");
    });
}

TEST(ZParserFuzz, captureFormatterAndIdentityReaderTakeAnyBytes)
{
    Zfuzz(5, 2000, [](juce::Random& random) {
        const auto input = randomInput(random, 150);
        ZformatTraceEntry(1, "10.77.0.2", 1, random.nextInt(6), input.data(), int(input.size()));

        const auto attribute = ZtextFromUTF8Bytes(input.data(), int(input.size()));
        juce::XmlElement element("DEVICE_QUARVINE");
        for (const char* key : { "IP", "MAC", "ID", "BOOT_ID", "DANTE_IP_1", "LOCAL_PASS", "PRESET7" })
            element.setAttribute(key, attribute);
        ZQuarvineDeviceID identity;
        identity.ZloadXML(element);
    });
}

TEST(ZParserFuzz, zipReaderTakesDamagedArchives)
{
    juce::MemoryOutputStream zipped;
    {
        juce::ZipFile::Builder builder;
        builder.addEntry(new juce::MemoryInputStream("hello hello hello", 17, true), 9, "a.txt", juce::Time());
        builder.writeToStream(zipped, nullptr);
    }
    const auto original = zipped.getMemoryBlock();

    Zfuzz(6, 1500, [&original](juce::Random& random) {
        auto damaged = original;
        auto* bytes = static_cast<std::uint8_t*>(damaged.getData());
        for (int i = random.nextInt(4) + 1; i > 0; --i)
            bytes[random.nextInt(int(damaged.getSize()))] = std::uint8_t(random.nextInt(256));
        juce::MemoryBlock out;
        ZUtility::ZisZipData(damaged.getData(), damaged.getSize());
        ZUtility::ZunzipFirstEntry(damaged.getData(), damaged.getSize(), out);
    });
}
