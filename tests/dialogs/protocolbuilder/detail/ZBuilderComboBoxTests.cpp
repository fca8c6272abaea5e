#include "dialogs/protocolbuilder/detail/ZBuilderComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
const juce::Label& shownLabel(const ZBuilderComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return *label;
    throw std::runtime_error("the box shows no label");
}

juce::Colour labelText(const ZBuilderComboBox& box)
{
    return shownLabel(box).findColour(juce::Label::textColourId);
}

juce::Colour labelEditorText(const ZBuilderComboBox& box)
{
    return shownLabel(box).findColour(juce::TextEditor::textColourId);
}
} // namespace

// The box skips the framework's label rebuilds that change nothing; whatever the label is made of
// must still reach it, whichever way it changes.
TEST(ZBuilderComboBoxTest, LabelFollowsTextColourAndLookAndFeel)
{
    juce::LookAndFeel_V4 greenLook, blueLook;
    greenLook.setColour(juce::ComboBox::textColourId, juce::Colours::green);
    blueLook.setColour(juce::ComboBox::textColourId, juce::Colours::blue);

    ZBuilderComboBox box;
    box.addItem("One", 1);
    box.setSelectedId(1, juce::dontSendNotification);
    const auto defaultText = box.findColour(juce::ComboBox::textColourId);
    EXPECT_EQ(labelText(box), defaultText);

    // A background is not the label's: the label keeps its text and colours.
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::pink);
    EXPECT_EQ(labelText(box), defaultText);
    EXPECT_EQ(shownLabel(box).getText(), "One");

    juce::Component greenParent, blueParent;
    greenParent.setLookAndFeel(&greenLook);
    blueParent.setLookAndFeel(&blueLook);
    greenParent.addAndMakeVisible(box);
    EXPECT_EQ(labelText(box), juce::Colours::green);
    EXPECT_EQ(labelEditorText(box), juce::Colours::green);

    blueParent.addAndMakeVisible(box);
    EXPECT_EQ(labelText(box), juce::Colours::blue);

    // The look itself changing its colour, as a theme switch does.
    blueLook.setColour(juce::ComboBox::textColourId, juce::Colours::orange);
    blueParent.sendLookAndFeelChange();
    EXPECT_EQ(labelText(box), juce::Colours::orange);

    box.setColour(juce::ComboBox::textColourId, juce::Colours::white);
    EXPECT_EQ(labelText(box), juce::Colours::white);
    EXPECT_EQ(labelEditorText(box), juce::Colours::white);
    EXPECT_EQ(shownLabel(box).getText(), "One");

    box.removeColour(juce::ComboBox::textColourId);
    EXPECT_EQ(labelText(box), juce::Colours::orange);

    blueParent.removeChildComponent(&box);
    EXPECT_EQ(labelText(box), defaultText);
    greenParent.setLookAndFeel(nullptr);
    blueParent.setLookAndFeel(nullptr);
}
