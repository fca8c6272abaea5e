#pragma once

#include "app/ZApplicationFonts.h"
#include "app/ZProgramVersion.h"
#include "physical/ZQuarvineDeviceID.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/** The one process-wide settings record: the user's persistent choices kept in "Settings.xml"
    (element SYSTEM_SETTINGS in the application data folder) and values that live for one run
    (names, folders, the program's own device identity, switches).

    Zget() returns the record after its one-time initialisation with defaults. Every value is
    guarded by the record's lock, so any thread may read or set it. Any thread may save: a save
    writes under the lock, so two threads never write Settings.xml at once and its result tells
    whether the file was written. Settings.xml and SystemDevice.xml are written to
    a temporary file and renamed over the target, so a save that is cut short never leaves a
    broken file.
*/
class ZSystemSettings
{
public:
    /** The settings, initialised with their defaults on first use. */
    static ZSystemSettings& Zget();

    static constexpr const char* defaultApplicationName = "Tolven";
    static constexpr const char* defaultProductTitle = "Zanvor Designer";
    static constexpr const char* programVersion = ZprogramVersion;

    static constexpr int numLanguages = 7;
    static constexpr int numRecentProjects = 10;
    static constexpr int numRegions = 8;
    static constexpr int numFontSizes = 6;
    static constexpr int numTrees = 9;

    /** The component library trees whose open state is saved, in the order written. */
    enum Tree
    {
        treeSystemQuarvineBrand = 0,
        treeSystemQuarvineType,
        treeSystemTolvenBrand,
        treeSystemTolvenType,
        treeSystemZ2Brand,
        treeSystemZ2Type,
        treeDSP,
        treeControl,
        treeCTL
    };

    //==============================================================================
    /** Applies the initial values and sets the text tables to LANGUAGE. Runs on the first Zget();
        later calls start over. Releases the own identity. */
    void ZinitDefaults();

    /** Sets the application's names, finds or creates the application data folder and its
        "FirmwareCache", "DSPDesignTemplate" and "LuaDriverCache" sub-folders, reads Settings.xml
        and sets the text tables to its LANGUAGE. True on a first run: nothing existed at the
        application data folder path. */
    bool ZinitApplication(const juce::String& applicationName, const juce::String& productTitle);

    /** Reads Settings.xml. False (the values stay) when there is no file, it does not parse or it
        has no SYSTEM_SETTINGS element. */
    bool ZloadSettingsFile();

    /** Applies the attributes of a SYSTEM_SETTINGS element; absent keys take their "missing"
        values. A LANGUAGE, REGION or FONT_SIZE outside its range is logged and refused. */
    bool ZreadSettings(const juce::XmlElement& element);

    /** Writes the attributes, " KEY=\"value\"" each, in the file's order; false when a write fails. */
    bool ZwriteSettings(juce::OutputStream& stream) const;

    /** Writes Settings.xml, on the calling thread under the settings lock: true only when the file
        is written and in place (the dirty flag is then cleared); a failure is logged. */
    bool ZsaveSettingsFile();

    juce::File ZgetSettingsFile() const;

    //==============================================================================
    /** Makes identity the program's own identity and fills it from "SystemDevice.xml" (or the
        embedded default), then sets its address, its MAC and id from macText, its version, and
        remembers both texts in LAST_USED_IP and LAST_USED_MAC (saving the settings). */
    void ZloadSystemDevice(ZQuarvineDeviceID::Ptr identity, const juce::String& macText,
                           const juce::String& addressText, const juce::StringArray& interfaceAddresses);

    /** Writes "SystemDevice.xml" from the own identity; false when there is none or a write failed. */
    bool ZsaveSystemDevice();

    /** The own identity (null before start-up state 1 and after shutdown). Any thread. */
    ZQuarvineDeviceID::Ptr ZgetOwnDeviceID() const;
    void ZreleaseOwnDeviceID();

    juce::File ZgetSystemDeviceFile() const;

    //==============================================================================
    /** The application data folder, without a trailing separator. Any thread. */
    juce::String ZgetApplicationDataFolder() const;
    juce::String ZgetFirmwareCacheFolder() const;
    juce::String ZgetDesignTemplateFolder() const;
    juce::String ZgetLuaDriverCacheFolder() const;

    juce::String ZgetApplicationName() const;
    juce::String ZgetProductTitle() const;
    juce::String ZgetVersion() const;

    //==============================================================================
    // Persistent keys. Every setter marks the settings dirty; the ones that say so also save.

    int ZgetLanguage() const;
    /** Sets LANGUAGE and, unless textsAtNextStart, the three text tables; false (nothing changes)
        outside 0..6. The preferences leave the texts until the next start: a window built in the
        old language would otherwise mix both. */
    bool ZsetLanguage(int slot, bool textsAtNextStart = false);

    int ZgetRegion() const;
    /** False (nothing changes) outside 0..7. */
    bool ZsetRegion(int region);

    bool ZisSuperUser() const;
    bool ZisFactoryMode() const;

    bool ZgetDisplayStartup() const;
    void ZsetDisplayStartup(bool display);
    bool ZgetSkipDante() const;
    void ZsetSkipDante(bool skip);

    /** LOG_TO_FILE. Any thread may read it without waiting. */
    bool ZgetLogToFile() const noexcept { return logToFile.load(); }
    void ZsetLogToFile(bool shouldLog);

    bool ZgetLogDSPDebug() const;
    void ZsetLogDSPDebug(bool debug);

    juce::String ZgetLastUsedIP() const;
    void ZsetLastUsedIP(const juce::String& address);
    juce::String ZgetLastUsedMAC() const;
    void ZsetLastUsedMAC(const juce::String& mac);

    int ZgetLastControlWidth() const;
    void ZsetLastControlWidth(int width);
    int ZgetLastControlHeight() const;
    void ZsetLastControlHeight(int height);
    int ZgetEulaVersion() const;
    void ZsetEulaVersion(int version);
    int ZgetEditingSimplifyCount() const;
    void ZsetEditingSimplifyCount(int count);

    /** OFFLINE_TORANCE: network timer ticks added to each proxy's on-line countdown. */
    int ZgetOfflineTolerance() const;
    void ZsetOfflineTolerance(int ticks);
    bool ZgetFullParamRead() const;
    void ZsetFullParamRead(bool fullRead);
    int ZgetDSPPeriodicRead() const;
    void ZsetDSPPeriodicRead(int value);
    int ZgetDSP3rdPartyPeriodicRead() const;
    void ZsetDSP3rdPartyPeriodicRead(int seconds);

    /** SELECTED_FONT_n and FONT_SIZE_n of a language slot (empty and 1 outside 0..6), and of the
        current LANGUAGE. */
    juce::String ZgetSelectedFontOf(int slot) const;
    int ZgetFontSizeOf(int slot) const;
    juce::String ZgetSelectedFont() const;
    int ZgetFontSize() const;

    /** Stores a non-empty font name that differs from the slot's and marks the settings; true when
        stored. For the current language with a look-and-feel handed over, the look-and-feel takes
        the name first: a font it does not have is logged, and neither used nor stored, so the file
        never keeps a name that draws nothing. Message thread when a look-and-feel is handed over. */
    bool ZsetSelectedFontOf(int slot, const juce::String& typefaceName);

    /** Stores a font-size index (0 to 5) that differs from the slot's, marks the settings and, for
        the current language, hands it to the look-and-feel; true when stored. */
    bool ZsetFontSizeOf(int slot, int index);

    /** Goes back to the look-and-feel's preferred font of the current language and stores its name
        and size index; false when there is no look-and-feel or none of its candidates is installed. */
    bool ZusePreferredFont();

    /** Hands over the application look-and-feel's font operations (null: none; the font setters then
        only store) and applies the stored font and size of the current language to them: a stored
        name it lacks gives way to the preferred font, whose name is stored; without a stored name the
        preferred font's name and size index are stored. The caller keeps ownership and hands null
        before the look-and-feel goes. Message thread. */
    void ZsetApplicationFonts(ZApplicationFonts* fonts);

    /** RECENT_0 (newest) to RECENT_9; empty outside. */
    juce::String ZgetRecentProject(int index) const;
    juce::StringArray ZgetRecentProjects() const;
    /** Puts the path first; it stands at most once and at most ten paths stay. Saves. */
    void ZaddRecentProject(const juce::String& path);

    bool ZgetDisplayNewVersionMessage() const;
    void ZsetDisplayNewVersionMessage(bool display);
    juce::String ZgetLastDetectedSoftwareVersion() const;
    void ZsetLastDetectedSoftwareVersion(const juce::String& version);

    /** LAST_DETECTED_HELP_VERSION_n (empty outside 0..6). */
    juce::String ZgetLastDetectedHelpVersionOf(int slot) const;
    void ZsetLastDetectedHelpVersionOf(int slot, const juce::String& version);
    /** LAST_DETECTED_HELP_VERSION_<LANGUAGE> becomes the help version the version check reported. */
    void ZsetHelpVersionInstalled();

    juce::Array<int> ZgetInstalledDrivers() const;
    /** Appends the id when absent; saves. */
    void ZaddInstalledDriver(int driverID);
    /** Removes every occurrence; saves. */
    void ZremoveInstalledDriver(int driverID);

    bool ZgetAdvanceProperty() const;
    void ZsetAdvanceProperty(bool show);

    /** DEVICE_CA_FILE: a PEM file of authorities trusted for HTTPS peers besides the system's
        store, so that devices with certificates of a site authority can be verified. Empty: the
        system's store alone. */
    juce::String ZgetDeviceCAFile() const;
    void ZsetDeviceCAFile(const juce::String& path);

    /** KELBRANDOR_ADMIN_PASSWORD: the password of the administrator account the program logs on to
        Kelbrandor devices with. Written to Settings.xml only when it differs from the devices'
        factory password, and then the file is private to the user (mode 0600). Never logged. */
    static constexpr const char* defaultKelbrandorAdminPassword = "mortavin";
    juce::String ZgetKelbrandorAdminPassword() const;
    void ZsetKelbrandorAdminPassword(const juce::String& password);

    /** The saved open state of a component library tree (empty outside the enum). */
    juce::String ZgetTreeState(int tree) const;
    void ZsetTreeState(int tree, const juce::String& state);

    //==============================================================================
    // Values of one run, never saved

    bool ZisDirty() const;
    void ZsetDirty();

    bool ZisNoNetwork() const;
    void ZsetNoNetwork(bool noNetwork);

    juce::StringArray ZgetNetworkInterfaceAddresses() const;
    void ZsetNetworkInterfaceAddresses(const juce::StringArray& addresses);

    bool ZisWebViewEnabled() const;
    bool ZgetAdvancedManagement() const;
    void ZsetAdvancedManagement(bool on);
    bool ZgetWidgetLayout() const;

    /** The folder file choosers start in: the user's home folder at start. */
    juce::String ZgetLastFolder() const;
    void ZsetLastFolder(const juce::String& folder);

    /** Set by the version check when the help file is missing or outdated. Any thread. */
    bool ZisHelpUpdatePending() const;
    juce::String ZgetHelpVersion() const;
    void ZsetHelpUpdate(bool pending, const juce::String& helpVersion);

    juce::String ZgetLuaDriverListVersion() const;
    void ZsetLuaDriverListVersion(const juce::String& version);

private:
    ZSystemSettings() = default;

    /** The persistent keys, copied as one value when the file is written. */
    struct Values
    {
        int language = 0;
        int region = 1;
        bool superUser = false, factoryMode = false, displayStartup = true, skipDante = false,
             logDSPDebug = false;
        juce::String lastUsedIP, lastUsedMAC;
        int lastControlWidth = 0, lastControlHeight = 0, eulaVersion = 0, editingSimplifyCount = 0;
        int offlineTolerance = 3;
        bool fullParamRead = true;
        int dspPeriodicRead = 0, dsp3rdPartyPeriodicRead = 5;
        juce::String selectedFonts[numLanguages];
        int fontSizes[numLanguages] = { 1, 1, 1, 1, 1, 1, 1 };
        juce::String recentProjects[numRecentProjects];
        bool displayNewVersionMessage = true;
        juce::String lastDetectedSoftwareVersion;
        juce::String lastDetectedHelpVersions[numLanguages];
        juce::Array<int> installedDrivers;
        bool advanceProperty = false;
        juce::String treeStates[numTrees];
        juce::String deviceCAFile;
        juce::String kelbrandorAdminPassword = defaultKelbrandorAdminPassword;
    };

    void setApplicationDataFolder(const juce::String& path);
    void setAndMarkDirty(const std::function<void(Values&)>& change);
    ZApplicationFonts* fontsOfLanguage(int slot) const;

    mutable ZCriticalSection lock;
    Values values;
    std::atomic<bool> logToFile { false };

    mutable ZCriticalSection folderLock;
    juce::String applicationDataFolder;

    juce::String applicationName, productTitle, version;
    ZQuarvineDeviceID::Ptr ownIdentity;
    juce::StringArray interfaceAddresses;
    bool dirty = false;
    bool noNetwork = false;
    bool webViewEnabled = false;
    bool advancedManagement = false;
    bool widgetLayout = true;
    juce::String lastFolder;
    bool helpUpdatePending = false;
    juce::String helpVersion;
    juce::String luaDriverListVersion;
    ZApplicationFonts* applicationFonts = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ZSystemSettings)
};
