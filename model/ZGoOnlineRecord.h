#pragma once

#include "model/ZProjectDeviceInterfaces.h"

#include <juce_core/juce_core.h>

#include <vector>

//==============================================================================
/** One project device as going on line sees it: filled by the project's compile, shown and
    changed by the go-online dialog, read by the push. Named fields instead of parallel lists, so
    that no step can read one flag for another. */
struct ZGoOnlineDevice
{
    /** The compiled device (not owned; the project keeps it while the record is used). */
    ZProjectDeviceInterface* device = nullptr;
    /** The device's name in the project. */
    juce::String name;
    /** The device is mapped to a found device of its kind; its name (or the control IP). */
    bool mapped = false;
    juce::String mappedName;
    bool online = false;
    /** What loading means for the device (ZPushTargetKind, 0 to 4). */
    int loadState = ZpushTargetByID;
    /** The device's design must be loaded: true unless it reports the project's design already,
        raised when it disagrees about the scheduler or the controller. */
    bool needsLoad = false;
    /** The user's choice; starts equal to mapped. */
    bool load = false;
    /** The scheduler master that receives the project backup (only when a backup is possible). */
    bool schedulerMaster = false;
};

/** Everything one go-online carries: the devices in compile order, the backup summary and the
    skip-Dante choice. */
struct ZGoOnlineRecord
{
    std::vector<ZGoOnlineDevice> devices;
    juce::String backupText;
    bool backupPossible = false;
    bool skipDante = false;

    void Zclear()
    {
        devices.clear();
        backupText = {};
        backupPossible = false;
        skipDante = false;
    }
};

//==============================================================================
/** The row rule the dialog shows and the push obeys: whether the device is selected for going on
    line. A device whose sampling rate does not match is never selected; one that is only
    connected needs its mapping and the user's choice; the others need to be on line and either
    chosen or in need of a load, and a device that holds the design already only when it needs
    the load. */
inline bool ZisSelectedForPush(const ZGoOnlineDevice& row) noexcept
{
    switch (row.loadState)
    {
        case ZpushTargetUpToDate:
            return row.mapped && row.online && row.needsLoad;
        case ZpushTargetByControlIP:
            return row.mapped && row.load;
        case ZpushTargetSamplingRateDiffers:
            return false;
        default:
            return row.mapped && row.online && (row.load || row.needsLoad);
    }
}

/** Whether the user may change the row's choice (its toggle is shown and enabled). */
inline bool ZisRowChoosable(const ZGoOnlineDevice& row) noexcept
{
    switch (row.loadState)
    {
        case ZpushTargetByControlIP:
            return row.mapped;
        case ZpushTargetSamplingRateDiffers:
            return false;
        default:
            return row.mapped && row.online;
    }
}
