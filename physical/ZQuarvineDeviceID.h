#pragma once

#include "physical/ZQuarvineFamilyDeviceID.h"

/** The identity record of a Quarvine device, and of the program's own identity (model
    "TOLVEN_CONSOLE"): boot and board ids from the device-information frame, the 16-bit status
    word of the heartbeat, the two Dante interfaces' settings and the firmware-upgrade flag.
    Written as DEVICE_QUARVINE in the device list. Thread safety as ZDeviceID.
*/
class ZQuarvineDeviceID : public ZQuarvineFamilyDeviceID
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZQuarvineDeviceID>;

    /** The two Dante interfaces are numbered 1 and 2. */
    static constexpr int numDanteInterfaces = 2;

    ZQuarvineDeviceID();
    ~ZQuarvineDeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    const char* ZgetXMLElementName() const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;

    /** The heartbeat's 16-bit status word (the low half of status word 1). */
    std::uint16_t ZgetStatusWord() const;
    void ZsetStatusWord(std::uint16_t status);

    std::uint16_t ZgetBootID() const;
    void ZsetBootID(std::uint16_t id);
    std::uint8_t ZgetAnalogID() const;
    void ZsetAnalogID(std::uint8_t id);
    std::uint8_t ZgetAnalogVersion() const;
    void ZsetAnalogVersion(std::uint8_t version);
    std::uint8_t ZgetPanelID() const;
    void ZsetPanelID(std::uint8_t id);
    std::uint8_t ZgetPanelVersion() const;
    void ZsetPanelVersion(std::uint8_t version);
    std::uint8_t ZgetLastRecalledPreset() const;
    void ZsetLastRecalledPreset(std::uint8_t preset);
    std::uint8_t ZgetUninit() const;
    void ZsetUninit(std::uint8_t value);
    std::uint8_t ZgetConsoleApp() const;
    void ZsetConsoleApp(std::uint8_t value);

    /** Two spare bytes of the information frame, kept but never written. index 0 or 1. */
    std::uint8_t ZgetSpareByte(int index) const;
    void ZsetSpareByte(int index, std::uint8_t value);

    /** Dante interface 1 or 2; another number gives null (getters) or is ignored (setters). */
    const std::uint8_t* ZgetDanteIP(int interfaceNumber) const noexcept;
    void ZsetDanteIP(int interfaceNumber, const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetDanteGateway(int interfaceNumber) const noexcept;
    void ZsetDanteGateway(int interfaceNumber, const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetDanteSubnet(int interfaceNumber) const noexcept;
    void ZsetDanteSubnet(int interfaceNumber, const std::uint8_t* fourBytes);
    bool ZgetDanteDHCP(int interfaceNumber) const;
    void ZsetDanteDHCP(int interfaceNumber, bool dhcp);

    bool ZgetFirmwareUpgrade() const;
    void ZsetFirmwareUpgrade(bool upgrade);

private:
    struct DanteInterface
    {
        std::array<std::uint8_t, 4> ip {}, gateway {}, subnet {};
        bool dhcp = false;
    };

    const DanteInterface* danteInterface(int interfaceNumber) const noexcept;
    DanteInterface* danteInterface(int interfaceNumber) noexcept;

    std::uint16_t bootID = 0;
    std::uint8_t analogID = 0, analogVersion = 0, panelID = 0, panelVersion = 0, lastRecalledPreset = 0, uninit = 0,
                 consoleApp = 0;
    std::array<std::uint8_t, 2> spare {};
    std::array<DanteInterface, numDanteInterfaces> dante {};
    bool firmwareUpgrade = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZQuarvineDeviceID)
};
