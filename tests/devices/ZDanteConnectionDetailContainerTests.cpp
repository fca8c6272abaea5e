#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxy.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "model/ZIOListener.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"
#include "model/ZSystemIO.h"
#include "physical/devices/ZDantePhysicalDevice.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** A Dante device as the Dante layer reports it: its proxy and its physical device. */
struct ZTestRoutingNode
{
    ZTestRoutingNode(const juce::String& name, int receiveCount, const juce::StringArray& transmitNames,
                     const juce::StringArray& transmitLabels = {})
    {
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDeviceName(name);
        identity->ZsetDanteNumIn(receiveCount);
        identity->ZsetDanteNumOut(transmitNames.size());
        proxy = std::make_unique<ZDanteDeviceProxy>(identity);
        for (int i = 0; i < transmitNames.size(); ++i)
            proxy->ZdeviceDanteTransmitChannelNameChanged(i, transmitNames[i], transmitLabels[i]);
        physical = std::make_unique<ZDantePhysicalDevice>(proxy.get());
    }

    void subscribe(int channel, const juce::String& subscription)
    {
        proxy->ZdeviceDanteReceiveChannelConnectionChanged(channel, subscription);
    }

    std::unique_ptr<ZDanteDeviceProxy> proxy;
    std::unique_ptr<ZDantePhysicalDevice> physical;
};

/** Records the connection texts a point's view is handed. */
struct ZTestConnectionTextView : ZIOListener
{
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink*, juce::uint16, int, juce::uint16, int) override {}
    void ZIONewOutputSourceLinkCreatedHandler(ZLink*, juce::uint16, int, juce::uint16, int) override {}
    void ZIOInputAndOutputSourceLinkDeletedHandler(ZLink*) override {}
    void ZIOOutputSourceLinkDeletedHandler(ZLink*) override {}
    void ZIOConnectionInfoClearedHandler() override { calls.add("cleared"); }
    void ZIOConnectionInfoAddedHandler(const juce::String& text) override { calls.add("added " + text); }
    juce::StringArray calls;
};

/** The view's model with the devices placed in it; the nodes outlive it. */
class ZDanteConnectionDetailContainerTest : public ::testing::Test
{
protected:
    ZDanteConnectionDetailContainerTest() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~ZDanteConnectionDetailContainerTest() override
    {
        container.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    ZDanteConnectionDetailDevice* place(ZTestRoutingNode& node)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        EXPECT_TRUE(detail->ZreConstructIOPointsFromDefinition());
        EXPECT_TRUE(detail->ZsetCustomMasterCardConfig(0, node.physical->ZgetDanteReceiveChannelCount(),
                                                       node.physical->ZgetDanteTransmitChannelCount()));
        return container->ZadoptChild(std::move(detail));
    }

    /** Every link as "transmitter:output>receiver:input", by the devices' Dante names. */
    std::vector<std::string> links() const
    {
        std::map<juce::uint16, juce::String> names;
        const auto devices = container->ZgetChildrenOfType<ZDanteConnectionDetailDevice>();
        for (auto* device : devices)
            names[device->ZgetCompID()] = device->ZgetMappedPhysicalDevice()->ZgetDanteDeviceName();
        std::vector<std::string> found;
        for (auto* device : devices)
            for (int output = 0; output < device->ZgetNumOutputPoints(); ++output)
                for (auto* link : device->ZgetOutputPoint(output)->ZgetOutputLinks())
                    found.push_back((names[device->ZgetCompID()] + ":" + juce::String(output) + ">"
                                     + names[link->ZgetDestinationID()] + ":"
                                     + juce::String(link->ZgetDestinationIndex()))
                                        .toStdString());
        return found;
    }

    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();
};

using Links = std::vector<std::string>;
} // namespace

TEST_F(ZDanteConnectionDetailContainerTest, addedDevicesAreLinkedByTheirSubscriptionsWhicheverComesFirst)
{
    ZTestRoutingNode amp("Amp-A", 1, { "Out 1", "01" }, { "", "Vocals" });
    ZTestRoutingNode box("Box-B", 4, { "01" });
    ZTestRoutingNode desk("Desk-C", 2, { "Mix" });
    box.subscribe(2, "Out 1@Amp-A");
    box.subscribe(3, "Vocals@Amp-A"); // by the label
    box.subscribe(1, "Out 1@Nobody");
    amp.subscribe(0, "Mix@Desk-C");
    desk.subscribe(0, "01@Box-B");
    desk.subscribe(1, "Out 1"); // no at sign: not subscribed

    ZLogCapture log;
    auto* ampDetail = place(amp);
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "Adding Device :Amp-A numIn:1 numOut:2" }));
    // The receiver after its transmitter, then the transmitter of an input already placed.
    place(box);
    EXPECT_EQ(links(), (Links { "Amp-A:0>Box-B:2", "Amp-A:1>Box-B:3" }));
    place(desk);
    EXPECT_EQ(links(), (Links { "Amp-A:0>Box-B:2", "Amp-A:1>Box-B:3", "Box-B:0>Desk-C:0", "Desk-C:0>Amp-A:0" }));

    // A device is listened to once: adding it again is refused and links nothing twice.
    container->ZaddChild(ampDetail);
    EXPECT_EQ(links().size(), 4u);
    EXPECT_NE(container->zgetDanteInputIO(ampDetail, 0), nullptr);
    EXPECT_EQ(container->zgetDanteInputIO(ampDetail, 1), nullptr);
}

TEST_F(ZDanteConnectionDetailContainerTest, subscriptionEventsMakeTheLinksIntoAnInputEqualToItsSubscription)
{
    ZTestRoutingNode amp("Amp-A", 1, { "Out 1", "Out 2" }, { "", "Keys" });
    ZTestRoutingNode box("Box-B", 4, { "01" });
    ZTestRoutingNode desk("Desk-C", 1, { "Mix" });
    box.subscribe(2, "Out 1@Amp-A");
    auto* ampDetail = place(amp);
    auto* boxDetail = place(box);
    auto* deskDetail = place(desk);
    ASSERT_EQ(links(), (Links { "Amp-A:0>Box-B:2" }));
    ZTestConnectionTextView view;
    container->zgetDanteInputIO(boxDetail, 2)->ZaddIOListener(&view);

    using E = ZDanteConnectionListener;
    struct Step
    {
        const char* what;
        juce::String subscription; // the receiver's new subscription of input 2 ("-" leaves it)
        bool input;
        int event;
        Links links;
        juce::StringArray texts; // what the input's view is handed
    };
    const Step steps[] = {
        { "unsubscribed", "", true, E::receiveSubscriptionChanged, {}, { "cleared", "added " } },
        { "re-subscribed",
          "Out 1@Amp-A",
          true,
          E::receiveSubscriptionConfirmed,
          { "Amp-A:0>Box-B:2" },
          { "cleared", "added Out 1@Amp-A" } },
        // Confirmed again with its link in place: the link stays and the text comes back.
        { "confirmed again",
          "-",
          true,
          E::receiveSubscriptionConfirmed,
          { "Amp-A:0>Box-B:2" },
          { "cleared", "added Out 1@Amp-A" } },
        { "by label",
          "Keys@Amp-A",
          true,
          E::receiveSubscriptionChanged,
          { "Amp-A:1>Box-B:2" },
          { "cleared", "added Keys@Amp-A" } },
        // Events that change no routing leave every link as it is.
        { "name confirmed", "Mix@Desk-C", true, E::receiveNameConfirmed, { "Amp-A:1>Box-B:2" }, {} },
        { "mute", "-", true, E::receiveMuteChanged, { "Amp-A:1>Box-B:2" }, {} },
        { "the wrong link is replaced",
          "-",
          true,
          E::receiveSubscriptionChanged,
          { "Desk-C:0>Box-B:2" },
          { "cleared", "added Mix@Desk-C" } },
        { "no at sign", "Mix", true, E::receiveSubscriptionChanged, {}, { "cleared", "added Mix" } },
        { "an unknown channel",
          "Out 9@Amp-A",
          true,
          E::receiveSubscriptionChanged,
          {},
          { "cleared", "added Out 9@Amp-A" } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        view.calls.clear();
        if (step.subscription != "-")
            box.subscribe(2, step.subscription);
        container->ZdanteConnectionInputModifiedHandler(step.event, boxDetail, 2);
        EXPECT_EQ(links(), step.links);
        EXPECT_EQ(view.calls.joinIntoString(" | "), step.texts.joinIntoString(" | "));
    }

    // The transmitter names a channel after the subscription: the output event links it, and a
    // confirmed rename (event 12) does not.
    amp.proxy->ZdeviceDanteTransmitChannelNameChanged(1, "Out 9", "");
    container->ZdanteConnectionOutputModifiedHandler(E::transmitNameConfirmed, ampDetail, 1);
    EXPECT_EQ(links(), Links {});
    container->ZdanteConnectionOutputModifiedHandler(E::transmitNameChanged, ampDetail, 1);
    EXPECT_EQ(links(), (Links { "Amp-A:1>Box-B:2" }));
    container->ZdanteConnectionOutputModifiedHandler(E::transmitNameChanged, ampDetail, 1);
    EXPECT_EQ(links(), (Links { "Amp-A:1>Box-B:2" }));

    // Unknown events and devices of another kind: logged or ignored, nothing changes.
    ZLogCapture log;
    container->ZdanteConnectionInputModifiedHandler(7, boxDetail, 2);
    container->ZdanteConnectionOutputModifiedHandler(16, boxDetail, 0);
    container->ZdanteConnectionOutputModifiedHandler(3, deskDetail, 0);
    container->ZdanteConnectionInputModifiedHandler(E::receiveSubscriptionChanged, nullptr, 2);
    container->ZreConstructDanteIOConnection(nullptr);
    EXPECT_EQ(container->zgetDanteInputIO(nullptr, 0), nullptr);
    container->zgetDanteInputIO(boxDetail, 2)->ZremoveIOListener(&view);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler: Invalid event type:7",
                  "ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler: Invalid event type:16",
                  "ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler: Invalid event type:3",
                  "ZDanteConnectionDetailContainer::ZreConstructDanteIOConnection: Invalid object type passed in!",
                  "ZDanteConnectionDetailContainer::zgetDanteInputIO: Invalid object type passed in!" }));
    EXPECT_EQ(links(), (Links { "Amp-A:1>Box-B:2" }));
}

TEST_F(ZDanteConnectionDetailContainerTest, aSubscriptionReportedByTheDeviceReachesTheContainerThroughThePhysicalDevice)
{
    ZTestRoutingNode amp("Amp-A", 1, { "Out 1" });
    ZTestRoutingNode box("Box-B", 4, { "01" });
    place(amp);
    auto* boxDetail = place(box);
    ASSERT_TRUE(links().empty());

    // The device reports a new subscription: proxy, physical device, detail device, container.
    box.subscribe(3, "Out 1@Amp-A");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return links().size() == 1; }));
    EXPECT_EQ(links(), (Links { "Amp-A:0>Box-B:3" }));

    // Removed from the view, the device takes its links along and no longer reaches the container.
    container->ZremoveChild(boxDetail);
    EXPECT_TRUE(links().empty());
    box.subscribe(3, "");
    ZpumpMessages(30);
    EXPECT_TRUE(links().empty());
}
