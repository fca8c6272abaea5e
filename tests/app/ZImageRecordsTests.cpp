#include "app/ZImageRecords.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZImageRecords, trailerGivesCountLengthAndModelBytes)
{
    std::string text = "XXXX" "0002" "000A" "12" "34" "ff";
    int count = 0, length = 0;
    std::uint8_t first = 0, second = 0;
    ASSERT_TRUE(ZreadImageTrailer(text.data(), int(text.size()), count, length, first, second));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(first, 0x12);
    EXPECT_EQ(second, 0x34);

    EXPECT_FALSE(ZreadImageTrailer(text.data() + 5, 13, count, length, first, second)) << "13 characters";
    EXPECT_FALSE(ZreadImageTrailer(nullptr, 14, count, length, first, second));
    EXPECT_FALSE(ZreadImageTrailer(text.data(), ZIMAGE_MAX_LENGTH + 1, count, length, first, second));
}

TEST(ZImageRecords, recordsAreRewrittenWithUpperCaseDigitsAndFreshChecksums)
{
    // Two records of 4 pairs and 2 checksum characters each.
    std::string text = "a1b2c3d4zz" "00000000zz";
    ASSERT_TRUE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 2, 10, "", ""));

    // Decoding then encoding with the same pairing gives back the digits, upper case.
    EXPECT_EQ(text.substr(0, 8), "A1B2C3D4");
    int sum = 0;
    for (char c : text.substr(0, 8))
        sum += static_cast<unsigned char>(c);
    char expected[3];
    std::snprintf(expected, sizeof(expected), "%02X", sum & 0xFF);
    EXPECT_EQ(text.substr(8, 2), expected);
    EXPECT_EQ(text.substr(10, 10), "0000000080") << "eight '0' characters sum to 0x180";
}

TEST(ZImageRecords, textsArePlacedIntoTheImage)
{
    // One record long enough to cover offset 0x4000 (16384) and 0x4030: D = 16448 pairs.
    const int pairs = 0x4040;
    const int recordLength = pairs * 2 + 2;
    std::string text(size_t(recordLength), '0');
    ASSERT_TRUE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 1, recordLength, "AB", "C"));

    // Byte b of the image is written as: low nibble at pair b, first character; high nibble at pair
    // D-1-b, second character.
    const auto lowNibbleOf = [&](int byte) { return text[size_t(2 * byte)]; };
    const auto highNibbleOf = [&](int byte) { return text[size_t(2 * (pairs - 1 - byte) + 1)]; };
    EXPECT_EQ(lowNibbleOf(0x4000), '1'); // 'A' = 0x41
    EXPECT_EQ(highNibbleOf(0x4000), '4');
    EXPECT_EQ(lowNibbleOf(0x4001), '2'); // 'B' = 0x42
    EXPECT_EQ(lowNibbleOf(0x4030), '3'); // 'C' = 0x43
    EXPECT_EQ(highNibbleOf(0x4030), '4');
}

TEST(ZImageRecords, layoutsThatDoNotFitTheTextAreRefused)
{
    std::string text = "0000000000";
    const auto original = text;
    EXPECT_FALSE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 2, 10, "", "")) << "records beyond the text";
    EXPECT_FALSE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 1, 9, "", "")) << "odd record length";
    EXPECT_FALSE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 1, 2, "", "")) << "no pairs";
    EXPECT_FALSE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), -1, 10, "", ""));
    EXPECT_FALSE(ZprepareUSBFirmwareRecords(text.data(), int(text.size()), 0xFFFF, 0xFFFF, "", ""));
    EXPECT_EQ(text, original);
}
