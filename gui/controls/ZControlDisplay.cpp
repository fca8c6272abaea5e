#include "gui/controls/ZControlDisplay.h"

#include "app/ZImageDecoding.h"
#include "gui/controls/ZControlPanelPageChangeListener.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZGUIDrawingPageButtonComponent.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"

#include <algorithm>

ZControlDisplay::ZControlDisplay(ZBaseContainer* container) : ZSelectableDisplay(container)
{
    if (auto* shown = panel())
    {
        loadBackgroundImage();
        setBackgroundColour(shown->ZgetBackgroundColour());
        repaint();
    }
    zoomable = true;
    liveUpdates = false;
    ZSelectableDisplay::ZsetDisplayMode(runMode);
}

ZControlDisplay::~ZControlDisplay()
{
    // Buttons lent by a caller may outlive the display: none may keep reporting here.
    for (auto* view : zgetViews())
        if (auto* button = dynamic_cast<ZGUIDrawingPageButtonComponent*>(view))
            button->ZremovePageButtonListener(this);
}

ZControlPanelContainer* ZControlDisplay::panel() const
{
    return dynamic_cast<ZControlPanelContainer*>(ZgetDisplayedContainer());
}

//==============================================================================
void ZControlDisplay::ZaddChild(ZBaseObject* child)
{
    ZSelectableDisplay::ZaddChild(child);
    if (auto* view = dynamic_cast<ZGUIComponent*>(child))
        view->ZsetDisplayMode(runMode, false);
    if (auto* button = dynamic_cast<ZGUIDrawingPageButtonComponent*>(child))
        button->ZaddPageButtonListener(this);
}

void ZControlDisplay::ZremoveChild(ZBaseObject* child)
{
    if (auto* button = dynamic_cast<ZGUIDrawingPageButtonComponent*>(child))
        button->ZremovePageButtonListener(this);
    ZSelectableDisplay::ZremoveChild(child);
}

void ZControlDisplay::ZsetDisplayMode(int) {}

void ZControlDisplay::ZcontainerBackgroundChanged(const juce::String& colour, const juce::String&)
{
    loadBackgroundImage();
    setBackgroundColour(colour);
    repaint();
}

//==============================================================================
void ZControlDisplay::loadBackgroundImage()
{
    auto* shown = panel();
    if (shown == nullptr)
        return;
    auto& picture = shown->ZgetBackground();
    if (picture.ZgetName().isEmpty() && ! picture.ZhasData())
    {
        backgroundImage = {};
        setBufferedToImage(false);
        return;
    }
    juce::String errorText;
    if (! shown->ZhasBackgroundData() && ! shown->ZloadBackgroundImageFile(errorText))
        return; // the container reported it; the previous picture stays

    const auto decoded = ZImageDecoding::ZdecodeImage(shown->ZgetBackground().ZgetData(),
                                                      "ZControlDisplay background \"" + picture.ZgetName() + "\"");
    const int width = shown->ZgetContainerWidth(), height = shown->ZgetContainerHeight();
    if (! decoded.isValid() || width <= 0 || height <= 0)
    {
        backgroundImage = {};
        return;
    }
    // Scaled once here, so that a repaint copies pixels instead of resampling the picture.
    backgroundImage = decoded.rescaled(width, height);
    setBufferedToImage(true);
}

void ZControlDisplay::setBackgroundColour(const juce::String& colourText)
{
    if (colourText.isEmpty() || colourText == "transparentBlack" || backgroundImage.isValid())
    {
        ZsetBackgroundColour(false, juce::Colours::transparentBlack);
        return;
    }
    const bool transparent = colourText.equalsIgnoreCase("transparentBlack")
        || colourText.equalsIgnoreCase("transparentWhite") || colourText.equalsIgnoreCase("transparent");
    ZsetBackgroundColour(true,
                         transparent ? juce::Colours::transparentBlack
                                     : juce::Colours::findColourForName(colourText, juce::Colours::transparentBlack));
}

void ZControlDisplay::paint(juce::Graphics& g)
{
    if (backgroundImage.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        const auto clip = g.getClipBounds();
        const double sx = (double) backgroundImage.getWidth() / getWidth();
        const double sy = (double) backgroundImage.getHeight() / getHeight();
        g.drawImage(backgroundImage, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(),
                    (int) (clip.getX() * sx), (int) (clip.getY() * sy), (int) (clip.getWidth() * sx),
                    (int) (clip.getHeight() * sy));
    }
    ZSelectableDisplay::paint(g);
}

//==============================================================================
void ZControlDisplay::ZsetZoom(float factor)
{
    setTransform(juce::AffineTransform::scale(factor));
}

void ZControlDisplay::ZsetLiveUpdates(bool shown, bool online)
{
    const bool wanted = shown && online;
    if (wanted == liveUpdates)
        return;
    liveUpdates = wanted;
    for (auto* view : zgetViews())
        if (auto* widget = dynamic_cast<ZGUIControlComponent*>(view);
            widget != nullptr && widget->ZgetDisplayMode() == runMode)
            if (auto* control = widget->ZgetControlModel())
                control->ZsetSubscribed(wanted);
}

void ZControlDisplay::ZbindControlsToDevice(juce::int64 deviceId, const juce::String&)
{
    for (auto* view : zgetViews())
    {
        auto* widget = dynamic_cast<ZGUIControlComponent*>(view);
        if (widget == nullptr || widget->ZgetControlModel() == nullptr)
            continue;
        if (deviceId != 0)
            widget->ZremapToNewDevice(deviceId);
        else
            widget->ZrebindToModule();
    }
}

//==============================================================================
void ZControlDisplay::ZaddPageChangeListener(ZControlPanelPageChangeListener* listener)
{
    if (listener != nullptr
        && std::find(pageChangeListeners.begin(), pageChangeListeners.end(), listener) == pageChangeListeners.end())
        pageChangeListeners.push_back(listener);
}

void ZControlDisplay::ZremovePageChangeListener(ZControlPanelPageChangeListener* listener)
{
    const auto found = std::find(pageChangeListeners.begin(), pageChangeListeners.end(), listener);
    if (found != pageChangeListeners.end())
        pageChangeListeners.erase(found);
}

template <typename Call>
void ZControlDisplay::tellPageChangeListeners(Call&& call)
{
    const juce::Component::SafePointer<juce::Component> self(this);
    const auto registered = pageChangeListeners;
    for (auto it = registered.rbegin(); it != registered.rend(); ++it)
    {
        if (std::find(pageChangeListeners.begin(), pageChangeListeners.end(), *it) == pageChangeListeners.end())
            continue;
        call(**it);
        // A page change may take this page, and the display with it.
        if (self == nullptr)
            return;
    }
}

void ZControlDisplay::ZpageButtonReleased(const juce::String& pageName)
{
    tellPageChangeListeners([&pageName](ZControlPanelPageChangeListener& l) { l.ZchangePageRequest(pageName); });
}

void ZControlDisplay::ZpageLogoutButtonReleased()
{
    tellPageChangeListeners([](ZControlPanelPageChangeListener& l) { l.ZpageLogoutRequest(); });
}

void ZControlDisplay::ZpanelLogoutButtonReleased()
{
    tellPageChangeListeners([](ZControlPanelPageChangeListener& l) { l.ZpanelLogoutRequest(); });
}
