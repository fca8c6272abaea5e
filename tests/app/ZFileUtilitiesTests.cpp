#include "app/ZFileUtilities.h"
#include "platform/ZSafeFileWriter.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::File writeText(const ZTempFolder& folder, const char* name, const juce::String& text)
{
    auto file = folder.ZgetChildFile(name);
    EXPECT_TRUE(file.replaceWithText(text, false, false, nullptr));
    return file;
}

juce::Array<float> floatsOf(const juce::MemoryBlock& block)
{
    juce::Array<float> values;
    const auto* b = static_cast<const std::uint8_t*>(block.getData());
    for (size_t i = 0; i + 4 <= block.getSize(); i += 4)
    {
        const std::uint32_t bits = (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16)
                                   | (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
        float f;
        std::memcpy(&f, &bits, 4);
        values.add(f);
    }
    return values;
}
} // namespace

TEST(ZFileUtilities, firCoefficientsAreReadWithOrWithoutAFinalLineBreak)
{
    ZTempFolder folder;
    for (const char* text : { "0.5, -0.25\n", "0.5, -0.25" })
    {
        juce::MemoryBlock block;
        juce::String error;
        ASSERT_TRUE(ZloadFIRCoefficientFile(writeText(folder, "fir.txt", text), block, 8, error)) << error;
        EXPECT_EQ(floatsOf(block), juce::Array<float>({ 0.5f, -0.25f }));
        EXPECT_EQ(block.getSize(), 8u);
        const auto* b = static_cast<const std::uint8_t*>(block.getData());
        EXPECT_EQ(b[0], 0x3F) << "big-endian IEEE single of 0.5 is 3F 00 00 00";
    }
}

TEST(ZFileUtilities, firCoefficientsSkipJunkAndRespectTheTapCount)
{
    ZTempFolder folder;
    juce::MemoryBlock block("keep", 4);
    juce::String error;

    const std::string bytes = "taps: 1e-1 2.5x\r\n+3 -9\xc3\xa9 4";
    const auto file = folder.ZgetChildFile("fir.txt");
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
    ASSERT_TRUE(ZloadFIRCoefficientFile(file, block, 4, error));
    EXPECT_EQ(floatsOf(block), juce::Array<float>({ 0.1f, 2.5f, 3.0f, 4.0f }))
        << "letters after a number are ignored; a run meeting a non-ASCII byte is dropped";

    juce::MemoryBlock unchanged("keep", 4);
    EXPECT_FALSE(ZloadFIRCoefficientFile(file, unchanged, 3, error));
    EXPECT_TRUE(error.contains("4")) << error;
    EXPECT_EQ(unchanged, juce::MemoryBlock("keep", 4));

    EXPECT_FALSE(ZloadFIRCoefficientFile(writeText(folder, "empty.txt", "no numbers"), unchanged, 4, error));
    EXPECT_FALSE(ZloadFIRCoefficientFile(folder.ZgetFolder(), unchanged, 4, error));
    EXPECT_TRUE(error.endsWith(folder.ZgetFolder().getFullPathName()));
    EXPECT_EQ(unchanged, juce::MemoryBlock("keep", 4));
}

TEST(ZFileUtilities, rotatingBackupsKeepTheThreeNewestCopies)
{
    ZTempFolder folder;
    const auto path = folder.ZgetChildFile("Project.pjxml").getFullPathName();
    const auto backup = [&](int n) { return juce::File(path + "_Backup_" + juce::String(n)); };

    juce::File(path).replaceWithText("v1");
    ZbackupProjectFile(path);
    EXPECT_EQ(backup(1).loadFileAsString(), "v1");
    EXPECT_FALSE(backup(2).exists());

    for (const char* v : { "v2", "v3", "v4" })
    {
        juce::File(path).replaceWithText(v);
        ZbackupProjectFile(path);
    }
    EXPECT_EQ(backup(1).loadFileAsString(), "v4");
    EXPECT_EQ(backup(2).loadFileAsString(), "v3");
    EXPECT_EQ(backup(3).loadFileAsString(), "v2");
    EXPECT_FALSE(backup(4).exists());

    EXPECT_TRUE(ZbackupFileForVersion(juce::File(path), "4.12.0"));
    EXPECT_EQ(juce::File(path + "_4.12.0").loadFileAsString(), "v4");

    // A save after the backup leaves the backup as it was.
    ASSERT_TRUE(ZwriteFileSafely(juce::File(path), "v5", 2));
    EXPECT_EQ(backup(1).loadFileAsString(), "v4");
}

TEST(ZFileUtilities, baseNamesSplitOnBothSeparators)
{
    EXPECT_EQ(ZgetFileBaseName("C:\\work\\x.tar.gz"), "x.tar");
    EXPECT_EQ(ZgetFileBaseName("/home/u/design.pjxml"), "design");
    EXPECT_EQ(ZgetFileBaseName("C:\\my.folder\\name"), "name");
    EXPECT_EQ(ZgetFileBaseName("a/b.c\\d"), "d");
    EXPECT_EQ(ZgetFileBaseName("plain.txt"), "plain");
    EXPECT_EQ(ZtoResourceName("BOM_Excel.xlsx"), "BOM_Excel_xlsx");
    EXPECT_EQ(ZtoResourceName("a-b.c"), "a_b_c");
}

TEST(ZFileUtilities, wholeFileReads)
{
    ZTempFolder folder;
    const auto file = writeText(folder, "data.bin", "abc\ndef\n");

    size_t size = 99;
    juce::HeapBlock<char> bytes;
    ASSERT_TRUE(ZreadFileToBuffer(size, file.getFullPathName(), bytes));
    EXPECT_EQ(std::string(bytes.get(), size), "abc\ndef\n");

    EXPECT_FALSE(ZreadFileToBuffer(size, "", bytes));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(bytes.get(), nullptr);
    EXPECT_FALSE(ZreadFileToBuffer(size, writeText(folder, "empty", "").getFullPathName(), bytes));
    EXPECT_FALSE(ZreadFileToBuffer(size, folder.ZgetFolder().getFullPathName(), bytes));

    EXPECT_EQ(ZreadFileLines(file.getFullPathName()), juce::StringArray({ "abc", "def", "" }));
    EXPECT_TRUE(ZreadFileLines(folder.ZgetChildFile("missing").getFullPathName()).isEmpty());

    juce::MemoryBlock block("old", 3);
    juce::String error;
    EXPECT_TRUE(ZloadFileIntoBlock(folder.ZgetChildFile("empty"), block, error));
    EXPECT_EQ(block, juce::MemoryBlock("old", 3)) << "an empty file leaves the block";
    EXPECT_TRUE(ZloadFileIntoBlock(file, block, error));
    EXPECT_EQ(block.toString(), "abc\ndef\n");
    EXPECT_FALSE(ZloadFileIntoBlock(folder.ZgetChildFile("missing"), block, error));
    EXPECT_TRUE(error.endsWith("missing"));
}

TEST(ZFileUtilities, fileMD5MatchesMd5sum)
{
    ZTempFolder folder;
    const auto file = writeText(folder, "m.txt", "hello md5\n");

    juce::ChildProcess md5sum;
    ASSERT_TRUE(md5sum.start(juce::StringArray { "md5sum", file.getFullPathName() }));
    const auto output = md5sum.readAllProcessOutput();
    EXPECT_EQ(ZgetFileMD5HexText(file), output.upToFirstOccurrenceOf(" ", false, false));

    EXPECT_EQ(ZgetFileMD5HexText(writeText(folder, "e.txt", "")), "");
    EXPECT_EQ(ZgetFileMD5HexText(folder.ZgetFolder()), "");
}

TEST(ZFileUtilities, embeddedFileHashIsVerified)
{
    ZTempFolder folder;
    const juce::String framed = juce::String("<ZANVOR FILE_HASH=\"") + ZFILE_HASH_FILLER + "\" NAME=\"x\"></ZANVOR>";
    const auto digest = ZcomputeFileHash(framed);
    ASSERT_EQ(digest.length(), 32);

    const auto good = framed.replace(ZFILE_HASH_FILLER, digest);
    EXPECT_TRUE(ZverifyFileHash(writeText(folder, "good.xml", good)));

    EXPECT_FALSE(ZverifyFileHash(writeText(folder, "edited.xml", good.replace("NAME=\"x\"", "NAME=\"y\""))));
    EXPECT_FALSE(ZverifyFileHash(writeText(folder, "none.xml", "<ZANVOR/>")));
    EXPECT_FALSE(ZverifyFileHash(writeText(folder, "short.xml", "FILE_HASH=\"abc")));
    EXPECT_FALSE(ZverifyFileHash(folder.ZgetFolder()));
    EXPECT_FALSE(ZverifyFileHash(juce::File()));
}

TEST(ZFileUtilities, namesAreMadePlainByReplacingWhatThePlainTestRefuses)
{
    const std::pair<const char*, const char*> cases[] = {
        { "logo.png", "logo.png" },
        { "a/b\\c:d.png", "a_b_c_d.png" },
        { "..", "__" },
        { ".", "_" },
        { "", "_" },
        { "tab\there\x7f.png", "tab_here_.png" },
        { "\xc3\xa9t\xc3\xa9.png", "\xc3\xa9t\xc3\xa9.png" },
    };
    for (const auto& [name, plain] : cases)
    {
        const auto made = ZtoPlainFileName(juce::String::fromUTF8(name));
        EXPECT_EQ(made, juce::String::fromUTF8(plain)) << name;
        EXPECT_TRUE(ZisPlainFileName(made)) << name;
    }
}

TEST(ZFileUtilities, aRelativePlainPathStaysInsideItsFolder)
{
    const std::pair<const char*, bool> cases[] = {
        { "index.html", true }, { "styles/ZButton.css", true },
        { "a/b/c.js", true },   { "\xc3\xa9t\xc3\xa9/x.png", true },
        { "", false },          { "../x", false },
        { "a/../../x", false }, { "/etc/x", false },
        { "a//b", false },      { "a/", false },
        { "a/./b", false },     { "a\\b", false },
        { "C:x", false },       { "a/b\nc", false },
        { "a\x7f", false },
    };
    for (const auto& [path, plain] : cases)
        EXPECT_EQ(ZisRelativePlainPath(juce::String::fromUTF8(path)), plain) << path;
}
