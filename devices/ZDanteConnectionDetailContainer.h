#pragma once

#include "devices/ZDanteConnectionListener.h"
#include "model/ZNamedContainer.h"

class ZDanteConnectionDetailDevice;
class ZIO;
class ZLink;
class ZSystemIO;

/** The model behind the Dante connection view: one connection-detail device per shown Dante
    device, and links between their points equal to the subscriptions the devices report. A link
    runs from the transmitting device's output (its transmit channel) to the receiving device's
    input (its receive channel); a subscription "channel@device" matches an output when the
    device's Dante name is the device part and the transmit channel's name or label is the channel
    part, exactly.

    The container listens to each connection-detail child from its addition to its removal, and
    rebuilds the links a reported change touches. It is made by the view, never through the
    factory, and never saved. Message thread only.
*/
class ZDanteConnectionDetailContainer : public ZNamedContainer, public ZDanteConnectionListener
{
public:
    ZDanteConnectionDetailContainer();
    ~ZDanteConnectionDetailContainer() override;

    /** As the named container; a connection-detail device is also listened to (once), logged with
        its channel counts, and linked to the devices already here. */
    void ZaddChild(ZBaseObject* child) override;
    /** A connection-detail device is no longer listened to and its links go; then as the named
        container. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Events 3 and 6 rebuild the links into the channel's input; 0, 1, 2, 4 and 5 change nothing;
        another event is logged. Devices of another class are ignored. */
    void ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel) override;
    /** Event 7 links the channel's output to the inputs subscribed to it; 8 to 15 change nothing;
        another event is logged. Devices of another class are ignored. */
    void ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel) override;

    /** Links a new device: each of its inputs shows its subscription, then its outputs are linked
        to the inputs of the other devices subscribed to them, and its inputs to the outputs of the
        other devices they are subscribed to. */
    void ZreConstructDanteIOConnection(ZBaseObject* device);

    /** The device's input point at the index when it is a Dante connection-detail point; null
        otherwise (a null device is logged). */
    ZSystemIO* zgetDanteInputIO(ZBaseObject* device, int index) const;

protected:
    /** Links the transmit channel's output to every input of another device subscribed to it
        that is not linked to it yet; no link is removed. */
    void zreConstructDanteOutputConnection(ZBaseObject* device, int channel);

    /** Makes the links into the receive channel's input equal to its subscription: a right link
        stays, every other link into the input goes, the right one is made when it is missing, and
        the input's views get the subscription text back. */
    void zreConstructDanteInputConnection(ZBaseObject* device, int channel);

private:
    /** What the container reads of a device's Dante part. */
    struct DanteRecord
    {
        juce::String name;
        juce::StringArray transmitNames, transmitLabels, subscriptions;
    };

    /** A subscription text split at its at sign; without one, or with an empty part, nothing is
        subscribed. */
    struct Subscription
    {
        juce::String channel, device;
        bool isSubscribed() const { return device.isNotEmpty() && channel.isNotEmpty(); }
    };

    static ZDanteConnectionDetailDevice* detailDeviceOf(ZBaseObject* object, const char* operationToLog);
    static DanteRecord recordOf(const ZDanteConnectionDetailDevice& device);
    static Subscription split(const juce::String& text);
    static bool transmitMatches(const DanteRecord& transmitter, int channel, const juce::String& channelText);
    /** The first transmit channel of the device the subscription names, or -1. */
    static int matchingTransmitChannel(const ZDanteConnectionDetailDevice& transmitter, const DanteRecord& record,
                                       const Subscription& subscription);

    /** Links (transmitter, output) to (receiver, input) unless it exists; points that do not
        exist are skipped. */
    static void linkOnce(ZDanteConnectionDetailDevice& transmitter, int output, ZDanteConnectionDetailDevice& receiver,
                         int input);
    /** The links that arrive at the receiver's input, with the output point that owns each. */
    std::vector<std::pair<ZIO*, ZLink*>> linksInto(const ZDanteConnectionDetailDevice& receiver, int input) const;

    juce::Array<ZDanteConnectionDetailDevice*> detailDevices() const;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionDetailContainer)
};
