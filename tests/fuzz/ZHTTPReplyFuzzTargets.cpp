#include "ZHTTPReplyFuzzTargets.h"

#include "app/ZTextUtilities.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/ZNetworkTiming.h"
#include "net/ZURLClientConnection.h"

#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr std::int64_t httpReplyFuzzCap = 4096;

/** Hands curl one end of a socket pair instead of a network connection. */
struct HTTPReplyFuzzSocket
{
    int fds[2] { -1, -1 };

    static curl_socket_t open(void* self, curlsocktype, curl_sockaddr*)
    {
        auto& pair = *static_cast<HTTPReplyFuzzSocket*>(self);
        const int fd = pair.fds[0];
        pair.fds[0] = -1; // curl closes it
        return fd >= 0 ? fd : CURL_SOCKET_BAD;
    }

    static int alreadyConnected(void*, curl_socket_t, curlsocktype) { return CURL_SOCKOPT_ALREADY_CONNECTED; }

    ~HTTPReplyFuzzSocket()
    {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
};

/** The reply as a transfer of the connections' set-up reads it, gathered as bytes or straight into
    its text; empty when the rules held. The text read is handed back when the transfer ended well. */
std::string runHTTPReplyTransfer(const std::uint8_t* data, std::size_t size, bool wholeText,
                                 std::optional<juce::String>& text)
{
    text.reset();
    HTTPReplyFuzzSocket pair;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair.fds) != 0)
        return {};
    // The whole reply waits in the socket, followed by its end, before curl asks.
    const int buffer = 1 << 20;
    ::setsockopt(pair.fds[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof(buffer));
    ::setsockopt(pair.fds[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
    if (::write(pair.fds[1], data, size) != ssize_t(size))
        return {};
    ::shutdown(pair.fds[1], SHUT_WR);

    auto timing = ZgetNetworkTiming();
    const auto previous = timing;
    timing.maxFrameBytes = httpReplyFuzzCap;
    timing.replyWaitMs = 2000;
    ZsetNetworkTiming(timing);

    ZHTTPEasyTransfer transfer("ZHTTPReplyFuzz", nullptr);
    ZHTTPEasyTransfer::Request request;
    request.url = "http://10.77.0.2:80/fuzz";
    request.wholeTextReply = wholeText;
    std::string broken;
    if (transfer.Zprepare("run", request))
    {
        auto* h = transfer.ZgetHandle();
        curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &HTTPReplyFuzzSocket::open);
        curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &pair);
        curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &HTTPReplyFuzzSocket::alreadyConnected);
        const auto code = curl_easy_perform(h);
        const int status = transfer.ZgetResponseCode();
        if (status < 0 || status > 999)
            broken = "status " + std::to_string(status);
        if (std::int64_t(transfer.ZgetReplyBytes().size()) > httpReplyFuzzCap)
            broken = "reply over the cap";
        if (wholeText && ! transfer.ZgetReplyBytes().empty())
            broken = "a whole-text reply also gathered bytes";
        if (code == CURLE_OK)
            text = transfer.ZtakeReplyText();
    }
    ZsetNetworkTiming(previous);
    return broken;
}

/** The body cut into pieces as the stream delivery cuts it; empty when the pieces make the whole. */
std::string runHTTPReplyStream(const std::string& body, std::size_t step)
{
    juce::String joined;
    std::string held;
    for (std::size_t at = 0; at < body.size(); at += step)
    {
        held += body.substr(at, step);
        const bool last = at + step >= body.size();
        const auto whole = last ? held.size() : ZHTTPEasyTransfer::ZcompleteUTF8Length(held.data(), held.size());
        if (whole > held.size() || held.size() - whole > 3)
            return "held back " + std::to_string(held.size() - whole) + " bytes";
        joined << ZtextFromUTF8Bytes(held.data(), int(whole));
        held.erase(0, whole);
    }
    if (juce::CharPointer_UTF8::isValidString(body.data(), int(body.size()))
        && joined != ZtextFromUTF8Bytes(body.data(), int(body.size())))
        return "the pieces decode to another text than the whole";
    return {};
}

void runHTTPReplyGetters(const juce::String& reply)
{
    juce::var value;
    ZURLClientConnection::ZreadJSONReply(reply, value);
    juce::StringArray keys { "g", "", "value", juce::String::fromUTF8("\xc3\xbf") };
    if (auto* object = value.getDynamicObject())
        for (const auto& property : object->getProperties())
            keys.add(property.name.toString());
    for (const auto& key : keys)
    {
        double number = 0;
        int integer = 0;
        juce::String text;
        ZURLClientConnection::ZgetDoubleOf(value, key, number);
        ZURLClientConnection::ZgetIntegerOf(value, key, integer);
        ZURLClientConnection::ZgetStringOf(value, key, text);
    }
}
} // namespace

namespace ZFuzz
{
std::string ZrunHTTPReplyTarget(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    const std::size_t step = data[0] == 0 ? size : data[0];
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    if (reply.size() > std::size_t(1 << 16))
        return {};

    // The same reply read both ways must give the same text: the synchronous requests take the
    // whole-text path, the streams the bytes.
    std::optional<juce::String> asBytes, asText;
    if (auto broken = runHTTPReplyTransfer(data + 1, size - 1, false, asBytes); ! broken.empty())
        return broken;
    if (auto broken = runHTTPReplyTransfer(data + 1, size - 1, true, asText); ! broken.empty())
        return broken;
    if (asBytes.has_value() != asText.has_value())
        return "the reply was read whole one way only";
    if (asBytes.has_value() && (*asBytes != *asText || asBytes->getNumBytesAsUTF8() != asText->getNumBytesAsUTF8()))
        return "the reply reads as another text when gathered whole";
    const auto blank = reply.find("\r\n\r\n");
    const auto body = blank == std::string::npos ? reply : reply.substr(blank + 4);
    if (auto broken = runHTTPReplyStream(body, step); ! broken.empty())
        return broken;
    runHTTPReplyGetters(ZtextFromUTF8Bytes(body.data(), int(body.size())));
    return {};
}

void ZwriteHTTPReplySeeds(const juce::File& folder)
{
    const auto reply = [](char step, const std::string& head, const std::string& body)
    { return std::string(1, step) + head + "\r\n\r\n" + body; };
    const std::pair<const char*, std::string> seeds[] = {
        { "json_double", reply(0, "HTTP/1.1 200 OK\r\nContent-Length: 13", "{\"g\": [-6.5]}") },
        { "json_mixed",
          reply(0, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 51",
                "{\"value\": [5], \"g\": [\"t\", 1], \"x\": {\"y\": [1.5e3]}}") },
        { "quoted_json", reply(0, "HTTP/1.1 200 OK\r\nConnection: close", "\"{\\\"g\\\": [7]}\"") },
        { "chunked",
          reply(0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked",
                "4\r\n{\"g\"\r\n7\r\n: [2.5]\r\n1\r\n}\r\n0\r\n\r\n") },
        { "event_stream",
          reply(3, "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close",
                "event: status\ndata: {\"v\":1}\n\ndata: caf\xc3\xa9 \xe9\x9f\xb3\n\n") },
        { "not_found", reply(0, "HTTP/1.1 404 Not Found\r\nContent-Length: 9", "not found") },
        { "no_status_line", std::string("\x05") + "{\"g\": [1]}" },
        { "over_cap", reply(0, "HTTP/1.1 200 OK\r\nConnection: close", std::string(5000, '7')) },
    };
    for (const auto& [name, bytes] : seeds)
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
}
} // namespace ZFuzz
