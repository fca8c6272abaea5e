#pragma once

#include <juce_core/juce_core.h>

/** The program's synchronous alert boxes and questions.

    Every box goes through one installed handler, so the object model asks its questions without
    knowing about windows, and tests answer them without a window and nothing blocks. The program's
    shell installs the window handler (ZAlertWindows) at start-up; while no handler is installed a
    box is logged and answered as if it had been closed. Message thread only.
*/
class ZAlertHandler
{
public:
    virtual ~ZAlertHandler() = default;

    enum class Kind
    {
        warnOkCancel,   ///< warning icon, Ok and Cancel
        askYesNo,       ///< question, Yes and No
        askOkCancel,    ///< question, Ok and Cancel
        askYesCancel,   ///< question, Yes and Cancel
        askYesNoCancel  ///< question, Yes, No and Cancel
    };

    /** Shows the box and waits for the answer: 1 for the first button (Ok or Yes), 2 for No in a
        three-button box, 0 for Cancel, No in a two-button box, or the box being closed. */
    virtual int ZshowAlert(Kind kind, const juce::String& title, const juce::String& text) = 0;
};

/** Replaces the handler and returns the one it replaces (null when there was none); null leaves
    no handler. The caller keeps ownership. */
ZAlertHandler* ZsetAlertHandler(ZAlertHandler* handler);

/** Warning box, title UI text 341; true for Ok. */
bool ZwarnOkCancel(const juce::String& text);

/** Question boxes, title UI text 85; true for Yes or Ok. */
bool ZaskYesNo(const juce::String& text);
bool ZaskOkCancel(const juce::String& text);
bool ZaskYesCancel(const juce::String& text);

/** 1 for Yes, 2 for No, another value for Cancel. */
int ZaskYesNoCancel(const juce::String& text);
