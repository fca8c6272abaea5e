#include "ZGenericTestSupport.h"

#include <pthread.h>
#include <time.h>

double ZcpuMillisecondsOf(const juce::Thread& thread)
{
    const auto id = thread.getThreadId();
    clockid_t clock {};
    timespec used {};
    if (id == nullptr || pthread_getcpuclockid(reinterpret_cast<pthread_t>(id), &clock) != 0
        || clock_gettime(clock, &used) != 0)
        return 0.0;
    return double(used.tv_sec) * 1000.0 + double(used.tv_nsec) / 1.0e6;
}
