#include "proxies/ZDSPProxy.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "model/ZDefinitionAccess.h"
#include "proxies/ZDSPProxyManager.h"
#include "services/Z3rdPartyService.h"
#include "services/ZGenericDSPService.h"
#include "services/ZKelbrandorService.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <cmath>
#include <limits>

namespace
{
/** A control's value as the 32-bit integer a raw device message carries: numbers rounded and
    clamped, booleans 0 and 1, texts read as integers. False for anything else. */
bool rawValueOf(const juce::var& value, juce::int32& raw)
{
    constexpr auto lowest = (double) std::numeric_limits<juce::int32>::min();
    constexpr auto highest = (double) std::numeric_limits<juce::int32>::max();
    double number = 0.0;
    if (value.isBool() || value.isInt() || value.isInt64() || value.isDouble())
    {
        number = (double) value;
    }
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        juce::int64 integer = 0;
        if (text.isEmpty() || ! text.containsOnly("+-0123456789")
            || ! ZparseInteger(std::string_view(text.toRawUTF8()), integer))
            return false;
        number = (double) integer;
    }
    else
    {
        return false;
    }
    if (! std::isfinite(number))
        return false;
    raw = (juce::int32) std::llround(juce::jlimit(lowest, highest, number));
    return true;
}

/** A proxy that finds its device by its exchanges is off line when one fails: nothing else would
    ever tell that the device went away. */
bool exchangeResult(ZDSPProxy& proxy, bool succeeded, const juce::String& failureLine)
{
    if (! succeeded)
    {
        ZwriteLogString(ZLOG_ERROR, failureLine);
        if (proxy.ZisOnlineByExchange())
            proxy.ZsetOnline(false);
    }
    return succeeded;
}

//==============================================================================
/** The JSON value a Kelbrandor device takes for a control value: numbers and booleans as they
    are, texts as JSON strings; empty for a value JSON cannot carry. */
juce::String kelbrandorJSONOf(const juce::var& value)
{
    if (value.isBool())
        return (bool) value ? "true" : "false";
    if (value.isInt() || value.isInt64())
        return juce::String((juce::int64) value);
    if (value.isDouble())
        return std::isfinite((double) value) ? juce::JSON::toString(value) : juce::String();
    if (value.isString())
        return juce::JSON::toString(value);
    return {};
}

//==============================================================================
const ZGenericProtocolDefinition* protocolOf(const ZDSPGenericParameterID& identity)
{
    if (identity.ZgetProtocol() == 0 || ZDSPGenericProxy::ZisLuaDriverProtocol(identity.ZgetProtocol()))
        return nullptr;
    return dynamic_cast<const ZGenericProtocolDefinition*>(
        ZDefinitionAccess::ZfindDefinition((int) identity.ZgetProtocol()));
}

/** The bytes the message builder makes of a message of the identity's protocol, as hex text;
    empty when the protocol or the message is unknown or the message cannot be built. */
juce::String genericMessageText(const ZDSPGenericParameterID& identity, juce::uint32 messageId, const juce::var& value)
{
    const auto* protocol = protocolOf(identity);
    const auto* description = protocol != nullptr ? protocol->ZfindMessageDescription((int) messageId) : nullptr;
    if (description == nullptr)
        return {};
    const auto& wire = protocol->ZgetDescription();
    const juce::var portValue =
        wire.ZgetTransport() == Z_TRANSPORT_UDP ? juce::var(wire.ZgetLocalUDPPort()) : juce::var();
    ZGenericMessage message(description);
    juce::int32 sequence = 0;
    int length = 0;
    if (! message.ZloadMessageParamID(&identity, nullptr, value, portValue, sequence))
        return {};
    const auto* bytes = message.ZgenerateMessageBuffer(length);
    return bytes != nullptr && length > 0 ? ZgetHexTextOfBytes(bytes, length) : juce::String();
}
} // namespace

//==============================================================================
bool ZDSP3rdPartyProxy::zsendValueToDevice(const juce::var& value)
{
    auto* identity = dynamic_cast<ZDSP3rdPartyParameterID*>(ZgetParameterID());
    auto* service = Z3rdPartyService::ZgetInstance();
    juce::int32 raw = 0;
    juce::MemoryBlock message;
    const bool sent = identity != nullptr && service != nullptr && rawValueOf(value, raw)
        && identity->ZbuildWriteMessage(message, raw) && service->ZsendDSPWriteCommand(identity, message);
    return exchangeResult(*this, sent,
                          "ZDSP3rdPartyProxy->ZperformRemoteCommand: Error sending 3rd party DSP write command");
}

bool ZDSP3rdPartyProxy::zreadValueFromDevice()
{
    // The service hands the value it reads to its listeners; the DSP proxy manager stores it here.
    auto* identity = dynamic_cast<ZDSP3rdPartyParameterID*>(ZgetParameterID());
    auto* service = Z3rdPartyService::ZgetInstance();
    juce::MemoryBlock message;
    juce::int32 value = 0;
    const bool read = identity != nullptr && service != nullptr && identity->ZbuildReadMessage(message)
        && service->ZsendDSPReadCommand(identity, message, value);
    return exchangeResult(*this, read,
                          "ZDSP3rdPartyProxy->ZperformRemoteCommand: Error sending 3rd party DSP read command");
}

void ZDSP3rdPartyProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    text.clear();
    const auto* identity = dynamic_cast<const ZDSP3rdPartyParameterID*>(ZgetParameterID());
    juce::int32 raw = 0;
    juce::MemoryBlock message;
    if (identity != nullptr && rawValueOf(value, raw) && identity->ZbuildWriteMessage(message, raw))
        text = ZgetHexText(message);
}

void ZDSP3rdPartyProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    text.clear();
    const auto* identity = dynamic_cast<const ZDSP3rdPartyParameterID*>(ZgetParameterID());
    juce::MemoryBlock message;
    if (identity != nullptr && identity->ZbuildReadMessage(message))
        text = ZgetHexText(message);
}

//==============================================================================
namespace
{
std::shared_ptr<ZLuaDeviceDriverProcessor> driverOf(const ZDSPGenericParameterID& identity)
{
    auto* drivers = ZLuaDeviceDriverManager::ZgetInstance();
    return drivers != nullptr ? drivers->ZgetLuaProcessorForIPAddress(identity.ZgetIPAddress()) : nullptr;
}

/** A write of a driver's parameter goes to the driver that runs for the device's address. */
bool handToDriver(ZDSPProxy& proxy, ZDSPGenericParameterID& identity, const juce::var& value)
{
    // The processor is shared: a driver stopped meanwhile only closes it, so the call stays safe.
    const auto driver = driverOf(identity);
    if (driver == nullptr)
        return exchangeResult(proxy, false,
                              "ZDSPGenericProxy->ZperformRemoteCommand: No Lua driver runs for "
                                  + identity.ZgetIPAddress() + ", value not sent");
    driver->ZUIUpdated(&identity, value);
    return true;
}

/** One message of the parameter's protocol through the generic service, by the protocol's
    transport; a TCP message with a reply description waits for the reply. */
bool genericExchange(ZDSPProxy& proxy, ZDSPGenericParameterID& identity, juce::uint32 messageId, juce::uint32 replyId,
                     const juce::var& value, const char* what)
{
    const auto* protocol = protocolOf(identity);
    auto* service = ZGenericDSPService::ZgetInstance();
    const auto* out = protocol != nullptr ? protocol->ZfindMessageDescription((int) messageId) : nullptr;
    const bool udp = protocol != nullptr && protocol->ZgetDescription().ZgetTransport() == Z_TRANSPORT_UDP;
    const auto failure = juce::String("ZDSPGenericProxy->ZperformRemoteCommand: Error sending Generic DSP ")
        + (udp ? "UDP " : "TCP ") + what + " command";
    if (out == nullptr || service == nullptr)
        return exchangeResult(proxy, false, failure);

    const auto& description = protocol->ZgetDescription();
    if (udp)
        return exchangeResult(proxy, service->ZsendDSPUDPCommand(&description, out, &identity, nullptr, value),
                              failure);

    const auto* reply = replyId != 0 ? protocol->ZfindMessageDescription((int) replyId) : nullptr;
    return exchangeResult(proxy, service->ZsendDSPTCPCommand(&description, out, reply, &identity, nullptr, value),
                          failure);
}
} // namespace

bool ZDSPGenericProxy::zsendValueToDevice(const juce::var& value)
{
    auto* identity = dynamic_cast<ZDSPGenericParameterID*>(ZgetParameterID());
    if (identity == nullptr)
        return exchangeResult(*this, false,
                              "ZDSPGenericProxy->ZperformRemoteCommand: Error sending Generic DSP write command");
    if (ZisLuaDriverProtocol(identity->ZgetProtocol()))
        return handToDriver(*this, *identity, value);
    return genericExchange(*this, *identity, identity->ZgetWriteMsgID(), identity->ZgetWriteReplyID(), value, "write");
}

bool ZDSPGenericProxy::zreadValueFromDevice()
{
    auto* identity = dynamic_cast<ZDSPGenericParameterID*>(ZgetParameterID());
    if (identity == nullptr)
        return exchangeResult(*this, false,
                              "ZDSPGenericProxy->ZperformRemoteCommand: Error sending Generic DSP read command");
    // A driver reports its values itself; asking it means only that it still runs.
    if (ZisLuaDriverProtocol(identity->ZgetProtocol()))
        return driverOf(*identity) != nullptr;
    // The value arrives through the service's listeners (a TCP reply message, or the device's
    // report of a UDP one), which the DSP proxy manager hands to this proxy.
    return genericExchange(*this, *identity, identity->ZgetReadMsgID(), identity->ZgetReadReplyID(), juce::var(),
                           "read");
}

void ZDSPGenericProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    const auto* identity = dynamic_cast<const ZDSPGenericParameterID*>(ZgetParameterID());
    text = identity != nullptr ? genericMessageText(*identity, identity->ZgetWriteMsgID(), value) : juce::String();
}

void ZDSPGenericProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    const auto* identity = dynamic_cast<const ZDSPGenericParameterID*>(ZgetParameterID());
    text = identity != nullptr ? genericMessageText(*identity, identity->ZgetReadMsgID(), juce::var()) : juce::String();
}

bool ZDSPGenericProxy::ZisLuaDriverProtocol(juce::uint32 protocol) noexcept
{
    return protocol >= (juce::uint32) ZTolvenDeviceDefinitionLibrary::firstDriverID
        && protocol <= (juce::uint32) ZTolvenDeviceDefinitionLibrary::lastDriverID;
}

//==============================================================================
juce::var ZDSPKelbrandorProxy::ZvalueOfText(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed == "true" || trimmed == "false")
        return trimmed == "true";

    const std::string_view digits(trimmed.toRawUTF8());
    const bool hasDigit = trimmed.containsAnyOf("0123456789");
    juce::int64 integer = 0;
    if (hasDigit && trimmed.containsOnly("+-0123456789") && ZparseInteger(digits, integer))
        return integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max()
            ? juce::var((int) integer)
            : juce::var(integer);

    double real = 0.0;
    if (hasDigit && trimmed.containsOnly("+-.0123456789eE") && ZparseReal(digits, real))
        return real;
    return text;
}

bool ZDSPKelbrandorProxy::zsendValueToDevice(const juce::var& value)
{
    auto* identity = dynamic_cast<ZDSPKelbrandorParameterID*>(ZgetParameterID());
    auto* service = ZKelbrandorService::ZgetInstance();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    // Held counted: the device may be removed while the request runs, its identity stays valid.
    const auto device = manager != nullptr ? manager->ZgetDeviceIdentityOf(*this) : nullptr;
    const auto json = kelbrandorJSONOf(value);
    int status = 0;
    const bool sent = identity != nullptr && service != nullptr && device != nullptr && json.isNotEmpty()
        && service->ZsendDSPWrite(device.get(), identity->ZgetResourceName(), json, status);
    if (! sent)
        ZwriteLogString(
            ZLOG_ERROR,
            "ZDSPKelbrandorProxy->ZperformRemoteCommand: Error sending Kelbrandor DSP write command, status "
                + juce::String(status));
    return sent;
}

bool ZDSPKelbrandorProxy::zreadValueFromDevice()
{
    auto* identity = dynamic_cast<ZDSPKelbrandorParameterID*>(ZgetParameterID());
    auto* service = ZKelbrandorService::ZgetInstance();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    const auto device = manager != nullptr ? manager->ZgetDeviceIdentityOf(*this) : nullptr;
    juce::String value;
    int status = 0;
    // A reply that does not name the control holds no value for it.
    const bool read = identity != nullptr && service != nullptr && device != nullptr
        && service->ZsendDSPRead(device.get(), identity->ZgetResourceName(), value, status) && value.isNotEmpty();
    if (! read)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDSPKelbrandorProxy->ZperformRemoteCommand: Error sending Kelbrandor DSP read command, status "
                            + juce::String(status));
        return false;
    }
    ZsetValueFromDevice(ZvalueOfText(value));
    return true;
}

//==============================================================================
ZDSPKelbrandorLocalProxy::ZDSPKelbrandorLocalProxy()
{
    ZsetOnline(true);
}

bool ZDSPKelbrandorLocalProxy::zsendValueToDevice(const juce::var&)
{
    // The value lives here; there is nothing to send it to. Debug level: every move of a control
    // bound to such a parameter comes here.
    ZwriteLog(ZLOG_DEBUG, "ZDSPKelbrandorLocalProxy->ZperformRemoteCommand: Local parameter, no device");
    return true;
}

bool ZDSPKelbrandorLocalProxy::zreadValueFromDevice()
{
    ZwriteLog(ZLOG_DEBUG, "ZDSPKelbrandorLocalProxy->ZperformRemoteCommand: Local parameter, no device");
    return true;
}
