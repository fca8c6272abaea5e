#include "export/format/ZJPEGStreamWriter.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** A picture of four flat quarters and a grey ramp along the bottom, of an odd size. */
juce::Image testPicture(int width, int height)
{
    juce::Image picture(juce::Image::ARGB, width, height, true);
    juce::Graphics g(picture);
    g.fillAll(juce::Colours::white);
    g.setColour(juce::Colours::red);
    g.fillRect(0, 0, width / 2, height / 2);
    g.setColour(juce::Colours::blue);
    g.fillRect(width / 2, 0, width - width / 2, height / 2);
    g.setColour(juce::Colours::black);
    g.fillRect(0, height / 2, width / 2, height / 4);
    for (int x = 0; x < width; ++x)
    {
        g.setColour(juce::Colour::greyLevel(static_cast<float>(x) / static_cast<float>(width - 1)));
        g.fillRect(x, height - height / 8, 1, height / 8);
    }
    return picture;
}

/** The picture written in bands of `bandHeight` rows. */
juce::MemoryBlock written(const juce::Image& picture, int bandHeight, int quality, bool& finished)
{
    juce::MemoryOutputStream out;
    ZJPEGStreamWriter writer(out, picture.getWidth(), picture.getHeight(), quality);
    for (int top = 0; top < picture.getHeight(); top += bandHeight)
        EXPECT_TRUE(writer.ZaddRows(
            picture.getClippedImage({ 0, top, picture.getWidth(), juce::jmin(bandHeight, picture.getHeight() - top) })
                .createCopy()));
    finished = writer.Zfinish();
    return out.getMemoryBlock();
}

int distance(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen())
        + std::abs(a.getBlue() - b.getBlue());
}
} // namespace

TEST(ZJPEGStreamWriter, aPictureWrittenInBandsDecodesToItsColoursAtEveryPoint)
{
    struct Case
    {
        int width, height, band, quality, tolerance;
    };
    const Case cases[] = {
        { 37, 21, 5, 85, 40 }, // neither side a whole number of blocks, bands across the strips
        { 64, 48, 48, 100, 12 }, // one band, the finest quantisation
        { 200, 9, 1, 30, 90 }, // one row at a time, a coarse quantisation
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height) + " q" + juce::String(c.quality));
        const auto picture = testPicture(c.width, c.height);
        bool finished = false;
        const auto bytes = written(picture, c.band, c.quality, finished);
        EXPECT_TRUE(finished);
        juce::MemoryInputStream in(bytes, false);
        const auto decoded = juce::JPEGImageFormat().decodeImage(in);
        ASSERT_TRUE(decoded.isValid());
        EXPECT_EQ(decoded.getBounds(), picture.getBounds());
        // Points inside each flat area and along the ramp, away from the edges a block blurs.
        const juce::Point<int> points[] = {
            { c.width / 8, c.height / 8 }, { c.width * 7 / 8, c.height / 8 }, { c.width / 8, c.height * 5 / 8 },
            { c.width - 2, c.height - 1 }, { 1, c.height - 1 }, { c.width / 2, c.height - 1 },
        };
        for (const auto& point : points)
            EXPECT_LE(distance(decoded.getPixelAt(point.x, point.y), picture.getPixelAt(point.x, point.y)), c.tolerance)
                << point.toString() << " " << decoded.getPixelAt(point.x, point.y).toDisplayString(false) << " "
                << picture.getPixelAt(point.x, point.y).toDisplayString(false);
    }
}

TEST(ZJPEGStreamWriter, missingRowsOrABandOfAnotherWidthFailTheWriter)
{
    juce::MemoryOutputStream out;
    ZJPEGStreamWriter partial(out, 16, 16);
    EXPECT_TRUE(partial.ZaddRows(juce::Image(juce::Image::RGB, 16, 8, true)));
    EXPECT_FALSE(partial.Zfinish()) << "eight rows of sixteen";

    juce::MemoryOutputStream other;
    ZJPEGStreamWriter narrow(other, 16, 16);
    EXPECT_FALSE(narrow.ZaddRows(juce::Image(juce::Image::RGB, 15, 16, true)));
    EXPECT_FALSE(narrow.Zfinish());

    juce::MemoryOutputStream none;
    ZJPEGStreamWriter empty(none, 0, 10);
    EXPECT_FALSE(empty.ZisOk());
    EXPECT_FALSE(empty.Zfinish());
}
