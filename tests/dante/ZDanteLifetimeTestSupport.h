#pragma once

#include "dante/ZDanteEngineTestSupport.h"
#include "model/ZLogCapture.h"

#include <map>

/** Three routable devices and one that is not; Desk-C sits at 192.168.1.20 and answers with an
    older versions body. */
inline constexpr const char* threeDeviceNetwork = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Amp-A" INTERFACE_COUNT="2" MODEL_NAME="AMP-4" MANUFACTURER="Zanvor" PRODUCT_TYPE="AMP"
          PRODUCT_VERSION="2.1.7" MANUFACTURER_ID="77" MODEL_ID="41" SOFTWARE_VERSION="4.2.13.7"
          FIRMWARE_VERSION="1.0.300.99" CAPABILITIES="2" SAMPLING_RATE="48000" SAMPLING_RATES="44100 48000"
          ENCODING="24" ENCODINGS="16 24" CLOCK_STATE="3" PREFERRED_LEADER="TRUE" PORT_STATES="9 6">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-00-00-0A" ADDRESS="10.77.0.10" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DNS="10.77.0.1" DHCP="FALSE" LINK="TRUE" SPEED="1000"/>
    <INTERFACE NUMBER="1" MAC="00-1D-C1-00-00-1A" ADDRESS="10.78.0.10" MASK="255.255.0.0" LINK="FALSE"/>
    <TX NUMBER="1" NAME="Out 2"/>
    <RX NUMBER="1" NAME="In 2"/>
  </DEVICE>
  <DEVICE NAME="Box-B" INTERFACE_COUNT="1" MODEL_NAME="BOX" MANUFACTURER="Zanvor" PRODUCT_TYPE="IO"
          PRODUCT_VERSION="1.0.1" MODEL_ID="7" SOFTWARE_VERSION="1.1.1.1" SAMPLING_RATE="96000"
          SAMPLING_RATES="48000 96000" ENCODING="32" ENCODINGS="24 32" CLOCK_STATE="2" PORT_STATES="9">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-00-00-0B" ADDRESS="10.77.0.11" MASK="255.255.255.0" LINK="TRUE"
               SPEED="100"/>
    <TX NUMBER="0" NAME="01"/>
  </DEVICE>
  <DEVICE NAME="Desk-C" INTERFACE_COUNT="1" MODEL_NAME="DESK" MANUFACTURER="Zanvor" PRODUCT_TYPE="MIX"
          PRODUCT_VERSION="3.0.0" MODEL_ID="9" SOFTWARE_VERSION="3.4.5.6" SAMPLING_RATE="44100"
          SAMPLING_RATES="44100" ENCODING="16" ENCODINGS="16" CLOCK_STATE="3">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-00-00-0C" ADDRESS="192.168.1.20" MASK="255.255.255.0" LINK="TRUE"
               SPEED="1000"/>
    <RX NUMBER="0" NAME="01"/>
  </DEVICE>
  <DEVICE NAME="Hidden" ROUTABLE="FALSE"/>
</DANTE_NETWORK>
)";

inline ZDanteSimulatedNetwork ZtestThreeDeviceNetwork()
{
    ZDanteSimulatedNetwork network;
    const std::string text(threeDeviceNetwork);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "three devices", network));
    return network;
}

/** Records the network events of the engine per device, as texts ("Amp-A rate 48000 2"). */
class ZTestDanteDeviceEvents final : public ZDanteNetworkListener
{
public:
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return recorded;
    }
    bool has(const std::string& event) const
    {
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    /** How many events of the device start with the kind ("Amp-A", "link"). */
    int count(const juce::String& device, const juce::String& kind) const
    {
        const auto prefix = (device + " " + kind + " ").toStdString();
        const auto all = events();
        return (int) std::count_if(all.begin(), all.end(),
                                   [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }

    void ZdeviceDanteOnlineStatusChangedHandler(ZDanteProcessDevice* d, bool online) override
    {
        add(d, "online", online);
    }
    void ZdeviceDanteManufacturerInfoChangedHandler(ZDanteProcessDevice* d, const juce::String& maker,
                                                    juce::int64 makerId, const juce::String& type, juce::int64 modelId,
                                                    const juce::String& version) override
    {
        add(d, "manufacturer", maker, makerId, type, modelId, version);
    }
    void ZdeviceDanteInterfaceAddressChangedHandler(ZDanteProcessDevice* d, juce::int64 id, int count, int index,
                                                    const ZDanteProcessDevice::MacAddress& mac,
                                                    std::uint32_t address) override
    {
        add(d, "address", id, count, index, (int) mac[5], juce::String::toHexString((juce::int64) address));
    }
    void ZdeviceDanteInterfaceLinkHandler(ZDanteProcessDevice* d, juce::int64, int index, bool up,
                                          std::uint32_t speed) override
    {
        add(d, "link", index, up, (juce::int64) speed);
    }
    void ZdeviceDanteInterfaceConfigChangedHandler(ZDanteProcessDevice* d, int index, std::uint32_t mask,
                                                   std::uint32_t gateway, std::uint32_t, bool dhcp) override
    {
        add(d, "config", index, juce::String::toHexString((juce::int64) mask),
            juce::String::toHexString((juce::int64) gateway), dhcp);
    }
    void ZdeviceDanteVersionInfoChangedHandler(ZDanteProcessDevice* d, const juce::String& model,
                                               const juce::String& software, const juce::String& firmware,
                                               std::uint32_t mask) override
    {
        add(d, "versions", model, software, firmware, (juce::int64) mask);
    }
    void ZdeviceDanteSamplingRateChangedHandler(ZDanteProcessDevice* d, juce::int64 rate,
                                                const ZDanteProcessDevice::ValueList& rates) override
    {
        add(d, "rate", rate, (int) rates.size());
    }
    void ZdeviceDanteEncodingChangedHandler(ZDanteProcessDevice* d, juce::int64 encoding,
                                            const ZDanteProcessDevice::ValueList& encodings) override
    {
        add(d, "encoding", encoding, (int) encodings.size());
    }
    void ZdeviceDanteClockingChangedHandler(ZDanteProcessDevice* d, std::int32_t state, bool preferred, std::int32_t,
                                            std::int32_t, std::int16_t) override
    {
        add(d, "clocking", state, preferred);
    }
    void ZdeviceDanteClockStateChangedHandler(ZDanteProcessDevice* d, int port, std::int32_t state) override
    {
        add(d, "port", port, state);
    }
    void ZdeviceDanteInterfaceStatisticsChangedHandler(ZDanteProcessDevice* d, int index, std::int32_t,
                                                       std::int32_t txUtilisation, std::int32_t, std::int32_t,
                                                       std::uint16_t) override
    {
        add(d, "statistics", index, txUtilisation);
    }
    void ZdeviceDanteRoutingPerformanceChangedHandler(ZDanteProcessDevice* d, juce::int64, juce::int64,
                                                      juce::int64) override
    {
        add(d, "performance");
    }
    void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* d, int rx, int tx) override { add(d, "io", rx, tx); }
    void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* d, int c, const juce::String& name,
                                                       const juce::String&) override
    {
        add(d, "txname", c, name);
    }
    void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* d, int c, std::int32_t, bool, bool) override
    {
        add(d, "txinfo", c);
    }
    void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* d, int c, const juce::String& name) override
    {
        add(d, "rxname", c, name);
    }
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* d, int c,
                                                            const juce::String& subscription) override
    {
        add(d, "rxconnection", c, subscription);
    }
    void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* d, int c, std::int32_t, bool) override
    {
        add(d, "rxinfo", c);
    }

private:
    template <typename Value>
    static juce::String asText(const Value& value)
    {
        if constexpr (std::is_same_v<Value, bool>)
            return juce::String((int) value);
        else
            return juce::String(value);
    }

    template <typename... Values>
    void add(ZDanteProcessDevice* device, const char* what, const Values&... values)
    {
        juce::String text = (device != nullptr ? device->ZgetName() : juce::String("null")) + " " + what;
        ((text << " " << asText(values)), ...);
        std::lock_guard<std::mutex> guard(mutex);
        recorded.push_back(text.toStdString());
    }

    mutable std::mutex mutex;
    std::vector<std::string> recorded;
};

/** The engine running on a simulated network with short intervals, its network events recorded and
    the log captured from the debug level on. */
class ZTestDanteRunningEngine
{
public:
    explicit ZTestDanteRunningEngine(ZDanteSimulatedNetwork network = ZtestThreeDeviceNetwork(),
                                     const std::function<void(ZDanteTiming&)>& adjust = {},
                                     const std::function<void(ZDanteSimulatedLayer&)>& prepare = {})
        : simulation(std::move(network))
    {
        ZsetLogThreshold(ZLOG_DEBUG);
        auto timing = ZgetDanteTiming();
        if (adjust)
            adjust(timing);
        ZsetDanteTiming(timing);
        if (prepare)
            prepare(layer());
        base = ZDanteBase::ZgetInstance();
        base->ZaddDanteNetworkListener(&events);
        base->ZstartDanteProcessing();
    }

    ~ZTestDanteRunningEngine()
    {
        // The thread may be inside a call to the recorder: it has to end before the recorder goes.
        base->ZstopDanteProcessing();
        base->ZremoveDanteNetworkListener(&events);
    }

    ZDanteSimulatedLayer& layer() { return *simulation.layer; }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMilliseconds = 10000)
    {
        const auto end = ZmonotonicMilliseconds() + timeoutMilliseconds;
        while (! condition())
        {
            if (ZmonotonicMilliseconds() > end)
                return false;
            juce::Thread::sleep(5);
        }
        return true;
    }

    bool logged(const std::string& line) const
    {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    int countLogged(const std::string& line) const
    {
        const auto lines = log.lines();
        return (int) std::count(lines.begin(), lines.end(), line);
    }

    /** How many control messages of the type the device received. */
    int received(const juce::String& device, std::uint16_t type)
    {
        int n = 0;
        for (const auto& [name, body] : simulation.layer->ZgetReceivedControlMessages())
        {
            ZDanteConmonBody::Head head;
            if (name == device && ZDanteConmonBody::ZreadHead(body.data(), body.size(), head) && head.type == type)
                ++n;
        }
        return n;
    }

    ZLogCapture log;
    ZTestDanteSimulation simulation;
    ZTestDanteDeviceEvents events;
    ZDanteBase* base = nullptr;
};
