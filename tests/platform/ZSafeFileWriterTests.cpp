#include "platform/ZSafeFileWriter.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
/** Limits the size of files this process may write, so writes fail as on a full disk. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler)(int) = nullptr;
};

int filesIn(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFiles);
}
} // namespace

TEST(ZSafeFileWriter, commitReplacesTheTargetAndLeavesNoTemporaryFile)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Settings.xml");
    ASSERT_TRUE(target.replaceWithText("old"));

    ZSafeFileWriter writer(target);
    ASSERT_TRUE(writer.ZisOpen());
    EXPECT_TRUE(writer.ZgetTemporaryFile().getFileName().startsWith("temp_Settings.xml"));
    EXPECT_EQ(writer.ZgetTemporaryFile().getParentDirectory(), folder.ZgetFolder());
    ASSERT_TRUE(writer.ZgetStream().writeText("new", false, false, nullptr));
    EXPECT_EQ(ZreadFileBytes(target), "old") << "the target changes only at commit";

    ASSERT_TRUE(writer.Zcommit());
    EXPECT_EQ(ZreadFileBytes(target), "new");
    EXPECT_EQ(filesIn(folder.ZgetFolder()), 1);
}

TEST(ZSafeFileWriter, twoWritersOfOneTargetUseDifferentTemporaryFiles)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Devices.xml");
    ZSafeFileWriter first(target), second(target);
    EXPECT_NE(first.ZgetTemporaryFile(), second.ZgetTemporaryFile());
}

TEST(ZSafeFileWriter, abandonedWriterLeavesTheTargetAlone)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Project.pjxml");
    ASSERT_TRUE(target.replaceWithText("old"));
    {
        ZSafeFileWriter writer(target);
        ASSERT_TRUE(writer.ZgetStream().writeText("half", false, false, nullptr));
    }
    EXPECT_EQ(ZreadFileBytes(target), "old");
    EXPECT_EQ(filesIn(folder.ZgetFolder()), 1);
}

TEST(ZSafeFileWriter, fullDiskFailsTheCommitAndKeepsTheOldFile)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Project.pjxml");
    ASSERT_TRUE(target.replaceWithText("old content"));

    bool committed = true;
    {
        const ScopedFileSizeLimit limit(4096);
        ZSafeFileWriter writer(target);
        ASSERT_TRUE(writer.ZisOpen());
        const std::string big(200000, 'x');
        writer.ZgetStream().write(big.data(), big.size());
        committed = writer.Zcommit();
    }

    EXPECT_FALSE(committed);
    EXPECT_EQ(ZreadFileBytes(target), "old content");
    EXPECT_EQ(filesIn(folder.ZgetFolder()), 1);
}

TEST(ZSafeFileWriter, missingFolderIsCreated)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("a/b/file.txt");
    ASSERT_TRUE(ZwriteFileSafely(target, "abc", 3));
    EXPECT_EQ(ZreadFileBytes(target), "abc");
}

TEST(ZSafeFileWriter, unwritableLocationFailsWithoutCrashing)
{
    ZTempFolder folder;
    const auto blocker = folder.ZgetChildFile("file");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    ZSafeFileWriter writer(blocker.getChildFile("inside.txt"));
    EXPECT_FALSE(writer.ZisOpen());
    EXPECT_FALSE(writer.ZgetStream().write("abc", 3));
    EXPECT_FALSE(writer.Zcommit());
}

TEST(ZSafeFileWriter, privateFilesAreReadableByTheOwnerOnly)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("password.conf");
    ASSERT_TRUE(ZwriteFileSafely(target, "secret", 6, ZSafeFileWriter::privateFile));
    struct stat info {};
    ASSERT_EQ(stat(target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
