#include "gui/ZSharedGUIResources.h"

#include "gui/ZSharedFacePictures.h"

#include <array>
#include <memory>

namespace
{
constexpr int glyphKindCount = static_cast<int>(ZGlyphKind::count);
constexpr int sharedImageCount = static_cast<int>(ZSharedImage::count);

struct SharedImageEntry
{
    const char* resourceName;
    bool sizeKept;
};

// The order of ZSharedImage.
constexpr std::array<SharedImageEntry, sharedImageCount> sharedImageEntries { {
    { "NetworkPortOn_png", true },
    { "NetworkPortOff_png", false },
    { "NetworkInterface_png", true },
    { "RS232_png", true },
    { "RS485_png", true },
    { "Pot_png", true },
    { "Usb_png", true },
    { "PleaseWait_png", true },
    { "Warning_png", false },
    { "Stop_png", false },
    { "Ready_png", false },
    { "ReadyIcon_png", true },
    { "MuteIcon_png", true },
    { "ClockOkIcon_png", true },
    { "ClockWarningIcon_png", true },
    { "ModifiedIcon_png", false },
    { "LockIcon_png", true },
    { "UnlockIcon_png", true },
    { "WarningIcon_png", true },
    { "ErrorIcon_png", true },
    { "HeatInfoIcon_png", true },
    { "HeatWarningIcon_png", true },
    { "HeatErrorIcon_png", true },
    { "device_dante_png", false },
    { "DanteIcon_png", true },
    { "DanteErrorIcon_png", true },
    { "Tile_png", false },
    { "TransparentTileBlack_png", false },
} };

struct LoadedResources
{
    std::array<std::array<juce::Path, 3>, glyphKindCount> glyphs;
    std::array<juce::Image, sharedImageCount> images;
    std::array<int, sharedImageCount> widths {};
    std::array<int, sharedImageCount> heights {};
    std::unique_ptr<juce::MouseCursor> stopCursor;
    std::unique_ptr<juce::MouseCursor> copyCursor;
};

std::unique_ptr<LoadedResources> sharedGUIResources;

juce::Path glyphPolygon(std::initializer_list<juce::Point<float>> corners)
{
    juce::Path path;
    bool first = true;
    for (const auto& corner : corners)
    {
        if (first)
            path.startNewSubPath(corner);
        else
            path.lineTo(corner);
        first = false;
    }
    path.closeSubPath();
    return path;
}

juce::Path glyphRectangle()
{
    juce::Path path;
    path.addRectangle(0.0f, 0.0f, 15.0f, 8.0f);
    return path;
}

juce::Path glyphEllipse()
{
    juce::Path path;
    path.addEllipse(0.0f, 0.0f, 15.0f, 8.0f);
    return path;
}

/** The tall diamond that control and numeric in-out points share. */
juce::Path glyphTallDiamond()
{
    return glyphPolygon({ { 7.5f, 0.0f }, { 0.0f, 5.0f }, { 7.5f, 10.0f }, { 15.0f, 5.0f } });
}

void makeAudioGlyphs(std::array<juce::Path, 3>& audio)
{
    auto& input = audio[glyphInput];
    input.startNewSubPath(0.0f, 0.0f);
    input.lineTo(11.25f, 0.0f);
    input.quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    input.lineTo(0.0f, 8.0f);
    input.closeSubPath();

    auto& output = audio[glyphOutput];
    output.startNewSubPath(15.0f, 0.0f);
    output.lineTo(15.0f, 8.0f);
    output.lineTo(3.75f, 8.0f);
    output.quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    output.closeSubPath();

    auto& inOut = audio[glyphInOut];
    inOut.startNewSubPath(7.5f, 0.0f);
    inOut.lineTo(11.25f, 0.0f);
    inOut.quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    inOut.lineTo(3.75f, 8.0f);
    inOut.quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    inOut.closeSubPath();
}

void makeGlyphs(LoadedResources& resources)
{
    auto glyphsOf = [&resources](ZGlyphKind kind) -> std::array<juce::Path, 3>&
    { return resources.glyphs[static_cast<size_t>(kind)]; };

    makeAudioGlyphs(glyphsOf(ZGlyphKind::audio));

    auto& logic = glyphsOf(ZGlyphKind::logic);
    logic[glyphInput] = glyphPolygon({ { 0.0f, 0.0f }, { 15.0f, 4.0f }, { 0.0f, 8.0f } });
    logic[glyphOutput] = glyphPolygon({ { 0.0f, 4.0f }, { 15.0f, 0.0f }, { 15.0f, 8.0f } });
    logic[glyphInOut] = glyphPolygon({ { 0.0f, 4.0f }, { 7.5f, 0.0f }, { 15.0f, 4.0f }, { 7.5f, 8.0f } });

    auto& control = glyphsOf(ZGlyphKind::control);
    control[glyphInput] = glyphEllipse();
    control[glyphOutput] = glyphEllipse();
    control[glyphInOut] = glyphTallDiamond();

    auto& numeric = glyphsOf(ZGlyphKind::numeric);
    numeric[glyphInput] = glyphPolygon({ { 0.0f, 0.0f }, { 15.0f, 2.0f }, { 15.0f, 7.0f }, { 0.0f, 9.0f } });
    numeric[glyphOutput] = glyphPolygon({ { 0.0f, 2.0f }, { 15.0f, 0.0f }, { 15.0f, 9.0f }, { 0.0f, 7.0f } });
    numeric[glyphInOut] = glyphTallDiamond();

    glyphsOf(ZGlyphKind::byteStream).fill(glyphRectangle());

    auto& physical = glyphsOf(ZGlyphKind::physical);
    physical[glyphInput] = glyphRectangle();
    physical[glyphOutput] = glyphRectangle();

    // Thirds are written as fractions so that the tips meet the edges exactly.
    auto& dante = glyphsOf(ZGlyphKind::danteConnectionDetail);
    dante[glyphInput] = glyphPolygon(
        { { 20.0f, 0.0f }, { 20.0f, 12.0f }, { 20.0f / 3.0f, 12.0f }, { 0.0f, 6.0f }, { 20.0f / 3.0f, 0.0f } });
    dante[glyphOutput] = glyphPolygon(
        { { 12.0f, 0.0f }, { 12.0f, 40.0f / 3.0f }, { 6.0f, 20.0f }, { 0.0f, 40.0f / 3.0f }, { 0.0f, 0.0f } });

    glyphsOf(ZGlyphKind::danteOverview)[glyphInput] =
        glyphPolygon({ { 257.0f, 50.0f }, { 267.0f, 40.0f }, { 267.0f, 60.0f } });
}

void loadImages(LoadedResources& resources, ZResourceLookup lookup)
{
    for (size_t i = 0; i < sharedImageEntries.size(); ++i)
    {
        int size = 0;
        const char* data = lookup(sharedImageEntries[i].resourceName, size);
        if (data == nullptr || size <= 0)
            continue;

        // Decoded here rather than through the framework's image cache: these pictures live as long
        // as the program, and a cache holding pictures in use checks them every two seconds.
        resources.images[i] = juce::ImageFileFormat::loadFrom(data, size_t(size));
        if (sharedImageEntries[i].sizeKept)
        {
            resources.widths[i] = resources.images[i].getWidth();
            resources.heights[i] = resources.images[i].getHeight();
        }
    }
}

void makeStopCursor(LoadedResources& resources, ZResourceLookup lookup)
{
    int size = 0;
    const char* data = lookup("StopCursor_png", size);
    if (data == nullptr || size <= 0)
        return;

    const auto picture = juce::ImageFileFormat::loadFrom(data, size_t(size));
    if (picture.isValid())
        resources.stopCursor = std::make_unique<juce::MouseCursor>(picture, ZSharedGUIResources::stopCursorHotspot,
                                                                   ZSharedGUIResources::stopCursorHotspot);
}

void makeCopyCursor(LoadedResources& resources)
{
    juce::Image picture(juce::Image::ARGB, 21, 21, true);
    juce::Graphics g(picture);
    juce::Path arrow;
    arrow.startNewSubPath(1.5f, 1.5f);
    arrow.lineTo(1.5f, 14.5f);
    arrow.lineTo(4.5f, 11.5f);
    arrow.lineTo(7.0f, 16.5f);
    arrow.lineTo(9.0f, 15.5f);
    arrow.lineTo(6.5f, 10.5f);
    arrow.lineTo(10.5f, 10.5f);
    arrow.closeSubPath();
    g.setColour(juce::Colours::white);
    g.fillPath(arrow);
    g.setColour(juce::Colours::black);
    g.strokePath(arrow, juce::PathStrokeType(1.0f));

    const juce::Rectangle<float> box(11.5f, 11.5f, 8.0f, 8.0f);
    g.setColour(juce::Colours::white);
    g.fillRect(box);
    g.setColour(juce::Colours::black);
    g.drawRect(box, 1.0f);
    g.fillRect(13.5f, 15.0f, 4.0f, 1.0f);
    g.fillRect(15.0f, 13.5f, 1.0f, 4.0f);
    resources.copyCursor = std::make_unique<juce::MouseCursor>(picture, 1, 1);
}

size_t sharedImageIndex(ZSharedImage image)
{
    const auto index = static_cast<size_t>(image);
    return index < sharedImageEntries.size() ? index : sharedImageEntries.size();
}
} // namespace

void ZloadSharedGUIResources(ZResourceLookup lookup)
{
    if (lookup == nullptr)
        lookup = &ZgetNamedResource;

    auto resources = std::make_unique<LoadedResources>();
    makeGlyphs(*resources);
    loadImages(*resources, lookup);
    makeStopCursor(*resources, lookup);
    makeCopyCursor(*resources);
    sharedGUIResources = std::move(resources);
}

void ZreleaseSharedGUIResources()
{
    sharedGUIResources.reset();
    ZSharedFacePictures::Zclear();
}

bool ZSharedGUIResources::ZareLoaded()
{
    return sharedGUIResources != nullptr;
}

const juce::Path& ZSharedGUIResources::ZgetGlyph(ZGlyphKind kind, int direction)
{
    static const juce::Path none;
    const auto kindIndex = static_cast<int>(kind);
    if (sharedGUIResources == nullptr || kindIndex < 0 || kindIndex >= glyphKindCount)
        return none;
    if (kind == ZGlyphKind::danteOverview)
        direction = glyphInput;
    if (direction < glyphInput || direction > glyphInOut)
        return none;
    return sharedGUIResources->glyphs[static_cast<size_t>(kindIndex)][static_cast<size_t>(direction)];
}

juce::Image ZSharedGUIResources::ZgetImage(ZSharedImage image)
{
    const auto index = sharedImageIndex(image);
    if (sharedGUIResources == nullptr || index >= sharedImageEntries.size())
        return {};
    return sharedGUIResources->images[index];
}

const char* ZSharedGUIResources::ZgetImageResourceName(ZSharedImage image)
{
    const auto index = sharedImageIndex(image);
    return index < sharedImageEntries.size() ? sharedImageEntries[index].resourceName : "";
}

int ZSharedGUIResources::ZgetImageWidth(ZSharedImage image)
{
    const auto index = sharedImageIndex(image);
    if (sharedGUIResources == nullptr || index >= sharedImageEntries.size())
        return 0;
    return sharedGUIResources->widths[index];
}

int ZSharedGUIResources::ZgetImageHeight(ZSharedImage image)
{
    const auto index = sharedImageIndex(image);
    if (sharedGUIResources == nullptr || index >= sharedImageEntries.size())
        return 0;
    return sharedGUIResources->heights[index];
}

const juce::MouseCursor* ZSharedGUIResources::ZgetStopCursor()
{
    return sharedGUIResources != nullptr ? sharedGUIResources->stopCursor.get() : nullptr;
}

const juce::MouseCursor* ZSharedGUIResources::ZgetCopyCursor()
{
    return sharedGUIResources != nullptr ? sharedGUIResources->copyCursor.get() : nullptr;
}
