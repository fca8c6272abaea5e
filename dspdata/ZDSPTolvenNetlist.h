#pragma once

#include "dspdata/ZDSPCardFamilyNetlist.h"

/** The netlist image of a Tolven processor: one to three 8 KiB cores, 1024 modules per core. */
class ZDSPTolvenNetlist : public ZDSPCardFamilyNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolvenNetlist>;

    ZDSPTolvenNetlist();
    ~ZDSPTolvenNetlist() override;
};
