#include "gui/controls/ZGUIDrawingWebBrowserComponent.h"

#include "gui/controls/detail/ZEmbeddedPicture.h"
#include "panels/ZDrawingWebBrowserComponent.h"

namespace
{
constexpr const char* caption = "Embedded Web Browser";
constexpr std::array<const char*, 4> buttonPictures { "WebHome_png", "WebBack_png", "WebForward_png",
                                                      "WebRefresh_png" };
constexpr float hoverOpacity = 0.8f;
constexpr int buttonGap = 20;
/** Below the picture while the button row shows, and without it. */
constexpr int pictureMarginWithMenu = 34;
constexpr int pictureMargin = 4;
} // namespace

ZGUIDrawingWebBrowserComponent::ZGUIDrawingWebBrowserComponent(ZComponent* model) : ZGUIDrawingComponent(model) {}

ZGUIDrawingWebBrowserComponent::~ZGUIDrawingWebBrowserComponent()
{
    for (auto& button : buttons)
        if (button != nullptr)
            button->removeListener(this);
}

ZDrawingWebBrowserComponent* ZGUIDrawingWebBrowserComponent::webModel() const
{
    return dynamic_cast<ZDrawingWebBrowserComponent*>(ZgetDataModel());
}

juce::ImageButton* ZGUIDrawingWebBrowserComponent::ZgetNavigationButton(int which) const noexcept
{
    return which >= 0 && which < (int) buttons.size() ? buttons[(size_t) which].get() : nullptr;
}

void ZGUIDrawingWebBrowserComponent::ZobjectInitialize()
{
    flags = {};
    ZGUIDrawingComponent::ZobjectInitialize();
    picture = ZEmbeddedPicture::Zget(ZEmbeddedPicture::blankPictureName);
}

void ZGUIDrawingWebBrowserComponent::ZobtainDataFromModel()
{
    ZGUIDrawingComponent::ZobtainDataFromModel();
    auto* model = webModel();
    if (model == nullptr)
        return;

    const std::array<bool, 4> wanted { model->ZshowsMenu(), model->ZhasBackButton(), model->ZhasForwardButton(),
                                       model->ZhasReloadButton() };
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        if (wanted[i] == flags[i])
            continue;
        flags[i] = wanted[i];
        auto& button = buttons[i];
        if (flags[i])
        {
            button = std::make_unique<juce::ImageButton>();
            const auto image = ZEmbeddedPicture::Zget(buttonPictures[i]);
            const auto none = juce::Colours::transparentBlack;
            button->setImages(false, true, true, image, 1.0f, none, image, hoverOpacity, none, image, hoverOpacity,
                              none);
            button->addListener(this);
            addAndMakeVisible(*button);
        }
        else if (button != nullptr)
        {
            button->removeListener(this);
            removeChildComponent(button.get());
            button.reset();
        }
    }
    // New buttons must not lie over the cover, or design-mode presses would miss the element.
    zraiseOverlays();
    resized();
}

void ZGUIDrawingWebBrowserComponent::resized()
{
    zresizeOverlays();
    if (flags[homeButton])
        layOutButtons();
}

void ZGUIDrawingWebBrowserComponent::layOutButtons()
{
    int n = 0;
    for (const auto& button : buttons)
        n += button != nullptr ? 1 : 0;
    if (n == 0)
        return;

    const int room = getWidth() - 4;
    const int free = room - (45 * n - buttonGap);
    int x = 0, gap = 0;
    if (free >= 0)
    {
        x = free / 2;
        gap = buttonGap;
    }
    else if (n >= 2)
    {
        gap = std::max(0, (room - buttonSize * n) / (n - 1));
    }
    for (auto& button : buttons)
    {
        if (button == nullptr)
            continue;
        button->setBounds(x, getHeight() - buttonRowOffset, buttonSize, buttonSize);
        x += buttonSize + gap;
    }
}

void ZGUIDrawingWebBrowserComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIDrawingComponent::paint(g);
    if (webModel() == nullptr)
        return;

    if (picture.isValid())
        g.drawImage(picture, ZgetPictureArea().toFloat(), juce::RectanglePlacement::stretchToFit);
    // The border colour, as the frame; the text colour where there is no border to match.
    g.setColour(zisTransparent(ZgetBorderColourValue()) ? ZgetTextColourValue() : ZgetBorderColourValue());
    g.drawText(caption, getLocalBounds(), juce::Justification::centred, true);
}

juce::Rectangle<int> ZGUIDrawingWebBrowserComponent::ZgetPictureArea() const
{
    const int margin = flags[homeButton] ? pictureMarginWithMenu : pictureMargin;
    return { 2, 2, getWidth() - 4, getHeight() - margin };
}

void ZGUIDrawingWebBrowserComponent::buttonClicked(juce::Button*) {}
