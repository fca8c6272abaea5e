#pragma once

#include <juce_core/juce_core.h>

/** One row of the bill of materials, filled by the objects of a project through
    ZComponent::ZfillBOMList: devices and system components give the item number, the name,
    manufacturer and model; their points give the input connection text; links and cables give the
    cable number and the cable's texts.

    A row holds copies of the texts, so it stays valid when the objects that filled it change or go.
    A row handed to ZfillBOMList with the add flag set is appended to the caller's row list, which
    then owns it. Plain data; message thread.
*/
struct ZBOMEntry
{
    /** Item number of the device row; -1 while the row is new. */
    int itemNumber = -1;

    /** Cable number (sub-item) of the row; -1 while new, below 1 means the row has no cable. */
    int cableNumber = -1;

    juce::String deviceName;
    juce::String manufacturer;
    juce::String model;
    juce::String deviceOptions;

    /** The input connection ("Input 3(Audio)"), or "None" for a device without connections. */
    juce::String inputConnection;

    juce::String wireType;
    juce::String cableId;
    juce::String cableLength;
    juce::String cableDescription;
};
