#pragma once

#include <juce_core/juce_core.h>

class ZBaseObject;

/** What a compilable block tells the controls bound to it and its schematic: a current value
    changed, its band count changed, its resources must be recomputed. A block holds its listeners
    without owning them; all calls come on the message thread. */
class ZModuleComponentListener
{
public:
    virtual ~ZModuleComponentListener() = default;

    /** One current value changed (its address), or all of them (allValues set, address 0). */
    virtual void ZcurrentValueUpdatedHandler(juce::int32 address, bool allValues) = 0;

    /** The DSP module's number of frequency bands changed. */
    virtual void ZfrequencyCountChangedHandler(int count) = 0;

    /** The module's resource figures must be recomputed. */
    virtual void ZmoduleResourceChangedHandler(ZBaseObject* block) = 0;

    /** The name the control views use for ZfrequencyCountChangedHandler. */
    void ZbandCountChangedHandler(int count) { ZfrequencyCountChangedHandler(count); }
};
