#include "gui/ZAsyncUserSelectionDialog.h"

#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/detail/ZPromptLayout.h"
#include "platform/ZThreadCheck.h"

ZAsyncUserSelectionDialog::ZAsyncUserSelectionDialog()
    : ZBaseDialog(cancelCode), okButton(ZDialogLook::ZgetOkText()), cancelButton(ZDialogLook::ZgetCancelText())
{
    const float textHeight = ZgetStandardFontHeights().h18;
    ZPromptLayout::ZstyleLabel(prompt, textHeight);
    ZPromptLayout::ZstyleField(choiceList);
    okButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(prompt);
    addAndMakeVisible(choiceList);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    // The dialog itself takes the keys when shown, so Escape reaches the window.
    setWantsKeyboardFocus(true);
    setSize(preferredWidth, preferredHeight);
}

ZAsyncUserSelectionDialog::~ZAsyncUserSelectionDialog() = default;

void ZAsyncUserSelectionDialog::ZsetChoices(const juce::String& promptText, const juce::StringArray& choices)
{
    ZASSERT_MESSAGE_THREAD();
    prompt.setText(promptText, juce::dontSendNotification);
    choiceList.clear(juce::dontSendNotification);
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].isNotEmpty())
            choiceList.addItem(choices[i], i + 1);

    if (choices.isEmpty())
    {
        selectedIndex = -1;
        return;
    }
    selectedIndex = 0;
    choiceList.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

void ZAsyncUserSelectionDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZAsyncUserSelectionDialog::resized()
{
    ZPromptLayout::ZplacePromptAndField(prompt, choiceList, getWidth(), getHeight(), rowHeight);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, getWidth(), getHeight());
}

void ZAsyncUserSelectionDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // The item's id keeps its place in the requester's list, where empty texts were left out.
        const int id = choiceList.getSelectedId();
        selectedIndex = id > 0 ? id - 1 : -1;
        ZcloseDialog(okCode);
    }
    else if (button == &cancelButton)
    {
        selectedIndex = -1;
        ZcloseDialog(cancelCode);
    }
}
