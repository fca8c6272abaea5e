#include "app/ZDeviceFirmwareInfo.h"

#include "app/ZEditionTables.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSettingsKeys.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZXMLReader.h"
#include "platform/ZThreadCheck.h"

#include <juce_events/juce_events.h>

namespace FW = ZFirmwareListXML;

namespace
{
/** The hexadecimal digits of the text with everything else skipped, cut to the low 16 bits:
    "0x1A2B" reads 0x1A2B (the x is skipped) and "12345" reads 0x2345. */
juce::uint16 readBootId(const juce::String& text)
{
    unsigned int value = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(*p);
        if (digit >= 0)
            value = ((value << 4) | static_cast<unsigned int>(digit)) & 0xFFFFu;
    }
    return static_cast<juce::uint16>(value);
}

ZFirmwareVersionEntry::Ptr readVersion(const juce::XmlElement& element, const juce::File& cacheFolder)
{
    const auto fileName = element.getStringAttribute(FW::firmwareFile);
    if (! ZisPlainFileName(fileName))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDeviceFirmwareInfo: skipped a firmware version whose " + juce::String(FW::firmwareFile)
                            + " is not a plain file name: \"" + fileName.substring(0, 200) + "\"");
        return nullptr;
    }
    ZFirmwareVersionEntry::Ptr entry = new ZFirmwareVersionEntry();
    entry->version = element.getStringAttribute(FW::firmwareVersion);
    entry->localFile = cacheFolder.getChildFile(fileName);
    entry->downloadURL = element.getStringAttribute(FW::firmwareURL);
    entry->descriptionName = element.getStringAttribute(FW::descriptionName);
    entry->unzip = element.getStringAttribute(FW::unzip) == FW::unzipTrue;
    entry->cached = entry->localFile.existsAsFile();
    return entry;
}
} // namespace

ZDeviceFirmwareInfo& ZDeviceFirmwareInfo::ZgetInstance()
{
    static ZDeviceFirmwareInfo instance;
    return instance;
}

void ZDeviceFirmwareInfo::clearUnderLock()
{
    const ZScopedLock hold(lock);
    firmware.clear();
    bootIds.clear();
    descriptions.clear();
}

void ZDeviceFirmwareInfo::ZclearFirmwareList()
{
    ZASSERT_MESSAGE_THREAD();
    clearUnderLock();
    listeners.call([](ZFirmwareListListener& l) { l.ZfirmwareListReloaded(); });
}

bool ZDeviceFirmwareInfo::ZloadFirmwareListFromFile(const juce::File& applicationFolder)
{
    ZASSERT_MESSAGE_THREAD();
    {
        const ZScopedLock hold(lock);
        clearUnderLock();

        const auto file = applicationFolder.getChildFile(FW::fileName);
        std::unique_ptr<juce::XmlElement> root;
        if (file.existsAsFile())
            root = ZXMLReader::ZreadXMLFile(file);
        if (root == nullptr)
            ZwriteLog(ZLOG_ERROR, "ZDeviceFirmwareInfo::ZloadFirmwareListFromFile: File not found");
        else
        {
            fileVersion = root->getStringAttribute(FW::fileVersion);
            const auto cacheFolder = applicationFolder.getChildFile(ZApplicationFolders::firmwareCache);
            const juce::String tag = ZgetEditionBrandId(ZgetEditionIndex());

            for (const auto* element : root->getChildWithTagNameIterator(FW::firmware))
            {
                const auto name = element->getStringAttribute(FW::name);
                const auto bootId = readBootId(element->getStringAttribute(FW::bootId));
                if (name.isEmpty() || bootId == 0)
                    continue;
                if (tag.isNotEmpty() && ! element->getStringAttribute(FW::oem).contains(tag))
                    continue;

                ZFirmwareVersionList::Ptr versions = new ZFirmwareVersionList();
                for (const auto* versionElement : element->getChildWithTagNameIterator(FW::version))
                    if (auto entry = readVersion(*versionElement, cacheFolder))
                    {
                        entry->firmwareName = name;
                        versions->versions.add(entry);
                    }
                firmware[bootId] = versions;
                bootIds.add(bootId);
            }

            for (const auto* element : root->getChildWithTagNameIterator(FW::versionDescription))
            {
                juce::String text;
                for (const auto* line : element->getChildWithTagNameIterator(FW::descriptionLine))
                    text << line->getStringAttribute(FW::descriptionText) << "\n";
                descriptions[element->getStringAttribute(FW::versionDescriptionName)] = text;
            }
        }
    }
    listeners.call([](ZFirmwareListListener& l) { l.ZfirmwareListReloaded(); });
    return true;
}

void ZDeviceFirmwareInfo::ZrequestReload(const juce::File& applicationFolder)
{
    juce::MessageManager::callAsync(
        [applicationFolder] { ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(applicationFolder); });
}

ZFirmwareVersionList::Ptr ZDeviceFirmwareInfo::ZfindFirmware(juce::uint16 bootId) const
{
    const ZScopedLock hold(lock);
    const auto found = firmware.find(bootId);
    return found != firmware.end() ? found->second : nullptr;
}

juce::Array<juce::uint16> ZDeviceFirmwareInfo::ZgetBootIDList() const
{
    const ZScopedLock hold(lock);
    return bootIds;
}

juce::String ZDeviceFirmwareInfo::ZgetVersionDescription(const juce::String& descriptionName) const
{
    const ZScopedLock hold(lock);
    const auto found = descriptions.find(descriptionName);
    return found != descriptions.end() ? found->second : juce::String();
}

juce::String ZDeviceFirmwareInfo::ZgetFirmwareFileVersion() const
{
    const ZScopedLock hold(lock);
    return fileVersion;
}

void ZDeviceFirmwareInfo::ZaddListener(ZFirmwareListListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.add(listener);
}

void ZDeviceFirmwareInfo::ZremoveListener(ZFirmwareListListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.remove(listener);
}
