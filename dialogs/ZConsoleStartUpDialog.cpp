#include "dialogs/ZConsoleStartUpDialog.h"

#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

namespace
{

constexpr int optionRowY[] = { 95, 170, 245, 320 };
constexpr int separatorY[] = { 145, 220, 295 };
constexpr int optionTexts[] = { 515, 516, 517, 518 };
constexpr int descriptionTexts[] = { 520, 521, 522, 523 };
constexpr juce::uint32 separatorGrey = 0xFF808080;

void styleLabel(juce::Label& label, const juce::String& text, float fontHeight)
{
    label.setText(text, juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(label, fontHeight, juce::Justification::centredLeft);
}
} // namespace

ZConsoleStartUpDialog::ZConsoleStartUpDialog()
{
    const auto& heights = ZgetStandardFontHeights();
    styleLabel(bannerLabel, {}, heights.h30);
    addAndMakeVisible(bannerLabel);
    for (size_t i = 0; i < optionButtons.size(); ++i)
    {
        styleLabel(descriptionLabels[i], ZgetUIText(descriptionTexts[i]), heights.h18);
        addAndMakeVisible(descriptionLabels[i]);
        optionButtons[i].setButtonText(ZgetUIText(optionTexts[i]));
        optionButtons[i].addListener(this);
        addAndMakeVisible(optionButtons[i]);
    }
    styleLabel(doNotShowLabel, ZgetUIText(519), heights.h15);
    addAndMakeVisible(doNotShowLabel);
    addAndMakeVisible(doNotShowToggle);
    exitButton.setButtonText(ZgetUIText(14));
    exitButton.addListener(this);
    addAndMakeVisible(exitButton);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleStartUpDialog::~ZConsoleStartUpDialog() = default;

void ZConsoleStartUpDialog::ZsetBanner(const juce::String& imageResourceName, const juce::String& text)
{
    ZDialogStyle::ZloadResourcePicture(imageResourceName, banner);
    bannerLabel.setText(text, juce::dontSendNotification);
    repaint();
}

void ZConsoleStartUpDialog::ZsetBannerPicture(const juce::Image& picture)
{
    banner = picture;
    repaint();
}

juce::Rectangle<int> ZConsoleStartUpDialog::ZgetBannerBounds() const noexcept
{
    int width = banner.getWidth();
    int height = banner.getHeight();
    if (width <= 0 || height <= 0)
        return {};
    if (width > bannerMaxWidth)
    {
        height = height * bannerMaxWidth / width;
        width = bannerMaxWidth;
    }
    if (height > bannerMaxHeight)
    {
        width = width * bannerMaxHeight / height;
        height = bannerMaxHeight;
    }
    return { bannerX, bannerY, width, height };
}

void ZConsoleStartUpDialog::buttonClicked(juce::Button* button)
{
    int code = resultExit;
    for (size_t i = 0; i < optionButtons.size(); ++i)
        if (button == &optionButtons[i])
            code = resultNewProject + static_cast<int>(i);
    if (code == resultExit && button != &exitButton)
        return;
    auto& settings = ZSystemSettings::Zget();
    settings.ZsetDisplayStartup(! doNotShowToggle.getToggleState());
    settings.ZsaveSettingsFile();
    ZcloseDialog(code);
}

void ZConsoleStartUpDialog::paint(juce::Graphics& g)
{
    if (const auto bounds = ZgetBannerBounds(); ! bounds.isEmpty())
        g.drawImage(banner, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 0, 0,
                    banner.getWidth(), banner.getHeight());
    const float right = static_cast<float>(getWidth());
    g.setColour(juce::Colours::black);
    g.drawLine(10.0f, 80.0f, right - 10.0f, 80.0f);
    g.drawLine(10.0f, 385.0f, right - 10.0f, 385.0f);
    g.setColour(juce::Colour(separatorGrey));
    for (int y : separatorY)
        g.drawLine(50.0f, static_cast<float>(y), right - 50.0f, static_cast<float>(y));
}

void ZConsoleStartUpDialog::resized()
{
    const int w = getWidth();
    bannerLabel.setBounds(220, 20, w - 270, 50);
    for (size_t i = 0; i < optionButtons.size(); ++i)
    {
        descriptionLabels[i].setBounds(220, optionRowY[i], w - 270, 30);
        optionButtons[i].setBounds(50, optionRowY[i], 150, 30);
    }
    doNotShowToggle.setBounds(10, 395, 30, 30);
    doNotShowLabel.setBounds(30, 395, w - 270, 30);
    exitButton.setBounds(w - 90, 395, 80, 25);
}
