#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The program's synchronous alert boxes, questions, one-line prompts and file choosers.

    Every box goes through one installed handler, so the object model asks its questions without
    knowing about windows, and tests answer them without a window and nothing blocks. The functions
    below decide each box's icon, title and buttons (in the current language, English where a
    translation is empty); a handler only shows what it is given. The program's shell installs the
    window handler (ZAlertWindows) at start-up; while no handler is installed a box is logged and
    answered as if it had been closed. Message thread only.
*/
class ZAlertHandler
{
public:
    virtual ~ZAlertHandler() = default;

    enum class Kind
    {
        warnOkCancel, ///< warning icon, Ok and Cancel
        askYesNo, ///< question, Yes and No
        askOkCancel, ///< question, Ok and Cancel
        askYesCancel, ///< question, Yes and Cancel
        askYesNoCancel, ///< question, Yes, No and Cancel
        showInformation, ///< information icon, Ok
        userInput ///< question, a one-line text field, Ok and Cancel
    };

    /** The framework's alert icon kinds. */
    enum class Icon
    {
        none,
        question,
        warning,
        information
    };

    struct Box
    {
        Kind kind;
        Icon icon;
        juce::String title, message;
        juce::StringArray buttons; ///< first to last
    };

    /** Shows the box and waits for the answer. With two buttons the first answers 1 and the second
        0; with three they answer 1, 2 and 0; a box closed by its close button or Escape answers 0.
        A one-button box's answer means nothing. */
    virtual int ZshowAlert(const Box& box) = 0;

    /** Shows the prompt with its text field filled with `text` (bullets for every character when
        masked) and waits. True when confirmed: `text` is then the field's content; on Cancel or
        Escape `text` stays as it was. */
    virtual bool ZshowUserInput(const Box& box, juce::String& text, bool masked) = 0;

    /** A chooser of one file (an existing one to open, or a name to save under) or of one existing
        folder. */
    struct FileRequest
    {
        enum class Mode
        {
            open, ///< one existing file
            save, ///< a file name; the chooser asks before an existing file is replaced
            folder ///< one existing folder; `patterns` means nothing
        };

        Mode mode = Mode::open;
        juce::String title;
        /** Where the chooser starts (a folder, or a file to propose). */
        juce::File start;
        /** Wildcards joined by ";" ("*.png"); empty for any file. */
        juce::String patterns;
    };

    /** Shows the chooser and waits. True when the user confirmed a file: `chosen` is then that
        file, which an open chooser does not promise to exist any more; on cancel `chosen` stays as
        it was. This default, for handlers that show boxes only, logs and answers as a cancel. */
    virtual bool ZchooseFile(const FileRequest& request, juce::File& chosen);
};

/** Replaces the handler and returns the one it replaces (null when there was none); null leaves
    no handler. The caller keeps ownership. */
ZAlertHandler* ZsetAlertHandler(ZAlertHandler* handler);

/** Warning box, title UI text 341 "Warning Detected."; true for Ok. */
bool ZwarnOkCancel(const juce::String& text);

/** Question boxes, title UI text 85 "Please Select"; true for Yes or Ok. */
bool ZaskYesNo(const juce::String& text);
bool ZaskOkCancel(const juce::String& text);
bool ZaskYesCancel(const juce::String& text);

/** 1 for Yes, 2 for No, 0 for Cancel or a closed box. */
int ZaskYesNoCancel(const juce::String& text);

/** The Yes/No/Cancel question before something with unsaved changes is closed: Yes saves through
    `save` and goes on only when that saved, No goes on and drops the changes, Cancel or a closed box
    stops. True to go on. */
bool ZsavedOrDroppedOnAsking(const juce::String& question, const std::function<bool()>& save);

/** Question with the buttons "Save", "Discard" and "Cancel": 1 for Save, 2 for Discard, 0 for
    Cancel or a closed box. */
int ZaskSaveDiscardCancel(const juce::String& text);

/** Information box, title UI text 83 "Application Information", one Ok button. */
void ZshowInformation(const juce::String& text);

/** Asks for one line of text under the caller's title, with Ok (Return) and Cancel (Escape).
    `text` fills the field and, only when the user confirms, takes the field's content (true). A
    masked prompt shows bullets and its text is never logged. */
bool ZshowUserInputDialog(const juce::String& title, const juce::String& message, juce::String& text, bool masked);

/** Asks for one file to open (mode open), to save to (mode save, which warns before replacing
    an existing file) or for one existing folder (mode folder). True with the chosen file or folder;
    false, with `chosen` unchanged, when the user cancelled, no handler can ask, the handler
    confirmed no file at all or, for a folder, confirmed something that is no existing folder. The caller decides what
    the chosen file means and moves the settings' last folder. */
bool ZchooseFile(const ZAlertHandler::FileRequest& request, juce::File& chosen);
