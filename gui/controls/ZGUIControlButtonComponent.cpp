#include "gui/controls/ZGUIControlButtonComponent.h"

#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "gui/ZDeferredComponentCache.h"
#include "gui/ZSharedFacePictures.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/detail/ZEmbeddedPicture.h"
#include "panels/ZControlButtonComponent.h"
#include "platform/ZPlatformTime.h"

#include <algorithm>
#include <limits>

namespace
{
namespace C = ZGUIColours::Controls;
using ButtonModel = ZControlButtonComponent;

constexpr const char* blankButtonPictureName = ZEmbeddedPicture::blankPictureName;

bool isRoundButtonType(int type)
{
    return type == ButtonModel::roundPushButton || type == ButtonModel::roundToggleButton
        || type == ButtonModel::roundMomentaryButton;
}

bool isMomentaryButtonType(int type)
{
    return ButtonModel::ZgetGroup(type) == ButtonModel::Group::momentary;
}

bool isKnownButtonType(int type)
{
    return type >= ButtonModel::pushButton && type <= ButtonModel::customMomentaryButton;
}

/** Flat faces: one colour, no gradient. */
bool isFlatButtonType(int type)
{
    return type == ButtonModel::customPushButton || type == ButtonModel::customToggleButton
        || type == ButtonModel::customMomentaryButton;
}

/** Whether drawing the picture shows anything. Only small pictures are looked at, pixel by pixel
    (the blank placeholder is one); a large one is taken as visible. */
bool showsAnything(const juce::Image& image)
{
    constexpr int largestLookedAt = 256;
    if (! image.isValid())
        return false;
    if (! image.hasAlphaChannel() || image.getWidth() > largestLookedAt || image.getHeight() > largestLookedAt)
        return true;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0)
                return true;
    return false;
}

/** The blank built-in picture; an invalid image when the resource is missing. */
juce::Image blankButtonPicture()
{
    return ZEmbeddedPicture::Zget(blankButtonPictureName);
}
} // namespace

ZGUIControlButtonComponent::ZGUIControlButtonComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    // A panel holds hundreds of widgets, each with gradients and text: a window repaint copies
    // the pictures of those unchanged since the last one, and only what changed is drawn again.
    // A widget changed as a whole is drawn in place, its picture only on a later repaint.
    setCachedComponentImage(new ZDeferredComponentCache(*this));
}

void ZGUIControlButtonComponent::childrenChanged()
{
    repaint();
}

void ZGUIControlButtonComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    // Also while hidden (the base repaints only a showing view): the cached picture must not keep
    // the old state.
    repaint();
}

ZGUIControlButtonComponent::~ZGUIControlButtonComponent()
{
    stopTimer();
}

ZControlButtonComponent* ZGUIControlButtonComponent::buttonModel() const
{
    return dynamic_cast<ZControlButtonComponent*>(ZgetDataModel());
}

void ZGUIControlButtonComponent::ZsetClock(Clock newClock)
{
    clock = std::move(newClock);
}

juce::int64 ZGUIControlButtonComponent::now() const
{
    return clock ? clock() : ZmonotonicMilliseconds();
}

void ZGUIControlButtonComponent::startAfter(juce::int64 milliseconds)
{
    startTimer((int) std::clamp<juce::int64>(milliseconds, 1, std::numeric_limits<int>::max()));
}

juce::int64 ZGUIControlButtonComponent::period() const
{
    return std::max<juce::int64>(repeatTime, 2 * (juce::int64) holdTime);
}

void ZGUIControlButtonComponent::logUnknownType(const char* operation) const
{
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZGUIControlButtonComponent->") + operation
                        + ": Unknown button type :" + juce::String(buttonType));
}

//==============================================================================
int ZGUIControlButtonComponent::effectiveMin() const
{
    auto* model = buttonModel();
    return model != nullptr ? model->ZgetMinValue() : 0;
}

int ZGUIControlButtonComponent::effectiveMax() const
{
    auto* model = buttonModel();
    return model != nullptr ? model->ZgetMaxValue() : 0;
}

bool ZGUIControlButtonComponent::ZisOn() const
{
    auto* model = buttonModel();
    if (model == nullptr)
        return false;
    const bool atMinimum = model->ZgetCurrentRawValue() == effectiveMin();
    return model->ZisReversed() ? atMinimum : ! atMinimum;
}

int ZGUIControlButtonComponent::ZgetPressedValue() const
{
    auto* model = buttonModel();
    return model != nullptr && model->ZisReversed() ? effectiveMin() : effectiveMax();
}

int ZGUIControlButtonComponent::ZgetReleasedValue() const
{
    auto* model = buttonModel();
    return model != nullptr && model->ZisReversed() ? effectiveMax() : effectiveMin();
}

void ZGUIControlButtonComponent::send(int value)
{
    if (auto* model = buttonModel())
        model->ZupdateNetworkDSPValue(value);
}

//==============================================================================
void ZGUIControlButtonComponent::readTimes(const ZControlButtonComponent& model)
{
    // Negative times from a file mean no wait.
    holdTime = isMomentaryButtonType(buttonType) ? std::max(0, model.ZgetMinHoldTime()) : defaultHoldTime;
    repeatTime = isMomentaryButtonType(buttonType) ? std::max(0, model.ZgetRepeatTime()) : 0;
}

void ZGUIControlButtonComponent::applyCursor()
{
    setMouseCursor(readOnly ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void ZGUIControlButtonComponent::ZobjectInitialize()
{
    ZGUIControlComponent::ZobjectInitialize();
    stopTimer();
    pressed = false;
    zsetFill(juce::Colour(C::toggleRed), true, juce::Colours::black);
    offColour = ZgetComponentColourValue();
    holdTime = defaultHoldTime;
    repeatTime = 0;
    holdUntil = nextPress = releaseTime = 0;
    buttonType = 0;
    if (auto* model = buttonModel())
    {
        buttonType = model->ZgetButtonType();
        offColour = juce::Colours::findColourForName(model->ZgetOffColour(), ZgetComponentColourValue());
        readTimes(*model);
        ZloadImages();
        zsetFill(juce::Colour(C::toggleRed), ! isFlatButtonType(buttonType), juce::Colours::black);
    }
    applyCursor();
}

bool ZGUIControlButtonComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    return zfillDetailConfigRows(properties, editable, interactive);
}

bool ZGUIControlButtonComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    const bool reading =
        ButtonModel::ZgetGroup(buttonType) == ButtonModel::Group::toggle || isMomentaryButtonType(buttonType);
    return zsetDetailConfigValue(propertyId, value, reading, true);
}

void ZGUIControlButtonComponent::ZobtainDataFromModel()
{
    auto* model = buttonModel();
    bool typeChanged = false;
    if (model != nullptr && model->ZgetButtonType() != buttonType)
    {
        buttonType = model->ZgetButtonType();
        typeChanged = true;
        // A pulse of the old type must not go on sending for the new one.
        stopTimer();
        holdUntil = nextPress = releaseTime = 0;
    }

    ZGUIControlComponent::ZobtainDataFromModel();

    // After the base: the off colour falls back to the component colour just read.
    offColour = ZgetComponentColourValue();
    if (model != nullptr)
    {
        offColour = juce::Colours::findColourForName(model->ZgetOffColour(), ZgetComponentColourValue());
        readTimes(*model);
        ZloadImages();
    }
    applyCursor();
    if (typeChanged)
        ZGUIControlComponent::resized();
    zsetFill(ZgetFillColour(), ! isFlatButtonType(buttonType), juce::Colours::black);
    // Colours, texts and pictures may have changed: the cached picture is drawn again.
    repaint();
}

void ZGUIControlButtonComponent::ZloadImages()
{
    auto* model = buttonModel();
    if (model == nullptr || ! (ButtonModel::ZhasOffImage(buttonType) || ButtonModel::ZhasOnImage(buttonType)))
        return;

    const auto load = [](const ZPanelPicture& picture, bool ready, const std::function<bool(juce::String&)>& reload,
                         juce::MemoryBlock& decodedBytes, bool& decoded, juce::Image& image, const char* which)
    {
        juce::String errorText;
        // A nameless picture has nothing to read; the loader would only report that.
        const bool available = ready || (picture.ZgetName().isNotEmpty() && reload(errorText));
        if (! available)
        {
            // A valid picture that was not decoded from bytes is the blank one already.
            if (decoded || ! image.isValid())
            {
                decoded = false;
                decodedBytes.reset();
                image = blankButtonPicture();
            }
            return;
        }
        if (decoded && decodedBytes == picture.ZgetData())
            return;
        decoded = true;
        decodedBytes = picture.ZgetData();
        image = ZImageDecoding::ZdecodeImage(decodedBytes,
                                             juce::String("ZGUIControlButtonComponent ") + which + " picture \""
                                                 + picture.ZgetName() + "\"");
        if (! image.isValid())
            image = blankButtonPicture();
    };

    load(
        model->ZgetOffPicture(), model->ZisOffImageReady(),
        [model](juce::String& e) { return model->ZloadOffImage(e); }, decodedOffBytes, offDecoded, offPicture, "off");
    if (ButtonModel::ZhasOnImage(buttonType))
        load(
            model->ZgetOnPicture(), model->ZisOnImageReady(),
            [model](juce::String& e) { return model->ZloadOnImage(e); }, decodedOnBytes, onDecoded, onPicture, "on");
    // A transparent picture (the blank one) costs a stretched drawing at every paint and shows
    // nothing: it is left out.
    offPictureShows = showsAnything(offPicture);
    onPictureShows = showsAnything(onPicture);
}

//==============================================================================
void ZGUIControlButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    if (readOnly)
        return;
    pressed = true;
    if (buttonModel() == nullptr)
    {
        repaint();
        return;
    }
    if (isMomentaryButtonType(buttonType))
    {
        send(ZgetPressedValue());
        const auto t = now();
        stopTimer();
        holdUntil = t + holdTime;
        if (repeatTime > 0)
        {
            nextPress = t + period();
            releaseTime = nextPress - holdTime;
            startAfter(period() - holdTime);
        }
    }
    else if (! isKnownButtonType(buttonType))
    {
        logUnknownType("zcontrolMouseDown");
    }
    repaint();
}

void ZGUIControlButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    if (readOnly)
        return;
    pressed = false;
    auto* model = buttonModel();
    if (model == nullptr)
    {
        repaint();
        return;
    }
    switch (ButtonModel::ZgetGroup(buttonType))
    {
        case ButtonModel::Group::action:
            send(model->ZgetValue());
            break;
        case ButtonModel::Group::toggle:
            // A value between the ends counts as on: the toggle turns it off.
            send(model->ZgetCurrentRawValue() == effectiveMin() ? effectiveMax() : effectiveMin());
            break;
        case ButtonModel::Group::momentary:
        {
            stopTimer();
            releaseTime = 0;
            nextPress = 0;
            if (model->ZgetCurrentRawValue() == ZgetReleasedValue())
                break;
            const auto t = now();
            if (t < holdUntil)
            {
                startAfter(holdUntil - t);
            }
            else
            {
                send(ZgetReleasedValue());
                holdUntil = 0;
            }
            break;
        }
        default:
            logUnknownType("zcontrolMouseUp");
            break;
    }
    repaint();
}

void ZGUIControlButtonComponent::timerCallback()
{
    const auto t = now();
    stopTimer();
    auto* model = buttonModel();
    if (model == nullptr)
        return;

    const int current = model->ZgetCurrentRawValue();
    const int released = ZgetReleasedValue();
    const int pressedValue = ZgetPressedValue();

    if (current == released && nextPress != 0)
    {
        // Between two pulses.
        if (t < nextPress)
        {
            startAfter(nextPress - t);
            return;
        }
        send(pressedValue);
        nextPress = t + period();
        releaseTime = nextPress - holdTime;
        holdUntil = t + holdTime;
        startAfter(period() - holdTime);
        repaint();
        return;
    }
    if (current == pressedValue && releaseTime != 0)
    {
        // The end of a pulse.
        if (t < releaseTime)
        {
            startAfter(releaseTime - t);
            return;
        }
        send(released);
        holdUntil = 0;
        releaseTime = 0;
        startAfter(nextPress - t);
        repaint();
        return;
    }
    if (current != released && holdUntil != 0)
    {
        // A release that waited for the minimum ON time.
        if (t < holdUntil)
        {
            startAfter(holdUntil - t);
            return;
        }
        send(released);
        holdUntil = nextPress = releaseTime = 0;
        repaint();
    }
}

//==============================================================================
void ZGUIControlButtonComponent::paint(juce::Graphics& g)
{
    auto* model = buttonModel();
    if (model == nullptr)
        return;

    const int w = getWidth();
    const int h = getHeight();
    const auto face = ZgetFaceRectangle();
    const auto faceF = face.toFloat();
    const bool on = ZisOn();
    const auto component = ZgetComponentColourValue();

    switch (buttonType)
    {
        case ButtonModel::pushButton:
            zsetFill(juce::Colour(C::pushGreen), true, juce::Colour(C::faceWhite));
            break;
        case ButtonModel::colourPushButton:
            zsetFill(component, true, juce::Colour(C::faceWhite));
            break;
        case ButtonModel::toggleButton:
            zsetFill(juce::Colour(C::toggleRed), true, juce::Colour(C::toggleDarkRed));
            break;
        case ButtonModel::colourToggleButton:
            zsetFill(on ? component : offColour, true, juce::Colour(C::faceWhite));
            break;
        case ButtonModel::customPushButton:
            zsetFill(component, false, juce::Colours::black);
            break;
        case ButtonModel::customToggleButton:
        case ButtonModel::customMomentaryButton:
            zsetFill(on ? component : offColour, false, juce::Colours::black);
            break;
        case ButtonModel::roundPushButton:
        case ButtonModel::roundToggleButton:
        case ButtonModel::imagePushButton:
        case ButtonModel::imageToggleButton:
        case ButtonModel::roundMomentaryButton:
        case ButtonModel::imageMomentaryButton:
            zsetFill(juce::Colours::transparentBlack, true, juce::Colours::transparentBlack);
            break;
        default:
            logUnknownType("paint");
            break;
    }

    ZGUIControlComponent::paint(g);

    if (isRoundButtonType(buttonType))
    {
        const auto centre = on ? component : offColour;
        // The face is the whole view or, with a border, inset by one pixel: the size and the inset
        // tell every face apart.
        ZSharedFacePictures::Zdraw(
            g, { ZSharedFacePictures::Kind::roundGradientFace, w, h, centre.getARGB(), (juce::uint32) face.getX() },
            [&](juce::Graphics& target)
            {
                target.setGradientFill(juce::ColourGradient(centre, (float) (w / 2), (float) (h / 2),
                                                            juce::Colour(C::faceWhite), 0.0f, (float) h, true));
                target.fillEllipse(faceF);
            });
    }

    const auto dim = juce::Colour(C::dimmed).withAlpha(C::dimmedOpacity);
    if (buttonType == ButtonModel::toggleButton && ! on)
    {
        g.setColour(dim);
        ZSharedFacePictures::ZfillRoundedShape(g, faceF, 5.0f);
    }

    // An action button looks lit only while the control holds the value it sends.
    if (ButtonModel::ZisActionType(buttonType) && ZgetConfiguredValue() != ZControlBaseComponent::noValue
        && model->ZgetCurrentRawValue() != ZgetConfiguredValue())
    {
        g.setColour(dim);
        if (buttonType == ButtonModel::roundPushButton)
            g.fillEllipse(faceF);
        else if (buttonType != ButtonModel::imagePushButton)
            ZSharedFacePictures::ZfillRoundedShape(g, faceF, 5.0f);
    }

    if (ButtonModel::ZhasOffImage(buttonType))
    {
        const bool onFace = ButtonModel::ZhasOnImage(buttonType) && on;
        const auto& picture = onFace ? onPicture : offPicture;
        if (onFace ? onPictureShows : offPictureShows)
            g.drawImage(picture, 0, 0, w, h, 0, 0, picture.getWidth(), picture.getHeight());
    }
    else
    {
        const bool fixedText = ButtonModel::ZisActionType(buttonType);
        g.setColour(ZgetTextColourValue());
        g.setFont((float) model->ZgetFontSize());
        g.drawFittedText(fixedText || ! on ? model->ZgetOffLabel() : model->ZgetOnLabel(), face,
                         juce::Justification::centred, 10);
    }

    if (pressed)
    {
        if (! isKnownButtonType(buttonType))
        {
            logUnknownType("paint");
            return;
        }
        g.setColour(juce::Colour(C::pressed).withAlpha(C::pressedOpacity));
        if (isRoundButtonType(buttonType))
            g.fillEllipse(faceF);
        else
            ZSharedFacePictures::ZfillRoundedShape(g, faceF, 5.0f);
    }
}
