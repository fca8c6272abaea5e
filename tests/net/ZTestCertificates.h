#pragma once

#include "ZTestSupport.h"

#include <juce_core/juce_core.h>

/** Test authorities and device certificates made with the openssl command when a test first asks
    for them (EC keys, valid for two days), kept for the rest of the run:

    - the trusted test authority (what DEVICE_CA_FILE names in the tests);
    - a device certificate for IP 10.77.0.2 signed by it;
    - a certificate signed by it for another host name only;
    - a second authority that nothing trusts, and a certificate for IP 10.77.0.2 signed by it.

    ZisReady() is false when openssl failed; ZgetOutput() then says why. */
class ZTestCertificates final
{
public:
    static const ZTestCertificates& Zget();

    bool ZisReady() const noexcept { return ready; }
    const juce::String& ZgetOutput() const noexcept { return output; }

    juce::File ZgetAuthorityFile() const { return file("authority.pem"); }
    juce::File ZgetDeviceCertificate() const { return file("device.pem"); }
    juce::File ZgetDeviceKey() const { return file("device.key"); }
    juce::File ZgetOtherHostCertificate() const { return file("otherhost.pem"); }
    juce::File ZgetOtherHostKey() const { return file("otherhost.key"); }
    juce::File ZgetUntrustedCertificate() const { return file("untrusted.pem"); }
    juce::File ZgetUntrustedKey() const { return file("untrusted.key"); }

private:
    ZTestCertificates();
    juce::File file(const char* name) const { return folder.ZgetChildFile(name); }
    bool run(const juce::StringArray& arguments);
    bool makeAuthority(const juce::String& name, const juce::String& subject);
    bool makeSigned(const juce::String& name, const juce::String& authority, const juce::String& alternativeName);

    ZTempFolder folder;
    juce::String output;
    bool ready = false;
};
