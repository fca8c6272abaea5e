#pragma once

#include "dialogs/detail/ZCentredDialogScreen.h"

/** The page of the network interface choice: a prompt and a list of the computer's addresses,
    at most 450 pixels wide and centred across the page, and centred vertically in the height its
    scroll window shows when that is more than the 175 pixels they need. Message thread only. */
class ZNetworkInterfaceSelectionScreen final : public ZCentredDialogScreen
{
public:
    /** The width of the prompt; the list is 100 pixels narrower. */
    static constexpr int maxUsedWidth = 450;
    /** The height the prompt and list need. */
    static constexpr int neededHeight = 175;

    ZNetworkInterfaceSelectionScreen();
    ~ZNetworkInterfaceSelectionScreen() override;

    juce::Label& ZgetPromptLabel() noexcept { return promptLabel; }
    juce::ComboBox& ZgetChoiceList() noexcept { return choiceList; }

    void resized() override;

protected:
    int zgetNeededHeight() const override { return neededHeight; }

private:
    juce::Label promptLabel;
    juce::ComboBox choiceList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNetworkInterfaceSelectionScreen)
};
