#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZGUISizableComponent.h"

#include <memory>

class ZScrollWindow;
class ZTouchScreenSelectionScreen;

/** The touch choice of a screen: the choices' grid in a scroll window beside (landscape) or above
    (portrait) the way back. A press on a choice's thumb ends the dialog with the choice's index
    + 1; the button, the window's close button and a thumb without an index end it with 0. One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZTouchScreenSelectionDialog final
    : public ZBaseDialog,
      public ZGUISizableComponent,
      public juce::Button::Listener,
      public ZDialogSingleton<ZTouchScreenSelectionDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int cellWidth = 240;
    static constexpr int cellHeight = 150;
    static constexpr int scrollBarAllowance = 15;

    ZTouchScreenSelectionDialog();
    ~ZTouchScreenSelectionDialog() override;

    /** Offers one choice per display of the computer (`ZScreenChoiceGrid::ZdescribeDisplays`). */
    void ZofferDisplays();

    /** Offers the pictures with their captions; the i-th ends the dialog with i + 1. */
    void ZofferScreens(const juce::Array<juce::Image>& pictures, const juce::StringArray& captions);

    ZTouchScreenSelectionScreen& ZgetSelectionScreen() noexcept { return *screen; }
    ZScrollWindow& ZgetScreenHolder() noexcept { return *holder; }
    juce::TextButton& ZgetBackButton() noexcept { return backButton; }

    /** A press (action 0) ends the dialog with index + 1; release and drag do nothing. */
    void ZperformThumbAction(int thumbKind, int action, double dx, double dy, int index) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::TextButton backButton;
    std::unique_ptr<ZTouchScreenSelectionScreen> screen;
    std::unique_ptr<ZScrollWindow> holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchScreenSelectionDialog)
};
