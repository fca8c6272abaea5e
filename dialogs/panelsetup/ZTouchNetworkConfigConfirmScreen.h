#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The touch confirmation before a panel design replaces the running one: the logo, the warning,
    which design from which device, OK (`applyOrClose`) and Cancel (`cancel`). Its form is laid
    out by `ZcomputeFormMetrics`, so it never gets shorter than that form's smallest height. */
class ZTouchNetworkConfigConfirmScreen final : public ZTouchBaseScreen
{
public:
    ZTouchNetworkConfigConfirmScreen();
    ~ZTouchNetworkConfigConfirmScreen() override;

    void ZsetDetail(const juce::String& text);
    void ZsetScreenWidth(int width);
    void ZupdateScreenSize();

    /** Where the logo is drawn for the current size. */
    juce::Rectangle<int> ZgetLogoBounds() const;

    juce::Label& ZgetMessageLabel() noexcept { return messageLabel; }
    juce::Label& ZgetDetailLabel() noexcept { return detailLabel; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    int screenWidth = 0;
    int screenHeight = 0;
    juce::Label messageLabel;
    juce::Label detailLabel;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchNetworkConfigConfirmScreen)
};
