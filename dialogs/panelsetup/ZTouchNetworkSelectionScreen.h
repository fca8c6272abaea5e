#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The touch choice of the network interface: the logo, two lines of explanation, the interfaces
    in a combo box (item id = position + 1, none chosen at first) and a next button that reports
    `select`. */
class ZTouchNetworkSelectionScreen final : public ZTouchBaseScreen
{
public:
    ZTouchNetworkSelectionScreen();
    ~ZTouchNetworkSelectionScreen() override;

    /** Offers the addresses (empty ones left out); nothing is chosen. */
    void ZsetInterfaces(const juce::StringArray& addresses);
    int ZgetSelectedId() const { return interfaceList.getSelectedId(); }
    void ZsetScreenWidth(int width);

    juce::ComboBox& ZgetInterfaceList() noexcept { return interfaceList; }
    juce::ImageButton& ZgetNextButton() noexcept { return nextButton; }
    juce::Rectangle<int> ZgetLogoBounds() const noexcept { return logoBounds; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    void zupdateLayout();

    int screenWidth = 0;
    int screenHeight = 0;
    juce::Label firstLabel;
    juce::Label secondLabel;
    juce::ComboBox interfaceList;
    juce::ImageButton nextButton;
    juce::Rectangle<int> logoBounds, firstBounds, secondBounds, listBounds, nextBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchNetworkSelectionScreen)
};
