#pragma once

#include "dialogs/detail/ZPreferencePage.h"

class ZLookAndFeel;

/** The "Look & Feel" page of the preferences: the simplified drawing of dragged objects, and the
    font and font size of the current language with a preview.

    The font choices only preview until "Apply Font", which stores them for the language and hands
    them to the application look-and-feel, so every window of the program redraws with them.
    "Restore Default" goes back to the look-and-feel's preferred font of the language. Without an
    application look-and-feel the font list is empty and both buttons change nothing. Message
    thread only. */
class ZConsolePreferenceEditingScreen final : public ZPreferencePage
{
public:
    static constexpr int loadedHeight = 280;

    /** The simplification choices (objects selected before dragging draws rectangles; 0 never). */
    static constexpr int simplifyChoices[] = { 5, 10, 0 };
    /** The font-size indices in the order the size box lists them. */
    static constexpr int sizeOrder[] = { 0, 4, 5, 1, 2, 3 };

    ZConsolePreferenceEditingScreen();
    ~ZConsolePreferenceEditingScreen() override;

    /** Shows the stored simplification, font and size of the current language and previews them. */
    void ZloadSettings();

    /** Whether the font or size chosen differs from the language's stored ones. */
    bool ZisFontChoiceChanged() const noexcept { return fontChoiceChanged; }

    juce::ComboBox& ZgetSimplifyBox() noexcept { return simplifyBox; }
    juce::ComboBox& ZgetFontBox() noexcept { return fontBox; }
    juce::ComboBox& ZgetSizeBox() noexcept { return sizeBox; }
    juce::Label& ZgetPreview() noexcept { return preview; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetRestoreButton() noexcept { return restoreButton; }

    /** The size box's item id of a size index (index + 1). */
    static constexpr int ZsizeItemId(int sizeIndex) noexcept { return sizeIndex + 1; }

    /** The program's look-and-feel when it is the default one, else null. */
    static ZLookAndFeel* ZgetApplicationLookAndFeel() noexcept;

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    int chosenSizeIndex() const;
    void previewWith(const juce::String& fontName, int sizeIndex);
    void applyFont();
    void restoreDefault();
    juce::Rectangle<int> previewFrame() const;

    juce::Label simplifyLabel, fontLabel, sizeLabel, preview;
    juce::ComboBox simplifyBox, fontBox, sizeBox;
    juce::TextButton restoreButton, applyButton;
    bool fontChoiceChanged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePreferenceEditingScreen)
};
