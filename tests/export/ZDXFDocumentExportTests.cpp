#include "export/ZDXFDocumentExport.h"

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "platform/ZScopedFileSizeLimit.h"

#include "app/ZImageDecoding.h"
#include "app/ZNamedResources.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ZModelTest;

namespace
{
/** What an outside reader finds in a drawing (tests/export/dxf_drawing_check.py). */
juce::var checkedDrawing(const juce::File& drawing)
{
    const auto script = ZgetSourceTreeFolder().getChildFile("tests/export/dxf_drawing_check.py");
    juce::String output;
    const int exitCode =
        ZrunProcess({ "/usr/bin/python3", script.getFullPathName(), drawing.getFullPathName() }, output);
    EXPECT_EQ(exitCode, 0) << output << " (python3-ezdxf is installed by scripts/install-deps.sh)";
    return juce::JSON::parse(output.trim());
}

juce::StringArray textsOf(const juce::var& list)
{
    juce::StringArray texts;
    if (const auto* items = list.getArray())
        for (const auto& item : *items)
            texts.add(juce::JSON::toString(item, true));
    return texts;
}

juce::StringArray fileNamesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        names.add(file.getFileName());
    names.sort(false);
    return names;
}

std::unique_ptr<ZProjectContainer> projectOf(int width, int height)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Site");
    project->ZsetContainerSize(width, height);
    return project;
}

std::unique_ptr<ZSchematicContainer> schematicOf(int width, int height)
{
    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    schematic->ZsetContainerSize(width, height);
    return schematic;
}

juce::MemoryBlock jpegOf(int width, int height)
{
    juce::Image image(juce::Image::RGB, width, height, true);
    image.clear(image.getBounds(), juce::Colours::orange);
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

/** An image element of a control panel showing the picture file's bytes under a name. */
std::unique_ptr<ZDrawingImageComponent> imageElement(const juce::File& file, const juce::String& name, int x)
{
    auto element = make<ZDrawingImageComponent>(70015);
    element->ZsetBounds(x, 300, 40, 40);
    juce::String error;
    EXPECT_TRUE(element->ZreadImageFile(file.getFullPathName(), error)) << error;
    element->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, name);
    return element;
}

/** A drawing of device blocks whose definition shows an embedded picture. */
class ZDXFPictureExport : public ::testing::Test
{
protected:
    ZDXFPictureExport() { definitions.define(devicePictureDefinition).image = "device_default_png"; }

    void addDevice(ZProjectContainer& project, int x)
    {
        auto device = make<ZSystemComponent>(devicePictureDefinition, &project);
        ASSERT_NE(device, nullptr);
        device->ZsetBounds(x, 40, 124, 90);
        project.ZadoptChild(std::move(device));
    }

    static constexpr int devicePictureDefinition = 65532;
    ScopedDXFImages images;
    ScopedDefinitions definitions;
    ZTempFolder folder;
    const juce::File target = folder.ZgetChildFile("site.dxf");
};
} // namespace

TEST(ZDXFDocumentExport, documentsLieSideBySideWithTheirContentInsideTheirFrames)
{
    ScopedDXFImages images;
    ZTempFolder folder;
    ASSERT_TRUE(folder.ZgetChildFile("out").createDirectory());
    const auto target = folder.ZgetChildFile("out/site.dxf");

    auto project = projectOf(800, 700);
    auto schematic = schematicOf(600, 900);
    auto* module = addModule(*schematic);
    ASSERT_NE(module, nullptr);
    module->ZsetBounds(100, 200, 80, 60);
    // Below the documents' minimum size, which an addition applies.
    schematic->ZsetContainerSize(600, 900);
    auto other = make<TestPanel>(ZensureTestClasses().panel);

    ZgetDXFExportState().originX = ZgetDXFExportState().originY = -1;
    ASSERT_TRUE(ZDXFDocumentExport::ZsaveDXF({ project.get(), other.get(), schematic.get() }, target));

    const auto& state = ZgetDXFExportState();
    EXPECT_EQ(state.nextX, 50);
    EXPECT_TRUE(state.ZgetImages().isEmpty());
    EXPECT_EQ(state.folder, folder.ZgetChildFile("out").getFullPathName() + "/");
    EXPECT_EQ(state.baseName, "site");
    // The last page left its upper-left corner for the objects that read it from the state.
    EXPECT_EQ(state.originX, 900);
    EXPECT_EQ(state.originY, 950);

    const auto drawing = checkedDrawing(target);
    EXPECT_EQ(textsOf(drawing["errors"]).joinIntoString("|"), "");
    EXPECT_EQ(textsOf(drawing["sections"]).joinIntoString(" "),
              "\"HEADER\" \"CLASSES\" \"TABLES\" \"BLOCKS\" \"ENTITIES\" \"OBJECTS\"");
    EXPECT_TRUE((bool) drawing["endsWithEOF"]);
    EXPECT_EQ(drawing["version"].toString(), "AC1018");
    EXPECT_EQ(drawing["firstHandle"].toString(), "1000");
    EXPECT_TRUE((bool) drawing["handSeedAboveAll"]);

    // Frames from the origins (50, 50) and (900, 50) upwards, title boxes in their lower right
    // corners, the module's block 100 right of and 200 below the schematic's upper edge.
    const auto frames = textsOf(drawing["frames"]);
    for (const auto* box : { "[50, 50, 850, 750]", "[550, 50, 850, 250]", "[900, 50, 1500, 950]",
                             "[1200, 50, 1500, 250]", "[1000, 690, 1080, 750]" })
        EXPECT_TRUE(frames.contains(box)) << box << " not in " << frames.joinIntoString(" ");
}

TEST(ZDXFDocumentExport, aListWithoutDocumentsStillGivesACompleteDrawingButAnEmptyListNone)
{
    ScopedDXFImages images;
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("plan.dxf");
    auto panel = make<TestPanel>(ZensureTestClasses().panel);

    {
        ZLogCapture log;
        ZgetDXFExportState().nextX = 77;
        EXPECT_FALSE(ZDXFDocumentExport::ZsaveDXF({}, target));
        EXPECT_FALSE(target.exists());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(ZgetDXFExportState().nextX, 77);
        ZgetDXFExportState().nextX = 50;
    }

    ASSERT_TRUE(ZDXFDocumentExport::ZsaveDXF({ panel.get() }, target));
    const auto drawing = checkedDrawing(target);
    EXPECT_EQ(textsOf(drawing["errors"]).joinIntoString("|"), "");
    EXPECT_EQ(textsOf(drawing["sections"]).size(), 6);
    EXPECT_EQ(juce::JSON::toString(drawing["counts"], true), "{}");
    EXPECT_TRUE(drawing["firstHandle"].isVoid());
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()).joinIntoString(" "), "plan.dxf");
}

TEST_F(ZDXFPictureExport, everyPictureIsAValidPNGBesideTheDrawingThatItsImageDefinitionNames)
{
    const auto jpegFile = folder.ZgetChildFile("photo.jpg");
    const auto jpeg = jpegOf(30, 20);
    ASSERT_TRUE(jpegFile.replaceWithData(jpeg.getData(), jpeg.getSize()));
    const auto smallFile = folder.ZgetChildFile("small.png"), wideFile = folder.ZgetChildFile("wide.png");
    const auto small = pngOf(4, 4), wide = pngOf(6, 3);
    ASSERT_TRUE(smallFile.replaceWithData(small.getData(), small.getSize()));
    ASSERT_TRUE(wideFile.replaceWithData(wide.getData(), wide.getSize()));

    auto project = projectOf(1200, 800);
    for (int x : { 20, 200 }) // one device picture shown twice
        addDevice(*project, x);
    project->ZadoptChild(imageElement(jpegFile, "photo.jpg", 20));
    // Two different pictures under one name.
    project->ZadoptChild(imageElement(smallFile, "logo.png", 100));
    project->ZadoptChild(imageElement(wideFile, "logo.png", 160));

    ASSERT_TRUE(ZDXFDocumentExport::ZsaveDXF({ project.get() }, target));

    const auto drawing = checkedDrawing(target);
    EXPECT_EQ(textsOf(drawing["errors"]).joinIntoString("|"), "");
    EXPECT_EQ((int) drawing["fixes"], 0);
    EXPECT_TRUE((bool) drawing["handSeedAboveAll"]);
    EXPECT_EQ((int) drawing["counts"]["IMAGE"], 5);
    EXPECT_EQ((int) drawing["imageDefs"], 5);

    const auto pictures = drawing["pictures"];
    ASSERT_EQ(pictures.size(), 5);
    juce::StringArray named;
    for (int i = 0; i < pictures.size(); ++i)
    {
        const auto& picture = pictures[i];
        EXPECT_TRUE(picture["problem"].isVoid()) << picture["file"].toString() << ": " << picture["problem"].toString();
        // Registered right before its entity is written.
        EXPECT_EQ(picture["def"].toString().getIntValue(), picture["handle"].toString().getIntValue() - 1);
        named.add(picture["name"].toString());
    }
    EXPECT_EQ(named.joinIntoString(" "),
              ".\\site_images\\device_default_png.png .\\site_images\\device_default_png.png "
              ".\\site_images\\photo.png.png .\\site_images\\logo.png.png "
              ".\\site_images\\logo.png_2.png");
    EXPECT_EQ(fileNamesIn(folder.ZgetChildFile("site_images")).joinIntoString(" "),
              "device_default_png.png logo.png.png logo.png_2.png photo.png.png");
    EXPECT_EQ(ZreadFileBytes(folder.ZgetChildFile("site_images/logo.png.png")),
              std::string((const char*) small.getData(), small.getSize()));
}

TEST(ZDXFDocumentExport, pictureFilesGetPlainDistinctNamesAndUnreadableBytesNone)
{
    ScopedDXFImages images;
    ZTempFolder folder;
    auto& state = ZgetDXFExportState();
    state.folder = folder.ZgetFolder().getFullPathName() + "/";
    state.baseName = "plan";

    const auto png = pngOf(2, 2);
    const auto jpeg = jpegOf(5, 3);
    const juce::MemoryBlock notAPicture("not a picture", 13);
    struct Case
    {
        juce::String name;
        const juce::MemoryBlock* data;
        const char* fileName;
    };
    const Case cases[] = {
        { "../../escape", &png, ".._.._escape.png" },
        { "a/b", &png, "a_b.png" },
        { "C:\\drive", &png, "C__drive.png" },
        { juce::String::fromUTF8("gr\xc3\xbc\x01n"), &png, "gr__n.png" },
        { "a_b", &png, "a_b.png" }, // the same bytes as "a/b" under its plain name: one file
        { "photo", &jpeg, "photo.png" }, // stored as PNG
        { "unreadable", &notAPicture, nullptr }, // no definition, no file
        { "no_such_resource", nullptr, nullptr },
    };
    int handle = 500;
    for (const auto& c : cases)
        state.ZaddImage(c.name, handle).data = c.data;

    juce::MemoryOutputStream out;
    ZDXFDocumentExport::ZwriteDXFImageDefinitions(out);

    juce::StringArray expected;
    for (const auto& c : cases)
        if (c.fileName != nullptr)
            expected.add(juce::String(".\\plan_images\\") + c.fileName);
    juce::StringArray written;
    const auto lines = juce::StringArray::fromTokens(out.toString().substring(1), "\n", "");
    for (int i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == "1")
            written.add(lines[i + 1]);
    EXPECT_EQ(written.joinIntoString(" "), expected.joinIntoString(" "));
    EXPECT_EQ(fileNamesIn(folder.ZgetChildFile("plan_images")).joinIntoString(" "),
              ".._.._escape.png C__drive.png a_b.png gr__n.png photo.png");
    const auto photo = ZreadFileBytes(folder.ZgetChildFile("plan_images/photo.png"));
    EXPECT_EQ(photo.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(ZImageDecoding::ZdecodeImage(photo.data(), photo.size(), "test").getBounds(), juce::Rectangle<int>(5, 3));
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()).joinIntoString(" "), "plan_images");
}

TEST(ZDXFDocumentExport, aFailedWriteLeavesTheOldDrawingAndNoTemporaryFile)
{
    ScopedDXFImages images;
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("site.dxf");
    ASSERT_TRUE(target.replaceWithText("old drawing"));
    auto project = projectOf(800, 700);

    {
        ZLogCapture log;
        ZScopedFileSizeLimit full(4096);
        EXPECT_FALSE(ZDXFDocumentExport::ZsaveDXF({ project.get() }, target));
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "ZProjectContainer::ZsaveDXF: Error copying temp file"),
                  lines.end());
    }
    EXPECT_EQ(ZreadFileBytes(target), "old drawing");
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()).joinIntoString(" "), "site.dxf");
    EXPECT_EQ(ZgetDXFExportState().nextX, 50);
    EXPECT_TRUE(ZgetDXFExportState().ZgetImages().isEmpty());

    // A folder this process may not write in. Root writes anywhere, so a child process that gave up
    // root tries it.
    const auto locked = folder.ZgetChildFile("locked");
    ASSERT_TRUE(locked.createDirectory());
    const auto lockedTarget = locked.getChildFile("site.dxf");
    ASSERT_TRUE(lockedTarget.replaceWithText("old drawing"));
    ASSERT_EQ(::chmod(lockedTarget.getFullPathName().toRawUTF8(), 0666), 0);
    ASSERT_EQ(::chmod(locked.getFullPathName().toRawUTF8(), 0555), 0);
    ASSERT_EQ(::chmod(folder.ZgetFolder().getFullPathName().toRawUTF8(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ::_exit(ZDXFDocumentExport::ZsaveDXF({ project.get() }, lockedTarget) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ZreadFileBytes(lockedTarget), "old drawing");
    EXPECT_EQ(fileNamesIn(locked).joinIntoString(" "), "site.dxf");
    ASSERT_EQ(::chmod(locked.getFullPathName().toRawUTF8(), 0755), 0);
}

TEST_F(ZDXFPictureExport, aPictureThatCannotBeSavedIsLoggedAndTheDrawingStillWritten)
{
    // A file where the picture folder would go.
    ASSERT_TRUE(folder.ZgetChildFile("site_images").replaceWithText("in the way"));

    auto project = projectOf(800, 700);
    addDevice(*project, 20);

    ZLogCapture log;
    ASSERT_TRUE(ZDXFDocumentExport::ZsaveDXF({ project.get() }, target));
    const auto lines = log.lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line)
                           { return line.find("device_default_png.png could not be written") != std::string::npos; }),
              lines.end());
    const auto drawing = checkedDrawing(target);
    EXPECT_EQ(textsOf(drawing["errors"]).joinIntoString("|"), "");
    EXPECT_EQ((int) drawing["imageDefs"], 1);
}

TEST(ZDXFDocumentExport, oneDrawingPerDocumentFailsWhenAnyOfThemFails)
{
    ScopedDXFImages images;
    ZTempFolder folder;
    const auto base = folder.ZgetFolder().getFullPathName() + "/";
    auto project = projectOf(800, 700);
    auto schematic = schematicOf(700, 700);
    auto panel = make<TestPanel>(ZensureTestClasses().panel);
    const juce::Array<ZBaseContainer*> documents { project.get(), panel.get(), schematic.get() };

    EXPECT_TRUE(ZDXFDocumentExport::ZsaveDXFPerDocument(documents, { base, base, base },
                                                        { "site.dxf", "panel.dxf", "dsp.dxf" }));
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()).joinIntoString(" "), "dsp.dxf site.dxf");
    EXPECT_EQ(textsOf(checkedDrawing(folder.ZgetChildFile("dsp.dxf"))["frames"])[0], "[50, 50, 750, 750]");

    // A missing folder for the first; past the end of the names for the last.
    EXPECT_FALSE(ZDXFDocumentExport::ZsaveDXFPerDocument(documents, { base + "missing/", base, base },
                                                         { "site2.dxf", "panel.dxf" }));
    EXPECT_FALSE(ZDXFDocumentExport::ZsaveDXFPerDocument(documents, { base + "missing/", base, base },
                                                         { "site2.dxf", "panel.dxf", "dsp2.dxf" }));
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()).joinIntoString(" "), "dsp.dxf dsp2.dxf site.dxf");
}

TEST(ZDXFDocumentExport, theEmbeddedSectionTemplatesMeetWhatTheDrawingReliesOn)
{
    auto bytesOf = [](const char* name)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(name, size);
        return bytes != nullptr ? juce::String::fromUTF8(bytes, size) : juce::String();
    };
    const auto header = bytesOf("HEADER_dxf");
    EXPECT_TRUE(header.startsWith("0\nSECTION\n2\nHEADER\n"));
    EXPECT_TRUE(header.endsWith("\n0\nENDSEC"));
    for (const auto* value :
         { "\n9\n$ACADVER\n1\nAC1018\n", "\n9\n$DWGCODEPAGE\n3\nANSI_936\n", "\n9\n$INSUNITS\n70\n4\n",
           "\n9\n$MEASUREMENT\n70\n1\n", "\n9\n$HANDSEED\n5\n22B\n", "\n9\n$EXTMIN\n", "\n9\n$EXTMAX\n" })
        EXPECT_TRUE(header.contains(value)) << value;

    struct Section
    {
        const char* resource;
        const char* name;
        juce::StringArray records;
    };
    const Section sections[] = {
        { "CLASSES_dxf",
          "CLASSES",
          { "ACDBDICTIONARYWDFLT", "MATERIAL", "VISUALSTYLE", "TABLESTYLE", "SCALE", "MLEADERSTYLE", "SOLID_BACKGROUND",
            "NPOCOLLECTION", "DICTIONARYVAR", "CELLSTYLEMAP", "IMAGEDEF" } },
        { "TABLES_dxf",
          "TABLES",
          { "*Active", "ByBlock", "ByLayer", "Continuous", "0", "Standard", "VIEW", "UCS", "ACAD", "ACAD_MLEADERVER",
            "ISO-25", "*Model_Space", "*Paper_Space", "*Paper_Space0" } },
        { "BLOCKS_dxf", "BLOCKS", { "*Model_Space", "*Paper_Space", "*Paper_Space0" } },
        { "OBJECTS_dxf", "OBJECTS", { "ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MATERIAL", "ACAD_MLEADERSTYLE" } },
    };
    for (const auto& section : sections)
    {
        const auto text = bytesOf(section.resource);
        EXPECT_TRUE(text.startsWith(juce::String("\n0\nSECTION\n2\n") + section.name + "\n")) << section.name;
        EXPECT_FALSE(text.endsWithChar('\n')) << section.name;
        EXPECT_EQ(text.endsWith("\n0\nENDSEC"), juce::String(section.name) != "OBJECTS") << section.name;
        const auto lines = juce::StringArray::fromTokens(text.substring(1), "\n", "");
        for (const auto& record : section.records)
            EXPECT_TRUE(lines.contains(record)) << section.name << " lacks " << record;
        for (int i = 0; i + 1 < lines.size(); i += 2)
        {
            if (lines[i] == "5" || lines[i] == "105")
            {
                EXPECT_LT(lines[i + 1].getHexValue32(), 0x22B) << section.name << " handle " << lines[i + 1];
            }
        }
    }
    for (const auto& text :
         { header, bytesOf("CLASSES_dxf"), bytesOf("TABLES_dxf"), bytesOf("BLOCKS_dxf"), bytesOf("OBJECTS_dxf") })
        EXPECT_FALSE(text.containsChar('\r'));
}
