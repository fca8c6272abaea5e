#include "lua/ZLuaDeviceDriverProcessor.h"

#include "app/ZAddressUtilities.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZUseCountedProxy.h"
#include "lua/ZLuaDriverAPI.h"
#include "lua/ZLuaDriverLogging.h"
#include "lua/ZLuaScriptCalls.h"
#include "lua/ZLuaScriptRules.h"
#include "lua/detail/ZLuaDriverSocket.h"
#include "lua/detail/ZLuaDriverWebClient.h"

#include <juce_events/juce_events.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const char* const driverStartLine = "-------------------- Start of Lua Driver ---------------------\n";
const char* const driverInitializedLine = "------ Lua Driver Initialization Complete Successfully -------\n";
const char* const driverInitializationFailure =
    "*** Error *** error detected when trying to call LuaDriverInitialization\n";

// A thread that waits for ZLuaGlobalLock on an event's behalf looks again this often, and at once
// when the processor stops.
constexpr int driverLockPollMilliseconds = 2;

juce::StringArray driverParameterNames(const ZLuaDeviceDriverDefinition& driver)
{
    juce::StringArray names;
    for (int i = 0; i < driver.ZgetParameterCount(); ++i)
        names.add(driver.ZgetParameterName(i));
    return names;
}

std::unique_ptr<ZAttributeValueList> driverValuesCopy(const ZAttributeValueList* values)
{
    if (values == nullptr)
        return nullptr;
    auto copy = std::make_unique<ZAttributeValueList>();
    copy->ZcopyFrom(values);
    return copy;
}

ZLuaStateLimitsSetting& driverStateLimits()
{
    static ZLuaStateLimitsSetting limits;
    return limits;
}

struct DriverIdPair
{
    double first, second;
};

struct DriverIdBytes
{
    double first, second;
    const void* bytes;
    std::size_t length;
    int numbers; // 1: first only, 2: both
};

void pushDriverIdPair(lua_State* state, const void* context)
{
    const auto& ids = *static_cast<const DriverIdPair*>(context);
    lua_pushnumber(state, ids.first);
    lua_pushnumber(state, ids.second);
}

void pushDriverIdsAndBytes(lua_State* state, const void* context)
{
    const auto& message = *static_cast<const DriverIdBytes*>(context);
    lua_pushnumber(state, message.first);
    if (message.numbers > 1)
        lua_pushnumber(state, message.second);
    lua_pushlstring(state, static_cast<const char*>(message.bytes), message.length);
}
} // namespace

//==============================================================================
/** The script's timer. Its callback comes on the message thread with the framework's timer lock
    released, so it may already be on its way when another thread stops it: the processor cuts the
    link under linkLock and leaves the object itself to the message thread. */
class ZLuaDeviceDriverProcessor::DriverTimer final : public juce::Timer
{
public:
    explicit DriverTimer(ZLuaDeviceDriverProcessor& processor) : owner(&processor) {}

    void timerCallback() override
    {
        const ZScopedLock link(linkLock);
        if (owner != nullptr)
            owner->ZtimerTick();
    }

    void detach()
    {
        const ZScopedLock link(linkLock);
        stopTimer();
        owner = nullptr;
    }

private:
    ZCriticalSection linkLock;
    ZLuaDeviceDriverProcessor* owner = nullptr; // guarded by linkLock
};

//==============================================================================
ZLuaDeviceDriverProcessor::ZLuaDeviceDriverProcessor(const juce::String& ipAddress,
                                                     const ZLuaDeviceDriverDefinition& driver,
                                                     const ZAttributeValueList* values)
    : juce::Thread("LuaDriverProcessor"), ipAddressText(ipAddress), parameterValues(driverValuesCopy(values)),
      driverScript(driver.ZgetScript()), parameterNames(driverParameterNames(driver)),
      driverDefinitionID((juce::uint32) driver.ZgetID()), stateLimits(ZgetStateLimits()),
      timer(std::make_unique<DriverTimer>(*this))
{
}

ZLuaDeviceDriverProcessor::~ZLuaDeviceDriverProcessor()
{
    ZshutDown();
    timer->detach();
    auto* leaving = timer.release();
    if (! juce::MessageManager::callAsync([leaving] { delete leaving; }))
        delete leaving; // no message loop: no timer callback can be on its way either
}

void ZLuaDeviceDriverProcessor::ZsetStateLimits(const ZLuaState::Limits& limits)
{
    driverStateLimits().Zset(limits);
}

ZLuaState::Limits ZLuaDeviceDriverProcessor::ZgetStateLimits()
{
    return driverStateLimits().Zget();
}

//==============================================================================
void ZLuaDeviceDriverProcessor::ZstartLuaScript(juce::uint32 id)
{
    processorID = id;
    startPending = true;
    startThread();
}

void ZLuaDeviceDriverProcessor::startScriptLocked()
{
    const auto id = processorID.load();
    {
        const ZScopedLock logScope(logLock);
        logText.clear();
    }
    ZaddLogText(driverStartLine);
    ZaddLogText(" Lua Processor ID : " + juce::String(id) + "\n");

    inReplyCallback = false;
    luaState.reset();
    luaState = ZLuaState::Zcreate(stateLimits);
    if (luaState == nullptr)
    {
        ZaddLogText(ZLuaScriptCalls::stateFailureLog);
        return;
    }
    ZregisterLuaDriverAPI(*luaState);

    // A script that fails to load leaves the processor running: every event then logs the call of
    // a missing function, which tells the driver's author what is wrong.
    const juce::String& script = scriptText.isNotEmpty() ? scriptText : driverScript;
    juce::String error;
    const auto chunkFailure = ZLuaScriptCalls::ZgetChunkFailureLog(
        ZLuaScriptCalls::ZrunChunk(*luaState, script, script.toRawUTF8(), this, scriptLabel(), error), error);
    if (chunkFailure.isNotEmpty())
    {
        ZaddLogText(chunkFailure);
        return;
    }

    struct Arguments
    {
        double id;
        const ZLuaDeviceDriverProcessor* processor;
    } arguments { (double) id, this };
    const auto pushArguments = [](lua_State* state, const void* context)
    {
        const auto& a = *static_cast<const Arguments*>(context);
        lua_pushnumber(state, (lua_Number) a.id);
        ZLuaState::ZpushText(state, a.processor->ipAddressText);
        a.processor->pushParameterTable(state);
    };
    const int status = ZLuaScriptCalls::ZcallFunction(*luaState, this, scriptLabel(), "LuaDriverInitialization", 3,
                                                      pushArguments, &arguments, error);
    if (status == ZLuaScriptCalls::noEnvironment)
    {
        ZaddLogText(ZLuaScriptCalls::stateFailureLog);
        return;
    }
    if (status != LUA_OK)
    {
        ZaddLogText(ZLuaScriptCalls::ZwithErrorText(driverInitializationFailure, error));
        return;
    }
    // Seen by the listeners with the next log line.
    const ZScopedLock logScope(logLock);
    logText += driverInitializedLine;
}

void ZLuaDeviceDriverProcessor::pushParameterTable(lua_State* state) const
{
    lua_newtable(state);
    if (parameterValues == nullptr)
        return;

    const auto& values = *parameterValues;
    for (int i = 0; i < values.ZgetCount(); ++i)
    {
        const int kind = values.ZgetKind(i);
        // Integers and floats reach the script as numbers like every number it sees (a 64-bit
        // integer beyond 2^53 arrives rounded).
        switch (kind)
        {
            case ZAttributeValueList::kindBinary:
            {
                const juce::uint8* bytes = nullptr;
                int size = 0;
                values.ZgetBinaryValue(i, bytes, size);
                lua_pushlstring(state, reinterpret_cast<const char*>(bytes), (std::size_t) juce::jmax(0, size));
                break;
            }
            case ZAttributeValueList::kindUInt8:
            {
                juce::uint8 v = 0;
                values.ZgetUInt8Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindUInt16:
            {
                juce::uint16 v = 0;
                values.ZgetUInt16Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindUInt32:
            {
                juce::uint32 v = 0;
                values.ZgetUInt32Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindUInt64:
            {
                juce::uint64 v = 0;
                values.ZgetUInt64Value(i, v);
                lua_pushnumber(state, (lua_Number) v);
                break;
            }
            case ZAttributeValueList::kindInt8:
            {
                juce::int8 v = 0;
                values.ZgetInt8Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindInt16:
            {
                juce::int16 v = 0;
                values.ZgetInt16Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindInt32:
            {
                juce::int32 v = 0;
                values.ZgetInt32Value(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindInt64:
            {
                juce::int64 v = 0;
                values.ZgetInt64Value(i, v);
                lua_pushnumber(state, (lua_Number) v);
                break;
            }
            case ZAttributeValueList::kindDouble:
            {
                double v = 0;
                values.ZgetDoubleValue(i, v);
                lua_pushnumber(state, v);
                break;
            }
            case ZAttributeValueList::kindBool:
            {
                bool v = false;
                values.ZgetBoolValue(i, v);
                lua_pushboolean(state, v ? 1 : 0);
                break;
            }
            case ZAttributeValueList::kindString:
            {
                juce::String v;
                values.ZgetStringValue(i, v);
                ZLuaState::ZpushText(state, v);
                break;
            }
            case ZAttributeValueList::kindFloat:
            {
                float v = 0;
                values.ZgetFloatValue(i, v);
                lua_pushnumber(state, v);
                break;
            }
            default:
                continue;
        }
        ZLuaState::ZpushText(state, i < parameterNames.size() ? parameterNames[i] : juce::String());
        lua_insert(state, -2);
        lua_rawset(state, -3);
    }
}

void ZLuaDeviceDriverProcessor::ZrestartLuaScript(const juce::String& script)
{
    if (stopping.load())
        return;
    acceptingEvents = false;
    stopRequested = true;
    timer->stopTimer();
    ZcloseAllConnections();
    ZstopProcessorThread(threadStopTimeout);

    const ZScopedLock lock(ZLuaGlobalLock());
    if (stopping.load())
        return;
    scriptText = script;
    acceptingEvents = true;
    stopRequested = false;
    startPending = true;
    startThread();
}

void ZLuaDeviceDriverProcessor::ZstopProcessing()
{
    {
        // Under the lock: once it is released, no script of this processor runs or starts.
        const ZScopedLock lock(ZLuaGlobalLock());
        stopping = true;
        acceptingEvents = false;
    }
    lockWait.signal();
    stopRequested = true;
    timer->stopTimer();
    ZcloseAllConnections();
}

void ZLuaDeviceDriverProcessor::ZshutDown()
{
    ZstopProcessing();
    ZstopProcessorThread(threadStopTimeout);
    closeLuaState();
    releaseUsedProxies();
}

void ZLuaDeviceDriverProcessor::closeLuaState()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    luaState.reset();
}

void ZLuaDeviceDriverProcessor::releaseUsedProxies()
{
    std::vector<ZUseCountedProxy*> released;
    {
        const ZScopedLock lock(proxyLock);
        released.swap(usedProxies);
    }
    for (auto* proxy : released)
        proxy->ZdecrementPendingCount();
}

void ZLuaDeviceDriverProcessor::ZstopProcessorThread(int timeoutMs)
{
    signalThreadShouldExit();
    notify();
    stopThread(timeoutMs);
}

void ZLuaDeviceDriverProcessor::run()
{
    // The script's start is the thread's first event: its starter does not wait for the script,
    // and a stop that comes first gives it up.
    if (startPending.load())
    {
        if (enterForEvent(nullptr, true))
        {
            startScriptLocked();
            startPending = false;
            ZLuaGlobalLock().exit();
        }
        startPending = false;
    }
    while (! threadShouldExit() && ! stopRequested.load())
    {
        if (hasQueuedEvents() && enterForEvent())
        {
            deliverQueuedEventsLocked();
            ZLuaGlobalLock().exit();
        }
        wait(50);
    }
}

//==============================================================================
bool ZLuaDeviceDriverProcessor::enterForEvent(const std::atomic<bool>* sourceOpen, bool forStart)
{
    // Polls instead of blocking: a thread blocked on the lock could not notice that the processor
    // stops or its client closes, and the stop or the close waits for this thread to end while a
    // script may hold the lock.
    const auto wanted = [&] { return acceptingEvents.load() && (sourceOpen == nullptr || sourceOpen->load()); };
    while (wanted())
    {
        if (ZLuaGlobalLock().tryEnter())
        {
            // Before the script's start has run there is no script to take an event.
            if (wanted() && (forStart || (luaState != nullptr && ! startPending.load())))
                return true;
            ZLuaGlobalLock().exit();
            return false;
        }
        lockWait.wait(driverLockPollMilliseconds);
    }
    return false;
}

juce::String ZLuaDeviceDriverProcessor::scriptLabel() const
{
    return "Lua driver " + ipAddressText;
}

void ZLuaDeviceDriverProcessor::callScript(const char* function, const char* fixedText, int argumentCount,
                                           ArgumentPusher push, const void* context, bool replyCallback)
{
    if (luaState == nullptr)
        return;
    if (replyCallback)
        inReplyCallback = true;
    juce::String error;
    const int status =
        ZLuaScriptCalls::ZcallFunction(*luaState, this, scriptLabel(), function, argumentCount, push, context, error);
    if (status != LUA_OK && status != ZLuaScriptCalls::noEnvironment)
        ZaddLogText(error.isNotEmpty() ? error + "\n" : juce::String(fixedText));
    if (replyCallback)
        inReplyCallback = false;
}

void ZLuaDeviceDriverProcessor::deliverEvent(const char* function, const char* fixedText, int argumentCount,
                                             ArgumentPusher push, const void* context, bool replyCallback,
                                             const std::atomic<bool>* sourceOpen)
{
    if (! enterForEvent(sourceOpen))
        return;
    callScript(function, fixedText, argumentCount, push, context, replyCallback);
    ZLuaGlobalLock().exit();
}

//==============================================================================
void ZLuaDeviceDriverProcessor::ZStartTimer(int intervalMs)
{
    const auto refusal = ZgetScriptTimerRefusal(intervalMs, minimumTimerInterval);
    if (refusal.isNotEmpty())
    {
        ZaddLogText(refusal);
        return;
    }
    timer->stopTimer();
    timerIntervalMs = intervalMs;
    if (acceptingEvents.load())
        timer->startTimer(intervalMs);
}

void ZLuaDeviceDriverProcessor::ZStopTimer()
{
    timer->stopTimer();
    timerIntervalMs = 0;
}

int ZLuaDeviceDriverProcessor::ZgetTimerPeriod() const
{
    return timer->getTimerInterval();
}

void ZLuaDeviceDriverProcessor::ZtimerTick()
{
    // Only tried: the message thread must never wait for a script of another thread.
    if (! ZLuaGlobalLock().tryEnter())
    {
        if (timerIntervalMs.load() < 1 || ! acceptingEvents.load())
            timer->stopTimer();
        else
            timer->startTimer(busyRetryInterval);
        return;
    }

    if (acceptingEvents.load())
        callScript("LuaTimerCallback", "Unknown Error when trying to call LuaTimerHandler\n", 0, nullptr, nullptr);

    // The next tick comes one interval after the end of this one, at the interval the script may
    // just have set.
    const int interval = timerIntervalMs.load();
    if (interval < 1 || ! acceptingEvents.load())
        timer->stopTimer();
    else
        timer->startTimer(interval);
    ZLuaGlobalLock().exit();
}

void ZLuaDeviceDriverProcessor::ZSleep(int milliseconds)
{
    ZrunScriptSleep(milliseconds, stateLimits.waitMilliseconds, "driver",
                    [this](const juce::String& warning) { ZaddLogText(warning); });
}

//==============================================================================
void ZLuaDeviceDriverProcessor::ZaddLogText(const juce::String& text)
{
    juce::String whole;
    {
        const ZScopedLock lock(logLock);
        ZappendToScriptLog(logText, text, logLimit, trimmedCharacters);
        whole = logText;
    }
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener) { listener.ZLuaDeviceDriverLogUpdated(whole); });
}

void ZLuaDeviceDriverProcessor::ZclearLogText()
{
    {
        const ZScopedLock lock(logLock);
        logText.clear();
    }
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener) { listener.ZLuaDeviceDriverLogUpdated({}); });
}

juce::String ZLuaDeviceDriverProcessor::ZgetLogText() const
{
    const ZScopedLock lock(logLock);
    return logText;
}

//==============================================================================
void ZLuaDeviceDriverProcessor::ZUIUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value)
{
    struct Texts
    {
        juce::String key, value;
    } texts;
    if (parameterID != nullptr)
        parameterID->ZgetKeyStringValue(0, texts.key);
    texts.value = value.toString();

    deliverEvent(
        "LuaUIUpdatedCallback", "Unknown Error when trying to call LuaUIUpdatedCallback\n", 2,
        [](lua_State* state, const void* context)
        {
            const auto& pair = *static_cast<const Texts*>(context);
            ZLuaState::ZpushText(state, pair.key);
            ZLuaState::ZpushText(state, pair.value);
        },
        &texts);
}

void ZLuaDeviceDriverProcessor::ZmakeControlParameterID(ZDSPGenericParameterID& parameterID, juce::int64 deviceId,
                                                        const juce::String& key)
{
    parameterID.ZclearValues();
    parameterID.ZaddTextValue("Default");
    parameterID.ZsetDeviceID(deviceId);
    parameterID.ZsetKeyStringValue(0, key);
    parameterID.ZupdateParamKey();
}

juce::String ZLuaDeviceDriverProcessor::ZUIGetStatus(const juce::String& key)
{
    ZDSPGenericParameterID parameterID;
    ZmakeControlParameterID(parameterID, (juce::int64) ZparseIPToInt(ipAddressText), key);
    juce::var value;
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener)
                               { listener.ZLuaDeviceDriverDataGetState(&parameterID, value); });
    return value.isVoid() ? juce::String() : value.toString();
}

bool ZLuaDeviceDriverProcessor::ZUIUpdateRequest(const juce::String& key, const juce::String& value)
{
    ZDSPGenericParameterID parameterID;
    ZmakeControlParameterID(parameterID, (juce::int64) ZparseIPToInt(ipAddressText), key);
    bool changed = false;
    parameterID.ZsetProtocol(driverDefinitionID, changed);

    ZUseCountedProxy* proxy = nullptr;
    const juce::var newValue(value);
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener)
                               { listener.ZLuaDeviceDriverDataUpdated(&parameterID, newValue, true, proxy); });
    if (proxy != nullptr)
    {
        const ZScopedLock lock(proxyLock);
        if (std::find(usedProxies.begin(), usedProxies.end(), proxy) == usedProxies.end())
        {
            usedProxies.push_back(proxy);
            proxy->ZincrementPendingCount();
        }
    }
    return true;
}

std::vector<ZUseCountedProxy*> ZLuaDeviceDriverProcessor::ZgetUsedProxies() const
{
    const ZScopedLock lock(proxyLock);
    return usedProxies;
}

//==============================================================================
void ZLuaDeviceDriverProcessor::ZtcpServerConnectionCreatedHandler(juce::uint32 serverId, int connectionNumber,
                                                                   ZTCPProcessor*, int)
{
    deliverTCPServerConnectionCreated(serverId, connectionNumber, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverTCPServerConnectionCreated(juce::uint32 serverId, int connectionId,
                                                                  const std::atomic<bool>* sourceOpen)
{
    if (! enterForEvent(sourceOpen))
        return;
    // A connection id comes back once its connection has gone: its end reaches the script first.
    deliverQueuedEventsLocked();
    if (sourceOpen == nullptr || sourceOpen->load())
    {
        const DriverIdPair ids { (double) serverId, (double) connectionId };
        callScript(tcpServerConnectionCreatedFunction,
                   "Unknown Error when trying to call LuaTCPServerConnectionCreatedCallback\n", 2, pushDriverIdPair,
                   &ids);
    }
    ZLuaGlobalLock().exit();
}

void ZLuaDeviceDriverProcessor::ZtcpServerConnectionClosedHandler(juce::uint32 serverId, int connectionNumber,
                                                                  ZTCPProcessor*, int)
{
    const DriverIdPair ids { (double) serverId, (double) connectionNumber };
    deliverEvent(tcpServerConnectionClosedFunction,
                 "Unknown Error when trying to call LuaTCPServerConnectionClosedCallback\n", 2, pushDriverIdPair, &ids);
}

void ZLuaDeviceDriverProcessor::ZtcpServerMessageHandler(juce::uint32 serverId, int connectionId,
                                                         const juce::MemoryBlock& message, int length)
{
    const auto size = (std::size_t) juce::jlimit<juce::int64>(0, (juce::int64) message.getSize(), length);
    deliverTCPServerMessage(serverId, connectionId, message.getData(), size, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverTCPServerMessage(juce::uint32 serverId, int connectionId, const void* data,
                                                        std::size_t size, const std::atomic<bool>* sourceOpen)
{
    const DriverIdBytes event { (double) serverId, (double) connectionId, data, data != nullptr ? size : 0, 2 };
    deliverEvent(tcpServerMessageFunction, "Unknown Error when trying to call LuaTCPServerMessageReceivedCallback\n", 3,
                 pushDriverIdsAndBytes, &event, false, sourceOpen);
}

void ZLuaDeviceDriverProcessor::ZtcpClientMessageHandler(juce::uint32 clientId, const void* data, int length)
{
    deliverTCPClientMessage(clientId, data, length, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverTCPClientMessage(juce::uint32 clientId, const void* data, int length,
                                                        const std::atomic<bool>* sourceOpen)
{
    const DriverIdBytes event { (double) clientId, 0, data, data != nullptr ? (std::size_t) juce::jmax(0, length) : 0,
                                1 };
    deliverEvent(tcpClientMessageFunction, "Unknown Error when trying to call LuaTCPClientMessageReceivedCallback\n", 2,
                 pushDriverIdsAndBytes, &event, false, sourceOpen);
}

void ZLuaDeviceDriverProcessor::ZudpServerMessageHandler(juce::uint32 serverId, const void* data, int length)
{
    deliverUDPServerMessage(serverId, data, length, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverUDPServerMessage(juce::uint32 serverId, const void* data, int length,
                                                        const std::atomic<bool>* sourceOpen)
{
    const DriverIdBytes event { (double) serverId, 0, data, data != nullptr ? (std::size_t) juce::jmax(0, length) : 0,
                                1 };
    deliverEvent(udpServerMessageFunction, "Unknown Error when trying to call LuaUDPServerMessageReceivedCallback\n", 2,
                 pushDriverIdsAndBytes, &event, false, sourceOpen);
}

void ZLuaDeviceDriverProcessor::ZURLReply(juce::uint32 clientId, int httpStatus, bool isJSON, const juce::String& reply)
{
    deliverURLReply(clientId, httpStatus, isJSON, reply, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverURLReply(juce::uint32 clientId, int httpStatus, bool isJSON,
                                                const juce::String& reply, const std::atomic<bool>* sourceOpen)
{
    if (sourceOpen != nullptr && reply.isNotEmpty() && ! isJSON && sourceOpen->load() && acceptingEvents.load())
        ZaddLogText("LuaURLReplyCallback: The background reply is not JSON; the client's document stays as it was. "
                    "Client ID : "
                    + juce::String(clientId) + "\n");
    struct Reply
    {
        double client, status;
        bool json;
        const juce::String& text;
    } event { (double) clientId, (double) httpStatus, isJSON, reply };
    deliverEvent(
        "LuaURLReplyCallback", "Unknown Error when trying to call LuaURLReplyCallback\n", 4,
        [](lua_State* state, const void* context)
        {
            const auto& r = *static_cast<const Reply*>(context);
            lua_pushnumber(state, r.client);
            ZLuaState::ZpushText(state, r.text);
            lua_pushnumber(state, r.status);
            lua_pushboolean(state, r.json ? 1 : 0);
        },
        &event, true, sourceOpen);
}

void ZLuaDeviceDriverProcessor::ZHTTPReply(juce::uint32 clientId, const juce::String& data, double number)
{
    deliverHTTPReply(clientId, data, number, nullptr);
}

void ZLuaDeviceDriverProcessor::deliverHTTPReply(juce::uint32 clientId, const juce::String& data, double number,
                                                 const std::atomic<bool>* sourceOpen)
{
    struct Reply
    {
        double client, number;
        const juce::String& text;
    } event { (double) clientId, number, data };
    deliverEvent(
        "LuaHTTPReplyCallback", "Unknown Error when trying to call LuaHTTPReplyCallback\n", 3,
        [](lua_State* state, const void* context)
        {
            const auto& r = *static_cast<const Reply*>(context);
            lua_pushnumber(state, r.client);
            ZLuaState::ZpushText(state, r.text);
            lua_pushnumber(state, r.number);
        },
        &event, true, sourceOpen);
}
