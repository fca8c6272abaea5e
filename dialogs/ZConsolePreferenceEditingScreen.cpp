#include "dialogs/ZConsolePreferenceEditingScreen.h"

#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <iterator>

namespace
{
constexpr int simplifyChoiceTexts[] = { 387, 388, 386 };
constexpr int sizeChoiceTexts[] = { 865, 425, 416, 866, 417, 418 };
static_assert(std::size(simplifyChoiceTexts) == std::size(ZConsolePreferenceEditingScreen::simplifyChoices));
static_assert(std::size(sizeChoiceTexts) == std::size(ZConsolePreferenceEditingScreen::sizeOrder));

// The font rows leave room at the right for their buttons.
constexpr int fontControlWidthMargin = 340, fontButtonRightMargin = 140, fontButtonWidth = 70;
constexpr int previewTop = 70, previewHeight = 80, previewTextX = 195, previewTextWidthMargin = 350;

/** Menu bars place their entries by the width of their texts only when resized. */
void relayOutMenuBars(juce::Component& component)
{
    if (auto* menuBar = dynamic_cast<juce::MenuBarComponent*>(&component))
        menuBar->resized();
    for (auto* child : component.getChildren())
        relayOutMenuBars(*child);
}

/** Every window of the program lays out and draws its texts again with the look-and-feel's new
    font: the framework keeps the sizes it measured until told the look changed. */
void redrawAllWindows()
{
    ZLookAndFeel::ZforgetTextLayouts();
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i))
        {
            window->sendLookAndFeelChange();
            window->resized();
            relayOutMenuBars(*window);
            window->repaint();
        }
}
} // namespace

ZLookAndFeel* ZConsolePreferenceEditingScreen::ZgetApplicationLookAndFeel() noexcept
{
    return dynamic_cast<ZLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel());
}

ZConsolePreferenceEditingScreen::ZConsolePreferenceEditingScreen()
    : ZPreferencePage({ ZgetUIText(378), 10, 55 }, { ZgetUIText(413), 75, 165 })
{
    zaddLabel(simplifyLabel, ZgetUIText(383));
    zaddLabel(fontLabel, ZgetUIText(414));
    zaddLabel(sizeLabel, ZgetUIText(415));
    zaddLabel(preview, ZgetMessageText(127), labelColour, juce::Justification::centredLeft);
    // The preview shows the size itself: it wraps rather than narrow its glyphs.
    preview.setMinimumHorizontalScale(1.0f);

    for (size_t i = 0; i < std::size(simplifyChoiceTexts); ++i)
        simplifyBox.addItem(ZgetUIText(simplifyChoiceTexts[i]), (int) i + 1);
    if (auto* lookAndFeel = ZgetApplicationLookAndFeel())
    {
        int id = 1;
        for (const auto& name : lookAndFeel->ZgetInstalledFontNames())
            fontBox.addItem(name, id++);
    }
    for (size_t i = 0; i < std::size(sizeOrder); ++i)
        sizeBox.addItem(ZgetUIText(sizeChoiceTexts[i]), ZsizeItemId(sizeOrder[i]));
    for (auto* box : { &simplifyBox, &fontBox, &sizeBox })
        zaddComboBox(*box);

    restoreButton.setButtonText(ZgetUIText(420));
    applyButton.setButtonText(ZgetUIText(419));
    zaddButton(restoreButton);
    zaddButton(applyButton);
    applyButton.setEnabled(false);
    setSize(430, loadedHeight);
}

ZConsolePreferenceEditingScreen::~ZConsolePreferenceEditingScreen() = default;

void ZConsolePreferenceEditingScreen::ZloadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    const int language = settings.ZgetLanguage();
    const int simplify = settings.ZgetEditingSimplifyCount();
    for (size_t i = 0; i < std::size(simplifyChoices); ++i)
        if (simplifyChoices[i] == simplify)
            simplifyBox.setSelectedId((int) i + 1, juce::dontSendNotification);

    const auto fontName = settings.ZgetSelectedFontOf(language);
    const int sizeIndex = settings.ZgetFontSizeOf(language);
    fontBox.setText(fontName, juce::dontSendNotification);
    if (sizeBox.indexOfItemId(ZsizeItemId(sizeIndex)) >= 0)
        sizeBox.setSelectedId(ZsizeItemId(sizeIndex), juce::dontSendNotification);
    fontChoiceChanged = false;
    applyButton.setEnabled(false);
    previewWith(fontName, sizeIndex);
    setSize(getWidth(), loadedHeight);
}

int ZConsolePreferenceEditingScreen::chosenSizeIndex() const
{
    const int id = sizeBox.getSelectedId();
    return id > 0 ? id - 1 : ZSystemSettings::Zget().ZgetFontSizeOf(ZSystemSettings::Zget().ZgetLanguage());
}

void ZConsolePreferenceEditingScreen::previewWith(const juce::String& fontName, int sizeIndex)
{
    // An empty name is the look-and-feel's default typeface.
    const juce::Font font(fontName.isEmpty() ? juce::Font::getDefaultSansSerifFontName() : fontName,
                          ZLookAndFeel::ZgetSampleFontHeight(sizeIndex), juce::Font::plain);
    if (preview.getFont() != font)
        preview.setFont(font);
}

void ZConsolePreferenceEditingScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto& settings = ZSystemSettings::Zget();
    const int language = settings.ZgetLanguage();
    if (box == &simplifyBox)
    {
        const int index = simplifyBox.getSelectedId() - 1;
        if (index >= 0 && index < (int) std::size(simplifyChoices)
            && simplifyChoices[index] != settings.ZgetEditingSimplifyCount())
            settings.ZsetEditingSimplifyCount(simplifyChoices[index]);
        return;
    }
    if (box != &fontBox && box != &sizeBox)
        return;
    const auto fontName = fontBox.getText();
    const int sizeIndex = chosenSizeIndex();
    fontChoiceChanged =
        fontName != settings.ZgetSelectedFontOf(language) || sizeIndex != settings.ZgetFontSizeOf(language);
    applyButton.setEnabled(fontChoiceChanged);
    previewWith(fontName, sizeIndex);
}

void ZConsolePreferenceEditingScreen::buttonClicked(juce::Button* button)
{
    if (button == &applyButton)
        applyFont();
    else if (button == &restoreButton)
        restoreDefault();
}

void ZConsolePreferenceEditingScreen::applyFont()
{
    auto& settings = ZSystemSettings::Zget();
    const int language = settings.ZgetLanguage();
    const bool haveLookAndFeel = ZgetApplicationLookAndFeel() != nullptr;
    bool changed = false;
    const auto fontName = fontBox.getText();
    // The settings hand the name to the look-and-feel, which refuses a font it does not have.
    if (haveLookAndFeel && fontName.isNotEmpty() && fontName != settings.ZgetSelectedFontOf(language))
        changed = settings.ZsetSelectedFontOf(language, fontName);
    const int sizeIndex = chosenSizeIndex();
    if (haveLookAndFeel && sizeIndex != settings.ZgetFontSizeOf(language))
        changed = settings.ZsetFontSizeOf(language, sizeIndex) || changed;
    ZloadSettings();
    if (changed)
        redrawAllWindows();
}

void ZConsolePreferenceEditingScreen::restoreDefault()
{
    if (ZgetApplicationLookAndFeel() != nullptr && ZSystemSettings::Zget().ZusePreferredFont())
        redrawAllWindows();
    ZloadSettings();
}

juce::Rectangle<int> ZConsolePreferenceEditingScreen::previewFrame() const
{
    return { controlX, ZgetGroupTop(1) + previewTop, getWidth() - fontControlWidthMargin, previewHeight };
}

void ZConsolePreferenceEditingScreen::paint(juce::Graphics& g)
{
    ZPreferencePage::paint(g);
    g.setColour(juce::Colours::black);
    g.drawRect(previewFrame(), 1);
}

void ZConsolePreferenceEditingScreen::resized()
{
    const int fontControlWidth = getWidth() - fontControlWidthMargin;
    const int buttonX = getWidth() - fontButtonRightMargin;
    const int top = ZgetGroupTop(1);
    zplaceRow(0, 0, &simplifyLabel, &simplifyBox);
    zplaceRow(1, 0, &fontLabel, &fontBox, fontControlWidth);
    restoreButton.setBounds(buttonX, fontBox.getY(), fontButtonWidth, rowHeight);
    zplaceRow(1, 1, &sizeLabel, &sizeBox, fontControlWidth);
    preview.setBounds(previewTextX, top + previewTop, getWidth() - previewTextWidthMargin, previewHeight);
    applyButton.setBounds(buttonX, top + previewTop, fontButtonWidth, rowHeight);
}
