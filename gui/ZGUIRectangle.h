#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The outline an editor draws for the rubber-band selection and, while it moves many views at
    once, in place of the views: transparent inside, a red line of thickness 2. The editor adds it
    to its canvas and deletes it when the band or the move ends. Message thread only.
*/
class ZGUIRectangle : public juce::DrawableRectangle
{
public:
    static constexpr juce::uint32 outlineColour = 0xFFFF0000;
    static constexpr float outlineThickness = 2.0f;

    ZGUIRectangle();

    /** The area in canvas coordinates; false (and nothing repainted) when it is unchanged, which
        is most mouse moves of a band snapped to the grid. */
    bool ZsetArea(int x, int y, int width, int height);

    juce::Rectangle<int> ZgetArea() const noexcept { return area; }

    /** Where a move of the selection began, kept for the editor. */
    void ZsetStartArea(juce::Rectangle<int> start) noexcept { startArea = start; }
    juce::Rectangle<int> ZgetStartArea() const noexcept { return startArea; }

private:
    juce::Rectangle<int> area;
    juce::Rectangle<int> startArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIRectangle)
};
