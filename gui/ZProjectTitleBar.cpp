#include "gui/ZProjectTitleBar.h"

#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The narrowest a caption is squeezed before it is left out. */
constexpr float minimumCaptionScale = 0.6f;

/** Width of a text box of the bar, or 0 when the bar is too narrow for one. */
int projectBarWidthOrZero(int width)
{
    return std::max(0, width);
}
} // namespace

ZProjectTitleBar::ZProjectTitleBar()
{
    closeImageButton = makeButton("CloseButton_png", 20);
    saveImageButton = makeButton("SaveButton_png", 17);
    muteImageButton = makeButton("MuteButton_png", 18);
    unmuteImageButton = makeButton("UnmuteButton_png", 19);
    tileImageButton = makeButton("TileButton_png", 21);
    tileResumeImageButton = makeButton("TileResumeButton_png", 22);
    if (closeImageButton != nullptr)
        addAndMakeVisible(*closeImageButton);

    presetSelector.addItem(ZgetUIText(316), noPresetItemId);
    presetSelector.setSelectedId(noPresetItemId, juce::dontSendNotification);
    presetSelector.addListener(this);
    addAndMakeVisible(presetSelector);

    zsetUpModeLabel(modeLabel, ZgetUIText(312));
    addAndMakeVisible(modeLabel);

    modeTextButton.addListener(this);
    addChildComponent(modeTextButton);
    // Without a network interface there are no devices to go on line with.
    modeTextButton.setVisible(! ZSystemSettings::Zget().ZisNoNetwork());
}

ZProjectTitleBar::~ZProjectTitleBar()
{
    presetSelector.removeListener(this);
    modeTextButton.removeListener(this);
    for (auto* button : { closeImageButton.get(), saveImageButton.get(), muteImageButton.get(), unmuteImageButton.get(),
                          tileImageButton.get(), tileResumeImageButton.get() })
        if (button != nullptr)
            button->removeListener(this);
}

std::unique_ptr<juce::ImageButton> ZProjectTitleBar::makeButton(const char* imageName, int tooltipId)
{
    auto button = ZmakePictureButton(imageName);
    if (button != nullptr)
    {
        button->addListener(this);
        button->setTooltip(ZgetStatusText(tooltipId));
    }
    return button;
}

juce::ImageButton* ZProjectTitleBar::ZgetProjectButton(int kind) const noexcept
{
    switch (kind)
    {
        case closeButton:
            return closeImageButton.get();
        case saveButton:
            return saveImageButton.get();
        case tileButton:
            return tileImageButton.get();
        case tileResumeButton:
            return tileResumeImageButton.get();
        case muteButton:
            return muteImageButton.get();
        case unmuteButton:
            return unmuteImageButton.get();
        default:
            return nullptr;
    }
}

bool ZProjectTitleBar::isShownChild(const juce::ImageButton* button) const
{
    return button != nullptr && button->getParentComponent() == this && button->isVisible();
}

void ZProjectTitleBar::showOwnButton(juce::ImageButton* button)
{
    if (button == nullptr)
        return;
    if (button->getParentComponent() != this)
        addAndMakeVisible(*button);
    else
        button->setVisible(true);
}

void ZProjectTitleBar::removeOwnButton(juce::ImageButton* button)
{
    if (button != nullptr)
        removeChildComponent(button);
}

void ZProjectTitleBar::ZshowButton(int kind)
{
    switch (kind)
    {
        case saveButton:
            showOwnButton(saveImageButton.get());
            break;
        case tileButton:
            showOwnButton(tileImageButton.get());
            removeOwnButton(tileResumeImageButton.get());
            break;
        case tileResumeButton:
            showOwnButton(tileResumeImageButton.get());
            removeOwnButton(tileImageButton.get());
            break;
        case muteButton:
            showOwnButton(muteImageButton.get());
            removeOwnButton(unmuteImageButton.get());
            break;
        case unmuteButton:
            showOwnButton(unmuteImageButton.get());
            removeOwnButton(muteImageButton.get());
            break;
        default:
            break;
    }
    resized();
}

void ZProjectTitleBar::ZhideButton(int kind)
{
    switch (kind)
    {
        case saveButton:
        case tileButton:
        case tileResumeButton:
        case muteButton:
        case unmuteButton:
            removeOwnButton(ZgetProjectButton(kind));
            break;
        default:
            break;
    }
    resized();
}

void ZProjectTitleBar::ZsetOnlineMode(bool isOnline)
{
    online = isOnline;
    zshowMode(modeTextButton, modeLabel, online, ZgetUIText(online ? 175 : 174), ZgetStatusText(online ? 12 : 11),
              ZgetUIText(online ? 313 : 312));
    repaint();
}

void ZProjectTitleBar::ZsetPresetList(const juce::StringArray& names, int activeIndex)
{
    presetSelector.removeListener(this);
    presetSelector.clear(juce::dontSendNotification);

    int selectedId = noPresetItemId;
    bool anyName = false;
    for (int n = 0; n < presetCount && ! anyName; ++n)
        anyName = names[n].isNotEmpty();

    if (anyName)
    {
        presetSelector.addItem(ZgetUIText(317), noPresetItemId);
        for (int n = 1; n <= presetCount; ++n)
            if (const auto& name = names[n - 1]; name.isNotEmpty())
                presetSelector.addItem("(" + juce::String(n) + ") - " + name, n);
        selectedId = activeIndex + 1;
        activePreset = (juce::uint16) activeIndex;
    }
    else
    {
        presetSelector.addItem(ZgetUIText(316), noPresetItemId);
        activePreset = noPresetList;
    }

    // The selection is heard as a posted message, as a user's would be; the bar may be gone by
    // the time it arrives, so the message holds the bar weakly.
    presetSelector.setSelectedId(selectedId, juce::dontSendNotification);
    presetSelector.addListener(this);
    juce::MessageManager::callAsync(
        [bar = juce::Component::SafePointer<ZProjectTitleBar>(this)]
        {
            if (bar != nullptr)
                bar->presetSelectionArrived();
        });
}

void ZProjectTitleBar::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &presetSelector)
        presetSelectionArrived();
}

void ZProjectTitleBar::presetSelectionArrived()
{
    const int id = presetSelector.getSelectedId();
    // 0: the active index named no listed preset, so nothing is selected and nothing was chosen.
    if (id <= 0 || id == activePreset + 1)
        return;
    activePreset = (juce::uint16)(id - 1);
    repaint();
    zcallListeners([id](ZTitleBarListener& l) { l.ZtitleComboBoxActionHandler(id); });
}

void ZProjectTitleBar::buttonClicked(juce::Button* button)
{
    int index = -1;
    if (button == &modeTextButton)
        index = modeButton;
    else
        for (const int kind : { closeButton, saveButton, tileButton, tileResumeButton, muteButton, unmuteButton })
            if (button != nullptr && button == ZgetProjectButton(kind))
                index = kind;

    if (index < 0)
        ZTitleBar::buttonClicked(button);
    else
        zreportButton(index);
}

void ZProjectTitleBar::resized()
{
    const int w = getWidth(), h = getHeight(), s = zgetSideWidth(w);
    if (closeImageButton != nullptr)
        closeImageButton->setBounds(w - 17, 2, 15, 15);

    int x = w - 19;
    if (isShownChild(saveImageButton.get()))
    {
        x = w - 44;
        saveImageButton->setBounds(x, 2, 25, 25);
    }
    if (isShownChild(tileImageButton.get()))
    {
        x -= 25;
        tileImageButton->setBounds(x, 2, 25, 25);
    }
    if (isShownChild(tileResumeImageButton.get()))
        tileResumeImageButton->setBounds(x - 25, 2, 25, 25);

    for (auto* button : { muteImageButton.get(), unmuteImageButton.get() })
        if (button != nullptr)
            button->setBounds((w + 120) / 2 + 5, 5, 20, 20);

    modeTextButton.setBounds((w - 120) / 2, (h - 20) / 2, 120, 20);
    presetSelector.setBounds(w - s - 160, (h - 20) / 2, 150, 20);
    modeLabel.setBounds(10, 5, projectBarWidthOrZero(s - 20), projectBarWidthOrZero(h - 10));
    zplaceModeBarZoomSlider(true);
}

void ZProjectTitleBar::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight(), s = zgetSideWidth(w);
    zpaintModeBarBackground(g, online ? juce::Colour(liveModePlateColour) : juce::Colours::white);

    g.setFont(ZgetStandardFontHeights().h15);
    g.setColour(juce::Colour(0xFF808080));
    // The caption keeps its 50 pixels and widens with a larger font, pushing the title right: cut
    // to "Proje..." it ran into the title and read as one word.
    const auto projectCaption = ZgetUIText(298);
    const int captionWidth =
        std::max(50, (int) std::ceil(g.getCurrentFont().getStringWidthFloat(projectCaption)) + 2);
    g.drawText(projectCaption, juce::Rectangle<int>(s + 10, 2, captionWidth, 25), juce::Justification::centredRight,
               true);

    g.setColour(juce::Colour(defaultBackground));
    auto shownTitle = ZgetTitle();
    if (ZSystemSettings::Zget().ZisSuperUser())
        shownTitle += " (Super User Mode)";
    const int titleX = s + 10 + captionWidth;
    g.drawText(shownTitle,
               juce::Rectangle<int>(titleX, 2, projectBarWidthOrZero((w - s - 130) / 2 - 50 - (titleX - s - 60)), 25),
               juce::Justification::centredLeft, true);

    // Between the mode button and the selector there is little room on a narrow panel: the caption
    // is narrowed to fit, and left out where even that is not enough. A caption cut to "N..." says
    // nothing, and the selector beside it shows the active preset or "Select Preset" anyway.
    const auto caption = ZgetUIText(activePreset == noActivePreset ? 315 : 314);
    const juce::Rectangle<int> captionArea((w + 120) / 2, (h - 20) / 2,
                                           projectBarWidthOrZero((w - 120) / 2 - s - 170), 20);
    if ((float) captionArea.getWidth() >= g.getCurrentFont().getStringWidthFloat(caption) * minimumCaptionScale)
        g.drawFittedText(caption, captionArea, juce::Justification::centredRight, 1, minimumCaptionScale);

    zpaintModeBarZoomCaption(g);
}
