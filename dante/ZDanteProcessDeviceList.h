#pragma once

#include "dante/ZDanteProcessDevice.h"
#include "dspdata/ZUnique64BitID.h"

#include <map>
#include <unordered_map>

/** The Dante layer's records, one per device, keyed by device name and by 64-bit device id.

    A new record gets an allocated id of 2^48 or more; once ConMon reports the device's own id
    (always below 2^48) the record moves to it. Allocated ids go back to the allocator when their
    record leaves; the devices' own ids never do.

    Any thread may call. The list's lock guards both tables and the allocator; lock order: the
    list's lock before a record's, and a record never takes the list's. Records come out
    reference-counted, so a record that another thread removes stays valid for whoever holds it.
*/
class ZDanteProcessDeviceList
{
public:
    /** Where allocated ids start, above any id derived from a MAC address. */
    static constexpr juce::int64 firstAllocatedID = juce::int64(1) << 48;

    /** The process-wide list, made on first use. It stays for the whole process (deleting the
        instance empties it), so a thread that still holds it never reads freed memory. */
    static ZDanteProcessDeviceList& ZgetInstance();
    /** Empties the process-wide list and starts its ids afresh. */
    static void ZdeleteInstance();

    ZDanteProcessDeviceList();
    ~ZDanteProcessDeviceList();

    /** The record of the name, or null. */
    ZDanteProcessDevice::Ptr ZgetProcessDevice(const juce::String& name) const;
    /** The record with the id, or null. */
    ZDanteProcessDevice::Ptr ZgetProcessDeviceByID(juce::int64 id) const;
    /** A new record under the name and a fresh id; null (with a log line) when the name or the id
        is taken. */
    ZDanteProcessDevice::Ptr ZcreateProcessDevice(const juce::String& name);
    void ZdestroyProcessDevice(const juce::String& name);
    /** Takes the record of the name out of the list, marks it removed and hands it to the caller;
        null when the name is not there. Of two threads removing one name, exactly one gets the
        record, so whatever a removal sets off happens once. With `expected`, only that record is
        taken: a late failure of a device that has since come back under its name leaves the new
        record alone. */
    ZDanteProcessDevice::Ptr ZtakeProcessDevice(const juce::String& name,
                                                const ZDanteProcessDevice* expected = nullptr);
    /** Moves the record of the name to the device's own id. False, with a log line, when the name
        is unknown or another record holds the id. */
    bool ZchangeProcessDeviceID(const juce::String& name, juce::int64 newID);
    void ZclearAll();

    int ZgetNumProcessDevices() const;
    /** A snapshot of the records, in name order. */
    juce::ReferenceCountedArray<ZDanteProcessDevice> ZgetAllProcessDevices() const;

private:
    void releaseID(juce::int64 id);

    mutable ZCriticalSection lock;
    std::unordered_map<juce::int64, ZDanteProcessDevice::Ptr> idTable;
    // Keyed by the name itself: a hash of it would make two names that collide one device.
    std::map<juce::String, ZDanteProcessDevice::Ptr> nameTable;
    ZUnique64BitID ids;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteProcessDeviceList)
};
