#pragma once

#include "thirdparty/protocol/ZGenericHardcodedKeys.h"

#include <juce_core/juce_core.h>

#include <iterator>

/** How a received message of a generic protocol updates a parameter (PROCESS_PROXY, a child of an
    incoming MSG): which message field gives each key of the parameter identity (-1: the key keeps
    its value or takes a hard-coded one), which field gives the value, the bit mask and shift
    applied to the value, hard-coded keys, and whether a parameter proxy may be created for a value
    that no control shows. A plain record, owned by its message description; not guarded. */
class ZGenericProcessProxy
{
public:
    ZGenericProcessProxy() = default;

    /** Reads the element; missing attributes take their defaults, incomplete hard-coded keys are
        dropped. The owning message then sets the index to the element's position. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    /** Writes the element; false at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target a copy of this proxy; null does nothing. */
    void ZcopyTo(ZGenericProcessProxy* target) const;

    juce::uint8 ZgetIndex() const noexcept { return index; }
    void ZsetIndex(juce::uint8 newIndex) noexcept { index = newIndex; }

    const juce::Array<int>& ZgetKeyFields() const noexcept { return keyFields; }
    void ZsetKeyFields(const juce::Array<int>& newKeyFields) { keyFields = newKeyFields; }

    int ZgetValueField() const noexcept { return valueField; }
    void ZsetValueField(int newValueField) noexcept { valueField = newValueField; }

    bool ZgetCreateProxyIfNeeded() const noexcept { return createProxyIfNeeded; }
    void ZsetCreateProxyIfNeeded(bool create) noexcept { createProxyIfNeeded = create; }

    juce::uint8 ZgetValueBitMask() const noexcept { return valueBitMask; }
    void ZsetValueBitMask(juce::uint8 mask) noexcept { valueBitMask = mask; }

    juce::uint8 ZgetValueBitShift() const noexcept { return valueBitShift; }
    void ZsetValueBitShift(juce::uint8 shift) noexcept { valueBitShift = shift; }

    //==============================================================================
    // Editing. Key j of the parameter identity comes from message field KEY_FIELDS[j], or, when
    // that entry is -1, from the hard-coded entry of key number j.

    /** Gives KEY_FIELDS exactly n entries (new ones -1) and drops the hard-coded entries of key
        numbers n and above. */
    void ZresizeParamKeys(int numKeys);

    /** The same with one key per key parameter definition of the protocol. */
    template <typename Definitions>
    void ZresizeParamKeys(const Definitions& keyDefinitions)
    {
        ZresizeParamKeys((int) std::size(keyDefinitions));
    }

    /** Key j comes from the field at that position (-1: from none); its hard-coded entry goes.
        False when j is no key number. */
    bool ZsetParamKeyField(int keyNumber, int fieldIndex);

    /** Key j takes a hard-coded value: KEY_FIELDS[j] becomes -1 and the key's entry holds the text
        converted as a field's defined value of the field type is (the text's bytes for the text
        types), its width their number. False, with nothing changed, when j is no key number or
        the text gives no bytes. */
    bool ZsetHardcodedParamKey(int keyNumber, const juce::String& valueText, int fieldType);

    /** The hard-coded value of key j: true with its text (the characters for the text types, else
        blank-separated lower-case hex pairs), width and field type when KEY_FIELDS[j] is -1 and an
        entry for j exists; false otherwise. */
    bool ZgetHardcodedParamKey(int keyNumber, juce::String& valueText, int& width, int& fieldType) const;

    /** Key j comes from no field and has no hard-coded value. False when j is no key number. */
    bool ZclearParamKey(int keyNumber) { return ZsetParamKeyField(keyNumber, -1); }

    ZGenericHardcodedKeyList& ZgetHardcodedKeys() noexcept { return hardcodedKeys; }
    const ZGenericHardcodedKeyList& ZgetHardcodedKeys() const noexcept { return hardcodedKeys; }

private:
    juce::uint8 index = 0;
    juce::Array<int> keyFields;
    int valueField = 0;
    bool createProxyIfNeeded = false;
    juce::uint8 valueBitMask = 0;
    juce::uint8 valueBitShift = 0;
    ZGenericHardcodedKeyList hardcodedKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericProcessProxy)
};
