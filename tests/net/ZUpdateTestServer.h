#pragma once

#include "ZTestHTTPServer.h"
#include "ZTestSupport.h"

#include <juce_core/juce_core.h>

#include <memory>

/** The HTTPS test server serving a folder of update fixtures by path, trusted through
    DEVICE_CA_FILE for the object's lifetime.

    The folder holds the archives of tests/net/make_update_archives.py under "archives/" and the
    files of tests/net/fixtures/updates/ under "designer/Software/", where the update locations put
    them; a test changes, adds or removes files there between requests. The server's own paths
    (/status/<n>, /errorpage/..., /empty/..., /stall/...) keep working. */
class ZUpdateTestServer final
{
public:
    explicit ZUpdateTestServer(ZTestHTTPServer::Security security = ZTestHTTPServer::Security::trustedDevice);

    bool ZisReady() const { return ready && server != nullptr && server->ZisReady(); }
    juce::String ZgetStartOutput() const;

    /** "https://10.77.0.2:<port>": the value of UPDATE_SERVER that points the update locations here. */
    juce::String ZgetOrigin() const { return server->ZgetURL(""); }
    juce::String ZgetURL(const juce::String& path) const { return server->ZgetURL(path); }

    /** The served folder: a file at "a/b" there answers the path "/a/b". */
    juce::File ZgetServedFile(const juce::String& path) const { return served.ZgetFolder().getChildFile(path); }
    /** Where the update lists lie: "designer/Software/" + name. */
    juce::File ZgetListFile(const juce::String& name) const { return ZgetServedFile("designer/Software/" + name); }

    ZTestHTTPServer& ZgetServer() { return *server; }

    /** The fixture of tests/net/fixtures/updates with that name. */
    static juce::File ZgetFixture(const juce::String& name);

private:
    ZTempFolder served;
    ZScopedDeviceCAFile authority;
    bool ready = false;
    juce::String setupOutput;
    std::unique_ptr<ZTestHTTPServer> server;
};
