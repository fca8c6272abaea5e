#pragma once

#include "physical/ZDeviceID.h"

/** The identity record of a serial-to-IP bridge: firmware version byte, target address and
    ports, mode, UART settings and bridge id, as the bridge's configuration datagram carries them.
    Constructed with the bridge defaults (mode 2, 115200 baud, line byte 3, model "IP232").
    Written as DEVICE_IP232. Thread safety as ZDeviceID.
*/
class ZIP232DeviceID : public ZDeviceID
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZIP232DeviceID>;

    static constexpr const char* defaultModelName = "IP232";
    static constexpr int defaultMode = 2;
    static constexpr std::uint32_t defaultBaudRate = 115200;
    static constexpr std::uint8_t defaultSerialParameters = 3;
    /** The wire carries 24 bits of the baud rate. */
    static constexpr std::uint32_t maximumBaudRate = 0xFFFFFF;

    ZIP232DeviceID();
    ~ZIP232DeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    const char* ZgetXMLElementName() const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;

    /** The firmware version byte; its text is high nibble "." low nibble, in decimal. */
    std::uint8_t ZgetFirmwareVersionByte() const;
    void ZsetFirmwareVersionByte(std::uint8_t version);
    /** The bridge's version is its firmware version text. */
    juce::String ZgetVersion() const override;

    void ZsetTargetIPAddress(const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetTargetIPAddress() const noexcept { return targetIP.data(); }
    juce::String ZgetTargetIPText() const;

    std::uint16_t ZgetTargetPort() const;
    void ZsetTargetPort(std::uint16_t port);
    std::uint16_t ZgetDevicePort() const;
    void ZsetDevicePort(std::uint16_t port);
    /** 1 serial to TCP, 3 TCP to serial. */
    std::uint8_t ZgetMode() const;
    void ZsetMode(std::uint8_t mode);
    /** Clamped to the 24 bits the wire carries. */
    std::uint32_t ZgetBaudRate() const;
    void ZsetBaudRate(std::uint32_t baudRate);
    /** Bits 0-1 data size, bit 2 two stop bits, bits 3-5 parity. */
    std::uint8_t ZgetSerialParameters() const;
    void ZsetSerialParameters(std::uint8_t parameters);
    std::uint16_t ZgetBridgeID() const;
    void ZsetBridgeID(std::uint16_t id);
    std::uint8_t ZgetIDType() const;
    void ZsetIDType(std::uint8_t type);

private:
    std::uint8_t firmwareVersion = 0;
    std::array<std::uint8_t, 4> targetIP {};
    std::uint16_t targetPort = 0, devicePort = 0;
    std::uint8_t mode = defaultMode;
    std::uint32_t baudRate = defaultBaudRate;
    std::uint8_t serialParameters = defaultSerialParameters;
    std::uint16_t bridgeID = 0;
    std::uint8_t idType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZIP232DeviceID)
};
