#include "ZTestSupport.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZScopedFileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
int filesIn(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFiles);
}

struct stat statOf(const juce::File& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
    return info;
}

mode_t modeOf(const juce::File& file)
{
    return statOf(file).st_mode & 07777;
}

juce::StringArray temporariesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "temp_*"))
        names.add(file.getFileName());
    names.sort(false);
    return names;
}

/** Starts a child process that opens a writer on the target, writes and flushes part of the new
    content and then waits, never committing; the test kills it there. Gives the child's id. */
pid_t startSaveThatStopsMidWrite(const juce::File& target)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;

    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ready[0]);
        ZSafeFileWriter writer(target);
        const std::string part(100000, 'n');
        const bool written = writer.ZgetStream().write(part.data(), part.size());
        writer.ZgetStream().flush();
        const char state = written ? 'w' : 'f';
        (void) ::write(ready[1], &state, 1);
        for (;;)
            ::pause();
    }

    ::close(ready[1]);
    char state = 0;
    const bool reported = child > 0 && ::read(ready[0], &state, 1) == 1 && state == 'w';
    ::close(ready[0]);
    if (! reported && child > 0)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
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
        const ZScopedFileSizeLimit limit(4096);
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

TEST(ZSafeFileWriter, savingThroughSymbolicLinksUpdatesTheRealFileAndKeepsTheLinks)
{
    ZTempFolder folder;
    const auto realFolder = folder.ZgetChildFile("real");
    ASSERT_TRUE(realFolder.createDirectory());
    const auto real = realFolder.getChildFile("Site.pjxml");
    ASSERT_TRUE(real.replaceWithText("old"));

    // An absolute link, a relative link, and a link to that link.
    const auto absolute = folder.ZgetChildFile("absolute.pjxml");
    const auto relative = folder.ZgetChildFile("relative.pjxml");
    const auto chained = folder.ZgetChildFile("chained.pjxml");
    ASSERT_EQ(::symlink(real.getFullPathName().toRawUTF8(), absolute.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ(::symlink("real/Site.pjxml", relative.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ(::symlink("relative.pjxml", chained.getFullPathName().toRawUTF8()), 0);

    for (const auto& link : { absolute, relative, chained })
    {
        const auto content = "through " + link.getFileName().toStdString();
        ZSafeFileWriter writer(link);
        ASSERT_TRUE(writer.ZisOpen()) << link.getFileName();
        EXPECT_EQ(writer.ZgetTemporaryFile().getParentDirectory(), realFolder) << "the rename stays inside one folder";
        ASSERT_TRUE(writer.ZgetStream().write(content.data(), content.size()));
        ASSERT_TRUE(writer.Zcommit());

        EXPECT_TRUE(link.isSymbolicLink()) << link.getFileName();
        EXPECT_EQ(ZreadFileBytes(real), content);
    }
    EXPECT_EQ(filesIn(realFolder), 1);
}

TEST(ZSafeFileWriter, aLinkToNothingYetCreatesTheFileItPointsAt)
{
    ZTempFolder folder;
    const auto link = folder.ZgetChildFile("link.conf");
    ASSERT_EQ(::symlink("later.conf", link.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE(ZwriteFileSafely(link, "abc", 3));
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_EQ(ZreadFileBytes(folder.ZgetChildFile("later.conf")), "abc");
}

TEST(ZSafeFileWriter, anExistingTargetKeepsItsModeAndNewFilesGetTheirs)
{
    ZTempFolder folder;
    const struct { const char* name; mode_t before; ZSafeFileWriter::Access access; mode_t after; } cases[] = {
        { "private.pjxml", 0600, ZSafeFileWriter::normalFile, 0600 },
        { "shared.pjxml", 0664, ZSafeFileWriter::normalFile, 0664 },
        { "script.sh", 0750, ZSafeFileWriter::normalFile, 0750 },
        { "password.conf", 0644, ZSafeFileWriter::privateFile, 0600 },
        { "new.pjxml", 0, ZSafeFileWriter::normalFile, 0644 },
        { "newsecret.conf", 0, ZSafeFileWriter::privateFile, 0600 },
    };
    const auto oldMask = ::umask(022);
    for (const auto& c : cases)
    {
        const auto target = folder.ZgetChildFile(c.name);
        if (c.before != 0)
        {
            ASSERT_TRUE(target.replaceWithText("old"));
            ASSERT_EQ(::chmod(target.getFullPathName().toRawUTF8(), c.before), 0);
        }
        ASSERT_TRUE(ZwriteFileSafely(target, "new", 3, c.access)) << c.name;
        EXPECT_EQ(ZreadFileBytes(target), "new");
        EXPECT_EQ(modeOf(target), c.after) << c.name;
    }

    // A copy made with a mode source (a backup) is as private as its original.
    const auto copy = folder.ZgetChildFile("private.pjxml_Backup_1");
    ASSERT_TRUE(ZwriteFileSafely(copy, "new", 3, ZSafeFileWriter::normalFile, folder.ZgetChildFile("private.pjxml")));
    EXPECT_EQ(modeOf(copy), 0600u);
    ::umask(oldMask);
}

TEST(ZSafeFileWriter, anExistingTargetKeepsItsOwnerWhereTheProcessMayGiveIt)
{
    if (::geteuid() != 0)
    {
        GTEST_SKIP() << "only a privileged process may give a file to another user";
    }

    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("owned.pjxml");
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_EQ(::chown(target.getFullPathName().toRawUTF8(), 65534, 65534), 0);

    ASSERT_TRUE(ZwriteFileSafely(target, "new", 3));
    EXPECT_EQ(statOf(target).st_uid, 65534u);
    EXPECT_EQ(statOf(target).st_gid, 65534u);
}

TEST(ZSafeFileWriter, aReadOnlyTargetIsNotReplaced)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Locked.pjxml");
    ASSERT_TRUE(target.replaceWithText("keep me"));
    ASSERT_EQ(::chmod(target.getFullPathName().toRawUTF8(), 0444), 0);
    const auto link = folder.ZgetChildFile("link.pjxml");
    ASSERT_EQ(::symlink("Locked.pjxml", link.getFullPathName().toRawUTF8()), 0);

    for (const auto& file : { target, link })
    {
        EXPECT_TRUE(ZSafeFileWriter::ZisReadOnlyFile(file));
        ZSafeFileWriter writer(file);
        EXPECT_FALSE(writer.ZisOpen());
        EXPECT_TRUE(writer.ZisTargetReadOnly());
        EXPECT_FALSE(writer.ZgetStream().write("x", 1));
        EXPECT_FALSE(writer.Zcommit());
        EXPECT_FALSE(ZwriteFileSafely(file, "new", 3));
    }

    EXPECT_EQ(ZreadFileBytes(target), "keep me");
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(filesIn(folder.ZgetFolder()), 2);
    EXPECT_FALSE(ZSafeFileWriter::ZisReadOnlyFile(folder.ZgetChildFile("missing.pjxml")));
}

TEST(ZSafeFileWriter, aKilledSaveLeavesOnlyItsTemporaryWhichTheNextSaveRemoves)
{
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Site.pjxml");
    ASSERT_TRUE(target.replaceWithText("old content"));

    const pid_t child = startSaveThatStopsMidWrite(target);
    ASSERT_GT(child, 0);
    ASSERT_EQ(temporariesIn(folder.ZgetFolder()).size(), 1) << "the child is writing its temporary file";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto left = temporariesIn(folder.ZgetFolder());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith("temp_Site.pjxml." + juce::String(child) + "-")) << left[0];
    EXPECT_EQ(ZreadFileBytes(target), "old content");

    // A temporary of a writer that still runs (this process) and files of other naming stay.
    ZSafeFileWriter running(folder.ZgetChildFile("Other.xml"));
    ASSERT_TRUE(running.ZisOpen());
    ASSERT_TRUE(folder.ZgetChildFile("temp_notes.txt").replaceWithText("the user's"));

    ASSERT_TRUE(ZwriteFileSafely(folder.ZgetChildFile("Settings.xml"), "abc", 3));
    juce::StringArray kept { running.ZgetTemporaryFile().getFileName(), "temp_notes.txt" };
    kept.sort(false);
    EXPECT_EQ(temporariesIn(folder.ZgetFolder()), kept);
    EXPECT_EQ(ZreadFileBytes(target), "old content");
}
