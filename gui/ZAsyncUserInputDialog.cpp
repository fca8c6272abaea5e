#include "gui/ZAsyncUserInputDialog.h"

#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/detail/ZPromptLayout.h"
#include "platform/ZThreadCheck.h"

ZAsyncUserInputDialog::ZAsyncUserInputDialog()
    : ZBaseDialog(cancelCode), okButton(ZDialogLook::ZgetOkText()), cancelButton(ZDialogLook::ZgetCancelText())
{
    ZPromptLayout::ZstyleField(field);
    field.setMultiLine(false);
    field.addListener(this);
    applyTextHeight(ZgetStandardFontHeights().h18);
    okButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(prompt);
    addAndMakeVisible(field);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    setSize(preferredWidth, preferredHeight);
}

ZAsyncUserInputDialog::~ZAsyncUserInputDialog() = default;

void ZAsyncUserInputDialog::applyTextHeight(float height)
{
    ZPromptLayout::ZstyleLabel(prompt, height);
    field.setFont(juce::Font(height));
    field.applyFontToAllText(juce::Font(height));
}

void ZAsyncUserInputDialog::ZsetPrompt(const juce::String& promptText, const juce::String& initialText)
{
    ZASSERT_MESSAGE_THREAD();
    resultText = initialText;
    prompt.setText(promptText, juce::dontSendNotification);
    field.setText(initialText, true);
    field.setPasswordCharacter(0);
}

void ZAsyncUserInputDialog::ZsetCompactLayout(float textHeight)
{
    ZASSERT_MESSAGE_THREAD();
    preferredWidth = 350;
    preferredHeight = 150;
    rowHeight = 20;
    applyTextHeight(textHeight);
    setSize(preferredWidth, preferredHeight);
    resized();
}

void ZAsyncUserInputDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZAsyncUserInputDialog::resized()
{
    ZPromptLayout::ZplacePromptAndField(prompt, field, getWidth(), getHeight(), rowHeight);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, getWidth(), getHeight());
}

void ZAsyncUserInputDialog::mouseDown(const juce::MouseEvent&)
{
    giveAwayKeyboardFocus();
}

void ZAsyncUserInputDialog::confirm()
{
    giveAwayKeyboardFocus();
    resultText = field.getText();
    ZcloseDialog(okCode);
}

void ZAsyncUserInputDialog::cancel()
{
    giveAwayKeyboardFocus();
    resultText.clear();
    ZcloseDialog(cancelCode);
}

void ZAsyncUserInputDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        confirm();
    else if (button == &cancelButton)
        cancel();
}

void ZAsyncUserInputDialog::textEditorReturnKeyPressed(juce::TextEditor&)
{
    confirm();
}

void ZAsyncUserInputDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    cancel();
}
