#pragma once

#include "thirdparty/protocol/ZGenericHardcodedKeys.h"

#include <juce_core/juce_core.h>

/** The hard-coded parameter keys of a proxy field (FIELD_PROXY, a child of a FIELD whose IS_PROXY
    is true). For each proxy field of a parameter's write message, the parameter proxy builds an
    identity equal to the parameter's own with each key named here replaced by its value. A plain
    record, owned by its field; not guarded. */
class ZGenericFieldProxy
{
public:
    ZGenericFieldProxy() = default;

    /** Reads the HARDCODE_PARAM_ID children; incomplete entries are dropped. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    /** Writes the element, even when it holds no entry; false at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target a copy of this proxy; null does nothing. */
    void ZcopyTo(ZGenericFieldProxy* target) const;

    /** Forgets every entry. */
    void ZclearValues() noexcept { hardcodedKeys.Zclear(); }

    ZGenericHardcodedKeyList& ZgetHardcodedKeys() noexcept { return hardcodedKeys; }
    const ZGenericHardcodedKeyList& ZgetHardcodedKeys() const noexcept { return hardcodedKeys; }

private:
    ZGenericHardcodedKeyList hardcodedKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericFieldProxy)
};
