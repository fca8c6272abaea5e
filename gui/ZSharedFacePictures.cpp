#include "gui/ZSharedFacePictures.h"

#include <map>

namespace
{
// A side beyond this is drawn in place: such a view is rare and its picture would be large.
constexpr int largestSide = 1024;
// About 32 MB of pictures; past it the store starts again (panels rarely hold that many looks).
constexpr juce::int64 pixelBudget = 8 * 1024 * 1024;

// Past this many outlines the store starts again (a panel holds a few sizes of views).
constexpr size_t outlineBudget = 1024;

struct OutlineKey
{
    float x, y, width, height, cornerSize, thickness, accuracy;

    auto operator<=>(const OutlineKey&) const = default;
};

struct Store
{
    std::map<ZSharedFacePictures::Key, juce::Image> pictures;
    juce::int64 pixels = 0;
    std::map<OutlineKey, juce::Path> outlines;
};

// Made on first use, so it goes before the framework's leak counters at exit.
Store& store()
{
    static Store instance;
    return instance;
}
} // namespace

namespace ZSharedFacePictures
{
void Zdraw(juce::Graphics& g, const Key& key, const std::function<void(juce::Graphics&)>& draw)
{
    if (key.width <= 0 || key.height <= 0 || key.width > largestSide || key.height > largestSide
        || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        draw(g);
        return;
    }

    auto& s = store();
    auto found = s.pictures.find(key);
    if (found == s.pictures.end())
    {
        const juce::int64 size = (juce::int64) key.width * key.height;
        if (s.pixels + size > pixelBudget)
            Zclear();
        juce::Image picture(juce::Image::ARGB, key.width, key.height, true, juce::SoftwareImageType());
        {
            juce::Graphics pictureGraphics(picture);
            draw(pictureGraphics);
        }
        s.pixels += size;
        found = s.pictures.emplace(key, std::move(picture)).first;
    }
    // Opaque fill: the copy must not take an opacity left over from earlier drawing.
    g.setColour(juce::Colours::black);
    g.drawImageAt(found->second, 0, 0);
}

namespace
{
/** The kept path of the shape, made by `make` the first time. */
template <typename Make>
const juce::Path& keptPath(const OutlineKey& key, Make&& make)
{
    auto& s = store();
    auto found = s.outlines.find(key);
    if (found == s.outlines.end())
    {
        if (s.outlines.size() >= outlineBudget)
            s.outlines.clear();
        found = s.outlines.emplace(key, make()).first;
    }
    return found->second;
}
} // namespace

void ZdrawRoundedOutline(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness)
{
    // The stroke's accuracy follows the drawing's scale, as the framework's own stroke does.
    const float accuracy = g.getInternalContext().getPhysicalPixelScaleFactor();
    const OutlineKey key {
        area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, thickness, accuracy
    };
    g.fillPath(keptPath(key,
                        [&]
                        {
                            juce::Path shape;
                            shape.addRoundedRectangle(area, cornerSize);
                            juce::Path outline;
                            juce::PathStrokeType(thickness).createStrokedPath(outline, shape, {}, accuracy);
                            return outline;
                        }));
}

void ZfillRoundedShape(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    // A thickness of 0 names the filled shape, which is the same at every scale.
    const OutlineKey key { area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, 0.0f, 0.0f };
    g.fillPath(keptPath(key,
                        [&]
                        {
                            juce::Path shape;
                            shape.addRoundedRectangle(area, cornerSize);
                            return shape;
                        }));
}

void Zclear()
{
    auto& s = store();
    s.pictures.clear();
    s.pixels = 0;
    s.outlines.clear();
}

int ZgetPictureCount()
{
    return (int) store().pictures.size();
}
} // namespace ZSharedFacePictures
