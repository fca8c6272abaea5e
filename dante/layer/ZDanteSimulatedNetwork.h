#pragma once

#include "dante/layer/ZDanteConmonBody.h"
#include "dante/layer/ZDanteLayer.h"

/** A described Dante network for the simulated layer: its devices and the local interfaces the
    ConMon manager offers. Tests describe one in code or in a small XML file (ZloadFile).

    File format (names in definitions/ZDanteSimulationVocabulary.h; truth values are true only for
    "TRUE"; addresses dotted, MACs as six hex pairs; lists of numbers separated by blanks):

        <DANTE_NETWORK>
          <LOCAL_INTERFACE NAME="sim0" INDEX="1" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
          <DEVICE NAME="Stage-Box" ROUTABLE="TRUE" INTERFACE_COUNT="2" MODEL_NAME="SB-16"
                  MANUFACTURER="Zanvor" PRODUCT_TYPE="DSP-8" PRODUCT_VERSION="1.2.10"
                  MANUFACTURER_ID="..." MODEL_ID="42" SOFTWARE_VERSION="4.2.13.7"
                  FIRMWARE_VERSION="1.0.300.99" CAPABILITIES="2" SAMPLING_RATE="48000"
                  SAMPLING_RATES="44100 48000" ENCODING="24" ENCODINGS="16 24 32"
                  CLOCK_STATE="3" PREFERRED_LEADER="TRUE" PORT_STATES="9 6">
            <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0B-0C" ADDRESS="10.77.0.2" MASK="255.255.255.0"
                       GATEWAY="10.77.0.1" DNS="10.77.0.1" DHCP="TRUE" LINK="TRUE" SPEED="1000"
                       TX_UTILISATION="0" RX_UTILISATION="0" TX_ERRORS="0" RX_ERRORS="0"/>
            <TX NUMBER="0" NAME="01" LABELS="Vocals" ENABLED="TRUE" MUTED="TRUE" RATE="48000"/>
            <RX NUMBER="0" NAME="01" SUBSCRIPTION="01@FOH" MUTED="TRUE" RATE="48000"/>
          </DEVICE>
        </DANTE_NETWORK>

    A device has the channels up to the highest number described; those not described are enabled,
    unmuted, at 48 kHz and named by their number ("01", "02"...). Bounds: channel numbers 0..127 and interface numbers 0..1 (an element outside them is skipped
    with a log line); the interface count is clamped to 0..2 and other numbers to their fields, each
    with a log line; a device without a name or with the name of an earlier one is skipped. A file
    that is not well-formed XML, or whose root is not DANTE_NETWORK, is refused with one log line
    naming it.
*/
struct ZDanteSimulatedNetwork
{
    static constexpr int maxChannels = 128;
    static constexpr int maxInterfaces = 2;

    struct TransmitChannel
    {
        juce::String name;
        juce::StringArray labels;
        bool enabled = true;
        bool muted = false;
        std::int32_t samplingRate = 48000;
    };

    struct ReceiveChannel
    {
        juce::String name;
        /** "transmit channel@transmit device", empty when not subscribed. */
        juce::String subscription;
        bool muted = false;
        std::int32_t samplingRate = 48000;
    };

    struct Interface
    {
        ZDanteConmonBody::InterfaceEntry entry;
        ZDanteConmonBody::InterfaceStatistics statistics;
    };

    struct Device
    {
        juce::String name;
        bool routable = true;
        int interfaceCount = 1;
        std::array<Interface, maxInterfaces> interfaces {};
        ZDanteConmonBody::VersionsStatus versions;
        ZDanteConmonBody::ManufacturerStatus manufacturer;
        ZDanteConmonBody::ValuesStatus samplingRates;
        ZDanteConmonBody::ValuesStatus encodings;
        ZDanteConmonBody::ClockingStatus clocking;
        ZDanteLatency latency;
        /** Channels by number; a description that skips numbers gets default channels there. */
        std::vector<TransmitChannel> transmit;
        std::vector<ReceiveChannel> receive;
    };

    std::vector<Device> devices;
    std::vector<ZDanteLocalInterface> localInterfaces;

    /** The device of the name, or null. */
    Device* ZfindDevice(const juce::String& name);

    /** Reads a description file; false (with one log line naming the file) when it is refused. */
    static bool ZloadFile(const juce::File& file, ZDanteSimulatedNetwork& network);
    /** Reads a description from bytes; `sourceName` names them in the log. */
    static bool ZloadBytes(const void* data, std::size_t size, const juce::String& sourceName,
                           ZDanteSimulatedNetwork& network);
};
