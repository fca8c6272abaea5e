#pragma once

#include <juce_core/juce_core.h>

/** Where a parameter's module is: the found device (its 64-bit physical id and the perm id of its
    project device; 0 = not set), the module's number in its schematic and its definition name.
    A plain value part of the parameter identities. */
struct ZDSPModuleAddress
{
    juce::int64 devicePhysicalId = 0;
    juce::uint16 devicePermId = 0;
    juce::uint16 moduleId = 0;
    juce::String moduleName;

    /** Both names non-empty and equal (case-sensitive), and the same device and module numbers: a
        module without a name is equal to no other. */
    bool ZisEqual(const ZDSPModuleAddress& other) const noexcept;

    /** Reads the older form (MOD_DEF_NAME, MOD_ID, DEV_ID; physical id 0) when MOD_DEF_NAME is set,
        else MN, MID, DEVICE_PHYSICAL_ID (unsigned decimal), DEVICE_PERM_ID. Numbers are cut to the
        field's width; missing ones are 0. Always true. */
    bool ZloadXMLAttribute(const juce::XmlElement& element);

    /** MN (escaped) always; MID, DEVICE_PHYSICAL_ID (unsigned decimal) and DEVICE_PERM_ID when not
        0. False when the stream refuses a write. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const;

    /** Whether an element holds the older key form. */
    static bool ZisOlderForm(const juce::XmlElement& element);

    /** A module name from a device field: at most 8 bytes, ending at a NUL or 0xFF byte, one
        character per byte (Latin-1). Reads no byte beyond those 8. */
    static juce::String ZnameFromBytes(const char* bytes);

    static constexpr int maximumNameBytes = 8;
};
