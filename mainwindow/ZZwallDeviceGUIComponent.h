#pragma once

#include "mainwindow/ZDeviceGUIComponent.h"

/** The block of a ZWall panel: mapping to a panel on the network, and the panel's logo, a 112 x 112
    one-bit picture the user chooses as an image file in the property sheet (row 208) and that the
    block draws in its middle. Message thread only. */
class ZZwallDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    static constexpr int logoPropertyId = 208;
    static constexpr int logoSide = 112;
    static constexpr int logoBytes = logoSide * logoSide / 8;
    static constexpr juce::int64 largestLogoFile = 2097152;
    static constexpr int noDeviceItem = 1000;

    using ZDeviceGUIComponent::ZDeviceGUIComponent;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    void paint(juce::Graphics& g) override;

    /** The logo bitmap of an image file: 112 rows of 14 bytes, leftmost pixel in the most
        significant bit, 1 where the pixel is dark (brightness below 0.5), the picture centred.
        False with the user's message in `error` for a missing file or a folder, a file above 2 MB,
        a file that holds no picture, or a picture above 112 pixels a side. */
    static bool ZconvertLogo(const juce::File& file, juce::MemoryBlock& bitmap, juce::String& error);

    /** The area the logo is drawn in for a block of that size. */
    static juce::Rectangle<int> ZlogoArea(int width, int height);
};
