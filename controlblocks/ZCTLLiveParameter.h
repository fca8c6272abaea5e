#pragma once

#include "dspdata/ZUseCountedProxy.h"

#include <juce_core/juce_core.h>

/** The live value of one device parameter as a control IO block drives it, seen from below the
    proxies (the DSP proxy implements it). A holder keeps one use of it (ZUseCountedProxy) for as
    long as it keeps the pointer, so the proxies' clean-up never deletes one under it.

    The value is copied under the parameter's own lock and that lock is released again before
    the copy returns, so a holder never holds it while it sets a value. Any thread. */
class ZCTLLiveParameter : public ZUseCountedProxy
{
public:
    ~ZCTLLiveParameter() override = default;

    /** A copy of the current value, taken under the parameter's own lock. */
    virtual juce::var ZgetCurrentValue() const = 0;

    /** True while the device answers: only then are values sent. */
    virtual bool ZisOnline() const noexcept = 0;

    /** True once a value of the parameter has arrived from the device. */
    virtual bool ZhasValue() const noexcept = 0;

    /** Sends a new value to the device (without forcing a value equal to the current one); false
        when it could not be started. */
    virtual bool ZsetLiveValue(const juce::var& value) = 0;
};
