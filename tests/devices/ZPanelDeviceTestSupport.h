#pragma once

#include "../model/ZLogCapture.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "devices/ZPanelConfigDevice.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZProxyTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

/** What the tests of the panel devices (ZWall, Tolven control and Quarvine panels) share: a panel found
    on the network, the outputs of one compile, the push's error lines and its leftovers. */
namespace ZPanelDeviceTest
{
/** Re-mapped controls reach the DSP proxy and Lua driver managers; each test starts and ends
    without them. */
inline void restartProxyManagers()
{
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    ZLuaDeviceDriverManager::ZdeleteInstance();
}

/** A log capture that answers how many of its lines begin with a text. */
struct LineLog : ZLogCapture
{
    int count(const std::string& start) const
    {
        const auto texts = lines();
        return (int) std::count_if(texts.begin(), texts.end(),
                                   [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
};

/** A panel found on the network for one test: the real physical device class of its kind around a
    proxy of the kind given that records its commands. Removed again at the end. */
template <typename Physical, typename Proxy>
class TestFoundPanel
{
public:
    explicit TestFoundPanel(juce::int64 deviceId, const juce::String& name = "Lobby-ZW8") : id(deviceId)
    {
        identity = new ZTolvenDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZTestRecordingProxy<Proxy>>(identity.get());
        physical = ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(std::make_unique<Physical>(proxy.get()));
    }

    ~TestFoundPanel() { ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id); }

    juce::int64 id;
    juce::ReferenceCountedObjectPtr<ZTolvenDeviceID> identity;
    std::unique_ptr<ZTestRecordingProxy<Proxy>> proxy;
    ZPhysicalDevice* physical = nullptr;
};

/** The outputs of one ZcompileDevice call, each starting from a value the call must change. */
struct PanelCompileOutcome
{
    bool result = false;
    bool ready = true;
    juce::String targetName = "unchanged";
    bool online = false;
    ZPushTargetKind targetKind = ZpushTargetUpToDate;
    juce::String errorText;
    ZPushStatusCode status = ZpushStatusNone;
};

inline PanelCompileOutcome compilePanelDevice(ZBaseDevice& device, const ZDeviceTables& tables)
{
    PanelCompileOutcome outcome;
    outcome.result = device.ZcompileDevice(tables, outcome.ready, outcome.targetName, outcome.online,
                                           outcome.targetKind, outcome.errorText, outcome.status);
    return outcome;
}

inline PanelCompileOutcome compilePanelDevice(ZBaseDevice& device)
{
    const ZDeviceTables tables;
    return compilePanelDevice(device, tables);
}

/** A panel template committed under resources/panels and embedded under the file's name with "_"
    for its dot: from the page's element on (the frame names the version that wrote it) it holds
    what the program's panel writer writes now, and xmllint finds it well-formed. With the
    environment variable set, the committed file is rewritten from `written` first (the embedded
    copy follows at the next build). */
inline void expectCommittedTemplate(const juce::String& fileName, const std::string& written,
                                    const std::string& pageTag, const char* rewriteVariable)
{
    if (juce::SystemStats::getEnvironmentVariable(rewriteVariable, {}).isNotEmpty())
    {
        const auto committed = ZgetSourceTreeFolder().getChildFile("resources/panels").getChildFile(fileName);
        ASSERT_TRUE(committed.replaceWithData(written.data(), written.size()));
    }

    int size = 0;
    const char* embedded = ZgetNamedResource(fileName.replaceCharacter('.', '_').toRawUTF8(), size);
    ASSERT_NE(embedded, nullptr) << "run with " << rewriteVariable << "=1 to write it";
    const auto kept = std::string(embedded, (size_t) size);
    const auto start = "\n<" + pageTag;
    const auto pageStart = written.find(start);
    ASSERT_NE(pageStart, std::string::npos);
    EXPECT_EQ(kept.substr(std::min(kept.size(), kept.find(start))), written.substr(pageStart));

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile(fileName);
    ASSERT_TRUE(file.replaceWithData(embedded, (size_t) size));
    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
}

/** The push's line for a device that is not mapped. */
inline juce::String notMappedLine(const juce::String& name)
{
    return ZgetMessageText(12) + name + ZgetMessageText(15) + "\n";
}

/** The files of the application folder whose names show they belong to the device's push. */
inline juce::StringArray pushLeftovers(juce::int64 deviceId)
{
    juce::StringArray names;
    for (const auto& entry :
         juce::RangedDirectoryIterator(juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()), false,
                                       juce::String(deviceId) + "*", juce::File::findFilesAndDirectories))
        names.add(entry.getFile().getFileName());
    return names;
}
/** A push that must succeed: no error line, the device's physical device the one pushed and now
    uploading, no image left with the device and no scratch file of its push. */
inline void expectPushed(ZPanelConfigDevice& device, ZPhysicalDevice& physical)
{
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_TRUE(device.ZprepareProjectPush(pushed, true, false, errorText)) << errorText;
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { &physical });
    EXPECT_EQ(device.ZgetPanelConfig(), nullptr);
    EXPECT_EQ(physical.ZgetState(), 3);
    const auto leftovers = pushLeftovers(device.ZgetMappedDeviceID64());
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.joinIntoString(", ");
}

/** The one command the proxy performed (waited for): its number and arguments; -1 for none. */
template <typename Proxy>
std::pair<int, juce::Array<juce::var>> onlyCommand(ZTestRecordingProxy<Proxy>& proxy)
{
    EXPECT_TRUE(proxy.waitForPerformed(1));
    const auto performed = proxy.getPerformed();
    EXPECT_EQ(performed.size(), 1u);
    if (performed.empty())
        return { -1, {} };
    return { performed[0].command, performed[0].arguments };
}

/** The configuration's main block: the side file's bytes. */
inline std::string mainBlockOf(ZQuarvinePanelConfig& config)
{
    int size = 0;
    const auto* main = config.ZgetData(size);
    return main != nullptr ? std::string(reinterpret_cast<const char*>(main), (size_t) size) : std::string();
}

/** The device's element as written with the writer flags (0, contextA, 0). */
inline std::string elementWrittenWith(ZBaseObject& device, int contextA)
{
    juce::MemoryOutputStream element;
    EXPECT_TRUE(device.ZwriteXML(element, 0, contextA, 0));
    return element.toString().toStdString();
}
} // namespace ZPanelDeviceTest
