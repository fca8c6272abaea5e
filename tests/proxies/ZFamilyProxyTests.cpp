#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
/** The action and change messages of a proxy, as they arrive on the message thread. */
struct FamilyMessages : juce::ActionListener, juce::ChangeListener
{
    explicit FamilyMessages(ZDeviceProxy& watched) : proxy(watched)
    {
        proxy.addActionListener(this);
        proxy.addChangeListener(this);
    }
    ~FamilyMessages() override
    {
        proxy.removeActionListener(this);
        proxy.removeChangeListener(this);
    }

    void actionListenerCallback(const juce::String& message) override { messages.add(message); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { messages.add("change"); }

    juce::StringArray receive(int expected)
    {
        ZpumpMessagesUntil([&] { return messages.size() >= expected; }, 3000);
        ZpumpMessages(50);
        return std::exchange(messages, {});
    }

    ZDeviceProxy& proxy;
    juce::StringArray messages;
};

template <typename Identity>
juce::ReferenceCountedObjectPtr<Identity> familyIdentity(const char* password, const char* login, bool ntp,
                                                         const char* timeZone)
{
    juce::ReferenceCountedObjectPtr<Identity> identity(new Identity());
    identity->ZsetDevicePassword(password);
    identity->ZsetLoginPassword(login);
    const std::uint8_t dns[] = { 10, 77, 0, 53 };
    identity->ZsetDNSAddress(dns);
    identity->ZsetNTP(ntp);
    identity->ZsetTimeZone(timeZone);
    return identity;
}
} // namespace

TEST(ZFamilyProxyTest, capabilitiesReadTheFlagsOfEitherKindOfDefinition)
{
    using P = ZQuarvineDeviceProxy;
    const auto quarvine = ZDefinitionTest::read<ZQuarvineDeviceDefinition>(
        R"(<DEFINITION ID="200950" MUTE="TRUE" SET_PASS="TRUE" CHECK_CLOCK="TRUE" DANTE="TRUE"/>)");
    const auto tolven = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701950" FLASH="TRUE" SET_PASS="TRUE" REMOTE_RST="TRUE" CHECK_CLOCK="TRUE"/>)");

    const struct
    {
        P::Capability capability;
        bool quarvine, tolven;
    } cases[] = {
        { P::capabilityMute, true, false },         { P::capabilityFlash, false, true },
        { P::capabilitySetPassword, true, true },   { P::capabilityRemoteReset, false, true },
        { P::capabilityCheckClock, true, true },    { P::capabilityDante, true, false },
        { P::capabilityNetworkTest, false, false },
    };

    ZQuarvineDeviceProxy withQuarvine(nullptr), withTolven(nullptr), without(nullptr);
    withQuarvine.ZsetDeviceDefinitionCache(quarvine.get());
    withTolven.ZsetDeviceDefinitionCache(tolven.get());
    EXPECT_EQ(withQuarvine.ZgetQuarvineDefinition(), quarvine.get());
    EXPECT_EQ(withTolven.ZgetTolvenDefinition(), tolven.get());
    EXPECT_EQ(withTolven.ZgetQuarvineDefinition(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.capability);
        EXPECT_EQ(withQuarvine.ZhasCapability(c.capability), c.quarvine);
        EXPECT_EQ(withTolven.ZhasCapability(c.capability), c.tolven);
        EXPECT_FALSE(without.ZhasCapability(c.capability));
    }
    EXPECT_TRUE(withTolven.ZsupportsLogin());
    EXPECT_FALSE(without.ZsupportsLogin());
}

TEST(ZFamilyProxyTest, familyFieldsComeFromAnIdentityOfTheProxysOwnFamilyOnly)
{
    const auto quarvine = familyIdentity<ZQuarvineDeviceID>("secret", "secret", true, "CET-1CEST");
    const auto tolven = familyIdentity<ZTolvenDeviceID>("pw", "wrong", true, "EST5EDT");
    ZDeviceID::Ptr bridge(new ZIP232DeviceID());

    const struct
    {
        bool tolvenProxy;
        ZDeviceID* identity;
        bool readsFields, hasPassword, accessGranted;
    } cases[] = {
        { false, quarvine.get(), true, true, true },  { false, tolven.get(), false, false, false },
        { true, tolven.get(), true, true, false },    { true, quarvine.get(), false, false, false },
        { false, bridge.get(), false, false, false }, { true, nullptr, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.tolvenProxy ? "Tolven proxy, " : "Quarvine proxy, ")
                     + (c.identity == nullptr ? "no identity" : typeid(*c.identity).name()));
        std::unique_ptr<ZQuarvineDeviceProxy> proxy(c.tolvenProxy ? new ZTolvenDSPDeviceProxy(c.identity)
                                                                  : new ZQuarvineDeviceProxy(c.identity));
        EXPECT_EQ(proxy->ZhasDevicePassword(), c.hasPassword);
        EXPECT_EQ(proxy->ZisAccessGranted(), c.accessGranted);
        EXPECT_EQ(proxy->ZgetNTPEnabled(), c.readsFields);
        if (c.readsFields)
        {
            ASSERT_NE(proxy->ZgetDNSAddress(), nullptr);
            EXPECT_EQ(proxy->ZgetDNSAddress()[3], 53);
            EXPECT_TRUE(proxy->ZgetTimeZone().isNotEmpty());
        }
        else
        {
            EXPECT_EQ(proxy->ZgetDNSAddress(), nullptr);
            EXPECT_EQ(proxy->ZgetTimeZone(), "");
        }
    }
}

TEST(ZFamilyProxyTest, clearingTheDataSynchronisedFlagAnnouncesItAndQueuesTheReRead)
{
    ZTestRecordingProxy<ZQuarvineDeviceProxy> proxy(new ZQuarvineDeviceID());
    FamilyMessages messages(proxy);
    proxy.ZsetDataSynchronised(true); // no change
    proxy.ZsetDataSynchronised(false);
    proxy.ZsetDataSynchronised(false); // no change

    ASSERT_TRUE(proxy.waitForPerformed(1));
    EXPECT_EQ(messages.receive(1).joinIntoString(","), "change");
    ASSERT_EQ(proxy.getPerformed().size(), 1u);
    EXPECT_EQ(proxy.getPerformed()[0].command, ZRemoteCommand::rereadDeviceData);
    EXPECT_EQ(proxy.getPerformed()[0].threadName, "Proxy_Processor");
    EXPECT_FALSE(proxy.ZisDataSynchronised());
}

TEST(ZFamilyProxyTest, aTransferAnnouncesEachChangeAndItsEnd)
{
    ZQuarvineDeviceProxy proxy(new ZQuarvineDeviceID());
    FamilyMessages messages(proxy);

    proxy.ZstartTransfer("Erasing");
    proxy.ZsetTransferProgress(0.25);
    proxy.ZsetTransferProgress(0.25); // unchanged
    proxy.ZsetTransferStatusText("Writing");
    proxy.ZsetTransferStatusText("Writing"); // unchanged
    proxy.ZabortTransfer();
    EXPECT_TRUE(proxy.ZisTransferAborted());
    EXPECT_TRUE(proxy.ZisTransferRunning());
    proxy.ZfinishTransfer(true, "Done");
    EXPECT_EQ(messages.receive(4).joinIntoString(","), "l@0,l@25,l@25,m@100");
    EXPECT_DOUBLE_EQ(proxy.ZgetTransferProgress(), 1.0);
    EXPECT_EQ(proxy.ZgetTransferStatusText(), "Done");
    EXPECT_FALSE(proxy.ZisTransferRunning());

    // A new transfer starts unaborted; a failure keeps the progress where it stopped.
    proxy.ZstartTransfer("Again");
    EXPECT_FALSE(proxy.ZisTransferAborted());
    proxy.ZsetTransferProgress(0.5);
    proxy.ZfinishTransfer(false, "USB recovery protocol not available");
    EXPECT_EQ(messages.receive(3).joinIntoString(","), "l@0,l@50,n@50");
    // The transfer's abort is its own: the proxy still takes commands.
    EXPECT_FALSE(proxy.ZisAborting());
}

TEST(ZFamilyProxyTest, eachReplyIsCountedInTheFirstResponseTimeBoundItMeets)
{
    const struct
    {
        int milliseconds, counter;
    } cases[] = { { 0, 0 },   { 1, 0 },   { 2, 1 },     { 4, 3 },     { 5, 3 },     { 6, 4 },  { 99, 8 },
                  { 100, 8 }, { 101, 9 }, { 1000, 10 }, { 2000, 11 }, { 2001, 12 }, { -3, 0 }, { 60000, 12 } };

    ZQuarvineDeviceProxy proxy(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.milliseconds);
        proxy.ZresetUDPStatistics();
        proxy.ZcountResponseTime(c.milliseconds);
        for (int counter = 0; counter < ZQuarvineDeviceProxy::numResponseTimeCounters; ++counter)
            EXPECT_EQ(proxy.ZgetResponseTimeCount(counter), counter == c.counter ? 1 : 0) << counter;
    }
    proxy.ZcountUDPMessage(false);
    proxy.ZcountUDPMessage(true);
    EXPECT_EQ(proxy.ZgetUDPMessagesSent(), 2);
    EXPECT_EQ(proxy.ZgetUDPMessagesFailed(), 1);
    proxy.ZresetUDPStatistics();
    EXPECT_EQ(proxy.ZgetUDPMessagesSent(), 0);
    EXPECT_EQ(proxy.ZgetResponseTimeCount(12), 0);
    EXPECT_EQ(proxy.ZgetResponseTimeCount(13), 0);
}

TEST(ZFamilyProxyTest, aTolvenProxySendsItsOnlineChangeTwiceAndOthersOnce)
{
    const ZScopedHandTicksOnly handTicks;
    ZQuarvineDeviceProxy quarvine(nullptr);
    ZZtouchDeviceProxy tolven(nullptr);
    FamilyMessages quarvineMessages(quarvine), tolvenMessages(tolven);
    for (auto* proxy : { static_cast<ZDeviceProxy*>(&quarvine), static_cast<ZDeviceProxy*>(&tolven) })
    {
        proxy->ZsetOnlineFlag(true);
        proxy->ZsetOnlineFlag(true);
        proxy->ZsetOnlineFlag(false);
    }
    EXPECT_EQ(quarvineMessages.receive(2).joinIntoString(","), "c@1,c@0");
    EXPECT_EQ(tolvenMessages.receive(4).joinIntoString(","), "c@1,c@1,c@0,c@0");
}

TEST(ZFamilyProxyTest, theTolvenDSPProxyAnswersItsItemsAndKeepsTheDesignItReadBack)
{
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    identity->ZsetScheduler(true);
    identity->ZsetControllerHash("c0ffee");
    identity->ZsetSchedulerHash("5ched");
    ZTolvenDSPDeviceProxy proxy(identity.get());

    EXPECT_EQ(proxy.ZgetItemValue(ZTolvenDSPDeviceProxy::itemSchedulerMaster), 1);
    EXPECT_EQ(proxy.ZgetItemValue(ZTolvenDSPDeviceProxy::itemControllerMaster), 0);
    EXPECT_EQ(proxy.ZgetItemValue(12), 0);
    EXPECT_EQ(proxy.ZgetItemText(ZTolvenDSPDeviceProxy::itemSchedulerHash), "5ched");
    EXPECT_EQ(proxy.ZgetItemText(ZTolvenDSPDeviceProxy::itemControllerHash), "c0ffee");
    EXPECT_EQ(proxy.ZgetItemText(12), "");

    const char design[] = "<SCHEMATIC/>";
    {
        std::string scratch(design);
        proxy.ZsetSchematicBuffer(scratch.data(), scratch.size());
    }
    EXPECT_EQ(proxy.ZgetSchematicBufferSize(), sizeof(design) - 1);
    EXPECT_EQ(proxy.ZgetSchematicBuffer().toString(), design);
    proxy.ZsetSchematicBuffer(nullptr, 5);
    EXPECT_EQ(proxy.ZgetSchematicBufferSize(), 0u);

    ZKelbrandorDSPDeviceProxy kelbrandor(nullptr);
    EXPECT_FALSE(kelbrandor.ZisPanelControlled());
    kelbrandor.ZsetPanelControlled(true);
    EXPECT_TRUE(kelbrandor.ZisPanelControlled());
}
