#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The choice prompt: a prompt text above a drop-down list of choices, with "Ok" (0) and
    "Cancel" (1); the close button and Escape give 1 as well. The requester reads
    `ZgetSelectedIndex` after 0. Message thread only. */
class ZAsyncUserSelectionDialog
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZAsyncUserSelectionDialog, ZConsoleDialogSlot::asyncUserSelection>
{
public:
    static constexpr int okCode = 0;
    static constexpr int cancelCode = 1;
    static constexpr int preferredWidth = 400;
    static constexpr int preferredHeight = 200;

    ZAsyncUserSelectionDialog();
    ~ZAsyncUserSelectionDialog() override;

    /** Shows the prompt and the non-empty choices, each with list id = its position in `choices`
        + 1, and selects the first shown; the selected index becomes 0, or -1 without any choice. */
    void ZsetChoices(const juce::String& prompt, const juce::StringArray& choices);

    /** The position in the list given to `ZsetChoices` of the choice confirmed with "Ok" (empty
        texts, which are not shown, keep their positions); -1 after "Cancel" or with nothing
        chosen. */
    int ZgetSelectedIndex() const noexcept { return selectedIndex; }

    juce::Label& ZgetPromptLabel() noexcept { return prompt; }
    juce::ComboBox& ZgetChoiceList() noexcept { return choiceList; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    int selectedIndex = -1;
    int rowHeight = 25;
    juce::Label prompt;
    juce::ComboBox choiceList;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAsyncUserSelectionDialog)
};
