#include "dante/ZDanteTiming.h"

#include "platform/ZCriticalSection.h"

namespace
{
struct SharedDanteTiming
{
    ZCriticalSection lock;
    ZDanteTiming timing;
};

SharedDanteTiming& sharedDanteTiming()
{
    static SharedDanteTiming shared;
    return shared;
}
} // namespace

ZDanteTiming ZgetDanteTiming()
{
    auto& shared = sharedDanteTiming();
    const ZScopedLock guard(shared.lock);
    return shared.timing;
}

void ZsetDanteTiming(const ZDanteTiming& timing)
{
    auto& shared = sharedDanteTiming();
    const ZScopedLock guard(shared.lock);
    shared.timing = timing;
}
