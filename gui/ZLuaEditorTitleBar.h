#pragma once

#include "gui/ZTitleBar.h"

/** The title bar of the Lua driver editor: a close and a save button, the button that starts and
    stops the driver's testing mode, and a label that names the mode.

    The editor panel cannot be moved by its bar, so presses and drags report nothing. The buttons
    report close 0, save 1 and the testing-mode button 12. Without a network interface at start the
    testing-mode button is not shown. Message thread only.
*/
class ZLuaEditorTitleBar : public ZTitleBar
{
public:
    ZLuaEditorTitleBar();
    ~ZLuaEditorTitleBar() override;

    /** Switches between driver testing (true) and design mode: button, label and plate. */
    void ZsetTestingMode(bool testing);
    bool ZisTestingMode() const noexcept { return testing; }

    /** Kind 1 shows or hides the save button; every kind lays the bar out again. */
    void ZshowButton(int kind) override;
    void ZhideButton(int kind) override;
    void ZshowZoomSlider() override;
    void ZhideZoomSlider() override;

    juce::TextButton& ZgetModeButton() noexcept { return modeTextButton; }
    juce::Label& ZgetModeLabel() noexcept { return modeLabel; }
    /** The close (0) or save (1) button; null for other kinds or a missing picture. */
    juce::ImageButton* ZgetEditorButton(int kind) const noexcept;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    bool testing = false;
    std::unique_ptr<juce::ImageButton> closeImageButton, saveImageButton;
    juce::TextButton modeTextButton;
    juce::Label modeLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaEditorTitleBar)
};
