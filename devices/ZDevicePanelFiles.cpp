#include "devices/ZDevicePanelFiles.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZTolvenBaseDevice.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZThreadCheck.h"

namespace ZDevicePanelFiles
{
juce::File ZgetFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(folderName);
}

std::unique_ptr<juce::XmlElement> ZreadPanelFile(const juce::String& name, const juce::String& caller)
{
    if (! ZisPlainFileName(name))
    {
        ZwriteLogString(ZLOG_ERROR, caller + ": Panel file name refused: " + name);
        return nullptr;
    }

    const auto file = ZgetFolder().getChildFile(name);
    juce::String applicationTag, versionText;
    int editionId = 0;
    if (ZreadXMLFileHeader(file, applicationTag, versionText, editionId) != panelFileType)
        return nullptr;
    return ZXMLReader::ZreadXMLFile(file);
}

bool ZaddPanels(ZTolvenBaseDevice& device, const juce::XmlElement& parent, const char* tag,
                const juce::String& failureLog, ZBaseObject*& last)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* element : parent.getChildWithTagNameIterator(tag))
    {
        auto panel = ZBaseObject::ZcreateObjectAs<ZTolvenControlPanelContainer>(panelDefinitionId, &device);
        if (panel == nullptr || ! panel->ZloadXML(*element))
        {
            ZwriteLogString(ZLOG_ERROR, failureLog);
            return false;
        }
        last = device.ZadoptChild(std::move(panel));
    }
    return true;
}

bool ZaddLuaDriverPanels(ZTolvenBaseDevice& device, const juce::XmlElement& document, const juce::String& failureLog,
                         ZBaseObject*& last)
{
    if (! document.hasTagName(ZXMLFrame::root))
    {
        ZwriteLogString(ZLOG_ERROR, failureLog);
        return false;
    }

    for (auto* library : document.getChildWithTagNameIterator(ZDefinitionKeys::LIBRARY))
        for (auto* driverInterface : library->getChildWithTagNameIterator(ZDefinitionKeys::LUA_INTERFACE_DEF))
            if (! ZaddPanels(device, *driverInterface, ZNameTables::LUA_PANEL, failureLog, last))
                return false;
    return true;
}
} // namespace ZDevicePanelFiles
