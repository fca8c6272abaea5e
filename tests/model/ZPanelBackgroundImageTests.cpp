#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "model/ZPanelBackgroundImage.h"
#include "model/ZProjectWebServerContainer.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace ZPanelBackgroundImage;

TEST(PanelBackgroundImage, OnlyPicturesWithinTheLimitAreTaken)
{
    ZTempFolder folder;
    juce::MemoryBlock data("old", 3);
    bool reload = true;
    juce::String error;

    EXPECT_FALSE(ZloadBackgroundImageFile({}, data, reload, error));
    EXPECT_EQ(error, "No image name specified. Please retry.");

    // Any other local file is refused, and the data keeps what it held.
    const auto secret = folder.ZgetChildFile("secret.txt");
    ASSERT_TRUE(secret.replaceWithText("password=1"));
    juce::MemoryBlock loaded("old", 3);
    EXPECT_FALSE(ZreadImageFile(secret.getFullPathName(), loaded, error));
    EXPECT_EQ(loaded, juce::MemoryBlock("old", 3));
    EXPECT_EQ(error, "Error opening image file :" + secret.getFullPathName());

    const auto picture = folder.ZgetChildFile("bg.png");
    const auto png = ZModelTest::pngOf(4, 3);
    ASSERT_TRUE(picture.replaceWithData(png.getData(), png.getSize()));
    EXPECT_TRUE(ZreadImageFile(picture.getFullPathName(), loaded, error));
    EXPECT_EQ(loaded, png);
    // A background names a picture, never a path, however real the file it points to.
    EXPECT_FALSE(ZloadBackgroundImageFile(picture.getFullPathName(), data, reload, error));
    EXPECT_EQ(data, juce::MemoryBlock("old", 3));
    EXPECT_TRUE(reload);

    // Exactly at the limit is taken; one byte more is refused with the size.
    juce::MemoryBlock padded(png);
    padded.setSize((size_t) sizeLimit, true);
    ASSERT_TRUE(picture.replaceWithData(padded.getData(), padded.getSize()));
    EXPECT_TRUE(ZreadImageFile(picture.getFullPathName(), loaded, error)) << error;
    padded.setSize((size_t) sizeLimit + 1, true);
    ASSERT_TRUE(picture.replaceWithData(padded.getData(), padded.getSize()));
    EXPECT_FALSE(ZreadImageFile(picture.getFullPathName(), loaded, error));
    EXPECT_EQ(error, "Image File larger than 2M image size limit, size =2097153");
}

TEST(PanelBackgroundImage, DropRulesFollowTheOwner)
{
    EXPECT_FALSE(ZcanDropOnContainer(nullptr));
    auto web = ZModelTest::make<ZProjectWebServerContainer>(ZProjectWebServerContainer::definitionId);
    EXPECT_TRUE(ZcanDropOnContainer(web.get()));
    auto block = ZModelTest::make<ZModelTest::TestBlock>(ZModelTest::ZensureTestClasses().block);
    EXPECT_FALSE(ZcanDropOnContainer(block.get()));
    EXPECT_TRUE(ZcanDropOnContainer(block.get(), true));
}

TEST(PanelBackgroundImage, NamesFallBackToTheDataFolderAndThenToEmbeddedPictures)
{
    juce::MemoryBlock data("old", 3);
    bool reload = true;
    juce::String error;

    // A bare name that the working folder lacks is found in the application data folder.
    const juce::File dataFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(dataFolder.createDirectory());
    const auto name = "panel-bg-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()) + ".png";
    const auto stored = dataFolder.getChildFile(name);
    const auto png = ZModelTest::pngOf(4, 3);
    ASSERT_TRUE(stored.replaceWithData(png.getData(), png.getSize()));
    ASSERT_FALSE(juce::File::getCurrentWorkingDirectory().getChildFile(name).exists());
    EXPECT_TRUE(ZloadBackgroundImageFile(name, data, reload, error)) << error;
    EXPECT_EQ(data, png);
    EXPECT_FALSE(reload);
    EXPECT_TRUE(stored.deleteFile());

    // "device-default.png" is found nowhere as a file; its underscore form names an embedded picture.
    int size = 0;
    const char* resource = ZgetNamedResource("device_default_png", size);
    ASSERT_NE(resource, nullptr);
    reload = true;
    EXPECT_TRUE(ZloadBackgroundImageFile("device-default.png", data, reload, error));
    EXPECT_EQ(data, juce::MemoryBlock(resource, (size_t) size));
    EXPECT_FALSE(reload);

    // Nothing anywhere: the last message names the data-folder path and the data stays.
    reload = true;
    EXPECT_FALSE(ZloadBackgroundImageFile("no-such-picture.png", data, reload, error));
    EXPECT_EQ(error, "Image File Not Found:" + dataFolder.getFullPathName() + "/no-such-picture.png");
    EXPECT_EQ(data, juce::MemoryBlock(resource, (size_t) size));
    EXPECT_TRUE(reload);
}

TEST(PanelBackgroundImage, DevicesAnswerByTheirControlFlagAlone)
{
    // Even a Lua driver flag does not open a panel whose owner is a device without the flag.
    const std::pair<const char*, bool> cases[] = { { " TOLVEN_CTL=\"TRUE\"", true }, { " TOLVEN_CTL=\"YES\"", false },
                                                   { "", false } };
    for (const auto& [attribute, expected] : cases)
    {
        const auto xml = juce::String("<DEFINITION ID=\"799991\" NAME=\"TEST-CTL\" DESC=\"Test\" CAT1=\"DEVICES\" "
                                      "MANUFACTURER=\"Zanvor\" BOOT_ID=\"0x5020\" PROCESSOR=\"TOLVEN_DSP_1C\"")
                         + attribute + "/>";
        ZModelTest::ExtraDeviceAccess access(xml.toRawUTF8());
        ASSERT_EQ(access.id, 799991);
        ZModelTest::TestBlock device;
        device.ZsetDefinitionID(799991);
        ASSERT_NE(device.ZgetDefinition(), nullptr);
        EXPECT_EQ(ZcanDropOnContainer(&device), expected) << attribute;
        EXPECT_EQ(ZcanDropOnContainer(&device, true), expected) << attribute;
    }
}

TEST(PanelBackgroundImage, OnlyOrdinaryFilesAreOpened)
{
    ZTempFolder folder;
    juce::MemoryBlock data("old", 3);
    juce::String error;

    // A named pipe would block a reader that opened it plainly until a writer came.
    const auto pipe = folder.ZgetChildFile("logo.png");
    ASSERT_EQ(::mkfifo(pipe.getFullPathName().toRawUTF8(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return ZreadImageFile(pipe.getFullPathName(), data, error); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the reader waits on a named pipe";
        const int writer = ::open(pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_FALSE(reading.get());
    EXPECT_EQ(error, "Error opening image file :" + pipe.getFullPathName());
    EXPECT_EQ(data, juce::MemoryBlock("old", 3));

    // A device is no picture either, however much it would give.
    EXPECT_FALSE(ZreadImageFile("/dev/zero", data, error));
    EXPECT_EQ(error, "Error opening image file :/dev/zero");

    // A folder is not there as a file.
    EXPECT_FALSE(ZreadImageFile(folder.ZgetFolder().getFullPathName(), data, error));
    EXPECT_EQ(error, "Image File Not Found:" + folder.ZgetFolder().getFullPathName());
    EXPECT_EQ(data, juce::MemoryBlock("old", 3));
}
