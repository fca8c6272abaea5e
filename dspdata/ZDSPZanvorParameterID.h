#pragma once

#include "definitions/ZDSPType.h"
#include "dspdata/ZDSPModuleAddress.h"
#include "dspdata/ZDSPParamAddress.h"
#include "dspdata/ZDSPParameterID.h"

/** The path text by which Tolven and Kelbrandor devices name a parameter: a prefix by processor
    kind ("/DSP/" for 0 and any unknown kind, "/CTL/" for 1, "/D_B/" for 2), then module name,
    module id, MT, channel, aux and parameter joined by "/", numbers in decimal
    (/CTL/NADD/12/3/0/1/7). Control blocks call it directly for the parameters they list. */
juce::String ZmakeDSPParameterPath(int processorKind, const juce::String& moduleName, juce::uint16 moduleId,
                                   juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                   juce::uint8 parameter);

/** The identity of a parameter on the maker's own DSP devices, written as the DSP_CONTROL element.

    DSP type 0 (Quarvine family) addresses parameters by number: the key is the 32-bit text hash of
    the module id in decimal followed by the module name, times 2^32, plus the 32-bit address as a
    signed number. DSP types 1 (Tolven) and 2 (Kelbrandor) address them by path text: the key is
    the 64-bit text hash of the path. The text hashes are the framework's (x31 and x101 over code
    points); the key is never written anywhere.

    The key, the address and the path are caches. Setters store values only; ZupdateParamKey (and
    ZupdateAddress) bring the caches up to date, the path follows through a snapshot of the six
    fields it is built from. */
class ZDSPZanvorParameterID : public ZDSPParameterID
{
public:
    enum ProcessorKind
    {
        dspProcessor = 0,
        controlProcessor = 1,
        dataBusProcessor = 2
    };

    ZDSPZanvorParameterID() = default;
    ~ZDSPZanvorParameterID() override = default;

    /** Reads DESC_NAME, DSP_TYPE, TOL_PROC_T, the module address and the parameter address (either
        key form), then brings the path up to date. The key and the cached address stay. */
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    /** The whole DSP_CONTROL element. */
    bool ZwriteXML(juce::OutputStream& stream) override;
    /** TOL_PROC_T when not 0, DSP_TYPE, the module address, the parameter address. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) override;

    bool ZisTypeOne() const override;
    bool ZisNotTypeOne() const override;
    /** Same DSP type, processor kind, module address (so both names non-empty) and parameter address;
        description and caches do not count. */
    bool ZisEqual(const ZDSPParameterID& other) const override;
    bool ZisSameModuleName(const ZDSPParameterID& other) const override;
    bool ZisSameDevice(const ZDSPParameterID& other) const override;
    bool ZisSameModuleID(const ZDSPParameterID& other) const override;
    /** Same MT and parameter number in modules of the same (non-empty) name. */
    bool ZisSameParameterKind(const ZDSPParameterID& other) const override;
    bool ZisSameChannel(const ZDSPParameterID& other) const override;
    bool ZisSameAux(const ZDSPParameterID& other) const override;
    bool ZisSameParameter(const ZDSPParameterID& other) const override;
    /** Copies the description and, from an identity of this kind, DSP type, processor kind, path,
        path state and both addresses; this identity's key and cached address stay its own. */
    void ZcopyFrom(const ZDSPParameterID* other) override;

    juce::int64 ZgetDeviceID() const override { return moduleAddress.devicePhysicalId; }
    juce::uint16 ZgetDevicePermID() const override { return moduleAddress.devicePermId; }
    juce::uint16 ZgetModuleID() const override { return moduleAddress.moduleId; }
    juce::String ZgetModuleName() const override { return moduleAddress.moduleName; }
    juce::uint8 ZgetModuleType() const override { return paramAddress.moduleType; }
    juce::uint8 ZgetChannelID() const override { return paramAddress.channel; }
    juce::uint8 ZgetAuxID() const override { return paramAddress.aux; }
    juce::uint8 ZgetParamID() const override { return paramAddress.parameter; }

    void ZsetDeviceID(juce::int64 deviceId) override { moduleAddress.devicePhysicalId = deviceId; }
    void ZsetDevicePermID(juce::uint16 permId) override { moduleAddress.devicePermId = permId; }
    void ZsetModuleID(juce::uint16 moduleId) override { moduleAddress.moduleId = moduleId; }
    void ZsetModuleName(const char* nameBytes) override;
    void ZsetModuleName(const juce::String& name) override { moduleAddress.moduleName = name; }
    void ZsetModuleType(juce::uint8 moduleType) override { paramAddress.moduleType = moduleType; }
    void ZsetChannelID(juce::uint8 channel) override { paramAddress.channel = channel; }
    void ZsetAuxID(juce::uint8 aux) override { paramAddress.aux = aux; }
    void ZsetParamID(juce::uint8 parameter) override { paramAddress.parameter = parameter; }

    /** The stored key; while there is none, computed and stored: DSP type 0 from the cached address
        (computed if need be), any other type as the hash of the path brought up to date. */
    juce::int64 ZgetParamKey() override;
    /** Recomputes the key (DSP type 0: the address first; 1 and 2: the path first); any other DSP
        type leaves the key as it is. */
    juce::int64 ZupdateParamKey() override;
    juce::int32 ZgetAddress() override { return paramAddress.ZgetAddress(); }
    juce::int32 ZupdateAddress() override { return paramAddress.ZupdateAddress(); }
    bool ZisValidValue(const juce::var& value) const override;

    //==============================================================================
    int ZgetDSPType() const noexcept { return dspType; }
    int ZgetProcessorKind() const noexcept { return processorKind; }

    /** Each stores the value (a change also marks the path for rebuilding) and then recomputes the
        key, changed or not. */
    void ZsetDSPType(int type);
    void ZsetProcessorKind(int kind);

    /** The path as last built; call ZupdatePath or ZupdateParamKey first when it must be current. */
    const juce::String& ZgetParameterPath() const noexcept { return parameterPath; }

    /** Rebuilds the path for DSP types 1 and 2 when it is marked or one of its six fields differs
        from the snapshot it was built from; other DSP types keep the path as it is. */
    void ZupdatePath();

    /** Takes processor kind and both addresses from a path text that a device sent. Refused (false)
        for DSP types other than 1 and 2, for an unknown or lower-case prefix, and for a text with
        fewer than six "/"-separated parts after the prefix or nothing after the last "/". Fields are
        stored as they are parsed, so a refusal after the prefix leaves the earlier ones changed;
        only success rebuilds the path. Key and cached address are left for the caller's
        ZupdateParamKey. */
    bool ZsetFromParameterPath(const juce::String& path);

    const ZDSPModuleAddress& ZgetModuleAddress() const noexcept { return moduleAddress; }
    const ZDSPParamAddress& ZgetParamAddress() const noexcept { return paramAddress; }

private:
    struct PathSnapshot
    {
        juce::String moduleName;
        juce::uint16 moduleId = 0;
        juce::uint8 moduleType = 0, channel = 0, aux = 0, parameter = 0;
    };

    bool zusesPath() const noexcept { return ZisCardBasedDSPType(dspType); }
    bool zmatchesSnapshot() const noexcept;
    juce::int64 zcomputeNumberedKey(juce::int32 address) const;

    ZDSPModuleAddress moduleAddress;
    ZDSPParamAddress paramAddress;
    int dspType = ZDSPType::quarvine;
    int processorKind = dspProcessor;
    juce::String parameterPath;
    bool pathChanged = true;
    PathSnapshot snapshot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPZanvorParameterID)
};
