#include "app/ZDSPDesignInfo.h"

#include "app/ZFileUtilities.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSettingsKeys.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZXMLReader.h"
#include "platform/ZThreadCheck.h"

#include <juce_events/juce_events.h>

namespace DL = ZDesignListXML;

namespace
{
constexpr const char* placeholderName = "TemplateNotLoaded_png";

/** The placeholder, decoded once: it is our own embedded picture. */
juce::Image placeholderImage()
{
    static const juce::Image image = []
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(placeholderName, size);
        return bytes != nullptr ? ZImageDecoding::ZdecodeImage(bytes, static_cast<std::size_t>(size), placeholderName)
                                : juce::Image();
    }();
    return image;
}

bool checkPlainName(const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute(key);
    if (ZisPlainFileName(name))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZDSPDesignInfo: skipped the design template \""
                        + element.getStringAttribute(DL::name).substring(0, 200) + "\" whose " + key
                        + " is not a plain file name: \"" + name.substring(0, 200) + "\"");
    return false;
}
} // namespace

bool ZDSPDesignEntry::ZreadFromXML(const juce::XmlElement& element, const juce::File& templateFolder)
{
    ZASSERT_MESSAGE_THREAD();
    name = element.getStringAttribute(DL::name);
    description = element.getStringAttribute(DL::description);
    downloadURL = element.getStringAttribute(DL::downloadURL);
    supportedModels = element.getStringAttribute(DL::supportedModel);
    if (! checkPlainName(element, DL::designCacheLocation) || ! checkPlainName(element, DL::imageCacheLocation))
        return false;
    designFile = templateFolder.getChildFile(element.getStringAttribute(DL::designCacheLocation));
    imageFile = templateFolder.getChildFile(element.getStringAttribute(DL::imageCacheLocation));
    downloaded = ZareFilesPresent();
    ZloadPreviewImage();
    return true;
}

bool ZDSPDesignEntry::ZareFilesPresent() const
{
    return designFile != juce::File() && designFile.existsAsFile() && imageFile.existsAsFile();
}

void ZDSPDesignEntry::ZloadPreviewImage()
{
    ZASSERT_MESSAGE_THREAD();
    if (previewLoaded)
        return;
    juce::MemoryBlock bytes;
    juce::Image image;
    if (imageFile.existsAsFile() && imageFile.loadFileAsData(bytes))
        image = ZImageDecoding::ZdecodeImage(bytes, imageFile.getFullPathName());
    previewLoaded = image.isValid();
    previewImage = previewLoaded ? image : placeholderImage();
}

void ZDSPDesignEntry::ZtakeFinishedDownload()
{
    ZASSERT_MESSAGE_THREAD();
    downloadRequested = false;
    downloaded = ZareFilesPresent();
    ZdropPreviewImage();
    ZloadPreviewImage();
}

void ZDSPDesignEntry::ZdropPreviewImage()
{
    ZASSERT_MESSAGE_THREAD();
    previewLoaded = false;
    previewImage = placeholderImage();
}

bool ZDSPDesignEntry::ZsupportsModel(const juce::String& model) const
{
    return model.isEmpty() || supportedModels.contains("(" + model + ")");
}

//==============================================================================
ZDSPDesignInfo& ZDSPDesignInfo::ZgetInstance()
{
    static ZDSPDesignInfo instance;
    return instance;
}

void ZDSPDesignInfo::ZclearDesignList()
{
    ZASSERT_MESSAGE_THREAD();
    {
        const ZScopedLock hold(lock);
        entries.clear();
    }
    listeners.call([](ZDSPDesignListListener& l) { l.ZdesignListReloaded(); });
}

bool ZDSPDesignInfo::ZloadDesignListFromFile(const juce::File& applicationFolder)
{
    ZASSERT_MESSAGE_THREAD();
    {
        const ZScopedLock hold(lock);
        entries.clear();
        templateFolder = applicationFolder.getChildFile(ZApplicationFolders::designTemplates);

        const auto file = applicationFolder.getChildFile(DL::fileName);
        std::unique_ptr<juce::XmlElement> root;
        if (file.existsAsFile())
            root = ZXMLReader::ZreadXMLFile(file);
        if (root == nullptr)
            ZwriteLog(ZLOG_ERROR, "ZDSPDesignInfo::ZloadDesignListFromFile: File not found");
        else
        {
            int nextId = 0;
            for (const auto* list : root->getChildWithTagNameIterator(DL::designList))
            {
                listVersion = list->getStringAttribute(DL::templateVersion);
                for (const auto* element : list->getChildWithTagNameIterator(DL::design))
                {
                    ZDSPDesignEntry::Ptr entry = new ZDSPDesignEntry();
                    if (! entry->ZreadFromXML(*element, templateFolder))
                        continue;
                    entry->id = nextId++;
                    entries.add(entry);
                }
            }
        }
    }
    listeners.call([](ZDSPDesignListListener& l) { l.ZdesignListReloaded(); });
    return true;
}

void ZDSPDesignInfo::ZrequestReload(const juce::File& applicationFolder)
{
    juce::MessageManager::callAsync([applicationFolder]
                                    { ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(applicationFolder); });
}

bool ZDSPDesignInfo::ZhasTemplateForModel(const juce::String& model) const
{
    const ZScopedLock hold(lock);
    for (const auto* entry : entries)
        if (entry->ZsupportsModel(model))
            return true;
    return false;
}

void ZDSPDesignInfo::ZgetTemplatesForModel(const juce::String& model,
                                           juce::ReferenceCountedArray<ZDSPDesignEntry>& found) const
{
    found.clear();
    const ZScopedLock hold(lock);
    for (auto* entry : entries)
        if (entry->ZsupportsModel(model))
            found.add(entry);
}

juce::ReferenceCountedArray<ZDSPDesignEntry> ZDSPDesignInfo::ZgetEntries() const
{
    const ZScopedLock hold(lock);
    return entries;
}

juce::String ZDSPDesignInfo::ZgetTemplateListVersion() const
{
    const ZScopedLock hold(lock);
    return listVersion;
}

juce::File ZDSPDesignInfo::ZgetTemplateFolder() const
{
    const ZScopedLock hold(lock);
    return templateFolder;
}

void ZDSPDesignInfo::ZaddListener(ZDSPDesignListListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.add(listener);
}

void ZDSPDesignInfo::ZremoveListener(ZDSPDesignListListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.remove(listener);
}
