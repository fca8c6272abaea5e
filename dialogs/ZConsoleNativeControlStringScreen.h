#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZControlBaseComponent;

/** The page of the native control string dialog: the hex command strings that write a control's
    current value to its device and read it back, as the control's first bound DSP proxy builds
    them, for the user to copy into another maker's controller.

    The write section is shown for a control that can be operated, the read section for every
    control. The fields are read-only but take the focus and a selection, so their text can be
    copied. The control is referenced, never owned. Message thread only. */
class ZConsoleNativeControlStringScreen final : public juce::Component
{
public:
    static constexpr int initialWidth = 580;
    static constexpr int initialHeight = 290;
    static constexpr int sectionHeight = 90;

    ZConsoleNativeControlStringScreen();
    ~ZConsoleNativeControlStringScreen() override;

    /** Shows the sections of the control and asks its first bound DSP proxy for the strings; the
        strings are empty without a proxy. Null hides both sections (page height 90). */
    void ZsetControl(ZControlBaseComponent* control);

    bool ZisWriteSectionShown() const noexcept { return writeShown; }
    bool ZisReadSectionShown() const noexcept { return readShown; }
    int ZgetWriteTop() const noexcept { return writeTop; }
    int ZgetReadTop() const noexcept { return readTop; }
    juce::TextEditor& ZgetWriteEditor() noexcept { return writeEditor; }
    juce::TextEditor& ZgetReadEditor() noexcept { return readEditor; }
    const juce::String& ZgetWriteString() const noexcept { return writeString; }
    const juce::String& ZgetReadString() const noexcept { return readString; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showSection(juce::TextEditor& editor, bool shown);

    ZControlBaseComponent* control = nullptr;
    juce::String writeString, readString;
    bool writeShown = false, readShown = false;
    juce::TextEditor writeEditor, readEditor;
    int writeTop = 10;
    int readTop = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleNativeControlStringScreen)
};
