#pragma once

#include "dspdata/ZAWControlDescriptor.h"
#include "dspdata/ZDSPModuleAddress.h"
#include "dspdata/ZDSPParameterID.h"

/** The identity of a control of an Audio Weaver module on a Kelbrandor DSP, written as the
    KELBRANDOR_CONTROL element. The device knows the control by its resource text
    "/rovoz/" MOD "/" CTL_NAME "/" OFFSET; the key is the 64-bit text hash of that text and the
    32-bit address its 32-bit hash (not cached: it follows the text as it stands).

    The resource text is rebuilt by ZupdateResourceName (the three descriptor setters do it on a
    change; ZupdateParamKey always). Of the fields it offers only the device ids and the module
    name: module id, MT, channel, aux and parameter number answer 0 and their setters do nothing,
    since a control is named by its descriptor. */
class ZDSPKelbrandorParameterID : public ZDSPParameterID
{
public:
    static constexpr const char* resourcePrefix = "/rovoz/";
    static constexpr int resourcePrefixLength = 7;

    ZDSPKelbrandorParameterID() = default;
    ~ZDSPKelbrandorParameterID() override = default;

    /** DESC_NAME, the module address (either key form) and the descriptor; the resource text is not
        rebuilt. Always true. */
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    /** The whole KELBRANDOR_CONTROL element; resource text and key are not written. */
    bool ZwriteXML(juce::OutputStream& stream) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream) override;

    /** Another Kelbrandor identity with an equal module address (non-empty names) and descriptor. */
    bool ZisEqual(const ZDSPParameterID& other) const override;
    bool ZisSameDevice(const ZDSPParameterID& other) const override;
    /** The description from any identity; from a Kelbrandor one also the resource text, the module
        address and the descriptor's fields. The key stays this identity's own. */
    void ZcopyFrom(const ZDSPParameterID* other) override;

    juce::int64 ZgetDeviceID() const override { return moduleAddress.devicePhysicalId; }
    juce::uint16 ZgetDevicePermID() const override { return moduleAddress.devicePermId; }
    juce::String ZgetModuleName() const override { return moduleAddress.moduleName; }
    void ZsetDeviceID(juce::int64 deviceId) override { moduleAddress.devicePhysicalId = deviceId; }
    void ZsetDevicePermID(juce::uint16 permId) override { moduleAddress.devicePermId = permId; }

    juce::int64 ZgetParamKey() override;
    juce::int64 ZupdateParamKey() override;
    juce::int32 ZgetAddress() override;
    juce::int32 ZupdateAddress() override;
    bool ZisValidValue(const juce::var& value) const override;

    // Slots 38 and 39.
    /** Rebuilds the resource text from the descriptor. */
    virtual void ZupdateResourceName();
    /** Takes INST 1, MOD, CTL_NAME and OFFSET from a resource text a device sent. Refused (false,
        nothing changed) without the "/rovoz/" prefix or without the two separators after it. The
        resource text and the key are left for the caller (ZupdateResourceName, ZupdateParamKey). */
    virtual bool ZsetFromResourceName(const juce::String& text);

    //==============================================================================
    /** Each stores a differing value in the descriptor and rebuilds the resource text; an equal value
        changes nothing. */
    void ZsetAWModuleName(const juce::String& name);
    void ZsetAWControlName(const juce::String& name);
    void ZsetAWOffset(juce::uint8 offset);

    const juce::String& ZgetResourceName() const noexcept { return resourceText; }
    ZAWControlDescriptor& ZgetDescriptor() noexcept { return descriptor; }
    const ZAWControlDescriptor& ZgetDescriptor() const noexcept { return descriptor; }
    const ZDSPModuleAddress& ZgetModuleAddress() const noexcept { return moduleAddress; }

protected:
    bool zisEqualKelbrandor(const ZDSPParameterID& other) const;

    juce::String resourceText;
    ZDSPModuleAddress moduleAddress;
    ZAWControlDescriptor descriptor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPKelbrandorParameterID)
};
