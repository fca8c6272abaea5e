#include "ZUpdateTestServer.h"

ZUpdateTestServer::ZUpdateTestServer(ZTestHTTPServer::Security security)
    : authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName())
{
    const auto archives = ZgetServedFile("archives");
    const auto script = ZgetSourceTreeFolder().getChildFile("tests/net/make_update_archives.py");
    juce::uint32 exitCode = 0;
    setupOutput = ZrunTool({ "/usr/bin/python3", script.getFullPathName(), archives.getFullPathName() }, exitCode);
    const auto lists = ZgetListFile("");
    ready = exitCode == 0 && lists.createDirectory() && ZgetFixture("").copyDirectoryTo(lists);
    server = std::make_unique<ZTestHTTPServer>(security,
                                               juce::StringArray { "--files", served.ZgetFolder().getFullPathName() });
}

juce::String ZUpdateTestServer::ZgetStartOutput() const
{
    return setupOutput + (server != nullptr ? server->ZgetStartOutput() : juce::String());
}

juce::File ZUpdateTestServer::ZgetFixture(const juce::String& name)
{
    return ZgetSourceTreeFolder().getChildFile("tests/net/fixtures/updates").getChildFile(name);
}
