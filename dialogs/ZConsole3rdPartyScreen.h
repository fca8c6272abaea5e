#pragma once

#include "gui/ZTextEditor.h"
#include "thirdparty/Z3rdPartyElementScreenModel.h"
#include "thirdparty/Z3rdPartyTestProcessorRuns.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ZControlBaseComponent;
class ZDSP3rdPartyParameterID;

/** The page of the 3rd-party control element dialog: where another maker's device is, how a
    control value is encoded for it, and the write command, read command and expected reply as
    typed byte strings, each drawn below its field as a grid of tinted bytes. It tests the TCP
    connection to the device and opens the test dialog that sends one command.

    The page keeps no rule of its own: every widget event goes to the model handler of the same name
    (thirdparty/Z3rdPartyElementScreenModel.h) and the widgets show the model's state afterwards. The
    model's working copy is what the connection and command tests run on, so a test that outlives
    the page writes into no freed memory; the page never deletes a run itself. Message thread only. */
class ZConsole3rdPartyScreen final : public juce::Component,
                                     public juce::Button::Listener,
                                     public juce::TextEditor::Listener,
                                     public juce::ComboBox::Listener,
                                     private juce::Timer
{
public:
    using Model = Z3rdPartyElementScreenModel;
    using Field = Model::Field;
    using Choice = Model::Choice;

    static constexpr int initialWidth = 765;
    static constexpr int initialHeight = 370;
    static constexpr int deviceSectionTop = 10;
    static constexpr int valueSectionTop = 150;
    static constexpr int commandSectionTop = 265;

    /** Where the byte grids start: the start byte's extra cell, then the message bytes. */
    static constexpr int gridLeft = 175;
    /** A grid row: the entered token above, the byte's hex digits below. */
    static constexpr int gridRowPitch = 30;

    /** The tints of the painted bytes and their swatches. */
    static constexpr juce::uint32 plainCellColour = 0xFFFFFFFF;
    static constexpr juce::uint32 frameByteColour = 0xFF9ACD32;
    static constexpr juce::uint32 checksumByteColour = 0xFFFFB347;
    static constexpr juce::uint32 valueByteColour = 0xFF87CEFA;

    enum class Grid
    {
        write,
        read,
        result
    };

    /** The page's tests run through `testRuns`: the program's test processor unless given. */
    explicit ZConsole3rdPartyScreen(Z3rdPartyTestRunFactory testRuns = ZmakeTestProcessorRuns());
    ~ZConsole3rdPartyScreen() override;

    /** Binds the parameter (see the model) and sizes the page to its width x (265 + 700), or more
        when the grids need it. */
    void ZbindParameter(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter, bool readUsed,
                        bool writeUsed);
    void ZrebuildPositionChoices();
    void ZrefreshFields();

    /** Ok: the working copy into the element's parameter; 0. */
    int Zok();
    /** Cancel: nothing written; 1. */
    int Zcancel();

    /** Ok takes the text of the page's field that still has the focus, as Return would: a click
        on Ok leaves the focus where it is. */
    void ZcommitFocusedEditor();

    Model& ZgetModel() noexcept { return model; }
    ZTextEditor& ZgetEditor(Field field) noexcept { return editors[(size_t) field]; }
    juce::ComboBox& ZgetChoiceBox(Choice choice) noexcept { return boxes[(size_t) choice]; }
    juce::ToggleButton& ZgetKeepConnectedToggle() noexcept { return keepConnected; }
    juce::ToggleButton& ZgetWriteToggle() noexcept { return writeToggle; }
    juce::ToggleButton& ZgetReadToggle() noexcept { return readToggle; }
    juce::TextButton& ZgetConnectionTestButton() noexcept { return connectionTest; }
    juce::TextButton& ZgetTestWriteButton() noexcept { return testWrite; }
    juce::TextButton& ZgetTestReadButton() noexcept { return testRead; }
    juce::Label& ZgetStatusLabel() noexcept { return status; }

    /** Paints one byte of a grid: the hex digits in their cell, tinted by what the byte is, and
        the cell's caption above it. The test dialog paints its bytes the same way. */
    static void ZpaintByteCell(juce::Graphics& g, const Z3rdPartyByteCell& cell, juce::Rectangle<int> hexCell);

    /** The hex part of a painted cell (row and column of the grid), in the page's coordinates. */
    juce::Rectangle<int> ZgetCellBounds(Grid grid, int row, int column) const;
    /** Whether the page's timer runs (while a connection test runs). */
    bool ZisTimerRunning() const { return isTimerRunning(); }

    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** Where the parts of the command section lie for the grids the state holds. */
    struct CommandLayout
    {
        int writeTop = 0, writeGridTop = 0, writePositionTop = 0;
        int readTop = 0, readGridTop = 0, readButtonTop = 0;
        int resultTop = 0, resultGridTop = 0, resultPositionTop = 0;
        int bottom = 0;
    };

    void timerCallback() override;
    void show();
    void showBox(juce::ComboBox& box, const Model::ChoiceBox& state);
    void followTimer();
    void fitHeight();
    CommandLayout commandLayout() const;
    void openTestDialog(int direction);
    void paintGrid(juce::Graphics& g, const std::vector<Z3rdPartyByteCell>& cells, int top) const;
    int fieldOf(const juce::TextEditor& editor) const;

    Model model;
    std::array<ZTextEditor, 8> editors;
    std::array<juce::ComboBox, 13> boxes;
    juce::ToggleButton keepConnected, writeToggle, readToggle;
    juce::TextButton connectionTest, testWrite, testRead;
    juce::Label status;
    /** The labels of the widgets, by what they name. */
    juce::Label descriptionLabel, ipLabel, portLabel, protocolLabel, valueFormatLabel, maximumLabel, minimumLabel,
        decimalsLabel, stringFormatLabel, checkSumLabel, checkSumStartLabel, checkSumLengthLabel, writeLabel, readLabel,
        resultLabel;
    /** "Entered Command" and "Hex" of each command. */
    std::array<juce::Label, 6> gridCaptions;
    /** "Control Data Value Position" with "Start at" and "Length", for the write and the result. */
    std::array<juce::Label, 6> positionCaptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyScreen)
};
