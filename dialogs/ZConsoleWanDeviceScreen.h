#pragma once

#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class ZDialogScreenListener;
class ZTolvenService;
class ZTolvenWanDeviceProxy;

/** The page of the remote device search: an address typed by the user, asked for its device's
    identity through a temporary WAN proxy; what came back (MAC address, name, model); and
    "Connect to device", which sets up a proxy for the found device so that the Tolven manager
    takes it over like a discovered one.

    The page owns the current proxy until the next search or connect replaces it or the page goes.
    Search results come as the proxy's change message, so nothing here waits on the network.
    "Connect to device" and "Cancel" report codes connectCode and cancelCode to the listeners (the
    dialog). Message thread only. */
class ZConsoleWanDeviceScreen final : public juce::ChangeListener,
                                      public juce::Component,
                                      public juce::Button::Listener,
                                      private juce::Timer
{
public:
    static constexpr int connectCode = 0;
    static constexpr int cancelCode = 3;
    /** What the status line says before a search. */
    static constexpr const char* promptText = "Please enter the IP address of remote device.";

    ZConsoleWanDeviceScreen();
    ~ZConsoleWanDeviceScreen() override;

    /** Empties the address field and the three values, shows the prompt, enables "Search" and
        disables "Connect to device"; an answer still awaited is no longer taken. */
    void Zreset();

    /** Adds a listener (null and duplicates are ignored) or removes it. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    /** The found device's id (its MAC address read as a 48-bit big-endian number), the search's
        placeholder while one runs, 0 when nothing was found. */
    juce::uint64 ZgetDeviceID() const noexcept { return deviceId; }
    /** The current proxy (the page's), or null. */
    ZTolvenWanDeviceProxy* ZgetProxy() const noexcept { return proxy.get(); }
    /** Replaced proxies whose request still runs; each goes once its request has ended. */
    int ZgetNumRetiredProxies() const noexcept { return (int) retired.size(); }

    ZTextEditor& ZgetAddressField() noexcept { return addressField; }
    juce::Label& ZgetStatusLabel() noexcept { return statusLabel; }
    juce::Label& ZgetMacLabel() noexcept { return values[0]; }
    juce::Label& ZgetNameLabel() noexcept { return values[1]; }
    juce::Label& ZgetModelLabel() noexcept { return values[2]; }
    juce::TextButton& ZgetSearchButton() noexcept { return searchButton; }
    juce::TextButton& ZgetConnectButton() noexcept { return connectButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;

private:
    void search();
    void connect();
    /** A new proxy for the device id at the last searched address, in place of the current one;
        none when the factory makes none. */
    void replaceProxy(juce::uint64 newDeviceId);
    /** Asks the current proxy for the device's identity on a processor thread. */
    void askForIdentity();
    void takeAnswer();
    void tellListeners(int code);
    /** Deletes the retired proxies whose requests have ended. */
    void deleteIdleProxies();
    void timerCallback() override;
    /** The service is going: every proxy that talks through it ends its request and lets it go. */
    void takeServiceBack(ZTolvenService& service);

    class ServiceWatch;

    juce::Label titleLabel;
    std::array<juce::Label, 4> captions;
    std::array<juce::Label, 3> values;
    ZTextEditor addressField;
    juce::Label statusLabel;
    juce::TextButton searchButton;
    juce::TextButton connectButton;
    juce::TextButton cancelButton;

    std::unique_ptr<ZTolvenWanDeviceProxy> proxy;
    // A request may wait for a device that never answers for as long as the transport lets it:
    // deleting its proxy would wait as long, so a replaced proxy waits here instead.
    std::vector<std::unique_ptr<ZTolvenWanDeviceProxy>> retired;
    // The proxies are given the Tolven manager's service, which may end before the page does.
    std::unique_ptr<ServiceWatch> serviceWatch;
    std::array<std::uint8_t, 4> address {};
    juce::uint64 deviceId = 0;
    juce::String macText;
    std::vector<ZDialogScreenListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleWanDeviceScreen)
};
