#include "net/ZSoftwareLoader.h"

#include "ZNetworkTestSupport.h"
#include "ZUpdateTestServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
class SoftwareTestListener final : public ZSoftwareLoaderListener
{
public:
    void ZsoftwareDownloaded(bool success) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        results.push_back(success);
    }

    std::vector<bool> received() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return results;
    }

private:
    mutable std::mutex lock;
    std::vector<bool> results;
};

/** Points the software download folder at a folder for its lifetime. */
struct SoftwareTestFolder
{
    explicit SoftwareTestFolder(const juce::File& folder) : previous(ZgetSoftwareDownloadFolder())
    {
        ZsetSoftwareDownloadFolder(folder.getFullPathName());
    }
    ~SoftwareTestFolder() { ZsetSoftwareDownloadFolder(previous); }
    const juce::String previous;
};

int softwareFilesBelow(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories);
}
} // namespace

TEST(ZSoftwareLoader, downloadsOnePackageAtATimeAndUnpacksOnlyAnArchive)
{
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZTempFolder folder;
    const SoftwareTestFolder target(folder.ZgetFolder());

    SoftwareTestListener listener;
    ZSoftwareLoader loader;
    loader.ZaddListener(&listener);

    // A web page where the package should be: reported, and nothing is written.
    ASSERT_TRUE(loader.ZstartDownload(server.ZgetURL("/errorpage/ZanvorDesigner-4.14.0.zip")));
    EXPECT_FALSE(loader.ZstartDownload(server.ZgetURL("/archives/package.zip"))) << "busy with the first";
    ASSERT_TRUE(ZwaitFor([&] { return listener.received().size() == 1; }, 30000));
    EXPECT_EQ(softwareFilesBelow(folder.ZgetFolder()), 0);
    ASSERT_TRUE(ZwaitFor([&] { return ! loader.ZisBusy(); }, 5000));

    // Idle again: the next start is taken, and the package lands in the folder chosen then.
    ZTempFolder chosen;
    ZsetSoftwareDownloadFolder(chosen.ZgetFolder().getFullPathName());
    ASSERT_TRUE(loader.ZstartDownload(server.ZgetURL("/archives/package.zip")));
    ASSERT_TRUE(ZwaitFor([&] { return listener.received().size() == 2; }, 30000));
    loader.ZremoveListener(&listener);
    EXPECT_EQ(listener.received(), (std::vector<bool> { false, true }));
    EXPECT_EQ(ZreadFileBytes(chosen.ZgetChildFile("ZanvorDesigner-4.14.0/ReadMe.txt")), "Version 4.14.0\n");
    EXPECT_EQ(softwareFilesBelow(folder.ZgetFolder()), 0);
}

TEST(ZSoftwareLoader, isDestroyedWithoutWaitingOutAStalledServer)
{
    auto stallTiming = ZhttpTestTiming();
    stallTiming.replyWaitMs = 120000;
    const ZScopedNetworkTiming timing(stallTiming);
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    ZTempFolder folder;
    const SoftwareTestFolder target(folder.ZgetFolder());

    SoftwareTestListener listener;
    auto loader = std::make_unique<ZSoftwareLoader>();
    loader->ZaddListener(&listener);
    ASSERT_TRUE(loader->ZstartDownload(server.ZgetURL("/stall/package.zip")));
    ASSERT_FALSE(server.ZgetServer().ZreadLinesStartingWith("STALLED", 1, 30000).empty());

    const auto before = ZmonotonicMilliseconds();
    loader.reset();
    EXPECT_LT(ZmonotonicMilliseconds() - before, 3000);
    EXPECT_EQ(listener.received(), std::vector<bool> { false });
    EXPECT_EQ(softwareFilesBelow(folder.ZgetFolder()), 0);
}
