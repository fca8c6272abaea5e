#include "dialogs/panelsetup/detail/ZTouchConfigPage.h"

namespace
{
constexpr float touchPageCaptionFontHeight = 20.0f;
} // namespace

ZTouchConfigPage::ZTouchConfigPage(int first, int second) : firstRows(first), secondRows(second) {}

ZTouchConfigPage::~ZTouchConfigPage() = default;

void ZTouchConfigPage::ZfitToHeight(int availableHeight, int topOffset, int& buttonTop)
{
    screenHeight = ZcomputeRowMetrics(availableHeight, topOffset, firstRows, secondRows, buttonTop);
    const auto before = getBounds();
    setBounds(0, 0, screenWidth, screenHeight);
    // New gaps in an unchanged size: the rows move all the same.
    if (getBounds() == before)
        resized();
}

void ZTouchConfigPage::ZsetScreenWidth(int width)
{
    screenWidth = width;
    setBounds(0, 0, screenWidth, screenHeight);
}

juce::Range<int> ZTouchConfigPage::ZcontentSpanFor(int baseWidth) noexcept
{
    const int width = juce::jmin(350, static_cast<int>(0.9 * baseWidth));
    const int x = (baseWidth - width) / 2;
    return { x, x + width };
}

void ZTouchConfigPage::zstyleCaption(juce::Label& label, juce::Justification justification)
{
    label.setFont(juce::Font(touchPageCaptionFontHeight));
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType(justification);
    // One size for every caption of a page: a long one is shortened, not squeezed.
    label.setMinimumHorizontalScale(1.0f);
    label.setBorderSize(juce::BorderSize<int>(0));
}
