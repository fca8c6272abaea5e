#include "dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDanteSetupTest;

namespace
{
/** Each Dante page, made fresh. */
const struct
{
    const char* name;
    std::function<std::unique_ptr<ZDanteDeviceSetupScreen>()> make;
} danteSetupPageKinds[] = {
    { "general", [] { return std::make_unique<ZDanteDeviceSetupGeneralScreen>(); } },
    { "config", [] { return std::make_unique<ZDanteDeviceSetupConfigScreen>(); } },
    { "channel", [] { return std::make_unique<ZDanteDeviceSetupChannelScreen>(); } },
};

/** Everything a detail object tells its listeners: a change message, a detail change and a channel
    event of each side. */
void tellEverything(ZDanteConnectionDetailDevice& detail, ZPhysicalDevice& physical)
{
    detail.sendChangeMessage();
    detail.ZdanteDetailChanged(&physical);
    detail.ZdanteTransmitMuteChanged(&physical, true, 0);
    detail.ZdanteReceiveNameChanged(&physical, true, 0);
    ZpumpMessages(50);
}
} // namespace

TEST(ZDanteDeviceSetupScreen, everyPageLeavesItsFirstObjectWhollyWhenAttachedToASecond)
{
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    auto* plate = network.device("Wall-Plate");
    ASSERT_TRUE(box != nullptr && plate != nullptr);
    for (const auto& kind : danteSetupPageKinds)
    {
        SCOPED_TRACE(kind.name);
        auto* first = network.detail(*box);
        auto* second = network.detail(*plate);
        auto page = kind.make();
        page->setSize(600, 10);
        page->ZsetDanteDevice(first, true);
        page->ZsetDanteDevice(first, true); // once registered, however often attached
        EXPECT_TRUE(first->ZhasChangeListeners());
        page->ZsetDanteDevice(second, true);
        EXPECT_EQ(page->ZgetDanteDevice(), second);
        EXPECT_FALSE(first->ZhasChangeListeners());
        EXPECT_TRUE(second->ZhasChangeListeners());

        // With the page gone, the first object reaches nothing of it in any of its lists, up to
        // its own destruction (AddressSanitizer watches).
        page.reset();
        EXPECT_FALSE(second->ZhasChangeListeners());
        tellEverything(*first, *box);
        tellEverything(*second, *plate);
        network.container->ZremoveChild(first);
        network.container->ZremoveChild(second);
        ZpumpMessages(20);
    }
}

TEST(ZDanteDeviceSetupScreen, deletingTheAttachedObjectDetachesThePage)
{
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    for (const auto& kind : danteSetupPageKinds)
    {
        SCOPED_TRACE(kind.name);
        auto* detail = network.detail(*box);
        auto* other = network.detail(*box);
        auto page = kind.make();
        page->setSize(600, 10);
        page->ZsetDanteDevice(detail, true);
        network.container->ZremoveChild(detail);
        EXPECT_EQ(page->ZgetDanteDevice(), nullptr);

        // Detached, the page paints without an object, and no object hears of it any more.
        juce::Image picture(juce::Image::ARGB, 600, 400, true);
        juce::Graphics g(picture);
        page->paintEntireComponent(g, true);
        EXPECT_FALSE(other->ZhasChangeListeners());
        page.reset();
        tellEverything(*other, *box);
        network.container->ZremoveChild(other);
    }
}
