#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** The identity record of a device found on the network (and of the program's own identity):
    its 64-bit id, names, version, MAC and IPv4 settings, presets and status words.

    Records are reference counted: services, proxies and the settings hold them through Ptr, and
    the last holder deletes the record. Every field has a get and a set operation. Each record
    guards its fields with its own lock, so any thread may read and write them; text getters
    return copies. The address getters return pointers into fixed arrays of the record, stable for
    its lifetime.

    ZloadXML reads the record's attributes from a DEVICE element (absent attributes keep their
    values); ZwriteXMLAttributes writes them as " KEY=\"value\"". Derived, status and run-time
    fields are never written.
*/
class ZDeviceID : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDeviceID>;

    static constexpr int numPresetNames = 200;
    static constexpr int numPresetHashes = 200;

    /** Bits of status word 2 that the program itself sets. */
    static constexpr std::uint32_t statusUploadInProgress = 0x1;

    ZDeviceID();
    ~ZDeviceID() override;

    //==============================================================================
    /** Reads the attributes of a device element; absent attributes keep their values. */
    virtual void ZloadXML(const juce::XmlElement& element);

    /** Writes the attributes; false when the stream refused a write. */
    virtual bool ZwriteXMLAttributes(juce::OutputStream& stream) const;

    /** The element name of this kind of record in the device list. */
    virtual const char* ZgetXMLElementName() const;

    /** Copies another record: with networkOnly the MAC, addresses, DHCP, names and version; else
        also the id, presets, status words, and the fields of the derived class when both records
        are of the same class. */
    virtual void ZcopyFrom(const ZDeviceID& other, bool networkOnly);

    /** True for the Quarvine family (Quarvine and Tolven records). */
    virtual bool ZisQuarvineFamilyID() const noexcept { return false; }

    //==============================================================================
    juce::int64 ZgetDeviceID64() const;
    void ZsetDeviceID64(juce::int64 id);

    juce::String ZgetDeviceName() const;
    void ZsetDeviceName(const juce::String& name);

    juce::String ZgetModelName() const;
    void ZsetModelName(const juce::String& modelName);

    virtual juce::String ZgetVersion() const;
    void ZsetVersion(const juce::String& version);

    /** Six bytes. */
    const std::uint8_t* ZgetMacAddress() const noexcept { return mac.data(); }
    void ZsetMacAddress(const std::uint8_t* sixBytes);
    /** "00-1A-2B-3C-4D-5E". */
    juce::String ZgetMacText() const;

    /** Stores the address and its dotted text and recomputes the broadcast address. A null pointer
        clears the address to 0.0.0.0. */
    void ZsetIPAddress(const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetIPAddress() const noexcept { return ip.data(); }
    juce::String ZgetIPText() const;

    void ZsetGateway(const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetGateway() const noexcept { return gateway.data(); }
    juce::String ZgetGatewayText() const;

    /** Stores the mask and recomputes the broadcast address. */
    void ZsetSubnetMask(const std::uint8_t* fourBytes);
    const std::uint8_t* ZgetSubnetMask() const noexcept { return subnetMask.data(); }
    juce::String ZgetSubnetMaskText() const;

    /** (ip AND mask) OR NOT mask, byte by byte, and its text. */
    void ZupdateBroadcastAddress();
    const std::uint8_t* ZgetBroadcastAddress() const noexcept { return broadcast.data(); }
    juce::String ZgetBroadcastText() const;

    bool ZgetDHCP() const;
    void ZsetDHCP(bool dhcp);

    bool ZisVirtual() const;
    void ZsetVirtual(bool isVirtual);

    int ZgetActivePreset() const;
    void ZsetActivePreset(int preset);

    bool ZisPresetChanged() const;
    void ZsetPresetChanged(bool changed);

    /** Preset name n (PRESETn), n below numPresetNames; empty outside. */
    juce::String ZgetPresetName(int n) const;
    void ZsetPresetName(int n, const juce::String& name);

    /** Preset hash n (PRESET_HASH_n), n below numPresetHashes; empty outside. */
    juce::String ZgetNumberedText(int n) const;
    void ZsetNumberedText(int n, const juce::String& text);

    std::uint32_t ZgetStatusWord1() const;
    void ZsetStatusWord1(std::uint32_t status);
    std::uint32_t ZgetStatusWord2() const;
    void ZsetStatusWord2(std::uint32_t status);

    /** Upload progress: in progress (status word 2 bit 0x1), a fraction 0..1 and a text. The
        fraction is a stable double a progress bar may bind to; the proxy writes it. */
    bool ZisUploadInProgress() const;
    void ZsetUploadInProgress(bool inProgress);
    double& ZgetUploadProgressValue() noexcept { return uploadProgress; }
    juce::String ZgetUploadProgressText() const;
    void ZsetUploadProgress(double fraction, const juce::String& text);

    /** The record's lock, for callers that read several fields as one. */
    ZCriticalSection& ZgetLock() const noexcept { return lock; }

protected:
    template <typename T>
    T zget(const T& field) const
    {
        const ZScopedLock sl(lock);
        return field;
    }

    template <typename T>
    void zset(T& field, const T& value)
    {
        const ZScopedLock sl(lock);
        field = value;
    }

    mutable ZCriticalSection lock;

private:
    void setAddress(std::array<std::uint8_t, 4>& target, juce::String& text, const std::uint8_t* fourBytes);
    void updateBroadcastLocked();

    juce::int64 deviceID = 0;
    juce::String name, modelName, version;
    std::array<std::uint8_t, 6> mac {};
    std::array<std::uint8_t, 4> ip {}, gateway {}, subnetMask {}, broadcast {};
    juce::String ipText { "0.0.0.0" }, gatewayText { "0.0.0.0" }, subnetMaskText { "0.0.0.0" },
        broadcastText { "255.255.255.255" };
    bool dhcp = false;
    bool isVirtual = false;
    int activePreset = 0;
    bool presetChanged = false;
    juce::StringArray presetNames, presetHashes;
    std::uint32_t statusWord1 = 0, statusWord2 = 0;
    double uploadProgress = 0.0;
    juce::String uploadProgressText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDeviceID)
};
