#include "dialogs/ZConsolePresetManagerScreen.h"

#include "app/ZAlerts.h"
#include "dialogs/ZConsolePresetDetailDialog.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int invalidPresetNumberMessage = 86;
constexpr int emptyPresetNameMessage = 87;
constexpr int duplicatePresetNameMessage = 88;
constexpr int deleteQuestionMessage = 91;
constexpr int deleteErrorMessage = 92;
constexpr int copyErrorMessage = 93;
constexpr int beyondSeventyMessage = 262;
constexpr int rowPitch = 25;
const juce::Colour absentLabelColour { 0xFF555555 };
const juce::Colour deleteButtonColour { 0xFFFFC0CB };

void warnPresetManager(int messageId)
{
    ZwarnOkCancel(ZgetMessageText(messageId));
}

/** "(n) - name", the preset as the user sees it in prompts. */
juce::String presetTitle(int number, const juce::String& name)
{
    return "(" + juce::String(number + 1) + ") - " + name;
}
} // namespace

ZConsolePresetManagerScreen::ZConsolePresetManagerScreen()
{
    for (auto* header : { &nameHeader, &muteHeader })
    {
        header->setFont(juce::Font(15.0f));
        header->setJustificationType(juce::Justification::centred);
        header->setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::labelText));
        addAndMakeVisible(header);
    }
    nameHeader.setText(ZgetUIText(304), juce::dontSendNotification);
    muteHeader.setText(ZgetUIText(305), juce::dontSendNotification);

    for (int i = 0; i < maxPresets; ++i)
    {
        auto& row = rows[(size_t) i];
        row.label = std::make_unique<juce::Label>(juce::String(), "Preset " + juce::String(i + 1) + " :");
        row.label->setJustificationType(juce::Justification::centredRight);
        row.name = std::make_unique<ZTextEditor>();
        row.name->setFont(juce::Font(15.0f));
        row.name->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        row.name->addListener(this);
        row.mute = std::make_unique<juce::ToggleButton>();
        row.details = std::make_unique<juce::TextButton>(ZgetUIText(552));
        row.copy = std::make_unique<juce::TextButton>(ZgetUIText(306));
        row.remove = std::make_unique<juce::TextButton>(ZgetUIText(89));
        row.remove->setColour(juce::TextButton::buttonColourId, deleteButtonColour);
        for (juce::Button* button : { (juce::Button*) row.mute.get(), (juce::Button*) row.details.get(),
                                      (juce::Button*) row.copy.get(), (juce::Button*) row.remove.get() })
            button->addListener(this);
        for (juce::Component* part : { (juce::Component*) row.label.get(), (juce::Component*) row.name.get(),
                                       (juce::Component*) row.mute.get(), (juce::Component*) row.details.get(),
                                       (juce::Component*) row.copy.get(), (juce::Component*) row.remove.get() })
            addAndMakeVisible(part);
        showRow(i);
    }
    setSize(screenWidth, fullHeight);
}

ZConsolePresetManagerScreen::~ZConsolePresetManagerScreen()
{
    ZremoveModalDialogResultListener(this);
}

int ZConsolePresetManagerScreen::ZgetPresetLimit() const noexcept
{
    return project != nullptr && project->ZgetProjectType() == 1 ? maxPresets : smallProjectPresets;
}

void ZConsolePresetManagerScreen::ZsetProject(ZProjectContainer* newProject, ZProjectPresetContainer* newPresets)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    presets = newPresets;
    if (presets == nullptr)
        return;
    copySource = -1;
    const int limit = ZgetPresetLimit();
    for (int i = 0; i < maxPresets; ++i)
    {
        showRow(i);
        for (juce::Component* part :
             { (juce::Component*) rows[(size_t) i].label.get(), (juce::Component*) rows[(size_t) i].name.get(),
               (juce::Component*) rows[(size_t) i].mute.get(), (juce::Component*) rows[(size_t) i].details.get(),
               (juce::Component*) rows[(size_t) i].copy.get(), (juce::Component*) rows[(size_t) i].remove.get() })
            part->setVisible(i < limit);
    }
    setSize(getWidth(), limit == maxPresets ? fullHeight : smallHeight);
    ZupdateCopyButtons();
    repaint();
}

void ZConsolePresetManagerScreen::ZreleaseProject()
{
    ZASSERT_MESSAGE_THREAD();
    project = nullptr;
    presets = nullptr;
    copySource = -1;
    for (int i = 0; i < maxPresets; ++i)
        showRow(i);
    ZupdateCopyButtons();
}

void ZConsolePresetManagerScreen::ZcommitFocusedName()
{
    for (int i = 0; i < maxPresets; ++i)
        if (auto& editor = *rows[(size_t) i].name; editor.hasKeyboardFocus(true) && editor.isEnabled())
            ZsetPresetName(i, editor.getText());
}

void ZConsolePresetManagerScreen::showRow(int number)
{
    auto& row = rows[(size_t) number];
    const auto* preset = presets != nullptr ? presets->ZgetProjectPreset((juce::uint16) number) : nullptr;
    const bool present = preset != nullptr;
    row.label->setFont(juce::Font(15.0f));
    row.label->setColour(juce::Label::textColourId, present ? juce::Colours::black : absentLabelColour);
    row.name->setText(present ? preset->ZgetPresetName() : juce::String(), false);
    row.name->setEnabled(present);
    row.mute->setToggleState(present && ! preset->ZgetNoMute(), juce::dontSendNotification);
    row.mute->setEnabled(present);
    for (auto* button : { row.details.get(), row.copy.get(), row.remove.get() })
        button->setEnabled(present);
}

void ZConsolePresetManagerScreen::ZupdateCopyButtons()
{
    const int limit = ZgetPresetLimit();
    bool full = presets != nullptr;
    for (int i = 0; full && i < limit; ++i)
        full = presets->ZgetProjectPreset((juce::uint16) i) != nullptr;
    for (int i = 0; i < maxPresets; ++i)
        rows[(size_t) i].copy->setEnabled(! full && presets != nullptr
                                          && presets->ZgetProjectPreset((juce::uint16) i) != nullptr);
}

void ZConsolePresetManagerScreen::markProjectModified()
{
    if (project != nullptr)
        project->ZmarkModified(true);
}

bool ZConsolePresetManagerScreen::ZsetPresetName(int number, const juce::String& name)
{
    ZASSERT_MESSAGE_THREAD();
    if (presets == nullptr || number < 0 || number >= maxPresets)
    {
        warnPresetManager(invalidPresetNumberMessage);
        return false;
    }
    if (name.isEmpty())
    {
        warnPresetManager(emptyPresetNameMessage);
        return false;
    }
    for (int j = 0; j < maxPresets; ++j)
    {
        const auto* other = j != number ? presets->ZgetProjectPreset((juce::uint16) j) : nullptr;
        if (other != nullptr && other->ZgetPresetName() == name)
        {
            warnPresetManager(duplicatePresetNameMessage);
            return false;
        }
    }
    const auto id = (juce::uint16) number;
    if (presets->ZgetProjectPreset(id) == nullptr)
    {
        if (! presets->ZaddProjectPresetData(id, name, false))
        {
            warnPresetManager(invalidPresetNumberMessage);
            return false;
        }
        showRow(number);
        ZupdateCopyButtons();
        markProjectModified();
        return true;
    }
    if (! presets->ZmodifyProjectPresetName(id, name))
    {
        warnPresetManager(invalidPresetNumberMessage);
        return false;
    }
    ZupdateCopyButtons();
    markProjectModified();
    return true;
}

void ZConsolePresetManagerScreen::toggleMute(int number)
{
    auto& toggle = *rows[(size_t) number].mute;
    auto* preset = presets != nullptr ? presets->ZgetProjectPreset((juce::uint16) number) : nullptr;
    if (preset == nullptr)
    {
        warnPresetManager(invalidPresetNumberMessage);
        return;
    }
    preset->ZsetNoMute(! toggle.getToggleState());
    toggle.setToggleState(! preset->ZgetNoMute(), juce::dontSendNotification);
    ZupdateCopyButtons();
    markProjectModified();
}

void ZConsolePresetManagerScreen::ZshowPresetDetails(int number)
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr || number < 0 || number >= maxPresets)
        return;
    ZaddModalDialogResultListener(this);
    ZConsolePresetDetailDialog::ZshowPreset(project, number);
}

void ZConsolePresetManagerScreen::ZcopyPreset(int number)
{
    ZASSERT_MESSAGE_THREAD();
    if (presets == nullptr || number < 0 || number >= maxPresets)
        return;
    const auto* preset = presets->ZgetProjectPreset((juce::uint16) number);
    if (preset == nullptr)
        return;
    copySource = number;
    ZaddModalDialogResultListener(this);
    auto* prompt = ZConsoleNewPresetDialog::ZgetInstance();
    prompt->Zsetup(presets, (unsigned int) ZgetPresetLimit(),
                   ZgetUIText(310) + presetTitle(number, preset->ZgetPresetName()));
    ZshowModalDialog(prompt, ZgetUIText(308), true, true, ZConsoleNewPresetDialog::copyPresetDialogId);
}

void ZConsolePresetManagerScreen::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZremoveModalDialogResultListener(this);
    if (dialogId == ZConsoleNewPresetDialog::copyPresetDialogId)
        finishCopy(result);
    copySource = -1;
}

void ZConsolePresetManagerScreen::finishCopy(int target)
{
    // Cancel in the prompt is the user's choice, not an error.
    if (target == ZConsoleNewPresetDialog::cancelledCode)
        return;
    if (target < 0 || target >= maxPresets || copySource < 0 || presets == nullptr || target == copySource)
    {
        warnPresetManager(copyErrorMessage);
        return;
    }
    if (presets->ZgetProjectPreset((juce::uint16) target) == nullptr)
        return;
    const bool copied = project != nullptr && project->ZcopyPresetInAllDevices(copySource, target);
    // The prompt already created the target preset: the row shows it either way, so that rows and
    // presets agree after a failed copy too.
    showRow(target);
    ZupdateCopyButtons();
    markProjectModified();
    if (! copied)
    {
        warnPresetManager(copyErrorMessage);
        return;
    }
    if (target >= smallProjectPresets)
        warnPresetManager(beyondSeventyMessage);
}

void ZConsolePresetManagerScreen::ZdeletePreset(int number)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* preset = presets != nullptr && number >= 0 && number < maxPresets
        ? presets->ZgetProjectPreset((juce::uint16) number)
        : nullptr;
    if (preset == nullptr)
    {
        warnPresetManager(invalidPresetNumberMessage);
        return;
    }
    if (! ZaskYesNo(ZgetMessageText(deleteQuestionMessage) + presetTitle(number, preset->ZgetPresetName())))
        return;
    const bool removed = presets->ZremoveProjectPresetData((juce::uint16) number) && project != nullptr
        && project->ZremovePresetFromAllDevices(number);
    // A failed device step leaves the preset gone from the project: the row says so.
    showRow(number);
    ZupdateCopyButtons();
    markProjectModified();
    if (! removed)
        warnPresetManager(deleteErrorMessage);
}

int ZConsolePresetManagerScreen::rowOf(const juce::Component* component) const
{
    for (int i = 0; i < maxPresets; ++i)
    {
        const auto& row = rows[(size_t) i];
        if (component == row.name.get() || component == row.mute.get() || component == row.details.get()
            || component == row.copy.get() || component == row.remove.get())
            return i;
    }
    return -1;
}

void ZConsolePresetManagerScreen::buttonClicked(juce::Button* button)
{
    const int i = rowOf(button);
    if (i < 0)
        return;
    auto& row = rows[(size_t) i];
    if (button == row.mute.get())
        toggleMute(i);
    else if (button == row.details.get())
        ZshowPresetDetails(i);
    else if (button == row.copy.get())
        ZcopyPreset(i);
    else if (button == row.remove.get())
        ZdeletePreset(i);
}

void ZConsolePresetManagerScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (const int i = rowOf(&editor); i >= 0 && editor.isEnabled())
        ZsetPresetName(i, editor.getText());
}

void ZConsolePresetManagerScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    if (const int i = rowOf(&editor); i >= 0 && editor.isEnabled())
        ZsetPresetName(i, editor.getText());
}

void ZConsolePresetManagerScreen::resized()
{
    nameHeader.setBounds(125, 10, 300, 20);
    // Wide enough for the whole caption, still centred over the switches.
    muteHeader.setBounds(410, 10, 130, 20);
    for (int i = 0; i < maxPresets; ++i)
    {
        auto& row = rows[(size_t) i];
        const int y = 35 + rowPitch * i;
        row.label->setBounds(50, y, 70, 20);
        row.name->setBounds(125, y, 300, 20);
        row.mute->setBounds(460, y, 30, 20);
        row.details->setBounds(495, y, 40, 17);
        row.copy->setBounds(538, y, 40, 17);
        row.remove->setBounds(581, y, 40, 17);
    }
}

void ZConsolePresetManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    if (presets != nullptr && ZgetPresetLimit() == smallProjectPresets)
    {
        g.setColour(juce::Colour(ZGUIColours::Dialogs::errorText));
        g.drawRect(10, 32, getWidth() - 20, 202, 1);
    }
}
