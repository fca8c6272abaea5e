#include "dante/ZDanteProcessDeviceList.h"

#include "app/ZLog.h"

ZDanteProcessDeviceList& ZDanteProcessDeviceList::ZgetInstance()
{
    static ZDanteProcessDeviceList instance;
    return instance;
}

void ZDanteProcessDeviceList::ZdeleteInstance()
{
    ZgetInstance().ZclearAll();
}

ZDanteProcessDeviceList::ZDanteProcessDeviceList()
{
    idTable.reserve(101);
    ids.ZsetLargestID((juce::uint64) firstAllocatedID);
}

ZDanteProcessDeviceList::~ZDanteProcessDeviceList() = default;

void ZDanteProcessDeviceList::releaseID(juce::int64 id)
{
    // Only ids the allocator handed out go back; a device's own id would otherwise be handed to
    // the next new device while the first one still uses it.
    if ((((juce::uint64) id) >> 32) > 0xFFFF && id != -1)
        ids.ZremoveID((juce::uint64) id);
}

ZDanteProcessDevice::Ptr ZDanteProcessDeviceList::ZgetProcessDevice(const juce::String& name) const
{
    const ZScopedLock guard(lock);
    const auto entry = nameTable.find(name);
    return entry != nameTable.end() ? entry->second : nullptr;
}

ZDanteProcessDevice::Ptr ZDanteProcessDeviceList::ZgetProcessDeviceByID(juce::int64 id) const
{
    const ZScopedLock guard(lock);
    const auto entry = idTable.find(id);
    return entry != idTable.end() ? entry->second : nullptr;
}

ZDanteProcessDevice::Ptr ZDanteProcessDeviceList::ZcreateProcessDevice(const juce::String& name)
{
    const ZScopedLock guard(lock);
    const auto id = (juce::int64) ids.ZgetNextID();
    if (id == 0 || nameTable.count(name) > 0 || idTable.count(id) > 0)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteProcessDeviceList->ZcreateProcessDevice: Device name " + name
                            + " or Device ID:" + juce::String(id) + " already exists!");
        // The refused create takes nothing: the id is free for the next device.
        if (id != 0 && idTable.count(id) == 0)
            releaseID(id);
        return nullptr;
    }

    ZwriteLogString(ZLOG_ERROR, "**** Creating Process Device name:" + name + " ID:" + juce::String(id));
    ZDanteProcessDevice::Ptr record(new ZDanteProcessDevice());
    record->zsetName(name);
    record->zsetDeviceID(id);
    nameTable[name] = record;
    idTable[id] = record;
    return record;
}

void ZDanteProcessDeviceList::ZdestroyProcessDevice(const juce::String& name)
{
    if (ZtakeProcessDevice(name) == nullptr)
        ZwriteLogString(ZLOG_ERROR, "ZDanteProcessDeviceList->ZdestroyProcessDevice: Device Name not found :" + name);
    // The last reference went with the temporary, outside the list's lock.
}

ZDanteProcessDevice::Ptr ZDanteProcessDeviceList::ZtakeProcessDevice(const juce::String& name,
                                                                     const ZDanteProcessDevice* expected)
{
    ZDanteProcessDevice::Ptr record;
    {
        const ZScopedLock guard(lock);
        const auto entry = nameTable.find(name);
        if (entry == nameTable.end() || (expected != nullptr && entry->second.get() != expected))
            return nullptr;
        record = entry->second;
        nameTable.erase(entry);
        const auto id = record->ZgetDeviceID();
        idTable.erase(id);
        releaseID(id);
        // Marked under the list's lock, so a record the list hands out is never a removed one.
        record->zmarkRemoved();
    }
    return record;
}

bool ZDanteProcessDeviceList::ZchangeProcessDeviceID(const juce::String& name, juce::int64 newID)
{
    const ZScopedLock guard(lock);
    const auto entry = nameTable.find(name);
    if (entry == nameTable.end())
    {
        ZwriteLogString(ZLOG_ERROR, "ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device Name not found :" + name);
        return false;
    }

    auto record = entry->second;
    const auto oldID = record->ZgetDeviceID();
    if (oldID == newID)
        return true;

    // Two devices reporting one id (a cloned MAC) must not take each other's table entry.
    if (const auto holder = idTable.find(newID); holder != idTable.end())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device ID:" + juce::String(newID)
                            + " already used by device " + holder->second->ZgetName());
        return false;
    }

    record->zsetDeviceID(newID);
    idTable.erase(oldID);
    releaseID(oldID);
    idTable[newID] = record;
    return true;
}

void ZDanteProcessDeviceList::ZclearAll()
{
    std::map<juce::String, ZDanteProcessDevice::Ptr> released;
    {
        const ZScopedLock guard(lock);
        released.swap(nameTable);
        for (auto& [name, record] : released)
            record->zmarkRemoved();
        idTable.clear();
        ids.ZremoveAllIDs();
        ids.ZsetLargestID((juce::uint64) firstAllocatedID);
    }
}

int ZDanteProcessDeviceList::ZgetNumProcessDevices() const
{
    const ZScopedLock guard(lock);
    return (int) nameTable.size();
}

juce::ReferenceCountedArray<ZDanteProcessDevice> ZDanteProcessDeviceList::ZgetAllProcessDevices() const
{
    juce::ReferenceCountedArray<ZDanteProcessDevice> records;
    const ZScopedLock guard(lock);
    for (const auto& [name, record] : nameTable)
        records.add(record);
    return records;
}
