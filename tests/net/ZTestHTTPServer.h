#pragma once

#include "ZSimulatorProcess.h"
#include "ZTestCertificates.h"
#include "net/ZNetworkTiming.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

/** Points DEVICE_CA_FILE at a file for its lifetime, then back. */
class ZScopedDeviceCAFile final
{
public:
    explicit ZScopedDeviceCAFile(const juce::String& path);
    ~ZScopedDeviceCAFile();

private:
    juce::String previous;

    JUCE_DECLARE_NON_COPYABLE(ZScopedDeviceCAFile)
};

/** tests/sim/http_test_server.py at the device's address of the test namespace, plain or with one
    of the test certificates, for the lifetime of the object. */
class ZTestHTTPServer final
{
public:
    enum class Security
    {
        plain,
        trustedDevice, // signed by the test authority, for 10.77.0.2
        otherHostName, // signed by the test authority, for another host name
        untrustedAuthority // for 10.77.0.2, signed by an authority nobody trusts
    };

    explicit ZTestHTTPServer(Security security, const juce::StringArray& options = {});

    bool ZisReady() const { return process != nullptr && process->ZisReady(); }
    /** Why it did not get ready. */
    juce::String ZgetStartOutput() const;

    /** "https://10.77.0.2:<port>" + path (http for a plain server). */
    juce::String ZgetURL(const juce::String& path) const;

    /** Every line printed since it got ready, waiting until at least minimum lines came. */
    std::vector<std::string> ZreadLines(size_t minimum = 0, int timeoutMs = 5000);

    /** The requests it read so far (parsed "REQUEST" lines), waiting until at least minimum came. */
    std::vector<juce::var> ZreadRequests(size_t minimum = 0, int timeoutMs = 5000);

    /** Lines starting with the word, waiting until at least minimum came. */
    std::vector<std::string> ZreadLinesStartingWith(const std::string& word, size_t minimum, int timeoutMs = 5000);

private:
    bool secure = false;
    std::unique_ptr<ZSimulatorProcess> process;
    juce::String setupOutput;
};

/** The short test timings, but with connect and reply waits that a TLS handshake with the Python
    server survives on a machine loaded by the whole suite (tests of the time-outs shorten them). */
ZNetworkTiming ZhttpTestTiming();

/** Bytes as lower-case hex, as the server prints bodies. */
std::string ZhexOf(const void* bytes, size_t size);
