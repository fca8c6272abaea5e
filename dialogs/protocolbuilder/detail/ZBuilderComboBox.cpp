#include "dialogs/protocolbuilder/detail/ZBuilderComboBox.h"

ZBuilderComboBox::ZBuilderComboBox()
    // The base made its label while it was being built, from what this box shows now.
    : labelSource(currentLabelSource())
{
}

namespace
{
// findColour makes the name of the colour's property anew on every call, a look-up in the global
// string pool that cost as much as the label rebuilds it saves. The framework names a component's
// own colour "jcclr_" and its id in hex; the names are made once here. Should that naming change, a
// box would miss its own text colour, which the box's tests catch.
const juce::Identifier& ownColourProperty(int colourId)
{
    static const juce::Identifier text("jcclr_" + juce::String::toHexString(juce::ComboBox::textColourId)),
        highlight("jcclr_" + juce::String::toHexString(juce::TextEditor::highlightColourId));
    return colourId == juce::ComboBox::textColourId ? text : highlight;
}

/** What findColour answers, for the two colours the label takes. */
juce::Colour resolvedColour(const juce::Component& box, int colourId)
{
    if (const auto* own = box.getProperties().getVarPointer(ownColourProperty(colourId)))
        return juce::Colour((juce::uint32) static_cast<int>(*own));
    return box.getLookAndFeel().findColour(colourId);
}
} // namespace

ZBuilderComboBox::LabelSource ZBuilderComboBox::currentLabelSource() const
{
    return { &getLookAndFeel(), resolvedColour(*this, juce::ComboBox::textColourId),
             resolvedColour(*this, juce::TextEditor::highlightColourId) };
}

void ZBuilderComboBox::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    labelSource = currentLabelSource();
}

void ZBuilderComboBox::refreshLabelIfStale()
{
    if (currentLabelSource() == labelSource)
        repaint();
    else
        lookAndFeelChanged();
}

void ZBuilderComboBox::colourChanged()
{
    refreshLabelIfStale();
}

void ZBuilderComboBox::parentHierarchyChanged()
{
    refreshLabelIfStale();
}
