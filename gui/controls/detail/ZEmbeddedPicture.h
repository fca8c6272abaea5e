#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures the widget views take from the program's embedded resources. Message thread only. */
namespace ZEmbeddedPicture
{
/** The resource that stands for a missing picture. */
inline constexpr const char* blankPictureName = "BlankImage_png";

/** The decoded resource of that name, kept in the framework's image cache; an invalid image when
    there is no such resource. */
juce::Image Zget(const char* name);
} // namespace ZEmbeddedPicture
