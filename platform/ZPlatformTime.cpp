#include "platform/ZPlatformTime.h"

#include <chrono>
#include <ctime>

std::int64_t ZmonotonicMilliseconds() noexcept
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t ZtimeGetTime() noexcept
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ZmonotonicMilliseconds()));
}

double ZthreadCPUMilliseconds() noexcept
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}
