#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <vector>

/** One downloadable firmware version of a device board, as the firmware list names it.

    Entries are shared by reference: a screen that shows one keeps it alive through a reload of
    the list, which makes new entries and drops the list's references to the old ones. The texts
    are fixed when the entry is made; the two flags may change on any thread. */
class ZFirmwareVersionEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZFirmwareVersionEntry>;

    juce::String firmwareName; ///< NAME of the FIRMWARE element
    juce::String version; ///< FW_VERSION
    juce::File localFile; ///< FW_FILE in the firmware cache folder
    juce::String downloadURL; ///< FW_URL
    juce::String descriptionName; ///< FW_DESC_NAME, a key of the description texts
    bool unzip = false; ///< UNZIP was exactly "TRUE": the download is a zip archive
    /** A file existed at the local path when the list was loaded. */
    std::atomic<bool> cached { false };
    /** Set by the screens that queue the download; false when loaded. */
    std::atomic<bool> downloadRequested { false };
};

/** The versions of one board in the file's order; shared like its entries. */
class ZFirmwareVersionList : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZFirmwareVersionList>;

    juce::ReferenceCountedArray<ZFirmwareVersionEntry> versions;
};

/** Told on the message thread after the firmware list has been loaded again or cleared, so that
    a screen showing entries of the old list can rebuild itself from the new one. */
class ZFirmwareListListener
{
public:
    virtual ~ZFirmwareListListener() = default;
    virtual void ZfirmwareListReloaded() = 0;
};

/** The process-wide firmware list: per device board (16-bit boot id), the firmware versions the
    update server offers, read from the cached "FirmwareVersion.xml" of the application folder.

    Loads and clears run on the message thread only (the version checker stores a new file on its
    own thread and hands the reload over with `ZrequestReload`). Lookups take the list's lock and
    hand out shared references, so any thread may call them and what they hand out stays valid
    after a reload. */
class ZDeviceFirmwareInfo
{
public:
    static ZDeviceFirmwareInfo& ZgetInstance();

    /** Replaces the list with the content of "FirmwareVersion.xml" in the application folder (the
        firmware files are looked for in its "FirmwareCache" folder). A missing or unreadable
        file leaves an empty list with one log line. Always true. Tells the listeners afterwards.
        Message thread only. */
    bool ZloadFirmwareListFromFile(const juce::File& applicationFolder);

    /** Hands a load of the file to the message thread; any thread. */
    void ZrequestReload(const juce::File& applicationFolder);

    /** Empties the list (not its version text) and tells the listeners. Message thread only. */
    void ZclearFirmwareList();

    /** The versions of the board, or null when the list has none for it. */
    ZFirmwareVersionList::Ptr ZfindFirmware(juce::uint16 bootId) const;

    /** The boot ids in the order the file gave them (an id given twice is listed twice). */
    juce::Array<juce::uint16> ZgetBootIDList() const;

    /** The release-note text of a description name (each line followed by a line feed), or an
        empty text for a name the list does not have. */
    juce::String ZgetVersionDescription(const juce::String& descriptionName) const;

    /** FIRMWARE_FILE_VERSION of the last file that parsed; empty before. Any thread. */
    juce::String ZgetFirmwareFileVersion() const;

    /** Listeners are not owned; message thread only. */
    void ZaddListener(ZFirmwareListListener* listener);
    void ZremoveListener(ZFirmwareListListener* listener);

private:
    ZDeviceFirmwareInfo() = default;

    void clearUnderLock();

    mutable ZCriticalSection lock;
    std::map<juce::uint16, ZFirmwareVersionList::Ptr> firmware;
    juce::Array<juce::uint16> bootIds;
    std::map<juce::String, juce::String> descriptions;
    juce::String fileVersion;
    juce::ListenerList<ZFirmwareListListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceFirmwareInfo)
};
