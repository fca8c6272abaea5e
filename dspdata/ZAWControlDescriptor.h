#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What an Audio Weaver design says about one control of a Kelbrandor module: the instance, the
    (sub-)module and control names, the control's handle and mask in the design and the element
    offset of a control that has several. Written as attributes of KELBRANDOR_CONTROL.

    The control key is the 32-bit text hash of "INST/MOD/CTL_NAME/HANDLE/MASK/OFFSET" (numbers in
    decimal). Every key the descriptor produces is recorded with its fields in five lookup tables,
    so a key met later can be turned back into the control. Not copyable (the tables); ZcopyFrom
    copies the six fields only. No lock: the holder guards it. */
class ZAWControlDescriptor
{
public:
    ZAWControlDescriptor() = default;

    juce::uint8 instance = 0;
    juce::String moduleName;
    juce::String controlName;
    juce::uint32 handle = 0;
    juce::uint32 mask = 0;
    juce::uint8 offset = 0;

    /** The six fields; neither the tables nor the cached control key. */
    void ZcopyFrom(const ZAWControlDescriptor& other);

    /** The six fields equal, texts exactly. */
    bool ZisEqual(const ZAWControlDescriptor& other) const noexcept;

    /** Computes, caches and records the control key of the current fields. */
    juce::int32 ZupdateControlKey();

    /** The cached control key; computed by ZupdateControlKey while there is none. */
    juce::int32 ZgetControlKey();

    /** The fields a recorded control key stood for when it was last produced. */
    struct Recorded
    {
        juce::String moduleName, controlName;
        juce::uint32 handle = 0, mask = 0;
        juce::uint8 offset = 0;
    };
    std::optional<Recorded> ZfindControlKey(juce::int32 key) const;

    /** INST and OFFSET (decimal, cut to 8 bits), MOD and CTL_NAME, HANDLE and MASK (hexadecimal);
        missing attributes give 0 or empty. Always true. */
    bool ZloadXMLAttribute(const juce::XmlElement& element);

    /** INST, MOD, CTL_NAME (escaped), HANDLE and MASK as "0x%08x", OFFSET; false when the stream
        refuses a write. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const;

    static constexpr juce::int32 keyNotComputed = -1;

private:
    juce::HashMap<int, juce::String> moduleNames;
    juce::HashMap<int, juce::String> controlNames;
    juce::HashMap<int, juce::uint32> handles;
    juce::HashMap<int, juce::uint32> masks;
    juce::HashMap<int, juce::uint8> offsets;
    juce::int32 cachedControlKey = keyNotComputed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAWControlDescriptor)
};
