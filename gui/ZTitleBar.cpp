#include "gui/ZTitleBar.h"

#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
struct TitleBarSlot
{
    const char* imageName;
    int tooltipId; // status text; 0 for none
};

// Slots 11 and 12 stay empty: 12 is the mode button's index on the bars that have one.
constexpr TitleBarSlot titleBarSlots[ZTitleBar::buttonSlots] = {
    { "CloseButton_png", 37 },
    { "SaveButton_png", 17 },
    { "PinButton_png", 0 },
    { "PinnedButton_png", 0 },
    { "TileButton_png", 21 },
    { "TileResumeButton_png", 22 },
    { "MuteButton_png", 18 },
    { "UnmuteButton_png", 19 },
    { "MaximizeButton_png", 38 },
    { "MinimizeButton_png", 40 },
    { "ResumeButton_png", 39 },
    { nullptr, 0 },
    { nullptr, 0 },
    { "DeviceResource_png", 41 },
};

bool isSlot(int index)
{
    return index >= 0 && index < ZTitleBar::buttonSlots;
}

juce::Image loadTitleBarPicture(const char* name)
{
    int size = 0;
    const char* data = name != nullptr ? ZgetNamedResource(name, size) : nullptr;
    if (data == nullptr)
        return {};
    // Not through the framework's image cache, whose timer would check the title bar's pictures
    // every two seconds for as long as the window lives.
    return juce::ImageFileFormat::loadFrom(data, size_t(size));
}

/** A picture button: the picture at 0.7 opacity, fully opaque under the pointer, 0.7 pressed. */
std::unique_ptr<juce::ImageButton> makeTitleBarButton(const juce::Image& image, const char* name)
{
    auto button = std::make_unique<juce::ImageButton>(name);
    button->setImages(false, true, true, image, 0.7f, {}, image, 1.0f, {}, image, 0.7f, {});
    return button;
}
} // namespace

ZTitleBar::ZTitleBar() = default;

ZTitleBar::~ZTitleBar()
{
    // The buttons and the slider go before the bar they report to.
    if (zoomSlider != nullptr)
        zoomSlider->removeListener(this);
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener(this);
}

void ZTitleBar::ZsetTitle(const juce::String& newTitle)
{
    title = newTitle;
    repaint();
}

void ZTitleBar::ZsetBackgroundColour(juce::Colour colour)
{
    background = colour;
    repaint();
}

void ZTitleBar::ZsetActive(bool shouldBeActive)
{
    active = shouldBeActive;
    repaint();
}

void ZTitleBar::ZaddTitleBarListener(ZTitleBarListener* listener)
{
    listeners.Zadd(listener);
}

void ZTitleBar::ZremoveTitleBarListener(ZTitleBarListener* listener)
{
    listeners.Zremove(listener);
}

const char* ZTitleBar::ZgetButtonImageName(int index)
{
    return isSlot(index) ? titleBarSlots[index].imageName : nullptr;
}

int ZTitleBar::ZgetButtonTooltipId(int index)
{
    return isSlot(index) ? titleBarSlots[index].tooltipId : 0;
}

std::unique_ptr<juce::ImageButton> ZTitleBar::ZmakePictureButton(const char* imageName)
{
    const auto image = loadTitleBarPicture(imageName);
    return image.isValid() ? makeTitleBarButton(image, imageName) : nullptr;
}

juce::Image ZTitleBar::zgetButtonImage(int index) const
{
    return loadTitleBarPicture(ZgetButtonImageName(index));
}

juce::ImageButton* ZTitleBar::ZgetButton(int index) const
{
    return isSlot(index) ? buttons[index].get() : nullptr;
}

bool ZTitleBar::ZisButtonShown(int index) const
{
    return isSlot(index) && shown[index];
}

void ZTitleBar::ZshowButton(int index)
{
    if (! isSlot(index))
        return;
    if (buttons[index] == nullptr)
    {
        const auto image = ZgetButtonImageName(index) != nullptr ? zgetButtonImage(index) : juce::Image();
        if (! image.isValid())
        {
            shown[index] = false;
            return;
        }
        auto button = makeTitleBarButton(image, ZgetButtonImageName(index));
        button->addListener(this);
        button->setSize(buttonSize, buttonSize);
        if (const int tooltip = ZgetButtonTooltipId(index); tooltip != 0)
            button->setTooltip(ZgetStatusText(tooltip));
        addAndMakeVisible(*button);
        buttons[index] = std::move(button);
    }
    shown[index] = true;
    buttons[index]->setVisible(true);
}

void ZTitleBar::ZhideButton(int index)
{
    if (! isSlot(index))
        return;
    shown[index] = false;
    if (buttons[index] != nullptr)
        buttons[index]->setVisible(false);
}

void ZTitleBar::ZshowZoomSlider()
{
    if (zoomSlider == nullptr)
    {
        zoomSlider = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        zoomSlider->setRange(minimumZoom, maximumZoom, 0.01);
        zoomSlider->setValue(1.0, juce::dontSendNotification);
        zoomSlider->addListener(this);
        zoomSlider->setSize(70, 13);
        addAndMakeVisible(*zoomSlider);
        zoom = 1.0;
    }
    zoomSliderShown = true;
    zoomSlider->setVisible(true);
}

void ZTitleBar::ZhideZoomSlider()
{
    zoomSliderShown = false;
    if (zoomSlider != nullptr)
        zoomSlider->setVisible(false);
}

void ZTitleBar::zsetZoom(double newZoom)
{
    zoom = std::clamp(newZoom, minimumZoom, maximumZoom);
    if (zoomSlider != nullptr)
        zoomSlider->setValue(zoom, juce::dontSendNotification);
}

void ZsetPanelZoomFactor(ZTitleBar* titleBar, double zoom)
{
    if (titleBar != nullptr)
        titleBar->zsetZoom(zoom);
}

void ZTitleBar::zreportButton(int index)
{
    zcallListeners([index](ZTitleBarListener& l) { l.ZtitleButtonActionHandler(index); });
}

void ZTitleBar::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;
    if (! zcallListeners([](ZTitleBarListener& l) { l.ZtitleBarClicked(); }))
        return;
    ZsetActive(true);
    zcallListeners([](ZTitleBarListener& l) { l.ZtitleBarPressed(); });
}

void ZTitleBar::mouseDrag(const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;
    const auto distance = e.position - e.mouseDownPosition;
    const int dx = juce::roundToInt(distance.x);
    const int dy = juce::roundToInt(distance.y);
    zcallListeners([dx, dy](ZTitleBarListener& l) { l.ZtitleBarDragged(dx, dy); });
}

void ZTitleBar::mouseUp(const juce::MouseEvent& e)
{
    // The framework's release event names the button that went up.
    if (e.mods.isLeftButtonDown())
        zcallListeners([](ZTitleBarListener& l) { l.ZtitleBarReleased(); });
}

void ZTitleBar::buttonClicked(juce::Button* button)
{
    for (int index = 0; index < buttonSlots; ++index)
    {
        if (button != nullptr && buttons[index].get() == button)
        {
            zreportButton(index);
            return;
        }
    }
    ZwriteLog(ZLOG_ERROR, "ZTitleBar::buttonClicked: Unknown Button clicked!");
}

void ZTitleBar::sliderValueChanged(juce::Slider* slider)
{
    if (slider == nullptr || slider != zoomSlider.get())
        return;
    zoom = slider->getValue();
    const double reported = zoom;
    zcallListeners([reported](ZTitleBarListener& l) { l.ZtitleZoomChanged(reported); });
}

void ZTitleBar::resized()
{
    int x = getWidth();
    for (int index = 0; index < buttonSlots; ++index)
    {
        if (buttons[index] != nullptr && shown[index])
        {
            x -= buttonStep;
            buttons[index]->setTopLeftPosition(x, 1);
        }
    }
    if (zoomSlider != nullptr && zoomSliderShown)
    {
        x -= 71;
        if (x >= 40)
            zoomSlider->setBounds(x, 1, 70, 10);
        else // a narrow bar: the slider shrinks rather than run over the title
            zoomSlider->setBounds(40, 1, std::max(0, x + 30), 10);
    }
}

void ZTitleBar::paint(juce::Graphics& g)
{
    g.fillAll(background);
    if (! active)
        g.fillAll(juce::Colours::white.withAlpha((juce::uint8) 0x80));
    if (title.isNotEmpty())
    {
        g.setColour(juce::Colours::white);
        g.setFont(ZgetStandardFontHeights().h15);
        g.drawText(title, juce::Rectangle<int>(10, 0, 400, getHeight()), juce::Justification::centredLeft, true);
    }
}

void ZTitleBar::zpaintModeBarBackground(juce::Graphics& g, juce::Colour plate)
{
    const int w = getWidth(), h = getHeight(), s = zgetSideWidth(w);
    g.setColour(background);
    g.fillRect(g.getClipBounds());
    g.setColour(plate);
    g.fillRoundedRectangle(juce::Rectangle<int>(s, 3, w - 2 * s, h - 7).toFloat(), 10.0f);
}

void ZTitleBar::zplaceModeBarZoomSlider(bool onlyWhenShown)
{
    if (zoomSlider == nullptr || (onlyWhenShown && ! zoomSliderShown))
        return;
    const int w = getWidth(), s = zgetSideWidth(w);
    zoomSlider->setBounds(w - std::min(s, 175), 5, s >= 176 ? 100 : std::max(0, s - 75), 10);
}

void ZTitleBar::zpaintModeBarZoomCaption(juce::Graphics& g)
{
    if (! zoomSliderShown)
        return;
    const int w = getWidth(), s = zgetSideWidth(w);
    // A larger font squeezes the word into the slider's width rather than cutting it to "Zoo...".
    g.drawFittedText(ZgetUIText(346),
                     juce::Rectangle<int>(w - std::min(s, 175), 13, s > 175 ? 100 : std::max(0, s - 75), 15),
                     juce::Justification::centred, 1, 0.7f);
}

void ZTitleBar::zsetUpModeLabel(juce::Label& label, const juce::String& text)
{
    label.setFont(juce::Font(ZgetStandardFontHeights().h18));
    label.setJustificationType(juce::Justification::centred);
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::backgroundColourId, juce::Colour(defaultBackground));
    label.setColour(juce::Label::textColourId, juce::Colour(defaultBackground));
}

void ZTitleBar::zshowMode(juce::TextButton& button, juce::Label& label, bool live, const juce::String& buttonText,
                          const juce::String& tooltip, const juce::String& labelText)
{
    button.setColour(juce::TextButton::buttonColourId,
                     juce::Colour(live ? liveModeButtonColour : designModeButtonColour));
    button.setButtonText(buttonText);
    button.setTooltip(tooltip);
    label.setText(labelText, juce::dontSendNotification);
    label.setColour(juce::Label::backgroundColourId,
                    juce::Colour(live ? designModeButtonColour : (juce::uint32) defaultBackground));
    label.setColour(juce::Label::textColourId, juce::Colours::white);
}
