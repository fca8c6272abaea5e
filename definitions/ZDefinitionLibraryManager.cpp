#include "definitions/ZDefinitionLibraryManager.h"

#include "app/ZLog.h"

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
