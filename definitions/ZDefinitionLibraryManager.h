#pragma once

#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZAWSuperModuleDefinitionLibrary.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZContainerDefinition.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDSPDefinitionLibrary.h"
#include "definitions/ZDeviceModelDefinitionLibrary.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZEditorDefinition.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZIODefinition.h"
#include "definitions/ZLinkDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZMiniPanelDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"

#include <array>
#include <cstdint>
#include <span>

/** The one owner of all object definitions: twenty libraries, one per kind of definition (three
    of them for control widgets), and the lookups by id, by name, by kind number and by boot id.

    ZloadDefinitionLibraries fills the libraries once at start-up from the embedded library files
    and the user's files in "ConfigXML", in a fixed order (device models, processors and IO boards
    come before the device libraries that refer to them); ZclearDefinitionLibraries empties them at
    shutdown, when no object that points at a definition is left. In between the libraries are only
    read. Definitions stay owned by their libraries; everyone else holds plain pointers.

    There is one process-wide instance (Zget). Loading, clearing and lookups run on the message
    thread; the manager takes no lock.
*/
class ZDefinitionLibraryManager
{
public:
    /** The members, in declaration order. */
    enum Member
    {
        ioMember, linkMember, deviceModelMember, deviceProcessorMember, ioBoardMember, controlMember,
        containerMember, editorMember, miniPanelMember, awDSPMember, awSuperModuleMember, dspMember, ctlMember,
        systemComponentMember, quarvineDeviceMember, tolvenDeviceMember, thirdPartyControlMember,
        genericControlMember, genericProtocolMember, luaDriverMember, numMembers
    };

    /** One load step: a resource or a user file into a member. */
    struct LoadStep
    {
        int row;         // 1 to 19
        Member member;
        const char* source;
        bool userFile;   // a file in "ConfigXML", skipped when missing
    };

    /** The process-wide manager. */
    static ZDefinitionLibraryManager& Zget();

    ZDefinitionLibraryManager();
    ~ZDefinitionLibraryManager();

    //==============================================================================
    /** Loads every library from its embedded files and user files, in the fixed order. A user file
        that fails to load is skipped with one log line and loading goes on; so does every other
        step, so one bad file never leaves the libraries after it empty. True when every step
        succeeded. Call once at start-up, on the message thread. */
    bool ZloadDefinitionLibraries();

    /** Empties every library, members in declaration order. */
    void ZclearDefinitionLibraries();

    /** The load steps in their order. */
    static std::span<const LoadStep> ZgetLoadSteps();

    //==============================================================================
    /** The definition of the id, asking the libraries in the fixed id order (DSP modules first);
        null with a level-2 log line when none holds it. The Lua driver library is not asked. */
    ZObjectDefinition* ZgetDefinition(int id) const;

    /** The same by name, in the fixed name order. */
    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const;

    /** The ids of the library of kind number 0 to 18 in its map order; empty for any other kind. */
    juce::Array<int> ZgetLibraryDefinitionIDs(int kind) const;

    /** The device model with that boot id, or null (no log). */
    ZDeviceModelDefinition* ZfindDeviceModelByID(std::uint16_t bootId) const;

    //==============================================================================
    ZObjectDefinitionLibrary& ZgetLibrary(Member member) const;

    /** The library of a kind number, null for an unknown kind. */
    ZObjectDefinitionLibrary* ZgetLibraryOfKind(int kind) const;

    ZDeviceModelDefinitionLibrary& ZgetDeviceModelLibrary() noexcept { return deviceModelLibrary; }
    ZAWDSPDefinitionLibrary& ZgetAWDSPLibrary() noexcept { return awDSPLibrary; }
    ZAWSuperModuleDefinitionLibrary& ZgetAWSuperModuleLibrary() noexcept { return awSuperModuleLibrary; }
    ZTolvenDeviceDefinitionLibrary& ZgetTolvenDeviceLibrary() noexcept { return tolvenDeviceLibrary; }
    ZLuaDeviceDriverDefinitionLibrary& ZgetLuaDriverLibrary() noexcept { return luaDriverLibrary; }
    ZGenericProtocolDefinitionLibrary& ZgetGenericProtocolLibrary() noexcept { return genericProtocolLibrary; }

    //==============================================================================
    // Generic protocols, forwarded to their library.

    /** Whether a protocol of that NAME is held. */
    bool ZhasGenericProtocol(const juce::String& name) const;
    /** Takes the protocol of the id out of the library; false when it is not held. */
    bool ZremoveGenericProtocol(int id);
    /** Puts the definition in place of the protocol of the id (see ZObjectDefinitionLibrary::ZreplaceDefinition). */
    bool ZreplaceGenericProtocol(int id, std::unique_ptr<ZObjectDefinition> definition);
    juce::String ZmakeUniqueProtocolName(const juce::String& name) const;
    bool ZisProtocolNameUsed(const juce::String& name) const;
    /** Rewrites the user's "CustomGenericProtocolConf.xml" with the custom protocols. */
    bool ZupdateCustomGenericProtocolXML() const;
    /** The protocols' descriptions (DESC) in the library's order. */
    juce::StringArray ZgetGenericProtocolDescriptions() const;

    //==============================================================================
    // Lua drivers: the official list ("LuaOfficalDriver.xml" in the application folder) and the
    // cache folder with one driver file per driver. A report is a text the caller owns; each load
    // failure appends one line to it.

    /** The driver of the id (removed ones too), or null with a level-2 log line. */
    ZLuaDeviceDriverDefinition* ZgetLuaDeviceDriverDefinition(int id) const;

    /** The id of the custom driver with that signature, or 0. */
    int ZfindLuaDriverBySignature(const juce::String& signature) const;

    /** The drivers not marked removed, ascending. */
    void ZgetInstalledLuaDriverIDs(juce::Array<int>& ids) const;
    /** The drivers whose cache file is valid, in the library's order. */
    void ZgetCachedLuaDriverIDs(juce::Array<int>& ids) const;
    /** The official drivers whose cache file is not valid, in the library's order. */
    void ZgetUncachedOfficialLuaDrivers(juce::Array<int>& ids) const;

    /** Marks the driver and its device definition removed; true when both exist. */
    bool ZmarkLuaDriverRemoved(int id);

    /** Reads the official list into the driver library and the Tolven device library (existing
        drivers are re-read in place) and keeps its DRIVER_FILE_VERSION in the settings. True when
        the file is missing (logged) or read; false when it cannot be parsed. Called from another
        thread (the version checker), it hands the reload to the message thread and returns true. */
    bool ZloadLuaOfficalDriverListFromFile();

    /** Re-installs every driver whose cache file is valid. False when any failed. */
    bool ZloadCachedLuaDrivers(juce::String& report);

    /** Installs the driver's cache file into both libraries; a custom driver's id goes into the
        settings' installed drivers. False when either install failed. */
    bool ZloadLuaDriverFromCache(int id, juce::String& report);

    /** Takes in a finished download of a driver's cache file (its name, "Lua_<id>.xml"): the
        driver is no longer pending; after a failed download the file is removed (a refused archive
        may have been unpacked in part, and the driver was not installed before); a valid file is
        installed, and one that does not install is removed too. The cache file alone then decides
        whether the driver counts as installed. The driver's id, or 0 when no driver has that file
        name. Message thread. */
    int ZtakeDownloadedLuaDriver(const juce::String& cacheFileName, bool success);

    /** Installs the cache files of the ids into both libraries. False when any failed. */
    bool ZloadInstalledLuaDriversFromCache(const juce::Array<int>& ids, juce::String& report);

    /** The start-up sequence: the official list, the cached drivers, then the user's installed
        drivers; a failed step shows the report so far in the warning box. */
    void ZloadLuaDriversAtStartup();

    /** The path of the official list. */
    static juce::String ZgetLuaOfficalDriverListPath();

private:
    ZIODefinitionLibrary ioLibrary;
    ZLinkDefinitionLibrary linkLibrary;
    ZDeviceModelDefinitionLibrary deviceModelLibrary;
    ZDeviceProcessorDefinitionLibrary deviceProcessorLibrary;
    ZIOBoardDefinitionLibrary ioBoardLibrary;
    ZControlDefinitionLibrary controlLibrary;
    ZContainerDefinitionLibrary containerLibrary;
    ZEditorDefinitionLibrary editorLibrary;
    ZMiniPanelDefinitionLibrary miniPanelLibrary;
    ZAWDSPDefinitionLibrary awDSPLibrary;
    ZAWSuperModuleDefinitionLibrary awSuperModuleLibrary;
    ZDSPDefinitionLibrary dspLibrary;
    ZCTLDefinitionLibrary ctlLibrary;
    ZSystemComponentDefinitionLibrary systemComponentLibrary;
    ZQuarvineDeviceDefinitionLibrary quarvineDeviceLibrary;
    ZTolvenDeviceDefinitionLibrary tolvenDeviceLibrary;
    ZControlDefinitionLibrary thirdPartyControlLibrary;
    ZControlDefinitionLibrary genericControlLibrary;
    ZGenericProtocolDefinitionLibrary genericProtocolLibrary;
    ZLuaDeviceDriverDefinitionLibrary luaDriverLibrary;

    std::array<ZObjectDefinitionLibrary*, numMembers> members;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDefinitionLibraryManager)
};
