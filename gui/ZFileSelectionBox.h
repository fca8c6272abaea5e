#pragma once

#include "gui/ZPropertyInputBox.h"

/** A file property: the path on top, read only, with "Select..." and "Clear" below it.

    "Select..." asks for one existing file through the alert seam's chooser, starting in the
    program's last folder, which then becomes the chosen file's folder; a chosen file other than
    the one shown is reported by its full path. A cancelled chooser changes and reports nothing.
    "Clear" always reports the empty text. Message thread only.
*/
class ZFileSelectionBox : public ZPropertyInputBox, public juce::Button::Listener
{
public:
    static constexpr juce::uint32 enabledBackground = 0xFFEDEDED;
    static constexpr juce::uint32 disabledBackground = 0xFF9A9A9A;

    ZFileSelectionBox();
    ~ZFileSelectionBox() override;

    /** Lays out the path field over the top half and the two buttons side by side below it. */
    void ZsetBounds(int x, int y, int width, int height) override;
    /** Enables the buttons; the path field only changes its background. */
    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return &container; }
    void ZshowMixedValue() override;

    /** Shows the path; nothing is reported. */
    void ZsetValueText(const juce::String& path);

    /** The files the chooser offers: wildcards joined by ";" ("*.png", the default), or an
        extension (".png" or "png"). */
    void ZsetFileExtension(const juce::String& extension);

    const juce::String& ZgetCurrentPath() const noexcept { return currentPath; }
    juce::TextEditor& ZgetPathField() noexcept { return pathField; }
    juce::TextButton& ZgetSelectButton() noexcept { return selectButton; }
    juce::TextButton& ZgetClearButton() noexcept { return clearButton; }

    void buttonClicked(juce::Button* clicked) override;

private:
    void selectFile();
    void showPath(const juce::String& path);

    juce::Component container;
    juce::TextEditor pathField;
    juce::TextButton selectButton, clearButton;
    juce::String currentPath;
    juce::String patterns { "*.png" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZFileSelectionBox)
};
