#include "dialogs/panelsetup/ZTouchBaseScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZTouchLookAndFeel.h"

namespace
{
/** A question mark in a ring, drawn rather than shipped so it follows the touch colours. */
juce::Image drawHelpIcon()
{
    constexpr int size = ZTouchBaseScreen::helpIconSize;
    juce::Image icon(juce::Image::ARGB, size, size, true);
    juce::Graphics g(icon);
    const auto ring = juce::Rectangle<float>(0.0f, 0.0f, (float) size, (float) size).reduced(1.5f);
    g.setColour(juce::Colour(0xFF7B68EE));
    g.fillEllipse(ring);
    g.setColour(juce::Colours::white);
    g.drawEllipse(ring, 2.0f);
    g.setFont(juce::Font(size * 0.7f, juce::Font::bold));
    g.drawText("?", ring, juce::Justification::centred, false);
    return icon;
}

int truncated(double value)
{
    return static_cast<int>(value);
}
} // namespace

ZTouchBaseScreen::ZTouchBaseScreen()
    : look(std::make_unique<ZTouchLookAndFeel_V2>(ZLookAndFeel::ZreadInstalledFontNames()))
{
    ZDialogStyle::ZloadResourcePicture("LogoWhiteOnBlack_png", images[logoImage]);
    images[helpImage] = drawHelpIcon();
    ZsetBackgroundColour(juce::Colour(backgroundColour));
    ZsetFillBackground(true);
    setLookAndFeel(look.get());
}

ZTouchBaseScreen::~ZTouchBaseScreen()
{
    setLookAndFeel(nullptr);
}

void ZTouchBaseScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zadd(listener);
}

void ZTouchBaseScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zremove(listener);
}

void ZTouchBaseScreen::ZnotifyScreenResult(int code)
{
    listeners.ZcallLastToFirst([code](ZDialogScreenListener& listener) { listener.ZscreenResult(code); });
}

void ZTouchBaseScreen::ZfitToHeight(int, int, int&) {}

int ZTouchBaseScreen::ZcomputeRowMetrics(int a, int b, int firstRows, int secondRows, int& buttonTop)
{
    const int n = firstRows + secondRows;
    // Without rows there is nothing to spread: the smallest form, as when the room is short.
    const int f = n > 0 ? (a - 65 * n - b - 20) / (4 * n) : 0;
    if (f < 7)
    {
        rowGap = 7;
        sectionGap = 15;
        topMargin = 10;
        buttonTop = b + 10;
        return 87 * n + 20;
    }
    int g = 0;
    if (f >= 15)
    {
        rowGap = 15;
        sectionGap = 30;
        g = (a - 110 * n - b) / 2;
    }
    else
    {
        rowGap = f;
        sectionGap = 2 * f;
        g = (a - b - (3 * f + 65) * n) / 2;
    }
    topMargin = truncated(0.8 * g);
    buttonTop = truncated(b + 1.2 * g);
    return truncated((a - b) - 1.2 * g);
}

int ZTouchBaseScreen::ZcomputeFormMetrics(int h)
{
    const int r = (h - 280) / 15;
    if (r >= 15)
    {
        rowGap = 15;
        sectionGap = 30;
        topMargin = (h - 410) / 2;
        return h;
    }
    if (r < 7)
    {
        rowGap = 7;
        sectionGap = 15;
        topMargin = 10;
        return 353;
    }
    rowGap = r;
    sectionGap = 2 * r;
    topMargin = (h - 10 * r - 260) / 2;
    return h;
}

const juce::Image& ZTouchBaseScreen::ZgetImage(int slot) const
{
    static const juce::Image none;
    return slot >= 0 && slot < imageCount ? images[(size_t) slot] : none;
}

juce::Range<int> ZTouchBaseScreen::ZcolumnButtonSpanFor(int w) noexcept
{
    const int content = (13 * w) / 20;
    const int column = w - content;
    const int width = truncated(0.9 * column);
    const int x = content + (column - width) / 2;
    return { x, x + width };
}

juce::Range<int> ZTouchBaseScreen::ZportraitContentSpanFor(int w) noexcept
{
    const int width = 0.9 * w >= 350.0 ? 350 : truncated(0.9 * w);
    const int x = (w - width) / 2;
    return { x, x + width };
}

int ZTouchBaseScreen::zgetOfferedHeight() const
{
    if (const auto* parent = getParentComponent())
        return parent->getHeight();
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.getHeight();
    return getHeight();
}

void ZTouchBaseScreen::buttonClicked(juce::Button*) {}
