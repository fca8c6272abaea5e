#include "gui/ZDeferredComponentCache.h"
#include "gui/ZSharedFacePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
/** A gradient face with a translucent mark over it, counting its paints. */
class CountingFace : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        ++paints;
        g.setGradientFill(
            juce::ColourGradient(juce::Colours::orange, 30.0f, 20.0f, juce::Colours::white, 0.0f, 40.0f, true));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);
        g.setColour(juce::Colours::blue.withAlpha(0.5f));
        g.fillEllipse(10.0f, 10.0f, 20.0f, 12.0f);
    }

    int paints = 0;
};

juce::Image drawnFace(CountingFace& face)
{
    juce::Image window(juce::Image::RGB, 80, 60, true, juce::SoftwareImageType());
    juce::Graphics g(window);
    g.fillAll(juce::Colours::darkgreen);
    g.setOrigin(7, 9);
    auto* cache = face.getCachedComponentImage();
    if (cache != nullptr)
        cache->paint(g);
    else
        face.paintEntireComponent(g, false);
    return window;
}

/** The largest difference of a channel between the two pictures. */
int worstDifference(const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            worst = std::max({ worst, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                               std::abs(p.getBlue() - q.getBlue()), std::abs(p.getAlpha() - q.getAlpha()) });
        }
    return worst;
}

/** The same picture as drawn in place: rounding may differ by a level or two where a shape's
    smoothed edge is blended, nowhere else (the face's middle and the translucent mark exactly). */
void expectAsDrawnInPlace(const juce::Image& drawn, const juce::Image& inPlace)
{
    EXPECT_LE(worstDifference(drawn, inPlace), 2);
    for (const auto point : { juce::Point<int>(37, 29), juce::Point<int>(27, 25), juce::Point<int>(60, 40) })
        EXPECT_EQ(drawn.getPixelAt(point.x, point.y), inPlace.getPixelAt(point.x, point.y)) << point.toString();
}

void drawKnob(juce::Graphics& g)
{
    g.setColour(juce::Colours::grey);
    g.fillEllipse(2.0f, 2.0f, 37.0f, 31.0f);
    g.setGradientFill(
        juce::ColourGradient(juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::black, 41.0f, 35.0f, true));
    g.fillEllipse(8.0f, 8.0f, 25.0f, 19.0f);
}

juce::Image knobOnBackground(bool shared, juce::Rectangle<int> clip)
{
    juce::Image window(juce::Image::ARGB, 64, 48, true, juce::SoftwareImageType());
    juce::Graphics g(window);
    g.fillAll(juce::Colours::purple.withAlpha(0.7f));
    g.setOrigin(5, 3);
    g.reduceClipRegion(clip);
    if (shared)
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::dialKnob, 41, 35 }, drawKnob);
    else
        drawKnob(g);
    return window;
}
} // namespace

TEST(ZSharedFacePicturesTest, aCopiedPictureGivesTheSamePixelsAsDrawingInPlace)
{
    ZSharedFacePictures::Zclear();
    // Whole, and clipped through the middle of the knob's edge and gradient.
    for (const auto clip : { juce::Rectangle<int>(-5, -3, 64, 48), juce::Rectangle<int>(3, 4, 17, 11) })
    {
        const auto inPlace = knobOnBackground(false, clip);
        // Clipped, the framework's rounding may differ by one level at the clip's corner.
        const int allowed = clip.getX() < 0 ? 0 : 1;
        EXPECT_LE(worstDifference(knobOnBackground(true, clip), inPlace), allowed) << clip.toString();
        // The second time from the kept picture.
        EXPECT_LE(worstDifference(knobOnBackground(true, clip), inPlace), allowed) << clip.toString();
    }
    EXPECT_EQ(ZSharedFacePictures::ZgetPictureCount(), 1);
    ZSharedFacePictures::Zclear();
}

TEST(ZSharedFacePicturesTest, keptRoundedShapesGiveTheFrameworksOwnPixels)
{
    ZSharedFacePictures::Zclear();
    struct Shape
    {
        juce::Rectangle<float> area;
        float corner, thickness, scale;
    };
    // Views' outlines of a few sizes, a thick one, one at a fractional place, and a zoomed display.
    const Shape shapes[] = {
        { { 1.0f, 1.0f, 68.0f, 46.0f }, 3.0f, 1.0f, 1.0f },  { { 1.0f, 1.0f, 8.0f, 8.0f }, 3.0f, 1.0f, 1.0f },
        { { 2.5f, 3.25f, 40.0f, 21.0f }, 5.0f, 3.0f, 1.0f }, { { 1.0f, 1.0f, 68.0f, 46.0f }, 3.0f, 1.0f, 0.5f },
        { { 1.0f, 1.0f, 68.0f, 46.0f }, 3.0f, 1.0f, 0.75f },
    };
    // A face: the filled shape, its outline over it.
    const auto drawn = [](const Shape& shape, bool kept)
    {
        juce::Image image(juce::Image::RGB, 80, 60, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        g.fillAll(juce::Colour(0xff336699));
        g.addTransform(juce::AffineTransform::scale(shape.scale));
        g.setColour(juce::Colour(0xe0208040));
        if (kept)
            ZSharedFacePictures::ZfillRoundedShape(g, shape.area.expanded(1.0f), shape.corner + 2.0f);
        else
            g.fillRoundedRectangle(shape.area.expanded(1.0f), shape.corner + 2.0f);
        g.setColour(juce::Colour(0xc0ffcc00));
        if (kept)
            ZSharedFacePictures::ZdrawRoundedOutline(g, shape.area, shape.corner, shape.thickness);
        else
            g.drawRoundedRectangle(shape.area, shape.corner, shape.thickness);
        return image;
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.area.toString() + " at " + juce::String(shape.scale));
        const auto own = drawn(shape, false);
        EXPECT_EQ(worstDifference(drawn(shape, true), own), 0);
        EXPECT_EQ(worstDifference(drawn(shape, true), own), 0) << "the second time from the kept shapes";
    }
    ZSharedFacePictures::Zclear();
}

TEST(ZSharedFacePicturesTest, aScaledOrEmptyDrawingIsDrawnInPlaceAndKeptApart)
{
    ZSharedFacePictures::Zclear();
    int drawings = 0;
    const auto draw = [&drawings](juce::Graphics& g)
    {
        ++drawings;
        drawKnob(g);
    };
    juce::Image window(juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    {
        juce::Graphics g(window);
        g.addTransform(juce::AffineTransform::scale(2.0f));
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::dialKnob, 41, 35 }, draw);
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::dialKnob, 41, 35 }, draw);
    }
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(ZSharedFacePictures::ZgetPictureCount(), 0);
    {
        juce::Graphics g(window);
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::dialKnob, 0, 35 }, draw);
        // Keys differing in colour only are different pictures.
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::customDialKnob, 41, 35, 1, 2 }, draw);
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::customDialKnob, 41, 35, 1, 3 }, draw);
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::customDialKnob, 41, 35, 1, 3 }, draw);
    }
    EXPECT_EQ(drawings, 5);
    EXPECT_EQ(ZSharedFacePictures::ZgetPictureCount(), 2);
    ZSharedFacePictures::Zclear();
    EXPECT_EQ(ZSharedFacePictures::ZgetPictureCount(), 0);
}

TEST(ZDeferredComponentCacheTest, aChangedComponentIsDrawnInPlaceAndItsPictureMadeOnTheNextPaint)
{
    CountingFace face;
    face.setBounds(0, 0, 60, 40);
    face.setVisible(true);
    const auto inPlace = drawnFace(face);
    face.paints = 0;

    auto* cache = new ZDeferredComponentCache(face);
    face.setCachedComponentImage(cache);

    expectAsDrawnInPlace(drawnFace(face), inPlace);
    EXPECT_EQ(face.paints, 1);
    EXPECT_FALSE(cache->ZisPictureComplete());

    // Unchanged: the picture is made, then copied.
    expectAsDrawnInPlace(drawnFace(face), inPlace);
    EXPECT_EQ(face.paints, 2);
    EXPECT_TRUE(cache->ZisPictureComplete());
    expectAsDrawnInPlace(drawnFace(face), inPlace);
    EXPECT_EQ(face.paints, 2);

    // A part changed: only that part of the picture is drawn again.
    face.repaint(10, 10, 5, 5);
    EXPECT_FALSE(cache->ZisPictureComplete());
    expectAsDrawnInPlace(drawnFace(face), inPlace);
    EXPECT_EQ(face.paints, 3);
    EXPECT_TRUE(cache->ZisPictureComplete());

    // Changed as a whole: in place again, the old picture no longer used.
    face.repaint();
    expectAsDrawnInPlace(drawnFace(face), inPlace);
    EXPECT_EQ(face.paints, 4);
    EXPECT_FALSE(cache->ZisPictureComplete());

    face.getCachedComponentImage()->releaseResources();
    EXPECT_FALSE(cache->ZisPictureComplete());
    face.setCachedComponentImage(nullptr);
}
