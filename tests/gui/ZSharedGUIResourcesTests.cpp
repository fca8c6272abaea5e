#include "ZTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
/** The resource that the test lookup pretends is missing. */
const char* hiddenSharedResource = nullptr;

const char* lookupHidingOne(const char* name, int& size)
{
    if (hiddenSharedResource != nullptr && std::strcmp(name, hiddenSharedResource) == 0)
    {
        size = 0;
        return nullptr;
    }
    return ZgetNamedResource(name, size);
}

class ZSharedGUIResourcesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZreleaseSharedGUIResources();
        hiddenSharedResource = nullptr;
    }
};

juce::String glyphNumber(float value)
{
    return juce::String(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

/** The outline as text: "M x,y", "L x,y", "Q cx,cy x,y", "Z", three decimals at most. */
juce::String outlineOf(const juce::Path& path)
{
    juce::StringArray steps;
    auto point = [](float x, float y) { return glyphNumber(x) + "," + glyphNumber(y); };
    for (juce::Path::Iterator it(path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                steps.add("M" + point(it.x1, it.y1));
                break;
            case juce::Path::Iterator::lineTo:
                steps.add("L" + point(it.x1, it.y1));
                break;
            case juce::Path::Iterator::quadraticTo:
                steps.add("Q" + point(it.x1, it.y1) + " " + point(it.x2, it.y2));
                break;
            case juce::Path::Iterator::cubicTo:
                steps.add("C");
                break;
            case juce::Path::Iterator::closePath:
                steps.add("Z");
                break;
        }
    }
    return steps.joinIntoString(" ");
}

struct GlyphCase
{
    ZGlyphKind kind;
    int direction;
    const char* outline; // empty: a rectangle or an ellipse, checked by its bounds and points
    juce::Rectangle<float> bounds;
    std::vector<juce::Point<float>> inside;
    std::vector<juce::Point<float>> outside;
};

const char* const tallDiamond = "M7.5,0 L0,5 L7.5,10 L15,5 Z";

std::vector<GlyphCase> glyphCases()
{
    const juce::Rectangle<float> tab(0, 0, 15, 8);
    const std::vector<juce::Point<float>> rectInside { { 0.5f, 0.5f }, { 14.5f, 7.5f } };
    const std::vector<juce::Point<float>> rectOutside { { 7.0f, 8.5f }, { 15.5f, 4.0f } };
    return {
        { ZGlyphKind::audio,
          0,
          "M0,0 L11.25,0 Q15,4 11.25,8 L0,8 Z",
          tab,
          { { 1, 1 }, { 13, 4 } },
          { { 14, 0.5f }, { 14.5f, 4 } } },
        { ZGlyphKind::audio,
          1,
          "M15,0 L15,8 L3.75,8 Q0,4 3.75,0 Z",
          tab,
          { { 14, 1 }, { 2.5f, 4 } },
          { { 1, 0.5f }, { 1.5f, 4 } } },
        { ZGlyphKind::audio,
          2,
          "M7.5,0 L11.25,0 Q15,4 11.25,8 L3.75,8 Q0,4 3.75,0 Z",
          tab,
          { { 7.5f, 4 }, { 13, 4 }, { 2.5f, 4 } },
          { { 0.5f, 0.5f }, { 14.5f, 0.5f } } },
        { ZGlyphKind::logic, 0, "M0,0 L15,4 L0,8 Z", tab, { { 1, 4 }, { 10, 4 } }, { { 10, 1 }, { 14, 7 } } },
        { ZGlyphKind::logic, 1, "M0,4 L15,0 L15,8 Z", tab, { { 14, 4 }, { 5, 4 } }, { { 5, 1 }, { 1, 7 } } },
        { ZGlyphKind::logic, 2, "M0,4 L7.5,0 L15,4 L7.5,8 Z", tab, { { 7.5f, 4 }, { 2, 4 } }, { { 1, 1 }, { 14, 7 } } },
        { ZGlyphKind::control, 0, "", tab, { { 7.5f, 4 }, { 1, 4 } }, { { 0.5f, 0.5f }, { 14.5f, 7.5f } } },
        { ZGlyphKind::control, 1, "", tab, { { 7.5f, 4 }, { 14, 4 } }, { { 0.5f, 7.5f }, { 14.5f, 0.5f } } },
        { ZGlyphKind::control, 2, tallDiamond, { 0, 0, 15, 10 }, { { 7.5f, 5 }, { 1, 5 } }, { { 1, 1 }, { 14, 9 } } },
        { ZGlyphKind::numeric,
          0,
          "M0,0 L15,2 L15,7 L0,9 Z",
          { 0, 0, 15, 9 },
          { { 1, 1 }, { 1, 8.5f } },
          { { 14, 1 }, { 14, 8.5f } } },
        { ZGlyphKind::numeric,
          1,
          "M0,2 L15,0 L15,9 L0,7 Z",
          { 0, 0, 15, 9 },
          { { 14, 1 }, { 14, 8.5f } },
          { { 1, 1 }, { 1, 8.5f } } },
        { ZGlyphKind::numeric, 2, tallDiamond, { 0, 0, 15, 10 }, { { 7.5f, 5 } }, { { 1, 1 } } },
        { ZGlyphKind::byteStream, 0, "", tab, rectInside, rectOutside },
        { ZGlyphKind::byteStream, 1, "", tab, rectInside, rectOutside },
        { ZGlyphKind::byteStream, 2, "", tab, rectInside, rectOutside },
        { ZGlyphKind::physical, 0, "", tab, rectInside, rectOutside },
        { ZGlyphKind::physical, 1, "", tab, rectInside, rectOutside },
        { ZGlyphKind::danteConnectionDetail,
          0,
          "M20,0 L20,12 L6.667,12 L0,6 L6.667,0 Z",
          { 0, 0, 20, 12 },
          { { 1, 6 }, { 19, 11 }, { 6, 1 } },
          { { 1, 1 }, { 1, 11 }, { 6, 0.3f } } },
        { ZGlyphKind::danteConnectionDetail,
          1,
          "M12,0 L12,13.333 L6,20 L0,13.333 L0,0 Z",
          { 0, 0, 12, 20 },
          { { 6, 19 }, { 1, 13 } },
          { { 1, 19 }, { 11, 19 } } },
        { ZGlyphKind::danteOverview,
          0,
          "M257,50 L267,40 L267,60 Z",
          { 257, 40, 10, 20 },
          { { 266, 50 }, { 258, 50 } },
          { { 258, 45 }, { 266, 39.5f } } },
    };
}

/** Hands every glyph and picture, and a swatch of every colour constant, to one component. */
class SharedResourcesSheet : public juce::Component
{
public:
    static constexpr float glyphScale = 3.0f;
    static constexpr int cell = 80;

    SharedResourcesSheet() { setSize(3 * cell + 4 * imageCellWidth, 9 * cell); }

    /** Pictures in four columns wide enough for the device picture. */
    static constexpr int imageCellWidth = 170;
    static juce::Point<int> imageCell(int image)
    {
        return { 3 * cell + (image % 4) * imageCellWidth, (image / 4) * 70 };
    }

    static juce::Point<int> glyphCell(ZGlyphKind kind, int direction)
    {
        return { direction * cell, static_cast<int>(kind) * cell };
    }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::white);
        g.setColour(juce::Colour(ZGUIColours::Editors::frameGrey));
        for (int kind = 0; kind < static_cast<int>(ZGlyphKind::count); ++kind)
            for (int direction = 0; direction < 3; ++direction)
            {
                auto glyph = ZSharedGUIResources::ZgetGlyph(static_cast<ZGlyphKind>(kind), direction);
                const auto at = glyphCell(static_cast<ZGlyphKind>(kind), direction).toFloat();
                // The overview glyph sits far right on its canvas; bring it into its cell.
                const auto origin = glyph.getBounds().getPosition();
                glyph.applyTransform(juce::AffineTransform::translation(-origin.x, -origin.y)
                                         .scaled(glyphScale)
                                         .translated(at.x + 4.0f, at.y + 4.0f));
                g.fillPath(glyph);
            }

        for (int i = 0; i < static_cast<int>(ZSharedImage::count); ++i)
        {
            const auto image = ZSharedGUIResources::ZgetImage(static_cast<ZSharedImage>(i));
            const auto at = imageCell(i);
            g.drawImageAt(image, at.x + 4, at.y + 4);
        }

        const auto colours = ZGUIColours::ZgetTable();
        for (size_t i = 0; i < colours.size(); ++i)
        {
            g.setColour(juce::Colour(colours[i].argb));
            g.fillRect(3 * cell + static_cast<int>(i % 20) * 16, 7 * cell + static_cast<int>(i / 20) * 16, 14, 14);
        }
    }
};
} // namespace

TEST_F(ZSharedGUIResourcesTest, everyGlyphHasItsOutlineBoundsAndShape)
{
    ZloadSharedGUIResources();
    for (const auto& c : glyphCases())
    {
        const auto& glyph = ZSharedGUIResources::ZgetGlyph(c.kind, c.direction);
        const auto label =
            "glyph kind " + std::to_string(static_cast<int>(c.kind)) + " direction " + std::to_string(c.direction);
        if (*c.outline != 0)
        {
            EXPECT_EQ(outlineOf(glyph), c.outline) << label;
        }

        const auto bounds = glyph.getBounds();
        EXPECT_NEAR(bounds.getX(), c.bounds.getX(), 1e-4) << label;
        EXPECT_NEAR(bounds.getY(), c.bounds.getY(), 1e-4) << label;
        EXPECT_NEAR(bounds.getWidth(), c.bounds.getWidth(), 1e-4) << label;
        EXPECT_NEAR(bounds.getHeight(), c.bounds.getHeight(), 1e-4) << label;
        for (const auto& p : c.inside)
            EXPECT_TRUE(glyph.contains(p)) << label << " inside at " << p.x << "," << p.y;
        for (const auto& p : c.outside)
            EXPECT_FALSE(glyph.contains(p)) << label << " outside at " << p.x << "," << p.y;
    }

    EXPECT_TRUE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::physical, glyphInOut).isEmpty());
    EXPECT_TRUE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::danteConnectionDetail, glyphInOut).isEmpty());
    EXPECT_EQ(outlineOf(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::danteOverview, glyphOutput)),
              "M257,50 L267,40 L267,60 Z")
        << "one overview glyph whatever the direction";
    EXPECT_TRUE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::audio, 3).isEmpty());
    EXPECT_TRUE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::count, 0).isEmpty());
}

TEST_F(ZSharedGUIResourcesTest, everyPictureLoadsAndTheSizesOfTheLaidOutOnesAreKept)
{
    struct Case
    {
        ZSharedImage image;
        int keptWidth, keptHeight; // 0 where views do not lay the picture out by its size
    };
    const Case cases[] = {
        { ZSharedImage::networkPortOn, 11, 8 },
        { ZSharedImage::networkPortOff, 0, 0 },
        { ZSharedImage::networkInterface, 16, 16 },
        { ZSharedImage::rs232, 16, 16 },
        { ZSharedImage::rs485, 16, 16 },
        { ZSharedImage::pot, 16, 16 },
        { ZSharedImage::usb, 16, 16 },
        { ZSharedImage::pleaseWait, 64, 64 },
        { ZSharedImage::warning, 0, 0 },
        { ZSharedImage::stop, 0, 0 },
        { ZSharedImage::ready, 0, 0 },
        { ZSharedImage::readyIcon, 16, 16 },
        { ZSharedImage::muteIcon, 16, 16 },
        { ZSharedImage::clockOkIcon, 16, 16 },
        { ZSharedImage::clockWarningIcon, 16, 16 },
        { ZSharedImage::modifiedIcon, 0, 0 },
        { ZSharedImage::lockIcon, 16, 16 },
        { ZSharedImage::unlockIcon, 16, 16 },
        { ZSharedImage::warningIcon, 16, 16 },
        { ZSharedImage::errorIcon, 16, 16 },
        { ZSharedImage::heatInfoIcon, 16, 16 },
        { ZSharedImage::heatWarningIcon, 16, 16 },
        { ZSharedImage::heatErrorIcon, 16, 16 },
        { ZSharedImage::deviceDante, 0, 0 },
        { ZSharedImage::danteIcon, 16, 16 },
        { ZSharedImage::danteErrorIcon, 16, 16 },
        { ZSharedImage::tile, 0, 0 },
        { ZSharedImage::transparentTileBlack, 0, 0 },
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(ZSharedImage::count));

    ZLogCapture log;
    ZloadSharedGUIResources();
    ASSERT_TRUE(ZSharedGUIResources::ZareLoaded());
    for (const auto& c : cases)
    {
        const auto name = ZSharedGUIResources::ZgetImageResourceName(c.image);
        EXPECT_TRUE(ZSharedGUIResources::ZgetImage(c.image).isValid()) << name;
        EXPECT_EQ(ZSharedGUIResources::ZgetImageWidth(c.image), c.keptWidth) << name;
        EXPECT_EQ(ZSharedGUIResources::ZgetImageHeight(c.image), c.keptHeight) << name;
    }

    const auto* cursor = ZSharedGUIResources::ZgetStopCursor();
    ASSERT_NE(cursor, nullptr);
    int size = 0;
    const char* data = ZgetNamedResource("StopCursor_png", size);
    ASSERT_NE(data, nullptr);
    const auto picture = juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
    EXPECT_GT(
        picture.getPixelAt(ZSharedGUIResources::stopCursorHotspot, ZSharedGUIResources::stopCursorHotspot).getAlpha(),
        0)
        << "the hotspot lies on the sign";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZSharedGUIResourcesTest, aMissingResourceLeavesOnlyItsOwnPartEmptyAndIsNotLogged)
{
    ZLogCapture log;
    for (const char* hidden : { "StopCursor_png", "MuteIcon_png", "Tile_png" })
    {
        hiddenSharedResource = hidden;
        ZloadSharedGUIResources(&lookupHidingOne);
        EXPECT_EQ(ZSharedGUIResources::ZgetStopCursor() == nullptr, std::strcmp(hidden, "StopCursor_png") == 0)
            << hidden;
        for (int i = 0; i < static_cast<int>(ZSharedImage::count); ++i)
        {
            const auto image = static_cast<ZSharedImage>(i);
            const bool isHidden = std::strcmp(ZSharedGUIResources::ZgetImageResourceName(image), hidden) == 0;
            EXPECT_EQ(ZSharedGUIResources::ZgetImage(image).isValid(), ! isHidden)
                << hidden << " hidden; " << ZSharedGUIResources::ZgetImageResourceName(image);
            if (isHidden)
            {
                EXPECT_EQ(ZSharedGUIResources::ZgetImageWidth(image), 0);
            }
        }
        EXPECT_FALSE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::audio, glyphInput).isEmpty());
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZSharedGUIResourcesTest, theReleaseLeavesEveryAccessorEmpty)
{
    for (int round = 0; round < 2; ++round)
    {
        ZloadSharedGUIResources();
        ZloadSharedGUIResources();
        ZreleaseSharedGUIResources();
        EXPECT_FALSE(ZSharedGUIResources::ZareLoaded());
        EXPECT_EQ(ZSharedGUIResources::ZgetStopCursor(), nullptr);
        EXPECT_TRUE(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::logic, glyphOutput).isEmpty());
        EXPECT_FALSE(ZSharedGUIResources::ZgetImage(ZSharedImage::readyIcon).isValid());
        EXPECT_EQ(ZSharedGUIResources::ZgetImageWidth(ZSharedImage::readyIcon), 0);
    }
}

TEST_F(ZSharedGUIResourcesTest, aSheetOfEveryGlyphPictureAndColourRendersThem)
{
    if (! ZhasDisplay())
    {
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }
    ZloadSharedGUIResources();
    SharedResourcesSheet sheet;
    const auto snapshot = sheet.createComponentSnapshot(sheet.getLocalBounds(), true, 1.0f);

    // Write the sheet for a person to look at: ZANVOR_WRITE_SNAPSHOTS=<folder>.
    if (const char* folder = std::getenv("ZANVOR_WRITE_SNAPSHOTS"))
    {
        const auto file = juce::File(folder).getChildFile("shared-gui-resources.png");
        file.deleteFile();
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(snapshot, out));
    }

    // Sample each glyph at a scaled inside point and a scaled outside point.
    const juce::Colour ink(ZGUIColours::Editors::frameGrey);
    for (const auto& c : glyphCases())
    {
        const auto cellAt = SharedResourcesSheet::glyphCell(c.kind, c.direction).toFloat() + juce::Point<float>(4, 4);
        auto pixelAt = [&](juce::Point<float> p)
        {
            const auto scaled = cellAt + (p - c.bounds.getPosition()) * SharedResourcesSheet::glyphScale;
            return snapshot.getPixelAt(juce::roundToInt(scaled.x), juce::roundToInt(scaled.y));
        };
        const auto label =
            "glyph kind " + std::to_string(static_cast<int>(c.kind)) + " direction " + std::to_string(c.direction);
        EXPECT_EQ(pixelAt(c.inside.front()), ink) << label;
        EXPECT_EQ(pixelAt(c.outside.front()), juce::Colours::white) << label;
    }

    // A status badge is opaque in its middle, and the first colour swatch is drawn.
    const int readyIcon = static_cast<int>(ZSharedImage::readyIcon);
    const auto badgeAt = SharedResourcesSheet::imageCell(readyIcon);
    const auto badgeMiddle = snapshot.getPixelAt(badgeAt.x + 4 + 8, badgeAt.y + 4 + 4);
    EXPECT_NE(badgeMiddle, juce::Colours::white);
    EXPECT_EQ(snapshot.getPixelAt(3 * SharedResourcesSheet::cell + 5, 7 * SharedResourcesSheet::cell + 5).getARGB(),
              ZGUIColours::ZgetTable()[0].argb);
}
