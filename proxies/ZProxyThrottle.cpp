#include "proxies/ZProxyThrottle.h"

ZProxyThrottle::ZProxyThrottle(int placesToOffer, int recheckInterval, int settleTime) noexcept
    : places(juce::jmax(1, placesToOffer)), recheckMs(juce::jmax(1, recheckInterval)), settleMs(juce::jmax(0, settleTime))
{
}

bool ZProxyThrottle::tryTake() noexcept
{
    const ZScopedLock sl(lock);
    if (held >= places)
        return false;

    ++held;
    return true;
}

bool ZProxyThrottle::ZtakePlace(const std::function<bool()>& shouldStop)
{
    while (! tryTake())
    {
        if (shouldStop && shouldStop())
            return false;

        juce::Thread::sleep(recheckMs);
    }

    if (settleMs > 0)
        juce::Thread::sleep(settleMs);

    return true;
}

void ZProxyThrottle::ZgivePlace() noexcept
{
    const ZScopedLock sl(lock);
    if (held > 0)
        --held;
}

int ZProxyThrottle::ZgetPlacesHeld() const noexcept
{
    const ZScopedLock sl(lock);
    return held;
}

ZProxyThrottle& ZProxyThrottle::ZgetTolvenDSPThrottle()
{
    static ZProxyThrottle throttle;
    return throttle;
}

ZProxyThrottle& ZProxyThrottle::ZgetKelbrandorDSPThrottle()
{
    static ZProxyThrottle throttle;
    return throttle;
}
