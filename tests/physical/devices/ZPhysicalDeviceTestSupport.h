#pragma once

#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDanteDeviceStatusListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <functional>
#include <vector>

/** A Dante-only physical device with Dante answers a test sets, recording the configuration calls
    it receives. Made directly, never through the factory. */
class ZTestDantePhysicalDevice : public ZDantePhysicalDevice
{
public:
    using ZDantePhysicalDevice::ZDantePhysicalDevice;

    juce::String ZgetDanteDeviceName() const override { return danteName; }
    int ZgetDanteReceiveChannelCount() const override { return receiveCount; }
    int ZgetDanteTransmitChannelCount() const override { return transmitCount; }
    void ZconfigSetDeviceName(const juce::String& name) override { calls.add("name " + name); }
    void ZconfigSetDeviceTransmitChannelMute(int channel, bool mute) override
    {
        calls.add("mute " + juce::String(channel) + " " + (mute ? "on" : "off"));
    }
    juce::StringArray ZgetDanteTransmitChannelNames() const override { return transmitNames; }
    juce::String ZgetDanteTransmitChannelName(int channel) const override { return transmitNames[channel]; }
    juce::int64 ZgetDanteSamplingRate() const override { return samplingRate; }
    juce::StringArray ZgetDanteTransmitChannelLabels() const override { return transmitLabels; }
    juce::StringArray ZgetDanteReceiveChannelNames() const override { return receiveNames; }
    void ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label) override
    {
        calls.add("tx " + juce::String(channel) + " '" + label + "'");
    }
    void ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name) override
    {
        calls.add("rx " + juce::String(channel) + " '" + name + "'");
    }
    void ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& device, const juce::String& label) override
    {
        calls.add("connect " + juce::String(channel) + " " + device + " " + label);
    }
    void ZconfigClearDeviceReceiveChannel(int channel) override { calls.add("clear " + juce::String(channel)); }
    void ZconfigDeviceUnicastPerformance(juce::int64 latency, juce::int64 framesPerPacket) override
    {
        calls.add("performance " + juce::String(latency) + " " + juce::String(framesPerPacket));
    }
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask, std::uint32_t dns,
                                      std::uint32_t gateway) override
    {
        calls.add("static " + juce::String(interfaceNumber) + " " + juce::String::toHexString((juce::int64) address) + " "
                  + juce::String::toHexString((juce::int64) mask) + " " + juce::String(dns) + " "
                  + juce::String::toHexString((juce::int64) gateway));
    }
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber) override { calls.add("dynamic " + juce::String(interfaceNumber)); }
    void ZconfigDeviceEncodingFormat(juce::int64 encoding) override { calls.add("encoding " + juce::String(encoding)); }
    void ZconfigDeviceSamplingRate(juce::int64 rate) override { calls.add("rate " + juce::String(rate)); }
    void ZconfigDeviceClockingPerferredMaster(bool preferred) override
    {
        calls.add(juce::String("preferred ") + (preferred ? "on" : "off"));
    }
    void ZsendDeviceIfstatClearError() override { calls.add("clear errors"); }
    void ZsendDeviceIdentify() override { calls.add("identify"); }
    void ZsendDeviceSoftReset() override { calls.add("reset"); }
    void ZsetDanteProxyFlag(std::uint8_t value) override { calls.add("flag " + juce::String(value)); }
    void ZsetDanteIfstatPolling(bool poll) override { calls.add(juce::String("polling ") + (poll ? "on" : "off")); }

    /** False makes the device stand for one without any Dante part (it records calls all the same). */
    bool ZisDanteOnlyDevice() const noexcept override { return danteOnly; }

    /** Tells every Dante listener of both lists once, as the Dante layer does. */
    template <typename Call>
    void tellDanteListeners(Call&& call)
    {
        auto listeners = ZgetDanteListeners(1);
        for (auto* listener : ZgetDanteListeners(2))
            listeners.addIfNotAlreadyThere(listener);
        for (auto* listener : listeners)
            call(*listener);
    }

    juce::String danteName;
    bool danteOnly = true;
    int receiveCount = 0;
    int transmitCount = 0;
    juce::int64 samplingRate = 0;
    juce::StringArray transmitNames, transmitLabels, receiveNames;
    juce::StringArray calls;
};

/** A Dante test device whose subscriptions a test sets ("channel@device" per receive channel);
    `answer` is the device reporting a changed subscription, as it does after a route request. */
class ZTestSubscribingDantePhysicalDevice : public ZTestDantePhysicalDevice
{
public:
    using ZTestDantePhysicalDevice::ZTestDantePhysicalDevice;

    juce::StringArray ZgetDanteReceiveConnectionNames() const override { return subscriptions; }
    juce::String ZgetDanteReceiveConnectionName(int channel) const override { return subscriptions[channel]; }

    void answer(int channel, const juce::String& subscription)
    {
        while (subscriptions.size() <= channel)
            subscriptions.add({});
        subscriptions.set(channel, subscription);
        tellDanteListeners([this, channel](auto& l) { l.ZdanteReceiveSubscriptionChanged(this, true, channel); });
    }

    juce::StringArray subscriptions;
};

/** A status listener that records the slots called, and may act inside a call. */
class ZTestStatusListener : public ZPhysicalDeviceStatusListener
{
public:
    explicit ZTestStatusListener(juce::String nameToUse, std::vector<juce::String>* sharedLog = nullptr)
        : name(std::move(nameToUse)), log(sharedLog)
    {
    }

    void ZdeviceOnlineStatusChanged(ZPhysicalDevice*, bool online) override
    {
        record("online " + juce::String(online ? 1 : 0));
    }
    void ZdeviceLinkStateChanged(ZPhysicalDevice*, int state) override { record("state " + juce::String(state)); }
    void ZdeviceDestroyed(ZPhysicalDevice* device) override
    {
        record("destroyed");
        if (onDestroyed)
            onDestroyed(device);
    }

    juce::String name;
    std::vector<juce::String>* log;
    std::vector<juce::String> calls;
    std::function<void(ZPhysicalDevice*)> onDestroyed;

private:
    void record(const juce::String& what)
    {
        calls.push_back(what);
        if (log != nullptr)
            log->push_back(name + " " + what);
    }
};
