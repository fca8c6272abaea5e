#pragma once

#include "app/ZPickLists.h"
#include "gui/ZBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** What the first-run region and language dialogs share: a prompt over one list and "Ok", which
    closes with the chosen entry's position (list id - 1). Closing the window instead keeps the
    entry chosen at that moment too, so the start-up reads the choice from the dialog, never from
    the code. Message thread only. */
class ZChoiceSetupDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int dialogWidth = 500;
    static constexpr int dialogHeight = 230;

    ~ZChoiceSetupDialog() override;

    juce::Label& ZgetPromptLabel() noexcept { return promptLabel; }
    juce::ComboBox& ZgetChoiceList() noexcept { return choiceList; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    /** The window's close button keeps the entry chosen at that moment. */
    int ZgetCancelCode() const override { return zgetSelectedPosition(); }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    explicit ZChoiceSetupDialog(const juce::String& prompt);

    /** Refills the list with the items and selects the first. */
    void zfillChoices(const std::vector<ZPickListItem>& items);

    /** The chosen entry's position: list id - 1, -1 with nothing chosen. */
    int zgetSelectedPosition() const;

private:
    juce::Label promptLabel;
    juce::ComboBox choiceList;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZChoiceSetupDialog)
};
