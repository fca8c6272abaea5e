#pragma once

#include "physical/ZDeviceID.h"

/** The identity record of a Dante device: vendor, product and version texts, rates and encodings,
    capabilities, clocking flags, channel counts, and two interface records (0 and 1) with MAC,
    IPv4 settings, DNS and DHCP. The device name is the base record's NAME. Written as
    DEVICE_DANTE in the device list. Thread safety as ZDeviceID.
*/
class ZDanteDeviceID : public ZDeviceID
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDanteDeviceID>;

    static constexpr int numInterfaces = 2;
    /** Bit of the capability mask that says the device can be reset softly. */
    static constexpr std::uint32_t capabilitySoftReset = 0x2;

    ZDanteDeviceID();
    ~ZDanteDeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    const char* ZgetXMLElementName() const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;

    juce::String ZgetDanteVendorName() const;
    void ZsetDanteVendorName(const juce::String& text);
    /** The eight bytes of the maker's id as the device reports them, the first byte in the most
        significant bits (so "Zanvor" reads 0x5A616E766F720000). */
    juce::int64 ZgetDanteManufacturerID() const;
    void ZsetDanteManufacturerID(juce::int64 id);
    juce::String ZgetDanteProductType() const;
    void ZsetDanteProductType(const juce::String& text);
    juce::int64 ZgetDanteModelID() const;
    void ZsetDanteModelID(juce::int64 id);
    juce::String ZgetDanteProductVersion() const;
    void ZsetDanteProductVersion(const juce::String& text);
    juce::String ZgetDanteModelName() const;
    void ZsetDanteModelName(const juce::String& text);
    juce::String ZgetDanteSoftwareVersion() const;
    void ZsetDanteSoftwareVersion(const juce::String& text);
    juce::String ZgetDanteFirmwareVersion() const;
    void ZsetDanteFirmwareVersion(const juce::String& text);

    juce::int64 ZgetDanteSamplingRate() const;
    void ZsetDanteSamplingRate(juce::int64 rate);
    juce::int64 ZgetDanteEncoding() const;
    void ZsetDanteEncoding(juce::int64 encoding);
    juce::Array<juce::int64> ZgetDanteAvailableSamplingRates() const;
    void ZsetDanteAvailableSamplingRates(const juce::Array<juce::int64>& rates);
    juce::Array<juce::int64> ZgetDanteAvailableEncodings() const;
    void ZsetDanteAvailableEncodings(const juce::Array<juce::int64>& encodings);

    std::uint32_t ZgetDanteCapabilityMask() const;
    void ZsetDanteCapabilityMask(std::uint32_t mask);
    bool ZgetDanteClockPreferredMaster() const;
    void ZsetDanteClockPreferredMaster(bool preferred);
    bool ZgetDanteClockSlaveOnly() const;
    void ZsetDanteClockSlaveOnly(bool slaveOnly);

    int ZgetDanteNumIn() const;
    void ZsetDanteNumIn(int count);
    int ZgetDanteNumOut() const;
    void ZsetDanteNumOut(int count);
    int ZgetDanteNumInterface() const;
    void ZsetDanteNumInterface(int count);

    /** Interface 0 or 1; another number gives null or false (getters) and is ignored (setters). */
    const std::uint8_t* ZgetDanteDeviceMac(int interfaceNumber) const noexcept;
    void ZsetDanteDeviceMac(int interfaceNumber, const std::uint8_t* sixBytes);
    const std::uint8_t* ZgetDanteDeviceIP(int interfaceNumber) const noexcept;
    void ZsetDanteDeviceIP(int interfaceNumber, const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetDanteDeviceSubnetMask(int interfaceNumber) const noexcept;
    void ZsetDanteDeviceSubnetMask(int interfaceNumber, const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetDanteDeviceGateway(int interfaceNumber) const noexcept;
    void ZsetDanteDeviceGateway(int interfaceNumber, const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetDanteDeviceDNS(int interfaceNumber) const noexcept;
    void ZsetDanteDeviceDNS(int interfaceNumber, const std::uint8_t* fourBytes);
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    void ZsetDanteDeviceDHCP(int interfaceNumber, bool dhcp);

private:
    struct Interface
    {
        std::array<std::uint8_t, 6> mac {};
        std::array<std::uint8_t, 4> ip {}, subnet {}, gateway {}, dns {};
        bool dhcp = false;
    };

    const Interface* interfaceAt(int n) const noexcept;
    Interface* interfaceAt(int n) noexcept;

    juce::String vendorName, productType, productVersion, modelNameText, softwareVersion, firmwareVersion;
    juce::int64 manufacturerID = 0, modelID = 0;
    juce::int64 samplingRate = 0, encoding = 0;
    juce::Array<juce::int64> availableRates, availableEncodings;
    std::uint32_t capabilityMask = 0;
    bool clockPreferredMaster = false, clockSlaveOnly = false;
    int numIn = 0, numOut = 0, numInterface = 0;
    std::array<Interface, numInterfaces> interfaces {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDanteDeviceID)
};

/** The picture resource of a Dante device's maker, from the maker's eight-byte id (as
    ZDanteDeviceID::ZgetDanteManufacturerID holds it); empty for a maker the program has no picture
    of. */
juce::String ZgetDanteManufacturerImageName(juce::int64 manufacturerId);
