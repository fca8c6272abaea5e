#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of a preset update button: what it does follows from its binding (in the panels that
    come with the program, parameter 6 of the processor's CPU module, for all devices) and from its
    view; it has no field of its own. Message thread only. */
class ZControlPresetUpdateComponent : public ZControlBaseComponent
{
public:
    ZControlPresetUpdateComponent() = default;

    /** No web form: it writes no entry, where the base's fields alone would leave the page's
        script without the entry they belong to. */
    bool ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&, int&) override { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlPresetUpdateComponent)
};
