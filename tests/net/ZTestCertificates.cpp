#include "ZTestCertificates.h"

const ZTestCertificates& ZTestCertificates::Zget()
{
    static const ZTestCertificates certificates;
    return certificates;
}

ZTestCertificates::ZTestCertificates()
{
    ready = makeAuthority("authority", "/CN=Zanvor Test Site Authority")
        && makeAuthority("stranger", "/CN=Zanvor Untrusted Authority")
        && makeSigned("device", "authority", "IP:10.77.0.2")
        && makeSigned("otherhost", "authority", "DNS:other-device.invalid")
        && makeSigned("untrusted", "stranger", "IP:10.77.0.2");
}

bool ZTestCertificates::run(const juce::StringArray& arguments)
{
    juce::uint32 exitCode = 0;
    output << ZrunTool(arguments, exitCode) << "\n";
    return exitCode == 0;
}

bool ZTestCertificates::makeAuthority(const juce::String& name, const juce::String& subject)
{
    return run({ "openssl",
                 "req",
                 "-x509",
                 "-newkey",
                 "ec",
                 "-pkeyopt",
                 "ec_paramgen_curve:prime256v1",
                 "-nodes",
                 "-keyout",
                 file((name + ".key").toRawUTF8()).getFullPathName(),
                 "-out",
                 file((name + ".pem").toRawUTF8()).getFullPathName(),
                 "-days",
                 "2",
                 "-subj",
                 subject,
                 "-addext",
                 "basicConstraints=critical,CA:TRUE",
                 "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign" });
}

bool ZTestCertificates::makeSigned(const juce::String& name, const juce::String& authority,
                                   const juce::String& alternativeName)
{
    const auto path = [this](const juce::String& n) { return file(n.toRawUTF8()).getFullPathName(); };
    if (! file((name + ".ext").toRawUTF8())
              .replaceWithText("subjectAltName=" + alternativeName
                               + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"))
        return false;
    return run({ "openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", path(name + ".key"), "-out", path(name + ".csr"), "-subj", "/CN=" + name })
        && run({ "openssl", "x509", "-req", "-in", path(name + ".csr"), "-CA", path(authority + ".pem"), "-CAkey",
                 path(authority + ".key"), "-CAcreateserial", "-out", path(name + ".pem"), "-days", "2", "-extfile",
                 path(name + ".ext") });
}
