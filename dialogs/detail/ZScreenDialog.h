#pragma once

#include "dialogs/detail/ZCentredDialogScreen.h"
#include "gui/ZBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZScrollWindow;

/** What the About box and the interface choice share: their page in a scroll window that fills
    the dialog above a centred "Ok". The page is as wide as the dialog and centres its content in
    the height the scroll window shows. Message thread only. */
class ZScreenDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ~ZScreenDialog() override;

    ZScrollWindow& ZgetScrollWindow() noexcept { return *scrollWindow; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    ZScreenDialog(std::unique_ptr<ZCentredDialogScreen> page, int width, int height);

    /** The code "Ok" closes the dialog with. */
    virtual int zgetOkCode() const = 0;

    ZCentredDialogScreen& zgetScreen() const noexcept { return *screen; }

private:
    std::unique_ptr<ZCentredDialogScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE(ZScreenDialog)
};
