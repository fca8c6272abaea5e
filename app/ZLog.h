#pragma once

#include <juce_core/juce_core.h>

/** The program log: one text file per run, "TolvenSystem.log" in the application data folder.

    A line is written when its level is at most the threshold (1 at every start) and writing is on.
    The log knows nothing of the settings: they tell it their application data folder and their
    LOG_TO_FILE whenever either changes (ZsetLogFolder, ZsetLogWriting); until then nothing is
    written. Texts follow the convention "Class::method: message". Any thread may log;
    each line is appended whole under a lock, so lines from several threads never interleave.
    Logging never throws and never shows anything to the user.
*/
enum ZLogLevel
{
    ZLOG_NONE = 0,
    ZLOG_ERROR = 1,
    ZLOG_WARNING = 2,
    ZLOG_INFO = 3,
    ZLOG_DEBUG = 4,
    ZLOG_TUNING = 5
};

/** Writes one line; text is zero-terminated UTF-8 (null writes an empty text). */
void ZwriteLog(int level, const char* text);

/** Writes one line from a framework string. */
void ZwriteLogString(int level, const juce::String& text);

/** The local time as "YYYY-MM-DD hh:mm:ss.mmm", as used in the log and the message traces. */
juce::String ZgetLogTimeStamp();

/** The folder the log file goes to (the application data folder). The file of a run already
    started stays until ZrestartLogFile. */
void ZsetLogFolder(const juce::String& folderPath);

/** Whether lines are written (LOG_TO_FILE). Any thread. */
void ZsetLogWriting(bool shouldWrite);

/** Makes sure this run's log file exists; does nothing while writing is off. */
void ZopenLogFile();

/** The seven-character name of a level ("ERROR  "), or an empty text outside 0..5. */
const char* ZgetLogLevelName(int level);

/** The highest level that is written. Starts at 1 in every run and is not saved. */
int ZgetLogThreshold();
void ZsetLogThreshold(int level);

/** The log file of this run (its path even before it is created). */
juce::File ZgetLogFile();

/** Forgets this run's log file, so that the next line starts a fresh one. For tests, and for a
    change of the application data folder. */
void ZrestartLogFile();
