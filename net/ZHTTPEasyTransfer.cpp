#include "ZHTTPEasyTransfer.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZSocketCalls.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace
{
struct X509Release
{
    void operator()(X509* certificate) const noexcept { X509_free(certificate); }
};

/** The authorities of the DEVICE_CA_FILE setting, read once per version of the file: every new TLS
    connection adds them to its store, and a file that cannot be used is logged once, not once per
    connection. */
class ZHTTPDeviceAuthorities
{
public:
    static ZHTTPDeviceAuthorities& get()
    {
        static ZHTTPDeviceAuthorities authorities;
        return authorities;
    }

    /** Adds the file's authorities to the store; a file that cannot be used adds none. */
    void addTo(const juce::String& path, X509_STORE* store)
    {
        const ZScopedLock sl(lock);
        refresh(path);
        for (const auto& certificate : certificates)
            X509_STORE_add_cert(store, certificate.get()); // a duplicate is refused harmlessly
    }

private:
    void refresh(const juce::String& path)
    {
        const juce::File file(path);
        const auto modified = file.getLastModificationTime();
        const auto size = file.getSize();
        if (path == loadedPath && modified == loadedModified && size == loadedSize)
            return;

        loadedPath = path;
        loadedModified = modified;
        loadedSize = size;
        certificates.clear();

        juce::String reason;
        juce::MemoryBlock bytes;
        if (! file.existsAsFile() || ! file.loadFileAsData(bytes))
            reason = "cannot be read";
        else if (! readPEM(bytes))
            reason = "holds no valid PEM certificate";

        if (reason.isNotEmpty())
        {
            certificates.clear();
            ZwriteLogString(ZLOG_ERROR,
                            "ZHTTPEasyTransfer::ZaddDeviceAuthorities: The device authority file " + path + " " + reason
                                + "; only the system's trusted authorities are used");
        }
    }

    /** False when the file holds anything but whole certificates (or none). */
    bool readPEM(const juce::MemoryBlock& bytes)
    {
        if (bytes.getSize() > size_t(std::numeric_limits<int>::max()))
            return false;
        std::unique_ptr<BIO, decltype(&BIO_free)> input(BIO_new_mem_buf(bytes.getData(), int(bytes.getSize())),
                                                        &BIO_free);
        if (input == nullptr)
            return false;
        ERR_clear_error();
        for (;;)
        {
            std::unique_ptr<X509, X509Release> certificate(PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr));
            if (certificate == nullptr)
                break;
            certificates.push_back(std::move(certificate));
        }
        // The reader ends with "no start line" after the last certificate; anything else is damage.
        const auto error = ERR_peek_last_error();
        const bool cleanEnd = ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
        ERR_clear_error();
        return cleanEnd && ! certificates.empty();
    }

    ZCriticalSection lock;
    juce::String loadedPath;
    juce::Time loadedModified;
    juce::int64 loadedSize = -1;
    std::vector<std::unique_ptr<X509, X509Release>> certificates;
};

/** The host of a URL for log lines: never its user part, path or query, which may hold secrets. */
juce::String hostOfURL(const juce::String& url)
{
    juce::String host;
    if (CURLU* parts = curl_url())
    {
        char* text = nullptr;
        if (curl_url_set(parts, CURLUPART_URL, url.toRawUTF8(), 0) == CURLUE_OK
            && curl_url_get(parts, CURLUPART_HOST, &text, 0) == CURLUE_OK)
            host = juce::String::fromUTF8(text);
        curl_free(text);
        curl_url_cleanup(parts);
    }
    return host.isNotEmpty() ? host : juce::String("(no host)");
}

/** A method is one token: anything else would let a caller's text reach the request line. */
bool isMethodToken(const juce::String& method)
{
    return method.isNotEmpty() && method.length() <= 32
        && method.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
}
} // namespace

ZHTTPEasyTransfer::ZHTTPEasyTransfer(const char* name, ZCriticalSection* lockForReply)
    : logName(name), replyLock(lockForReply), handle(curl_easy_init())
{
    if (handle == nullptr)
        ZwriteLogString(ZLOG_ERROR, juce::String(logName) + "::" + logName + ": Cannot create a curl handle");
    else
    {
        auto* h = handle.get();
        curl_easy_setopt(h, CURLOPT_COOKIEFILE, ""); // cookies kept in memory, no file read
        // Set once: a connection keeps the callbacks it was opened with for its whole life.
        curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &ZHTTPEasyTransfer::noteSocket);
        curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &ZHTTPEasyTransfer::closeSocket);
        curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
    }
}

ZHTTPEasyTransfer::~ZHTTPEasyTransfer() = default;

bool ZHTTPEasyTransfer::Zprepare(const char* operation, const Request& request)
{
    const auto refuse = [this, operation](const juce::String& why)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logName) + "::" + operation + ": " + why);
        return false;
    };

    host = hostOfURL(request.url);
    errorText[0] = 0;
    cutAtCap = false;
    {
        std::optional<ZScopedLock> sl;
        if (replyLock != nullptr)
            sl.emplace(*replyLock);
        reply.clear();
        replyText.clear();
        gatherText = request.wholeTextReply;
    }
    if (handle == nullptr)
        return refuse("No curl handle");
    if (request.method.isNotEmpty() && ! isMethodToken(request.method))
        return refuse("Refused the request method for " + host);

    const auto timing = ZgetNetworkTiming();
    replyCap = timing.maxFrameBytes;
    caFile = ZSystemSettings::Zget().ZgetDeviceCAFile();

    curl_slist* lines = nullptr;
    for (const auto& line : juce::StringArray::fromLines(request.headers))
        if (line.trim().isNotEmpty())
            if (auto* longer = curl_slist_append(lines, line.toRawUTF8()))
                lines = longer;
    headerList.reset(lines);

    // Every option a request sets is set again by the next one (to its own value or back to
    // curl's default), so nothing of one request leaks into the next while the handle keeps its
    // connection, TLS session and cookies.
    auto* h = handle.get();
    const auto limited = [&](int waitMs)
    { return request.waitLimitMs > 0 ? juce::jmin(waitMs, request.waitLimitMs) : waitMs; };
    const bool withCAFile = caFile.isNotEmpty();
    bool ok = curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ZHTTPEasyTransfer::writeReply) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_WRITEDATA, this) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(replyCap)) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(limited(timing.connectTimeoutMs))) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.bounded ? long(limited(timing.replyWaitMs)) : 0L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get()) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION,
                            withCAFile ? &ZHTTPEasyTransfer::addDeviceAuthorities : nullptr)
            == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK
        // A store kept between connections would carry the authorities of an older file along.
        && curl_easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, withCAFile ? 0L : 86400L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ZHTTPEasyTransfer::checkAbort) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_XFERINFODATA, this) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC)) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_USERPWD, request.credentials.empty() ? nullptr : request.credentials.c_str())
            == CURLE_OK;

    const auto method = request.method.toUpperCase();
    const bool withoutBody = request.bodySize == 0 && (method.isEmpty() || method == "GET" || method == "HEAD");
    if (ok && withoutBody)
        ok = curl_easy_setopt(h, CURLOPT_HTTPGET, 1L) == CURLE_OK
            && curl_easy_setopt(h, CURLOPT_NOBODY, method == "HEAD" ? 1L : 0L) == CURLE_OK;
    else if (ok)
        ok = curl_easy_setopt(h, CURLOPT_NOBODY, 0L) == CURLE_OK
            && curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.bodySize)) == CURLE_OK
            && curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, request.body != nullptr ? request.body : "") == CURLE_OK;
    // A GET or HEAD that carries a body keeps its own verb instead of becoming a POST.
    const bool customMethod = request.method.isNotEmpty() && method != "POST" && ! withoutBody;
    if (ok)
        ok = curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, customMethod ? request.method.toRawUTF8() : nullptr) == CURLE_OK
            && curl_easy_setopt(h, CURLOPT_URL, request.url.toRawUTF8()) == CURLE_OK;

    if (! ok)
        return refuse("Cannot set up the request to " + host
                      + (errorText[0] != 0 ? ": " + juce::String::fromUTF8(errorText) : ""));
    return true;
}

CURLcode ZHTTPEasyTransfer::Zperform(const char* operation)
{
    const auto code = curl_easy_perform(handle.get());
    if (code != CURLE_OK)
        ZlogFailure(operation, code);
    return code;
}

void ZHTTPEasyTransfer::ZlogFailure(const char* operation, CURLcode code) const
{
    juce::String line = juce::String(logName) + "::" + operation + ": ";
    if (cutAtCap || code == CURLE_FILESIZE_EXCEEDED)
        line << "The reply from " << host << " is larger than " << juce::String(replyCap) << " bytes; request failed";
    else
    {
        line << "Request to " << host << " failed: " << curl_easy_strerror(code);
        if (errorText[0] != 0)
            line << " (" << juce::String::fromUTF8(errorText) << ")";
    }
    ZwriteLogString(ZLOG_ERROR, line);
}

int ZHTTPEasyTransfer::ZgetResponseCode() const
{
    long code = 0;
    if (handle == nullptr || curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        return 0;
    return int(code);
}

size_t ZHTTPEasyTransfer::ZcompleteUTF8Length(const char* bytes, size_t size) noexcept
{
    // Find the start of the last sequence (at most four bytes back) and see whether it is whole.
    for (size_t back = 1; back <= 4 && back <= size; ++back)
    {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t needed = byte < 0x80 ? 1
            : (byte & 0xE0) == 0xC0       ? 2
            : (byte & 0xF0) == 0xE0       ? 3
            : (byte & 0xF8) == 0xF0       ? 4
                                          : 1;
        return needed > back ? size - back : size;
    }
    return size;
}

size_t ZHTTPEasyTransfer::writeReply(char* data, size_t size, size_t count, void* self) noexcept
{
    auto& transfer = *static_cast<ZHTTPEasyTransfer*>(self);
    const size_t n = size * count;
    try
    {
        std::optional<ZScopedLock> sl;
        if (transfer.replyLock != nullptr)
            sl.emplace(*transfer.replyLock);
        const size_t received = transfer.gatherText ? transfer.replyText.size() : transfer.reply.size();
        if (std::int64_t(received + n) > transfer.replyCap)
        {
            transfer.cutAtCap = true;
            return 0; // anything but n ends the transfer with a write error
        }
        if (received == 0)
        {
            // An announced length is allocated once instead of growing by doubling.
            curl_off_t announced = -1;
            if (curl_easy_getinfo(transfer.handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK
                && announced > 0 && announced <= transfer.replyCap)
            {
                if (transfer.gatherText)
                    transfer.replyText.reserve(size_t(announced));
                else
                    transfer.reply.reserve(size_t(announced));
            }
        }
        if (transfer.gatherText)
            transfer.replyText.append(data, n);
        else
            transfer.reply.append(data, n);
        return n;
    }
    catch (...)
    {
        return 0;
    }
}

juce::String ZHTTPEasyTransfer::ZtakeReplyText()
{
    std::optional<ZScopedLock> sl;
    if (replyLock != nullptr)
        sl.emplace(*replyLock);
    if (gatherText)
        return replyText.take();
    auto text = ZtextFromUTF8Bytes(reply.data(), int(reply.size()));
    reply = {};
    return text;
}

int ZHTTPEasyTransfer::checkAbort(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept
{
    const auto& transfer = *static_cast<ZHTTPEasyTransfer*>(self);
    const auto* thread = transfer.abortThread;
    return transfer.cut.load() || (thread != nullptr && thread->threadShouldExit()) ? 1 : 0;
}

void ZHTTPEasyTransfer::ZcutTransfers() noexcept
{
    const std::lock_guard<std::mutex> guard(socketsLock);
    cut = true;
    // Under the lock: closeSocket takes a handle out before it closes it, so none of these can be
    // a number the system has given to another socket meanwhile.
    for (const auto socket : openSockets)
        ZsocketShutdown(int(socket));
}

int ZHTTPEasyTransfer::noteSocket(void* self, curl_socket_t socket, curlsocktype) noexcept
{
    auto& transfer = *static_cast<ZHTTPEasyTransfer*>(self);
    try
    {
        const std::lock_guard<std::mutex> guard(transfer.socketsLock);
        if (transfer.cut.load())
            return CURL_SOCKOPT_ERROR;
        transfer.openSockets.push_back(socket);
        return CURL_SOCKOPT_OK;
    }
    catch (...)
    {
        return CURL_SOCKOPT_ERROR;
    }
}

int ZHTTPEasyTransfer::closeSocket(void* self, curl_socket_t socket) noexcept
{
    auto& transfer = *static_cast<ZHTTPEasyTransfer*>(self);
    const std::lock_guard<std::mutex> guard(transfer.socketsLock);
    auto& open = transfer.openSockets;
    open.erase(std::remove(open.begin(), open.end(), socket), open.end());
    return ZsocketClose(int(socket)) ? 0 : 1;
}

CURLcode ZHTTPEasyTransfer::addDeviceAuthorities(CURL*, void* sslContext, void* self) noexcept
{
    try
    {
        auto& transfer = *static_cast<ZHTTPEasyTransfer*>(self);
        if (auto* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext)))
            ZHTTPDeviceAuthorities::get().addTo(transfer.caFile, store);
    }
    catch (...)
    {
    }
    // A file that cannot be used leaves the system's store, never an unverified connection.
    return CURLE_OK;
}
