#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDeviceSetupTest;

namespace
{
/** A page that counts what its device tells it. */
struct CountingTestPage final : ZDeviceSetupScreen
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changeMessages; }
    void ZdetachDevice() override
    {
        ++detaches;
        ZDeviceSetupScreen::ZdetachDevice();
    }
    int changeMessages = 0;
    int detaches = 0;
};

/** How often the page is registered with the device: as status listener, and as change listener
    (one synchronous change message reaches it once per registration). */
std::pair<int, int> registrationsOf(CountingTestPage& page, ZPhysicalDevice& device)
{
    const auto listeners = device.ZgetStatusListeners();
    const int status =
        (int) std::count(listeners.begin(), listeners.end(), static_cast<ZPhysicalDeviceStatusListener*>(&page));
    const int before = page.changeMessages;
    device.sendSynchronousChangeMessage();
    return { status, page.changeMessages - before };
}
} // namespace

TEST(ZDeviceSetupScreen, attachingDetachingAndRemovalLeaveExactlyTheRegistrationsTheyShould)
{
    DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();
    auto* quarvine = network.quarvine();

    const struct
    {
        const char* name;
        std::function<void(CountingTestPage&, CountingTestPage&)> act;
        std::pair<int, int> onTolven, onQuarvine;
        bool pageAttachedToTolven;
    } cases[] = {
        { "the same device twice",
          [&](CountingTestPage& page, CountingTestPage&)
          {
              page.ZsetDevice(tolven);
              page.ZsetDevice(tolven);
          },
          { 1, 1 },
          { 0, 0 },
          true },
        { "a second device after the first",
          [&](CountingTestPage& page, CountingTestPage&)
          {
              page.ZsetDevice(tolven);
              page.ZsetDevice(quarvine);
          },
          { 0, 0 },
          { 1, 1 },
          false },
        { "a detach, then a detach of the detached page",
          [&](CountingTestPage& page, CountingTestPage&)
          {
              page.ZsetDevice(tolven);
              page.ZdetachDevice();
              page.ZdetachDevice();
          },
          { 0, 0 },
          { 0, 0 },
          false },
        { "a page of another device is left as it was by a removal notice",
          [&](CountingTestPage& page, CountingTestPage& other)
          {
              page.ZsetDevice(tolven);
              other.ZsetDevice(quarvine);
              other.ZdeviceRemoved(tolven);
          },
          { 1, 1 },
          { 1, 1 },
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CountingTestPage page, other;
        c.act(page, other);
        EXPECT_EQ(registrationsOf(page, *tolven).first + registrationsOf(other, *tolven).first, c.onTolven.first);
        EXPECT_EQ(registrationsOf(page, *tolven).second + registrationsOf(other, *tolven).second, c.onTolven.second);
        EXPECT_EQ(registrationsOf(page, *quarvine).first + registrationsOf(other, *quarvine).first, c.onQuarvine.first);
        EXPECT_EQ(registrationsOf(page, *quarvine).second + registrationsOf(other, *quarvine).second,
                  c.onQuarvine.second);
        EXPECT_EQ(page.ZgetDevice() == tolven, c.pageAttachedToTolven);
        EXPECT_EQ(other.detaches, 0);
    }
}

TEST(ZDeviceSetupScreen, aDeviceRemovedWhileAttachedDetachesItsPagesOnly)
{
    DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* quarvine = network.quarvine();
    CountingTestPage onTolven, alsoOnTolven, onQuarvine;
    onTolven.ZsetDevice(network.tolven());
    alsoOnTolven.ZsetDevice(network.tolven());
    onQuarvine.ZsetDevice(quarvine);

    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(network.net.tolvenId()));

    EXPECT_EQ(onTolven.ZgetDevice(), nullptr);
    EXPECT_EQ(alsoOnTolven.ZgetDevice(), nullptr);
    EXPECT_EQ(onTolven.detaches, 1);
    EXPECT_EQ(onQuarvine.ZgetDevice(), quarvine);
    EXPECT_EQ(onQuarvine.detaches, 0);
    EXPECT_EQ(registrationsOf(onQuarvine, *quarvine), std::make_pair(1, 1));
}

TEST(ZDeviceSetupScreen, aPageDestroyedWhileAttachedLeavesNothingRegistered)
{
    DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();
    const int before = tolven->ZgetStatusListeners().size();
    {
        CountingTestPage page;
        page.ZsetDevice(tolven);
        EXPECT_EQ(tolven->ZgetStatusListeners().size(), before + 1);
    }
    EXPECT_EQ(tolven->ZgetStatusListeners().size(), before);
    // A change message now reaches no page that has gone (ASan would see it).
    tolven->sendSynchronousChangeMessage();
}
