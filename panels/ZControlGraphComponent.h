#pragma once

#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlGraphComponentListener.h"

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

class ZDSPProxy;
class ZDSPZanvorParameterID;
class ZParameterDefinition;

/** The model of the response-graph control: one control that shows and edits every band of an
    equaliser or filter module at once.

    The control's first parameter names the device and module type; its graph records (one per
    graph kind 0 to 9, read by the base from GRAPH_CONTROL children) name the module and the
    parameter number of each slot the kind has. From both the graph generates one Zanvor parameter
    identity per slot and band, follows each through its DSP proxy on line or through the bound
    module's values off line, and keeps a table of the current values: raw, block (slot 11), real,
    display and text, per kind, slot and instance. Views follow it through
    ZControlGraphComponentListener and send band values with ZupdateNetworkDSPValue.

    Kinds, slots and instances from callers and records are checked against 0 to 9, 0 to 11 and
    0 to 31 before they index a table. The graph holds a proxy once per identity that uses it and
    leaves every one it holds before its identities change or the graph goes, so no proxy calls a
    graph that is gone or counts a use that ended.

    Message thread only. */
class ZControlGraphComponent : public ZControlBaseComponent
{
public:
    static constexpr int definitionId = 112010;
    static constexpr int numKinds = ZGraphControlParameters::numKinds;
    static constexpr int numSlots = ZGraphControlParameters::numSlots;
    static constexpr int numInstances = 32;
    static constexpr int tableSize = numKinds * numSlots * numInstances;

    /** The slot whose values are byte blocks. */
    static constexpr int blockSlot = 11;

    /** The band range of a graph kind and whether its instances are numbered by band (AUX = band
        index) or all carry AUX 0. Which slots a kind has is the record table's (kindTable). */
    struct KindLimits
    {
        int minimumBands;
        int maximumBands;
        bool auxByBand;
    };

    static const KindLimits& ZgetKindLimits(int kind);

    /** Whether the kind has the slot: the record table's flags. */
    static bool ZhasSlot(int kind, int slot);

    /** Kind, slot and instance inside the table. */
    static bool ZisValidIndex(int kind, int slot, int instance) noexcept;

    /** (kind × 12 + slot) × 32 + instance; only for valid indexes. */
    static int ZflatIndex(int kind, int slot, int instance) noexcept;

    ZControlGraphComponent();
    ~ZControlGraphComponent() override;

    //==============================================================================
    /** Band counts 0, identities and values gone, proxies left; then the base; not connected. */
    void ZobjectInitialize() override;

    /** The base's copy and the band counts; with `deepCopy` the target generates every kind whose
        record has bands. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The base's read (the control and its records); then each kind with bands is generated and
        the proxies taken. True when the base's read was. */
    bool ZloadXML(const juce::XmlElement& element) override;

    //==============================================================================
    /** Generates the identities of one kind from the first parameter and the kind's record (its
        proxies left and its values cleared first). */
    void zexpandDSPParameterBasedOnBand(int kind);

    /** The same for every kind, after leaving every proxy. */
    void zexpandDSPParameterBasedOnBand();

    /** Each kind with a record takes the count held in its band range, also into the record; all
        kinds are generated again. A graph that followed proxies on line takes the proxies of its
        new identities; a change message goes to the component's listeners. */
    void ZsetBandCount(int count);

    /** One band value from a view: stored (with its real, display and text forms) and, when it
        differs or the control repeats its sends, written to the instance's proxy (on line) or the
        bound module (off line). False only for an index outside the table. */
    using ZControlBaseComponent::ZupdateNetworkDSPValue;
    bool ZupdateNetworkDSPValue(int kind, int slot, int instance, int rawValue);

    /** Stores a band value into the table without sending it anywhere or telling the views: what
        the graph's own drawing settles (a graphic equaliser's centres, a frequency raised to the
        axis' 20 Hz). False (logged) for an index outside the table. */
    bool ZstoreGraphValue(int kind, int slot, int instance, int rawValue);

    /** A real value as the raw value of the slot: scaled by the slot definition's precision, half
        up and held in the definition's limits; without a definition, rounded half away from zero. */
    int ZrealToDSPValue(double real, int kind, int slot) const;

    /** Per kind 1 when the graph has a record for it, else 0. */
    std::array<juce::uint8, numKinds> ZgetBandFlags() const;

    /** Copies the display settings into the bound module's DSP editing attributes (made when it has
        none) and marks the module modified when any differed. Always false. */
    bool ZapplyGraphRange(int showMagnitude, int showPhase, double maximum, double minimum);

    /** The views: null and listeners already present are ignored. */
    void ZaddGraphListener(ZControlGraphComponentListener* listener);
    void ZremoveGraphListener(ZControlGraphComponentListener* listener);

    //==============================================================================
    /** The value table; an index outside it gives 0, an empty text or an empty block. */
    int ZgetBandCount(int kind) const noexcept;
    int ZgetRawValue(int kind, int slot, int instance) const noexcept;
    double ZgetRealValue(int kind, int slot, int instance) const noexcept;
    double ZgetDisplayValue(int kind, int slot, int instance) const noexcept;
    juce::String ZgetBandValueText(int kind, int slot, int instance) const;
    const juce::MemoryBlock& ZgetDataValue(int kind, int slot, int instance) const noexcept;

    /** The generated identities of (kind, slot), their proxies (parallel, on line) and the slot's
        parameter definition; null and 0 outside the table. */
    int ZgetIdentityCount(int kind, int slot) const noexcept;
    ZDSPZanvorParameterID* ZgetGeneratedIdentity(int kind, int slot, int instance) const noexcept;
    int ZgetSlotProxyCount(int kind, int slot) const noexcept;
    ZDSPProxy* ZgetSlotProxy(int kind, int slot, int instance) const noexcept;
    ZParameterDefinition* ZgetSlotDefinition(int kind, int slot) const noexcept;

    /** Whether the kind generated the address. */
    bool ZhasGraphAddress(int kind, juce::int32 address) const;

    //==============================================================================
    // Re-targeting: the base's parameters first, then the generated identities.
    void ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables) override;
    void ZsetDSPType(int type) override;
    void ZsetDevicePermID(juce::uint16 permId) override;
    void ZsetModuleID(juce::uint16 moduleId) override;

    /** A full refresh from every proxy. */
    void ZrefreshFromProxy() override;

    /** Every proxy on line without a value yet reads it from the device (maker's DSP parameters
        only), each proxy once. */
    void ZreadValueFromNetwork() override;

    /** Every proxy is left: listener roles, one use per identity; the lists emptied. */
    void ZreleaseDSPProxies() override;

    /** The proxy of every generated identity, then a full refresh and the connection. False
        (logged) when a proxy cannot be had; those taken stay. */
    bool zremapAllDSPProxy() override;

    /** The same after moving the control's parameters and every generated identity to the device. */
    bool zremapAllDSPProxyToNewDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable) override;

    /** A proxy's change message (on line): the connection, then the value of the one instance
        with its address; with no proxy, every instance from its proxy. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The bound module's value changed (off line): the first instance with the address, or every
        instance with `allValues`. */
    void ZcurrentValueUpdatedHandler(juce::int32 address, bool allValues) override;

    /** The bound module's band count changed: the graph follows and reads every value again. */
    void ZfrequencyCountChangedHandler(int count) override;

    /** Binding also follows the module's resource changes, through which band rows report. */
    void ZbindModule(ZCompilableComponent* module) override;
    void ZunbindModule() override;

    /** The bound module's resources changed, which is how a change of its band count through its
        band rows reaches the graph: answered as a count change. */
    void ZmoduleResourceChangedHandler(ZBaseObject* block) override;

private:
    using IdentityList = std::vector<std::unique_ptr<ZDSPZanvorParameterID>>;

    static int zslotIndex(int kind, int slot) noexcept { return kind * numSlots + slot; }

    void zclearKind(int kind);
    void zleaveProxies(const std::vector<ZDSPProxy*>& left);
    bool zholdsProxy(const ZDSPProxy* proxy) const;
    bool zallProxiesUsable() const;
    bool zholdsAnyProxy() const;

    /** Stores a value by the store rule; whether anything changed. */
    bool zstoreValue(int kind, int slot, int instance, const juce::var& value);
    void zsetValueForms(int kind, int slot, int instance, int raw);
    void ztellGraphValuesChanged(int kind);

    template <typename Change>
    void zforEachIdentity(Change&& change);

    std::array<juce::uint8, numKinds> bandCounts {};
    std::vector<int> rawValues;
    std::vector<juce::MemoryBlock> dataValues;
    std::vector<double> realValues;
    std::vector<double> displayValues;
    std::vector<juce::String> valueTexts;
    std::array<IdentityList, numKinds * numSlots> identities;
    std::array<std::unordered_set<juce::int32>, numKinds> addressSets;
    std::array<juce::Array<ZDSPProxy*>, numKinds * numSlots> proxyLists;
    std::array<ZParameterDefinition*, numKinds * numSlots> slotDefinitions {};

    ZCriticalSection graphListenerLock; // message thread only, so never contended
    ZListenerList<ZControlGraphComponentListener> graphListeners { graphListenerLock };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlGraphComponent)
};
