#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZScrollWindow;

/** A text for the user to read (a firmware version's release note): a title above the text in a
    scroll window, and "Ok", which closes with 0. One instance for the run (`ZgetInstance`),
    deleted by the dialog sweep. Message thread only. */
class ZUserInfoDisplayDialog final : public ZBaseDialog,
                                     public juce::Component,
                                     public juce::Button::Listener,
                                     public ZDialogSingleton<ZUserInfoDisplayDialog, ZConsoleDialogSlot::userInfoDisplay>
{
public:
    static constexpr int dialogWidth = 650;
    static constexpr int dialogHeight = 400;
    static constexpr juce::uint32 titleColour = 0xFF323232;
    static constexpr juce::uint32 textBackground = 0xFFD3D3D3;
    static constexpr juce::uint32 textColour = 0xFF808080;

    ZUserInfoDisplayDialog();
    ~ZUserInfoDisplayDialog() override;

    /** Shows the title and the text (line feeds break lines) and gives the dialog its 650 x 400. */
    void ZsetText(const juce::String& title, const juce::String& text);

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetTextLabel() noexcept { return textLabel; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label titleLabel;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::Label textLabel;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZUserInfoDisplayDialog)
};
