#include "devices/ZDanteConnectionDetailDevice.h"

#include "app/ZLog.h"
#include "devices/ZDanteConnectionListener.h"
#include "devices/ZDanteDetailListener.h"
#include "model/ZSystemIO.h"

namespace
{
using Event = ZDanteConnectionListener::Event;

constexpr int detailPosition = 10;
static_assert(ZDeviceIOCard::cardKinds[detailPosition] == ZSystemIO::danteDetailPointType);

template <typename Listener>
void addOnce(juce::Array<Listener*>& list, Listener* listener)
{
    if (listener != nullptr)
        list.addIfNotAlreadyThere(listener);
}

/** Calls each listener of the list, last registered first, that is still registered when its
    turn comes. */
template <typename Listener, typename Call>
void tellLastFirst(const juce::Array<Listener*>& list, Call&& call)
{
    const auto listeners = list;
    for (int i = listeners.size(); --i >= 0;)
        if (list.contains(listeners.getUnchecked(i)))
            call(*listeners.getUnchecked(i));
}
} // namespace

ZDanteConnectionDetailDevice::ZDanteConnectionDetailDevice(ZPhysicalDevice* physicalDevice)
    : ZDanteDevice(physicalDevice)
{
}

ZDanteConnectionDetailDevice::~ZDanteConnectionDetailDevice() = default;

void ZDanteConnectionDetailDevice::ZobjectInitialize()
{
    displayLabel = {};
    ZDanteDevice::ZobjectInitialize();
    ZsetNonEditable(true);
}

void ZDanteConnectionDetailDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDanteDevice::ZobjectClone(target, deepCopy);
    auto* other = zcloneTargetAs<ZDanteConnectionDetailDevice>(target, "ZDanteConnectionDetailDevice");
    if (other == nullptr)
        return;
    other->displayLabel = displayLabel;
}

bool ZDanteConnectionDetailDevice::ZsetCustomMasterCardConfig(int, int receiveCount, int transmitCount)
{
    Counts inputs {}, inOuts {}, outputs {};
    inputs[detailPosition] = zlimitChannelCount(receiveCount);
    outputs[detailPosition] = zlimitChannelCount(transmitCount);
    return ZCardConnectivityComponent::ZsetCustomMasterCardConfig(inputs, inOuts, outputs);
}

//==============================================================================
void ZDanteConnectionDetailDevice::ZaddDanteConnectionListener(ZDanteConnectionListener* listener)
{
    addOnce(connectionListeners, listener);
}

void ZDanteConnectionDetailDevice::ZremoveDanteConnectionListener(ZDanteConnectionListener* listener)
{
    connectionListeners.removeAllInstancesOf(listener);
}

void ZDanteConnectionDetailDevice::ZaddDanteDetailListener(ZDanteDetailListener* listener)
{
    addOnce(detailListeners, listener);
}

void ZDanteConnectionDetailDevice::ZremoveDanteDetailListener(ZDanteDetailListener* listener)
{
    detailListeners.removeAllInstancesOf(listener);
}

//==============================================================================
void ZDanteConnectionDetailDevice::ZdanteNameChanged(ZPhysicalDevice*, const juce::String& newName, const juce::String&, int)
{
    ZsetName(newName);
    ZsendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdanteDetailChanged(ZPhysicalDevice*)
{
    tellLastFirst(detailListeners, [](ZDanteDetailListener& listener) { listener.ZdanteDetailChangedHandler(); });
}

void ZDanteConnectionDetailDevice::notifyConnection(bool input, int event, int channel, bool changeMessage)
{
    tellLastFirst(connectionListeners, [&](ZDanteConnectionListener& listener) {
        if (input)
            listener.ZdanteConnectionInputModifiedHandler(event, this, channel);
        else
            listener.ZdanteConnectionOutputModifiedHandler(event, this, channel);
    });
    if (changeMessage)
        ZsendChangeMessage();
}

void ZDanteConnectionDetailDevice::ZdanteTransmitNameChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(false, confirmed ? Event::transmitNameConfirmed : Event::transmitNameChanged, channel, true);
}

void ZDanteConnectionDetailDevice::ZdanteTransmitLabelChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(false, confirmed ? Event::transmitLabelConfirmed : Event::transmitLabelChanged, channel, true);
}

void ZDanteConnectionDetailDevice::ZdanteTransmitEnableChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(false, confirmed ? Event::transmitEnableConfirmed : Event::transmitEnableChanged, channel, false);
}

void ZDanteConnectionDetailDevice::ZdanteTransmitMuteChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(false, confirmed ? Event::transmitMuteConfirmed : Event::transmitMuteChanged, channel, true);
}

void ZDanteConnectionDetailDevice::ZdanteTransmitRateChanged(ZPhysicalDevice*, int channel)
{
    notifyConnection(false, Event::transmitRateChanged, channel, false);
}

void ZDanteConnectionDetailDevice::ZdanteReceiveNameChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(true, confirmed ? Event::receiveNameConfirmed : Event::receiveNameChanged, channel, true);
}

void ZDanteConnectionDetailDevice::ZdanteReceiveMuteChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(true, confirmed ? Event::receiveMuteConfirmed : Event::receiveMuteChanged, channel, false);
}

void ZDanteConnectionDetailDevice::ZdanteReceiveSubscriptionChanged(ZPhysicalDevice*, bool confirmed, int channel)
{
    notifyConnection(true, confirmed ? Event::receiveSubscriptionConfirmed : Event::receiveSubscriptionChanged, channel,
                     false);
}

void ZDanteConnectionDetailDevice::ZdanteReceiveRateChanged(ZPhysicalDevice*, int channel)
{
    notifyConnection(true, Event::receiveRateChanged, channel, false);
}
