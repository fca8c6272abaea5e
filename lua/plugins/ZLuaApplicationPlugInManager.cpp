#include "lua/plugins/ZLuaApplicationPlugInManager.h"

#include "app/ZFileUtilities.h"
#include "lua/ZLuaState.h"
#include "lua/plugins/ZLuaApplicationPlugInProcessor.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
std::mutex& plugInManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<ZLuaApplicationPlugInManager>& plugInManagerHolder()
{
    static std::unique_ptr<ZLuaApplicationPlugInManager> holder;
    return holder;
}

// Read by the script functions under ZLuaGlobalLock; written under it too.
std::atomic<ZLuaApplicationPlugInManager*> currentPlugInManager { nullptr };

/** Passes of ZstopAllLuaApplicationPlugIns that run clean-ups: a clean-up may start another
    plug-in, whose clean-up may start the first again. */
constexpr int plugInStopAllPasses = 4;
} // namespace

ZLuaApplicationPlugInManager* ZLuaApplicationPlugInManager::ZgetInstance()
{
    const std::lock_guard<std::mutex> guard(plugInManagerMutex());
    auto& holder = plugInManagerHolder();
    if (holder == nullptr)
    {
        holder.reset(new ZLuaApplicationPlugInManager());
        currentPlugInManager = holder.get();
    }
    return holder.get();
}

void ZLuaApplicationPlugInManager::ZdeleteInstance()
{
    // ZLuaGlobalLock first: the clean-ups run scripts, and scripts ask for the manager.
    const ZScopedLock luaLock(ZLuaGlobalLock());
    if (auto* manager = currentPlugInManager.load())
        manager->ZstopAllLuaApplicationPlugIns();
    std::unique_ptr<ZLuaApplicationPlugInManager> leaving;
    {
        const std::lock_guard<std::mutex> guard(plugInManagerMutex());
        leaving = std::move(plugInManagerHolder());
        currentPlugInManager = nullptr;
    }
    leaving.reset();
}

ZLuaApplicationPlugInManager::~ZLuaApplicationPlugInManager()
{
    ZstopAllLuaApplicationPlugIns();
    ZLuaApplicationPlugInProcessor::ZclosePlugInLogFile();
}

bool ZLuaApplicationPlugInManager::ZisValidPlugInName(const juce::String& name)
{
    return ZisPlainFileName(name);
}

ZLuaApplicationPlugInProcessor* ZLuaApplicationPlugInManager::ZfindProcessorForScript(juce::uint32 id)
{
    auto* manager = currentPlugInManager.load();
    if (manager == nullptr)
        return nullptr;
    const auto found = manager->processorMap.find(id);
    return found != manager->processorMap.end() ? found->second : nullptr;
}

ZLuaApplicationPlugInProcessor* ZLuaApplicationPlugInManager::ZgetProcessor(const juce::String& name) const
{
    const ZScopedLock lock(managerLock);
    const auto found = nameMap.find(name);
    return found != nameMap.end() ? found->second.get() : nullptr;
}

int ZLuaApplicationPlugInManager::ZgetPlugInCount() const
{
    const ZScopedLock lock(managerLock);
    return (int) nameMap.size();
}

//==============================================================================
bool ZLuaApplicationPlugInManager::ZstartLuaApplicationPlugIn(const juce::String& name, juce::String& errorText)
{
    // Held to the end of the script's start: a stop of the plug-in on another thread waits until
    // it is whole, and the script's own starts and stops re-enter it on this thread.
    const ZScopedLock luaLock(ZLuaGlobalLock());
    ZLuaApplicationPlugInProcessor* processor = nullptr;
    juce::uint32 id = 0;
    {
        const ZScopedLock lock(managerLock);
        if (! ZisValidPlugInName(name))
        {
            errorText = "Invalid PlugIn name : " + name;
            return false;
        }
        if (nameMap.count(name) != 0)
        {
            errorText = "Application Plug-In already registered for name : " + name;
            return false;
        }
        auto owned = std::make_unique<ZLuaApplicationPlugInProcessor>(name);
        owned->ZaddListener(this);
        id = processorIDs.ZgetNextID(owned.get());
        if (id == 0)
        {
            errorText = "Application Plug-In already registered for name : " + name;
            return false;
        }
        processor = owned.get();
        nameMap[name] = std::move(owned);
        processorMap[id] = processor;
    }
    processor->ZstartProcessorThread();
    processor->ZstartLuaScript(id);
    return true;
}

bool ZLuaApplicationPlugInManager::ZstopLuaApplicationPlugIn(const juce::String& name, juce::String& errorText)
{
    const ZScopedLock luaLock(ZLuaGlobalLock());
    ZLuaApplicationPlugInProcessor* processor = nullptr;
    {
        const ZScopedLock lock(managerLock);
        if (! ZisValidPlugInName(name))
        {
            errorText = "Invalid PlugIn name : " + name;
            return false;
        }
        const auto found = nameMap.find(name);
        if (found == nameMap.end())
        {
            errorText = "Cannot find Lua processor for name : " + name;
            return false;
        }
        processor = found->second.get();
        if (processor == nullptr)
        {
            errorText = "Processor is nullptr for name : " + name;
            return false;
        }
    }
    if (processor->ZisRunningScript())
    {
        errorText = "Application Plug-In is running a script and cannot stop now : " + name;
        processor->ZaddLogText("*** Warning *** ZStopLuaApplicationPlugIn refused: the plug-in's own script is "
                               "running, and it cannot be stopped from inside it : "
                               + name + "\n");
        return false;
    }

    // The clean-up runs while the plug-in is still registered, so its script's functions find it.
    // Its script cannot stop it (it is running), nor start another plug-in of its name.
    processor->ZcleanupPlugIn();
    processor->ZstopProcessorThread(ZLuaApplicationPlugInProcessor::threadStopTimeout);
    std::unique_ptr<ZLuaApplicationPlugInProcessor> leaving;
    {
        const ZScopedLock lock(managerLock);
        leaving = forget(name);
    }
    if (leaving != nullptr)
        leaving->ZremoveListener(this);
    return true;
}

std::unique_ptr<ZLuaApplicationPlugInProcessor> ZLuaApplicationPlugInManager::forget(const juce::String& name)
{
    const auto found = nameMap.find(name);
    if (found == nameMap.end())
        return nullptr;
    auto processor = std::move(found->second);
    nameMap.erase(found);
    for (auto it = processorMap.begin(); it != processorMap.end();)
    {
        if (it->second == processor.get())
        {
            processorIDs.ZremoveID(it->first);
            it = processorMap.erase(it);
        }
        else
        {
            ++it;
        }
    }
    return processor;
}

bool ZLuaApplicationPlugInManager::ZstopAllLuaApplicationPlugIns()
{
    const ZScopedLock luaLock(ZLuaGlobalLock());
    // By name, one at a time: a clean-up may start or stop other plug-ins meanwhile.
    for (int pass = 0; pass < plugInStopAllPasses; ++pass)
    {
        std::vector<juce::String> names;
        {
            const ZScopedLock lock(managerLock);
            for (const auto& entry : nameMap)
                if (entry.second != nullptr && ! entry.second->ZisRunningScript())
                    names.push_back(entry.first);
        }
        if (names.empty())
            break;
        for (const auto& name : names)
        {
            juce::String ignored;
            ZstopLuaApplicationPlugIn(name, ignored);
        }
    }

    // What is left (started by clean-ups pass after pass) goes without its clean-up.
    std::vector<std::unique_ptr<ZLuaApplicationPlugInProcessor>> rest;
    {
        const ZScopedLock lock(managerLock);
        std::vector<juce::String> names;
        for (const auto& entry : nameMap)
            if (entry.second == nullptr || ! entry.second->ZisRunningScript())
                names.push_back(entry.first);
        for (const auto& name : names)
            rest.push_back(forget(name));
    }
    for (auto& processor : rest)
        if (processor != nullptr)
            processor->ZremoveListener(this);
    rest.clear();
    return true;
}

//==============================================================================
bool ZLuaApplicationPlugInManager::ZstartApplicationPlugIn(const juce::String& name)
{
    juce::String ignored;
    return ZgetInstance()->ZstartLuaApplicationPlugIn(name, ignored);
}

bool ZLuaApplicationPlugInManager::ZstopApplicationPlugIn(const juce::String& name)
{
    juce::String ignored;
    return ZgetInstance()->ZstopLuaApplicationPlugIn(name, ignored);
}
