#include "ZTestSupport.h"
#include "app/ZImageDecoding.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::string;

Bytes encoded(juce::ImageFileFormat& format, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(format.writeImageToStream(image, out));
    return Bytes(static_cast<const char*>(out.getData()), out.getDataSize());
}

juce::Image picture(juce::Image::PixelFormat format)
{
    juce::Image image(format, 5, 3, true);
    image.setPixelAt(0, 0, juce::Colour(0xff102030));
    image.setPixelAt(4, 2, juce::Colour(0xffc0b0a0));
    return image;
}

Bytes goodPng()
{
    juce::PNGImageFormat png;
    return encoded(png, picture(juce::Image::RGB));
}

std::uint32_t readBig(const Bytes& b, std::size_t at)
{
    return ((std::uint32_t)(std::uint8_t) b[at] << 24) | ((std::uint32_t)(std::uint8_t) b[at + 1] << 16)
        | ((std::uint32_t)(std::uint8_t) b[at + 2] << 8) | (std::uint32_t)(std::uint8_t) b[at + 3];
}

void writeBig(Bytes& b, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + (std::size_t) i] = (char) (value >> (24 - 8 * i));
}

/** Byte offset of the first chunk of the type. */
std::size_t chunkAt(const Bytes& b, const char* type)
{
    for (std::size_t at = 8; at + 12 <= b.size(); at += 12 + readBig(b, at))
        if (b.compare(at + 4, 4, type) == 0)
            return at;
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

/** Recomputes the CRC of the chunk at `at`, so that only the damage meant is left. */
void fixCrc(Bytes& b, std::size_t at)
{
    const auto length = readBig(b, at);
    const auto crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(b.data() + at + 4), length + 4);
    writeBig(b, at + 8 + length, (std::uint32_t) crc);
}

juce::Image decode(const Bytes& b)
{
    return ZImageDecoding::ZdecodeImage(b.data(), b.size(), "test picture");
}

/** A GIF of one picture in the four colours black, red, green and blue, its codes made by a plain
    LZW encoder that grows the code size and stops adding entries when the table is full. */
Bytes gif(int width, int height, const std::function<int(int, int)>& colourIndex, bool interlaced, int transparent)
{
    Bytes b = "GIF89a";
    const auto little16 = [&](int v)
    {
        b += (char) (v & 0xff);
        b += (char) (v >> 8);
    };
    little16(width);
    little16(height);
    b += Bytes("\x81\x00\x00\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 15);
    if (transparent >= 0)
        b += Bytes("\x21\xf9\x04\x01\x00\x00", 6) + (char) transparent + Bytes(1, '\0');
    b += ',';
    little16(0);
    little16(0);
    little16(width);
    little16(height);
    b += (char) (interlaced ? 0x40 : 0);

    std::vector<int> rows;
    for (const auto& [start, step] : interlaced
             ? std::vector<std::pair<int, int>> { { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } }
             : std::vector<std::pair<int, int>> { { 0, 1 } })
        for (int y = start; y < height; y += step)
            rows.push_back(y);

    const int clear = 4;
    std::map<std::vector<int>, int> table;
    for (int i = 0; i < clear; ++i)
        table[{ i }] = i;
    int next = clear + 2, size = 3;
    std::string codes;
    std::uint32_t bits = 0;
    int count = 0;
    const auto emit = [&](int code)
    {
        bits |= (std::uint32_t) code << count;
        for (count += size; count >= 8; count -= 8, bits >>= 8)
            codes += (char) (bits & 0xff);
    };
    emit(clear);
    std::vector<int> word;
    for (int y : rows)
        for (int x = 0; x < width; ++x)
        {
            auto longer = word;
            longer.push_back(colourIndex(x, y));
            if (table.count(longer) != 0)
            {
                word = longer;
                continue;
            }
            emit(table[word]);
            if (next < 4096)
            {
                table[longer] = next++;
                if (next > (1 << size) && size < 12)
                    ++size;
            }
            word = { colourIndex(x, y) };
        }
    emit(table[word]);
    emit(clear + 1);
    if (count > 0)
        codes += (char) (bits & 0xff);

    b += (char) 2;
    for (std::size_t at = 0; at < codes.size(); at += 255)
    {
        const auto piece = codes.substr(at, 255);
        b += (char) piece.size();
        b += piece;
    }
    return b + Bytes(1, '\0') + ";";
}

bool hasLineStarting(const ZLogCapture& log, const std::string& start)
{
    for (const auto& line : log.lines())
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}
} // namespace

TEST(ImageDecoding, WellFormedPicturesDecodeWithTheirPixels)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(1.0f);
    const struct
    {
        const char* what;
        Bytes bytes;
        bool exact;
    } cases[] {
        { "RGB PNG", encoded(png, picture(juce::Image::RGB)), true },
        { "ARGB PNG", encoded(png, picture(juce::Image::ARGB)), true },
        { "JPEG", encoded(jpeg, picture(juce::Image::RGB)), false },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        const auto image = decode(c.bytes);
        ASSERT_TRUE(image.isValid()) << c.what;
        EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 5, 3)) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
        if (c.exact)
        {
            EXPECT_EQ(image.getPixelAt(0, 0).getARGB(), 0xff102030u) << c.what;
            EXPECT_EQ(image.getPixelAt(4, 2).getARGB(), 0xffc0b0a0u) << c.what;
            EXPECT_EQ(image.getPixelAt(2, 1).getAlpha(), c.what == std::string("ARGB PNG") ? 0 : 255) << c.what;
        }
    }
}

TEST(ImageDecoding, GifPicturesDecodeInTheirRowOrderWithTheirTransparentColour)
{
    const juce::uint32 colours[] { 0xff000000, 0xffff0000, 0xff00ff00, 0xff0000ff };
    const std::function<int(int, int)> stripes = [](int x, int y) { return (x / 2 + y) % 4; };
    const std::function<int(int, int)> busy = [](int x, int y) { return (x * x + y * 3 + x * y / 7) % 4; };
    const struct
    {
        const char* what;
        int width, height;
        const std::function<int(int, int)>& pattern;
        bool interlaced;
        int transparent;
    } cases[] {
        { "plain", 10, 9, stripes, false, -1 },
        { "interlaced, black transparent", 10, 9, stripes, true, 0 },
        // Enough codes to grow to 12 bits and fill the table.
        { "full code table", 200, 150, busy, false, -1 },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        const auto image = decode(gif(c.width, c.height, c.pattern, c.interlaced, c.transparent));
        ASSERT_TRUE(image.isValid()) << c.what;
        EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height)) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const auto index = c.pattern(x, y);
                const auto expected = index == c.transparent ? 0u : colours[index];
                wrong += image.getPixelAt(x, y).getARGB() != expected ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(ImageDecoding, DamagedOrOversizedPicturesAreRefusedWithALogLine)
{
    const auto png = goodPng();
    const auto ihdr = chunkAt(png, "IHDR");
    const auto idat = chunkAt(png, "IDAT");
    juce::JPEGImageFormat jpegFormat;
    const auto jpeg = encoded(jpegFormat, picture(juce::Image::RGB));
    const auto sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, Bytes::npos);

    const struct
    {
        const char* what;
        std::function<Bytes()> make;
        std::string reason;
    } cases[] {
        { "bad signature",
          [&]
          {
              auto b = png;
              b[1] = 'X';
              return b;
          },
          "not a PNG, JPEG or GIF picture" },
        { "no bytes", [] { return Bytes(); }, "no picture bytes" },
        { "cut after the header chunk", [&] { return png.substr(0, idat); },
          "the data ends inside the chunk at byte offset " + std::to_string(idat) },
        { "cut inside the image data", [&] { return png.substr(0, idat + 20); },
          "the chunk at byte offset " + std::to_string(idat) + " claims " },
        { "lying chunk length",
          [&]
          {
              auto b = png;
              writeBig(b, idat, 0x7ffffff0u);
              return b;
          },
          "the chunk at byte offset " + std::to_string(idat) + " claims 2147483632 bytes, more than the data holds" },
        { "length above 2^31",
          [&]
          {
              auto b = png;
              writeBig(b, idat, 0x80000000u);
              return b;
          },
          "the chunk at byte offset " + std::to_string(idat) + " claims 2147483648 bytes" },
        { "damaged header without its CRC fixed",
          [&]
          {
              auto b = png;
              b[ihdr + 11] ^= 1;
              return b;
          },
          "the IHDR chunk at byte offset 8 fails its CRC" },
        { "huge dimensions",
          [&]
          {
              auto b = png;
              writeBig(b, ihdr + 8, 100000);
              writeBig(b, ihdr + 12, 100000);
              fixCrc(b, ihdr);
              return b;
          },
          "a picture of 100000 x 100000 pixels is outside the limits" },
        { "too many pixels though each side fits",
          [&]
          {
              auto b = png;
              writeBig(b, ihdr + 8, 16384);
              writeBig(b, ihdr + 12, 16384);
              fixCrc(b, ihdr);
              return b;
          },
          "a picture of 16384 x 16384 pixels is outside the limits" },
        { "zero width",
          [&]
          {
              auto b = png;
              writeBig(b, ihdr + 8, 0);
              fixCrc(b, ihdr);
              return b;
          },
          "a picture of 0 x 3 pixels is outside the limits" },
        // Well-formed chunks around compressed data that does not inflate: the kind of input that
        // must end inside the PNG library's error path and come back out of it.
        { "damaged compressed data with a right CRC",
          [&]
          {
              auto b = png;
              b[idat + 8] = 0;
              fixCrc(b, idat);
              return b;
          },
          "damaged PNG: " },
        { "image data cut short with right CRCs",
          [&]
          {
              auto b = png;
              const auto length = readBig(b, idat);
              const auto keep = length / 2;
              b.erase(idat + 8 + keep, length - keep);
              writeBig(b, idat, keep);
              fixCrc(b, idat);
              return b;
          },
          "damaged PNG: " },
        { "JPEG cut inside its header", [&] { return jpeg.substr(0, sof + 4); }, "damaged JPEG: " },
        { "JPEG of huge dimensions",
          [&]
          {
              auto b = jpeg;
              b[sof + 5] = b[sof + 6] = b[sof + 7] = b[sof + 8] = (char) 0xea;
              return b;
          },
          "a picture of 60138 x 60138 pixels is outside the limits" },
        { "GIF code size above 8 bits",
          []
          {
              auto b = gif(
                  4, 4, [](int, int) { return 1; }, false, -1);
              b[b.find(',') + 10] = 12;
              return b;
          },
          "the GIF picture has a code size of 12 bits" },
        { "GIF colour table cut short", [] { return Bytes("GIF89a\x05\x00\x05\x00\x87\x00\x00\x01\x02", 15); },
          "the GIF colour table is cut short" },
        { "GIF of huge picture in a small screen",
          []
          {
              auto b = gif(
                  4, 4, [](int, int) { return 1; }, false, -1);
              b[b.find(',') + 5] = b[b.find(',') + 6] = b[b.find(',') + 7] = b[b.find(',') + 8] = (char) 0xff;
              return b;
          },
          "a picture of 65535 x 65535 pixels is outside the limits" },
        { "GIF header cut short", [] { return Bytes("GIF89a\x05\x00", 8); }, "the GIF header is cut short" },
        { "GIF of huge dimensions", [] { return Bytes("GIF89a\xff\xff\xff\xff\x00\x00\x00;", 14); },
          "a picture of 65535 x 65535 pixels is outside the limits" },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        EXPECT_FALSE(decode(c.make()).isValid()) << c.what;
        EXPECT_TRUE(hasLineStarting(log, "ZImageDecoding::ZdecodeImage: test picture: " + c.reason)) << c.what;
    }
}
