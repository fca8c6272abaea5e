#include "app/ZAddressUtilities.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

TEST(ZAddressUtilities, ipTextsParseByTheirFieldRules)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::uint8_t bytes[4];
    };
    const Case cases[] = {
        { "192.168.001.010", true, { 192, 168, 1, 10 } },
        { "0.0.0.0", true, { 0, 0, 0, 0 } },
        { "255.255.255.255", true, { 255, 255, 255, 255 } },
        { "1.2.3", false, {} },
        { "1.2.3.256", false, {} },
        { "1..3.4", false, {} },
        { "1.2.3.4.5", false, {} },
        { "1.2.3.", false, {} },
        { ".1.2.3", false, {} },
        { "1.2.3.-1", false, {} },
        { "1.2.3.-", false, {} },
        { "1.2.3.4-", false, {} },
        { "a.b.c.d", false, {} },
        { "1.2.3.4 ", false, {} },
        { "", false, {} },
        { "99999999999999999999.1.1.1", false, {} },
    };

    for (const auto& c : cases)
    {
        std::uint8_t bytes[4] = { 7, 7, 7, 7 };
        EXPECT_EQ(ZparseIPText(c.text, bytes), c.ok) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bytes[i], c.bytes[i]) << c.text << " byte " << i;
    }

    EXPECT_EQ(ZparseIPToInt("192.168.1.10"), 0xC0A8010Au);
    EXPECT_EQ(ZparseIPToInt("1.2.3"), 0u);
}

TEST(ZAddressUtilities, ipTextsAndNumbersRoundTrip)
{
    const std::uint8_t address[4] = { 192, 168, 1, 10 };
    EXPECT_EQ(ZipToText(address), "192.168.1.10");
    EXPECT_EQ(ZipToText(nullptr), "");
    EXPECT_EQ(ZipBytesToInt(address), 0xC0A8010Au);
    EXPECT_EQ(ZipBytesToInt(nullptr), 0u);
    EXPECT_EQ(ZipIntToText(0xC0A8010Au), "192.168.1.10");
}

TEST(ZAddressUtilities, subnetHelpers)
{
    const std::uint8_t a[4] = { 10, 77, 0, 1 }, b[4] = { 10, 77, 0, 200 }, c[4] = { 10, 78, 0, 1 };
    const std::uint8_t mask[4] = { 255, 255, 255, 0 };
    EXPECT_TRUE(ZisSameSubnet(a, b, mask));
    EXPECT_FALSE(ZisSameSubnet(a, c, mask));
    EXPECT_TRUE(ZisSameIPAddress(a, a));
    EXPECT_FALSE(ZisSameIPAddress(a, b));
    EXPECT_TRUE(ZisInSameSubnetAsAny(c, mask, { "1.2.3.4", "10.78.0.99" }));
    EXPECT_FALSE(ZisInSameSubnetAsAny(c, mask, { "1.2.3.4", "not an address" }));
}

TEST(ZAddressUtilities, ipSettingsCheck)
{
    const std::uint8_t zero[4] = {};
    const std::uint8_t ip[4] = { 192, 168, 0, 10 }, gateway[4] = { 192, 168, 0, 1 }, other[4] = { 192, 168, 1, 1 };
    const std::uint8_t mask[4] = { 255, 255, 255, 0 };
    juce::String message;

    EXPECT_TRUE(ZcheckIPSettings(zero, zero, zero, true, message)) << "DHCP accepts anything";
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(ZcheckIPSettings(ip, gateway, mask, false, message));

    EXPECT_FALSE(ZcheckIPSettings(ip, zero, mask, false, message));
    EXPECT_EQ(message, ZgetMessageText(351));
    EXPECT_FALSE(ZcheckIPSettings(zero, gateway, mask, false, message));
    EXPECT_EQ(message, ZgetMessageText(351));

    message.clear();
    EXPECT_FALSE(ZcheckIPSettings(ip, other, mask, false, message));
    EXPECT_EQ(message, ZgetMessageText(352));
}

TEST(ZAddressUtilities, macTextsParseWithEitherSeparator)
{
    std::uint8_t mac[6];
    ASSERT_TRUE(ZparseMACText("00:1a:2B-3c-4d:5e", mac));
    const std::uint8_t expected[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    EXPECT_EQ(std::memcmp(mac, expected, 6), 0);
    EXPECT_EQ(ZmacToText(mac), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(ZmacToPlainText(mac), "001A2B3C4D5E");
    EXPECT_EQ(ZmacToInt64(mac), 0x001A2B3C4D5ELL);

    std::uint8_t colons[6], hyphens[6];
    ASSERT_TRUE(ZparseMACText("00:00:00:00:00:65", colons));
    ASSERT_TRUE(ZparseMACText("00-00-00-00-00-65", hyphens));
    EXPECT_EQ(std::memcmp(colons, hyphens, 6), 0);
    EXPECT_EQ(ZmacToInt64(colons), 101);

    EXPECT_TRUE(ZparseMACText("00-1A-2B-3C-4D-5E trailing", mac)) << "characters after the sixth pair are ignored";

    for (const char* bad : { "00-1A-2B-3C-4D", "00-1A-2B-3C-4D-5", "00.1A.2B.3C.4D.5E", "0G-1A-2B-3C-4D-5E", "",
                             "001A2B3C4D5E" })
    {
        std::uint8_t out[6] = { 9, 9, 9, 9, 9, 9 };
        EXPECT_FALSE(ZparseMACText(bad, out)) << bad;
        for (auto b : out)
            EXPECT_EQ(b, 0) << bad;
    }

    EXPECT_EQ(ZmacToText(nullptr), "");
    EXPECT_EQ(ZmacToInt64(nullptr), 0);

    std::uint8_t back[6];
    Zint64ToMac(0x001A2B3C4D5ELL, back);
    EXPECT_EQ(std::memcmp(back, expected, 6), 0);
}

TEST(ZAddressUtilities, macShapeTestsOnlyTheSeparators)
{
    EXPECT_TRUE(ZisMACTextShape("00-1A-2B-3C-4D-5E"));
    EXPECT_TRUE(ZisMACTextShape("zz-zz-zz-zz-zz-zz"));
    EXPECT_FALSE(ZisMACTextShape("00:1A:2B:3C:4D:5E"));
    EXPECT_FALSE(ZisMACTextShape("00-1A-2B-3C-4D-5E0"));
}

TEST(ZAddressUtilities, interfaceFilterLeavesOutLoopbackZeroAndMulticast)
{
    const std::uint8_t loopback[4] = { 127, 0, 0, 1 }, zero[4] = {}, multicastLow[4] = { 224, 0, 0, 1 },
                       multicastHigh[4] = { 239, 255, 255, 250 }, usable[4] = { 10, 77, 0, 1 },
                       above[4] = { 240, 0, 0, 1 };
    EXPECT_FALSE(ZisUsableInterfaceAddress(loopback));
    EXPECT_FALSE(ZisUsableInterfaceAddress(zero));
    EXPECT_FALSE(ZisUsableInterfaceAddress(multicastLow));
    EXPECT_FALSE(ZisUsableInterfaceAddress(multicastHigh));
    EXPECT_TRUE(ZisUsableInterfaceAddress(usable));
    EXPECT_TRUE(ZisUsableInterfaceAddress(above));

    juce::StringArray addresses;
    ZfindNetworkInterfaces(addresses);
    EXPECT_FALSE(addresses.contains("127.0.0.1"));
    EXPECT_FALSE(addresses.contains("0.0.0.0"));
    for (const auto& a : addresses)
    {
        std::uint8_t bytes[4];
        EXPECT_TRUE(ZparseIPText(a, bytes)) << a;
    }
}

TEST(ZAddressUtilities, byteWriters)
{
    std::uint8_t bytes[6] = {};
    ZwriteUInt32LittleEndian(0x11223344u, bytes);
    EXPECT_EQ(ZipToText(bytes), "68.51.34.17");
    ZwriteUInt32BigEndian(0x11223344u, bytes);
    EXPECT_EQ(ZipToText(bytes), "17.34.51.68");
    ZreverseBytes32(bytes);
    EXPECT_EQ(ZipToText(bytes), "68.51.34.17");
    ZwriteUInt48BigEndian(0x33445566u, 0x1122, bytes);
    EXPECT_EQ(ZmacToText(bytes), "11-22-33-44-55-66");
}
