#pragma once

#include "physical/ZDeviceID.h"

/** The identity record of a Kelbrandor device: the common fields, a second MAC address, the
    hashes and sizes of the netlist and schematic images it holds, and its 32-bit status (kept as
    status word 1). Written as DEVICE_KELBRANDOR. Thread safety as ZDeviceID.
*/
class ZKelbrandorDeviceID : public ZDeviceID
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZKelbrandorDeviceID>;

    ZKelbrandorDeviceID();
    ~ZKelbrandorDeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    const char* ZgetXMLElementName() const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;

    const std::uint8_t* ZgetSecondMacAddress() const noexcept { return secondMac.data(); }
    void ZsetSecondMacAddress(const std::uint8_t* sixBytes);

    juce::String ZgetNetlistHash() const;
    void ZsetNetlistHash(const juce::String& hash);
    int ZgetNetlistSize() const;
    void ZsetNetlistSize(int size);
    juce::String ZgetSchematicHash() const;
    void ZsetSchematicHash(const juce::String& hash);
    int ZgetSchematicSize() const;
    void ZsetSchematicSize(int size);

    std::uint32_t ZgetStatus() const { return ZgetStatusWord1(); }
    void ZsetStatus(std::uint32_t status) { ZsetStatusWord1(status); }

private:
    std::array<std::uint8_t, 6> secondMac {};
    juce::String netlistHash, schematicHash;
    int netlistSize = 0, schematicSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZKelbrandorDeviceID)
};
