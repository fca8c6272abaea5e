#pragma once

#include "model/ZBaseObject.h"
#include "schematic/ZModuleValue.h"
#include "schematic/detail/ZOwnedAddressMap.h"

#include <memory>
#include <vector>

class ZDSPModuleDefinition;

/** A numbered set of parameter values of one compilable block: stored presets 0 to 199, or 1000 for
    the block's current values. Values are keyed by their 32-bit address, at most one per address,
    in the framework's hash map: its walk is the order of the DSP_V elements written.

    Made by the factory (230000) with its block as parent and deleted by it; message thread only.
*/
class ZModulePreset : public ZBaseObject
{
public:
    static constexpr int currentValuesID = 1000;
    static constexpr int numStoredPresets = 200;

    ZModulePreset() = default;
    ~ZModulePreset() override = default;

    /** The base initialisation; preset number 0. */
    void ZobjectInitialize() override;

    /** The base part, then (for a ZModulePreset target) the number and a copy of every value, which
        a fresh target walks in the same order. A value whose address the target holds already is
        dropped, logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** ID, then every DSP_V child; a second value for one address is dropped with ZaddValue's log
        line (the first stays). The values of a fresh preset walk in document order, so a written
        preset reloads to the same bytes. Other children are ignored. True. */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** ID as an integer (default 0), taken without range check: the block checks it. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** "\n<PRESET", DEF_ID, ID, ">", the values in table order, "\n</PRESET>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    //==============================================================================
    /** Accepted when the number as u16 is below 200 or as i16 is 1000; otherwise logged, and the
        old number stays. */
    void ZsetPresetID(int number);
    juce::uint16 ZgetPresetID() const noexcept { return (juce::uint16) presetNumber; }

    /** Files the value under its address and takes it; a null value or a taken address is logged
        and refused, and the value stays with the caller. */
    bool ZaddValue(std::unique_ptr<ZModuleValue>& newValue);

    /** A new Zanvor value with the value's type and value (and its address when it is a Zanvor
        value), filed with ZaddValue. */
    bool ZaddValueCopy(const ZModuleValue& source);

    /** Deletes the value of an address; an absent address is logged, false. */
    bool ZremoveValue(juce::int32 address);

    /** Takes the value out of the table and hands it to the caller; null when absent. */
    std::unique_ptr<ZModuleValue> ZtakeValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                             juce::uint8 parameter);

    bool ZhasValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter) const;
    bool ZhasValueByAddress(juce::int32 address) const;

    /** Copies the stored variant; false when absent. */
    bool ZgetValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                   juce::var& result) const;
    bool ZgetValueByAddress(juce::int32 address, juce::var& result) const;

    /** The value object of an address, or null. */
    ZModuleValue* ZfindValue(juce::int32 address) const;

    /** Present: the value takes the variant (and its type); absent: a new value is added. */
    bool ZsetValue(juce::int32 address, const juce::var& newValue);
    bool ZsetValueByParts(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                          const juce::var& newValue);

    bool ZisEmpty() const noexcept { return values.isEmpty(); }
    int ZgetNumValues() const noexcept { return values.size(); }

    /** The addresses in table order. */
    juce::Array<juce::int32> ZgetAddresses() const;

    /** Deletes every value whose address the other preset lacks. */
    void ZremoveValuesNotIn(const ZModulePreset& other);

    /** Afterwards this preset holds exactly the other's addresses with equal values. */
    void ZcopyPreset(const ZModulePreset& other);

    /** Sets each of this preset's values in the target where the target holds the address; an
        address the target lacks is logged (as eight hex digits) and skipped. Never extends the
        target. */
    void ZapplyPreset(ZModulePreset& target) const;

    /** The number of Zanvor values of that parameter number whose value as an integer is 1. */
    int ZcountValuesSetToOne(int parameter) const;

    /** Lists the preset's values for a preset-data report: every Zanvor value with a DSP parameter
        definition gets its report fields filled from the arguments and the definition (each
        collection, so renames and changes show); those whose parameter is not MODTYPE 1 and not
        NO_PRESET are inserted into the sorted list (which holds the value objects). */
    void zcollectReportValues(juce::Array<ZModuleValue*>& list, const juce::String& groupText,
                              const juce::String& moduleName, const ZDSPModuleDefinition* moduleDefinition) const;

    /** Deletes every value. */
    void ZremoveAllValues();

private:
    void zaddValuesInWalkOrder(std::vector<std::unique_ptr<ZModuleValue>> ordered);
    static void zlogAddValueError();

    int presetNumber = 0;
    ZOwnedAddressMap<ZModuleValue> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZModulePreset)
};

/** The clipboard for copying the parameters of one module to another: a preset plus the identity
    of the module it was copied from. One instance serves the whole run (ZgetInstance); its content
    survives closing a project. */
class ZModuleParamCopyBuffer : public ZModulePreset
{
public:
    static ZModuleParamCopyBuffer& ZgetInstance();

    /** Deletes every value of the copy buffer and forgets its source. */
    static void ZclearAll();

    /** Records the source module's definition NAME and its NUM_IN, NUM_OUT and aux count. */
    void ZsetSource(const juce::String& definitionName, int numIn, int numOut, int auxCount);

    const juce::String& ZgetSourceDefinitionName() const noexcept { return sourceDefinitionName; }
    int ZgetSourceNumIn() const noexcept { return sourceNumIn; }
    int ZgetSourceNumOut() const noexcept { return sourceNumOut; }
    int ZgetSourceAuxCount() const noexcept { return sourceAuxCount; }

private:
    ZModuleParamCopyBuffer() = default;

    juce::String sourceDefinitionName;
    int sourceNumIn = 0;
    int sourceNumOut = 0;
    int sourceAuxCount = 0;
};
