#pragma once

#include "gui/ZPropertyInputBox.h"

#include <array>

/** A list property: one grey row per entry, its text in at most two lines, with a Delete button
    that reports the entry's position. Up to 32 rows are shown, 35 pixels apart from y 18; the
    holder gives the list the height 18 + 35 times the number of entries.

    The list keeps its own copy of the entries it shows: the value they came from belongs to the
    holder, which may let it go (a new selection) before the list paints again. With the
    keep-last-entry flag the single remaining entry cannot be deleted. Mixed, it shows no entries.
    The list is itself the component its holder adds.
*/
class ZBaseActionList : public ZPropertyInputBox, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int maxRows = 32;
    static constexpr int firstRowY = 18, rowPitch = 35;
    static constexpr juce::uint32 buttonColour = 0xFFFFC0CB;
    static constexpr juce::uint32 disabledButtonColour = 0xFF9A9A9A;
    static constexpr juce::uint32 rowColour = 0xFF9A9A9A;

    ZBaseActionList();
    ~ZBaseActionList() override;

    /** Enables the Delete buttons, except the single one that keep-last-entry protects. Stays in
        force through later entries. */
    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return this; }
    /** Shows no entries. */
    void ZshowMixedValue() override;

    /** Shows a copy of the entries (none for null), each as its text; nothing is reported. */
    void ZsetEntries(const juce::Array<juce::var>* entries);
    /** From now on the last remaining entry cannot be deleted. */
    void ZsetKeepLastEntry() noexcept;

    int ZgetEntryCount() const noexcept { return entries.size(); }
    juce::TextButton& ZgetDeleteButton(int index) { return deleteButtons[(size_t) index]; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* clicked) override;

private:
    void updateButtons();

    std::array<juce::TextButton, maxRows> deleteButtons;
    juce::Array<juce::var> entries;
    bool keepLastEntry = false;
    bool buttonsEnabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseActionList)
};
