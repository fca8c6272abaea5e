#include "gui/controls/ZGUIDrawingPageButtonComponent.h"

#include "app/ZImageDecoding.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIDrawingPageButtonListener.h"
#include "gui/controls/ZGUIDrawingPageLogoutButtonComponent.h"
#include "gui/controls/ZGUIDrawingPanelLogoutButtonComponent.h"
#include "gui/controls/detail/ZEmbeddedPicture.h"
#include "panels/ZDrawingPageButtonComponent.h"
#include "panels/ZDrawingPageLogoutButtonComponent.h"
#include "panels/ZDrawingPanelLogoutButtonComponent.h"

namespace
{
constexpr int maximumCaptionLines = 5;
constexpr float pressedCornerSize = 5.0f;
} // namespace

ZGUIDrawingPageButtonComponent::ZGUIDrawingPageButtonComponent(ZComponent* model) : ZGUIDrawingComponent(model) {}

ZGUIDrawingPageButtonComponent::~ZGUIDrawingPageButtonComponent() = default;

ZDrawingPageButtonComponent* ZGUIDrawingPageButtonComponent::zgetPageButtonModel() const
{
    return dynamic_cast<ZDrawingPageButtonComponent*>(ZgetDataModel());
}

void ZGUIDrawingPageButtonComponent::ZobjectInitialize()
{
    pressed = false;
    ZGUIDrawingComponent::ZobjectInitialize();
    buttonType = 0;
    if (auto* model = zgetPageButtonModel())
    {
        buttonType = model->ZgetButtonType();
        reloadPicture();
    }
}

void ZGUIDrawingPageButtonComponent::ZobtainDataFromModel()
{
    ZGUIDrawingComponent::ZobtainDataFromModel();
    auto* model = zgetPageButtonModel();
    if (model == nullptr)
        return;
    reloadPicture();
    if (model->ZgetButtonType() != buttonType)
    {
        buttonType = model->ZgetButtonType();
        resized();
        repaint();
    }
}

void ZGUIDrawingPageButtonComponent::reloadPicture()
{
    picture = {};
    auto* model = zgetPageButtonModel();
    if (model == nullptr)
        return;
    const auto& stored = model->ZgetPicture();
    juce::String errorText;
    if ((stored.ZhasData() && ! stored.ZisPending()) || model->ZloadImage(errorText))
    {
        // Undecodable bytes leave an empty picture, which is not drawn; the decoder logs why.
        picture = ZImageDecoding::ZdecodeImage(model->ZgetPicture().ZgetData(),
                                               "ZGUIDrawingPageButtonComponent picture \""
                                                   + model->ZgetPicture().ZgetName() + "\"");
        return;
    }
    picture = ZEmbeddedPicture::Zget(ZEmbeddedPicture::blankPictureName);
}

//==============================================================================
void ZGUIDrawingPageButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void ZGUIDrawingPageButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    auto* model = zgetPageButtonModel();
    // The page name is copied: a listener may change pages and take the model with it.
    const auto pageName = model != nullptr ? model->ZgetTargetPage() : juce::String();
    zreleaseToListeners(model != nullptr,
                        [&pageName](ZGUIDrawingPageButtonListener& l) { l.ZpageButtonReleased(pageName); });
}

void ZGUIDrawingPageLogoutButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    zreleaseToListeners(dynamic_cast<ZDrawingPageLogoutButtonComponent*>(ZgetDataModel()) != nullptr,
                        [](ZGUIDrawingPageButtonListener& l) { l.ZpageLogoutButtonReleased(); });
}

void ZGUIDrawingPanelLogoutButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    zreleaseToListeners(dynamic_cast<ZDrawingPanelLogoutButtonComponent*>(ZgetDataModel()) != nullptr,
                        [](ZGUIDrawingPageButtonListener& l) { l.ZpanelLogoutButtonReleased(); });
}

//==============================================================================
void ZGUIDrawingPageButtonComponent::ZaddPageButtonListener(ZGUIDrawingPageButtonListener* listener)
{
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        return;
    listeners.push_back(listener);
}

void ZGUIDrawingPageButtonComponent::ZremovePageButtonListener(ZGUIDrawingPageButtonListener* listener)
{
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end())
        return;
    listeners.erase(found);
    if (listeners.size() < listeners.capacity() / 2)
    {
        std::vector<ZGUIDrawingPageButtonListener*> smaller;
        smaller.reserve(std::max(listeners.size(), static_cast<std::size_t>(minimumListenerStorage)));
        smaller.assign(listeners.begin(), listeners.end());
        listeners.swap(smaller);
    }
}

juce::String ZGUIDrawingPageButtonComponent::ZgetCaption() const
{
    auto* model = zgetPageButtonModel();
    if (model == nullptr)
        return {};
    return model->ZgetLabel().isEmpty() ? model->ZgetTargetPage() : model->ZgetLabel();
}

//==============================================================================
void ZGUIDrawingPageButtonComponent::paint(juce::Graphics& g)
{
    auto* model = zgetPageButtonModel();
    zsetFill(buttonType == ZDrawingPageButtonComponent::textButton ? ZgetComponentColourValue()
                                                                   : juce::Colours::transparentBlack,
             false, juce::Colours::black);
    ZGUIDrawingComponent::paint(g);
    if (model == nullptr)
        return;

    const auto area = getLocalBounds();
    if (buttonType == ZDrawingPageButtonComponent::textButton)
    {
        g.setColour(ZgetTextColourValue());
        g.setFont(static_cast<float>(model->ZgetFontSize()));
        g.drawFittedText(ZgetCaption(), area, juce::Justification::centred, maximumCaptionLines);
    }
    else if (buttonType == ZDrawingPageButtonComponent::imageButton && picture.isValid())
    {
        g.drawImage(picture, area.toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    if (pressed)
    {
        namespace C = ZGUIColours::Controls;
        g.setColour(juce::Colour(C::pressed).withAlpha(C::pressedOpacity));
        g.fillRoundedRectangle(area.toFloat(), pressedCornerSize);
    }
}
