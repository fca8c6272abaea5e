#include "app/ZZipUtilities.h"
#include "ZTestSupport.h"
#include "../model/ZLogCapture.h"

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

TEST(ZZipUtilities, anEntryNameThatIsNotUTF8IsRefusedAndTheOthersAreExtracted)
{
    ZLogCapture log;
    ZTempFolder folder;
    // Python writes the names as given; the placeholders are then replaced by a cut four-byte
    // sequence and by a lone continuation byte.
    const auto zip = craftZip(folder, "z.writestr('QQQQ', 'x')\n"
                                      "z.writestr('dir/RRRR.txt', 'y')\n"
                                      "z.writestr('fine.txt', 'kept')\n"
                                      "z.close()\n"
                                      "import pathlib\n"
                                      "p = pathlib.Path(z.filename)\n"
                                      "p.write_bytes(p.read_bytes().replace(b'QQQQ', b'ab\\xf0\\x9f').replace(b'RRRR', b'\\x80abc'))\n");

    const auto target = folder.ZgetChildFile("target");
    ASSERT_TRUE(target.createDirectory());
    EXPECT_FALSE(ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(), target));
    EXPECT_EQ(target.findChildFiles(juce::File::findFiles, true), juce::Array<juce::File>({ target.getChildFile("fine.txt") }));
    EXPECT_EQ(target.getChildFile("fine.txt").loadFileAsString(), "kept");
    EXPECT_EQ(log.lines(), std::vector<std::string>(2, "ZUtility::ZunzipDataToFolder: Refused zip entry whose name is not valid UTF-8"));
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

namespace
{
/** Python that rewrites the uncompressed size every header of the archive declares for one entry
    (local header and central directory), so the archive lies about what it holds. */
juce::String declareSize(const char* entryName, const char* declared)
{
    return juce::String("z.close()\n"
                        "import struct\n"
                        "data = bytearray(open(z.filename, 'rb').read())\n"
                        "name = b'") + entryName + "'\n"
           "for signature, offset, nameAt in ((b'PK\\x03\\x04', 22, 30), (b'PK\\x01\\x02', 24, 46)):\n"
           "    at = data.find(signature)\n"
           "    while at >= 0:\n"
           "        if data[at + nameAt:at + nameAt + len(name)] == name:\n"
           "            struct.pack_into('<I', data, at + offset, " + declared + ")\n"
           "        at = data.find(signature, at + 4)\n"
           "open(z.filename, 'wb').write(bytes(data))\n"
           "class Closed:\n"
           "    def close(self): pass\n"
           "z = Closed()\n";
}

juce::StringArray filesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true))
        names.add(file.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

constexpr juce::int64 kibibyte = 1024;
} // namespace

TEST(ZZipUtilities, anArchiveThatDeclaresMoreThanItHoldsIsRefusedWithoutAskingForIt)
{
    ZTempFolder folder;
    // A few hundred bytes declaring 4 GiB: nothing may be sized by the declaration.
    const auto zip = craftZip(folder, "z.writestr('big.bin', b'x' * 1000)\n" + declareSize("big.bin", "0xFFFFFFFF"));
    ASSERT_LT(zip.getSize(), 400u);

    juce::MemoryBlock block(16, true);
    EXPECT_FALSE(ZUtility::ZunzipFirstEntry(zip.getData(), zip.getSize(), block));
    EXPECT_EQ(block.getSize(), 16u);
    EXPECT_FALSE(ZunzipEntry(zip.getSize(), zip.getData(), "big.bin", block));

    const auto target = folder.ZgetChildFile("target");
    EXPECT_FALSE(ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(), target));
    EXPECT_TRUE(filesBelow(target).isEmpty()) << filesBelow(target).joinIntoString(" ");
}

TEST(ZZipUtilities, inflatingStopsAtTheLimitsAndARefusedEntryLeavesNoFile)
{
    const ZUtility::ZZipLimits limits { 64 * kibibyte, 100 * kibibyte };
    const struct
    {
        const char* what;
        const char* python;
        const char* lyingEntry; // the entry whose headers declare 10 bytes, or nullptr
        bool accepted;
        const char* filesAfter;
        size_t firstEntrySize; // 0: reading the first entry into memory fails
    } cases[] = {
        { "exactly the entry limit", "z.writestr('a.bin', b'\\0' * 65536)\n", nullptr, true, "a.bin", 65536 },
        { "one byte beyond the entry limit", "z.writestr('a.bin', b'\\0' * 65537)\n", nullptr, false, "", 0 },
        { "a bomb among good entries",
          "z.writestr('a.bin', b'a')\nz.writestr('bomb.bin', b'\\0' * 5000000)\nz.writestr('c.bin', b'c')\n", nullptr,
          false, "a.bin c.bin", 1 },
        { "a bomb behind a small declared size", "z.writestr('bomb.bin', b'\\0' * 5000000)\n", "bomb.bin", false, "", 0 },
        { "more produced than declared", "z.writestr('a.bin', b'a' * 100)\n", "a.bin", false, "", 0 },
        { "entries together beyond the archive limit", "for n in 'abcd':\n    z.writestr(n + '.bin', b'\\0' * 40000)\n",
          nullptr, false, "a.bin b.bin", 40000 },
    };

    for (const auto& c : cases)
    {
        ZTempFolder folder;
        const auto zip = craftZip(folder, c.python + (c.lyingEntry != nullptr ? declareSize(c.lyingEntry, "10") : ""));

        const auto target = folder.ZgetChildFile("target");
        EXPECT_EQ(ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(), target, limits), c.accepted) << c.what;
        EXPECT_EQ(filesBelow(target).joinIntoString(" "), juce::String(c.filesAfter)) << c.what << ": no partial file";

        juce::MemoryBlock block(1, true);
        EXPECT_EQ(ZUtility::ZunzipFirstEntry(zip.getData(), zip.getSize(), block, limits), c.firstEntrySize > 0) << c.what;
        EXPECT_EQ(block.getSize(), juce::jmax<size_t>(1, c.firstEntrySize)) << c.what;
    }
}

TEST(ZZipUtilities, entryNamesAreListedInArchiveOrderAndNeverUnpacked)
{
    ZTempFolder folder;
    craftZip(folder, "for name in ('b.txt', 'a/c.txt', '../evil', 'a.txt'):\n    z.writestr(name, 'x')\n");
    EXPECT_EQ(ZUtility::ZlistZipEntryNames(folder.ZgetChildFile("crafted.zip")).joinIntoString(" "), "b.txt a/c.txt ../evil a.txt");
    EXPECT_EQ(filesBelow(folder.ZgetFolder()).joinIntoString(" "), "crafted.zip");

    const auto notAnArchive = folder.ZgetChildFile("plain.txt");
    ASSERT_TRUE(notAnArchive.replaceWithText("PK not really"));
    for (const auto& nothing : { juce::File(), folder.ZgetFolder(), folder.ZgetChildFile("missing.zip"), notAnArchive })
        EXPECT_TRUE(ZUtility::ZlistZipEntryNames(nothing).isEmpty()) << nothing.getFullPathName();
}

TEST(ZZipUtilities, folderFilesArePackedInTheGivenOrderUnderTheirRelativeNames)
{
    ZTempFolder folder;
    const auto parts = folder.ZgetChildFile("parts");
    ASSERT_TRUE(parts.getChildFile("b/c.xml").create().wasOk());
    ASSERT_TRUE(parts.getChildFile("b/c.xml").replaceWithText("<c/>"));
    ASSERT_TRUE(parts.getChildFile("[a].xml").replaceWithText(juce::String::repeatedString("<a/>", 1000)));
    ASSERT_TRUE(parts.getChildFile("z.txt").replaceWithText("z"));

    const auto zip = folder.ZgetChildFile("out.zip");
    {
        juce::FileOutputStream stream(zip);
        ASSERT_TRUE(ZUtility::ZzipFolderFilesToStream(parts, { "z.txt", "[a].xml", "b/c.xml" }, stream));
    }
    juce::uint32 exitCode = 0;
    const auto output = ZrunPython(
        "import zipfile\n"
        "z = zipfile.ZipFile(r'"
            + zip.getFullPathName()
            + "')\n"
              "print(' '.join('%s:%d:%d:%d' % (i.filename, i.compress_type, i.file_size, i.compress_size < i.file_size)"
              " for i in z.infolist()))\n"
              "print(z.testzip())\n",
        exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "z.txt:8:1:0 [a].xml:8:4000:1 b/c.xml:8:4:0\nNone");

    // Anything that is no plain file inside the folder refuses the whole archive before a byte.
    ASSERT_TRUE(parts.getChildFile("z.txt").createSymbolicLink(parts.getChildFile("link.xml"), true));
    for (const char* name : { "../out.zip", "/etc/hostname", "b\\c.xml", "missing.xml", "b", "link.xml", "z.txt" })
    {
        SCOPED_TRACE(name);
        juce::MemoryOutputStream stream;
        ZLogCapture log;
        EXPECT_FALSE(ZUtility::ZzipFolderFilesToStream(parts, { "z.txt", name }, stream));
        EXPECT_EQ(stream.getDataSize(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}
