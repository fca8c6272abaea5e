#include "ZUpdateListFuzzTargets.h"

#include "ZTestSupport.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZUpdateListVocabulary.h"

namespace ZFuzz
{
namespace
{
juce::File applicationFolderIn(const juce::File& scratch)
{
    const auto folder = scratch.getChildFile("updatelists");
    folder.createDirectory();
    return folder;
}

juce::File fixture(const char* name)
{
    return ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/updates").getChildFile(name);
}
} // namespace

std::string ZrunFirmwareListTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    const auto folder = applicationFolderIn(scratch);
    folder.getChildFile(ZFirmwareListXML::fileName).replaceWithData(data, size);
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    if (! list.ZloadFirmwareListFromFile(folder))
        return "the firmware list load answered false";

    std::string broken;
    for (const auto bootId : list.ZgetBootIDList())
    {
        const auto versions = list.ZfindFirmware(bootId);
        if (versions == nullptr)
            broken = "a listed boot id finds no versions";
        else
            for (const auto* entry : versions->versions)
            {
                if (entry->localFile.getParentDirectory() != folder.getChildFile("FirmwareCache"))
                    broken = "a firmware file lies outside the cache folder";
                list.ZgetVersionDescription(entry->descriptionName);
            }
        if (bootId == 0)
            broken = "boot id 0 was listed";
    }
    list.ZclearFirmwareList();
    return broken;
}

std::string ZrunTemplateListTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    const auto folder = applicationFolderIn(scratch);
    folder.getChildFile(ZDesignListXML::fileName).replaceWithData(data, size);
    auto& list = ZDSPDesignInfo::ZgetInstance();
    if (! list.ZloadDesignListFromFile(folder))
        return "the template list load answered false";

    std::string broken;
    const auto templateFolder = folder.getChildFile("DSPDesignTemplate");
    const auto entries = list.ZgetEntries();
    for (int i = 0; i < entries.size(); ++i)
    {
        const auto* entry = entries.getObjectPointer(i);
        if (entry->id != i)
            broken = "the ids do not run 0, 1, 2 ...";
        if (entry->designFile.getParentDirectory() != templateFolder
            || entry->imageFile.getParentDirectory() != templateFolder)
            broken = "a template file lies outside the template folder";
        if (! entry->previewImage.isValid())
            broken = "a template has no picture, not even the placeholder";
        juce::ReferenceCountedArray<ZDSPDesignEntry> fitting;
        list.ZgetTemplatesForModel(
            entry->supportedModels.fromFirstOccurrenceOf("(", false, false).upToFirstOccurrenceOf(")", false, false),
            fitting);
    }
    if (list.ZhasTemplateForModel("") != ! entries.isEmpty())
        broken = "the empty model does not match every template";
    list.ZclearDesignList();
    return broken;
}

void ZwriteUpdateListSeeds(const std::string& target, const juce::File& folder)
{
    const char* name = target == "firmwarelist" ? ZFirmwareListXML::fileName
        : target == "templatelist"              ? ZDesignListXML::fileName
                                                : nullptr;
    if (name != nullptr)
        fixture(name).copyFileTo(folder.getChildFile(name));
}
} // namespace ZFuzz
