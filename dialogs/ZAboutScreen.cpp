#include "dialogs/ZAboutScreen.h"

#include "dialogs/detail/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"

#include <algorithm>

namespace
{
/** Space the stack needs below the logo: the logo's top margin, the title and the text. */
constexpr int heightBelowLogo = 85;
} // namespace

ZAboutScreen::ZAboutScreen()
{
    const auto& heights = ZgetStandardFontHeights();
    ZDialogLook::ZstyleLabel(titleLabel, heights.h18, juce::Justification::centred);
    ZDialogLook::ZstyleLabel(textLabel, heights.h11, juce::Justification::centred);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(textLabel);
    setSize(width, contentHeight);
}

ZAboutScreen::~ZAboutScreen() = default;

void ZAboutScreen::ZsetInfo(const juce::String& imageResourceName, const juce::String& title,
                            const juce::String& aboutText)
{
    ZDialogLook::ZloadResourcePicture(imageResourceName, logo);
    titleLabel.setText(title, juce::dontSendNotification);
    textLabel.setText(aboutText, juce::dontSendNotification);
    relayout();
}

void ZAboutScreen::ZsetLogo(const juce::Image& picture)
{
    logo = picture;
    relayout();
}

void ZAboutScreen::ZsetWidth(int newWidth)
{
    width = newWidth;
    updateHeight();
    setSize(width, contentHeight);
}

void ZAboutScreen::relayout()
{
    // The logo decides the page's height; a page whose size stays gets its labels placed here.
    ZsetWidth(width);
    placeLabels();
    repaint();
}

int ZAboutScreen::ZgetUsedWidth() const noexcept
{
    return std::min(maxUsedWidth, width - 20);
}

int ZAboutScreen::ZgetLogoHeight() const noexcept
{
    if (logo.getWidth() <= 0 || logo.getHeight() <= 0)
        return 0;
    return logo.getHeight() * ZgetUsedWidth() / logo.getWidth();
}

void ZAboutScreen::updateHeight()
{
    // The parent is the scroll window's view area; without one the page is as high as it needs.
    const int viewHeight = getParentHeight();
    const int needed = ZgetLogoHeight() + heightBelowLogo;
    if (needed < viewHeight)
    {
        contentHeight = viewHeight;
        topOffset = (viewHeight - needed) / 2;
    }
    else
    {
        contentHeight = needed;
        topOffset = 0;
    }
}

void ZAboutScreen::placeLabels()
{
    const int used = ZgetUsedWidth();
    const int x = (width - used) / 2;
    const int logoHeight = ZgetLogoHeight();
    titleLabel.setBounds(x, topOffset + logoHeight + 20, used, 25);
    textLabel.setBounds(x, topOffset + logoHeight + 55, used, 20);
}

void ZAboutScreen::resized()
{
    placeLabels();
}

void ZAboutScreen::paint(juce::Graphics& g)
{
    ZWorkAreaWindow::paint(g);
    const int logoHeight = ZgetLogoHeight();
    if (logoHeight <= 0)
        return;
    const int used = ZgetUsedWidth();
    g.drawImage(logo, (width - used) / 2, topOffset + 10, used, logoHeight, 0, 0, logo.getWidth(), logo.getHeight());
}
