#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZProjectContainer;
class ZProjectPresetContainer;

/** The page of the preset manager: one fixed row per preset number (row i is preset i, shown as
    i + 1) with its name, its mute-during-apply switch and the "Details", "Copy to" and "Delete"
    buttons. A project of type 1 offers 200 presets, any other 70: the rows beyond are hidden and
    the first eight rows are framed in red.

    Every change goes to the project at once and marks it modified. After a device step fails, a
    row shows what the preset container holds, so no row ever shows a preset that is gone. The
    project and its presets are referenced, never owned. Message thread only. */
class ZConsolePresetManagerScreen final : public ZModalDialogResultListener,
                                          public juce::Component,
                                          public juce::Button::Listener,
                                          public juce::TextEditor::Listener
{
public:
    static constexpr int maxPresets = 200;
    static constexpr int smallProjectPresets = 70;
    static constexpr int screenWidth = 650;
    static constexpr int fullHeight = 5050;
    static constexpr int smallHeight = 1800;
    static constexpr int detailsDialogId = 3;

    ZConsolePresetManagerScreen();
    ~ZConsolePresetManagerScreen() override;

    /** Stores both and, with a preset container, shows every row from it. */
    void ZsetProject(ZProjectContainer* project, ZProjectPresetContainer* presets);

    /** Forgets the project and shows every row absent and disabled, so that nothing the screen
        still hears afterwards (a late focus loss of a name field) reaches a project that may be
        closed by then. */
    void ZreleaseProject();

    /** The name field being typed in, as its focus loss would take it; nothing when no field of
        a present preset has the focus. */
    void ZcommitFocusedName();

    /** Renames preset `number`, or creates it (mute on) when it does not exist; false, with its
        warning shown, for an empty name, another preset's name or a bad number. */
    bool ZsetPresetName(int number, const juce::String& name);
    /** Shows the values the project's devices hold in preset `number` (dialog 3); a preset no
        device holds shows an empty table. Nothing without a project. */
    void ZshowPresetDetails(int number);
    void ZcopyPreset(int number);
    void ZdeletePreset(int number);
    /** "Copy to" is offered for every present preset while some number below the limit is free. */
    void ZupdateCopyButtons();

    /** The number of presets the project offers: 200 for project type 1, else 70. */
    int ZgetPresetLimit() const noexcept;
    int ZgetCopySource() const noexcept { return copySource; }

    juce::Label& ZgetRowLabel(int row) noexcept { return *rows[(size_t) row].label; }
    ZTextEditor& ZgetNameEditor(int row) noexcept { return *rows[(size_t) row].name; }
    juce::ToggleButton& ZgetMuteToggle(int row) noexcept { return *rows[(size_t) row].mute; }
    juce::TextButton& ZgetDetailsButton(int row) noexcept { return *rows[(size_t) row].details; }
    juce::TextButton& ZgetCopyButton(int row) noexcept { return *rows[(size_t) row].copy; }
    juce::TextButton& ZgetDeleteButton(int row) noexcept { return *rows[(size_t) row].remove; }

    void ZmodalDialogResultCallback(int dialogId, int result) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    struct Row
    {
        std::unique_ptr<juce::Label> label;
        std::unique_ptr<ZTextEditor> name;
        std::unique_ptr<juce::ToggleButton> mute;
        std::unique_ptr<juce::TextButton> details, copy, remove;
    };

    /** Shows row `number` as the preset container holds it now. */
    void showRow(int number);
    void toggleMute(int number);
    void finishCopy(int target);
    void markProjectModified();
    int rowOf(const juce::Component* component) const;

    ZProjectContainer* project = nullptr;
    ZProjectPresetContainer* presets = nullptr;
    int copySource = -1;
    juce::Label nameHeader, muteHeader;
    std::array<Row, maxPresets> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePresetManagerScreen)
};
