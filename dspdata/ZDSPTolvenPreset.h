#pragma once

#include "dspdata/ZDSPSegmentPreset.h"

class ZDSPZanvorParameterID;

/** The preset image of a Tolven device. */
class ZDSPTolvenPreset : public ZDSPSegmentPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolvenPreset>;

    ZDSPTolvenPreset() : ZDSPSegmentPreset("ZDSPTolvenPreset") {}

    /** Reads the value segment of slot n at bufferIndex (an offset into the value data), which
        moves past it: the identity is set from the segment's path and the preset's device id. */
    bool ZobtainParamIDAndDateFromBuffer(int n, juce::uint32& bufferIndex, ZDSPZanvorParameterID& identity, int& value);
};
