#pragma once

#include "thirdparty/Z3rdPartyByteGrid.h"
#include "thirdparty/Z3rdPartyTestRun.h"
#include "thirdparty/detail/Z3rdPartyTestRunner.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZControlBaseComponent;
class ZDSP3rdPartyParameterID;
class Z3rdPartyTestScreenModel;

/** What the 3rd-party control element screen shows and does, without a window: the screen edits a
    private working copy of a control element's 3rd-party parameter (where the device is, how the
    value is encoded, the write and read commands and the expected reply) and only Ok copies it
    back. The window forwards every widget event to the handler of the same name and paints what
    ZgetState() holds after each call; every refusal is a warning box through the alert seam, after
    which the state shows the stored value again.

    Connection tests run on a test run's thread (Z3rdPartyTestRun), which writes only the working
    copy's test state (an atomic); the window calls ZtimerCallback once a second while
    ZisTimerWanted() and repaints the status. The working copy is shared with the runs and with the
    test screen, so a run that outlives the screen never writes into freed memory.

    Message thread only.
*/
class Z3rdPartyElementScreenModel
{
public:
    /** A running connection test is waited for this long when the screen goes. */
    static constexpr int stopTimeoutMs = 10000;
    static constexpr int timerIntervalMs = 1000;

    /** The fixed colours of the connection test's status. */
    static constexpr juce::uint32 statusBlue = 0xFF0000FF;
    static constexpr juce::uint32 statusGreen = 0xFF008000;
    static constexpr juce::uint32 statusRed = 0xFFFF0000;

    /** The dialog's results. */
    enum Result
    {
        resultOk = 0,
        resultCancel = 1
    };

    //==============================================================================
    struct Item
    {
        int id = 0;
        juce::String text;
    };

    /** A combo box: its items, the selected id (0: nothing shown) and the text it shows. */
    struct ChoiceBox
    {
        std::vector<Item> items;
        int selectedId = 0;
        juce::String text;
        bool visible = true;
        bool enabled = true;

        bool ZoffersId(int id) const;
        /** Selects the id when it is an item, else nothing; the text follows. */
        void Zselect(int id);
        /** Empties the box (nothing selected). */
        void Zclear();
    };

    struct Editor
    {
        juce::String text;
        bool visible = true;
        /** Also decides the background: editable or read-only. */
        bool enabled = true;
    };

    struct Toggle
    {
        bool on = false;
        bool visible = true;
        bool enabled = true;
    };

    struct Button
    {
        bool visible = true;
        bool enabled = true;
    };

    /** The status label of the connection test; `argb` is 0 for the label's normal colour. */
    struct Status
    {
        juce::String text;
        juce::uint32 argb = 0;
        bool visible = false;
    };

    /** Everything the window shows. A label shares the visibility of the widget it names (the
        maximum, minimum, decimals, checksum start and length labels); the "Entered Command" and
        "Hex" captions of each command follow its captions flag. */
    struct State
    {
        Editor description, ip, port;
        ChoiceBox protocol;
        Toggle keepConnected;
        Button connectionTest;
        Status status;

        ChoiceBox valueFormat;
        Editor maximum, minimum;
        ChoiceBox decimals;

        ChoiceBox stringFormat, checkSum, checkSumStart, checkSumLength, startByte, endByte;

        Toggle writeToggle, readToggle;
        Editor writeCommand, readCommand, resultCommand;
        bool writeCaptionsVisible = false, readCaptionsVisible = false, resultCaptionsVisible = false;
        ChoiceBox writeValueStart, writeValueLength, resultValueStart, resultValueLength;
        /** Both "Control Data Value Position" captions with their "Start at" and "Length" labels. */
        bool valuePositionCaptionsVisible = false;
        Button testWrite, testRead;

        /** The painted grids: each empty unless its toggle is on (write toggle for the write
            command, read toggle for the read command and the expected result). */
        std::vector<Z3rdPartyByteCell> writeCells, readCells, resultCells;
        bool startByteSwatch = false, endByteSwatch = false, writeValueSwatch = false, resultValueSwatch = false;
    };

    /** The text editors and combo boxes, as the window names them to the handlers. */
    enum class Field
    {
        description,
        ip,
        port,
        maximum,
        minimum,
        writeCommand,
        readCommand,
        resultCommand
    };

    enum class Choice
    {
        protocol,
        valueFormat,
        decimals,
        stringFormat,
        checkSum,
        checkSumStart,
        checkSumLength,
        startByte,
        endByte,
        writeValueStart,
        writeValueLength,
        resultValueStart,
        resultValueLength
    };

    /** How an editor's text was committed. */
    enum class Commit
    {
        returnKey,
        focusLost
    };

    //==============================================================================
    explicit Z3rdPartyElementScreenModel(Z3rdPartyTestRunFactory testRuns);
    ~Z3rdPartyElementScreenModel();

    /** Binds the element's first parameter when it is a 3rd-party one, else nothing (see
        ZbindParameter). */
    void ZsetControlElement(ZControlBaseComponent* element, bool readUsed, bool writeUsed);

    /** Stores the element and the parameter (neither owned), makes a new working copy of the
        parameter with test state 0, then rebuilds the position choices and refreshes. A null
        parameter leaves nothing bound: an empty state on which every handler does nothing. */
    void ZbindParameter(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter, bool readUsed,
                        bool writeUsed);

    /** The six position boxes from the working copy. */
    void ZrebuildPositionChoices();

    /** The state from the working copy, with every visibility and enabling rule. */
    void ZrefreshFields();

    //==============================================================================
    /** Typing: the command editors take their text at once; the others wait for a commit. */
    void ZtextChanged(Field field, const juce::String& text);
    /** Return or focus loss: the editor's rule; a refused text gives its warning. */
    void ZtextCommitted(Field field, const juce::String& text, Commit how);
    /** Escape: the stored value is shown again. */
    void ZtextReverted(Field field);

    /** A combo box's selected item id. */
    void ZchoiceChanged(Choice choice, int itemId);

    void ZkeepConnectedClicked(bool on);
    void ZwriteToggleClicked(bool on);
    void ZreadToggleClicked(bool on);

    /** TCP Connection Test. Refused with message 158 while the previous test runs. */
    void ZconnectionTestClicked();

    /** Test Write Command (direction 0) or Test Read Command (1): the test screen starts its test on
        the working copy. The window then shows the test dialog under the returned title; an empty
        title means nothing was started (nothing bound). */
    juce::String ZtestCommandClicked(Z3rdPartyTestScreenModel& testScreen, int direction);

    /** The timer's tick: the status is refreshed; true while the timer should go on (test state 1). */
    bool ZtimerCallback();
    bool ZisTimerWanted() const noexcept { return timerWanted; }

    /** Ok: the working copy goes into the bound parameter; a 3rd-party element takes an unset
        maximum, minimum and step from it. The element is marked modified when its parameter or any
        of the three changed. 0. */
    int Zok();
    /** Cancel: nothing is written. 1. */
    int Zcancel();

    //==============================================================================
    const State& ZgetState() const noexcept { return state; }
    bool ZisBound() const noexcept { return bound != nullptr; }
    ZControlBaseComponent* ZgetControlElement() const noexcept { return element; }
    ZDSP3rdPartyParameterID* ZgetBoundParameter() const noexcept { return bound; }
    /** The working copy (null when nothing is bound). */
    const std::shared_ptr<ZDSP3rdPartyParameterID>& ZgetWorkingCopy() const noexcept { return working; }
    bool ZisConnectionTestRunning() const { return runner.ZisRunning(); }

private:
    void commandTextChanged(Field field, const juce::String& text);
    void commitOtherField(Field field, const juce::String& text, Commit how);
    void commitRangeLimit(bool maximum, const juce::String& text);
    void changeStringFormat(int format);
    void changeFrameByte(bool start, int itemId);
    void refreshStatus();
    void fillPaintModel();
    void fillStaticItems();
    bool isWellFormed(const juce::String& rawText, int stringFormat) const;

    ZControlBaseComponent* element = nullptr;
    ZDSP3rdPartyParameterID* bound = nullptr;
    std::shared_ptr<ZDSP3rdPartyParameterID> working;
    bool readUsed = false;
    bool writeUsed = false;
    bool timerWanted = false;
    State state;
    Z3rdPartyTestRunner runner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Z3rdPartyElementScreenModel)
};
