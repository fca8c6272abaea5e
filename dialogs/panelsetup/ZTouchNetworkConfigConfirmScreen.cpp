#include "dialogs/panelsetup/ZTouchNetworkConfigConfirmScreen.h"

#include "gui/ZDialogLook.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int replaceWarningMessage = 471;
} // namespace

ZTouchNetworkConfigConfirmScreen::ZTouchNetworkConfigConfirmScreen()
{
    messageLabel.setText(ZgetMessageText(replaceWarningMessage), juce::dontSendNotification);
    messageLabel.setFont(juce::Font(22.0f));
    messageLabel.setJustificationType(juce::Justification::centred);
    detailLabel.setFont(juce::Font(18.0f));
    detailLabel.setJustificationType(juce::Justification::centred);
    for (auto* label : { &messageLabel, &detailLabel })
    {
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setMinimumHorizontalScale(0.8f);
    }
    okButton.setButtonText(ZDialogLook::ZgetOkText());
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    for (auto* button : { &okButton, &cancelButton })
        button->addListener(this);
    for (juce::Component* part :
         std::initializer_list<juce::Component*> { &messageLabel, &detailLabel, &okButton, &cancelButton })
        addAndMakeVisible(part);
}

ZTouchNetworkConfigConfirmScreen::~ZTouchNetworkConfigConfirmScreen() = default;

void ZTouchNetworkConfigConfirmScreen::ZsetDetail(const juce::String& text)
{
    detailLabel.setText(text, juce::dontSendNotification);
}

void ZTouchNetworkConfigConfirmScreen::ZsetScreenWidth(int width)
{
    screenWidth = width;
    ZupdateScreenSize();
}

void ZTouchNetworkConfigConfirmScreen::ZupdateScreenSize()
{
    const int available = zgetOfferedHeight();
    screenHeight = ZcomputeFormMetrics(available);
    setBounds(0, 0, screenWidth, screenHeight);
}

juce::Rectangle<int> ZTouchNetworkConfigConfirmScreen::ZgetLogoBounds() const
{
    const int w = getWidth();
    const int h = getHeight();
    if (ZisLandscape())
    {
        const int a = ZgetContentColumnWidth();
        const int logoWidth = static_cast<int>(0.26 * a);
        return { (a - logoWidth) / 2, static_cast<int>(0.15 * h), logoWidth, logoWidth * 123 / 527 };
    }
    const int logoWidth = static_cast<int>(0.234 * w);
    return { (w - logoWidth) / 2, static_cast<int>(0.11 * h), logoWidth, logoWidth * 123 / 527 };
}

void ZTouchNetworkConfigConfirmScreen::paint(juce::Graphics& g)
{
    ZTouchBaseScreen::paint(g);
    const auto& logo = ZgetImage(logoImage);
    if (logo.isValid())
        g.drawImage(logo, ZgetLogoBounds().toFloat());
}

void ZTouchNetworkConfigConfirmScreen::resized()
{
    const int h = getHeight();
    if (ZisLandscape())
    {
        const int a = ZgetContentColumnWidth();
        const int messageWidth = static_cast<int>(0.9 * a);
        messageLabel.setBounds((a - messageWidth) / 2, static_cast<int>(0.4 * h), messageWidth, 120);
        const auto span = ZgetColumnButtonSpan();
        const int x = span.getStart();
        const int bw = span.getLength();
        const int y = (h - 200) / 2;
        detailLabel.setBounds(static_cast<int>(x + 0.15 * bw), y, static_cast<int>(0.7 * bw), 100);
        okButton.setBounds(x, y + 110, bw, 40);
        cancelButton.setBounds(x, y + 160, bw, 40);
    }
    else
    {
        const auto span = ZgetPortraitContentSpan();
        const int x = span.getStart();
        const int p = span.getLength();
        const int messageTop = static_cast<int>(0.4 * h);
        messageLabel.setBounds(x, messageTop, p, 120);
        detailLabel.setBounds(x, messageTop + 130, p, 50);
        const int buttonTop = static_cast<int>(0.63 * h + 50);
        const int half = static_cast<int>(0.48 * p);
        okButton.setBounds(x, buttonTop, half, 40);
        cancelButton.setBounds(x + p - half, buttonTop, half, 40);
    }
}

void ZTouchNetworkConfigConfirmScreen::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZnotifyScreenResult(applyOrClose);
    else if (button == &cancelButton)
        ZnotifyScreenResult(cancel);
}
