#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>

class ZPhysicalDevice;

/** The process-wide owner of the physical devices, keyed by their 64-bit device id.

    Lookups may come from any thread and take the map lock. Adding and removing run on the message
    thread; a removed device is deleted outside the lock, and its destructor tells its status
    listeners (project devices unmap themselves then). */
class ZPhysicalDeviceManager
{
public:
    /** The manager, made on first use. */
    static ZPhysicalDeviceManager* ZgetInstance();

    /** Deletes every physical device and the manager. */
    static void ZdeleteInstance();

    ~ZPhysicalDeviceManager();

    /** The device of that id, or null. */
    ZPhysicalDevice* ZgetPhysicalDevice(juce::int64 deviceId) const;

    /** Takes the device under its device id. A device already held under that id is replaced (and
        deleted); a null device is refused. Answers the device added. */
    ZPhysicalDevice* ZaddPhysicalDevice(std::unique_ptr<ZPhysicalDevice> device);

    /** Deletes the device of that id; false when there is none. */
    bool ZremovePhysicalDevice(juce::int64 deviceId);

    int ZgetNumPhysicalDevices() const;

private:
    ZPhysicalDeviceManager() = default;

    mutable ZCriticalSection mapLock;
    std::unordered_map<juce::int64, std::unique_ptr<ZPhysicalDevice>> devices;

    JUCE_DECLARE_NON_COPYABLE (ZPhysicalDeviceManager)
};
