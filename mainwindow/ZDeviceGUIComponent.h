#pragma once

#include "gui/ZGUICardConnectivityComponent.h"

#include <juce_core/juce_core.h>

class ZBaseDevice;

/** The block of a project device on the project canvas: the card-connectivity block with the
    device's picture and, at its foot, the addresses under which the design reaches the hardware
    (the mapped device's MAC address, the control IP). A device that should be mapped but is not is
    drawn greyed out so that it stands out before a download.

    The block keeps no mapping state of its own: mapping lives in the device. The found-device
    lists below are rebuilt by the family blocks every time they build a popup menu, and hold ids,
    never physical-device pointers, so that a device that vanishes while the menu is open is never
    touched. Message thread only.
*/
class ZDeviceGUIComponent : public ZGUICardConnectivityComponent
{
public:
    static constexpr juce::uint32 blockFillColour = 0xFFC0C0C0;
    static constexpr juce::uint32 blockBorderColour = 0xFF000000;
    static constexpr juce::uint32 unmappedFillColour = 0xFFA0A0A0;
    static constexpr float unmappedFillOpacity = 0.6f;
    static constexpr juce::uint32 addressColour = 0xFF808080;
    static constexpr juce::uint32 missingAddressColour = 0xFFA52A2A;
    static constexpr int addressRowHeight = 15;
    static constexpr int secondAddressRowOffset = 10;
    static constexpr int firstFoundDeviceItem = 1000001;

    explicit ZDeviceGUIComponent(ZComponent* model);
    ~ZDeviceGUIComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The editing items, only off line and while the block may be edited. Always true. */
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;

    //==============================================================================
    /** The text of the MAC line: "Mac : " and the mapped device's address, or "Not Mapped". */
    juce::String ZgetMacLineText() const;
    /** The text of the control IP line: "Control IP : " and the address, or "Not Defined". */
    juce::String ZgetControlIPLineText() const;

    /** Whether the last paint found the device needing a mapping and not mapped. */
    bool ZisUnmapped() const noexcept { return unmapped; }
    bool ZmarksUnmapped() const noexcept { return markUnmapped; }
    int ZgetBaseBottomMargin() const noexcept { return baseBottomMargin; }
    int ZgetExtraBottomMargin() const noexcept { return extraMinimumHeight; }

    const juce::Array<juce::int64>& ZgetFoundPhysicalDevices() const noexcept { return foundPhysicalDevices; }
    const juce::Array<juce::uint8>& ZgetCardMatchFlags() const noexcept { return cardMatchFlags; }
    const juce::Array<juce::int64>& ZgetImportCandidates() const noexcept { return importCandidates; }
    const juce::Array<ZBaseDevice*>& ZgetAssociableDevices() const noexcept { return associableDevices; }

    /** The device the block shows, or null. */
    ZBaseDevice* ZgetDevice() const;

    /** The text of a found panel's entry: name, " (" model ") <" MAC ">" and " [OFF]" off line. */
    static juce::String ZseriesEntryText(const juce::String& name, const juce::String& model, const juce::String& mac,
                                         bool online);

    /** Six upper-case hexadecimal pairs joined by "-". */
    static juce::String ZformatMacAddress(const juce::MACAddress& mac);

protected:
    /** Fills the found physical devices with the ids of every device on the network whose model is
        one of the device's physical models (comma-separated), in the physical-device manager's
        order; the card match flags are emptied. The number found. */
    int zcollectFoundPhysicalDevices();

    /** Collects the found devices of every model of the device's series (its own model without a
        series) and adds an entry for each that is still known, ticked when mapped to it. The
        number of entries added. */
    int zaddSeriesEntries(juce::PopupMenu& entries);

    /** Item `firstFoundDeviceItem + i`: maps the device to found entry i, or unmaps it when it is
        mapped to exactly that id; an index outside the list is logged at level 4 with the family's
        `logText`. True when the item was a found-device item. */
    bool zperformMappingItem(int itemId, const juce::String& logText);

    juce::Array<ZBaseDevice*> associableDevices;
    juce::Array<juce::int64> foundPhysicalDevices;
    juce::Array<juce::uint8> cardMatchFlags;
    juce::Array<juce::int64> importCandidates;

    /** Kept free under the points in any case (the Tolven DSP block's buttons). */
    int baseBottomMargin = 0;
    bool markUnmapped = false;
    bool unmapped = false;

private:
    void updateBottomMargin();
    void applyBlockColours();
    void loadDeviceImage();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceGUIComponent)
};

/** The block of a generic-protocol device: the base block as it is. */
class ZGenericDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    using ZDeviceGUIComponent::ZDeviceGUIComponent;
};

/** The block of a serial-to-IP bridge: the base block as it is. */
class ZIP232DeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    using ZDeviceGUIComponent::ZDeviceGUIComponent;
};
