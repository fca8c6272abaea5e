#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A choice box of the protocol builder's rows, drawn and used as the framework's own.

    The framework makes a new text label for a box on every colour change and every change of the
    box's parents. The rows colour their boxes by state and reach the screen through two parents, so
    opening a protocol of a thousand fields made tens of thousands of labels. This box makes a new
    one only when what a label is made of has changed: the look-and-feel and the two colours the
    label takes from the box. Message thread. */
class ZBuilderComboBox : public juce::ComboBox
{
public:
    ZBuilderComboBox();

    void lookAndFeelChanged() override;
    void colourChanged() override;
    void parentHierarchyChanged() override;

private:
    struct LabelSource
    {
        const juce::LookAndFeel* look = nullptr;
        juce::Colour text, highlight;

        bool operator==(const LabelSource& other) const noexcept
        {
            return look == other.look && text == other.text && highlight == other.highlight;
        }
    };

    LabelSource currentLabelSource() const;
    void refreshLabelIfStale();

    LabelSource labelSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBuilderComboBox)
};
