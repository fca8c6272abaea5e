#include "ZGUIDrawingTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "gui/controls/ZGUIDrawingImageComponent.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

using namespace ZGUIDrawingTest;

namespace
{
/** Files written for one test, removed after it. */
class ScopedFiles
{
public:
    ~ScopedFiles()
    {
        for (auto& file : files)
            file.deleteRecursively();
    }
    juce::File write(const juce::File& file, const juce::MemoryBlock& bytes)
    {
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        files.push_back(file);
        return file;
    }
    void remember(const juce::File& file) { files.push_back(file); }

private:
    std::vector<juce::File> files;
};

juce::String uniqueName(const juce::String& stem)
{
    return stem + "-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64());
}

class ZGUIDrawingImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        scene.editor.ZsetBackgroundColour(true, juce::Colours::white);
    }

    /** The view of an image element naming `name`, initialised but not attached, so that only the
        name decides its picture. */
    ZGUIDrawingImageComponent* initialised(const juce::String& name)
    {
        auto* model =
            scene.addModel(imageId, { 20, 20, 80, 60 }, " IMAGE=\"" + juce::String(name).toStdString() + "\"");
        if (model == nullptr)
            return nullptr;
        auto view =
            ZBaseObject::ZcreateObjectAs<ZGUIDrawingImageComponent>(model->ZgetGUITypeID(), &scene.editor, model);
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->ZobjectInitialize();
        auto* raw = view.get();
        scene.views.push_back(std::move(view));
        return raw;
    }

    static juce::Image resource(const char* name)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(name, size);
        return bytes != nullptr ? juce::ImageFileFormat::loadFrom(bytes, (size_t) size) : juce::Image();
    }

    const juce::File dataFolder { ZSystemSettings::Zget().ZgetApplicationDataFolder() };
    DrawingScene scene;
    ScopedFiles files;
};

constexpr size_t limit = 2097152;
const char* const tooLargeWarning = "ZGUIDrawingImageComponent::ZobjectInitialize: Image file too large.";

bool logHas(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

//==============================================================================
TEST_F(ZGUIDrawingImageTest, aPictureFileUpToTheLimitIsReadAndOneByteMoreFallsBackToTheResourceOrTheBlankPicture)
{
    const auto blank = resource("BlankImage_png");
    ASSERT_TRUE(blank.isValid());

    const auto exact = quadrantPng(6, 4, limit);
    ASSERT_EQ(exact.getSize(), limit);
    const auto name = uniqueName("drawing-picture") + ".png";
    files.write(dataFolder.getChildFile(name), exact);
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        auto* view = initialised(name);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->ZgetPicture().isValid());
        EXPECT_EQ(view->ZgetPicture().getWidth(), 6);
        EXPECT_EQ(view->ZgetPicture().getPixelAt(4, 0), juce::Colours::lime);
        EXPECT_FALSE(logHas(log, tooLargeWarning));
    }

    files.write(dataFolder.getChildFile(name), quadrantPng(6, 4, limit + 1));
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        auto* view = initialised(name);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ZgetPicture().getBounds(), blank.getBounds());
        EXPECT_TRUE(logHas(log, tooLargeWarning));
    }

    // A file named as an embedded resource but too large gives way to the resource, quietly.
    const char* resourceName = "device_default_png";
    const auto stand = resource(resourceName);
    ASSERT_TRUE(stand.isValid());
    files.write(dataFolder.getChildFile(resourceName), quadrantPng(6, 4, limit + 1));
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        auto* view = initialised(resourceName);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ZgetPicture().getBounds(), stand.getBounds());
        EXPECT_FALSE(logHas(log, tooLargeWarning));
    }
}

TEST_F(ZGUIDrawingImageTest, aNameWithAFolderPartIsNeverReadFromDisk)
{
    const auto blank = resource("BlankImage_png");
    const auto picture = quadrantPng(6, 4);
    const auto stem = uniqueName("outside");

    // Each file lies where the name would lead if it were taken as a path.
    const auto sub = files.write(dataFolder.getChildFile(stem).getChildFile("x.png"), picture);
    files.remember(dataFolder.getChildFile(stem));
    const auto elsewhere =
        files.write(juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile(stem + ".png"), picture);
    const auto above = dataFolder.getParentDirectory().getChildFile(stem + ".png");
    const bool aboveWritable = above.getParentDirectory().hasWriteAccess();
    if (aboveWritable)
        files.write(above, picture);

    std::vector<juce::String> names { stem + "/x.png", stem + "\\x.png", elsewhere.getFullPathName() };
    if (aboveWritable)
        names.push_back("../" + stem + ".png");
    for (const auto& name : names)
    {
        SCOPED_TRACE(name);
        auto* view = initialised(name);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ZgetPicture().getBounds(), blank.getBounds()) << "the blank picture, not the file";
        EXPECT_NE(view->ZgetPicture().getWidth(), 6);
    }
    // The same file under a plain name is found: the names above were refused, not missed.
    files.write(dataFolder.getChildFile(stem + ".png"), picture);
    auto* plain = initialised(stem + ".png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ZgetPicture().getWidth(), 6);
}

TEST_F(ZGUIDrawingImageTest, storedBytesAreDrawnStretchedAndDamagedOnesLogOnceAndDrawNothing)
{
    const auto good = quadrantPng(8, 8);
    auto* model = scene.addModel(imageId, { 20, 20, 80, 40 },
                                 " IMAGE=\"q.png\" IMAGE_DATA=\"" + good.toBase64Encoding().toStdString() + "\"");
    auto* view = scene.show<ZGUIDrawingImageComponent>(model, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ZgetPicture().getWidth(), 8);
    // Stretched to 80 x 40: each quadrant 40 x 20 (sampled away from the blended seams).
    EXPECT_EQ(scene.pixel(*view, { 15, 8 }), juce::Colours::red);
    EXPECT_EQ(scene.pixel(*view, { 65, 8 }), juce::Colours::lime);
    EXPECT_EQ(scene.pixel(*view, { 15, 32 }), juce::Colours::blue);
    EXPECT_EQ(scene.pixel(*view, { 65, 32 }), juce::Colours::yellow);

    auto damaged = quadrantPng(8, 8);
    static_cast<char*>(damaged.getData())[damaged.getSize() / 2] ^= 0x55;
    ZLogCapture log;
    auto* broken = scene.add<ZGUIDrawingImageComponent>(
        imageId, { 120, 20, 80, 40 },
        " IMAGE=\"d.png\" IMAGE_DATA=\"" + damaged.toBase64Encoding().toStdString() + "\"", 1);
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->ZgetPicture().isValid());
    int decoderLines = 0;
    for (const auto& line : log.lines())
        decoderLines += line.find("ZImageDecoding") != std::string::npos ? 1 : 0;
    EXPECT_EQ(decoderLines, 1);
    // Inside the framework's border only the canvas shows.
    for (auto at : { juce::Point<int>(10, 10), juce::Point<int>(40, 20), juce::Point<int>(70, 30) })
        EXPECT_EQ(scene.pixel(*broken, at), juce::Colours::white) << at.toString();
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-images");
}
