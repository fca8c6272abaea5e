#include "ZKelbrandorFuzzTargets.h"

#include "services/ZKelbrandorAdvertisements.h"
#include "services/ZKelbrandorEventStream.h"
#include "services/ZKelbrandorInterface.h"
#include "services/ZKelbrandorService.h"

#include <atomic>

namespace
{
/** Counts what the service hands on, and checks that every key came from the input. */
class KelbrandorFuzzListener final : public ZKelbrandorDeviceServiceListener, public ZKelbrandorDSPServiceListener
{
public:
    void ZcheckNewDevice(juce::int64, bool&) override {}
    void ZDeviceIdentityReceived(juce::int64, const juce::String&, const juce::String&, const juce::String&,
                                 const juce::String&, int) override
    {
    }
    void ZDeviceHeartBeatReceived(juce::int64) override {}
    void ZDeviceStatusReceived(juce::int64, int) override { ++calls; }
    void ZDeviceInfoReceived(juce::int64 deviceId, ZKelbrandorDeviceID* identity, bool) override
    {
        ++calls;
        if (identity == nullptr || deviceId == 0 || identity->ZgetIPText().isEmpty())
            broken = "an identity without id or address was reported";
    }
    void ZDeviceMessageReceived(juce::int64, const juce::String& key, const juce::String&) override { check(key); }
    void ZDSPKelbrandorDataUpdated(juce::int64, const juce::String& key, const juce::String&) override { check(key); }

    std::string broken;
    int calls = 0;

private:
    void check(const juce::String& key)
    {
        ++calls;
        // Only keys with one of the routed prefixes reach a listener.
        if (! key.startsWith("/"))
            broken = "a key without its prefix was routed";
    }
};

ZKelbrandorService& kelbrandorFuzzService()
{
    // Never started: no gate, no server, no thread; only its readers run.
    static ZKelbrandorService service;
    return service;
}

std::string runKelbrandorStream(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    const std::size_t step = data[0] == 0 ? size - 1 : data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The stream alone: the cap holds after every block.
    ZKelbrandorEventStream stream;
    std::vector<juce::String> events;
    for (std::size_t at = 0; at < text.size(); at += juce::jmax<std::size_t>(1, step))
    {
        const auto piece = text.substr(at, step);
        if (! juce::CharPointer_UTF8::isValidString(piece.data(), int(piece.size())))
            continue;
        stream.Ztake(juce::String::fromUTF8(piece.data(), int(piece.size())), events);
        if (stream.ZgetKeptBytes() > ZKelbrandorEventStream::maxKeptBytes)
            return "the stream kept more than its cap";
    }

    // Through the service, to the listeners.
    auto& service = kelbrandorFuzzService();
    KelbrandorFuzzListener listener;
    service.ZaddDeviceServiceListener(&listener);
    service.ZaddDSPServiceListener(&listener);
    static std::atomic<juce::int64> nextDevice { 1 };
    const auto device = nextDevice++;
    for (std::size_t at = 0; at < text.size(); at += juce::jmax<std::size_t>(1, step))
    {
        const auto piece = text.substr(at, step);
        if (juce::CharPointer_UTF8::isValidString(piece.data(), int(piece.size())))
            service.ZHTTPAsyncMessageHandler(0, device, 0, juce::String::fromUTF8(piece.data(), int(piece.size())));
    }
    service.ZremoveDeviceServiceListener(&listener);
    service.ZremoveDSPServiceListener(&listener);
    return listener.broken;
}

std::string runKelbrandorDeviceInfo(const juce::String& text)
{
    auto& service = kelbrandorFuzzService();
    KelbrandorFuzzListener listener;
    service.ZaddDeviceServiceListener(&listener);
    service.zhandleDeviceInfoReplyMessage(text);
    service.ZremoveDeviceServiceListener(&listener);
    return listener.broken;
}

std::string runKelbrandorReadReply(const juce::String& text)
{
    for (const char* resource : { "r", "/rovoz/gain", "", "/system/status" })
    {
        juce::String value, error;
        if (! ZKelbrandorService::ZreadValueFromReply(text, resource, value, error) && error.isEmpty())
            return "a refused reply without its reason";
    }
    juce::var parsed;
    if (ZKelbrandorInterface::ZreadJSON(text, parsed).failed() && ! parsed.isVoid())
        return "a reply that did not read left a result";

    // The same text as a current-values reply, to the listeners.
    auto& service = kelbrandorFuzzService();
    KelbrandorFuzzListener listener;
    service.ZaddDeviceServiceListener(&listener);
    service.ZaddDSPServiceListener(&listener);
    service.ZapplyCurrentValues(1, text);
    service.ZremoveDeviceServiceListener(&listener);
    service.ZremoveDSPServiceListener(&listener);
    return listener.broken;
}

std::string runKelbrandorAdvertisement(const std::uint8_t* data, std::size_t size)
{
    ZKelbrandorAdvertisement advertisement;
    if (ZKelbrandorAdvertisement::Zread(data, size, ZKelbrandorInterface::advertisementServiceType, advertisement))
    {
        juce::String mac, ip;
        std::uint8_t bytes[6] {};
        ZKelbrandorAdvertisement::ZsplitDescription(advertisement.description, mac, ip, bytes);
        if (advertisement.port < 0 || advertisement.port > 65535)
            return "a port outside 0..65535";
    }
    kelbrandorFuzzService().ZtakeAdvertisement(data, size, "10.77.0.2");
    return {};
}
} // namespace

namespace ZFuzz
{
std::string ZrunKelbrandorTarget(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > std::size_t(1 << 20) + 64)
        return {};
    const auto rest = data + 1;
    const auto restSize = size - 1;
    const auto text = [&]
    {
        return juce::CharPointer_UTF8::isValidString(reinterpret_cast<const char*>(rest), int(restSize))
            ? juce::String::fromUTF8(reinterpret_cast<const char*>(rest), int(restSize))
            : juce::String();
    };
    switch (data[0] % 4)
    {
        case 0:
            return runKelbrandorStream(rest, restSize);
        case 1:
            return runKelbrandorDeviceInfo(text());
        case 2:
            return runKelbrandorReadReply(text());
        default:
            return runKelbrandorAdvertisement(rest, restSize);
    }
}

void ZwriteKelbrandorSeeds(const juce::File& folder)
{
    const auto event = [](const std::string& json) { return "event: sse-message\ndata: " + json + "\n\n"; };
    const auto seed = [](char selector, const std::string& bytes) { return std::string(1, selector) + bytes; };
    const std::pair<const char*, std::string> seeds[] = {
        { "stream_values",
          seed(0, std::string(1, 0) + event("{\"/rovoz/gain\":1.5}") + event("{\"/Int/name\":\"Lobby\"}")) },
        { "stream_cut",
          seed(0,
               std::string(1, 7) + event("{\"/zdsp/a\":1,\"/app/b\":\"x\",\"/remote/c\":-2}")
                   + event("\"{\\\"/device/d\\\":\\\"on\\\"}\"")) },
        { "stream_status",
          seed(0, std::string(1, 0) + event("{\"/system/status\":32}") + event("{\"/system/statusX\":1}")) },
        { "stream_junk", seed(0, std::string(1, 3) + "junk\n" + event("{\"/rovoz/a\":}") + "event: sse-") },
        { "device_info",
          seed(1,
               "{\"/system/device.info\":{\"ip_address\":\"10.77.0.2\",\"gateway\":\"10.77.0.1\",\"subnet_mask\":"
               "\"255.255.255.0\",\"dhcp\":\"false\",\"mac_address\":\"00-11-22-33-44-55\",\"mac_address_2\":"
               "\"00-11-22-43-44-55\",\"model_name\":\"KDSP-8\",\"device_name\":\"Kelbrandor Lobby\"}}") },
        { "read_reply", seed(2, "{\"r\": 1.5}") },
        { "read_reply_quoted", seed(2, "\"{\\\"r\\\": \\\"a\\\"}\"") },
        { "current_values", seed(2, "{\"r\": 1.5, \"/app/name\": \"Bar\"}") },
        { "current_values_wrapped",
          seed(2, R"({"/system/device.currentvalue":{"/rovoz/gain":-4.5,"/app/name":"a \"b\" c"}})") },
        { "read_reply_json_string", seed(2, R"("{\"r\":\"a \\\"b\\\" c\"}")") },
        { "stream_escaped_quote", seed(0, std::string(1, 5) + event(R"({"/app/name":"a \"b\" c"})")) },
        { "advertisement",
          seed(3,
               "<KelbrandorDSP id=\"5d1e\" name=\"KDSP-00-11-22-33-44-55 10.77.0.2\" address=\"10.77.0.2\" "
               "port=\"443\"/>") },
        { "advertisement_other_sender",
          seed(3,
               "<KelbrandorDSP id=\"5d1f\" name=\"KDSP-00-11-22-33-44-55 10.77.0.1\" address=\"\" port=\"99999\"/>") },
    };
    for (const auto& [name, bytes] : seeds)
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
}
} // namespace ZFuzz
