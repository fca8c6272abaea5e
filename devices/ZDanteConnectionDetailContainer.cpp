#include "devices/ZDanteConnectionDetailContainer.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "model/ZLink.h"
#include "model/ZSystemIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

ZDanteConnectionDetailContainer::ZDanteConnectionDetailContainer() = default;

ZDanteConnectionDetailContainer::~ZDanteConnectionDetailContainer()
{
    // The children outlive this part of the container for a moment: they must not call into it.
    for (auto* device : detailDevices())
        device->ZremoveDanteConnectionListener(this);
}

juce::Array<ZDanteConnectionDetailDevice*> ZDanteConnectionDetailContainer::detailDevices() const
{
    return ZgetChildrenOfType<ZDanteConnectionDetailDevice>();
}

void ZDanteConnectionDetailContainer::ZaddChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    const bool known = child != nullptr && ZisChild(child);
    // The links made from subscriptions find their two devices through the points' owner, that
    // is the device's parent: a device handed over without one would leave every link's ends
    // unresolved (no destination point, the receive channel never counted as connected).
    if (auto* adopted = dynamic_cast<ZDanteConnectionDetailDevice*>(child);
        adopted != nullptr && ! known && adopted->ZgetParent() == nullptr)
        adopted->zsetParent(this);
    ZNamedContainer::ZaddChild(child);
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(child);
    if (device == nullptr || known || ! ZisChild(device))
        return;

    device->ZaddDanteConnectionListener(this);
    const auto record = recordOf(*device);
    auto* physical = device->ZgetMappedPhysicalDevice();
    ZwriteLogString(ZLOG_ERROR,
                    "Adding Device :" + record.name + " numIn:"
                        + juce::String(physical != nullptr ? physical->ZgetDanteReceiveChannelCount() : 0) + " numOut:"
                        + juce::String(physical != nullptr ? physical->ZgetDanteTransmitChannelCount() : 0));
    ZreConstructDanteIOConnection(device);
}

void ZDanteConnectionDetailContainer::ZremoveChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(child); device != nullptr && ZisChild(device))
    {
        device->ZremoveDanteConnectionListener(this);
        // The view keeps no undo record: links to or from a device that leaves it go with it,
        // rather than point at a device that is gone.
        for (auto* transmitter : detailDevices())
            for (auto* output : transmitter->ZgetOutputPoints())
            {
                juce::Array<ZLink*> going;
                for (auto* link : output->ZgetOutputLinks())
                    if (transmitter == device || link->ZgetDestinationID() == device->ZgetCompID())
                        going.add(link);
                for (auto* link : going)
                    output->ZdeleteOutputLink(link);
            }
    }
    ZNamedContainer::ZremoveChild(child);
}

//==============================================================================
void ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel)
{
    auto* detail = dynamic_cast<ZDanteConnectionDetailDevice*>(device);
    if (detail == nullptr)
        return;
    switch (event)
    {
        case receiveSubscriptionChanged:
        case receiveSubscriptionConfirmed:
            zreConstructDanteInputConnection(detail, channel);
            break;
        case receiveNameChanged:
        case receiveMuteChanged:
        case receiveRateChanged:
        case receiveNameConfirmed:
        case receiveMuteConfirmed:
            break;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZDanteConnectionDetailContainer::ZdanteConnectionInputModifiedHandler: Invalid event type:"
                                + juce::String(event));
    }
}

void ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel)
{
    auto* detail = dynamic_cast<ZDanteConnectionDetailDevice*>(device);
    if (detail == nullptr)
        return;
    if (event == transmitNameChanged)
        zreConstructDanteOutputConnection(detail, channel);
    else if (event < transmitLabelChanged || event > transmitEnableConfirmed)
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteConnectionDetailContainer::ZdanteConnectionOutputModifiedHandler: Invalid event type:"
                            + juce::String(event));
}

//==============================================================================
ZDanteConnectionDetailDevice* ZDanteConnectionDetailContainer::detailDeviceOf(ZBaseObject* object,
                                                                              const char* operationToLog)
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(object);
    if (device == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteConnectionDetailContainer::") + operationToLog
                            + ": Invalid object type passed in!");
    return device;
}

ZDanteConnectionDetailContainer::DanteRecord
ZDanteConnectionDetailContainer::recordOf(const ZDanteConnectionDetailDevice& device)
{
    DanteRecord record;
    if (const auto* physical = device.ZgetMappedPhysicalDevice())
    {
        record.name = physical->ZgetDanteDeviceName();
        record.transmitNames = physical->ZgetDanteTransmitChannelNames();
        record.transmitLabels = physical->ZgetDanteTransmitChannelLabels();
        record.subscriptions = physical->ZgetDanteReceiveConnectionNames();
    }
    return record;
}

ZDanteConnectionDetailContainer::Subscription ZDanteConnectionDetailContainer::split(const juce::String& text)
{
    // Without an at sign the whole text would come back as the device part: no subscription.
    Subscription subscription;
    if (text.containsChar('@'))
        ZsplitAtSign(text, subscription.device, subscription.channel);
    return subscription;
}

bool ZDanteConnectionDetailContainer::transmitMatches(const DanteRecord& transmitter, int channel,
                                                      const juce::String& channelText)
{
    return channelText.isNotEmpty()
        && (transmitter.transmitNames[channel] == channelText || transmitter.transmitLabels[channel] == channelText);
}

int ZDanteConnectionDetailContainer::matchingTransmitChannel(const ZDanteConnectionDetailDevice& transmitter,
                                                             const DanteRecord& record,
                                                             const Subscription& subscription)
{
    if (! subscription.isSubscribed() || record.name != subscription.device)
        return -1;
    // An input takes one link: the first channel whose name or label matches.
    for (int channel = 0; channel < transmitter.ZgetNumOutputPoints(); ++channel)
        if (transmitMatches(record, channel, subscription.channel))
            return channel;
    return -1;
}

void ZDanteConnectionDetailContainer::linkOnce(ZDanteConnectionDetailDevice& transmitter, int output,
                                               ZDanteConnectionDetailDevice& receiver, int input)
{
    auto* source = transmitter.ZgetOutputPoint(output);
    if (source == nullptr || receiver.ZgetInputPoint(input) == nullptr
        || source->ZcheckLinkAlreadyExists(transmitter.ZgetCompID(), output, receiver.ZgetCompID(), input))
        return;
    source->ZcreateNewOutputLink(transmitter.ZgetCompID(), output, receiver.ZgetCompID(), input);
}

std::vector<std::pair<ZIO*, ZLink*>>
ZDanteConnectionDetailContainer::linksInto(const ZDanteConnectionDetailDevice& receiver, int input) const
{
    std::vector<std::pair<ZIO*, ZLink*>> found;
    for (auto* transmitter : detailDevices())
        for (auto* output : transmitter->ZgetOutputPoints())
            for (auto* link : output->ZgetOutputLinks())
                if (link->ZgetDestinationID() == receiver.ZgetCompID() && link->ZgetDestinationIndex() == input)
                    found.emplace_back(output, link);
    return found;
}

ZSystemIO* ZDanteConnectionDetailContainer::zgetDanteInputIO(ZBaseObject* object, int index) const
{
    auto* device = detailDeviceOf(object, "zgetDanteInputIO");
    auto* point = device != nullptr ? dynamic_cast<ZSystemIO*>(device->ZgetInputPoint(index)) : nullptr;
    return point != nullptr && point->ZgetKind().pointType == ZSystemIO::danteDetailPointType ? point : nullptr;
}

//==============================================================================
void ZDanteConnectionDetailContainer::ZreConstructDanteIOConnection(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* added = detailDeviceOf(object, "ZreConstructDanteIOConnection");
    if (added == nullptr)
        return;

    const auto addedRecord = recordOf(*added);
    for (int input = 0; input < added->ZgetNumInputPoints(); ++input)
        if (auto* point = zgetDanteInputIO(added, input))
            point->ZnotifyConnectionInfoAdded(addedRecord.subscriptions[input]);

    for (auto* other : detailDevices())
    {
        if (other == added)
            continue;
        const auto otherRecord = recordOf(*other);

        // The other device's inputs subscribed to the new device's outputs...
        for (int input = 0; input < other->ZgetNumInputPoints(); ++input)
        {
            const int output = matchingTransmitChannel(*added, addedRecord, split(otherRecord.subscriptions[input]));
            if (output >= 0)
                linkOnce(*added, output, *other, input);
        }
        // ...and the new device's inputs subscribed to the other device's outputs.
        for (int input = 0; input < added->ZgetNumInputPoints(); ++input)
        {
            const int output = matchingTransmitChannel(*other, otherRecord, split(addedRecord.subscriptions[input]));
            if (output >= 0)
                linkOnce(*other, output, *added, input);
        }
    }
}

void ZDanteConnectionDetailContainer::zreConstructDanteOutputConnection(ZBaseObject* object, int channel)
{
    ZASSERT_MESSAGE_THREAD();
    auto* transmitter = detailDeviceOf(object, "zreConstructDanteOutputConnection");
    if (transmitter == nullptr || transmitter->ZgetOutputPoint(channel) == nullptr)
        return;

    const auto transmitterRecord = recordOf(*transmitter);
    for (auto* receiver : detailDevices())
    {
        if (receiver == transmitter)
            continue;
        const auto receiverRecord = recordOf(*receiver);
        for (int input = 0; input < receiver->ZgetNumInputPoints(); ++input)
        {
            const auto subscription = split(receiverRecord.subscriptions[input]);
            if (subscription.isSubscribed() && subscription.device == transmitterRecord.name
                && transmitMatches(transmitterRecord, channel, subscription.channel))
                linkOnce(*transmitter, channel, *receiver, input);
        }
    }
}

void ZDanteConnectionDetailContainer::zreConstructDanteInputConnection(ZBaseObject* object, int channel)
{
    ZASSERT_MESSAGE_THREAD();
    auto* receiver = detailDeviceOf(object, "zreConstructDanteInputConnection");
    if (receiver == nullptr)
        return;

    auto* point = zgetDanteInputIO(receiver, channel);
    if (point != nullptr)
        point->ZnotifyConnectionInfoCleared();

    const auto text = recordOf(*receiver).subscriptions[channel];
    const auto subscription = split(text);

    // Every link into the input that the subscription does not name goes; the right one stays.
    bool rightLinkExists = false;
    for (const auto& [output, link] : linksInto(*receiver, channel))
    {
        auto* transmitter = dynamic_cast<ZDanteConnectionDetailDevice*>(output->ZgetParentComponent());
        const bool right = ! rightLinkExists && transmitter != nullptr && subscription.isSubscribed()
            && recordOf(*transmitter).name == subscription.device
            && transmitMatches(recordOf(*transmitter), link->ZgetSourceIndex(), subscription.channel);
        if (right)
            rightLinkExists = true;
        else
            output->ZdeleteOutputLink(link);
    }

    // The views cleared the text above: it always comes back.
    if (point != nullptr)
        point->ZnotifyConnectionInfoAdded(text);

    if (rightLinkExists || ! subscription.isSubscribed())
        return;
    // The receiver itself may be the transmitter (a loop back).
    for (auto* transmitter : detailDevices())
    {
        const int output = matchingTransmitChannel(*transmitter, recordOf(*transmitter), subscription);
        if (output >= 0)
        {
            linkOnce(*transmitter, output, *receiver, channel);
            return;
        }
    }
}
