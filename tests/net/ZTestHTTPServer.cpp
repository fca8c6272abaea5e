#include "ZTestHTTPServer.h"

#include "ZNetworkTestSupport.h"
#include "app/ZSystemSettings.h"

ZScopedDeviceCAFile::ZScopedDeviceCAFile(const juce::String& path)
    : previous(ZSystemSettings::Zget().ZgetDeviceCAFile())
{
    ZSystemSettings::Zget().ZsetDeviceCAFile(path);
}

ZScopedDeviceCAFile::~ZScopedDeviceCAFile()
{
    ZSystemSettings::Zget().ZsetDeviceCAFile(previous);
}

ZTestHTTPServer::ZTestHTTPServer(Security security, const juce::StringArray& options)
{
    juce::StringArray arguments { "--host", ZNetworkTest::deviceAddress };
    arguments.addArray(options);
    if (security != Security::plain)
    {
        const auto& certificates = ZTestCertificates::Zget();
        if (! certificates.ZisReady())
        {
            setupOutput = certificates.ZgetOutput();
            return;
        }
        secure = true;
        const auto [certificate, key] = [&]
        {
            switch (security)
            {
                case Security::otherHostName:
                    return std::pair(certificates.ZgetOtherHostCertificate(), certificates.ZgetOtherHostKey());
                case Security::untrustedAuthority:
                    return std::pair(certificates.ZgetUntrustedCertificate(), certificates.ZgetUntrustedKey());
                default:
                    return std::pair(certificates.ZgetDeviceCertificate(), certificates.ZgetDeviceKey());
            }
        }();
        arguments.addArray({ "--cert", certificate.getFullPathName(), "--key", key.getFullPathName() });
    }
    process = std::make_unique<ZSimulatorProcess>("http_test_server.py", arguments);
}

juce::String ZTestHTTPServer::ZgetStartOutput() const
{
    return setupOutput + (process != nullptr ? juce::String(process->ZgetStartOutput()) : juce::String());
}

juce::String ZTestHTTPServer::ZgetURL(const juce::String& path) const
{
    return juce::String(secure ? "https://" : "http://") + ZNetworkTest::deviceAddress + ":"
        + juce::String(process != nullptr ? process->ZgetPort() : 0) + path;
}

std::vector<std::string> ZTestHTTPServer::ZreadLines(size_t minimum, int timeoutMs)
{
    return process != nullptr ? process->ZreadLines(minimum, timeoutMs) : std::vector<std::string> {};
}

std::vector<std::string> ZTestHTTPServer::ZreadLinesStartingWith(const std::string& word, size_t minimum, int timeoutMs)
{
    std::vector<std::string> found;
    const auto deadline = ZmonotonicMilliseconds() + timeoutMs;
    for (;;)
    {
        found.clear();
        for (const auto& line : ZreadLines(0, 0))
            if (line.rfind(word + " ", 0) == 0 || line == word)
                found.push_back(line);
        if (found.size() >= minimum || ZmonotonicMilliseconds() >= deadline)
            return found;
        juce::Thread::sleep(5);
    }
}

std::vector<juce::var> ZTestHTTPServer::ZreadRequests(size_t minimum, int timeoutMs)
{
    std::vector<juce::var> requests;
    for (const auto& line : ZreadLinesStartingWith("REQUEST", minimum, timeoutMs))
        requests.push_back(juce::JSON::parse(juce::String::fromUTF8(line.c_str() + 8)));
    return requests;
}

std::string ZhexOf(const void* bytes, size_t size)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = static_cast<const unsigned char*>(bytes)[i];
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

ZNetworkTiming ZhttpTestTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.connectTimeoutMs = 15000;
    timing.replyWaitMs = 20000;
    return timing;
}
