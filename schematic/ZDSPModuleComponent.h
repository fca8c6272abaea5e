#pragma once

#include "schematic/ZCompilableComponent.h"
#include "schematic/ZDSP3rdPartyControlList.h"

class ZUniqueName;

/** Every block on a DSP schematic: signal-processing, IO, option-card and feedback modules derive
    from it. Adds to the compilable block the band or output count of a multi-frequency module
    (NUM_FRQ, which is also the aux dimension of its values), a validity flag, the module's optional
    3rd-party control list, its own listeners, the COMPONENT element and the buffer operations that
    take audio (point kind 0) and logic (kinds 1 and 6) buffers from the compile's current
    allocators.

    Owns its 3rd-party list (and, through the base, its values, presets and editing attributes);
    the listeners are not owned. Message thread only. */
class ZDSPModuleComponent : public ZCompilableComponent
{
public:
    static constexpr const char* elementTag = "COMPONENT";
    /** More entries than any device takes; a file asking for more bands is clamped to it. */
    static constexpr int maxFrequencyCount = 32;
    static constexpr int thirdPartyLimitDSPType0 = 100;
    static constexpr int thirdPartyLimit = 1000;
    static constexpr int thirdPartyListId = 230003;
    static constexpr int editingAttributesId = 231002;
    /** The DSP module's bit in the component kind mask (device components use 0x1). */
    static constexpr juce::uint32 dspModuleKind = 0x2;

    /** Module types with rows of their own. */
    static constexpr int firFilterType = 65;
    static constexpr int customFIRFilterType = 66;
    static constexpr int roomCombinerType = 125;
    static constexpr int echoCancellerType = 151;
    /** The binary module-level parameter that holds a custom FIR filter's coefficients. */
    static constexpr int coefficientParameter = 6;

    ZDSPModuleComponent();
    ~ZDSPModuleComponent() override;

    /** Valid, no 3rd-party list, the base initialisation, the DSP module kind bit, the DSP point
        tags; a multi-frequency definition's smallest band choice becomes the frequency count. */
    void ZobjectInitialize() override;

    /** The base clone; a DSP module target also takes the valid flag, the frequency count and a copy
        of the 3rd-party list (or loses its own). */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The base load, then the first DSP_3RDPARTY_LIST child; a list that does not load fails the
        module. */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** The module attributes, DSP_TYPE, NUM_FRQ (clamped, with a log line, to 0 .. the definition's
        largest band choice and never above 32, as it sizes the value list) and INVALID ("TRUE"). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** "\n<COMPONENT", the base body, the 3rd-party list, "\n</COMPONENT>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return elementTag; }

    /** The base attributes, NUM_FRQ, and INVALID="TRUE" only for an invalid module. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The module rows, then the band rows of multi-frequency modules (12, 168 or 180 to 182) and
        the configuration button of the echo canceller (211). */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The module rows; 12, 168 and 180 set the frequency count, regenerate the values and tell the
        listeners. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    juce::String ZgetDefinitionName() const override;

    /** Audio buffers for point kind 0, logic buffers for kinds 1 and 6; the counters rise to the
        highest id handed out. An exhausted allocator gives 0xFFFF and the counter becomes 0xFFFF,
        which no real buffer reaches: the compile reads that as the failure. Other kinds are logged
        and get 0. */
    juce::uint16 ZgetNextIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    void ZreleaseIOBuffer(int pointKind, juce::uint16 buffer) override;
    juce::uint16 ZgetEmptyInputIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    juce::uint16 ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override;

    /** 2 (binary data) for value kind 4, else 0 (DSP). */
    int ZgetParamProcessorKind(int valueType) const override { return valueType == 4 ? 2 : 0; }

    /** The DSP editing attributes (231002), made on first use. */
    ZComponentEditingAttributes* ZgetEditingAttributes() override;

    /** IO modules give their physical channel counts and card modules their first channel; -1, -1
        and 0 here. */
    virtual int ZgetPhysicalInputCount() const { return -1; }
    virtual int ZgetPhysicalOutputCount() const { return -1; }
    virtual int ZgetChannelOffset() const { return 0; }

    //==============================================================================
    /** A fresh 3rd-party list (the old one deleted), limited to 100 entries for DSP type 0 and 1000
        otherwise. */
    void Zcreate3rdPartyList();
    ZDSP3rdPartyControlList* Zget3rdPartyList() const noexcept { return thirdPartyList.get(); }
    /** A copied module starts without 3rd-party entries: they are bound to the original. */
    void Zdrop3rdPartyList() noexcept { thirdPartyList.reset(); }

    /** Ask the owning device (up the parent chain) to expose or withdraw a parameter; -1 withdraws
        all of the module's. False when no owner answers. */
    bool ZrequestAdd3rdPartyConfig(juce::int32 address, const juce::String& name);
    bool ZrequestRemove3rdPartyConfig(juce::int32 address);

    /** The device's side: add or rename an exposure (the list made when missing), or remove one or
        all (-1); the device's name table and count are passed in. Marks the module modified. */
    bool Zadd3rdPartyConfig(juce::int32 address, const juce::String& name, ZUniqueName& names, int& count);
    bool Zremove3rdPartyConfig(juce::int32 address, ZUniqueName& names, int& count);

    void Zcollect3rdPartyNames(ZUniqueName& names) const;
    void Zcount3rdPartyEntries(int& total) const;
    bool Zhas3rdPartyEntries() const;
    bool Zget3rdPartyControlName(juce::int32 address, juce::String& name) const;

    //==============================================================================
    /** Listeners to the module's resource changes (no null, no duplicate). */
    void ZaddDSPModuleListener(ZModuleComponentListener* listener);
    void ZremoveDSPModuleListener(ZModuleComponentListener* listener);

    /** Ask the definition; a refusal marks the module invalid. False without a definition. */
    bool ZcheckSampleRate(int rateIndex);
    bool ZcheckProcessor(const juce::String& processorName);

    bool ZisValid() const noexcept { return valid; }
    void ZsetValid(bool flag) noexcept { valid = flag; }
    int ZgetFrequencyCount() const noexcept { return frequencyCount; }

    /** Whether the device the schematic is checked against runs the module. A run-time flag, never
        saved: true until a check of the schematic finds the module unsupported, renewed by every
        such check. A change sends a change message, so the module's views repaint. */
    bool ZisSupported() const noexcept { return supported; }
    void ZsetSupported(bool flag);

    /** The FIR length setting of a FIR filter: the band choice of row 180, which the module keeps
        as its frequency count (0 to 12 on every device). */
    int ZgetFIRLengthSetting() const noexcept { return frequencyCount; }

    /** Stores the count as frequency and aux count. */
    void ZsetFrequencyCount(int count) noexcept;

    /** Labels an existing point and tells the views; an index beyond the points is ignored. */
    void ZsetInputPointLabel(int index, const juce::String& text);
    void ZsetOutputPointLabel(int index, const juce::String& text);

    /** 1 for a signal source, 0 for another module, 99 without a DSP module definition. */
    int ZisSignalSource() const;

    /** A parameter's raw limits, the same scaled by its precision, and its unit; zeros and an empty
        unit when it is not defined. False then. */
    bool ZgetParameterRange(int parameter, double& realMaximum, double& realMinimum, int& rawMaximum, int& rawMinimum,
                            juce::String& unit) const;
    juce::String ZgetParameterName(int parameter) const;

    /** Preset `to` becomes a copy of preset `from`, or is deleted when `from` is out of range,
        missing or empty. False for `to` above 199. */
    bool ZcopyPreset(int from, int to);

    /** Applies the copy buffer to the current values when it came from a block of the same kind and
        layout; tells the listeners and marks the module modified. */
    bool ZpasteParameters();

    /** Stores a data block (FIR coefficients are type 6, echo-canceller configurations type 41) as
        the binary module-level value of the parameter of that number; false when the definition
        has no such parameter. */
    bool ZimportConfigData(int dataType, const juce::MemoryBlock& data);

protected:
    /** The value-list regeneration after a band-count change, then the resource listeners (and,
        with `tellCountListeners`, the value listeners the new count), last registered first. */
    void zapplyFrequencyCount(int count, bool tellCountListeners);

    /** Tells the module's own listeners that its resource use changed, last registered first. */
    void znotifyResourceChanged();

private:
    int zboundedFrequencyCount(int count) const;
    void zlabelPoint(ZIO* point, const juce::String& text);

    int frequencyCount = 0;
    std::unique_ptr<ZDSP3rdPartyControlList> thirdPartyList;
    bool valid = true;
    bool supported = true;
    juce::Array<ZModuleComponentListener*> dspListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPModuleComponent)
};
