#pragma once

#include "definitions/ZManufacturerDefinition.h"

#include <cstdint>

/** A hardware model as the network sees it: the 16-bit boot id a device reports, the definition
    ids of the proxy and of the network-view tile made for such a device, the firmware versions
    that belong to the model, the model designations sold under it and, for models whose cards are
    reported by code, the IO board definition of each card code 0 to 22.

    Owned by the device model library, which also finds it by boot id. Read-only after loading.
*/
class ZDeviceModelDefinition : public ZManufacturerDefinition
{
public:
    static constexpr int maximumDesignations = 16;
    static constexpr int numCardCodes = 23;

    ZDeviceModelDefinition() = default;

    /** The manufacturer reader, then CPU_FW, ANALOG_FW, PANEL_FW, BOOT_ID (hexadecimal digits, other
        characters skipped), PROXY_ID, NV_GUI, the non-empty T_1 to T_16 and IO_BOARD_T_0 to _22. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** A copy of the model designations, in the order T_1 to T_16, without gaps. */
    juce::StringArray ZcopyModelNameList() const { return designations; }

    const juce::String& ZgetCPUFirmwareVersion() const noexcept { return cpuFirmware; }
    const juce::String& ZgetAnalogFirmwareVersion() const noexcept { return analogFirmware; }
    const juce::String& ZgetPanelFirmwareVersion() const noexcept { return panelFirmware; }
    std::uint16_t ZgetBootID() const noexcept { return bootId; }
    int ZgetProxyTypeID() const noexcept { return proxyTypeId; }
    int ZgetNetworkViewTypeID() const noexcept { return networkViewTypeId; }

    /** The IO board definition id that card code n stands for; 0 when the model names none, and
        for a code outside 0 to 22. */
    int ZgetIOBoardID(int cardCode) const noexcept;

private:
    juce::StringArray designations;
    juce::String cpuFirmware;
    juce::String analogFirmware;
    juce::String panelFirmware;
    std::uint16_t bootId = 0;
    int proxyTypeId = 0;
    int networkViewTypeId = 0;
    int ioBoardPerCardCode[numCardCodes] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceModelDefinition)
};
