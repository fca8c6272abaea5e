#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int passwordPromptText = 947;
constexpr float promptFontHeight = 20.0f;
constexpr float fieldFontHeight = 24.0f;
} // namespace

ZTouchConfigConfirmScreen::ZTouchConfigConfirmScreen()
{
    okButton.setButtonText(ZDialogLook::ZgetOkText());
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    juce::Image arrow;
    ZDialogStyle::ZloadResourcePicture("RightArrowIcon_png", arrow);
    enterButton.setImages(false, true, true, arrow, 1.0f, {}, arrow, 0.7f, {}, arrow, 0.5f, {});
    promptLabel.setText(ZgetUIText(passwordPromptText), juce::dontSendNotification);
    promptLabel.setFont(juce::Font(promptFontHeight));
    promptLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    promptLabel.setJustificationType(juce::Justification::centredLeft);
    passwordField.setPasswordCharacter((juce::juce_wchar) 0x2022);
    passwordField.setFont(juce::Font(fieldFontHeight));
    // The enter button sits over the field's right end: the text stops before it.
    passwordField.setIndents(6, 8);
    passwordField.setBorder(juce::BorderSize<int>(1, 1, 1, 44));
    passwordField.addListener(this);
    for (juce::Button* button : std::initializer_list<juce::Button*> { &okButton, &cancelButton, &enterButton })
        button->addListener(this);
    for (juce::Component* part : std::initializer_list<juce::Component*> { &promptLabel, &passwordField, &enterButton,
                                                                           &okButton, &cancelButton })
        addAndMakeVisible(part);
}

ZTouchConfigConfirmScreen::~ZTouchConfigConfirmScreen()
{
    passwordField.removeListener(this);
}

void ZTouchConfigConfirmScreen::ZsetPrompt(const juce::String& text, bool showPasswordField)
{
    ZpasswordFieldShown = showPasswordField;
    promptLabel.setText(text, juce::dontSendNotification);
    passwordField.setText({}, juce::dontSendNotification);
    passwordField.setVisible(showPasswordField);
    // The enter button belongs to the field: no button that confirms sits alone on the prompt.
    enterButton.setVisible(showPasswordField);
    resized();
}

void ZTouchConfigConfirmScreen::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool landscape = ZisLandscape();
    const int base = landscape ? ZgetContentColumnWidth() : w;
    const int k = juce::jmin(350, static_cast<int>(0.9 * base));
    const int x = (base - k) / 2;
    const int y = static_cast<int>(0.25 * h);
    promptLabel.setBounds(x, y, k, 25);
    int top = y;
    if (ZpasswordFieldShown)
    {
        passwordField.setBounds(x, y + 40, k, 40);
        enterButton.setBounds(x + k - 40, y + 45, 30, 30);
        top = y + 40;
    }
    if (landscape)
    {
        const auto span = ZgetColumnButtonSpan();
        okButton.setBounds(span.getStart(), top, span.getLength(), 55);
        cancelButton.setBounds(span.getStart(), top + 65, span.getLength(), 55);
    }
    else
    {
        // Two buttons share the row: 168 and 182 on the full 350 column, and still inside a
        // narrower one.
        const int buttonTop = static_cast<int>(0.7 * h);
        const int buttonWidth = static_cast<int>(0.48 * k);
        okButton.setBounds(x, buttonTop, buttonWidth, 55);
        cancelButton.setBounds(x + k - buttonWidth, buttonTop, buttonWidth, 55);
    }
}

void ZTouchConfigConfirmScreen::buttonClicked(juce::Button* button)
{
    if (button == &okButton || button == &enterButton)
        ZnotifyScreenResult(passwordEntered);
    else if (button == &cancelButton)
        ZnotifyScreenResult(cancel);
}

void ZTouchConfigConfirmScreen::textEditorReturnKeyPressed(juce::TextEditor&)
{
    ZnotifyScreenResult(passwordEntered);
}

void ZTouchConfigConfirmScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZnotifyScreenResult(cancel);
}
