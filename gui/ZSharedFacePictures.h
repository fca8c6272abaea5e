#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Pictures that many views draw alike (a gradient face, a knob), drawn once per look and size and
    then copied: a panel shows dozens of widgets of one type, size and colour, and a radial gradient
    costs far more than a copy. The copy gives the same pixels as drawing in place, so a view may
    use it or not; it is not used where the drawing is scaled (a zoomed editor, a high-density
    screen), where a copy would be resampled. Message thread only. */
namespace ZSharedFacePictures
{
enum class Kind
{
    roundedGradientFill = 1,
    roundGradientFace,
    dialKnob,
    customDialKnob
};

/** What the picture depends on: all of it, or two views would share a wrong picture. */
struct Key
{
    Kind kind;
    int width;
    int height;
    juce::uint32 firstColour = 0;
    juce::uint32 secondColour = 0;

    auto operator<=>(const Key&) const = default;
};

/** Draws `key`'s picture at the origin of `g`: `draw` paints it into an empty transparent picture
    of the key's size the first time, later calls copy that picture. Where `g` scales, or the size
    is empty or very large, `draw` paints into `g` itself. */
void Zdraw(juce::Graphics& g, const Key& key, const std::function<void(juce::Graphics&)>& draw);

/** `g.drawRoundedRectangle (area, cornerSize, thickness)`, pixel for pixel, with the stroke's outline
    made once per shape and scale: views of one size outline themselves alike, and making the
    outline is a good part of drawing it. */
void ZdrawRoundedOutline(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness);

/** `g.fillRoundedRectangle (area, cornerSize)`, pixel for pixel, with the shape made once. */
void ZfillRoundedShape(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

/** Lets go of every picture and outline (the shared GUI resources' release does it). */
void Zclear();

/** How many pictures are kept (tests). */
int ZgetPictureCount();
} // namespace ZSharedFacePictures
