#include "gui/ZConsoleNewPresetDialog.h"

#include "app/ZAlerts.h"
#include "gui/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/detail/ZPromptLayout.h"
#include "model/ZComponent.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <initializer_list>

namespace
{
constexpr int newPresetMuteTextId = 300;
constexpr int newPresetNumberTextId = 301;
constexpr int newPresetNameTextId = 302;
constexpr int newPresetTitleTextId = 307;
constexpr int newPresetPromptTextId = 309;
constexpr int invalidNumberMessageId = 86;
constexpr int emptyNameMessageId = 87;
constexpr int duplicateNameMessageId = 88;
constexpr int creationFailedMessageId = 89;
constexpr juce::uint32 newPresetLabelColour = 0xFF494949;
constexpr juce::uint32 newPresetOutlineColour = 0xFF808080;
} // namespace

ZConsoleNewPresetDialog::ZConsoleNewPresetDialog()
    : ZBaseDialog(cancelledCode), okButton(ZDialogLook::ZgetOkText()), cancelButton(ZDialogLook::ZgetCancelText())
{
    const auto& heights = ZgetStandardFontHeights();
    ZPromptLayout::ZstyleLabel(prompt, heights.h18);
    prompt.setJustificationType(juce::Justification::centred);
    prompt.setColour(juce::Label::textColourId, juce::Colours::black);
    for (auto* label : { &numberLabel, &nameLabel })
    {
        ZPromptLayout::ZstyleLabel(*label, heights.h15);
        label->setJustificationType(juce::Justification::centredLeft);
        label->setColour(juce::Label::textColourId, juce::Colour(newPresetLabelColour));
    }
    numberLabel.setText(ZgetUIText(newPresetNumberTextId), juce::dontSendNotification);
    nameLabel.setText(ZgetUIText(newPresetNameTextId), juce::dontSendNotification);

    ZPromptLayout::ZstyleField(numberList);
    numberList.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    nameField.setMultiLine(false);
    ZPromptLayout::ZstyleField(nameField);
    nameField.setFont(juce::Font(heights.h15));
    nameField.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    nameField.addListener(this);

    muteToggle.setButtonText(ZgetUIText(newPresetMuteTextId));
    muteToggle.setToggleState(false, juce::dontSendNotification);
    okButton.addListener(this);
    cancelButton.addListener(this);
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &prompt, &numberLabel, &numberList, &nameLabel, &nameField, &muteToggle, &okButton, &cancelButton })
        addAndMakeVisible(child);

    setSize(480, 260);
}

ZConsoleNewPresetDialog::~ZConsoleNewPresetDialog() = default;

bool ZConsoleNewPresetDialog::ZisPresetNumberFree(const ZProjectPresetContainer& presets, int number)
{
    return presets.ZgetPresetNameEntry(number).isEmpty();
}

void ZConsoleNewPresetDialog::Zsetup(ZProjectPresetContainer* presets, unsigned int newLimit,
                                     const juce::String& promptText)
{
    ZASSERT_MESSAGE_THREAD();
    presetContainer = presets;
    limit = std::min(newLimit, static_cast<unsigned int>(ZProjectPreset::presetCount));
    if (presetContainer == nullptr)
        return;

    prompt.setText(promptText, juce::dontSendNotification);
    nameField.clear();
    numberList.clear(juce::dontSendNotification);
    for (int shown = 1; shown <= static_cast<int>(limit); ++shown)
        if (ZisPresetNumberFree(*presetContainer, shown - 1))
            numberList.addItem(juce::String(shown), shown);
    if (numberList.getNumItems() > 0)
        numberList.setSelectedItemIndex(0, juce::sendNotificationAsync);
    nameField.setText("Preset " + juce::String(numberList.getNumItems() > 0 ? numberList.getItemId(0) : 0), false);
}

void ZConsoleNewPresetDialog::ZshowForNewPreset(ZProjectPresetContainer* presets, unsigned int limit, bool resizable)
{
    auto* dialog = ZgetInstance();
    dialog->Zsetup(presets, limit, ZgetUIText(newPresetPromptTextId));
    ZshowModalDialog(dialog, ZgetUIText(newPresetTitleTextId), resizable, true, createPresetDialogId);
}

void ZConsoleNewPresetDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
    g.setColour(juce::Colour(newPresetOutlineColour));
    g.drawRect(getLocalBounds(), 1);
}

void ZConsoleNewPresetDialog::resized()
{
    const int w = getWidth();
    const int m = std::min(w - 40, 400);
    const int x = (w - m) / 2;
    prompt.setBounds(x, 20, m, 25);
    numberLabel.setBounds(x, 50, m, 20);
    numberList.setBounds(x, 75, m, 20);
    nameLabel.setBounds(x, 100, m, 20);
    nameField.setBounds(x, 125, m, 20);
    muteToggle.setBounds(x, 165, m, 20);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, w, getHeight());
}

void ZConsoleNewPresetDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        confirm();
    else if (button == &cancelButton)
        ZcloseDialog(cancelledCode);
}

void ZConsoleNewPresetDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField)
        confirm();
}

void ZConsoleNewPresetDialog::confirm()
{
    ZASSERT_MESSAGE_THREAD();
    if (presetContainer == nullptr)
    {
        ZcloseDialog(cancelledCode);
        return;
    }
    const auto number = static_cast<juce::uint16>(numberList.getSelectedId() - 1);
    const auto name = nameField.getText();
    const bool mute = muteToggle.getToggleState();

    if (number >= limit || ! ZisPresetNumberFree(*presetContainer, number))
    {
        ZwarnOkCancel(ZgetMessageText(invalidNumberMessageId));
        return;
    }
    if (name.isEmpty())
    {
        ZwarnOkCancel(ZgetMessageText(emptyNameMessageId));
        return;
    }
    for (int slot = 0; slot < ZProjectPreset::presetCount; ++slot)
        if (presetContainer->ZgetPresetNameEntry(slot) == name)
        {
            ZwarnOkCancel(ZgetMessageText(duplicateNameMessageId));
            nameField.clear();
            return;
        }

    // The preset stores whether it leaves the audio alone; the toggle asks whether to mute.
    if (! presetContainer->ZaddProjectPresetData(number, name, ! mute))
    {
        ZwarnOkCancel(ZgetMessageText(creationFailedMessageId));
        ZcloseDialog(cancelledCode);
        return;
    }
    if (auto* component = dynamic_cast<ZComponent*>(presetContainer))
        component->ZchangeModifiedFlag(true);
    ZcloseDialog(number);
}
