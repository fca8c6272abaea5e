#include "proxies/ZDSPProxy.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZParameterIdentityCopy.h"
#include "net/ZTolvenMessage.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZDSPProxyManager.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* zanvorProxyName = "ZDSPZanvorProxy";

const char* roadName(ZDSPZanvorProxy::Road road)
{
    return road == ZDSPZanvorProxy::Road::quarvine ? "Quarvine" : "Tolven";
}

/** What a device exchange needs, gathered once per exchange: the manager's services and a counted
    reference to the device's identity, so the exchange never touches a device proxy that a removal
    may delete meanwhile. */
struct Exchange
{
    ZDSPZanvorProxy::Road road = ZDSPZanvorProxy::Road::none;
    ZDeviceID::Ptr device;
    ZTolvenService* tolven = nullptr;
    ZQuarvineService* quarvine = nullptr;
};

Exchange exchangeFor(const ZDSPZanvorProxy& proxy)
{
    Exchange exchange;
    exchange.road = proxy.ZgetRoad();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    if (manager == nullptr || exchange.road == ZDSPZanvorProxy::Road::none)
        return exchange;
    exchange.device = manager->ZgetDeviceIdentityOf(proxy);
    if (exchange.road == ZDSPZanvorProxy::Road::quarvine)
        exchange.quarvine = manager->ZgetQuarvineService();
    else
        exchange.tolven = manager->ZgetTolvenService();
    return exchange;
}

/** False with the proxy's line when the exchange cannot reach a device of the parameter's family:
    the user's value stays, and nothing goes to a device of another family. */
bool canExchange(const ZDSPZanvorProxy& proxy, const Exchange& exchange, const char* what)
{
    juce::String reason;
    const auto* identity = dynamic_cast<const ZDSPZanvorParameterID*>(proxy.ZgetParameterID());
    if (identity == nullptr)
        reason = "No parameter identity";
    else if (exchange.road == ZDSPZanvorProxy::Road::none)
        reason = "Parameter of no device family (DSP type " + juce::String(identity->ZgetDSPType()) + ")";
    else if (exchange.device == nullptr)
        reason = juce::String("No ") + roadName(exchange.road) + " device proxy for device "
            + juce::String::toHexString(proxy.ZgetDeviceID64());
    else if (exchange.tolven == nullptr && exchange.quarvine == nullptr)
        reason = juce::String("No ") + roadName(exchange.road) + " service";
    else
        return true;

    ZwriteLogString(ZLOG_ERROR,
                    juce::String(zanvorProxyName) + "->ZperformRemoteCommand: " + reason + ", value not " + what);
    return false;
}

/** A DSP value as the 32-bit integer the devices take: texts are read as C reads them, reals are
    rounded, and everything is clamped to the 32-bit range. */
juce::int32 int32ValueOf(const juce::var& value)
{
    constexpr auto lowest = (juce::int64) std::numeric_limits<juce::int32>::min();
    constexpr auto highest = (juce::int64) std::numeric_limits<juce::int32>::max();
    if (value.isString())
        return (juce::int32) ZreadInteger(value.toString(), "DSP parameter value", lowest, highest);
    if (value.isDouble())
    {
        const double real = value;
        if (! (real == real))
            return 0;
        return (juce::int32) juce::jlimit((double) lowest, (double) highest, std::round(real));
    }
    return (juce::int32) juce::jlimit(lowest, highest, (juce::int64) value);
}

/** Control-logic parameters carry texts (SetStr / GetStr); every other processor's carry numbers. */
bool isControlLogic(const ZDSPZanvorParameterID& identity)
{
    return identity.ZgetProcessorKind() == ZDSPZanvorParameterID::controlProcessor;
}
} // namespace

ZDSPZanvorProxy::Road ZDSPZanvorProxy::ZroadOf(const ZDSPZanvorParameterID& identity) noexcept
{
    const int type = identity.ZgetDSPType();
    if (type == ZDSPType::quarvine)
        return Road::quarvine;
    // Type 2 names the Kelbrandor line, but its parameters are addressed by path like Tolven ones
    // and live on Tolven-protocol devices.
    if (ZisCardBasedDSPType(type))
        return Road::tolven;
    return Road::none;
}

ZDSPZanvorProxy::Road ZDSPZanvorProxy::ZgetRoad() const noexcept
{
    const auto* identity = dynamic_cast<const ZDSPZanvorParameterID*>(ZgetParameterID());
    return identity != nullptr ? ZroadOf(*identity) : Road::none;
}

const ZDSPZanvorParameterID& ZDSPZanvorProxy::zidentity() const
{
    // The manager makes this class only for Zanvor identities.
    return *static_cast<const ZDSPZanvorParameterID*>(ZgetParameterID());
}

std::unique_ptr<ZDSPZanvorParameterID> ZDSPZanvorProxy::zidentityCopy() const
{
    // The service may write a reply into the identity it is given; the proxy's own stays as it
    // was for the threads that read it meanwhile.
    auto copy = ZcopyParameterIdentity(zidentity());
    return std::unique_ptr<ZDSPZanvorParameterID>(dynamic_cast<ZDSPZanvorParameterID*>(copy.release()));
}

bool ZDSPZanvorProxy::zsendValueToDevice(const juce::var& value)
{
    const auto exchange = exchangeFor(*this);
    if (! canExchange(*this, exchange, "sent"))
        return false;

    const auto& identity = zidentity();
    if (exchange.road == Road::quarvine)
        return exchange.quarvine->ZsendDSPWriteCommand(exchange.device.get(), &identity, int32ValueOf(value));

    if (isControlLogic(identity))
        return exchange.tolven->ZsendTCPStringCommand(exchange.device.get(), ZTolvenMessage::setStrCommand,
                                                      identity.ZgetParameterPath(), value.toString());
    return exchange.tolven->ZsendTCPCommand(exchange.device.get(), identity.ZgetParameterPath(),
                                            juce::String(int32ValueOf(value)));
}

bool ZDSPZanvorProxy::zreadValueFromDevice()
{
    const auto exchange = exchangeFor(*this);
    if (! canExchange(*this, exchange, "read"))
        return false;

    auto identity = zidentityCopy();
    if (identity == nullptr)
        return false;

    if (exchange.road == Road::quarvine)
    {
        juce::int32 value = 0;
        if (! exchange.quarvine->ZsendDSPReadCommand(exchange.device.get(), identity.get(), value))
            return false;
        ZsetValueFromDevice(value);
        return true;
    }

    const auto key = (juce::uint64) identity->ZgetParamKey();
    if (isControlLogic(*identity))
    {
        juce::String text;
        if (! exchange.tolven->ZsendCTLRead(exchange.device.get(), identity->ZgetParameterPath(), key, text))
            return false;
        ZsetValueFromDevice(text);
        return true;
    }
    int value = 0;
    if (! exchange.tolven->ZsendDSPRead(exchange.device.get(), identity->ZgetParameterPath(), key, value))
        return false;
    ZsetValueFromDevice(value);
    return true;
}

//==============================================================================
void ZDSPZanvorProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    text.clear();
    const auto road = ZgetRoad();
    if (road == Road::tolven)
        ZTolvenService::ZobtainDSPWriteCommandString(zidentity().ZgetParameterPath(), int32ValueOf(value), text);
    else if (road == Road::quarvine)
        if (const auto exchange = exchangeFor(*this); exchange.quarvine != nullptr && exchange.device != nullptr)
            exchange.quarvine->ZformatDSPWriteCommand(exchange.device.get(), &zidentity(), int32ValueOf(value), text);
}

void ZDSPZanvorProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    text.clear();
    const auto road = ZgetRoad();
    if (road == Road::tolven)
        ZTolvenService::ZobtainDSPReadCommandString(zidentity().ZgetParameterPath(), text);
    else if (road == Road::quarvine)
        if (const auto exchange = exchangeFor(*this); exchange.quarvine != nullptr && exchange.device != nullptr)
            exchange.quarvine->ZformatDSPReadCommand(exchange.device.get(), &zidentity(), text);
}

//==============================================================================
void ZDSPZanvorProxy::zsubscriptionChanged()
{
    // Quarvine devices report changed values on their own; only Tolven devices push what was
    // subscribed. The manager sends one device's changes together, one sync at a time.
    if (ZgetRoad() != Road::tolven)
        return;
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZsyncTolvenSubscriptions(ZgetDeviceID64());
}
