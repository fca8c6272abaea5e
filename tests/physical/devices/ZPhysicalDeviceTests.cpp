#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
template <typename Class>
bool makesClass(int id, const ZFactoryArgument& argument)
{
    auto made = std::unique_ptr<ZBaseObject>(ZObjectFactory::Zget().ZcreateObject(id, nullptr, argument));
    return made != nullptr && typeid(*made) == typeid(Class);
}

struct Image : juce::ReferenceCountedObject
{
};

juce::StringArray argumentTexts(const juce::Array<juce::var>& arguments)
{
    juce::StringArray texts;
    for (const auto& argument : arguments)
        texts.add(argument.isObject() ? juce::String(argument.getObject() != nullptr ? "image" : "null") : argument.toString());
    return texts;
}
} // namespace

TEST(ZPhysicalDeviceTest, theFactoryMakesEveryProxyAndPhysicalDeviceFromItsId)
{
    ZDeviceID::Ptr identity(new ZTolvenDeviceID());
    const ZFactoryArgument withIdentity(identity.get());
    EXPECT_TRUE(makesClass<ZDeviceProxy>(300000, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineDeviceProxy>(300001, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineDSPDeviceProxy>(300002, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineMiniDeviceProxy>(300003, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineTouchDeviceProxy>(300004, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvinePCDeviceProxy>(300005, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenDSPDeviceProxy>(300007, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineSMDeviceProxy>(300008, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenControlDeviceProxy>(300009, withIdentity));
    EXPECT_TRUE(makesClass<ZZtouchDeviceProxy>(300011, withIdentity));
    EXPECT_TRUE(makesClass<ZZwallDeviceProxy>(300012, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenZWPIODeviceProxy>(300013, withIdentity));
    EXPECT_TRUE(makesClass<ZZWPMertoDeviceProxy>(300015, withIdentity));
    EXPECT_TRUE(makesClass<ZKelbrandorDSPDeviceProxy>(300016, withIdentity));
    // Every proxy made and deleted above held the record and let it go again.
    EXPECT_EQ(identity->getReferenceCount(), 1);

    ZTolvenDSPDeviceProxy proxy(identity.get());
    const ZFactoryArgument withProxy(static_cast<ZBaseObject*>(&proxy));
    EXPECT_TRUE(makesClass<ZPhysicalDevice>(320000, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvinePhysicalDevice>(320001, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineDSPPhysicalDevice>(320002, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineMiniPhysicalDevice>(320003, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineTouchPhysicalDevice>(320004, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvinePCPhysicalDevice>(320005, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineSMPhysicalDevice>(320006, withProxy));
    EXPECT_TRUE(makesClass<ZDantePhysicalDevice>(320007, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenDSPPhysicalDevice>(320008, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenControlPhysicalDevice>(320009, withProxy));
    EXPECT_TRUE(makesClass<ZZtouchPhysicalDevice>(320011, withProxy));
    EXPECT_TRUE(makesClass<ZZwallPhysicalDevice>(320012, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenZWPIOPhysicalDevice>(320013, withProxy));
    EXPECT_TRUE(makesClass<ZZWPMertoPhysicalDevice>(320014, withProxy));
    EXPECT_TRUE(makesClass<ZKelbrandorDSPPhysicalDevice>(320015, withProxy));
    // The physical devices made above listened to the proxy and left it when deleted.
    EXPECT_EQ(proxy.ZisOnline(), false);
}

TEST(ZPhysicalDeviceTest, listenersAreAddedOnceAndToldOfTheRemovalLastFirst)
{
    std::vector<juce::String> log;
    ZTestStatusListener first("first", &log), second("second", &log), third("third", &log);

    auto device = std::make_unique<ZPhysicalDevice>(nullptr);
    for (auto* listener : { &first, &second, &second, &third, &first })
        device->ZaddStatusListener(listener);
    device->ZaddStatusListener(nullptr);
    EXPECT_EQ(device->ZgetStatusListeners().size(), 3);

    // The second listener takes the first out while it is told; the first is then not told.
    second.onDestroyed = [&](ZPhysicalDevice* going) { going->ZremoveStatusListener(&first); };
    device.reset();
    EXPECT_EQ(log, (std::vector<juce::String> { "third destroyed", "second destroyed" }));
}

TEST(ZPhysicalDeviceTest, quarvineModeCodeComesFromStatusWord2)
{
    const std::pair<std::uint32_t, int> cases[] = { { 0x0, 2 }, { 0x4, 1 }, { 0x8, 0 }, { 0xC, 0 }, { 0x3, 2 } };
    for (const auto& [word, code] : cases)
    {
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetStatusWord2(word);
        ZQuarvineDeviceProxy proxy(identity);
        EXPECT_EQ(ZQuarvinePhysicalDevice(&proxy).ZgetModeCode(), code) << word;
    }
    EXPECT_EQ(ZQuarvinePhysicalDevice(nullptr).ZgetModeCode(), 0);
}

TEST(ZPhysicalDeviceTest, designLoadsQueueTheirCommandsWithTheArgumentsInProxyOrder)
{
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetNetlistHash("N1");
    identity->ZsetSchematicHash("S1");
    identity->ZsetSamplingRate(2);
    ZTestRecordingProxy<ZQuarvineDSPDeviceProxy> quarvineProxy(identity);
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> tolvenProxy(identity);
    ZTestRecordingProxy<ZKelbrandorDSPDeviceProxy> kelbrandorProxy(identity);
    juce::ReferenceCountedObjectPtr<Image> image(new Image());

    ZQuarvineDSPPhysicalDevice quarvine(&quarvineProxy);
    EXPECT_EQ(quarvine.ZgetNetlistHash(), "N1");
    EXPECT_EQ(quarvine.ZgetSchematicHash(), "S1");
    EXPECT_FALSE(quarvine.ZisLoading());
    ASSERT_TRUE(quarvine.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), "Hall", true));
    EXPECT_TRUE(quarvine.ZisLoading());
    ASSERT_TRUE(quarvine.ZloadNetlistPresetSchematic(image.get(), nullptr, image.get(), image.get(), "Hall", false));
    ASSERT_TRUE(quarvine.ZrecallPreset(70000 + 5, "Evening"));

    ZTolvenDSPPhysicalDevice tolven(&tolvenProxy);
    EXPECT_EQ(tolven.ZgetSamplingRate(), 2);
    ASSERT_TRUE(tolven.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), true, "Stage",
                                                   "P-7", false));

    ZKelbrandorDSPPhysicalDevice kelbrandor(&kelbrandorProxy);
    ASSERT_TRUE(kelbrandor.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), image.get(),
                                                       image.get(), false, "Foyer", "P-8", true));

    ASSERT_TRUE(quarvineProxy.waitForPerformed(3));
    ASSERT_TRUE(tolvenProxy.waitForPerformed(1));
    ASSERT_TRUE(kelbrandorProxy.waitForPerformed(1));

    // Commands of one proxy may run on different processors: order them by command text.
    juce::StringArray quarvineCommands;
    for (const auto& performed : quarvineProxy.getPerformed())
        quarvineCommands.add(juce::String(performed.command) + ": " + argumentTexts(performed.arguments).joinIntoString(","));
    quarvineCommands.sort(false);
    EXPECT_EQ(quarvineCommands.joinIntoString(" | "),
              "13: image,image,null,image,Hall | 14: image,image,image,image,Hall | 21: 4469,Evening");

    const auto tolvenCommand = tolvenProxy.getPerformed()[0];
    EXPECT_EQ(tolvenCommand.command, 13);
    EXPECT_EQ(argumentTexts(tolvenCommand.arguments).joinIntoString(","), "image,image,image,image,1,Stage,P-7");
    const auto kelbrandorCommand = kelbrandorProxy.getPerformed()[0];
    EXPECT_EQ(kelbrandorCommand.command, 14);
    EXPECT_EQ(argumentTexts(kelbrandorCommand.arguments).joinIntoString(","),
              "image,image,image,image,image,image,0,Foyer,P-8");

    // Without a proxy of the family nothing is queued.
    ZQuarvineDSPPhysicalDevice wrongFamily(&tolvenProxy);
    EXPECT_FALSE(wrongFamily.ZrecallPreset(1, "x"));
    ZTolvenDSPPhysicalDevice noProxy(nullptr);
    EXPECT_FALSE(noProxy.ZloadNetlistPresetSchematic(nullptr, nullptr, nullptr, nullptr, false, "", "", false));
    EXPECT_EQ(noProxy.ZgetSamplingRate(), 0);
}

TEST(ZPhysicalDeviceTest, uploadStateAndOnlineChangesReachTheListenersOnTheMessageThread)
{
    ZTestStatusListener listener("l");
    ZDeviceProxy proxy(new ZTolvenDeviceID());
    ZPhysicalDevice device(&proxy);
    device.ZaddStatusListener(&listener);

    device.ZsetUploadState();
    EXPECT_EQ(device.ZgetState(), 3);
    EXPECT_EQ(proxy.ZgetState(), 3);
    proxy.ZsetOnlineFlag(true);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "state 3", "online 1" }));
    EXPECT_TRUE(device.ZisOnline());

    // Without a proxy nothing changes.
    ZPhysicalDevice alone(nullptr);
    alone.ZsetUploadState();
    EXPECT_EQ(alone.ZgetState(), 0);
}

TEST(ZPhysicalDeviceTest, danteAnswersAreNeutralWithoutADanteProxy)
{
    ZLogCapture log;
    ZPhysicalDevice device(nullptr);
    EXPECT_EQ(device.ZgetDanteClockStateCode(), 6);
    EXPECT_TRUE(device.ZgetDanteTransmitChannelMuteState(3));
    EXPECT_EQ(device.ZgetDanteDeviceIp(0), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(device.ZgetDanteInterfaceSpeed(2), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "ZPhysicalDevice->ZgetDanteInterfaceSpeed: Invalid interface Number 2" }));
}
