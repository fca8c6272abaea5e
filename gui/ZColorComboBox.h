#pragma once

#include "gui/ZBaseComboBox.h"

/** The swatch of a colour item: a 350 by 150 rectangle filled with the colour. */
class ZColourThumb : public juce::DrawableRectangle
{
public:
    explicit ZColourThumb(juce::Colour colour);
    ~ZColourThumb() override;

    std::unique_ptr<juce::Drawable> createCopy() const override;

    /** The colour the swatch of a colour name shows: the framework's named colour, matched
        without case, opaque black for a name the framework does not know ("DEFAULT",
        "TransparentBlack"). The canvases draw colour names with the same table, so the swatch
        shows what the canvas will draw. */
    static juce::Colour ZcolourOfName(const juce::String& name);

    juce::Colour ZgetColour() const noexcept { return colour; }

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZColourThumb)
};

/** A combo box of the 140 colour names of app/ZColourNames.h (ids 1 to 140, in the table's order)
    with their swatches, reporting the picked name. Names match without regard to case; a name that
    is not in the list leaves the box showing what it showed. */
class ZColorComboBox : public ZBaseComboBox
{
public:
    ZColorComboBox();
    ~ZColorComboBox() override;

    /** Selects the first item of this name, ignoring case; nothing is reported. */
    void ZsetValueText(const juce::String& name);

    void ZcommitSelection(juce::ComboBox& box) override;

    const juce::String& ZgetLastValue() const noexcept { return lastValue; }

    /** The names and swatches every colour box shows, built by the first box of the process. */
    static const ItemList& ZgetColourList();

private:
    juce::String lastValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZColorComboBox)
};
