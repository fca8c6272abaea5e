#include "platform/ZPlatformTime.h"

#include <chrono>

std::int64_t ZmonotonicMilliseconds() noexcept
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t ZtimeGetTime() noexcept
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ZmonotonicMilliseconds()));
}
