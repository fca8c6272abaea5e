#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "ZUpdateListTestSupport.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZNamedResources.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZZipUtilities.h"

#include <gtest/gtest.h>

namespace
{
struct DesignListCleaner
{
    ~DesignListCleaner() { ZDSPDesignInfo::ZgetInstance().ZclearDesignList(); }
};

juce::String designElement(const juce::String& name, const juce::String& models,
                           const juce::String& designFile = "d.sxml", const juce::String& imageFile = "d.png")
{
    return "<DESIGN NAME=\"" + name + "\" DESC=\"about " + name + "\" DESIGN_CACHE_LOCATION=\"" + designFile
        + "\" IMAGE_CACHE_LOCATION=\"" + imageFile + "\" DESIGN_DOWNLOAD_URL=\"https://h/" + name
        + ".zip\" SUPPORTED_MODEL=\"" + models + "\"/>";
}

juce::StringArray namesOf(const juce::ReferenceCountedArray<ZDSPDesignEntry>& entries)
{
    juce::StringArray names;
    for (const auto* entry : entries)
        names.add(entry->name);
    return names;
}

juce::Image templatePlaceholder()
{
    int size = 0;
    const char* bytes = ZgetNamedResource("TemplateNotLoaded_png", size);
    return bytes != nullptr ? juce::ImageFileFormat::loadFrom(bytes, static_cast<size_t>(size)) : juce::Image();
}

bool sameTemplatePixels(const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

TEST(ZDSPDesignInfo, readsTheTemplatesOfEveryDesignListWithRunningIds)
{
    ZTempFolder folder;
    DesignListCleaner cleaner;
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName));
    ASSERT_TRUE(ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), "TD0808_MeetingRoom"));

    auto& list = ZDSPDesignInfo::ZgetInstance();
    EXPECT_TRUE(list.ZloadDesignListFromFile(folder.ZgetFolder()));
    const auto entries = list.ZgetEntries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(list.ZgetTemplateListVersion(), "2026.02");
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->id, i);

    const auto templates = folder.ZgetChildFile("DSPDesignTemplate");
    const auto* meeting = entries.getObjectPointer(0);
    EXPECT_EQ(meeting->name, "Meeting Room");
    EXPECT_EQ(meeting->description, "Eight microphones into an automatic mixer, two zones of loudspeakers.");
    EXPECT_EQ(meeting->designFile, templates.getChildFile("TD0808_MeetingRoom.sxml"));
    EXPECT_EQ(meeting->imageFile, templates.getChildFile("TD0808_MeetingRoom.png"));
    EXPECT_EQ(meeting->downloadURL, "https://update.zanvor.example/templates/TD0808_MeetingRoom.zip");
    EXPECT_EQ(meeting->supportedModels, "(TD-0808)");
    EXPECT_TRUE(meeting->downloaded.load());
    EXPECT_TRUE(meeting->previewLoaded);
    EXPECT_EQ(meeting->previewImage.getWidth(), 120);
    EXPECT_FALSE(entries[1]->downloaded.load());
    EXPECT_FALSE(entries[1]->previewLoaded);
    EXPECT_TRUE(sameTemplatePixels(entries[1]->previewImage, templatePlaceholder()));
}

TEST(ZDSPDesignInfo, findsTemplatesByModelInParentheses)
{
    ZTempFolder folder;
    DesignListCleaner cleaner;
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName,
                                           "<LIST><DESIGN_LIST>" + designElement("Both", "(MODEL_A)(MODEL_B)")
                                               + designElement("Project", "(PROJECT)")
                                               + designElement("Lower", "(model_a)") + "</DESIGN_LIST></LIST>"));
    auto& list = ZDSPDesignInfo::ZgetInstance();
    list.ZloadDesignListFromFile(folder.ZgetFolder());

    struct Case
    {
        const char* model;
        juce::StringArray names;
    };
    const Case cases[] = {
        { "MODEL_A", { "Both" } },
        { "MODEL_B", { "Both" } },
        { "MODEL", {} },
        { "PROJECT", { "Project" } },
        { "", { "Both", "Project", "Lower" } },
        { "(MODEL_A)", {} },
    };
    for (const auto& c : cases)
    {
        juce::ReferenceCountedArray<ZDSPDesignEntry> found;
        found.add(new ZDSPDesignEntry()); // emptied first
        list.ZgetTemplatesForModel(c.model, found);
        EXPECT_EQ(namesOf(found), c.names) << c.model;
        EXPECT_EQ(list.ZhasTemplateForModel(c.model), ! c.names.isEmpty()) << c.model;
    }
}

TEST(ZDSPDesignInfo, aTemplateWithOnlyItsDesignFileIsNotDownloadedAndShowsThePlaceholder)
{
    ZTempFolder folder;
    DesignListCleaner cleaner;
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        "<LIST><DESIGN_LIST>" + designElement("Only", "(TD-1616)", "TD1616_DesignOnly.sxml", "TD1616_DesignOnly.png")
            + designElement("Folder", "(TD-1616)", "TD1616_DesignOnly.sxml", "sub") + "</DESIGN_LIST></LIST>"));
    ASSERT_TRUE(ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), "TD1616_DesignOnly"));
    ASSERT_TRUE(folder.ZgetChildFile("DSPDesignTemplate/sub").createDirectory());
    auto& list = ZDSPDesignInfo::ZgetInstance();
    list.ZloadDesignListFromFile(folder.ZgetFolder());
    const auto entries = list.ZgetEntries();
    ASSERT_EQ(entries.size(), 2);
    for (auto* entry : entries)
    {
        EXPECT_TRUE(entry->designFile.existsAsFile());
        EXPECT_FALSE(entry->downloaded.load()) << entry->name;
        EXPECT_FALSE(entry->previewLoaded);
        EXPECT_TRUE(sameTemplatePixels(entry->previewImage, templatePlaceholder()));
    }

    // The picture arrives: the next load of the preview reads it.
    ASSERT_TRUE(ZUpdateListTest::templateArchive("TD1616_Conference").existsAsFile());
    ASSERT_TRUE(ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), "TD1616_Conference"));
    ASSERT_TRUE(folder.ZgetChildFile("DSPDesignTemplate/TD1616_Conference.png").copyFileTo(entries[0]->imageFile));
    entries[0]->ZloadPreviewImage();
    EXPECT_TRUE(entries[0]->previewLoaded);
    EXPECT_TRUE(entries[0]->ZareFilesPresent());
}

TEST(ZDSPDesignInfo, skipsTemplatesWhoseFileNamesWouldLeaveTheTemplateFolder)
{
    ZTempFolder folder;
    DesignListCleaner cleaner;
    ZLogCapture log;
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName,
                                           "<LIST><DESIGN_LIST>" + designElement("Up", "(M)", "../x.sxml")
                                               + designElement("Abs", "(M)", "a.sxml", "/tmp/p.png")
                                               + designElement("Empty", "(M)", "") + designElement("Good", "(M)")
                                               + "</DESIGN_LIST></LIST>"));
    auto& list = ZDSPDesignInfo::ZgetInstance();
    list.ZloadDesignListFromFile(folder.ZgetFolder());
    const auto entries = list.ZgetEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->name, "Good");
    EXPECT_EQ(entries[0]->id, 0);
    int skipped = 0;
    for (const auto& line : log.lines())
        skipped += line.find("is not a plain file name") != std::string::npos ? 1 : 0;
    EXPECT_EQ(skipped, 3);
}

TEST(ZDSPDesignInfo, missingFileLeavesAnEmptyListAndKeptEntriesOutliveTheReload)
{
    ZTempFolder folder;
    DesignListCleaner cleaner;
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName));
    auto& list = ZDSPDesignInfo::ZgetInstance();
    list.ZloadDesignListFromFile(folder.ZgetFolder());
    juce::ReferenceCountedArray<ZDSPDesignEntry> shown;
    list.ZgetTemplatesForModel("TD-0808", shown);
    ASSERT_EQ(shown.size(), 3);

    ZTempFolder empty;
    ZLogCapture log;
    EXPECT_TRUE(list.ZloadDesignListFromFile(empty.ZgetFolder()));
    EXPECT_TRUE(list.ZgetEntries().isEmpty());
    EXPECT_FALSE(list.ZhasTemplateForModel(""));
    EXPECT_EQ(list.ZgetTemplateListVersion(), "2026.02");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ZDSPDesignInfo::ZloadDesignListFromFile: File not found");

    // A screen still showing the old entries reads them whole (AddressSanitizer watches).
    EXPECT_EQ(shown[2]->name, "Conference");
    EXPECT_TRUE(shown[2]->previewImage.isValid());
}
