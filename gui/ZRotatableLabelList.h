#pragma once

#include "gui/ZRotatableLabel.h"

/** A column of one-line rows, each on its own band of the background colour, for the channel
    and key captions of control widgets. Rows may have alternative texts (names given by the
    user, say) that replace the row's text where they are not empty.

    The texts are not copied: the arrays must outlive the list or be replaced first. The row
    height is also the text height. Message thread only.
*/
class ZRotatableLabelList : public ZRotatableLabel
{
public:
    ZRotatableLabelList(juce::Colour backgroundColour, juce::Colour textColour);
    ~ZRotatableLabelList() override;

    /** The rows' texts, `count` of them (none for a null array). Alternatives given for another
        count are no longer used. */
    void ZsetRows(const juce::String* texts, int count);
    /** Taken only when `count` equals the row count; a null array removes the alternatives. */
    void ZsetAlternativeRows(const juce::String* texts, int count);

    int ZgetRowCount() const noexcept { return rowCount; }
    /** What row `row` shows: the alternative text where there is a non-empty one, else its text. */
    juce::String ZgetShownText(int row) const;

    void paint(juce::Graphics& g) override;

private:
    int rowCount = 0;
    const juce::String* rows = nullptr;
    const juce::String* alternativeRows = nullptr;
    int alternativeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZRotatableLabelList)
};
