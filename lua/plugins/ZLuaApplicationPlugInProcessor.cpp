#include "lua/plugins/ZLuaApplicationPlugInProcessor.h"

#include "app/ZAddressUtilities.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaParameterVocabulary.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "lua/ZLuaParameterStore.h"
#include "lua/ZLuaScriptCalls.h"
#include "lua/ZLuaScriptRules.h"
#include "lua/plugins/ZLuaAppPlugInAPI.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDeviceProxy.h"

#include <juce_events/juce_events.h>
#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace
{
const char* const plugInInitializationFailure = "*** Error *** error detected when trying to call AppInitialization\n";
const char* const plugInInitializedLine =
    "------ Lua Application PlugIn Initialization Complete Successfully -------\n";
const char* const plugInCleanupFailure = "*** Error *** error detected when trying to call AppCleanup\n";
const char* const plugInCleanedUpLine = "------ Lua Application PlugIn Clanup Successfully -------\n";
const char* const plugInDataCallbackFailure = "Unknown Error when trying to call LuaDataUpdatedCallback\n";
const char* const plugInDriverLogHeading = "Lua Device Driver Log Message :\n";

const char* const plugInFolderName = "AppPlugIn";
const char* const plugInSharedScriptName = "function.lua";
const char* const plugInLogFileName = "LuaPlugIn.log";

/** The firmware type of a Tolven xfw file. */
constexpr int plugInTolvenFirmwareType = 4;
/** The object type id that names no definition anywhere. */
constexpr int plugInNoDefinitionID = 9999999;
/** A script file larger than this is not read: no state could hold it. */
constexpr juce::int64 plugInScriptFileLimit = 16 * 1024 * 1024;

ZLuaStateLimitsSetting& plugInStateLimits()
{
    static ZLuaStateLimitsSetting limits;
    return limits;
}

/** The log file of the run, guarded by ZLuaParameterStore::ZgetPlugInLogLock(). */
struct PlugInLogFile
{
    juce::File file;
    bool open = false;
    bool full = false;
};

PlugInLogFile& plugInLogFile()
{
    static PlugInLogFile logFile;
    return logFile;
}

/** The file's text: UTF-8 where it is valid, else one character per byte; empty for a missing
    file, a folder, an empty file or one too large for a script. */
juce::String readPlugInScript(const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    if (file.getSize() > plugInScriptFileLimit)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZLuaApplicationPlugInProcessor: " + file.getFullPathName()
                            + " is too large for a plug-in script and is not read");
        return {};
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
        return {};
    return ZtextFromUTF8Bytes(bytes.getData(), (int) bytes.getSize());
}

/** Runs the job on the message thread: at once when called there, else posted (at once as well when
    there is no message loop, which then delivers nothing either). */
void onPlugInMessageThread(std::function<void()> job)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
        job();
    else if (messageManager == nullptr || ! juce::MessageManager::callAsync(job))
        job();
}

/** Posts the job to the message thread, even from the message thread itself, so that it never runs
    inside a callback of the object it deletes. */
void laterOnPlugInMessageThread(std::function<void()> job)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr || ! juce::MessageManager::callAsync(job))
        job();
}

struct PlugInScriptDepth
{
    explicit PlugInScriptDepth(int& counter) : depth(counter) { ++depth; }
    ~PlugInScriptDepth() { --depth; }
    int& depth;
};

/** The identity a device's proxy reports; the caller holds the physical-device manager's lock, so
    the device and its proxy stay while it is read. */
ZDeviceID::Ptr plugInIdentityOf(const ZPhysicalDevice* device)
{
    if (device == nullptr || device->ZgetProxy() == nullptr)
        return nullptr;
    return device->ZgetProxy()->ZgetDeviceIdentity();
}

juce::Array<ZDeviceID::Ptr> plugInIdentitiesOf(const juce::Array<juce::int64>& ids)
{
    juce::Array<ZDeviceID::Ptr> identities;
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    for (const auto id : ids)
    {
        const ZScopedLock lock(manager->ZgetLock());
        if (auto identity = plugInIdentityOf(manager->ZgetPhysicalDevice(id)))
            identities.add(identity);
    }
    return identities;
}
} // namespace

//==============================================================================
/** The plug-in's timer. It lives on the message thread, which deletes it; it reaches the plug-in
    only with ZLuaGlobalLock taken (tried, never waited for), under which the plug-in cuts the link
    before it goes. */
class ZLuaApplicationPlugInProcessor::PlugInTimer final : public juce::Timer
{
public:
    explicit PlugInTimer(ZLuaApplicationPlugInProcessor& processor) : owner(&processor) {}

    void timerCallback() override
    {
        if (! ZLuaGlobalLock().tryEnter())
        {
            if (interval.load() < 1)
                stopTimer();
            else
                startTimer(busyRetryInterval);
            return;
        }
        if (owner != nullptr)
            owner->timerTick();
        // The next tick one interval after the end of this one, at the interval the script may
        // just have set.
        const int next = interval.load();
        if (owner == nullptr || next < 1)
            stopTimer();
        else
            startTimer(next);
        ZLuaGlobalLock().exit();
    }

    /** Under ZLuaGlobalLock. */
    void detach()
    {
        owner = nullptr;
        interval = 0;
        stopTimer();
    }

    std::atomic<int> interval { 0 };

private:
    ZLuaApplicationPlugInProcessor* owner = nullptr; // guarded by ZLuaGlobalLock
};

//==============================================================================
/** The plug-in's change listener on one proxy, with the same rules as the timer: it lives on the
    message thread and reaches the plug-in only with ZLuaGlobalLock tried. A change that finds the
    lock busy is delivered 10 ms later (the proxy's own messages coalesce in the same way). */
class ZLuaApplicationPlugInProcessor::ProxyWatch final : public juce::ChangeListener, private juce::Timer
{
public:
    ProxyWatch(ZLuaApplicationPlugInProcessor& processor, ZDSPProxy& watched) : proxy(watched), owner(&processor) {}
    ~ProxyWatch() override { stopTimer(); }

    void changeListenerCallback(juce::ChangeBroadcaster*) override { deliver(); }

    /** Under ZLuaGlobalLock. */
    void detach() { owner = nullptr; }

    ZDSPProxy& proxy;

private:
    void timerCallback() override
    {
        stopTimer();
        deliver();
    }

    void deliver()
    {
        if (! ZLuaGlobalLock().tryEnter())
        {
            startTimer(busyRetryInterval);
            return;
        }
        if (owner != nullptr)
            owner->ZdataUpdated(proxy);
        ZLuaGlobalLock().exit();
    }

    ZLuaApplicationPlugInProcessor* owner = nullptr; // guarded by ZLuaGlobalLock
};

//==============================================================================
ZLuaApplicationPlugInProcessor::ZLuaApplicationPlugInProcessor(const juce::String& name)
    : juce::Thread("ApplicationPlugInProcessor"), plugInName(name), stateLimits(ZgetStateLimits()), instanceName(name),
      timer(std::make_unique<PlugInTimer>(*this))
{
    // A name that is no plain file name reads nothing: it would reach outside the plug-in folder.
    if (ZisPlainFileName(name))
    {
        const auto folder = ZgetPlugInFolder();
        scriptText = readPlugInScript(folder.getChildFile(name));
        const auto shared = readPlugInScript(folder.getChildFile(plugInSharedScriptName));
        // One chunk, the plug-in's text first; a line break between them where the plug-in's text
        // lacks one, so its last line and the first of the shared file stay two lines.
        if (shared.isNotEmpty())
            scriptText += (scriptText.isEmpty() || scriptText.endsWithChar('\n') ? juce::String() : "\n") + shared;
    }
    ZloadPersistentParameters();
}

ZLuaApplicationPlugInProcessor::~ZLuaApplicationPlugInProcessor()
{
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        acceptingEvents = false;
        stopRequested = true;
        timer->detach();
        leaveStartedDrivers();
        releaseSubscribedProxies();
        luaState.reset();
    }
    ZstopProcessorThread(threadStopTimeout);

    auto* leaving = timer.release();
    // Deleted by the message thread, where a tick may be on its way to the detached timer.
    laterOnPlugInMessageThread([leaving] { delete leaving; });
}

void ZLuaApplicationPlugInProcessor::ZsetStateLimits(const ZLuaState::Limits& limits)
{
    plugInStateLimits().Zset(limits);
}

ZLuaState::Limits ZLuaApplicationPlugInProcessor::ZgetStateLimits()
{
    return plugInStateLimits().Zget();
}

//==============================================================================
juce::File ZLuaApplicationPlugInProcessor::ZgetPlugInFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(plugInFolderName);
}

juce::File ZLuaApplicationPlugInProcessor::ZopenPlugInLogFile()
{
    const ZScopedLock lock(ZLuaParameterStore::ZgetPlugInLogLock());
    auto& logFile = plugInLogFile();
    if (! logFile.open)
    {
        const auto folder = ZgetPlugInFolder();
        logFile.file = folder.getChildFile(plugInLogFileName);
        logFile.file.deleteFile();
        folder.createDirectory();
        logFile.open = true;
        logFile.full = false;
    }
    return logFile.file;
}

void ZLuaApplicationPlugInProcessor::ZclosePlugInLogFile()
{
    const ZScopedLock lock(ZLuaParameterStore::ZgetPlugInLogLock());
    plugInLogFile() = PlugInLogFile {};
}

void ZLuaApplicationPlugInProcessor::writeLogFileLine(const juce::String& line)
{
    // One lock for the set-up and the appends, so the lines of several threads never mix.
    const ZScopedLock lock(ZLuaParameterStore::ZgetPlugInLogLock());
    const auto file = ZopenPlugInLogFile();
    auto& logFile = plugInLogFile();
    if (logFile.full)
        return;

    juce::String text = line.replace("\n", "\r\n");
    if (file.getSize() + (juce::int64) text.getNumBytesAsUTF8() > logFileLimitBytes)
    {
        logFile.full = true;
        text = "*** Warning *** " + juce::String(plugInLogFileName) + " has reached " + juce::String(logFileLimitBytes)
            + " bytes; later lines are not written to it.\r\n";
    }
    juce::FileOutputStream stream(file, 16384);
    if (stream.openedOk())
        ZwriteText(text, stream);
}

bool ZLuaApplicationPlugInProcessor::ZloadPersistentParameters()
{
    return ZLuaParameterStore::ZgetApplicationParameters().ZloadFromFile(
        ZgetPlugInFolder().getChildFile(ZXMLKeys::LuaParameter::applicationFileName),
        ZLuaParameterStore::scriptLimitBytes);
}

bool ZLuaApplicationPlugInProcessor::ZsavePersistentParameters()
{
    return ZLuaParameterStore::ZgetApplicationParameters().ZsaveToFile(
        ZgetPlugInFolder().getChildFile(ZXMLKeys::LuaParameter::applicationFileName));
}

void ZLuaApplicationPlugInProcessor::ZsetLuaTableText(lua_State* state, const char* key, const juce::String& text)
{
    ZLuaState::ZpushText(state, text);
    lua_setfield(state, -2, key);
}

//==============================================================================
void ZLuaApplicationPlugInProcessor::ZstartLuaScript(juce::uint32 id)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    plugInID = id;
    luaState.reset();
    luaState = ZLuaState::Zcreate(stateLimits);
    if (luaState == nullptr)
    {
        ZaddLogText(ZLuaScriptCalls::stateFailureLog);
        return;
    }
    ZregisterLuaAppPlugInAPI(*luaState);
    const PlugInScriptDepth running(scriptDepth);

    juce::String error;
    const auto chunkName = "=" + plugInName;
    const auto chunkFailure = ZLuaScriptCalls::ZgetChunkFailureLog(
        ZLuaScriptCalls::ZrunChunk(*luaState, scriptText, chunkName.toRawUTF8(), this, scriptLabel(), error), error);
    if (chunkFailure.isNotEmpty())
    {
        ZaddLogText(chunkFailure);
        return;
    }

    struct Arguments
    {
        double id;
        const juce::String& name;
    } arguments { (double) id, plugInName };
    const auto pushArguments = [](lua_State* state, const void* context)
    {
        const auto& a = *static_cast<const Arguments*>(context);
        lua_pushnumber(state, a.id);
        ZLuaState::ZpushText(state, a.name);
        lua_createtable(state, 0, 1);
        lua_pushnumber(state, 1.0);
        lua_setfield(state, -2, "test");
    };
    if (callScript("LuaInitialization", 3, pushArguments, &arguments, error) != LUA_OK)
    {
        ZaddLogText(ZLuaScriptCalls::ZwithErrorText(plugInInitializationFailure, error));
        return;
    }
    // Seen by the listeners with the next log line.
    const ZScopedLock logScope(logLock);
    ZappendToScriptLog(logText, plugInInitializedLine, logLimit, trimmedCharacters);
}

bool ZLuaApplicationPlugInProcessor::ZcleanupPlugIn()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    juce::String error;
    if (callScript("LuaCleanup", 0, nullptr, nullptr, error) != LUA_OK)
    {
        ZaddLogText(plugInCleanupFailure + (error.isNotEmpty() ? error + "\n" : juce::String()));
        return false;
    }
    {
        const ZScopedLock logScope(logLock);
        ZappendToScriptLog(logText, plugInCleanedUpLine, logLimit, trimmedCharacters);
    }
    stopRequested = true;
    acceptingEvents = false;
    timer->stopTimer();
    releaseSubscribedProxies();
    return true;
}

void ZLuaApplicationPlugInProcessor::ZstartProcessorThread()
{
    startThread();
}

void ZLuaApplicationPlugInProcessor::ZstopProcessorThread(int timeoutMs)
{
    signalThreadShouldExit();
    notify();
    stopThread(timeoutMs);
}

void ZLuaApplicationPlugInProcessor::run()
{
    while (! threadShouldExit() && ! stopRequested.load())
        wait(50);
}

juce::String ZLuaApplicationPlugInProcessor::ZgetInstanceName() const
{
    const ZScopedLock lock(nameLock);
    return instanceName;
}

//==============================================================================
juce::String ZLuaApplicationPlugInProcessor::scriptLabel() const
{
    return "Lua plug-in " + plugInName;
}

int ZLuaApplicationPlugInProcessor::callScript(const char* function, int argumentCount,
                                               ZLuaScriptCalls::ArgumentPusher push, const void* context,
                                               juce::String& errorText)
{
    if (luaState == nullptr)
        return LUA_ERRRUN;
    const PlugInScriptDepth running(scriptDepth);
    return ZLuaScriptCalls::ZcallFunction(*luaState, this, scriptLabel(), function, argumentCount, push, context,
                                          errorText);
}

void ZLuaApplicationPlugInProcessor::timerTick()
{
    if (! acceptingEvents.load())
        return;
    juce::String ignored;
    callScript("LuaTimerCallback", 0, nullptr, nullptr, ignored);
}

//==============================================================================
void ZLuaApplicationPlugInProcessor::ZStartTimer(int intervalMs)
{
    const auto refusal = ZgetScriptTimerRefusal(intervalMs, minimumTimerInterval);
    if (refusal.isNotEmpty())
    {
        ZaddLogText(refusal);
        return;
    }
    timer->stopTimer();
    timerIntervalMs = intervalMs;
    timer->interval = intervalMs;
    if (acceptingEvents.load())
        timer->startTimer(intervalMs);
}

void ZLuaApplicationPlugInProcessor::ZStopTimer()
{
    timer->stopTimer();
    timerIntervalMs = 0;
    timer->interval = 0;
}

void ZLuaApplicationPlugInProcessor::ZSleep(int milliseconds)
{
    ZrunScriptSleep(milliseconds, stateLimits.waitMilliseconds, "plug-in",
                    [this](const juce::String& warning) { ZaddLogText(warning); });
}

void ZLuaApplicationPlugInProcessor::ZSetAppInstanceName(const juce::String& name)
{
    const ZScopedLock lock(nameLock);
    instanceName = name;
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZSavePersistentParameter(const juce::String& name, const juce::String& value)
{
    if (name.isEmpty())
        return false;
    if (! ZLuaParameterStore::ZgetApplicationParameters().ZsetValueWithin(ZgetInstanceName() + ":" + name, value,
                                                                          ZLuaParameterStore::scriptLimitBytes))
        return false;
    return ZsavePersistentParameters();
}

juce::String ZLuaApplicationPlugInProcessor::ZLoadPersistentParameter(const juce::String& name) const
{
    juce::String value;
    if (name.isNotEmpty())
        ZLuaParameterStore::ZgetApplicationParameters().ZgetValue(ZgetInstanceName() + ":" + name, value);
    return value;
}

bool ZLuaApplicationPlugInProcessor::ZClearPersistentParameter(const juce::String& name)
{
    if (name.isEmpty()
        || ! ZLuaParameterStore::ZgetApplicationParameters().ZremoveValue(ZgetInstanceName() + ":" + name))
        return false;
    return ZsavePersistentParameters();
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZStartLuaDeviceDriver(int definitionID, const juce::String& ipAddress)
{
    ZsetLuaDriverTestMode(false);
    if (definitionID == plugInNoDefinitionID)
        return false;
    const auto* driver = ZDefinitionLibraryManager::Zget().ZgetLuaDeviceDriverDefinition(definitionID);
    if (driver == nullptr)
        return false;

    // The driver keeps its own copy of the values.
    ZAttributeValueList values;
    driver->ZapplyParametersTo(values);
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    juce::String error;
    if (manager == nullptr || ! manager->ZstartLuaDriver(ipAddress, *driver, &values, error))
        return false;

    if (auto processor = manager->ZgetLuaProcessorForIPAddress(ipAddress))
    {
        processor->ZaddListener(this);
        startedDrivers.erase(std::remove_if(startedDrivers.begin(), startedDrivers.end(),
                                            [](const auto& started) { return started.expired(); }),
                             startedDrivers.end());
        startedDrivers.push_back(processor);
    }
    return true;
}

bool ZLuaApplicationPlugInProcessor::ZStopLuaDeviceDriver(int definitionID, const juce::String& ipAddress)
{
    if (definitionID == plugInNoDefinitionID
        || ZDefinitionLibraryManager::Zget().ZgetLuaDeviceDriverDefinition(definitionID) == nullptr)
        return false;
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    if (manager == nullptr)
        return false;
    if (auto processor = manager->ZgetLuaProcessorForIPAddress(ipAddress))
    {
        processor->ZremoveListener(this);
        startedDrivers.erase(std::remove_if(startedDrivers.begin(), startedDrivers.end(),
                                            [&](const auto& started)
                                            {
                                                const auto driver = started.lock();
                                                return driver == nullptr || driver == processor;
                                            }),
                             startedDrivers.end());
    }
    juce::String error;
    return manager->ZstopLuaDriver(ipAddress, error);
}

void ZLuaApplicationPlugInProcessor::leaveStartedDrivers()
{
    // A removal returns only after a listener pass of the driver that may be calling this plug-in.
    for (const auto& started : startedDrivers)
        if (auto driver = started.lock())
            driver->ZremoveListener(this);
    startedDrivers.clear();
}

void ZLuaApplicationPlugInProcessor::ZLuaDeviceDriverLogUpdated(const juce::String& driverLog)
{
    ZaddLogText(plugInDriverLogHeading + driverLog);
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZTolvenDeviceFWUpgrade(const juce::String& macText,
                                                            const juce::String& firmwarePath)
{
    // A relative path would be taken from wherever the program happens to run.
    if (! juce::File::isAbsolutePath(firmwarePath))
        return false;
    const juce::File file(firmwarePath);
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    // Held while the device loads the file, so the device is not deleted meanwhile.
    const ZScopedLock lock(manager->ZgetLock());
    auto* device = dynamic_cast<ZTolvenPhysicalDevice*>(manager->ZfindPhysicalDeviceByMac(macText));
    juce::String error;
    return device != nullptr && device->ZstartFirmwareUpgrade(plugInTolvenFirmwareType, true, file, error);
}

ZDeviceID::Ptr ZLuaApplicationPlugInProcessor::ZgetDeviceInfoFromMacAddress(const juce::String& macText)
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    const ZScopedLock lock(manager->ZgetLock());
    return plugInIdentityOf(manager->ZfindPhysicalDeviceByMac(macText));
}

ZDeviceID::Ptr ZLuaApplicationPlugInProcessor::ZgetDanteDeviceInfoFromMacAddress(const juce::String& macText)
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    const ZScopedLock lock(manager->ZgetLock());
    return plugInIdentityOf(manager->ZfindPhysicalDeviceByDanteMac(macText));
}

juce::Array<ZDeviceID::Ptr> ZLuaApplicationPlugInProcessor::ZgetAllDeviceInfoForModel(const juce::String& modelName)
{
    juce::Array<juce::int64> ids;
    ZPhysicalDeviceManager::ZgetInstance()->ZfindPhysicalDevicesByModelName(modelName, ids);
    return plugInIdentitiesOf(ids);
}

juce::Array<ZDeviceID::Ptr> ZLuaApplicationPlugInProcessor::ZgetAllDanteDeviceInfoWithIO(juce::uint32 inputs,
                                                                                         juce::uint32 outputs)
{
    juce::Array<juce::int64> ids;
    constexpr auto largest = (juce::uint32) std::numeric_limits<int>::max();
    if (inputs <= largest && outputs <= largest)
        ZPhysicalDeviceManager::ZgetInstance()->ZfindDanteDevicesByChannelCounts((int) inputs, (int) outputs, ids);
    return plugInIdentitiesOf(ids);
}

juce::Array<ZDeviceID::Ptr> ZLuaApplicationPlugInProcessor::ZgetAllDanteDeviceInfo()
{
    juce::Array<juce::int64> ids;
    ZPhysicalDeviceManager::ZgetInstance()->ZforEachPhysicalDevice(
        [&ids](ZPhysicalDevice& device)
        {
            if (auto identity = plugInIdentityOf(dynamic_cast<ZDantePhysicalDevice*>(&device)))
                ids.add(identity->ZgetDeviceID64());
        });
    // Resolved after the walk: a device removed in between is left out.
    return plugInIdentitiesOf(ids);
}

//==============================================================================
void ZLuaApplicationPlugInProcessor::ZaddLogText(const juce::String& text)
{
    writeLogFileLine(ZgetLogTimeStamp() + ": " + text + "\n");
    juce::String whole;
    {
        const ZScopedLock lock(logLock);
        ZappendToScriptLog(logText, text, logLimit, trimmedCharacters);
        whole = logText;
    }
    listeners.ZcallLastToFirst([&](ZLuaApplicationPlugInListener& listener)
                               { listener.ZLuaApplicationPlugInLogUpdated(whole); });
}

juce::String ZLuaApplicationPlugInProcessor::ZgetLogText() const
{
    const ZScopedLock lock(logLock);
    return logText;
}

//==============================================================================
bool ZLuaApplicationPlugInProcessor::ZaddSubscribedProxy(ZDSPProxy* proxy)
{
    if (proxy == nullptr || ! acceptingEvents.load())
        return false;
    for (const auto& watch : watches)
        if (&watch->proxy == proxy)
            return false;
    if ((int) watches.size() >= maximumSubscriptions)
    {
        if (! std::exchange(subscriptionLimitLogged, true))
            ZaddLogText("*** Warning *** The plug-in follows " + juce::String(maximumSubscriptions)
                        + " values, the most it can; further subscriptions are refused.\n");
        return false;
    }

    proxy->ZincrementPendingCount();
    watches.push_back(std::make_unique<ProxyWatch>(*this, *proxy));
    auto* watch = watches.back().get();
    onPlugInMessageThread([watch] { watch->proxy.addChangeListener(watch); });
    return true;
}

bool ZLuaApplicationPlugInProcessor::ZremoveSubscribedProxy(ZDSPProxy* proxy)
{
    const auto found =
        std::find_if(watches.begin(), watches.end(), [proxy](const auto& watch) { return &watch->proxy == proxy; });
    if (found == watches.end())
        return false;

    auto leaving = std::move(*found);
    watches.erase(found);
    leaving->detach();
    auto* watch = leaving.release();
    // Later, also on the message thread: the watch may be the caller, inside its change callback.
    // The use goes back once the watch has left the proxy, so the proxy outlives it.
    laterOnPlugInMessageThread(
        [watch]
        {
            watch->proxy.removeChangeListener(watch);
            watch->proxy.ZdecrementPendingCount();
            delete watch;
        });
    return true;
}

void ZLuaApplicationPlugInProcessor::releaseSubscribedProxies()
{
    while (! watches.empty())
        ZremoveSubscribedProxy(&watches.back()->proxy);
}

std::vector<ZDSPProxy*> ZLuaApplicationPlugInProcessor::ZgetSubscribedProxies() const
{
    std::vector<ZDSPProxy*> proxies;
    for (const auto& watch : watches)
        proxies.push_back(&watch->proxy);
    return proxies;
}

void ZLuaApplicationPlugInProcessor::ZdataUpdated(ZDSPProxy& proxy)
{
    if (! acceptingEvents.load() || luaState == nullptr)
        return;

    struct Texts
    {
        juce::String key, value;
    } texts;
    const auto* identity = proxy.ZgetParameterID();
    bool known = true;
    if (const auto* local = dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(identity))
        texts.key = local->ZgetResourceName();
    else if (const auto* zanvor = dynamic_cast<const ZDSPZanvorParameterID*>(identity))
        texts.key = zanvor->ZgetParameterPath();
    else if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(identity))
        generic->ZgetKeyStringValue(0, texts.key);
    else
        known = false;
    if (known)
        texts.value = proxy.ZgetCurrentValue().toString();

    juce::String error;
    const auto pushTexts = [](lua_State* state, const void* context)
    {
        const auto& t = *static_cast<const Texts*>(context);
        ZLuaState::ZpushText(state, t.key);
        ZLuaState::ZpushText(state, t.value);
    };
    if (callScript("LuaDataUpdatedCallback", 2, pushTexts, &texts, error) != LUA_OK)
        ZaddLogText(error.isNotEmpty() ? error + "\n" : juce::String(plugInDataCallbackFailure));
}
