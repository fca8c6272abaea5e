#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-line text on a filled background that may be turned by a quarter, half or three-quarter
    turn, for captions along the side or bottom of control widgets and panels.

    The turn is the component's own transform, set from its size at each layout: 1 reads upwards,
    2 upside down, 3 downwards. Turning back to 0 returns to the untransformed label. Message
    thread only.
*/
class ZRotatableLabel : public juce::Component
{
public:
    enum Rotation
    {
        notTurned = 0,
        quarterTurn = 1, // reads upwards
        halfTurn = 2, // upside down
        threeQuarterTurn = 3 // reads downwards
    };

    enum Justification
    {
        centred = 0,
        left = 1,
        right = 2 // and every other value
    };

    /** White background, black text. */
    ZRotatableLabel();
    ZRotatableLabel(juce::Colour backgroundColour, juce::Colour textColour);
    ~ZRotatableLabel() override;

    void ZsetText(const juce::String& text);
    const juce::String& ZgetText() const noexcept { return text; }
    void ZsetBackgroundColour(juce::Colour colour);
    void ZsetTextColour(juce::Colour colour);
    juce::Colour ZgetBackgroundColour() const noexcept { return backgroundColour; }
    juce::Colour ZgetTextColour() const noexcept { return textColour; }
    /** Both together, as the owners set them; the turn applies at once. */
    void ZsetRotationAndJustification(int rotation, int justification);
    int ZgetRotation() const noexcept { return rotation; }
    int ZgetJustification() const noexcept { return justification; }
    void ZsetRowHeight(int height);
    int ZgetRowHeight() const noexcept { return rowHeight; }
    void ZsetFontHeight(float height);
    float ZgetFontHeight() const noexcept { return fontHeight; }

    /** The transform of a turn for a label of this size; identity for 0 and unknown turns. */
    static juce::AffineTransform ZgetRotationTransform(int rotation, int width, int height);

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** The framework's horizontal justification of a justification value, centred vertically. */
    juce::Justification zgetTextJustification() const noexcept;

private:
    int rotation = notTurned;
    int justification = centred;
    juce::Colour textColour;
    juce::Colour backgroundColour;
    int rowHeight = 20;
    juce::String text;
    float fontHeight = 20.0f;
    bool turned = false; // whether the transform in place is one this label set

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZRotatableLabel)
};
