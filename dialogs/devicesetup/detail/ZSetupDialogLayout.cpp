#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"

#include "gui/ZScrollWindow.h"

namespace
{
constexpr int layoutDoneWidth = 70, layoutDoneHeight = 30, layoutDoneBottom = 44, layoutDoneSideMargin = 74;
// The scroll windows leave room for the tab bar, "Done" and the outline.
constexpr int layoutWindowWidthMargin = 4, layoutWindowHeightMargin = 79;
constexpr int layoutNarrowWindowWidth = 500, layoutNarrowPageWidth = 480;
} // namespace

void ZSetupDialogLayout::ZlayOut(const juce::Component& dialog, juce::Component& doneButton,
                                 const std::vector<WindowAndPage>& shown, int pageWidthMargin)
{
    const int w = dialog.getWidth();
    const int h = dialog.getHeight();
    doneButton.setBounds((w - layoutDoneSideMargin) / 2, h - layoutDoneBottom, layoutDoneWidth, layoutDoneHeight);
    const int windowWidth = w - layoutWindowWidthMargin;
    const int pageWidth = windowWidth < layoutNarrowWindowWidth ? layoutNarrowPageWidth : w - pageWidthMargin;
    for (const auto& [window, page] : shown)
    {
        if (window != nullptr)
            window->setSize(windowWidth, h - layoutWindowHeightMargin);
        // Each page decides its own height.
        if (page != nullptr)
            page->setSize(pageWidth, page->getHeight());
    }
}

void ZSetupDialogLayout::ZpaintOutline(juce::Graphics& g, const juce::Component& dialog)
{
    g.setColour(juce::Colour(outlineColour));
    g.drawRect(dialog.getLocalBounds(), 1);
}

void ZSetupDialogLayout::ZfitScreenWidth(const juce::Component& dialog, juce::Component& screen,
                                         const juce::Component& scrollWindow)
{
    const bool scrolls = screen.getHeight() > scrollWindow.getHeight();
    const int width = dialog.getWidth() - (scrolls ? ZScrollWindow::scrollBarThickness : 0);
    if (screen.getWidth() != width)
        screen.setSize(width, screen.getHeight());
}

void ZSetupDialogLayout::ZreleaseWhenClosed(juce::Component& dialog, std::function<void()> release)
{
    if (dialog.getParentComponent() != nullptr)
        return;
    juce::MessageManager::callAsync(
        [shown = juce::Component::SafePointer<juce::Component>(&dialog), release = std::move(release)]
        {
            if (shown != nullptr && shown->getParentComponent() == nullptr)
                release();
        });
}
