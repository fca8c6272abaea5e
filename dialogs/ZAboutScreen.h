#pragma once

#include "dialogs/detail/ZCentredDialogScreen.h"

/** The page of the About box: the edition's logo, the program's title and version and the
    edition's About text, stacked and centred in the width it is given and centred vertically in
    the height its scroll window shows.

    The logo is scaled to the used width, which is the page width less 20 pixels, at most 270;
    below the logo follow the title and the text. When the scroll window shows more height than
    that needs, the page takes the whole height and the stack moves down to its middle.
    Message thread only.
*/
class ZAboutScreen final : public ZCentredDialogScreen
{
public:
    /** The width of the stack's column on a page wider than 290 pixels. */
    static constexpr int maxUsedWidth = 270;

    ZAboutScreen();
    ~ZAboutScreen() override;

    /** Takes the picture by resource name as the start-up banner does (empty clears, an unknown
        name keeps the last one), shows both texts and lays the page out again. */
    void ZsetInfo(const juce::String& imageResourceName, const juce::String& title, const juce::String& aboutText);

    /** Shows this picture as the logo (an invalid image shows none) and lays the page out again. */
    void ZsetLogo(const juce::Image& picture);

    /** The column's width and the logo's drawn height, for the width last set. */
    int ZgetUsedWidth() const noexcept;
    int ZgetLogoHeight() const noexcept;

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetTextLabel() noexcept { return textLabel; }

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    int zgetNeededHeight() const override;

private:
    void relayout();

    juce::Image logo;
    juce::Label titleLabel;
    juce::Label textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAboutScreen)
};
