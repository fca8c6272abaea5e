#include "lua/ZLuaDeviceDriverManager.h"

#include "app/ZAddressUtilities.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "lua/ZLuaState.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
std::mutex& driverManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<ZLuaDeviceDriverManager>& driverManagerHolder()
{
    static std::unique_ptr<ZLuaDeviceDriverManager> holder;
    return holder;
}

// Read by the script functions under ZLuaGlobalLock; written under it too.
std::atomic<ZLuaDeviceDriverManager*> currentDriverManager { nullptr };
} // namespace

ZLuaDeviceDriverManager* ZLuaDeviceDriverManager::ZgetInstance()
{
    const std::lock_guard<std::mutex> guard(driverManagerMutex());
    auto& holder = driverManagerHolder();
    if (holder == nullptr)
    {
        holder.reset(new ZLuaDeviceDriverManager());
        currentDriverManager = holder.get();
    }
    return holder.get();
}

void ZLuaDeviceDriverManager::ZdeleteInstance()
{
    std::unique_ptr<ZLuaDeviceDriverManager> leaving;
    {
        // ZLuaGlobalLock first: a plug-in's script asks for the manager while it holds that lock.
        const ZScopedLock luaLock(ZLuaGlobalLock());
        const std::lock_guard<std::mutex> guard(driverManagerMutex());
        leaving = std::move(driverManagerHolder());
        currentDriverManager = nullptr;
    }
    if (leaving != nullptr)
        leaving->ZstopAllLuaDrivers();
}

ZLuaDeviceDriverManager::~ZLuaDeviceDriverManager()
{
    ZstopAllLuaDrivers();
}

juce::uint32 ZLuaDeviceDriverManager::addressKey(const juce::String& ipAddress)
{
    return ZparseIPToInt(ipAddress);
}

ZLuaDeviceDriverProcessor* ZLuaDeviceDriverManager::ZfindProcessorForScript(juce::uint32 id)
{
    auto* manager = currentDriverManager.load();
    if (manager == nullptr)
        return nullptr;
    return manager->processorMap[id].get();
}

int ZLuaDeviceDriverManager::ZgetDriverCount() const
{
    const ZScopedLock lock(managerLock);
    return ipMap.size();
}

//==============================================================================
bool ZLuaDeviceDriverManager::ZstartLuaDriver(const juce::String& ipAddress, const ZLuaDeviceDriverDefinition& driver,
                                              const ZAttributeValueList* parameterValues, juce::String& errorText)
{
    // ZLuaGlobalLock is held while the processor is registered and its thread started, so a stop
    // of this address on another thread finds it whole. The script itself starts on that thread:
    // the caller (a device's project push on the message thread, a plug-in's script) never waits
    // for the driver's initialisation.
    const ZScopedLock luaLock(ZLuaGlobalLock());
    ProcessorPointer processor;
    juce::uint32 id = 0;
    {
        const ZScopedLock lock(managerLock);
        const auto key = addressKey(ipAddress);
        if (key == 0 || ipMap.contains(key))
        {
            errorText = "Device Driver already registered for IP address : " + ipAddress;
            return false;
        }
        processor = std::make_shared<ZLuaDeviceDriverProcessor>(ipAddress, driver, parameterValues);
        processor->ZaddListener(this);
        id = processorIDs.ZgetNextID(processor.get());
        if (id == 0)
        {
            errorText = "Device Driver already registered for IP address : " + ipAddress;
            return false;
        }
        ipMap.set(key, processor);
        processorMap.set(id, processor);
    }
    processor->ZstartLuaScript(id);
    return true;
}

void ZLuaDeviceDriverManager::forget(const ProcessorPointer& processor)
{
    const auto id = processor->ZgetProcessorID();
    processorIDs.ZremoveID(id);
    std::vector<juce::uint32> keys;
    for (auto it = ipMap.begin(); it != ipMap.end(); ++it)
        if (it.getValue() == processor)
            keys.push_back(it.getKey());
    for (const auto key : keys)
        ipMap.remove(key);
    keys.clear();
    for (auto it = processorMap.begin(); it != processorMap.end(); ++it)
        if (it.getValue() == processor)
            keys.push_back(it.getKey());
    for (const auto key : keys)
        processorMap.remove(key);
}

bool ZLuaDeviceDriverManager::ZstopLuaDriver(const juce::String& ipAddress, juce::String& errorText)
{
    ProcessorPointer processor;
    {
        const ZScopedLock luaLock(ZLuaGlobalLock());
        const ZScopedLock lock(managerLock);
        const auto key = addressKey(ipAddress);
        if (key == 0 || ! ipMap.contains(key))
        {
            errorText = "Cannot find Lua processor for IP address : " + ipAddress;
            return false;
        }
        processor = ipMap[key];
        if (processor == nullptr)
        {
            errorText = "Processor is nullptr for IP address : " + ipAddress;
            return false;
        }
        forget(processor);
    }
    // Outside both locks: the stop waits for the processor's threads. A finder may keep the
    // processor beyond this manager, so it no longer reports here.
    processor->ZshutDown();
    processor->ZremoveListener(this);
    return true;
}

std::shared_ptr<ZLuaDeviceDriverProcessor>
ZLuaDeviceDriverManager::ZgetLuaProcessorForIPAddress(const juce::String& ipAddress)
{
    const ZScopedLock lock(managerLock);
    const auto key = addressKey(ipAddress);
    return key != 0 ? ipMap[key] : nullptr;
}

bool ZLuaDeviceDriverManager::ZstopAllLuaDrivers()
{
    std::vector<ProcessorPointer> stopping;
    {
        const ZScopedLock luaLock(ZLuaGlobalLock());
        const ZScopedLock lock(managerLock);
        for (auto it = ipMap.begin(); it != ipMap.end(); ++it)
            if (it.getValue() != nullptr)
                stopping.push_back(it.getValue());
        for (const auto& processor : stopping)
            processorIDs.ZremoveID(processor->ZgetProcessorID());
        ipMap.clear();
        processorMap.clear();
        ZsetLuaDriverTestMode(false);
    }
    for (const auto& processor : stopping)
    {
        processor->ZshutDown();
        processor->ZremoveListener(this);
    }
    return true;
}

//==============================================================================
void ZLuaDeviceDriverManager::ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value,
                                                          bool create, ZUseCountedProxy*& proxy)
{
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener)
                               { listener.ZLuaDeviceDriverDataUpdated(parameterID, value, create, proxy); });
}

void ZLuaDeviceDriverManager::ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value)
{
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener)
                               { listener.ZLuaDeviceDriverDataGetState(parameterID, value); });
}

void ZLuaDeviceDriverManager::ZLuaDeviceDriverLogUpdated(const juce::String& logText)
{
    listeners.ZcallLastToFirst([&](ZLuaDeviceDriverListener& listener)
                               { listener.ZLuaDeviceDriverLogUpdated(logText); });
}
