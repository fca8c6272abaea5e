#pragma once

#include <juce_core/juce_core.h>

/** What the network view panel asks of the program: the main window builds a new project from
    the devices the user selected. Message thread only. */
class ZNetworkViewPanelListener
{
public:
    virtual ~ZNetworkViewPanelListener() = default;

    /** The 64-bit ids of the selected tiles' devices in selection order; 0 stands for a tile
        whose device (or its proxy) is gone. Never empty. */
    virtual void ZcreateProjectFromDevicesRequest(const juce::Array<juce::int64>& deviceIds) = 0;
};
