#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZSystemSettings.h"
#include "model/ZPanelBackgroundImage.h"
#include "model/ZProjectWebServerContainer.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

using namespace ZPanelBackgroundImage;

namespace
{
juce::MemoryBlock pngBytes()
{
    juce::Image image(juce::Image::RGB, 4, 3, true);
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return stream.getMemoryBlock();
}
} // namespace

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
    EXPECT_FALSE(ZloadBackgroundImageFile(secret.getFullPathName(), data, reload, error));
    EXPECT_EQ(data, juce::MemoryBlock("old", 3));
    EXPECT_TRUE(reload);
    EXPECT_EQ(error, "Image File Not Found:" + ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/"
                         + secret.getFullPathName());

    const auto picture = folder.ZgetChildFile("bg.png");
    const auto png = pngBytes();
    ASSERT_TRUE(picture.replaceWithData(png.getData(), png.getSize()));
    EXPECT_TRUE(ZloadBackgroundImageFile(picture.getFullPathName(), data, reload, error));
    EXPECT_EQ(data, png);
    EXPECT_FALSE(reload);

    // Exactly at the limit is taken; one byte more is refused with the size.
    juce::MemoryBlock padded(png);
    padded.setSize((size_t) sizeLimit, true);
    ASSERT_TRUE(picture.replaceWithData(padded.getData(), padded.getSize()));
    juce::MemoryBlock loaded;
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
