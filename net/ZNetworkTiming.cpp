#include "net/ZNetworkTiming.h"

#include <mutex>

namespace
{
struct TimingStore
{
    std::mutex lock;
    ZNetworkTiming timing;
};

TimingStore& timingStore()
{
    static TimingStore instance;
    return instance;
}
} // namespace

ZNetworkTiming ZgetNetworkTiming()
{
    auto& s = timingStore();
    const std::lock_guard<std::mutex> guard(s.lock);
    return s.timing;
}

ZNetworkTiming ZsetNetworkTiming(const ZNetworkTiming& timing)
{
    auto& s = timingStore();
    const std::lock_guard<std::mutex> guard(s.lock);
    const auto previous = s.timing;
    s.timing = timing;
    return previous;
}
