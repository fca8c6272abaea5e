#include "dante/layer/ZDanteSimulatedNetwork.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDanteSimulationVocabulary.h"

namespace
{
namespace Keys = ZXMLKeys::DanteSimulation;

/** Reads the elements of one description; every complaint is one log line naming the source. */
class SimulatedNetworkReader
{
public:
    SimulatedNetworkReader(const juce::String& source) : sourceName(source) {}

    void complain(const juce::String& what) const
    {
        ZwriteLogString(ZLOG_ERROR, "ZDanteSimulatedNetwork::ZloadFile: " + sourceName + ": " + what);
    }

    static bool flag(const juce::XmlElement& element, juce::StringRef key, bool missing)
    {
        return element.hasAttribute(key) ? element.getStringAttribute(key) == "TRUE" : missing;
    }

    std::uint32_t address(const juce::XmlElement& element, juce::StringRef key) const
    {
        if (! element.hasAttribute(key))
            return 0;
        std::uint8_t bytes[4] {};
        if (! ZparseIPText(element.getStringAttribute(key), bytes))
            complain("invalid address in " + juce::String(key.text));
        return ZipBytesToInt(bytes);
    }

    std::uint32_t unsignedNumber(const juce::XmlElement& element, juce::StringRef key, std::uint32_t missing) const
    {
        return (std::uint32_t) ZreadInt64Attribute(element, key, missing, 0, 0xFFFFFFFF);
    }

    /** Numbers separated by blanks, at most `limit` of them, each within [minimum, maximum]. */
    std::vector<juce::int64> numbers(const juce::XmlElement& element, juce::StringRef key, juce::int64 minimum,
                                     juce::int64 maximum, std::size_t limit) const
    {
        std::vector<juce::int64> values;
        auto texts = juce::StringArray::fromTokens(element.getStringAttribute(key), " ", "");
        texts.removeEmptyStrings();
        if ((std::size_t) texts.size() > limit)
            complain(juce::String(key.text) + " lists more than " + juce::String((int) limit)
                     + " values; the rest is ignored");
        for (int i = 0; i < texts.size() && values.size() < limit; ++i)
            values.push_back(ZreadInteger(texts[i], key.text, minimum, maximum));
        return values;
    }

    /** "major.minor.bugfix[.build]" with each field clamped to its width. */
    ZDanteConmonBody::Version version(const juce::XmlElement& element, juce::StringRef key) const
    {
        const auto fields = juce::StringArray::fromTokens(element.getStringAttribute(key), ".", "");
        auto field = [&](int index, juce::int64 maximum)
        { return index < fields.size() ? ZreadInteger(fields[index], key.text, 0, maximum) : 0; };
        return { (std::uint8_t) field(0, 255), (std::uint8_t) field(1, 255), (std::uint16_t) field(2, 65535),
                 (std::uint32_t) field(3, 0xFFFFFFFF) };
    }

    /** Default channels up to the number, named by their number. */
    template <typename Channel>
    static void growChannels(std::vector<Channel>& channels, int number)
    {
        while ((int) channels.size() <= number)
        {
            channels.emplace_back();
            channels.back().name = juce::String((int) channels.size()).paddedLeft('0', 2);
        }
    }

    /** The element's number within [0, count), or -1 with a log line. */
    int slotNumber(const juce::XmlElement& element, int count, const char* what) const
    {
        const auto number = ZreadInt64Attribute(element, Keys::NUMBER, -1);
        if (number < 0 || number >= count)
        {
            complain(juce::String(what) + " number " + juce::String(number) + " outside 0.." + juce::String(count - 1)
                     + "; element skipped");
            return -1;
        }
        return (int) number;
    }

    void readInterface(const juce::XmlElement& element, ZDanteSimulatedNetwork::Device& device) const
    {
        const int number = slotNumber(element, ZDanteSimulatedNetwork::maxInterfaces, "interface");
        if (number < 0)
            return;
        auto& target = device.interfaces[(std::size_t) number];
        auto& entry = target.entry;
        if (element.hasAttribute(Keys::MAC) && ! ZparseMACText(element.getStringAttribute(Keys::MAC), entry.mac.data()))
            complain("invalid MAC of interface " + juce::String(number));
        entry.address = address(element, Keys::ADDRESS);
        entry.mask = address(element, Keys::MASK);
        entry.gateway = address(element, Keys::GATEWAY);
        entry.dnsServer = address(element, Keys::DNS);
        entry.flags =
            (std::uint16_t)((flag(element, Keys::LINK, true) ? 0x1 : 0) | (flag(element, Keys::DHCP, true) ? 0 : 0x2));
        entry.linkSpeed = unsignedNumber(element, Keys::SPEED, 1000);
        target.statistics.txUtilisation = unsignedNumber(element, Keys::TX_UTILISATION, 0);
        target.statistics.rxUtilisation = unsignedNumber(element, Keys::RX_UTILISATION, 0);
        target.statistics.txErrors = unsignedNumber(element, Keys::TX_ERRORS, 0);
        target.statistics.rxErrors = unsignedNumber(element, Keys::RX_ERRORS, 0);
        target.statistics.flags = entry.flags;
    }

    void readTransmit(const juce::XmlElement& element, ZDanteSimulatedNetwork::Device& device) const
    {
        const int number = slotNumber(element, ZDanteSimulatedNetwork::maxChannels, "transmit channel");
        if (number < 0)
            return;
        ZDanteSimulatedNetwork::TransmitChannel channel;
        channel.name = element.getStringAttribute(Keys::NAME, juce::String(number + 1).paddedLeft('0', 2));
        channel.labels = juce::StringArray::fromTokens(element.getStringAttribute(Keys::LABELS), ",", "");
        channel.labels.removeEmptyStrings();
        channel.enabled = flag(element, Keys::ENABLED, true);
        channel.muted = flag(element, Keys::MUTED, false);
        channel.samplingRate = ZreadIntAttribute(element, Keys::RATE, 48000, 0, 10000000);
        growChannels(device.transmit, number);
        device.transmit[(std::size_t) number] = channel;
    }

    void readReceive(const juce::XmlElement& element, ZDanteSimulatedNetwork::Device& device) const
    {
        const int number = slotNumber(element, ZDanteSimulatedNetwork::maxChannels, "receive channel");
        if (number < 0)
            return;
        ZDanteSimulatedNetwork::ReceiveChannel channel;
        channel.name = element.getStringAttribute(Keys::NAME, juce::String(number + 1).paddedLeft('0', 2));
        channel.subscription = element.getStringAttribute(Keys::SUBSCRIPTION);
        channel.muted = flag(element, Keys::MUTED, false);
        channel.samplingRate = ZreadIntAttribute(element, Keys::RATE, 48000, 0, 10000000);
        growChannels(device.receive, number);
        device.receive[(std::size_t) number] = channel;
    }

    bool readDevice(const juce::XmlElement& element, ZDanteSimulatedNetwork& network) const
    {
        ZDanteSimulatedNetwork::Device device;
        device.name = element.getStringAttribute(Keys::NAME);
        if (device.name.isEmpty() || network.ZfindDevice(device.name) != nullptr)
        {
            complain("device without a name or with a name already used (\"" + device.name + "\"); skipped");
            return false;
        }
        device.routable = flag(element, Keys::ROUTABLE, true);
        device.interfaceCount =
            ZreadIntAttribute(element, Keys::INTERFACE_COUNT, 1, 0, ZDanteSimulatedNetwork::maxInterfaces);
        device.versions.formatVersion = ZDanteConmonBody::currentFormatVersion;
        device.versions.modelName = element.getStringAttribute(Keys::MODEL_NAME);
        device.versions.software = version(element, Keys::SOFTWARE_VERSION);
        device.versions.firmware = version(element, Keys::FIRMWARE_VERSION);
        device.versions.capabilityMask = unsignedNumber(element, Keys::CAPABILITIES, 0);
        auto& maker = device.manufacturer;
        maker.hasName = element.hasAttribute(Keys::MANUFACTURER);
        maker.name = element.getStringAttribute(Keys::MANUFACTURER);
        maker.hasProductType = element.hasAttribute(Keys::PRODUCT_TYPE);
        maker.productType = element.getStringAttribute(Keys::PRODUCT_TYPE);
        const auto product = version(element, Keys::PRODUCT_VERSION);
        maker.productVersion =
            ((std::uint32_t) product.major << 24) | ((std::uint32_t) product.minor << 16) | product.bugfix;
        maker.manufacturerId = ZreadInt64Attribute(element, Keys::MANUFACTURER_ID, 0);
        maker.modelId = ZreadInt64Attribute(element, Keys::MODEL_ID, 0);
        device.samplingRates.current = ZreadInt64Attribute(element, Keys::SAMPLING_RATE, 48000, 0, 0xFFFFFFFF);
        device.samplingRates.supported =
            numbers(element, Keys::SAMPLING_RATES, 0, 0xFFFFFFFF, ZDanteConmonBody::maxValues);
        device.encodings.current = ZreadInt64Attribute(element, Keys::ENCODING, 24, 0, 0xFFFF);
        device.encodings.supported = numbers(element, Keys::ENCODINGS, 0, 0xFFFF, ZDanteConmonBody::maxValues);
        device.clocking.clockState = (std::uint16_t) ZreadIntAttribute(element, Keys::CLOCK_STATE, 3, 0, 0xFFFF);
        device.clocking.preferredLeader = flag(element, Keys::PREFERRED_LEADER, false);
        for (const auto state : numbers(element, Keys::PORT_STATES, 0, 0xFFFF, ZDanteConmonBody::maxPorts))
            device.clocking.portStates.push_back((std::uint16_t) state);

        for (const auto* child : element.getChildIterator())
        {
            if (child->hasTagName(Keys::interfaceElement))
                readInterface(*child, device);
            else if (child->hasTagName(Keys::transmitElement))
                readTransmit(*child, device);
            else if (child->hasTagName(Keys::receiveElement))
                readReceive(*child, device);
        }
        network.devices.push_back(std::move(device));
        return true;
    }

    void readLocalInterface(const juce::XmlElement& element, ZDanteSimulatedNetwork& network) const
    {
        ZDanteLocalInterface local;
        local.name = element.getStringAttribute(Keys::NAME);
        local.index = ZreadIntAttribute(element, Keys::INDEX, (int) network.localInterfaces.size() + 1, 0, 65535);
        local.ipv4 = address(element, Keys::ADDRESS);
        if (element.hasAttribute(Keys::MAC) && ! ZparseMACText(element.getStringAttribute(Keys::MAC), local.mac.data()))
            complain("invalid MAC of local interface " + local.name);
        network.localInterfaces.push_back(local);
    }

private:
    juce::String sourceName;
};
} // namespace

ZDanteSimulatedNetwork::Device* ZDanteSimulatedNetwork::ZfindDevice(const juce::String& name)
{
    for (auto& device : devices)
        if (device.name == name)
            return &device;
    return nullptr;
}

namespace
{
bool readSimulatedNetwork(const ZXMLReader::Result& parsed, const juce::String& sourceName,
                          ZDanteSimulatedNetwork& network)
{
    // The XML reader logs its own refusal with the source's name.
    if (parsed.document == nullptr)
        return false;

    const SimulatedNetworkReader reader(sourceName);
    if (! parsed.document->hasTagName(Keys::networkElement))
    {
        reader.complain("not a Dante network description");
        return false;
    }

    ZDanteSimulatedNetwork read;
    for (const auto* child : parsed.document->getChildIterator())
    {
        if (child->hasTagName(Keys::deviceElement))
            reader.readDevice(*child, read);
        else if (child->hasTagName(Keys::localInterfaceElement))
            reader.readLocalInterface(*child, read);
    }
    network = std::move(read);
    return true;
}
} // namespace

bool ZDanteSimulatedNetwork::ZloadBytes(const void* data, std::size_t size, const juce::String& sourceName,
                                        ZDanteSimulatedNetwork& network)
{
    return readSimulatedNetwork(ZXMLReader::ZparseBytes(data, size, sourceName), sourceName, network);
}

bool ZDanteSimulatedNetwork::ZloadFile(const juce::File& file, ZDanteSimulatedNetwork& network)
{
    return readSimulatedNetwork(ZXMLReader::ZparseFile(file), file.getFullPathName(), network);
}
