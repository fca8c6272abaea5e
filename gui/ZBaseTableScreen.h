#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the program's table screens: a component that is also the model of its table and
    that the table's cells ask before they take a change.

    A screen that overrides nothing shows an empty table and turns every edit of its cells back.
    Message thread only.
*/
class ZBaseTableScreen : public juce::Component, public juce::TableListBoxModel
{
public:
    ZBaseTableScreen();
    ~ZBaseTableScreen() override;

    int getNumRows() override { return 0; }
    void paintRowBackground(juce::Graphics&, int, int, int, bool) override {}
    void paintCell(juce::Graphics&, int, int, int, int, bool) override {}

    /** A text typed into a text cell; true keeps it, false makes the cell show its last accepted
        text again. The screen may rebuild or delete the asking cell from here. */
    virtual bool ZcellTextChanged(int row, int column, const juce::String& text);

    /** An item chosen in a combo-box cell; true keeps it, false brings the last accepted one back. */
    virtual bool ZcellComboBoxChanged(int row, int column, int itemID);

    /** A button cell was clicked, with the value the cell was made with; the answer is not used. */
    virtual bool ZcellButtonClicked(int row, int column, int value);

protected:
    /** Makes this screen the model of `table`, framed by a line of `lineColour`, with the header's
        menu that hides and shows the columns. */
    void zattachTable(juce::TableListBox& table, juce::uint32 lineColour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseTableScreen)
};
