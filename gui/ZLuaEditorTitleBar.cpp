#include "gui/ZLuaEditorTitleBar.h"

#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <algorithm>

ZLuaEditorTitleBar::ZLuaEditorTitleBar()
{
    closeImageButton = ZmakePictureButton(ZgetButtonImageName(closeButton));
    saveImageButton = ZmakePictureButton(ZgetButtonImageName(saveButton));
    for (auto* button : { closeImageButton.get(), saveImageButton.get() })
        if (button != nullptr)
            button->addListener(this);
    if (closeImageButton != nullptr)
    {
        closeImageButton->setTooltip(ZgetStatusText(20));
        addAndMakeVisible(*closeImageButton);
    }
    if (saveImageButton != nullptr)
        saveImageButton->setTooltip(ZgetStatusText(17));

    zsetUpModeLabel(modeLabel, "Testing Driver");
    addAndMakeVisible(modeLabel);

    modeTextButton.addListener(this);
    addChildComponent(modeTextButton);
    // Without a network interface no device can run the driver.
    modeTextButton.setVisible(! ZSystemSettings::Zget().ZisNoNetwork());
    ZsetTestingMode(false);
}

ZLuaEditorTitleBar::~ZLuaEditorTitleBar()
{
    modeTextButton.removeListener(this);
    for (auto* button : { closeImageButton.get(), saveImageButton.get() })
        if (button != nullptr)
            button->removeListener(this);
}

juce::ImageButton* ZLuaEditorTitleBar::ZgetEditorButton(int kind) const noexcept
{
    if (kind == closeButton)
        return closeImageButton.get();
    if (kind == saveButton)
        return saveImageButton.get();
    return nullptr;
}

void ZLuaEditorTitleBar::ZsetTestingMode(bool isTesting)
{
    testing = isTesting;
    zshowMode(modeTextButton, modeLabel, testing, ZgetUIText(testing ? 921 : 920), ZgetStatusText(testing ? 215 : 216),
              ZgetUIText(testing ? 922 : 923));
    repaint();
}

void ZLuaEditorTitleBar::ZshowButton(int kind)
{
    if (kind == saveButton && saveImageButton != nullptr)
    {
        if (saveImageButton->getParentComponent() != this)
            addAndMakeVisible(*saveImageButton);
        else
            saveImageButton->setVisible(true);
    }
    resized();
}

void ZLuaEditorTitleBar::ZhideButton(int kind)
{
    if (kind == saveButton && saveImageButton != nullptr)
        removeChildComponent(saveImageButton.get());
    resized();
}

void ZLuaEditorTitleBar::ZshowZoomSlider()
{
    ZTitleBar::ZshowZoomSlider();
    repaint();
}

void ZLuaEditorTitleBar::ZhideZoomSlider()
{
    ZTitleBar::ZhideZoomSlider();
    repaint();
}

void ZLuaEditorTitleBar::buttonClicked(juce::Button* button)
{
    if (button == &modeTextButton)
        zreportButton(modeButton);
    else if (button != nullptr && button == closeImageButton.get())
        zreportButton(closeButton);
    else if (button != nullptr && button == saveImageButton.get())
        zreportButton(saveButton);
    else
        ZTitleBar::buttonClicked(button);
}

void ZLuaEditorTitleBar::resized()
{
    const int w = getWidth(), h = getHeight(), s = zgetSideWidth(w);
    if (closeImageButton != nullptr)
        closeImageButton->setBounds(w - 17, 2, 15, 15);
    if (saveImageButton != nullptr && saveImageButton->getParentComponent() == this && saveImageButton->isVisible())
        saveImageButton->setBounds(w - 44, 2, 25, 25);
    modeTextButton.setBounds((w - 120) / 2, (h - 20) / 2, 120, 20);
    modeLabel.setBounds(10, 5, std::max(0, s - 20), std::max(0, h - 10));
    zplaceModeBarZoomSlider(false);
}

void ZLuaEditorTitleBar::paint(juce::Graphics& g)
{
    zpaintModeBarBackground(g, testing ? juce::Colour(liveModePlateColour) : juce::Colours::white);
    g.setColour(juce::Colour(defaultBackground));
    g.setFont(ZgetStandardFontHeights().h15);
    zpaintModeBarZoomCaption(g);
}
