#include "dialogs/panelsetup/ZControlConfirmScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int passwordPromptText = 947;
constexpr int enterText = 79;
constexpr float labelFontHeight = 15.0f;
} // namespace

ZControlConfirmScreen::ZControlConfirmScreen()
{
    confirmButton.setButtonText(ZDialogLook::ZgetOkText());
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    enterButton.setButtonText(ZgetUIText(enterText));
    passwordCaption.setText(ZgetUIText(passwordPromptText), juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(passwordCaption, labelFontHeight, juce::Justification::centred);
    ZDialogStyle::ZstyleLabel(messageLabel, labelFontHeight, juce::Justification::centred);
    passwordEditor.setPasswordCharacter((juce::juce_wchar) 0x2022);
    passwordEditor.setColour(juce::TextEditor::backgroundColourId,
                             juce::Colour(ZGUIColours::PanelSetup::enabledEditBackground));
    passwordEditor.addListener(this);
    for (auto* button : { &confirmButton, &cancelButton, &enterButton })
        button->addListener(this);

    for (juce::Component* part : std::initializer_list<juce::Component*> {
             &confirmButton, &cancelButton, &passwordCaption, &passwordEditor, &enterButton, &messageLabel })
        addAndMakeVisible(part);
    passwordCaption.setVisible(false);
    passwordEditor.setVisible(false);
    enterButton.setVisible(false);
}

ZControlConfirmScreen::~ZControlConfirmScreen()
{
    passwordEditor.removeListener(this);
}

void ZControlConfirmScreen::ZsetPrompt(const juce::String& text, bool password)
{
    passwordMode = password;
    messageLabel.setText(text, juce::dontSendNotification);
    passwordEditor.setText({}, juce::dontSendNotification);
    passwordCaption.setVisible(passwordMode);
    passwordEditor.setVisible(passwordMode);
    // The enter button belongs to the entry: it is shown and hidden with it, so no button that
    // confirms sits alone on the question.
    enterButton.setVisible(passwordMode);
    resized();
}

void ZControlConfirmScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zadd(listener);
}

void ZControlConfirmScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zremove(listener);
}

void ZControlConfirmScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::PanelSetup::dialogBackground));
}

void ZControlConfirmScreen::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (passwordMode)
    {
        messageLabel.setBounds(30, 30, w - 60, h / 2 - 110);
        passwordCaption.setBounds(30, h / 2 - 80, w - 60, 20);
        passwordEditor.setBounds((w - 250) / 2, h / 2 - 55, 250, 20);
        enterButton.setBounds((w - 250) / 2 + 250, h / 2 - 55, 60, 20);
    }
    else
    {
        messageLabel.setBounds(30, 80, w - 60, h - 130);
    }
    confirmButton.setBounds(w / 2 - 140, h - 100, 100, 30);
    cancelButton.setBounds(w / 2 + 40, h - 100, 100, 30);
}

void ZControlConfirmScreen::buttonClicked(juce::Button* button)
{
    if (button == &confirmButton || button == &enterButton)
        report(confirmed);
    else if (button == &cancelButton)
        report(cancelled);
}

void ZControlConfirmScreen::textEditorReturnKeyPressed(juce::TextEditor&)
{
    report(confirmed);
}

void ZControlConfirmScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    report(cancelled);
}

void ZControlConfirmScreen::report(int code)
{
    // A listener may end the dialog, and with it this screen, during its call.
    listeners.ZcallLastToFirst([code](ZDialogScreenListener& listener) { listener.ZscreenResult(code); });
}
