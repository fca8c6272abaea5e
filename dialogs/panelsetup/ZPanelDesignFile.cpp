#include "dialogs/panelsetup/ZPanelDesignFile.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZTolvenControlDevice.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxyManager.h"

namespace
{
const juce::XmlElement* designAt(const juce::XmlElement& document, int position)
{
    int index = 0;
    for (const auto* child : document.getChildWithTagNameIterator(ZNameTables::TOLVEN_CONTROL_DEVICE))
        if (index++ == position)
            return child;
    return nullptr;
}

juce::File inApplicationFolder(const juce::String& name)
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(name);
}
} // namespace

std::vector<ZPanelDesignFile::DeviceCopy> ZPanelDesignFile::ZrequestDesignCopies()
{
    ZASSERT_MESSAGE_THREAD();
    // The proxies are the manager's and may go while a page is open: they are used here only.
    juce::Array<ZTolvenDSPDeviceProxy*> proxies;
    if (auto* manager = ZTolvenDeviceProxyManager::ZgetInstance())
        manager->ZgetDSPDeviceProxies(proxies);
    std::vector<DeviceCopy> copies;
    for (auto* proxy : proxies)
    {
        if (proxy == nullptr || ! proxy->ZhasPanelDesign())
            continue;
        DeviceCopy copy { ZgetLocalDesignCopy(proxy->ZgetDeviceID64()), proxy->ZgetDeviceName() };
        copy.localPath.deleteFile();
        proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::copyPanelDesign,
                                     { copy.localPath.getFullPathName() });
        copies.push_back(std::move(copy));
    }
    return copies;
}

juce::File ZPanelDesignFile::ZgetLocalDesignCopy(juce::int64 deviceId)
{
    return inApplicationFolder(juce::String(deviceId) + designCopySuffix);
}

juce::File ZPanelDesignFile::ZgetPanelConfigFile()
{
    return inApplicationFolder(panelConfigName);
}

std::vector<ZPanelDesignFile::Design> ZPanelDesignFile::ZreadDesigns(const juce::File& designFile)
{
    if (! designFile.existsAsFile())
        return {};
    const auto document = ZXMLReader::ZparseFile(designFile).document;
    return document != nullptr ? ZreadDesigns(*document) : std::vector<Design> {};
}

std::vector<ZPanelDesignFile::Design> ZPanelDesignFile::ZreadDesigns(const juce::XmlElement& document)
{
    std::vector<Design> designs;
    for (const auto* child : document.getChildWithTagNameIterator(ZNameTables::TOLVEN_CONTROL_DEVICE))
        designs.push_back({ child->getStringAttribute(ZXMLKeys::NamedComponent::NAME),
                            child->getStringAttribute(ZXMLKeys::TolvenControlDevice::LOAD_PASSWORD) });
    return designs;
}

ZPanelDesignFile::ApplyOutcome ZPanelDesignFile::ZapplyDesign(const juce::File& designFile, int position,
                                                              const juce::String& name, const juce::String& password,
                                                              const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    if (position < 0 || ! designFile.existsAsFile())
        return ApplyOutcome::notFound;
    const auto document = ZXMLReader::ZparseFile(designFile).document;
    const auto* element = document != nullptr ? designAt(*document, position) : nullptr;
    // The file may have been fetched again since the list was shown: a design is only taken where
    // the user saw it.
    if (element == nullptr || element->getStringAttribute(ZXMLKeys::NamedComponent::NAME) != name)
        return ApplyOutcome::notFound;

    const auto loadPassword = element->getStringAttribute(ZXMLKeys::TolvenControlDevice::LOAD_PASSWORD);
    if (loadPassword.isNotEmpty() && loadPassword != password)
        return ApplyOutcome::wrongPassword;

    // A design of a control device model (a room controller with its LED panel) loads into a
    // device of that model; anything else into the plain control device.
    const int model = ZBaseObject::ZreadDefinitionID(*element) == ZLobrateControlDevice::definitionId
        ? ZLobrateControlDevice::definitionId
        : controlDeviceDefinitionId;
    auto device = ZBaseObject::ZcreateObjectAs<ZTolvenControlDevice>(model, nullptr);
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZPanelDesignFile::ZapplyDesign: no control device to load the design into");
        return ApplyOutcome::writeFailed;
    }
    // Loading would otherwise map the design to the found device its file names.
    device->ZdisableMapOnLoad();
    if (! device->ZloadXML(*element))
    {
        ZwriteLog(ZLOG_ERROR, "ZPanelDesignFile::ZapplyDesign: the design does not load");
        return ApplyOutcome::writeFailed;
    }
    return device->ZsaveTolvenControlDeviceXML(target) ? ApplyOutcome::written : ApplyOutcome::writeFailed;
}
