#pragma once

#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "net/ZNetworkTimerListener.h"
#include "net/ZNetworkTiming.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/** What the network tests share: short timings, ticks delivered by hand, the program's interface
    list narrowed to the test namespace, and the message capture read back.

    Device-facing tests run inside the private namespace of the test command (scripts/netns-run.sh):
    the program's side is 10.77.0.1, a device's side 10.77.0.2, and peers listen at the device's
    side only. */
namespace ZNetworkTest
{
/** The program's and a device's address inside the test namespace. */
inline constexpr const char* programAddress = "10.77.0.1";
inline constexpr const char* deviceAddress = "10.77.0.2";

/** The default timings with every wait cut so that a test that reaches one finishes quickly. */
ZNetworkTiming ZshortTiming();

/** A device identity of the type with the MAC, the device id of the MAC and the address. */
template <class Identity>
typename Identity::Ptr identityAt(const char* macText, const char* address)
{
    typename Identity::Ptr identity(new Identity());
    std::uint8_t mac[6] {}, ip[4] {};
    ZparseMACText(macText, mac);
    ZparseIPText(address, ip);
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(ZmacToInt64(mac));
    identity->ZsetIPAddress(ip);
    return identity;
}
} // namespace ZNetworkTest

/** Puts a timing set in force for its lifetime, then the previous one back. */
class ZScopedNetworkTiming final
{
public:
    explicit ZScopedNetworkTiming(const ZNetworkTiming& timing) : previous(ZsetNetworkTiming(timing)) {}
    ~ZScopedNetworkTiming() { ZsetNetworkTiming(previous); }

private:
    ZNetworkTiming previous;

    JUCE_DECLARE_NON_COPYABLE(ZScopedNetworkTiming)
};

/** Takes the process's network tick away for its lifetime, so that transport objects started
    meanwhile get no manager and tick only when the test delivers ticks by hand; a manager is made
    again on demand afterwards. */
class ZScopedHandTicksOnly final
{
public:
    ZScopedHandTicksOnly();
    ~ZScopedHandTicksOnly();

    JUCE_DECLARE_NON_COPYABLE(ZScopedHandTicksOnly)
};

/** Calls a listener's tick count times, as the timer manager would (on the calling thread, which
    should be the message thread). */
void ZdeliverNetworkTicks(ZNetworkTimerListener& listener, int count = 1);

/** Sets the program's interface list to the program's address in the test namespace only, for its
    lifetime (the namespace holds both ends, and the device's address must not count as ours). */
class ZScopedTestInterfaces final
{
public:
    ZScopedTestInterfaces();
    ~ZScopedTestInterfaces();

private:
    juce::StringArray previous;

    JUCE_DECLARE_NON_COPYABLE(ZScopedTestInterfaces)
};

/** Captures network messages into a temporary file for its lifetime and reads the records back. */
class ZTraceCapture final
{
public:
    struct Record
    {
        std::string kind; // "Send", "Re-S", "Recv", "Igno"
        std::string address;
        int port = 0;
        int length = 0;

        bool operator==(const Record&) const = default;
    };

    ZTraceCapture();
    ~ZTraceCapture();

    std::vector<Record> records() const;

private:
    ZTempFolder folder;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE(ZTraceCapture)
};

std::ostream& operator<<(std::ostream& out, const ZTraceCapture::Record& record);

/** Waits, without running the message loop, until the condition holds or the time is up (wall
    clock: only as a bound for something expected to happen soon). */
bool ZwaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

/** The voluntary context switches (each a wake-up after a wait) so far of this process's threads
    whose system name starts with the given thread name, as far as the system keeps names (15
    bytes); -1 when no thread carries that name. */
long ZthreadWakeUps(const juce::String& threadName);
/** The same summed over the threads that carry any of the names. */
long ZthreadWakeUps(const juce::StringArray& threadNames);

/** This process's live threads: system thread id and system name (15 bytes at most). */
std::map<int, juce::String> ZprocessThreads();

/** The processor time so far of this process's live threads whose system name starts with one of
    the given names (as above): a cost bound that other tests' leftover threads cannot spoil. */
double ZnamedThreadsCPUMilliseconds(const juce::StringArray& threadNames);
