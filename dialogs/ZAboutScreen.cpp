#include "dialogs/ZAboutScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZLookAndFeel.h"

#include <algorithm>

namespace
{
/** Space the stack needs besides the logo: the logo's top margin, the title and the text. */
constexpr int heightBesideLogo = 85;
} // namespace

ZAboutScreen::ZAboutScreen() : ZCentredDialogScreen(250, 300)
{
    const auto& heights = ZgetStandardFontHeights();
    ZDialogStyle::ZstyleLabel(titleLabel, heights.h18, juce::Justification::centred);
    ZDialogStyle::ZstyleLabel(textLabel, heights.h11, juce::Justification::centred);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(textLabel);
}

ZAboutScreen::~ZAboutScreen() = default;

void ZAboutScreen::ZsetInfo(const juce::String& imageResourceName, const juce::String& title,
                            const juce::String& aboutText)
{
    ZDialogStyle::ZloadResourcePicture(imageResourceName, logo);
    titleLabel.setText(title, juce::dontSendNotification);
    textLabel.setText(aboutText, juce::dontSendNotification);
    relayout();
}

void ZAboutScreen::ZsetLogo(const juce::Image& picture)
{
    logo = picture;
    relayout();
}

void ZAboutScreen::relayout()
{
    // The logo decides the stack's height, so the page's height and offset.
    ZsetWidth(zgetStoredWidth());
    repaint();
}

int ZAboutScreen::ZgetUsedWidth() const noexcept
{
    return std::min(maxUsedWidth, zgetStoredWidth() - 20);
}

int ZAboutScreen::ZgetLogoHeight() const noexcept
{
    if (logo.getWidth() <= 0 || logo.getHeight() <= 0)
        return 0;
    return logo.getHeight() * ZgetUsedWidth() / logo.getWidth();
}

int ZAboutScreen::zgetNeededHeight() const
{
    return ZgetLogoHeight() + heightBesideLogo;
}

void ZAboutScreen::resized()
{
    const int used = ZgetUsedWidth();
    const int x = (zgetStoredWidth() - used) / 2;
    const int below = ZgetTopOffset() + ZgetLogoHeight();
    titleLabel.setBounds(x, below + 20, used, 25);
    textLabel.setBounds(x, below + 55, used, 20);
}

void ZAboutScreen::paint(juce::Graphics& g)
{
    ZWorkAreaWindow::paint(g);
    const int logoHeight = ZgetLogoHeight();
    if (logoHeight <= 0)
        return;
    const int used = ZgetUsedWidth();
    g.drawImage(logo, (zgetStoredWidth() - used) / 2, ZgetTopOffset() + 10, used, logoHeight, 0, 0, logo.getWidth(),
                logo.getHeight());
}
