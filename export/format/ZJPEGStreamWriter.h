#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** A baseline JPEG encoder that takes its picture in bands of rows, so that a picture far larger
    than the memory one image of it would need can be written: it keeps eight rows of samples at
    most. Colour is coded as YCbCr without subsampling; the quantisation follows the quality as the
    usual tables scaled, and the Huffman codes are fixed ones that favour the short codes of
    drawings (large flat areas).

    Rows are given top to bottom as images of the picture's width; the writer ends the picture
    once the last row has come (`Zfinish`). Any thread, one picture per writer. */
class ZJPEGStreamWriter
{
public:
    /** Writes the headers at once; `quality` 1 to 100. */
    ZJPEGStreamWriter(juce::OutputStream& out, int width, int height, int quality = 85);

    /** The next rows: an image of the picture's width (rows past the picture's height are
        ignored). False when the width differs or a write failed. */
    bool ZaddRows(const juce::Image& band);

    /** Codes what is left and writes the end marker; false when rows were missing or any write
        failed. */
    bool Zfinish();

    bool ZisOk() const noexcept { return ok; }

private:
    void writeHeaders(int quality);
    void codeStrip();
    void codeBlock(const float* samples, int component);
    void putBits(juce::uint32 bits, int count);
    void putByte(juce::uint8 byte);
    void flushBits();

    juce::OutputStream& out;
    const int width, height;
    int rowsTaken = 0;
    int rowsInStrip = 0;
    bool ok = true;
    bool finished = false;
    // Eight rows of the three components, the picture's width rounded up to whole blocks.
    std::array<std::vector<float>, 3> strip;
    std::array<std::array<float, 64>, 2> divisors {};
    std::array<int, 3> previousDC {};
    juce::uint32 bitBuffer = 0;
    int bitCount = 0;
};
