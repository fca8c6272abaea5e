#include "export/format/ZJPEGStreamWriter.h"

#include <cmath>

namespace
{
constexpr int blockSize = 8;

/** The zig-zag position of each coefficient, walked diagonal by diagonal. */
std::array<int, 64> makeZigZag()
{
    std::array<int, 64> order {};
    int k = 0;
    for (int sum = 0; sum < 15; ++sum)
        for (int i = 0; i <= sum; ++i)
        {
            const int row = (sum % 2 == 0) ? sum - i : i;
            const int column = sum - row;
            if (row < 8 && column < 8)
                order[static_cast<size_t>(k++)] = row * 8 + column;
        }
    return order;
}
const std::array<int, 64> zigZag = makeZigZag();

constexpr int baseLuminance[64] = { 16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99 };
constexpr int baseChrominance[64] = { 17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                      24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                      99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                      99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99 };
constexpr float aanScale[8] = { 1.0f, 1.387039845f, 1.306562965f, 1.175875602f,
                                1.0f, 0.785694958f, 0.541196100f, 0.275899379f };

/** One Huffman table: code lengths per symbol, the canonical codes made from them. */
struct HuffmanTable
{
    std::array<juce::uint8, 17> counts {}; // counts[l]: symbols of length l
    std::vector<juce::uint8> symbols;
    std::array<juce::uint16, 256> codes {};
    std::array<juce::uint8, 256> lengths {};

    void add(int symbol, int length)
    {
        pending.push_back({ symbol, length });
    }

    void build()
    {
        for (int length = 1; length <= 16; ++length)
            for (const auto& [symbol, l] : pending)
                if (l == length)
                {
                    ++counts[static_cast<size_t>(length)];
                    symbols.push_back(static_cast<juce::uint8>(symbol));
                }
        juce::uint32 code = 0;
        size_t k = 0;
        for (int length = 1; length <= 16; ++length)
        {
            for (int i = 0; i < counts[static_cast<size_t>(length)]; ++i, ++k)
            {
                codes[symbols[k]] = static_cast<juce::uint16>(code++);
                lengths[symbols[k]] = static_cast<juce::uint8>(length);
            }
            code <<= 1;
        }
    }

    std::vector<std::pair<int, int>> pending;
};

/** Lengths that grow with the zero run and the size, the end of block shortest: a drawing's
    blocks end early. Their Kraft sum stays below 1, so no code is all ones. */
HuffmanTable makeACTable()
{
    HuffmanTable table;
    table.add(0x00, 2);
    table.add(0xF0, 16);
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size)
            table.add((run << 4) | size, juce::jmin(16, size + run + 2));
    table.build();
    return table;
}

HuffmanTable makeDCTable()
{
    HuffmanTable table;
    for (int category = 0; category <= 11; ++category)
        table.add(category, category + 2);
    table.build();
    return table;
}

const HuffmanTable acTable = makeACTable();
const HuffmanTable dcTable = makeDCTable();

/** The forward DCT of one row or column of eight (scaled as the divisors expect). */
void transform(float* d, int step)
{
    float* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = d + i * step;
    const float tmp0 = *p[0] + *p[7], tmp7 = *p[0] - *p[7];
    const float tmp1 = *p[1] + *p[6], tmp6 = *p[1] - *p[6];
    const float tmp2 = *p[2] + *p[5], tmp5 = *p[2] - *p[5];
    const float tmp3 = *p[3] + *p[4], tmp4 = *p[3] - *p[4];

    float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
    float tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
    *p[0] = tmp10 + tmp11;
    *p[4] = tmp10 - tmp11;
    const float z1 = (tmp12 + tmp13) * 0.707106781f;
    *p[2] = tmp13 + z1;
    *p[6] = tmp13 - z1;

    tmp10 = tmp4 + tmp5;
    tmp11 = tmp5 + tmp6;
    tmp12 = tmp6 + tmp7;
    const float z5 = (tmp10 - tmp12) * 0.382683433f;
    const float z2 = 0.541196100f * tmp10 + z5;
    const float z4 = 1.306562965f * tmp12 + z5;
    const float z3 = tmp11 * 0.707106781f;
    const float z11 = tmp7 + z3, z13 = tmp7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

/** The bit count of the value's magnitude, and its bits as the coder sends them. */
void category(int value, int& size, juce::uint32& bits)
{
    const int magnitude = value < 0 ? -value : value;
    size = 0;
    while ((magnitude >> size) != 0)
        ++size;
    bits = static_cast<juce::uint32>(value < 0 ? value + (1 << size) - 1 : value);
}
} // namespace

ZJPEGStreamWriter::ZJPEGStreamWriter(juce::OutputStream& stream, int pictureWidth, int pictureHeight, int quality)
    : out(stream), width(pictureWidth), height(pictureHeight)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
    {
        ok = false;
        return;
    }
    const int paddedWidth = (width + blockSize - 1) / blockSize * blockSize;
    for (auto& component : strip)
        component.assign(static_cast<size_t>(paddedWidth * blockSize), 0.0f);
    writeHeaders(juce::jlimit(1, 100, quality));
}

void ZJPEGStreamWriter::putByte(juce::uint8 byte)
{
    ok = out.writeByte(static_cast<char>(byte)) && ok;
}

void ZJPEGStreamWriter::writeHeaders(int quality)
{
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<std::array<juce::uint8, 64>, 2> tables {};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 64; ++i)
        {
            const int base = t == 0 ? baseLuminance[i] : baseChrominance[i];
            tables[static_cast<size_t>(t)][static_cast<size_t>(i)] =
                static_cast<juce::uint8>(juce::jlimit(1, 255, (base * scale + 50) / 100));
        }
    for (int t = 0; t < 2; ++t)
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
            {
                const int i = row * 8 + column;
                divisors[static_cast<size_t>(t)][static_cast<size_t>(i)] =
                    1.0f / (tables[static_cast<size_t>(t)][static_cast<size_t>(i)] * aanScale[row] * aanScale[column] * 8.0f);
            }

    const auto word = [this](int value)
    {
        putByte(static_cast<juce::uint8>(value >> 8));
        putByte(static_cast<juce::uint8>(value & 0xFF));
    };
    word(0xFFD8);
    // JFIF 1.1, no density unit.
    word(0xFFE0);
    word(16);
    for (auto byte : { 'J', 'F', 'I', 'F', '\0' })
        putByte(static_cast<juce::uint8>(byte));
    for (int byte : { 1, 1, 0, 0, 1, 0, 1, 0, 0 })
        putByte(static_cast<juce::uint8>(byte));

    for (int t = 0; t < 2; ++t)
    {
        word(0xFFDB);
        word(67);
        putByte(static_cast<juce::uint8>(t));
        for (int k = 0; k < 64; ++k)
            putByte(tables[static_cast<size_t>(t)][static_cast<size_t>(zigZag[static_cast<size_t>(k)])]);
    }

    word(0xFFC0);
    word(17);
    putByte(8);
    word(height);
    word(width);
    putByte(3);
    for (int component = 0; component < 3; ++component)
    {
        putByte(static_cast<juce::uint8>(component + 1));
        putByte(0x11);
        putByte(component == 0 ? 0 : 1);
    }

    // One DC and one AC table serve all three components.
    for (const auto* table : { &dcTable, &acTable })
    {
        word(0xFFC4);
        word(2 + 1 + 16 + static_cast<int>(table->symbols.size()));
        putByte(table == &dcTable ? 0x00 : 0x10);
        for (int length = 1; length <= 16; ++length)
            putByte(table->counts[static_cast<size_t>(length)]);
        for (auto symbol : table->symbols)
            putByte(symbol);
    }

    word(0xFFDA);
    word(12);
    putByte(3);
    for (int component = 0; component < 3; ++component)
    {
        putByte(static_cast<juce::uint8>(component + 1));
        putByte(0x00);
    }
    putByte(0);
    putByte(63);
    putByte(0);
}

void ZJPEGStreamWriter::putBits(juce::uint32 bits, int count)
{
    for (int i = count - 1; i >= 0; --i)
    {
        bitBuffer = (bitBuffer << 1) | ((bits >> i) & 1u);
        if (++bitCount == 8)
        {
            const auto byte = static_cast<juce::uint8>(bitBuffer & 0xFF);
            putByte(byte);
            if (byte == 0xFF)
                putByte(0x00);
            bitBuffer = 0;
            bitCount = 0;
        }
    }
}

void ZJPEGStreamWriter::flushBits()
{
    // The last byte is padded with ones, as decoders expect.
    if (bitCount > 0)
        putBits((1u << (8 - bitCount)) - 1u, 8 - bitCount);
}

bool ZJPEGStreamWriter::ZaddRows(const juce::Image& band)
{
    if (! ok || finished || band.getWidth() != width)
        return ok = false;
    const int rows = juce::jmin(band.getHeight(), height - rowsTaken);
    const juce::Image::BitmapData pixels(band, 0, 0, width, juce::jmax(1, rows));
    const size_t stride = strip[0].size() / blockSize;
    for (int y = 0; y < rows; ++y)
    {
        auto* yRow = strip[0].data() + static_cast<size_t>(rowsInStrip) * stride;
        auto* cbRow = strip[1].data() + static_cast<size_t>(rowsInStrip) * stride;
        auto* crRow = strip[2].data() + static_cast<size_t>(rowsInStrip) * stride;
        for (int x = 0; x < width; ++x)
        {
            const auto colour = pixels.getPixelColour(x, y);
            const float r = colour.getRed(), g = colour.getGreen(), b = colour.getBlue();
            yRow[x] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
            cbRow[x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
            crRow[x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
        }
        // The padding repeats the last column, so the edge blocks stay flat.
        for (size_t x = static_cast<size_t>(width); x < stride; ++x)
        {
            yRow[x] = yRow[width - 1];
            cbRow[x] = cbRow[width - 1];
            crRow[x] = crRow[width - 1];
        }
        ++rowsTaken;
        if (++rowsInStrip == blockSize)
            codeStrip();
    }
    return ok;
}

void ZJPEGStreamWriter::codeStrip()
{
    const size_t stride = strip[0].size() / blockSize;
    // The rows missing from the last strip repeat its last row.
    for (int row = rowsInStrip; row < blockSize; ++row)
        for (auto& component : strip)
            std::copy_n(component.data() + static_cast<size_t>(rowsInStrip - 1) * stride, stride,
                        component.data() + static_cast<size_t>(row) * stride);
    float block[64];
    for (size_t x = 0; x < stride; x += blockSize)
        for (int component = 0; component < 3; ++component)
        {
            for (int row = 0; row < blockSize; ++row)
                std::copy_n(strip[static_cast<size_t>(component)].data() + static_cast<size_t>(row) * stride + x,
                            blockSize, block + row * blockSize);
            codeBlock(block, component);
        }
    rowsInStrip = 0;
}

void ZJPEGStreamWriter::codeBlock(const float* samples, int component)
{
    float d[64];
    std::copy_n(samples, 64, d);
    for (int row = 0; row < 8; ++row)
        transform(d + row * 8, 1);
    for (int column = 0; column < 8; ++column)
        transform(d + column, 8);

    const auto& divisor = divisors[component == 0 ? 0 : 1];
    int quantised[64];
    for (int k = 0; k < 64; ++k)
    {
        const auto i = static_cast<size_t>(zigZag[static_cast<size_t>(k)]);
        // The codes reach size 10 (AC) and 11 (DC differences): a finest quantisation could go past.
        quantised[k] = juce::jlimit(-1023, 1023, static_cast<int>(std::lround(d[i] * divisor[i])));
    }

    int size = 0;
    juce::uint32 bits = 0;
    const int difference = quantised[0] - previousDC[static_cast<size_t>(component)];
    previousDC[static_cast<size_t>(component)] = quantised[0];
    category(difference, size, bits);
    putBits(dcTable.codes[static_cast<size_t>(size)], dcTable.lengths[static_cast<size_t>(size)]);
    putBits(bits, size);

    int last = 63;
    while (last > 0 && quantised[last] == 0)
        --last;
    int run = 0;
    for (int k = 1; k <= last; ++k)
    {
        if (quantised[k] == 0)
        {
            ++run;
            continue;
        }
        for (; run >= 16; run -= 16)
            putBits(acTable.codes[0xF0], acTable.lengths[0xF0]);
        category(quantised[k], size, bits);
        const auto symbol = static_cast<size_t>((run << 4) | size);
        putBits(acTable.codes[symbol], acTable.lengths[symbol]);
        putBits(bits, size);
        run = 0;
    }
    if (last < 63)
        putBits(acTable.codes[0x00], acTable.lengths[0x00]);
}

bool ZJPEGStreamWriter::Zfinish()
{
    if (finished)
        return ok;
    finished = true;
    if (! ok)
        return false;
    if (rowsInStrip > 0)
        codeStrip();
    flushBits();
    putByte(0xFF);
    putByte(0xD9);
    return ok && rowsTaken == height;
}
