#pragma once

#include "thirdparty/protocol/ZGenericHardcodedKeys.h"

#include <juce_core/juce_core.h>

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
