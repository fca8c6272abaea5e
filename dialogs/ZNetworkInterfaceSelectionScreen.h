#pragma once

#include "gui/ZWorkAreaWindow.h"

/** The page of the network interface choice: a prompt and a list of the computer's addresses,
    at most 450 pixels wide and centred across the page, and centred vertically in the height its
    scroll window shows when that is more than the 175 pixels they need. Message thread only. */
class ZNetworkInterfaceSelectionScreen final : public ZWorkAreaWindow
{
public:
    /** The width of the prompt; the list is 100 pixels narrower. */
    static constexpr int maxUsedWidth = 450;
    /** The height the prompt and list need. */
    static constexpr int neededHeight = 175;

    ZNetworkInterfaceSelectionScreen();
    ~ZNetworkInterfaceSelectionScreen() override;

    /** Sets the page width; the page's height follows from its scroll window's view. */
    void ZsetWidth(int width);

    int ZgetTopOffset() const noexcept { return topOffset; }

    juce::Label& ZgetPromptLabel() noexcept { return promptLabel; }
    juce::ComboBox& ZgetChoiceList() noexcept { return choiceList; }

    void resized() override;

private:
    void updateHeight();

    juce::Label promptLabel;
    juce::ComboBox choiceList;
    int width = 460;
    int contentHeight = 250;
    int topOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNetworkInterfaceSelectionScreen)
};
