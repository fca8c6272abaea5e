#include "app/ZZipUtilities.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Builds a zip with python's zipfile module: entries given as (name, content) and optional
    symbolic links (name, target). */
juce::MemoryBlock craftZip(const ZTempFolder& folder, const juce::String& entriesPython)
{
    const auto zipFile = folder.ZgetChildFile("crafted.zip");
    juce::uint32 exitCode = 0;
    const auto output = ZrunPython("import zipfile\n"
                                   "z = zipfile.ZipFile(r'" + zipFile.getFullPathName() + "', 'w', zipfile.ZIP_DEFLATED)\n"
                                   + entriesPython + "\nz.close()\n",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    juce::MemoryBlock block;
    zipFile.loadFileAsData(block);
    return block;
}
} // namespace

TEST(ZZipUtilities, craftedEntriesNeverLandOutsideTheTargetFolder)
{
    ZTempFolder folder;
    const auto zip = craftZip(folder,
                              "z.writestr('../evil', 'x')\n"
                              "z.writestr('/abs', 'x')\n"
                              "z.writestr('sub/../../evil2', 'x')\n"
                              "z.writestr('..\\\\evil3', 'x')\n"
                              "i = zipfile.ZipInfo('link')\n"
                              "i.external_attr = (0o120777 << 16)\n"
                              "z.writestr(i, '/etc')\n"
                              "z.writestr('good/inner.txt', 'fine')\n");

    const auto target = folder.ZgetChildFile("target");
    ASSERT_TRUE(target.createDirectory());
    EXPECT_FALSE(ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(), target)) << "refused entries fail it";

    EXPECT_EQ(target.getChildFile("good/inner.txt").loadFileAsString(), "fine") << "safe entries still extract";
    EXPECT_FALSE(folder.ZgetChildFile("evil").exists());
    EXPECT_FALSE(folder.ZgetChildFile("evil2").exists());
    EXPECT_FALSE(folder.ZgetChildFile("evil3").exists());
    EXPECT_FALSE(juce::File("/abs").exists());
    EXPECT_FALSE(target.getChildFile("link").exists());
    EXPECT_FALSE(target.getChildFile("link").isSymbolicLink());

    juce::Array<juce::File> found;
    target.findChildFiles(found, juce::File::findFilesAndDirectories, true);
    for (const auto& f : found)
        EXPECT_TRUE(f.isAChildOf(target)) << f.getFullPathName();
}

TEST(ZZipUtilities, extractionDoesNotFollowALinkInsideTheTarget)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("target");
    const auto outside = folder.ZgetChildFile("outside");
    ASSERT_TRUE(target.createDirectory());
    ASSERT_TRUE(outside.createDirectory());
    ASSERT_TRUE(outside.createSymbolicLink(target.getChildFile("escape"), true));

    const auto zip = craftZip(folder, "z.writestr('escape/planted.txt', 'x')\n");
    EXPECT_FALSE(ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(), target));
    EXPECT_FALSE(outside.getChildFile("planted.txt").exists());
}

TEST(ZZipUtilities, entryNameRules)
{
    for (const char* bad : { "../x", "/x", "a/../b", "..", ".", "a\\..\\b", "C:\\x", "a//b", "a\nb", "" })
        EXPECT_FALSE(ZisSafeZipEntryName(bad)) << bad;
    for (const char* good : { "x", "a/b/c.txt", "folder/", "a..b", "...x" })
        EXPECT_TRUE(ZisSafeZipEntryName(good)) << good;
}

TEST(ZZipUtilities, zipOnDiskReadsBackInMemoryAndWithPython)
{
    ZTempFolder folder;
    const auto source = folder.ZgetChildFile("Project.xml");
    juce::String content;
    for (int i = 0; i < 200; ++i)
        content << "<LINE N=\"" << i << "\"/>\n";
    ASSERT_TRUE(source.replaceWithText(content, false, false, nullptr));

    const auto zipFile = folder.ZgetChildFile("out.zip");
    ASSERT_TRUE(zipFile.replaceWithText("stale content that must not survive"));
    ASSERT_TRUE(ZzipOneFile(zipFile, source));
    EXPECT_FALSE(ZzipOneFile(zipFile, folder.ZgetChildFile("missing")));
    EXPECT_FALSE(ZzipOneFile(zipFile, juce::File()));

    juce::uint32 exitCode = 0;
    const auto listed = ZrunPython("import zipfile\nz = zipfile.ZipFile(r'" + zipFile.getFullPathName()
                                       + "')\nprint(z.testzip(), z.namelist(), len(z.read('Project.xml')))",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << listed;
    EXPECT_EQ(listed, "None ['Project.xml'] " + juce::String(content.getNumBytesAsUTF8()));

    juce::MemoryBlock zipBytes;
    ASSERT_TRUE(zipFile.loadFileAsData(zipBytes));
    EXPECT_TRUE(ZUtility::ZisZipData(zipBytes.getData(), zipBytes.getSize()));

    juce::MemoryBlock first(8);
    ASSERT_TRUE(ZUtility::ZunzipFirstEntry(zipBytes.getData(), zipBytes.getSize(), first));
    EXPECT_EQ(first.toString(), content);

    juce::MemoryBlock larger(content.getNumBytesAsUTF8() + 10, true);
    ASSERT_TRUE(ZunzipEntry(zipBytes.getSize(), zipBytes.getData(), "Project.xml", larger));
    EXPECT_EQ(larger.getSize(), content.getNumBytesAsUTF8() + 10) << "a larger block keeps its size";
    EXPECT_FALSE(ZunzipEntry(zipBytes.getSize(), zipBytes.getData(), "project.xml", larger)) << "case-sensitive";

    const auto packed = folder.ZgetChildFile("packed.zip");
    ASSERT_TRUE(ZzipOneFileAsZipFileEntry(packed, source));
    juce::MemoryBlock packedBytes;
    packed.loadFileAsData(packedBytes);
    juce::MemoryBlock entry;
    EXPECT_TRUE(ZunzipEntry(packedBytes.getSize(), packedBytes.getData(), "zipFile.zip", entry));

    const auto extracted = folder.ZgetChildFile("extracted");
    EXPECT_TRUE(ZUtility::ZunzipDataToFolder(zipBytes.getData(), zipBytes.getSize(), extracted));
    EXPECT_EQ(extracted.getChildFile("Project.xml").loadFileAsString(), content);
}

TEST(ZZipUtilities, bytesThatAreNotAnArchive)
{
    const char junk[] = "PK\x03\x04 not really";
    EXPECT_FALSE(ZUtility::ZisZipData(junk, sizeof(junk)));
    EXPECT_FALSE(ZUtility::ZisZipData(nullptr, 0));
    juce::MemoryBlock block;
    EXPECT_FALSE(ZUtility::ZunzipFirstEntry(junk, sizeof(junk), block));
    ZTempFolder folder;
    EXPECT_FALSE(ZUtility::ZunzipDataToFolder(junk, sizeof(junk), folder.ZgetChildFile("x")));
}
