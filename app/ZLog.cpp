#include "app/ZLog.h"

#include "platform/ZCriticalSection.h"

#include <atomic>
#include <cstdio>

namespace
{
constexpr const char* logFileName = "TolvenSystem.log";

struct LogState
{
    ZCriticalSection lock;
    juce::String folder; // guarded by the lock
    juce::File file;
    bool opened = false;
    std::atomic<int> threshold { ZLOG_ERROR };
    std::atomic<bool> writing { false };
};

LogState& getLogState()
{
    static LogState state;
    return state;
}

// Called with the lock held.
juce::File logFileInFolderLocked(const LogState& state)
{
    return juce::File(state.folder + "/" + logFileName);
}

// Called with the lock held.
void openLogFileLocked(LogState& state)
{
    if (state.opened || ! state.writing.load())
        return;

    state.file = logFileInFolderLocked(state);
    state.opened = true;

    if (state.file.exists())
        state.file.deleteFile();

    state.file.create();
}

juce::String toCrLf(const juce::String& text)
{
    return text.replace("\n", "\r\n");
}
} // namespace

const char* ZgetLogLevelName(int level)
{
    static constexpr const char* names[] = { "NONE   ", "ERROR  ", "WARNING", "INFO   ", "DEBUG  ", "TUNING " };
    return (level >= 0 && level < 6) ? names[level] : "";
}

int ZgetLogThreshold()
{
    return getLogState().threshold.load();
}

void ZsetLogThreshold(int level)
{
    getLogState().threshold.store(level);
}

juce::String ZgetLogTimeStamp()
{
    const auto now = juce::Time::getCurrentTime();
    char text[64];
    std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d.%03d",
                  now.getYear(), now.getMonth() + 1, now.getDayOfMonth(),
                  now.getHours(), now.getMinutes(), now.getSeconds(), now.getMilliseconds());
    return text;
}

void ZopenLogFile()
{
    auto& state = getLogState();
    const ZScopedLock sl(state.lock);
    openLogFileLocked(state);
}

void ZwriteLogString(int level, const juce::String& text)
{
    auto& state = getLogState();
    if (level > state.threshold.load())
        return;

    if (! state.writing.load())
        return;

    const auto line = toCrLf(ZgetLogTimeStamp() + " *" + ZgetLogLevelName(level) + "* " + text + "\n");

    const ZScopedLock sl(state.lock);
    openLogFileLocked(state);

    // Written through to the system when the stream closes, so the line outlives a crash of the
    // program; no flush, which syncs the disk: the message thread logs, and must not wait on it.
    juce::FileOutputStream out(state.file);
    if (out.openedOk())
        out.write(line.toRawUTF8(), line.getNumBytesAsUTF8());
}

void ZwriteLog(int level, const char* text)
{
    if (level > getLogState().threshold.load())
        return;

    ZwriteLogString(level, juce::String::fromUTF8(text != nullptr ? text : ""));
}

juce::File ZgetLogFile()
{
    auto& state = getLogState();
    const ZScopedLock sl(state.lock);
    return state.opened ? state.file : logFileInFolderLocked(state);
}

void ZsetLogFolder(const juce::String& folderPath)
{
    auto& state = getLogState();
    const ZScopedLock sl(state.lock);
    state.folder = folderPath;
}

void ZsetLogWriting(bool shouldWrite)
{
    getLogState().writing.store(shouldWrite);
}

void ZrestartLogFile()
{
    auto& state = getLogState();
    const ZScopedLock sl(state.lock);
    state.opened = false;
    state.file = juce::File();
}
