#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <functional>

/** Limits how many design downloads (netlist, preset and schematic loads) the DSP proxies of one
    family run at once. A download takes a place before it starts and gives it back when it ends.

    Taking a place re-checks every 20 ms until fewer than 50 places are held, takes one, then waits a
    further 20 ms so that downloads start spread out. Giving a place back never takes the count
    below 0. One throttle exists for the Tolven DSP proxies and one for the Kelbrandor DSP proxies;
    any thread may use them (each guards its count with its own lock).
*/
class ZProxyThrottle
{
public:
    static constexpr int defaultPlaces = 50;
    static constexpr int defaultRecheckMs = 20;
    static constexpr int defaultSettleMs = 20;

    explicit ZProxyThrottle(int places = defaultPlaces, int recheckMs = defaultRecheckMs,
                            int settleMs = defaultSettleMs) noexcept;

    /** Takes a place, waiting while all are held. The wait ends without a place (false) as soon as
        shouldStop answers true, so a stopping thread is never held here. */
    bool ZtakePlace(const std::function<bool()>& shouldStop = {});

    void ZgivePlace() noexcept;

    int ZgetPlacesHeld() const noexcept;

    static ZProxyThrottle& ZgetTolvenDSPThrottle();
    static ZProxyThrottle& ZgetKelbrandorDSPThrottle();

private:
    bool tryTake() noexcept;

    const int places;
    const int recheckMs;
    const int settleMs;
    mutable ZCriticalSection lock;
    int held = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProxyThrottle)
};
