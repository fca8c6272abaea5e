#include "app/ZSystemSettings.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZNumberReading.h"
#include "app/ZSettingsKeys.h"
#include "app/ZUpdateServerSetting.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "physical/ZDeviceIDAttributes.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "platform/ZUserFolders.h"
#include "text/ZTextLookup.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace
{
namespace K = ZSettingsXML;

juce::String applicationDataFolderFor(const juce::String& applicationName)
{
    return ZgetUserAppDataFolder().getChildFile(applicationName).getChildFile(applicationName).getFullPathName();
}

bool isValidSlot(int slot) noexcept
{
    return slot >= 0 && slot < ZSystemSettings::numLanguages;
}

/** An integer key that indexes a table: a value outside [0, count) is logged and replaced. */
int readIndex(const juce::XmlElement& element, const char* key, int count, int missingValue)
{
    if (! element.hasAttribute(key))
        return missingValue;

    const auto value = ZreadInteger(element.getStringAttribute(key), key);
    if (value >= 0 && value < count)
        return static_cast<int>(value);

    ZwriteLogString(ZLOG_WARNING, "ZSystemSettings::ZreadSettings: " + juce::String(key) + " out of range: "
                                      + juce::String(value));
    return missingValue;
}

juce::Array<int> parseDriverList(const juce::String& text)
{
    juce::Array<int> ids;
    for (const auto& token : juce::StringArray::fromTokens(text, " \n\r\t", ""))
        if (token.isNotEmpty())
            ids.add((int) ZreadInteger(token, K::installedDrivers, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return ids;
}

/** Parses a framed XML text; null (logged) when it does not parse. */
void readDeviceElements(const juce::XmlElement& root, ZDeviceID& identity)
{
    for (const auto* child : root.getChildWithTagNameIterator(ZDeviceXML::device))
        identity.ZloadXML(*child);
}

bool createWhenNothingExists(const juce::File& folder)
{
    return folder.exists() || folder.createDirectory().wasOk();
}

struct UpdateServer
{
    ZCriticalSection lock;
    juce::String value; // guarded by lock
};

UpdateServer& updateServer()
{
    static UpdateServer setting;
    return setting;
}
} // namespace

juce::String ZgetUpdateServerSetting()
{
    const ZScopedLock sl(updateServer().lock);
    return updateServer().value;
}

void ZsetUpdateServerSetting(const juce::String& server)
{
    const ZScopedLock sl(updateServer().lock);
    updateServer().value = server;
}

//==============================================================================
ZSystemSettings& ZSystemSettings::Zget()
{
    static ZSystemSettings settings;
    static std::once_flag initialised;
    std::call_once(initialised, [] { settings.ZinitDefaults(); });
    return settings;
}

void ZSystemSettings::ZinitDefaults()
{
    ZsetUpdateServerSetting({});
    {
        const ZScopedLock sl(lock);
        values = Values();
        applicationName = defaultApplicationName;
        productTitle = defaultProductTitle;
        version = programVersion;
        ownIdentity = nullptr;
        interfaceAddresses.clear();
        dirty = false;
        noNetwork = false;
        webViewEnabled = false;
        advancedManagement = false;
        widgetLayout = true;
        lastFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
        helpUpdatePending = false;
        helpVersion.clear();
        luaDriverListVersion.clear();
        logToFile = false;
    }

    ZsetLogWriting(false);
    setApplicationDataFolder(applicationDataFolderFor(defaultApplicationName));
    ZsetTextLanguage(ZgetLanguage());
}

bool ZSystemSettings::ZinitApplication(const juce::String& newApplicationName, const juce::String& newProductTitle)
{
    {
        const ZScopedLock sl(lock);
        applicationName = newApplicationName;
        productTitle = newProductTitle;
        webViewEnabled = false;
        dirty = false;
        values.superUser = false;
        values.factoryMode = false;
        widgetLayout = true;
    }

    const juce::File folder(applicationDataFolderFor(newApplicationName));
    setApplicationDataFolder(folder.getFullPathName());

    // A file standing where the folder belongs also counts as "not a first run"; creating
    // anything inside it then fails, and later writes report their own failures.
    const bool firstRun = ! folder.exists();
    if (firstRun)
        folder.createDirectory();

    if (folder.isDirectory())
        for (const char* child : { ZApplicationFolders::firmwareCache, ZApplicationFolders::designTemplates,
                                   ZApplicationFolders::luaDriverCache })
            createWhenNothingExists(folder.getChildFile(child));

    ZloadSettingsFile();
    {
        const ZScopedLock sl(lock);
        dirty = false;
    }

    ZsetTextLanguage(ZgetLanguage());
    return firstRun;
}

juce::File ZSystemSettings::ZgetSettingsFile() const
{
    return juce::File(ZgetApplicationDataFolder() + "/" + K::fileName);
}

bool ZSystemSettings::ZloadSettingsFile()
{
    const auto file = ZgetSettingsFile();
    if (! file.exists())
        return false;

    const auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr)
    {
        ZwriteLogString(ZLOG_WARNING, "ZSystemSettings::ZloadSettingsFile: Cannot parse " + file.getFullPathName());
        return false;
    }

    const auto* element = document->getChildByName(K::element);
    if (element == nullptr)
    {
        ZwriteLogString(ZLOG_WARNING, "ZSystemSettings::ZloadSettingsFile: No SYSTEM_SETTINGS in "
                                          + file.getFullPathName());
        return false;
    }

    return ZreadSettings(*element);
}

bool ZSystemSettings::ZreadSettings(const juce::XmlElement& element)
{
    Values v;
    const auto text = [&element](const char* key) { return element.getStringAttribute(key); };
    const auto flag = [&element](const char* key) { return ZxmlToBool(element.getStringAttribute(key)); };
    const auto number = [&element](const char* key, int missing) { return ZreadIntAttribute(element, key, missing); };

    v.language = readIndex(element, K::language, numLanguages, 0);
    v.region = readIndex(element, K::region, numRegions, 0);
    v.superUser = flag(K::superUser);
    v.factoryMode = flag(K::factoryMode);
    v.displayStartup = flag(K::displayStartup);
    v.skipDante = flag(K::skipDante);
    const bool shouldLog = flag(K::logToFile);
    v.logDSPDebug = flag(K::logDSPDebug);
    v.lastUsedIP = text(K::lastUsedIP);
    v.lastUsedMAC = text(K::lastUsedMAC);
    v.lastControlWidth = number(K::lastControlWidth, 0);
    v.lastControlHeight = number(K::lastControlHeight, 0);
    v.eulaVersion = number(K::eulaVersion, 0);
    v.editingSimplifyCount = number(K::editingSimplifyCount, 0);
    v.offlineTolerance = number(K::offlineTolerance, 3);
    v.fullParamRead = flag(K::fullParamRead);
    v.dspPeriodicRead = number(K::dspPeriodicRead, 0);
    v.dsp3rdPartyPeriodicRead = number(K::dsp3rdPartyPeriodicRead, 5);

    for (int slot = 0; slot < numLanguages; ++slot)
    {
        const auto suffix = juce::String(slot);
        v.selectedFonts[slot] = element.getStringAttribute(K::selectedFontPrefix + suffix);
        v.fontSizes[slot] = readIndex(element, (K::fontSizePrefix + suffix).toRawUTF8(), numFontSizes, 1);
    }

    for (int i = 0; i < numRecentProjects; ++i)
        v.recentProjects[i] = element.getStringAttribute(K::recentPrefix + juce::String(i));

    v.displayNewVersionMessage = flag(K::displayNewVersionMessage);
    v.lastDetectedSoftwareVersion = text(K::lastDetectedSoftwareVersion);
    for (int slot = 0; slot < numLanguages; ++slot)
        v.lastDetectedHelpVersions[slot] = element.getStringAttribute(K::lastDetectedHelpVersionPrefix
                                                                      + juce::String(slot));

    v.installedDrivers = parseDriverList(text(K::installedDrivers));
    v.advanceProperty = flag(K::advanceProperty);

    // Read in the file's order, except that CTL_TREE comes before CONTROL_TREE.
    for (int tree : { 0, 1, 2, 3, 4, 5, 6, 8, 7 })
        v.treeStates[tree] = element.getStringAttribute(K::treeKeys[tree]);
    v.deviceCAFile = text(K::deviceCAFile);
    ZsetUpdateServerSetting(text(K::updateServer));
    v.kelbrandorAdminPassword = element.getStringAttribute(K::kelbrandorAdminPassword, defaultKelbrandorAdminPassword);

    {
        const ZScopedLock sl(lock);
        values = v;
        logToFile = shouldLog;
        dirty = false;
    }

    ZsetLogWriting(shouldLog);

    ZsetTextLanguage(v.language);
    return true;
}

bool ZSystemSettings::ZwriteSettings(juce::OutputStream& stream) const
{
    Values v;
    {
        const ZScopedLock sl(lock);
        v = values;
    }

    juce::String text;
    text << ZxmlAttribute(K::language, v.language) << ZxmlAttribute(K::region, v.region)
         << ZxmlAttribute(K::superUser, v.superUser) << ZxmlAttribute(K::factoryMode, v.factoryMode)
         << ZxmlAttribute(K::displayStartup, v.displayStartup) << ZxmlAttribute(K::skipDante, v.skipDante)
         << ZxmlAttribute(K::logToFile, logToFile.load()) << ZxmlAttribute(K::logDSPDebug, v.logDSPDebug)
         << ZxmlAttribute(K::lastUsedIP, v.lastUsedIP) << ZxmlAttribute(K::lastUsedMAC, v.lastUsedMAC)
         << ZxmlAttribute(K::lastControlWidth, v.lastControlWidth)
         << ZxmlAttribute(K::lastControlHeight, v.lastControlHeight) << ZxmlAttribute(K::eulaVersion, v.eulaVersion)
         << ZxmlAttribute(K::editingSimplifyCount, v.editingSimplifyCount)
         << ZxmlAttribute(K::offlineTolerance, v.offlineTolerance) << ZxmlAttribute(K::fullParamRead, v.fullParamRead)
         << ZxmlAttribute(K::dspPeriodicRead, v.dspPeriodicRead)
         << ZxmlAttribute(K::dsp3rdPartyPeriodicRead, v.dsp3rdPartyPeriodicRead);

    for (int slot = 0; slot < numLanguages; ++slot)
        if (v.selectedFonts[slot].isNotEmpty())
        {
            const auto suffix = juce::String(slot);
            text << ZxmlAttribute((K::selectedFontPrefix + suffix).toRawUTF8(), v.selectedFonts[slot])
                 << ZxmlAttribute((K::fontSizePrefix + suffix).toRawUTF8(), v.fontSizes[slot]);
        }

    for (int i = 0; i < numRecentProjects; ++i)
        if (v.recentProjects[i].isNotEmpty())
            text << ZxmlAttribute((K::recentPrefix + juce::String(i)).toRawUTF8(), v.recentProjects[i]);

    text << ZxmlAttribute(K::displayNewVersionMessage, v.displayNewVersionMessage)
         << ZxmlAttribute(K::lastDetectedSoftwareVersion, v.lastDetectedSoftwareVersion);

    for (int slot = 0; slot < numLanguages; ++slot)
        text << ZxmlAttribute((K::lastDetectedHelpVersionPrefix + juce::String(slot)).toRawUTF8(),
                              v.lastDetectedHelpVersions[slot]);

    juce::StringArray drivers;
    for (int id : v.installedDrivers)
        drivers.add(juce::String(id));
    text << ZxmlAttribute(K::installedDrivers, drivers.joinIntoString(" "))
         << ZxmlAttribute(K::advanceProperty, v.advanceProperty);

    for (int tree = 0; tree < numTrees; ++tree)
        text << ZxmlAttribute(K::treeKeys[tree], v.treeStates[tree]);
    text << ZxmlAttribute(K::deviceCAFile, v.deviceCAFile);
    if (const auto server = ZgetUpdateServerSetting(); server.isNotEmpty())
        text << ZxmlAttribute(K::updateServer, server);
    if (v.kelbrandorAdminPassword != defaultKelbrandorAdminPassword)
        text << ZxmlAttribute(K::kelbrandorAdminPassword, v.kelbrandorAdminPassword);

    return ZwriteText(text, stream);
}

bool ZSystemSettings::ZsaveSettingsFile()
{
    // The lock is held from the snapshot of the values to the rename: saves from several threads
    // follow one another, a later save never loses to an earlier one, and no change made during a
    // save is marked as written by it.
    const ZScopedLock sl(lock);

    // A file that holds a password is the user's alone.
    const bool holdsPassword = values.kelbrandorAdminPassword != defaultKelbrandorAdminPassword;
    ZSafeFileWriter writer(ZgetSettingsFile(),
                           holdsPassword ? ZSafeFileWriter::privateFile : ZSafeFileWriter::normalFile);
    if (! writer.ZisOpen())
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSettingsFile: Error creating temp file");
        return false;
    }

    auto& out = writer.ZgetStream();
    if (! ZwriteXMLFileHeader(out, ZXML_TYPE_PROJECT))
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSettingsFile: Error writing header");
        return false;
    }

    const bool bodyWritten = ZwriteText(juce::String("\n<") + K::element, out) && ZwriteSettings(out)
                             && ZwriteText(">", out) && ZwriteText(juce::String("\n</") + K::element + ">\n", out);
    if (! bodyWritten)
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSettingsFile: Error writing settings");
        return false;
    }

    if (! ZwriteXMLFileFooter(out))
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSettingsFile: Error writing footer");
        return false;
    }

    if (! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSettingsFile: Error copying temp file");
        return false;
    }

    dirty = false;
    return true;
}

//==============================================================================
juce::File ZSystemSettings::ZgetSystemDeviceFile() const
{
    return juce::File(ZgetApplicationDataFolder() + "/" + ZApplicationFolders::systemDeviceFile);
}

void ZSystemSettings::ZloadSystemDevice(ZQuarvineDeviceID::Ptr identity, const juce::String& macText,
                                        const juce::String& addressText, const juce::StringArray& addresses)
{
    if (identity == nullptr)
        return;

    {
        const ZScopedLock sl(lock);
        ownIdentity = identity;
        interfaceAddresses = addresses;
    }

    const auto file = ZgetSystemDeviceFile();
    std::unique_ptr<juce::XmlElement> stored;
    if (file.existsAsFile())
    {
        stored = ZXMLReader::ZreadXMLFile(file);
        if (stored == nullptr)
            ZwriteLogString(ZLOG_WARNING, "ZSystemSettings::ZloadSystemDevice: Cannot parse " + file.getFullPathName()
                                              + "; the default device record is used");
    }

    const auto defaultDocument = ZparseNamedResourceXML("SystemDevice_xml");

    if (stored != nullptr)
    {
        readDeviceElements(*stored, *identity);

        juce::String defaultModel;
        if (defaultDocument != nullptr)
            if (const auto* device = defaultDocument->getChildByName(ZDeviceXML::device))
                defaultModel = device->getStringAttribute(ZDeviceXML::modelName);

        if (defaultModel.isNotEmpty() && defaultModel != identity->ZgetModelName())
        {
            identity->ZsetModelName(defaultModel);
            ZsaveSystemDevice();
        }
    }
    else if (defaultDocument != nullptr)
    {
        readDeviceElements(*defaultDocument, *identity);
    }

    std::uint8_t address[4] = {};
    ZparseIPText(addressText, address); // an empty or malformed text leaves 0.0.0.0: no address
    identity->ZsetIPAddress(address);

    if (macText.isNotEmpty())
    {
        std::uint8_t mac[6] = {};
        if (ZparseMACText(macText, mac))
        {
            identity->ZsetMacAddress(mac);
            identity->ZsetDeviceID64(ZmacToInt64(mac));
        }
        else
        {
            ZwriteLogString(ZLOG_WARNING, "ZSystemSettings::ZloadSystemDevice: Invalid MAC text " + macText.quoted());
        }
    }

    identity->ZsetVersion(ZgetVersion());

    {
        const ZScopedLock sl(lock);
        values.lastUsedIP = addressText;
        values.lastUsedMAC = macText;
        dirty = true;
    }
    ZsaveSettingsFile();
}

bool ZSystemSettings::ZsaveSystemDevice()
{
    ZASSERT_MESSAGE_THREAD();
    const auto identity = ZgetOwnDeviceID();
    if (identity == nullptr)
        return false;

    ZSafeFileWriter writer(ZgetSystemDeviceFile());
    auto& out = writer.ZgetStream();
    const bool written = writer.ZisOpen() && ZwriteXMLFileHeader(out, ZXML_TYPE_PROJECT)
                         && ZwriteText(juce::String("\n<") + ZDeviceXML::device, out)
                         && identity->ZwriteXMLAttributes(out) && ZwriteText(">", out)
                         && ZwriteText(juce::String("\n</") + ZDeviceXML::device + ">\n", out)
                         && ZwriteXMLFileFooter(out);

    if (! written || ! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemSettings::ZsaveSystemDevice: Error writing SystemDevice.xml");
        return false;
    }
    return true;
}

ZQuarvineDeviceID::Ptr ZSystemSettings::ZgetOwnDeviceID() const
{
    const ZScopedLock sl(lock);
    return ownIdentity;
}

void ZSystemSettings::ZreleaseOwnDeviceID()
{
    ZQuarvineDeviceID::Ptr released;
    const ZScopedLock sl(lock);
    released = std::move(ownIdentity);
}

//==============================================================================
juce::String ZSystemSettings::ZgetApplicationDataFolder() const
{
    const ZScopedLock sl(folderLock);
    return applicationDataFolder;
}

void ZSystemSettings::setApplicationDataFolder(const juce::String& path)
{
    {
        const ZScopedLock sl(folderLock);
        applicationDataFolder = path;
    }

    ZsetLogFolder(path);
}

juce::String ZSystemSettings::ZgetFirmwareCacheFolder() const
{
    return ZgetApplicationDataFolder() + "/" + ZApplicationFolders::firmwareCache;
}

juce::String ZSystemSettings::ZgetDesignTemplateFolder() const
{
    return ZgetApplicationDataFolder() + "/" + ZApplicationFolders::designTemplates;
}

juce::String ZSystemSettings::ZgetLuaDriverCacheFolder() const
{
    return ZgetApplicationDataFolder() + "/" + ZApplicationFolders::luaDriverCache;
}

juce::String ZSystemSettings::ZgetApplicationName() const
{
    const ZScopedLock sl(lock);
    return applicationName;
}

juce::String ZSystemSettings::ZgetProductTitle() const
{
    const ZScopedLock sl(lock);
    return productTitle;
}

juce::String ZSystemSettings::ZgetVersion() const
{
    const ZScopedLock sl(lock);
    return version;
}

//==============================================================================
void ZSystemSettings::setAndMarkDirty(const std::function<void(Values&)>& change)
{
    const ZScopedLock sl(lock);
    change(values);
    dirty = true;
}

int ZSystemSettings::ZgetLanguage() const
{
    const ZScopedLock sl(lock);
    return values.language;
}

bool ZSystemSettings::ZsetLanguage(int slot, bool textsAtNextStart)
{
    if (! isValidSlot(slot))
        return false;

    setAndMarkDirty([slot](Values& v) { v.language = slot; });
    if (! textsAtNextStart)
        ZsetTextLanguage(slot);
    return true;
}

int ZSystemSettings::ZgetRegion() const
{
    const ZScopedLock sl(lock);
    return values.region;
}

bool ZSystemSettings::ZsetRegion(int region)
{
    if (region < 0 || region >= numRegions)
        return false;
    setAndMarkDirty([region](Values& v) { v.region = region; });
    return true;
}

bool ZSystemSettings::ZisSuperUser() const
{
    const ZScopedLock sl(lock);
    return values.superUser;
}

bool ZSystemSettings::ZisFactoryMode() const
{
    const ZScopedLock sl(lock);
    return values.factoryMode;
}

#define Z_SETTINGS_VALUE(Type, getter, setter, member)                                                                 \
    Type ZSystemSettings::getter() const                                                                               \
    {                                                                                                                  \
        const ZScopedLock sl(lock);                                                                                    \
        return values.member;                                                                                          \
    }                                                                                                                  \
    void ZSystemSettings::setter(Type value)                                                                           \
    {                                                                                                                  \
        setAndMarkDirty([&value](Values& v) { v.member = value; });                                                    \
    }

Z_SETTINGS_VALUE(bool, ZgetDisplayStartup, ZsetDisplayStartup, displayStartup)
Z_SETTINGS_VALUE(bool, ZgetSkipDante, ZsetSkipDante, skipDante)
Z_SETTINGS_VALUE(bool, ZgetLogDSPDebug, ZsetLogDSPDebug, logDSPDebug)
Z_SETTINGS_VALUE(int, ZgetLastControlWidth, ZsetLastControlWidth, lastControlWidth)
Z_SETTINGS_VALUE(int, ZgetLastControlHeight, ZsetLastControlHeight, lastControlHeight)
Z_SETTINGS_VALUE(int, ZgetEulaVersion, ZsetEulaVersion, eulaVersion)
Z_SETTINGS_VALUE(int, ZgetEditingSimplifyCount, ZsetEditingSimplifyCount, editingSimplifyCount)
Z_SETTINGS_VALUE(int, ZgetOfflineTolerance, ZsetOfflineTolerance, offlineTolerance)
Z_SETTINGS_VALUE(bool, ZgetFullParamRead, ZsetFullParamRead, fullParamRead)
Z_SETTINGS_VALUE(int, ZgetDSPPeriodicRead, ZsetDSPPeriodicRead, dspPeriodicRead)
Z_SETTINGS_VALUE(int, ZgetDSP3rdPartyPeriodicRead, ZsetDSP3rdPartyPeriodicRead, dsp3rdPartyPeriodicRead)
Z_SETTINGS_VALUE(bool, ZgetDisplayNewVersionMessage, ZsetDisplayNewVersionMessage, displayNewVersionMessage)
Z_SETTINGS_VALUE(bool, ZgetAdvanceProperty, ZsetAdvanceProperty, advanceProperty)

#undef Z_SETTINGS_VALUE

void ZSystemSettings::ZsetLogToFile(bool shouldLog)
{
    {
        const ZScopedLock sl(lock);
        if (logToFile.exchange(shouldLog) != shouldLog)
            dirty = true;
    }

    ZsetLogWriting(shouldLog);
}

juce::String ZSystemSettings::ZgetDeviceCAFile() const
{
    const ZScopedLock sl(lock);
    return values.deviceCAFile;
}

void ZSystemSettings::ZsetDeviceCAFile(const juce::String& path)
{
    setAndMarkDirty([&path](Values& v) { v.deviceCAFile = path; });
}

juce::String ZSystemSettings::ZgetKelbrandorAdminPassword() const
{
    const ZScopedLock sl(lock);
    return values.kelbrandorAdminPassword;
}

void ZSystemSettings::ZsetKelbrandorAdminPassword(const juce::String& password)
{
    setAndMarkDirty([&password](Values& v) { v.kelbrandorAdminPassword = password; });
}

juce::String ZSystemSettings::ZgetLastUsedIP() const
{
    const ZScopedLock sl(lock);
    return values.lastUsedIP;
}

void ZSystemSettings::ZsetLastUsedIP(const juce::String& address)
{
    setAndMarkDirty([&address](Values& v) { v.lastUsedIP = address; });
}

juce::String ZSystemSettings::ZgetLastUsedMAC() const
{
    const ZScopedLock sl(lock);
    return values.lastUsedMAC;
}

void ZSystemSettings::ZsetLastUsedMAC(const juce::String& mac)
{
    setAndMarkDirty([&mac](Values& v) { v.lastUsedMAC = mac; });
}

juce::String ZSystemSettings::ZgetSelectedFontOf(int slot) const
{
    const ZScopedLock sl(lock);
    return isValidSlot(slot) ? values.selectedFonts[slot] : juce::String();
}

int ZSystemSettings::ZgetFontSizeOf(int slot) const
{
    const ZScopedLock sl(lock);
    return isValidSlot(slot) ? values.fontSizes[slot] : 1;
}

ZApplicationFonts* ZSystemSettings::fontsOfLanguage(int slot) const
{
    const ZScopedLock sl(lock);
    return slot == values.language ? applicationFonts : nullptr;
}

bool ZSystemSettings::ZsetSelectedFontOf(int slot, const juce::String& typefaceName)
{
    if (! isValidSlot(slot) || typefaceName.isEmpty() || typefaceName == ZgetSelectedFontOf(slot))
        return false;

    // Called without the settings lock: the look-and-feel reads the language back.
    if (auto* fonts = fontsOfLanguage(slot); fonts != nullptr && ! fonts->ZsetDefaultFontTypeFaceName(typefaceName))
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZSystemSettings::ZsetSelectedFontOf: Font not installed: " + typefaceName.quoted());
        return false;
    }

    setAndMarkDirty([slot, &typefaceName](Values& v) { v.selectedFonts[slot] = typefaceName; });
    return true;
}

bool ZSystemSettings::ZsetFontSizeOf(int slot, int index)
{
    if (! isValidSlot(slot) || index < 0 || index >= numFontSizes || index == ZgetFontSizeOf(slot))
        return false;

    setAndMarkDirty([slot, index](Values& v) { v.fontSizes[slot] = index; });
    if (auto* fonts = fontsOfLanguage(slot))
        fonts->ZsetFontSizeScale(index);
    return true;
}

bool ZSystemSettings::ZusePreferredFont()
{
    const int language = ZgetLanguage();
    auto* fonts = fontsOfLanguage(language);
    if (fonts == nullptr || ! fonts->zpickPerferredFonts())
        return false;

    const auto name = fonts->ZgetFontName();
    const int index = fonts->ZgetFontSizeIndex();
    setAndMarkDirty(
        [&](Values& v)
        {
            v.selectedFonts[language] = name;
            v.fontSizes[language] = index;
        });
    return true;
}

void ZSystemSettings::ZsetApplicationFonts(ZApplicationFonts* fonts)
{
    {
        const ZScopedLock sl(lock);
        applicationFonts = fonts;
    }
    if (fonts == nullptr)
        return;

    const int language = ZgetLanguage();
    const auto storedName = ZgetSelectedFontOf(language);
    if (storedName.isEmpty())
    {
        ZusePreferredFont();
        return;
    }

    if (storedName != fonts->ZgetFontName() && ! fonts->ZsetDefaultFontTypeFaceName(storedName))
    {
        // The name came from the file: it is only looked up, and gives way to the preferred font.
        ZwriteLogString(ZLOG_WARNING,
                        "ZSystemSettings::ZsetApplicationFonts: Stored font not installed: " + storedName.quoted());
        if (fonts->zpickPerferredFonts())
        {
            const auto picked = fonts->ZgetFontName();
            setAndMarkDirty([&](Values& v) { v.selectedFonts[language] = picked; });
        }
    }

    if (const int storedIndex = ZgetFontSizeOf(language); storedIndex != fonts->ZgetFontSizeIndex())
        fonts->ZsetFontSizeScale(storedIndex);
}

juce::String ZSystemSettings::ZgetSelectedFont() const
{
    const ZScopedLock sl(lock);
    return ZgetSelectedFontOf(values.language);
}

int ZSystemSettings::ZgetFontSize() const
{
    const ZScopedLock sl(lock);
    return ZgetFontSizeOf(values.language);
}

juce::String ZSystemSettings::ZgetRecentProject(int index) const
{
    const ZScopedLock sl(lock);
    return (index >= 0 && index < numRecentProjects) ? values.recentProjects[index] : juce::String();
}

juce::StringArray ZSystemSettings::ZgetRecentProjects() const
{
    const ZScopedLock sl(lock);
    juce::StringArray list;
    for (const auto& path : values.recentProjects)
        list.add(path);
    return list;
}

void ZSystemSettings::ZaddRecentProject(const juce::String& path)
{
    setAndMarkDirty([&path](Values& v) {
        // Shift down from the top until the slot that held the same path (which takes the moved
        // entry) or the last slot (whose entry drops out).
        juce::String moving = path;
        for (int i = 0; i < numRecentProjects; ++i)
        {
            const bool wasSame = v.recentProjects[i] == path;
            std::swap(moving, v.recentProjects[i]);
            if (wasSame)
                break;
        }
    });
    ZsaveSettingsFile();
}

juce::String ZSystemSettings::ZgetLastDetectedSoftwareVersion() const
{
    const ZScopedLock sl(lock);
    return values.lastDetectedSoftwareVersion;
}

void ZSystemSettings::ZsetLastDetectedSoftwareVersion(const juce::String& newVersion)
{
    setAndMarkDirty([&newVersion](Values& v) { v.lastDetectedSoftwareVersion = newVersion; });
}

juce::String ZSystemSettings::ZgetLastDetectedHelpVersionOf(int slot) const
{
    const ZScopedLock sl(lock);
    return isValidSlot(slot) ? values.lastDetectedHelpVersions[slot] : juce::String();
}

void ZSystemSettings::ZsetLastDetectedHelpVersionOf(int slot, const juce::String& newVersion)
{
    if (isValidSlot(slot))
        setAndMarkDirty([slot, &newVersion](Values& v) { v.lastDetectedHelpVersions[slot] = newVersion; });
}

void ZSystemSettings::ZsetHelpVersionInstalled()
{
    setAndMarkDirty([this](Values& v) { v.lastDetectedHelpVersions[v.language] = helpVersion; });
}

juce::Array<int> ZSystemSettings::ZgetInstalledDrivers() const
{
    const ZScopedLock sl(lock);
    return values.installedDrivers;
}

void ZSystemSettings::ZaddInstalledDriver(int driverID)
{
    setAndMarkDirty([driverID](Values& v) { v.installedDrivers.addIfNotAlreadyThere(driverID); });
    ZsaveSettingsFile();
}

void ZSystemSettings::ZremoveInstalledDriver(int driverID)
{
    setAndMarkDirty([driverID](Values& v) { v.installedDrivers.removeAllInstancesOf(driverID); });
    ZsaveSettingsFile();
}

juce::String ZSystemSettings::ZgetTreeState(int tree) const
{
    const ZScopedLock sl(lock);
    return (tree >= 0 && tree < numTrees) ? values.treeStates[tree] : juce::String();
}

void ZSystemSettings::ZsetTreeState(int tree, const juce::String& state)
{
    if (tree >= 0 && tree < numTrees)
        setAndMarkDirty([tree, &state](Values& v) { v.treeStates[tree] = state; });
}

//==============================================================================
bool ZSystemSettings::ZisDirty() const
{
    const ZScopedLock sl(lock);
    return dirty;
}

void ZSystemSettings::ZsetDirty()
{
    const ZScopedLock sl(lock);
    dirty = true;
}

bool ZSystemSettings::ZisNoNetwork() const
{
    const ZScopedLock sl(lock);
    return noNetwork;
}

void ZSystemSettings::ZsetNoNetwork(bool newNoNetwork)
{
    const ZScopedLock sl(lock);
    noNetwork = newNoNetwork;
}

juce::StringArray ZSystemSettings::ZgetNetworkInterfaceAddresses() const
{
    const ZScopedLock sl(lock);
    return interfaceAddresses;
}

void ZSystemSettings::ZsetNetworkInterfaceAddresses(const juce::StringArray& addresses)
{
    const ZScopedLock sl(lock);
    interfaceAddresses = addresses;
}

bool ZSystemSettings::ZisWebViewEnabled() const
{
    const ZScopedLock sl(lock);
    return webViewEnabled;
}

bool ZSystemSettings::ZgetAdvancedManagement() const
{
    const ZScopedLock sl(lock);
    return advancedManagement;
}

void ZSystemSettings::ZsetAdvancedManagement(bool on)
{
    const ZScopedLock sl(lock);
    advancedManagement = on;
}

bool ZSystemSettings::ZgetWidgetLayout() const
{
    const ZScopedLock sl(lock);
    return widgetLayout;
}

juce::String ZSystemSettings::ZgetLastFolder() const
{
    const ZScopedLock sl(lock);
    return lastFolder;
}

void ZSystemSettings::ZsetLastFolder(const juce::String& folder)
{
    const ZScopedLock sl(lock);
    lastFolder = folder;
}

bool ZSystemSettings::ZisHelpUpdatePending() const
{
    const ZScopedLock sl(lock);
    return helpUpdatePending;
}

juce::String ZSystemSettings::ZgetHelpVersion() const
{
    const ZScopedLock sl(lock);
    return helpVersion;
}

void ZSystemSettings::ZsetHelpUpdate(bool pending, const juce::String& newHelpVersion)
{
    const ZScopedLock sl(lock);
    helpUpdatePending = pending;
    helpVersion = newHelpVersion;
}

juce::String ZSystemSettings::ZgetLuaDriverListVersion() const
{
    const ZScopedLock sl(lock);
    return luaDriverListVersion;
}

void ZSystemSettings::ZsetLuaDriverListVersion(const juce::String& newVersion)
{
    const ZScopedLock sl(lock);
    luaDriverListVersion = newVersion;
}
