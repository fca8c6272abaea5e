#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** A mouse offset in whole pixels, halves to the even neighbour (the default rounding mode), so
    that a drag wobbling around a half pixel does not make what follows it jump back and forth. */
inline int ZwholePixels(float offset)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(offset)));
}

/** How far the mouse is from where it was pressed, in whole pixels. */
inline juce::Point<int> ZwholePixelDragOffset(const juce::MouseEvent& event)
{
    const auto offset = event.position - event.mouseDownPosition;
    return { ZwholePixels(offset.x), ZwholePixels(offset.y) };
}
