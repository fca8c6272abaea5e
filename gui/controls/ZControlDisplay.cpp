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
    takeForOperation(child);
}

void ZControlDisplay::ZaddLentChild(ZGUISizableComponent* view)
{
    ZSelectableDisplay::ZaddLentChild(view);
    takeForOperation(view);
}

void ZControlDisplay::takeForOperation(ZBaseObject* child)
{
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
namespace
{
bool isOpaquePicture(const juce::Image& picture)
{
    if (! picture.hasAlphaChannel())
        return true;
    const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0xff)
                return false;
    return true;
}
} // namespace

void ZControlDisplay::loadBackgroundImage()
{
    scaledBackground = {};
    auto* shown = panel();
    if (shown == nullptr)
        return;
    auto& picture = shown->ZgetBackground();
    if (picture.ZgetName().isEmpty() && ! picture.ZhasData())
    {
        backgroundImage = {};
        setOpaque(false);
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
        setOpaque(false);
        return;
    }
    // Scaled once here, so that a repaint copies pixels instead of resampling the picture.
    backgroundImage = decoded.rescaled(width, height);
    // A picture without a see-through pixel covers the whole display, which then needs nothing
    // behind it drawn and is buffered without an alpha channel: its buffer is copied to the
    // window instead of blended, which on a full-screen page is most of a repaint.
    const bool opaque = isOpaquePicture(backgroundImage);
    if (opaque && backgroundImage.getFormat() != juce::Image::RGB)
        backgroundImage = backgroundImage.convertedToFormat(juce::Image::RGB);
    setOpaque(opaque);
    setBufferedToImage(true);
}

ZControlDisplay::ZBackgroundFill ZControlDisplay::ZbackgroundFillFor(const juce::String& colourText, bool hasPicture)
{
    if (colourText.isEmpty() || colourText == "transparentBlack")
        return { false, juce::Colours::transparentBlack, hasPicture };
    if (hasPicture)
        return { false, juce::Colours::transparentBlack, true };
    if (colourText.equalsIgnoreCase("transparentBlack") || colourText.equalsIgnoreCase("transparentWhite")
        || colourText.equalsIgnoreCase("transparent"))
        return { true, juce::Colours::transparentBlack, false };
    return { true, juce::Colours::findColourForName(colourText.trim(), juce::Colours::transparentBlack), true };
}

void ZControlDisplay::setBackgroundColour(const juce::String& colourText)
{
    const auto fill = ZbackgroundFillFor(colourText, backgroundImage.isValid());
    ZsetBackgroundColour(fill.fill, fill.colour);
}

void ZControlDisplay::paint(juce::Graphics& g)
{
    if (backgroundImage.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        // The picture is drawn at the pixel size the display covers on the screen, so that every
        // repaint, zoomed or not, copies pixels: resampling a page-sized picture on each full
        // repaint of a zoomed page would cost more than drawing all of its widgets.
        const auto& picture = pictureForScale(g.getInternalContext().getPhysicalPixelScaleFactor());
        if (picture.getWidth() == getWidth() && picture.getHeight() == getHeight())
        {
            const auto clip = g.getClipBounds().getIntersection(getLocalBounds());
            g.drawImage(picture, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(), clip.getX(), clip.getY(),
                        clip.getWidth(), clip.getHeight());
        }
        else
        {
            g.drawImageTransformed(picture,
                                   juce::AffineTransform::scale((float) getWidth() / (float) picture.getWidth(),
                                                                (float) getHeight() / (float) picture.getHeight()));
        }
    }
    ZSelectableDisplay::paint(g);
}

const juce::Image& ZControlDisplay::pictureForScale(float scale)
{
    const int width = juce::jmax(1, juce::roundToInt((float) getWidth() * scale));
    const int height = juce::jmax(1, juce::roundToInt((float) getHeight() * scale));
    if (backgroundImage.getWidth() == width && backgroundImage.getHeight() == height)
        return backgroundImage;
    if (! scaledBackground.isValid() || scaledBackground.getWidth() != width || scaledBackground.getHeight() != height)
        scaledBackground = backgroundImage.rescaled(width, height);
    return scaledBackground;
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
    ZsetViewsSubscribed(zgetViews(), wanted);
}

void ZControlDisplay::ZsetViewsSubscribed(const juce::Array<ZGUIComponent*>& views, bool subscribed)
{
    for (auto* view : views)
        if (auto* widget = dynamic_cast<ZGUIControlComponent*>(view);
            widget != nullptr && widget->ZgetDisplayMode() == runMode)
            if (auto* control = widget->ZgetControlModel())
                control->ZsetSubscribed(subscribed);
}

void ZControlDisplay::ZbindControlsToDevice(juce::int64 deviceId, const juce::String&)
{
    ZbindViewsToDevice(zgetViews(), deviceId);
}

void ZControlDisplay::ZbindViewsToDevice(const juce::Array<ZGUIComponent*>& views, juce::int64 deviceId)
{
    for (auto* view : views)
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
