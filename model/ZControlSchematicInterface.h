#pragma once

#include <juce_core/juce_core.h>

#include <map>

class ZAttributeValueList;

/** What the project asks of its control schematic, whose class lives in a folder above the
    project's: the check before every save and the compile for the controller device. The control
    schematic implements it; the project reaches it only through it. Message thread only. */
class ZControlSchematicInterface
{
public:
    /** 64-bit device id by device component id. */
    using DeviceIDTable = std::map<juce::uint16, juce::uint64>;
    /** The device's key values (not owned) by device component id. */
    using DeviceValueTable = std::map<juce::uint16, const ZAttributeValueList*>;

    virtual ~ZControlSchematicInterface() = default;

    /** Orders the blocks and assigns their buffers as a compile would, with allocators of its own.
        False, with error level 2 and a line appended to the text, when the blocks cannot all be
        placed (a loop). */
    virtual bool ZcheckControlSchematic(int& errorLevel, juce::String& errorText) = 0;

    /** Compiles the schematic: binds the blocks' parameters to the devices of the tables, numbers
        the blocks in run order, records the highest buffer and the drivers used, and writes the
        compiled document to the file. The text out is exactly what the file received (empty on
        failure). */
    virtual bool ZcompileProjectControlSchematic(const juce::File& file, const DeviceIDTable& deviceIds,
                                                 const DeviceValueTable& deviceKeyLists, juce::String& textOut,
                                                 int& errorLevel, juce::String& errorText) = 0;

    /** For every block bound to a generic identity of a device in the table: that device's
        protocol or driver number. */
    virtual void ZbindGenericProtocolNumbers(const std::map<juce::uint16, int>& protocolsByDevice) = 0;
};
