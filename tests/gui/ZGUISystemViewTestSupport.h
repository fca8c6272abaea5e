#pragma once

#include "gui/ZLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace ZGUITest
{
/** Whether the image's pixel is the colour, within a rounding step of the renderer (colours
    compared un-premultiplied, alpha included). */
inline ::testing::AssertionResult pixelIsColour(const juce::Image& image, int x, int y, juce::Colour expected)
{
    const auto found = image.getPixelAt(x, y);
    const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    if (close(found.getAlpha(), expected.getAlpha()) && close(found.getRed(), expected.getRed())
        && close(found.getGreen(), expected.getGreen()) && close(found.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << found.toDisplayString(true)
                                         << ", expected " << expected.toDisplayString(true);
}

/** The first pixel whose whole square lies inside the path, so a fill covers it completely;
    (-1, -1) when there is none. */
inline juce::Point<int> pixelWhollyInside(const juce::Path& path)
{
    const auto bounds = path.getBounds().getSmallestIntegerContainer();
    for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
        for (int x = bounds.getX(); x < bounds.getRight(); ++x)
        {
            bool inside = true;
            for (float dy : { 0.05f, 0.5f, 0.95f })
                for (float dx : { 0.05f, 0.5f, 0.95f })
                    inside = inside && path.contains(static_cast<float>(x) + dx, static_cast<float>(y) + dy);
            if (inside)
                return { x, y };
        }
    return { -1, -1 };
}

/** The component drawn off screen in the program's look, as its window would show it. */
inline juce::Image snapshotInProgramLook(juce::Component& component)
{
    ZLookAndFeel lookAndFeel;
    component.setLookAndFeel(&lookAndFeel);
    auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    component.setLookAndFeel(nullptr);
    return image;
}

/** Writes a snapshot for a person to look at when ZANVOR_WRITE_SNAPSHOTS names a folder. */
inline void writeSnapshotForReview(const juce::Image& image, const char* fileName)
{
    if (const char* folder = std::getenv("ZANVOR_WRITE_SNAPSHOTS"))
    {
        const auto file = juce::File(folder).getChildFile(fileName);
        file.deleteFile();
        juce::FileOutputStream out(file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream(image, out);
    }
}
} // namespace ZGUITest
