#pragma once

#include "definitions/ZObjectDefinitionLibrary.h"
#include "definitions/ZTolvenDeviceDefinition.h"

/** The Tolven devices and the devices of other makers, filled from two embedded files, and the
    device definitions that Lua driver files carry, installed or refreshed when a driver loads.

    A driver file may only carry ids of the driver range (4000000 to 5999999): it can never replace
    a built-in definition. Runs on the message thread.
*/
class ZTolvenDeviceDefinitionLibrary final : public ZObjectDefinitionLibrary
{
public:
    static constexpr int firstDriverID = 4000000;
    static constexpr int lastDriverID = 5999999;

    ZTolvenDeviceDefinitionLibrary() = default;

    bool zloadComponentDefinition(const juce::XmlElement& element) override;

    /** Re-reads one DEFINITION element into the definition of its id (made when there is none).
        False when the id is 0 or the element does not read. */
    bool ZreloadComponentDefinition(const juce::XmlElement& element);

    /** Installs or refreshes the device definitions of a Lua driver file (XML type 15; LIBRARY /
        DRIVER_DEF / DEFINITION). False when the file is missing, of another type or unparsable,
        when a definition has no id (the walk stops there) or an id outside the driver range (that
        one is skipped), or when one does not read; true for a file whose root is not ZANVOR. */
    bool ZreInstallLuaDriverDeviceXML(const juce::String& path);

    static bool ZisDriverID(int id) noexcept { return id >= firstDriverID && id <= lastDriverID; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTolvenDeviceDefinitionLibrary)
};
