#include "definitions/ZDefinitionLibraryManager.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/detail/ZDefinitionReading.h"

#include <juce_events/juce_events.h>

namespace
{
using Manager = ZDefinitionLibraryManager;

constexpr Manager::LoadStep loadSteps[] = {
    { 1, Manager::ioMember, "ZanvorIOConf_xml", false },
    { 2, Manager::linkMember, "ZanvorLinkConf_xml", false },
    { 3, Manager::deviceModelMember, "ZanvorDeviceModelComponentConf_xml", false },
    { 4, Manager::deviceProcessorMember, "ZanvorDeviceProcessorConf_xml", false },
    { 5, Manager::ioBoardMember, "ZanvorIOBoardConf_xml", false },
    { 6, Manager::controlMember, "ZanvorControlComponentConf_xml", false },
    { 7, Manager::containerMember, "ZanvorContainerConf_xml", false },
    { 8, Manager::editorMember, "ZanvorEditorConf_xml", false },
    { 9, Manager::miniPanelMember, "ZanvorMiniPanelConf_xml", false },
    { 10, Manager::awDSPMember, "ZanvorROVOZComponentConf_xml", false },
    { 11, Manager::awSuperModuleMember, "AWSuperModuleComponentList.xml", true },
    { 12, Manager::dspMember, "ZanvorDSPComponentConf_xml", false },
    { 13, Manager::ctlMember, "ZanvorCTLComponentConf_xml", false },
    { 14, Manager::systemComponentMember, "ZanvorSystemComponentConf_xml", false },
    { 15, Manager::quarvineDeviceMember, "ZanvorQuarvineDeviceComponentConf_xml", false },
    { 16, Manager::tolvenDeviceMember, "ZanvorTolvenDeviceComponentConf_xml", false },
    { 16, Manager::tolvenDeviceMember, "Zanvor3rdPartyDeviceConf_xml", false },
    { 17, Manager::thirdPartyControlMember, "Zanvor3rdPartyControlComponentConf_xml", false },
    { 18, Manager::genericControlMember, "ZanvorGenericControlComponentConf_xml", false },
    { 19, Manager::genericProtocolMember, "ZanvorGenericProtocolConf_xml", false },
    { 19, Manager::genericProtocolMember, "CustomGenericProtocolConf.xml", true },
};

// When two libraries hold one id (or name), the earlier one in these orders answers.
constexpr Manager::Member idOrder[] = {
    Manager::dspMember, Manager::tolvenDeviceMember, Manager::quarvineDeviceMember, Manager::systemComponentMember,
    Manager::controlMember, Manager::thirdPartyControlMember, Manager::genericControlMember, Manager::containerMember,
    Manager::ioMember, Manager::linkMember, Manager::editorMember, Manager::miniPanelMember,
    Manager::deviceModelMember, Manager::deviceProcessorMember, Manager::ctlMember, Manager::awDSPMember,
    Manager::awSuperModuleMember, Manager::ioBoardMember, Manager::genericProtocolMember,
};

constexpr Manager::Member nameOrder[] = {
    Manager::dspMember, Manager::tolvenDeviceMember, Manager::quarvineDeviceMember, Manager::systemComponentMember,
    Manager::controlMember, Manager::thirdPartyControlMember, Manager::genericControlMember, Manager::containerMember,
    Manager::ioMember, Manager::linkMember, Manager::editorMember, Manager::miniPanelMember,
    Manager::deviceModelMember, Manager::deviceProcessorMember, Manager::awDSPMember, Manager::awSuperModuleMember,
    Manager::ctlMember, Manager::ioBoardMember, Manager::genericProtocolMember,
};

// Kind numbers 0 to 18, the selector of ZgetLibraryDefinitionIDs.
constexpr Manager::Member memberOfKind[] = {
    Manager::ioMember, Manager::linkMember, Manager::deviceModelMember, Manager::deviceProcessorMember,
    Manager::ioBoardMember, Manager::controlMember, Manager::containerMember, Manager::editorMember,
    Manager::miniPanelMember, Manager::dspMember, Manager::ctlMember, Manager::systemComponentMember,
    Manager::quarvineDeviceMember, Manager::tolvenDeviceMember, Manager::thirdPartyControlMember,
    Manager::genericControlMember, Manager::genericProtocolMember, Manager::awDSPMember, Manager::awSuperModuleMember,
};
} // namespace

ZDefinitionLibraryManager& ZDefinitionLibraryManager::Zget()
{
    static ZDefinitionLibraryManager manager;
    return manager;
}

ZDefinitionLibraryManager::ZDefinitionLibraryManager()
    : members { &ioLibrary, &linkLibrary, &deviceModelLibrary, &deviceProcessorLibrary, &ioBoardLibrary,
                &controlLibrary, &containerLibrary, &editorLibrary, &miniPanelLibrary, &awDSPLibrary,
                &awSuperModuleLibrary, &dspLibrary, &ctlLibrary, &systemComponentLibrary, &quarvineDeviceLibrary,
                &tolvenDeviceLibrary, &thirdPartyControlLibrary, &genericControlLibrary, &genericProtocolLibrary,
                &luaDriverLibrary }
{
}

ZDefinitionLibraryManager::~ZDefinitionLibraryManager()
{
    // Definitions may refer to definitions of earlier libraries, so the later libraries go first.
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        (*member)->ZclearLibrary();
}

std::span<const ZDefinitionLibraryManager::LoadStep> ZDefinitionLibraryManager::ZgetLoadSteps()
{
    return loadSteps;
}

bool ZDefinitionLibraryManager::ZloadDefinitionLibraries()
{
    bool allLoaded = true;
    for (const auto& step : loadSteps)
    {
        auto& library = ZgetLibrary(step.member);
        if (step.userFile)
        {
            if (! library.ZloadLibraryConfigFile(step.source))
            {
                ZwriteLogString(ZLOG_ERROR, juce::String("ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping user "
                                                         "definition file that failed to load : ")
                                                + step.source);
                allLoaded = false;
            }
        }
        else if (! library.ZloadLibraryXML(step.source))
        {
            allLoaded = false; // the library has logged why; the next libraries still load
        }
    }
    return allLoaded;
}

void ZDefinitionLibraryManager::ZclearDefinitionLibraries()
{
    for (auto* library : members)
        library->ZclearLibrary();
}

ZObjectDefinition* ZDefinitionLibraryManager::ZgetDefinition(int id) const
{
    for (const auto member : idOrder)
        if (auto* definition = members[(size_t) member]->ZfindDefinition(id))
            return definition;

    ZwriteLogString(ZLOG_WARNING, "ZDefinitionLibraryManager->ZgetDefinition: Definition ID not found: " + juce::String(id));
    return nullptr;
}

ZObjectDefinition* ZDefinitionLibraryManager::ZgetDefinitionByName(const juce::String& name) const
{
    for (const auto member : nameOrder)
        if (auto* definition = members[(size_t) member]->ZfindDefinitionByName(name))
            return definition;

    ZwriteLogString(ZLOG_WARNING, "ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: " + name);
    return nullptr;
}

ZObjectDefinitionLibrary* ZDefinitionLibraryManager::ZgetLibraryOfKind(int kind) const
{
    if (kind < 0 || kind >= (int) std::size(memberOfKind))
        return nullptr;
    return members[(size_t) memberOfKind[kind]];
}

juce::Array<int> ZDefinitionLibraryManager::ZgetLibraryDefinitionIDs(int kind) const
{
    if (const auto* library = ZgetLibraryOfKind(kind))
        return library->ZgetDefinitionIDList();
    return {};
}

ZDeviceModelDefinition* ZDefinitionLibraryManager::ZfindDeviceModelByID(std::uint16_t bootId) const
{
    return deviceModelLibrary.ZfindModelByBootID(bootId);
}

ZObjectDefinitionLibrary& ZDefinitionLibraryManager::ZgetLibrary(Member member) const
{
    jassert(member >= 0 && member < numMembers);
    return *members[(size_t) juce::jlimit(0, numMembers - 1, (int) member)];
}

//==============================================================================
namespace
{
/** Appends the report line of a driver whose cache file failed to load. */
void appendReportLine(juce::String& report, int id, const juce::String& path)
{
    report << "Lua Driver ID : " << id << " Error loading in driver definition cache file : " << path << "\n";
}

bool isOnMessageThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}
} // namespace

juce::String ZDefinitionLibraryManager::ZgetLuaOfficalDriverListPath()
{
    return ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + ZDefinitionKeys::officialDriverListFile;
}

ZLuaDeviceDriverDefinition* ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(int id) const
{
    if (auto* driver = luaDriverLibrary.ZfindDriver(id))
        return driver;

    ZwriteLogString(ZLOG_WARNING, "ZDefinitionLibraryManager->ZgetLuaDeviceDriverDefinition: Definition ID not found: " + juce::String(id));
    return nullptr;
}

int ZDefinitionLibraryManager::ZfindLuaDriverBySignature(const juce::String& signature) const
{
    return luaDriverLibrary.ZfindDriverByName(signature);
}

void ZDefinitionLibraryManager::ZgetInstalledLuaDriverIDs(juce::Array<int>& ids) const
{
    ids.clearQuick();
    juce::DefaultElementComparator<int> ascending;
    for (const int id : luaDriverLibrary.ZgetDefinitionIDList())
        if (const auto* driver = ZgetLuaDeviceDriverDefinition(id); driver != nullptr && ! driver->ZisRemoved())
            ids.addSorted(ascending, id);
}

void ZDefinitionLibraryManager::ZgetCachedLuaDriverIDs(juce::Array<int>& ids) const
{
    ids.clearQuick();
    for (const int id : luaDriverLibrary.ZgetDefinitionIDList())
        if (const auto* driver = ZgetLuaDeviceDriverDefinition(id); driver != nullptr && driver->ZisCacheFileValid())
            ids.add(id);
}

void ZDefinitionLibraryManager::ZgetUncachedOfficialLuaDrivers(juce::Array<int>& ids) const
{
    ids.clearQuick();
    for (const int id : luaDriverLibrary.ZgetDefinitionIDList())
        if (const auto* driver = ZgetLuaDeviceDriverDefinition(id);
            driver != nullptr && ! ZisCustomLuaDriverID(id) && ! driver->ZisCacheFileValid())
            ids.add(id);
}

bool ZDefinitionLibraryManager::ZmarkLuaDriverRemoved(int id)
{
    bool result = false;
    if (auto* driver = luaDriverLibrary.ZfindDriver(id))
    {
        driver->ZmarkRemoved();
        result = true;
    }

    auto* device = dynamic_cast<ZTolvenDeviceDefinition*>(ZgetDefinition(id));
    if (device == nullptr)
        return false;
    device->ZmarkRemoved();
    return result;
}

bool ZDefinitionLibraryManager::ZloadLuaOfficalDriverListFromFile()
{
    // The version checker reloads the list on its own thread while the GUI reads the libraries:
    // the reload runs where every other reader runs.
    if (! isOnMessageThread())
    {
        juce::MessageManager::callAsync([] { ZDefinitionLibraryManager::Zget().ZloadLuaOfficalDriverListFromFile(); });
        return true;
    }

    const auto path = ZgetLuaOfficalDriverListPath();
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (path.isEmpty() || ! file.existsAsFile())
    {
        ZwriteLog(ZLOG_ERROR, "ZDefinitionLibraryManager::ZloadLuaOfficalDriverListFromFile: File not found");
        return true;
    }

    const auto root = ZXMLReader::ZparseFile(file).document;
    if (root == nullptr)
        return false;

    auto& settings = ZSystemSettings::Zget();
    for (const auto* list : root->getChildWithTagNameIterator(ZDefinitionKeys::LUA_DRIVER_LIST))
    {
        settings.ZsetLuaDriverListVersion(list->getStringAttribute(ZDefinitionKeys::DRIVER_FILE_VERSION));
        for (const auto* element : list->getChildWithTagNameIterator(ZDefinitionKeys::DEFINITION))
        {
            const int id = ZDefinitionReading::zreadInt(*element, ZDefinitionKeys::ID);
            if (id == 0)
                continue;
            luaDriverLibrary.ZreloadComponentDefinition(*element);
            // The list comes from a server: it must never re-read one of the program's own devices.
            if (ZTolvenDeviceDefinitionLibrary::ZisDriverID(id))
                tolvenDeviceLibrary.ZreloadComponentDefinition(*element);
        }
    }
    return true;
}

bool ZDefinitionLibraryManager::ZloadCachedLuaDrivers(juce::String& report)
{
    juce::Array<int> ids;
    ZgetCachedLuaDriverIDs(ids);

    bool allLoaded = true;
    for (const int id : ids)
    {
        const auto path = ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id);
        if (id == 0 || path.isEmpty())
            continue;
        if (! luaDriverLibrary.ZinstallLuaDriverXML(path))
        {
            appendReportLine(report, id, path);
            allLoaded = false;
        }
    }
    return allLoaded;
}

int ZDefinitionLibraryManager::ZtakeDownloadedLuaDriver(const juce::String& cacheFileName, bool success)
{
    const int id = ZgetDriverIDFromCacheFileName(cacheFileName);
    auto* driver = luaDriverLibrary.ZfindDriver(id);
    if (driver == nullptr)
        return 0;

    driver->ZsetDownloadPending(false);
    const juce::File cacheFile(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id));
    if (! success && cacheFile.deleteFile())
        ZwriteLogString(ZLOG_ERROR,
                        "ZDefinitionLibraryManager::ZtakeDownloadedLuaDriver: Driver download failed, "
                        "cache file removed: "
                            + cacheFileName);

    driver->ZcheckCacheFile();
    if (driver->ZisCacheFileValid())
    {
        juce::String report;
        if (! ZloadLuaDriverFromCache(id, report))
        {
            // A file that does not install must not count as installed.
            ZwriteLogString(ZLOG_ERROR,
                            "ZDefinitionLibraryManager::ZtakeDownloadedLuaDriver: Downloaded driver "
                            "file does not install: "
                                + cacheFileName);
            cacheFile.deleteFile();
            driver->ZcheckCacheFile();
        }
    }
    return id;
}

bool ZDefinitionLibraryManager::ZloadLuaDriverFromCache(int id, juce::String& report)
{
    const auto path = ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id);
    if (id != 0 && path.isNotEmpty()
        && ! (luaDriverLibrary.ZinstallLuaDriverXML(path) && tolvenDeviceLibrary.ZreInstallLuaDriverDeviceXML(path)))
    {
        appendReportLine(report, id, path);
        return false;
    }

    if (ZisCustomLuaDriverID(id))
        ZSystemSettings::Zget().ZaddInstalledDriver(id);
    return true;
}

bool ZDefinitionLibraryManager::ZloadInstalledLuaDriversFromCache(const juce::Array<int>& ids, juce::String& report)
{
    bool allLoaded = true;
    for (const int id : ids)
    {
        const auto path = ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id);
        if (id == 0 || path.isEmpty())
            continue;

        ZraiseHighestCustomLuaDriverID(id);
        if (! (luaDriverLibrary.ZinstallLuaDriverXML(path) && tolvenDeviceLibrary.ZreInstallLuaDriverDeviceXML(path)))
        {
            appendReportLine(report, id, path);
            allLoaded = false;
        }
    }
    return allLoaded;
}

void ZDefinitionLibraryManager::ZloadLuaDriversAtStartup()
{
    ZloadLuaOfficalDriverListFromFile();

    juce::String report;
    if (! ZloadCachedLuaDrivers(report))
        ZwarnOkCancel(report);

    juce::Array<int> installed;
    for (const int id : ZSystemSettings::Zget().ZgetInstalledDrivers())
        installed.addIfNotAlreadyThere(id);
    if (! ZloadInstalledLuaDriversFromCache(installed, report))
        ZwarnOkCancel(report);
}

//==============================================================================
bool ZDefinitionLibraryManager::ZhasGenericProtocol(const juce::String& name) const
{
    return genericProtocolLibrary.ZhasDefinitionName(name);
}

bool ZDefinitionLibraryManager::ZremoveGenericProtocol(int id)
{
    return genericProtocolLibrary.ZremoveDefinitionByID(id);
}

bool ZDefinitionLibraryManager::ZreplaceGenericProtocol(int id, std::unique_ptr<ZObjectDefinition> definition)
{
    return genericProtocolLibrary.ZreplaceDefinition(id, std::move(definition));
}

juce::String ZDefinitionLibraryManager::ZmakeUniqueProtocolName(const juce::String& name) const
{
    return genericProtocolLibrary.ZmakeUniqueProtocolName(name);
}

bool ZDefinitionLibraryManager::ZisProtocolNameUsed(const juce::String& name) const
{
    return genericProtocolLibrary.ZisProtocolNameUsed(name);
}

bool ZDefinitionLibraryManager::ZupdateCustomGenericProtocolXML() const
{
    return genericProtocolLibrary.ZupdateCustomGenericProtocolXML();
}

juce::StringArray ZDefinitionLibraryManager::ZgetGenericProtocolDescriptions() const
{
    return genericProtocolLibrary.ZgetDefinitionDescriptionList();
}
