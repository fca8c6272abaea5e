#pragma once

/** The check that documents change on the message thread only.

    ZASSERT_MESSAGE_THREAD() stands where model state changes: modified flags, children, links,
    undo records, the settings files. Run on another thread while a message thread exists, it tells
    the installed handler where it fired. The default handler writes one line through juce::Logger
    and stops a debugger (jassert); the test program installs a handler that fails the running
    test, so a network thread that reaches into the model directly is caught by the first test that
    drives it, not by a rare crash in the field.

    Without a message manager (a command-line tool, or before start-up made one) there is no message
    thread to compare with and the check passes. Any thread may call the check; handlers are
    installed on the message thread.
*/
struct ZThreadCheckFailure
{
    const char* file;
    int line;
    const char* function;
};

using ZThreadCheckHandler = void (*)(const ZThreadCheckFailure& failure);

/** Installs the handler (null: the default one) and answers the one it replaces. */
ZThreadCheckHandler ZsetThreadCheckHandler(ZThreadCheckHandler handler) noexcept;

/** True on the message thread, and anywhere while no message manager exists. */
bool ZisOnMessageThread() noexcept;

/** Hands a failed check to the installed handler. */
void ZreportWrongThread(const char* file, int line, const char* function);

#define ZASSERT_MESSAGE_THREAD()                                      \
    do                                                                \
    {                                                                 \
        if (! ZisOnMessageThread())                                   \
            ZreportWrongThread(__FILE__, __LINE__, __func__);         \
    } while (false)
