#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZProjectPresetContainer;

/** The prompt that creates a project preset: a free preset number, a unique name and whether
    device audio is muted while the preset is applied. On "Ok" (or Return in the name field) the
    dialog itself adds the preset to the project's presets and ends with its number (0 ..
    limit - 1); "Cancel", the close button, Escape and a failed creation end it with -1. The
    requester then fills the new preset (a module view copies its values into it, the preset
    manager a source preset's values).

    The mute choice is kept from one use to the next; everything else is set by `Zsetup`, which
    requesters call before every show. Message thread only. */
class ZConsoleNewPresetDialog : public ZBaseDialog,
                                public juce::Component,
                                public juce::Button::Listener,
                                public juce::TextEditor::Listener,
                                public ZDialogSingleton<ZConsoleNewPresetDialog, ZConsoleDialogSlot::consoleNewPreset>
{
public:
    static constexpr int cancelledCode = -1;
    /** The dialog id of a show from a module, widget or device menu. */
    static constexpr int createPresetDialogId = 1;
    /** The dialog id of the preset manager's "Copy to". */
    static constexpr int copyPresetDialogId = 2;

    ZConsoleNewPresetDialog();
    ~ZConsoleNewPresetDialog() override;

    /** Keeps the presets and the limit (200 or 70), sets the prompt, and offers every free number
        1 .. limit (shown as the number + 1, item id = the shown number), the first selected, with
        "Preset " and that number as the proposed name ("Preset 0" when none is free). Without
        presets nothing else changes. */
    void Zsetup(ZProjectPresetContainer* presets, unsigned int limit, const juce::String& promptText);

    /** Shows the dialog for a module, widget or device menu: set up with the prompt "Create a New
        Preset for the Project", titled "Create New Preset", dialog id 1; Escape closes it. */
    static void ZshowForNewPreset(ZProjectPresetContainer* presets, unsigned int limit, bool resizable = false);

    /** Whether the preset number (0 based) holds no named preset. */
    static bool ZisPresetNumberFree(const ZProjectPresetContainer& presets, int number);

    juce::Label& ZgetPromptLabel() noexcept { return prompt; }
    juce::ComboBox& ZgetNumberList() noexcept { return numberList; }
    ZTextEditor& ZgetNameField() noexcept { return nameField; }
    juce::ToggleButton& ZgetMuteToggle() noexcept { return muteToggle; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

private:
    void confirm();

    ZProjectPresetContainer* presetContainer = nullptr;
    unsigned int limit = 0;
    juce::Label prompt, numberLabel, nameLabel;
    juce::ComboBox numberList;
    ZTextEditor nameField;
    juce::ToggleButton muteToggle;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleNewPresetDialog)
};
