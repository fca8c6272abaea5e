#include "dialogs/ZConsoleWanDeviceScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogScreenListener.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZBaseObject.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZBaseProxy.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
#include "services/ZTolvenDeviceServiceListener.h"
#include "services/ZTolvenService.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
constexpr int wanCaptionTexts[] = { 210, 211, 188, 23 };
constexpr int wanCaptionY[] = { 100, 140, 160, 180 };
constexpr juce::uint32 wanStatusColour = 0xFFFF0000;
} // namespace

/** Hears when the service the page's proxies talk through is going. Only that: it leaves the
    heartbeat's answers as the other listeners set them. The service goes on the message thread. */
class ZConsoleWanDeviceScreen::ServiceWatch final : public ZQuietTolvenDeviceServiceListener
{
public:
    explicit ServiceWatch(ZConsoleWanDeviceScreen& owner) : screen(owner) {}
    ~ServiceWatch() override { leave(); }

    void watch(ZTolvenService* service)
    {
        if (service == joined)
            return;
        leave();
        if (service != nullptr)
            service->ZaddDeviceServiceListener(this);
        joined = service;
    }

    void ZDeviceServiceEnding(ZTolvenService& service) override
    {
        screen.takeServiceBack(service);
        // The list goes with the service: nothing to leave.
        if (joined == &service)
            joined = nullptr;
    }

private:
    void leave()
    {
        if (joined != nullptr)
            joined->ZremoveDeviceServiceListener(this);
        joined = nullptr;
    }

    ZConsoleWanDeviceScreen& screen;
    ZTolvenService* joined = nullptr;
};

ZConsoleWanDeviceScreen::ZConsoleWanDeviceScreen() : serviceWatch(std::make_unique<ServiceWatch>(*this))
{
    const auto& heights = ZgetStandardFontHeights();
    titleLabel.setText(ZgetUIText(930), juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(titleLabel, heights.h18, juce::Justification::centred);
    addAndMakeVisible(titleLabel);

    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setText(ZgetUIText(wanCaptionTexts[i]), juce::dontSendNotification);
        ZDialogStyle::ZstyleLabel(captions[i], heights.h15, juce::Justification::centredRight);
        addAndMakeVisible(captions[i]);
    }
    for (auto& value : values)
    {
        ZDialogStyle::ZstyleLabel(value, heights.h15, juce::Justification::centredLeft);
        addAndMakeVisible(value);
    }

    addressField.setFont(juce::Font(heights.h18));
    addressField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
    addressField.setColour(juce::TextEditor::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));
    addAndMakeVisible(addressField);

    statusLabel.setJustificationType(juce::Justification::centred);
    statusLabel.setFont(juce::Font(heights.h15));
    statusLabel.setColour(juce::Label::textColourId, juce::Colour(wanStatusColour));
    addAndMakeVisible(statusLabel);

    searchButton.setButtonText(ZgetUIText(586));
    connectButton.setButtonText(ZgetUIText(735));
    cancelButton.setButtonText(ZgetUIText(80));
    for (auto* button : { &searchButton, &connectButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    Zreset();
    setSize(596, 276);
}

ZConsoleWanDeviceScreen::~ZConsoleWanDeviceScreen()
{
    stopTimer();
    serviceWatch.reset();
    if (proxy != nullptr)
        proxy->removeChangeListener(this);
    // The program is ending: the proxies' deletion waits for their requests.
}

void ZConsoleWanDeviceScreen::Zreset()
{
    ZASSERT_MESSAGE_THREAD();
    // A search of the last showing that has not answered yet must not fill the fresh page.
    if (proxy != nullptr)
        proxy->removeChangeListener(this);
    deviceId = 0;
    macText.clear();
    addressField.clear();
    statusLabel.setText(promptText, juce::dontSendNotification);
    for (auto& value : values)
        value.setText({}, juce::dontSendNotification);
    searchButton.setEnabled(true);
    connectButton.setEnabled(false);
}

void ZConsoleWanDeviceScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ZConsoleWanDeviceScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void ZConsoleWanDeviceScreen::tellListeners(int code)
{
    // Copied: the dialog closes itself on the way, and may take itself out of the list.
    const auto copy = listeners;
    for (auto* listener : copy)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->ZscreenResult(code);
}

void ZConsoleWanDeviceScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == &searchButton)
        search();
    else if (button == &connectButton)
        connect();
    else if (button == &cancelButton)
        tellListeners(cancelCode);
}

void ZConsoleWanDeviceScreen::search()
{
    searchButton.setEnabled(false);
    std::array<std::uint8_t, 4> typed {};
    if (! ZparseIPText(addressField.getText().trim(), typed.data()))
    {
        ZwarnOkCancel(ZgetMessageText(394) + ZgetMessageText(235));
        addressField.clear();
        // At once rather than at the next showing: the user corrects the address right here.
        searchButton.setEnabled(true);
        return;
    }
    address = typed;
    deviceId = (juce::uint64) ZTolvenWanDeviceProxy::searchDeviceId;
    replaceProxy(deviceId);
    if (proxy == nullptr)
        return;
    connectButton.setEnabled(false);
    proxy->addChangeListener(this);
    askForIdentity();
}

void ZConsoleWanDeviceScreen::connect()
{
    if (deviceId == 0 || deviceId == (juce::uint64) ZTolvenWanDeviceProxy::searchDeviceId)
        return;
    replaceProxy(deviceId);
    if (proxy == nullptr)
        return;
    // Not listened to: this answer goes to the service's listeners, whose Tolven manager makes
    // the device's own proxy; the page's handling of an answer would take the device off line.
    askForIdentity();
    tellListeners(connectCode);
}

void ZConsoleWanDeviceScreen::replaceProxy(juce::uint64 newDeviceId)
{
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    identity->ZsetDeviceID64((juce::int64) newDeviceId);
    identity->ZsetIPAddress(address.data());

    auto made = ZBaseObject::ZcreateObjectAs<ZTolvenWanDeviceProxy>(ZTolvenWanDeviceProxy::definitionId, nullptr,
                                                                    identity.get());
    if (made == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        "ZConsoleWanDeviceScreen: Definition ID " + juce::String(ZTolvenWanDeviceProxy::definitionId)
                            + " gives no WAN device proxy");
    else if (auto* manager = ZTolvenDeviceProxyManager::ZgetInstance())
    {
        made->ZsetTolvenService(manager->ZgetService());
        serviceWatch->watch(manager->ZgetService());
    }

    if (proxy != nullptr)
    {
        proxy->removeChangeListener(this);
        retired.push_back(std::move(proxy));
    }
    proxy = std::move(made);
    deleteIdleProxies();
}

void ZConsoleWanDeviceScreen::deleteIdleProxies()
{
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [](const std::unique_ptr<ZTolvenWanDeviceProxy>& old)
                                 { return old->ZgetRunningCommandCount() == 0; }),
                  retired.end());
    if (retired.empty())
        stopTimer();
    else if (! isTimerRunning())
        startTimer(500);
}

void ZConsoleWanDeviceScreen::timerCallback()
{
    deleteIdleProxies();
}

void ZConsoleWanDeviceScreen::takeServiceBack(ZTolvenService& service)
{
    const auto release = [&service](ZTolvenWanDeviceProxy* held)
    {
        if (held == nullptr || held->ZgetTolvenService() != &service)
            return;
        held->ZinterruptAndWaitForCommands();
        held->ZdetachTolvenService(service);
    };
    release(proxy.get());
    for (auto& old : retired)
        release(old.get());
}

void ZConsoleWanDeviceScreen::askForIdentity()
{
    if (! proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::readWanDeviceInfo))
        ZwriteLogString(ZLOG_ERROR,
                        "ZConsoleWanDeviceScreen: The WAN information request of " + ZipToText(address.data())
                            + " was not taken");
}

void ZConsoleWanDeviceScreen::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    ZASSERT_MESSAGE_THREAD();
    if (proxy == nullptr || source != proxy.get())
        return;
    takeAnswer();
}

void ZConsoleWanDeviceScreen::takeAnswer()
{
    proxy->removeChangeListener(this);
    auto* identity = proxy->ZgetDeviceIdentity();
    if (auto* service = proxy->ZgetTolvenService(); service != nullptr && identity != nullptr)
        service->zunscribeAllforUpdateTCPConnection(identity, true);
    proxy->ZsetOnlineFlag(false);

    // An all-zero MAC is the empty record of a device that never answered.
    const auto* mac = proxy->ZgetMacAddress();
    const bool hasMac = mac != nullptr && std::any_of(mac, mac + 6, [](std::uint8_t b) { return b != 0; });
    macText = hasMac ? ZmacToText(mac).toUpperCase() : juce::String();

    std::uint8_t bytes[6] {};
    deviceId = macText.isNotEmpty() && ZparseMACText(macText, bytes) ? (juce::uint64) ZmacToInt64(bytes) : 0;

    const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(identity);
    ZgetMacLabel().setText(macText, juce::dontSendNotification);
    ZgetNameLabel().setText(tolven != nullptr ? tolven->ZgetDeviceName() : juce::String(), juce::dontSendNotification);
    ZgetModelLabel().setText(tolven != nullptr ? tolven->ZgetModelName() : juce::String(), juce::dontSendNotification);
    statusLabel.setText(ZgetMessageText(deviceId != 0 ? 454 : 455), juce::dontSendNotification);
    connectButton.setEnabled(deviceId != 0);
    searchButton.setEnabled(true);
}

void ZConsoleWanDeviceScreen::resized()
{
    titleLabel.setBounds(75, 20, 450, 20);
    statusLabel.setBounds(75, 60, 450, 20);
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setBounds(75, wanCaptionY[i], 150, 20);
    addressField.setBounds(225, 100, 220, 20);
    searchButton.setBounds(455, 95, 70, 30);
    for (size_t i = 0; i < values.size(); ++i)
        values[i].setBounds(225, wanCaptionY[i + 1], 300, 20);
    const int c = (getWidth() - 60) / 2;
    connectButton.setBounds(c - 70, getHeight() - 35, 70, 30);
    cancelButton.setBounds(c + 60, getHeight() - 35, 70, 30);
}
