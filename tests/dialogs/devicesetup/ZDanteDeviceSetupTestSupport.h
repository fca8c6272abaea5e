#pragma once

#include "ZTestSupport.h"
#include "dante/ZDanteProgramTestSupport.h"
#include "gui/ZWindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/** What the Dante setup page tests share: a simulated Dante network run by the program's own
    engine, Dante proxy manager and device tracking (the test's thread is the message thread), the
    found devices as physical devices with their detail objects, and the scripted answers to the
    pages' boxes. Message thread. */
namespace ZDanteSetupTest
{
/** Stage-Box: two interfaces, the secondary one clock leader while the device still syncs, 2
    receive and 8 transmit channels, a module that can be reset on its own. Wall-Plate: one
    interface, 128 channels on each side, no lists of rates or encodings, no reset. */
inline constexpr const char* setupNetwork = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Stage-Box" INTERFACE_COUNT="2" MODEL_NAME="SB-16" MANUFACTURER="Zanvor" PRODUCT_TYPE="DSP-8"
          PRODUCT_VERSION="1.2.10" MODEL_ID="42" SOFTWARE_VERSION="4.2.13.7" FIRMWARE_VERSION="1.0.300.99"
          CAPABILITIES="2" SAMPLING_RATE="48000" SAMPLING_RATES="44100 48000 96000" ENCODING="24"
          ENCODINGS="16 24 32 4864" CLOCK_STATE="2" PREFERRED_LEADER="TRUE" PORT_STATES="9 6">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0B-0C" ADDRESS="10.77.0.2" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               LINK="TRUE" SPEED="1000"/>
    <INTERFACE NUMBER="1" MAC="00-1D-C1-0A-0B-0D" ADDRESS="10.77.0.3" MASK="255.255.255.0" LINK="TRUE"
               SPEED="1000"/>
    <TX NUMBER="0" NAME="01" LABELS="Vocals" MUTED="TRUE"/>
    <TX NUMBER="7" NAME="08" LABELS="Spare"/>
    <RX NUMBER="0" NAME="Mic 1"/>
    <RX NUMBER="1" NAME="Mic 2"/>
  </DEVICE>
  <DEVICE NAME="Wall-Plate" INTERFACE_COUNT="1" MODEL_NAME="WP-2" MANUFACTURER="Zanvor" PRODUCT_TYPE="WP"
          PRODUCT_VERSION="2.0.1" MODEL_ID="43" SOFTWARE_VERSION="4.2.13.7" CAPABILITIES="0" SAMPLING_RATE="48000"
          ENCODING="24" CLOCK_STATE="3" PORT_STATES="9">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0C-01" ADDRESS="10.77.0.4" MASK="255.255.255.0" LINK="TRUE"
               SPEED="1000"/>
    <TX NUMBER="127" NAME="128"/>
    <RX NUMBER="127" NAME="In 128"/>
  </DEVICE>
</DANTE_NETWORK>
)";

/** Nanoseconds, as the routing API reports a device's latencies. */
constexpr juce::int64 nanoseconds(juce::int64 microseconds)
{
    return microseconds * 1000;
}

/** The network of setupNetwork, with Stage-Box's latency 800 us (minimum 250, 16 frames per packet). */
inline ZDanteSimulatedNetwork setupSimulation()
{
    ZDanteSimulatedNetwork network;
    const std::string text(setupNetwork);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "setup", network));
    if (auto* box = network.ZfindDevice("Stage-Box"))
        box->latency = { nanoseconds(800), 16, nanoseconds(250) };
    return network;
}

/** The program's Dante side on the simulated network, for its lifetime, and the answers to the
    pages' boxes. */
class DanteNetwork
{
public:
    /** network: the simulated devices; the setup network unless a test describes its own. */
    explicit DanteNetwork(ZDanteSimulatedNetwork network = setupSimulation()) : program(std::move(network)) {}

    /** The physical device of a simulated device, once it is there with its channels. */
    ZDantePhysicalDevice* device(const juce::String& name) { return program.danteDevice(name); }
    /** A detail object of the connection view, mapped to the device (the view owns it). */
    ZDanteConnectionDetailDevice* detail(ZPhysicalDevice& physical) { return program.show(physical); }

    /** The simulated device as the simulation holds it now. */
    ZDanteSimulatedNetwork::Device simulated(const juce::String& name) const
    {
        return simulation.layer->ZgetDevice(name);
    }

    /** The monitoring message types the simulated device received, oldest first. */
    std::vector<int> controlMessageTypes(const juce::String& name) const
    {
        std::vector<int> types;
        for (const auto& [device, body] : simulation.layer->ZgetReceivedControlMessages())
            if (device == name && body.size() >= 4)
                types.push_back((body[2] << 8) | body[3]);
        return types;
    }

    /** How many control messages of the type that set a value (not the queries of the same type)
        the simulated device received. */
    int settingsReceived(const juce::String& name, int type) const
    {
        int count = 0;
        for (const auto& [device, body] : simulation.layer->ZgetReceivedControlMessages())
            count += device == name && body.size() > 8 && ((body[2] << 8) | body[3]) == type && body[8] != 0 ? 1 : 0;
        return count;
    }

    /** Waits until the simulated device received a control message of the type. */
    bool waitForControlMessage(const juce::String& name, int type, int timeoutMs = 10000) const
    {
        return ZpumpMessagesUntil(
            [&]
            {
                const auto types = controlMessageTypes(name);
                return std::find(types.begin(), types.end(), type) != types.end();
            },
            timeoutMs);
    }

    ZTestDanteProgram program;
    ZTestDanteSimulation& simulation = program.simulation;
    std::unique_ptr<ZDanteConnectionDetailContainer>& container = program.container;
    ZScriptedAlerts alerts;
};
/** A Dante page attached to a detail object and shown in a desktop window of the page's width. */
template <typename Page>
struct ShownDantePage
{
    ShownDantePage(ZDanteConnectionDetailDevice* detail, int width, int windowHeight, bool standalone = true)
        : window({ 10, 10, width, windowHeight })
    {
        page.setSize(width, 10);
        page.ZsetDanteDevice(detail, standalone);
        window.place(page);
    }

    ZWindowTest::Window window;
    Page page;
};
} // namespace ZDanteSetupTest
