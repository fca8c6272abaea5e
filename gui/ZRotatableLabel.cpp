#include "gui/ZRotatableLabel.h"

ZRotatableLabel::ZRotatableLabel() : ZRotatableLabel(juce::Colours::white, juce::Colours::black) {}

ZRotatableLabel::ZRotatableLabel(juce::Colour background, juce::Colour textColourToUse)
    : textColour(textColourToUse), backgroundColour(background)
{
}

ZRotatableLabel::~ZRotatableLabel() = default;

void ZRotatableLabel::ZsetText(const juce::String& newText)
{
    text = newText;
    repaint();
}

void ZRotatableLabel::ZsetBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void ZRotatableLabel::ZsetTextColour(juce::Colour colour)
{
    textColour = colour;
    repaint();
}

void ZRotatableLabel::ZsetRotationAndJustification(int newRotation, int newJustification)
{
    rotation = newRotation;
    justification = newJustification;
    resized();
    repaint();
}

void ZRotatableLabel::ZsetRowHeight(int height)
{
    rowHeight = height;
    repaint();
}

void ZRotatableLabel::ZsetFontHeight(float height)
{
    fontHeight = height;
    repaint();
}

juce::AffineTransform ZRotatableLabel::ZgetRotationTransform(int turn, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    switch (turn)
    {
        case quarterTurn:
            return { 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, w }; // (x, y) -> (y, w - x)
        case halfTurn:
            return { -1.0f, 0.0f, w, 0.0f, -1.0f, h }; // (x, y) -> (w - x, h - y)
        case threeQuarterTurn:
            return { 0.0f, -1.0f, w, 1.0f, 0.0f, 0.0f }; // (x, y) -> (w - y, x)
        default:
            return {};
    }
}

void ZRotatableLabel::resized()
{
    const bool turns = rotation == quarterTurn || rotation == halfTurn || rotation == threeQuarterTurn;
    if (turns)
        setTransform(ZgetRotationTransform(rotation, getWidth(), getHeight()));
    else if (turned) // a label turned back stands upright again; a transform set by others stays
        setTransform({});
    turned = turns;
}

juce::Justification ZRotatableLabel::zgetTextJustification() const noexcept
{
    if (justification == centred)
        return juce::Justification::centred;
    if (justification == left)
        return juce::Justification::centredLeft;
    return juce::Justification::centredRight;
}

void ZRotatableLabel::paint(juce::Graphics& g)
{
    g.setColour(backgroundColour);
    g.fillRect(g.getClipBounds());
    if (text.isEmpty() || getWidth() <= 0 || getHeight() <= 0)
        return;
    g.setFont(fontHeight);
    g.setColour(textColour);
    // A name a little too long for a narrow column is squeezed rather than cut off mid-letter;
    // one far too long ends in an ellipsis, so it never reads as a different name.
    g.drawFittedText(text, getLocalBounds(), zgetTextJustification(), 1, 0.75f);
}
