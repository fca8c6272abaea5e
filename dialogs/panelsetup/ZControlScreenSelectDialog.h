#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZGUISizableComponent.h"

#include <memory>

class ZControlScreenSelectScreen;
class ZScrollWindow;

/** The choice of the screen a control panel is shown on: the screens' grid in a scroll window
    above "Cancel". A press on a screen's thumb ends the dialog with the thumb's index + 1; Cancel,
    the window's close button and a thumb without an index end it with 0. One instance for the
    run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZControlScreenSelectDialog final : public ZBaseDialog,
                                         public ZGUISizableComponent,
                                         public juce::Button::Listener,
                                         public ZDialogSingleton<ZControlScreenSelectDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int dialogWidth = 560;
    static constexpr int dialogHeight = 330;
    static constexpr int cellWidth = 160;
    static constexpr int cellHeight = 100;
    static constexpr juce::uint32 outlineColour = 0xFF808080;

    ZControlScreenSelectDialog();
    ~ZControlScreenSelectDialog() override;

    /** Offers one cell per display of the computer, in the framework's order: a drawing of the
        display's shape with its number, captioned with its number and size. */
    void ZofferDisplays();

    /** Offers the pictures with their captions; the i-th ends the dialog with i + 1. */
    void ZofferScreens(const juce::Array<juce::Image>& pictures, const juce::StringArray& captions);

    ZControlScreenSelectScreen& ZgetSelectionScreen() noexcept { return *screen; }
    ZScrollWindow& ZgetScreenHolder() noexcept { return *holder; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    /** A press (action 0) ends the dialog with index + 1; release and drag do nothing. */
    void ZperformThumbAction(int thumbKind, int action, double dx, double dy, int index) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    std::unique_ptr<ZControlScreenSelectScreen> screen;
    std::unique_ptr<ZScrollWindow> holder;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlScreenSelectDialog)
};
