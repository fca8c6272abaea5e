#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "export/format/ZDXFExportState.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZDrawingEllipseComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZDrawingLineComponent.h"
#include "panels/ZDrawingPageButtonComponent.h"
#include "panels/ZDrawingRectangleComponent.h"
#include "panels/ZDrawingWebBrowserComponent.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
template <typename Element>
std::unique_ptr<Element> placed(int definitionId, int x, int y, int width, int height)
{
    auto element = make<Element>(definitionId);
    element->ZsetBounds(x, y, width, height);
    element->ZsetColours("Red", "Blue", "White");
    return element;
}
} // namespace

TEST(PanelPictures, PicturesAreReadFromTheDataFolderOrTheProgram)
{
    ZTempFolder folder;
    const auto png = pngOf(4, 4);
    const auto file = folder.ZgetChildFile("logo.png");
    ASSERT_TRUE(file.replaceWithData(png.getData(), png.getSize()));
    const juce::File dataFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(dataFolder.createDirectory());
    const auto name = "logo-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()) + ".png";
    ASSERT_TRUE(file.copyFileTo(dataFolder.getChildFile(name)));

    auto image = make<ZDrawingImageComponent>(70015);
    juce::String error;
    EXPECT_FALSE(image->ZloadImage(error));
    EXPECT_EQ(error, "No image name specified. Please retry.");

    ASSERT_TRUE(image->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, name));
    ASSERT_TRUE(image->ZgetPicture().ZisPending());
    EXPECT_TRUE(image->ZloadImage(error)) << error;
    EXPECT_FALSE(image->ZgetPicture().ZisPending());
    EXPECT_EQ(image->ZgetPicture().ZgetData(), png);
    EXPECT_TRUE(dataFolder.getChildFile(name).deleteFile());

    // A name that no file has, in the working or the data folder, is an embedded picture's.
    auto button = make<ZDrawingPageButtonComponent>(112016);
    ASSERT_TRUE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::imageNameRow, "Pot.png"));
    EXPECT_TRUE(button->ZloadImage(error)) << error;
    EXPECT_FALSE(button->ZgetPicture().ZisPending());
    EXPECT_TRUE(button->ZgetPicture().ZhasData());

    // Nothing anywhere: the data folder's path in the message, the bytes as they were.
    ASSERT_TRUE(image->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, "nowhere.png"));
    EXPECT_FALSE(image->ZloadImage(error));
    EXPECT_EQ(error, "Image File Not Found:" + ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/nowhere.png");
    EXPECT_TRUE(image->ZgetPicture().ZisPending());
    EXPECT_EQ(image->ZgetPicture().ZgetData(), png);

    // A text file named like a picture is no picture.
    const auto renamed = folder.ZgetChildFile("notes.png");
    ASSERT_TRUE(renamed.replaceWithText("password=1"));
    EXPECT_FALSE(image->ZreadImageFile(renamed.getFullPathName(), error));
    EXPECT_EQ(error, "Error opening image file :" + renamed.getFullPathName());
    EXPECT_EQ(image->ZgetPicture().ZgetData(), png);
}

TEST(PanelPictures, APictureNameFromAProjectNeverLeadsOutOfTheDataFolder)
{
    // Real pictures wait at both places the names point to: "../../x.png" from the working folder
    // and an absolute path.
    ZTempFolder folder;
    const auto png = pngOf(3, 3);
    const auto outside = folder.ZgetChildFile("x.png");
    const auto absolute = folder.ZgetChildFile("absolute.png");
    ASSERT_TRUE(outside.replaceWithData(png.getData(), png.getSize()));
    ASSERT_TRUE(absolute.replaceWithData(png.getData(), png.getSize()));
    const auto working = folder.ZgetChildFile("a/b");
    ASSERT_TRUE(working.createDirectory());
    const auto previousWorking = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE(working.setAsCurrentWorkingDirectory());
    struct Restore
    {
        juce::File folder;
        ~Restore() { folder.setAsCurrentWorkingDirectory(); }
    } restore { previousWorking };
    ASSERT_TRUE(juce::File::getCurrentWorkingDirectory().getChildFile("../../x.png").existsAsFile());

    const auto path = ZescapeXML(absolute.getFullPathName()).toStdString();
    const struct
    {
        const char *what, *background, *picture;
    } rows[] = { { "names that climb", "../../x.png", "../../x.png" },
                 { "absolute paths", path.c_str(), path.c_str() } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto page = make<ZControlPanelWebContainer>(130015);
        ASSERT_NE(page, nullptr);
        ZLogCapture log;
        ASSERT_TRUE(page->ZloadXML(*parse(std::string("<WEB_PANEL DEF_ID=\"130015\" NAME=\"Page\" BG_IMAGE=\"")
                                          + row.background + "\">\n<COMPONENT DEF_ID=\"70015\" COMP_ID=\"1\" IMAGE=\""
                                          + row.picture + "\"/>\n<COMPONENT DEF_ID=\"112016\" COMP_ID=\"2\" IMAGE=\""
                                          + row.picture + "\"/>\n</WEB_PANEL>")));
        auto* image = dynamic_cast<ZDrawingImageComponent*>(page->ZgetChild(1));
        auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(page->ZgetChild(2));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(button, nullptr);

        juce::String error;
        EXPECT_FALSE(page->ZloadBackgroundImageFile(error));
        EXPECT_EQ(error, "Error opening image file :" + juce::String(row.background).replace("&amp;", "&"));
        EXPECT_FALSE(image->ZloadImage(error));
        EXPECT_FALSE(button->ZloadImage(error));
        EXPECT_FALSE(page->ZgetBackground().ZhasData());
        EXPECT_FALSE(image->ZgetPicture().ZhasData());
        EXPECT_FALSE(button->ZgetPicture().ZhasData());

        const auto lines = log.lines();
        const auto refusal = "ZPanelBackgroundImage::ZloadNamedImage: Picture name with a folder part refused: \""
            + juce::String(row.picture).replace("&amp;", "&").toStdString() + "\"";
        EXPECT_EQ(lines, std::vector<std::string>(3, refusal));
    }
}

TEST(PanelPictures, APanelExportHandsEveryPictureToTheDeviceImageSet)
{
    ZQuarvinePanelImageConfig images;
    int warning = 0;
    juce::String messages;

    // An element without name or bytes still takes its place in the set.
    auto blank = make<ZDrawingImageComponent>(70015);
    ASSERT_TRUE(blank->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, ""));
    EXPECT_TRUE(blank->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(blank->ZgetPicture().ZgetName(), "PanelImage_1.img");
    EXPECT_TRUE(blank->ZgetPicture().ZisSystemImage());

    // A named picture whose bytes were never read is reported, not sent.
    auto unread = make<ZDrawingPageButtonComponent>(112016);
    ASSERT_TRUE(unread->ZsetPropertyValue(ZDrawingPageButtonComponent::imageNameRow, "missing.png"));
    EXPECT_TRUE(unread->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(warning, 1);
    EXPECT_EQ(messages, "Empty Image detected. Image name:missing.png\n");
    EXPECT_EQ(unread->ZgetPicture().ZgetName(), "missing.png");
    warning = 2;
    EXPECT_TRUE(unread->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(warning, 2);

    ZTempFolder folder;
    const auto first = pngOf(2, 2);
    const auto file = folder.ZgetChildFile("a.png");
    ASSERT_TRUE(file.replaceWithData(first.getData(), first.getSize()));
    auto picture = make<ZDrawingImageComponent>(70015);
    juce::String error;
    ASSERT_TRUE(picture->ZreadImageFile(file.getFullPathName(), error)) << error;
    EXPECT_TRUE(picture->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(picture->ZgetPicture().ZgetName(), "PanelImage_2.img");

    // The set keeps the bytes it was given when the element reads another picture.
    const auto second = pngOf(5, 5);
    ASSERT_TRUE(file.replaceWithData(second.getData(), second.getSize()));
    ASSERT_TRUE(picture->ZreadImageFile(file.getFullPathName(), error)) << error;
    const auto sent = images.ZgetImages();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]->data.getSize(), 0u);
    EXPECT_EQ(sent[1]->data, first);
    EXPECT_EQ(picture->ZgetPicture().ZgetData(), second);
}

TEST(PanelPictures, APanelOfEveryElementIsDrawnWhereAndInTheColoursItShows)
{
    ScopedDXFImages images;
    std::vector<std::unique_ptr<ZDrawingComponent>> panel;

    auto rectangle = placed<ZDrawingRectangleComponent>(70011, 10, 20, 60, 40);
    rectangle->ZsetPropertyValue(ZDrawingShapeComponent::filledRow, true);
    panel.push_back(std::move(rectangle));
    auto ellipse = placed<ZDrawingEllipseComponent>(70017, 100, 20, 60, 40);
    ellipse->ZsetColours("Lime", "Blue", "White");
    ellipse->ZsetPropertyValue(ZDrawingShapeComponent::filledRow, true);
    panel.push_back(std::move(ellipse));
    // Horizontal with both arrowheads, vertical, both diagonals and a type outside the table.
    for (const auto& [type, x] : { std::pair { 4, 200 }, { 6, 300 }, { 10, 400 }, { 14, 500 }, { 20, 600 } })
    {
        auto line = placed<ZDrawingLineComponent>(70016, x, 20, 60, 20);
        line->ZsetPropertyValue(ZDrawingLineComponent::lineTypeRow, type);
        line->ZsetPropertyValue(ZDrawingLineComponent::lineThicknessRow, 2);
        panel.push_back(std::move(line));
    }
    auto label = placed<ZDrawingLabelComponent>(70010, 10, 100, 80, 20);
    label->ZsetFontSize(21);
    label->ZsetPropertyValue(ZDrawingLabelComponent::labelTextRow, "Gain & Mute");
    panel.push_back(std::move(label));

    ZTempFolder folder;
    const auto png = pngOf(4, 2);
    for (const auto& name : { juce::String("pictures/logo.png"), juce::String("..\\up:x\x01.gif") })
    {
        const auto file = folder.ZgetChildFile("p.png");
        ASSERT_TRUE(file.replaceWithData(png.getData(), png.getSize()));
        auto image = placed<ZDrawingImageComponent>(70015, 10, 200, 40, 40);
        juce::String error;
        ASSERT_TRUE(image->ZreadImageFile(file.getFullPathName(), error)) << error;
        image->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, name);
        panel.push_back(std::move(image));
    }
    // These two are places only: nothing of them is drawn.
    panel.push_back(placed<ZDrawingWebBrowserComponent>(112105, 300, 300, 300, 200));
    panel.push_back(placed<ZDrawingPageButtonComponent>(112016, 10, 300, 80, 40));

    juce::MemoryOutputStream out;
    int handle = 1000;
    for (auto& element : panel)
        ASSERT_TRUE(element->ZwriteDXF(out, { 100, 1000 }, { 1280, 800 }, handle));

    const auto& registered = ZgetDXFExportState().ZgetImages();
    ASSERT_EQ(registered.size(), 2);
    EXPECT_EQ(registered[0]->resourceName, "logo.png");
    EXPECT_EQ(registered[1]->resourceName, "up_x_.png");
    ASSERT_NE(registered[0]->data, nullptr);
    EXPECT_EQ(*registered[0]->data, png);

    const auto blue = juce::String(0x0000FF), red = juce::String(0xFF0000), lime = juce::String(0x00FF00),
               white = juce::String(0xFFFFFF);
    const juce::StringArray expected {
        "HATCH " + red + " 110,980 170,980 170,940 110,940",
        "LWPOLYLINE " + blue + " 110,980 170,980 170,940 110,940",
        "HATCH " + lime + " ellipse@230,960",
        "ELLIPSE " + blue + " @230,960 axis 30,0 ratio 0.666667",
        "LINE " + blue + " 300,970 360,970",
        "HATCH " + blue + " 300,970 315,964 315,976",
        "HATCH " + blue + " 345,976 360,970 345,964",
        "LINE " + blue + " 430,980 430,960",
        "LINE " + blue + " 500,960 560,980",
        "LINE " + blue + " 600,980 660,960",
        "LINE " + blue + " 0,0 0,0",
        "HATCH " + red + " 114,900 190,896 186,880 110,884",
        "LWPOLYLINE " + blue + " 110,896 114,900 186,900 190,896 190,884 186,880 114,880 110,884",
        "MTEXT " + white + " Gain & Mute @150,890 h10",
        "IMAGE None 128,798 1 1 4x2 " + juce::String(registered[0]->imageDefHandle),
        "IMAGE None 128,798 1 1 4x2 " + juce::String(registered[1]->imageDefHandle),
    };
    EXPECT_EQ(readDXFBack(out).joinIntoString("\n"), expected.joinIntoString("\n"));
}
