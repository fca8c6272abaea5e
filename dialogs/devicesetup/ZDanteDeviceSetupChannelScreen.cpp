#include "dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.h"

#include "app/ZLog.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZStringInputTextBox.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace DanteChannelColours = ZGUIColours::DeviceSetup;

ZDanteDeviceSetupChannelScreen::ZDanteDeviceSetupChannelScreen()
{
    receiveBoxes.reserve(maxRows);
    transmitNames.reserve(maxRows);
    transmitLabels.reserve(maxRows);
    muteButtons.reserve(maxRows);
    for (int k = 0; k < maxRows; ++k)
    {
        auto& receive = *receiveBoxes.emplace_back(std::make_unique<ZStringInputTextBox>());
        receive.ZsetPropertyID(firstReceiveId + k);
        receive.ZaddListener(this);
        receive.ZsetEnabled(true);
        receive.ZgetEditor().setColour(juce::TextEditor::textColourId, juce::Colour(DanteChannelColours::labelText));

        auto& name = *transmitNames.emplace_back(std::make_unique<juce::Label>());
        name.setColour(juce::Label::backgroundColourId, juce::Colour(DanteChannelColours::channelNameLabel));
        name.setColour(juce::Label::textColourId, juce::Colour(DanteChannelColours::labelText));

        auto& label = *transmitLabels.emplace_back(std::make_unique<ZStringInputTextBox>());
        label.ZsetPropertyID(firstTransmitId + k);
        label.ZaddListener(this);
        label.ZsetEnabled(true);
        label.ZgetEditor().setColour(juce::TextEditor::textColourId, juce::Colour(DanteChannelColours::labelText));

        auto& mute = *muteButtons.emplace_back(std::make_unique<juce::TextButton>(ZgetUIText(288)));
        mute.addListener(this);
    }
    muteAllButton.setButtonText(ZgetUIText(290));
    unmuteAllButton.setButtonText(ZgetUIText(291));
    muteAllButton.addListener(this);
    unmuteAllButton.addListener(this);
}

ZDanteDeviceSetupChannelScreen::~ZDanteDeviceSetupChannelScreen()
{
    // Still this page: the base takes its connection listener off the object too.
    ZdetachDevice();
    for (auto& box : receiveBoxes)
        box->ZremoveListener(this);
    for (auto& box : transmitLabels)
        box->ZremoveListener(this);
}

//==============================================================================
void ZDanteDeviceSetupChannelScreen::ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone)
{
    ZASSERT_MESSAGE_THREAD();
    ZDanteDeviceSetupScreen::ZsetDanteDevice(detail, standalone);
    if (ZgetDanteDevice() == nullptr)
        return;

    auto* device = zgetPhysicalDevice();
    const int receiveCount = device != nullptr ? std::clamp(device->ZgetDanteNumReceiveChannels(), 0, maxRows) : 0;
    const int transmitCount = device != nullptr ? std::clamp(device->ZgetDanteNumTransmitChannels(), 0, maxRows) : 0;
    if (receiveCount != receiveRowsShown)
        showReceiveRows(receiveCount);
    if (transmitCount != transmitRowsShown)
        showTransmitRows(transmitCount);
    // With no transmit channel neither button could do anything, so neither is offered.
    for (auto* button : { &muteAllButton, &unmuteAllButton })
    {
        if (transmitRowsShown > 0)
            addAndMakeVisible(button);
        else
            removeChildComponent(button);
    }
    fillRows(device);

    setBounds(getX(), getY(), getWidth(), rowStep * std::max(receiveRowsShown, transmitRowsShown) + heightBesideRows);
    resized();
    repaint();
    ZgetDanteDevice()->ZaddDanteConnectionListener(this);
}

void ZDanteDeviceSetupChannelScreen::zremoveDanteListener(ZDanteConnectionDetailDevice& object)
{
    object.ZremoveDanteConnectionListener(this);
}

void ZDanteDeviceSetupChannelScreen::showReceiveRows(int count)
{
    for (int k = 0; k < maxRows; ++k)
    {
        auto* widget = receiveBoxes[(size_t) k]->ZgetComponent();
        if (k < count)
            addAndMakeVisible(widget);
        else
        {
            widget->setVisible(false);
            removeChildComponent(widget);
        }
    }
    receiveRowsShown = count;
}

void ZDanteDeviceSetupChannelScreen::showTransmitRows(int count)
{
    for (int k = 0; k < maxRows; ++k)
    {
        for (auto* widget : std::initializer_list<juce::Component*> { transmitNames[(size_t) k].get(),
                                                                      transmitLabels[(size_t) k]->ZgetComponent(),
                                                                      muteButtons[(size_t) k].get() })
        {
            if (k < count)
                addAndMakeVisible(widget);
            else
            {
                widget->setVisible(false);
                removeChildComponent(widget);
            }
        }
    }
    transmitRowsShown = count;
}

void ZDanteDeviceSetupChannelScreen::fillRows(ZPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    const auto receiveNames = device->ZgetDanteReceiveChannelNames();
    for (int k = 0; k < receiveRowsShown; ++k)
        receiveBoxes[(size_t) k]->ZsetValueText(receiveNames[k]);

    const auto names = device->ZgetDanteTransmitChannelNames();
    const auto labels = device->ZgetDanteTransmitChannelLabels();
    const auto muted = device->ZgetDanteTransmitChannelMuteStates();
    if (names.size() < transmitRowsShown || labels.size() < transmitRowsShown || muted.size() < transmitRowsShown)
        return;
    for (int k = 0; k < transmitRowsShown; ++k)
    {
        transmitNames[(size_t) k]->setText(names[k], juce::dontSendNotification);
        transmitLabels[(size_t) k]->ZsetValueText(labels[k]);
        setMuteText(k, muted[k] != 0);
    }
}

void ZDanteDeviceSetupChannelScreen::setMuteText(int row, bool muted)
{
    auto& button = *muteButtons[(size_t) row];
    const auto& text = ZgetUIText(muted ? 289 : 288);
    if (button.getButtonText() != text)
        button.setButtonText(text); // repaints
}

//==============================================================================
void ZDanteDeviceSetupChannelScreen::paint(juce::Graphics& g)
{
    if (ZgetDanteDevice() == nullptr)
        return;
    const int width = getWidth(), height = getHeight();
    const int a = width * 4 / 10, c = width * 6 / 10, s = (c - 160) / 2;

    g.setColour(juce::Colour(DanteChannelColours::sectionFrame));
    g.drawRoundedRectangle(juce::Rectangle<int>(10, 10, a - 20, height - 20).toFloat().reduced(0.5f), 5.0f, 1.0f);
    g.drawRoundedRectangle(juce::Rectangle<int>(a + 10, 10, c - 20, height - 20).toFloat().reduced(0.5f), 5.0f, 1.0f);

    g.setColour(juce::Colour(DanteChannelColours::labelText));
    g.setFont(ZDeviceSetupPageLook::ZlabelFont());
    const auto centred = juce::Justification::centred;
    g.drawText(ZgetUIText(286), 20, 10, a - 40, 20, centred, true);
    g.drawText(ZgetUIText(287), a + 20, 10, c - 40, 20, centred, true);
    g.drawText(ZgetUIText(114), 80, 75, a - 120, 20, centred, true);
    g.drawText(ZgetUIText(114), a + 80, 75, s, 20, centred, true);
    g.drawText(ZgetUIText(112), a + s + 100, 75, s, 20, centred, true);

    const auto right = juce::Justification::centredRight;
    for (int k = 0; k < receiveRowsShown; ++k)
        g.drawText(ZgetUIText(284) + juce::String(k + 1), 20, rowTop + rowStep * k, 60, 20, right, true);
    for (int k = 0; k < transmitRowsShown; ++k)
        g.drawText(ZgetUIText(285) + juce::String(k + 1), a + 20, rowTop + rowStep * k, 60, 20, right, true);
}

void ZDanteDeviceSetupChannelScreen::resized()
{
    const int width = getWidth();
    const int a = width * 4 / 10, c = width * 6 / 10, s = (c - 160) / 2;
    for (int k = 0; k < maxRows; ++k)
    {
        const int y = rowTop + rowStep * k;
        receiveBoxes[(size_t) k]->ZsetBounds(90, y, a - 120, 20);
        transmitNames[(size_t) k]->setBounds(a + 90, y, s, 20);
        transmitLabels[(size_t) k]->ZsetBounds(a + s + 100, y, s, 20);
        muteButtons[(size_t) k]->setBounds(width - 60, y, 40, 20);
    }
    muteAllButton.setBounds(width - 120, 30, 100, 20);
    unmuteAllButton.setBounds(width - 120, 50, 100, 20);
}

//==============================================================================
void ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler(int propertyID, juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    const bool receive = propertyID >= firstReceiveId && propertyID < firstReceiveId + maxRows;
    const bool transmit = propertyID >= firstTransmitId && propertyID < firstTransmitId + maxRows;
    if (! receive && ! transmit)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler: Invalid Property ID:"
                            + juce::String(propertyID));
        return;
    }
    auto* target = zgetDanteTarget();
    if (ZgetDanteDevice() == nullptr || target == nullptr)
        return;
    if (receive)
        target->ZconfigSetDeviceReceiveChannelName(propertyID - firstReceiveId, value.toString());
    else
        target->ZconfigSetDeviceTransmitChannelLabel(propertyID - firstTransmitId, value.toString());
}

void ZDanteDeviceSetupChannelScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDanteDevice() == nullptr)
        return;
    if (button == &muteAllButton || button == &unmuteAllButton)
    {
        sendMuteToAll(button == &muteAllButton);
        return;
    }
    auto* target = zgetDanteTarget();
    if (target == nullptr)
        return;
    for (int k = 0; k < maxRows; ++k)
    {
        if (button != muteButtons[(size_t) k].get())
            continue;
        // Read from the device each time: the button's text may be behind a pending request.
        const auto muted = target->ZgetDanteTransmitChannelMuteStates();
        target->ZconfigSetDeviceTransmitChannelMute(k, ! (k < muted.size() && muted[k] != 0));
        return;
    }
}

void ZDanteDeviceSetupChannelScreen::sendMuteToAll(bool mute)
{
    if (auto* target = zgetDanteTarget())
        for (int k = 0; k < transmitRowsShown; ++k)
            target->ZconfigSetDeviceTransmitChannelMute(k, mute);
}

//==============================================================================
ZPhysicalDevice* ZDanteDeviceSetupChannelScreen::physicalDeviceOf(ZBaseDevice* device) const
{
    return device != nullptr ? device->ZgetMappedPhysicalDevice() : zgetPhysicalDevice();
}

void ZDanteDeviceSetupChannelScreen::ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel)
{
    ZASSERT_MESSAGE_THREAD();
    if (channel < 0 || channel >= maxRows)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZDanteDeviceSetupChannelScreen::ZdanteConnectionInputModifiedHandler: channel number too large:"
                + juce::String(channel));
        return;
    }
    if (event != receiveNameChanged && event != receiveNameConfirmed)
        return;
    auto* physical = physicalDeviceOf(device);
    receiveBoxes[(size_t) channel]->ZsetValueText(physical != nullptr ? physical->ZgetDanteReceiveChannelName(channel)
                                                                      : juce::String());
}

void ZDanteDeviceSetupChannelScreen::ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel)
{
    ZASSERT_MESSAGE_THREAD();
    if (channel < 0 || channel >= maxRows)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZDanteDeviceSetupChannelScreen::ZdanteConnectionOutputModifiedHandler: channel number too large:"
                + juce::String(channel));
        return;
    }
    auto* physical = physicalDeviceOf(device);
    const auto k = (size_t) channel;
    switch (event)
    {
        case transmitNameChanged:
        case transmitNameConfirmed:
            transmitNames[k]->setText(device != nullptr ? device->ZgetDanteTransmitChannelName(channel)
                                                        : juce::String(),
                                      juce::dontSendNotification);
            break;
        case transmitLabelChanged:
        case transmitLabelConfirmed:
            transmitLabels[k]->ZsetValueText(physical != nullptr ? physical->ZgetDanteTransmitChannelLabel(channel)
                                                                 : juce::String());
            break;
        case transmitMuteChanged:
        case transmitMuteConfirmed:
            setMuteText(channel, physical == nullptr || physical->ZgetDanteTransmitChannelMuteState(channel));
            break;
        default:
            break;
    }
}
