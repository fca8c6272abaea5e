#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's synchronous alert boxes and questions.

    Every box goes through one handler, so tests (and any headless run) answer them without a
    window and nothing blocks. The default handler shows the framework's modal alert windows with
    the titles and buttons of the current language. Message thread only.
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

/** Replaces the handler and returns the one it replaces (null for the default windows); null
    restores the default. The caller keeps ownership. */
ZAlertHandler* ZsetAlertHandler(ZAlertHandler* handler);

/** Warning box, title UI text 341; true for Ok. */
bool ZwarnOkCancel(const juce::String& text);

/** Question boxes, title UI text 85; true for Yes or Ok. */
bool ZaskYesNo(const juce::String& text);
bool ZaskOkCancel(const juce::String& text);
bool ZaskYesCancel(const juce::String& text);

/** 1 for Yes, 2 for No, another value for Cancel. */
int ZaskYesNoCancel(const juce::String& text);
