#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the three pages of the preferences dialog share: the page colour, two titled group
    frames, the row grid and the colours of labels and red notes. A page's controls write the
    settings the moment they are used; the dialog's "Done" saves the file. Message thread only. */
class ZPreferencePage : public juce::Component, public juce::ComboBox::Listener, public juce::Button::Listener
{
public:
    static constexpr juce::uint32 pageColour = 0xffbfc6cd;
    static constexpr juce::uint32 groupFrameColour = 0xffdddddd;
    static constexpr juce::uint32 groupTitleColour = 0xff5d5d5d;
    static constexpr juce::uint32 labelColour = 0xff323232;
    static constexpr juce::uint32 noteColour = 0xffff0000;

    static constexpr int labelX = 70, labelWidth = 120, rowHeight = 20, controlX = 190;
    static constexpr int toggleWidth = 30;
    /** What a row's control leaves of the page's width. */
    static constexpr int controlWidthMargin = 260;

    /** A titled frame around some rows. */
    struct Group
    {
        juce::String title;
        int top, height;
    };

    /** The frame's top of group 0 or 1. */
    int ZgetGroupTop(int group) const noexcept { return groups[group == 0 ? 0 : 1].top; }

    /** The y of row k of the group starting at groupTop. */
    static constexpr int ZrowY(int groupTop, int row) noexcept { return groupTop + 20 + 25 * row; }

    void paint(juce::Graphics& g) override;

protected:
    ZPreferencePage(Group first, Group second);

    /** Shows the label in the row-label colour (or a note's red). */
    void zaddLabel(juce::Label& label, const juce::String& text, juce::uint32 colour = labelColour,
                   juce::Justification justification = juce::Justification::centredLeft);
    /** Shows the combo box, this page listening. */
    void zaddComboBox(juce::ComboBox& box);
    /** Shows the button, this page listening. */
    void zaddButton(juce::Button& button);

    /** Row k of the group: its label at the label column and its control at the control column,
        controlWidth wide (page width − 260 when negative). */
    void zplaceRow(int group, int row, juce::Component* label, juce::Component* control, int controlWidth = -1);

    int zcontrolWidth() const noexcept { return getWidth() - controlWidthMargin; }

private:
    Group groups[2];

    JUCE_DECLARE_NON_COPYABLE(ZPreferencePage)
};
