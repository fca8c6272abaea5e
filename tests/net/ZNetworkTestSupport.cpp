#include "ZNetworkTestSupport.h"

#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "net/ZNetworkTimerManager.h"

#include <ostream>
#include <regex>

ZNetworkTiming ZNetworkTest::ZshortTiming()
{
    ZNetworkTiming timing;
    timing.watchdogStopLimitMs = 2000;
    timing.cleanupIdleWaitMs = 20;
    timing.threadStopLimitMs = 2000;
    timing.connectTimeoutMs = 1000;
    timing.readStepMs = 5;
    // Long enough for a loaded machine to deliver a reply; tests of the time-out shorten it more.
    timing.replyWaitMs = 3000;
    timing.stopPollMs = 10;
    timing.tolvenPeriodicMs = 300;
    timing.tolvenPeriodicReplyWaitMs = 500;
    timing.tolvenPeriodicAlignMs = 20;
    timing.tolvenBusyRetryMs = 100;
    timing.quarvineBusyRetryMs = 100;
    timing.clientThreadStopLimitMs = 2000;
    timing.onlineReadRetryMs = 50;
    timing.samplingRateClearWaitMs = 100;
    return timing;
}

ZScopedHandTicksOnly::ZScopedHandTicksOnly()
{
    ZNetworkTimerManager::ZshutdownInstance();
}

ZScopedHandTicksOnly::~ZScopedHandTicksOnly()
{
    ZNetworkTimerManager::ZallowRestart();
}

void ZdeliverNetworkTicks(ZNetworkTimerListener& listener, int count)
{
    for (int i = 0; i < count; ++i)
        listener.ZnetworkTimerCallback();
}

ZScopedTestInterfaces::ZScopedTestInterfaces() : previous(ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses())
{
    ZSystemSettings::Zget().ZsetNetworkInterfaceAddresses({ ZNetworkTest::programAddress });
}

ZScopedTestInterfaces::~ZScopedTestInterfaces()
{
    ZSystemSettings::Zget().ZsetNetworkInterfaceAddresses(previous);
}

ZTraceCapture::ZTraceCapture() : file(folder.ZgetChildFile("capture.txt"))
{
    ZstartMessageCapture(file);
}

ZTraceCapture::~ZTraceCapture()
{
    ZstopMessageCapture();
}

std::vector<ZTraceCapture::Record> ZTraceCapture::records() const
{
    static const std::regex head(R"re(->\[ *\d+\](Send|Re-S|Recv|Igno) +(\S+): *(\d+):? \[ *(\d+)\])re");
    std::vector<Record> found;
    const auto content = ZreadFileBytes(file);
    for (auto it = std::sregex_iterator(content.begin(), content.end(), head); it != std::sregex_iterator(); ++it)
        found.push_back({ (*it)[1].str(), (*it)[2].str(), std::stoi((*it)[3].str()), std::stoi((*it)[4].str()) });
    return found;
}

std::ostream& operator<<(std::ostream& out, const ZTraceCapture::Record& record)
{
    return out << record.kind << " " << record.address << ":" << record.port << " [" << record.length << "]";
}

bool ZwaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep(2);
    }
    return true;
}

namespace
{
// Calls visit with the /proc folder of each thread of this process whose system name starts with
// one of the given names, as far as the system keeps names (15 bytes); returns how many matched.
int ZforEachThreadNamed(const juce::StringArray& threadNames, const std::function<void(const juce::File&)>& visit)
{
    juce::StringArray systemNames;
    for (const auto& name : threadNames)
        systemNames.add(juce::String::fromUTF8(name.toRawUTF8(), juce::jmin(15, (int) name.getNumBytesAsUTF8())));
    int matched = 0;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        const auto comm = task.getChildFile("comm").loadFileAsString();
        for (const auto& systemName : systemNames)
        {
            if (comm.startsWith(systemName))
            {
                ++matched;
                visit(task);
                break;
            }
        }
    }
    return matched;
}
} // namespace

long ZthreadWakeUps(const juce::String& threadName)
{
    return ZthreadWakeUps(juce::StringArray(threadName));
}

long ZthreadWakeUps(const juce::StringArray& threadNames)
{
    long total = 0;
    const auto matched = ZforEachThreadNamed(
        threadNames,
        [&](const juce::File& task)
        {
            for (const auto& line : juce::StringArray::fromLines(task.getChildFile("status").loadFileAsString()))
                if (line.startsWith("voluntary_ctxt_switches:"))
                    total += line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
        });
    return matched == 0 ? -1 : total;
}

std::map<int, juce::String> ZprocessThreads()
{
    std::map<int, juce::String> threads;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        threads[task.getFileName().getIntValue()] = task.getChildFile("comm").loadFileAsString().trim();
    return threads;
}

double ZnamedThreadsCPUMilliseconds(const juce::StringArray& threadNames)
{
    double total = 0.0;
    ZforEachThreadNamed(threadNames,
                        [&](const juce::File& task)
                        {
                            // The first figure is the time on a processor in nanoseconds, finer than the clock ticks of "stat".
                            total += double(task.getChildFile("schedstat")
                                                .loadFileAsString()
                                                .upToFirstOccurrenceOf(" ", false, false)
                                                .getLargeIntValue())
                                / 1.0e6;
                        });
    return total;
}
