#include "ZGUIControlTestSupport.h"

#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlZWallComponent.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectPreset.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlZWallControlComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZGUIControlTest;

namespace
{
using WallView = ZGUIControlZWallComponent;
using Wall = ZControlZWallControlComponent;

constexpr int wallDialModelId = 112000, wallButtonModelId = 112005;
constexpr int wallMuteParameter = 1;

/** Pictures made by Python's imaging library, and its own reading of one of them as label bits:
    composited onto white, HSB brightness (the largest channel) below one half, centred in the
    frame, most significant bit leftmost, 16 bytes a row. */
constexpr const char* pictureScript = R"(
import sys, zlib, struct
from PIL import Image
folder = sys.argv[1] if len(sys.argv) > 1 else FOLDER
Image.new('RGBA', (128, 24), (0, 0, 0, 255)).save(folder + '/full.png')
Image.new('RGBA', (100, 20), (10, 10, 10, 255)).save(folder + '/small.png')
Image.new('RGBA', (129, 24), (0, 0, 0, 255)).save(folder + '/wide.png')
alphas = [0, 64, 192, 255]
levels = [0, 60, 200, 255]
mixed = Image.new('RGBA', (90, 19))
for y in range(19):
    for x in range(90):
        mixed.putpixel((x, y), (levels[(x + 2 * y) % 4], levels[(5 * x + y) % 4], levels[(x + 3 * y) % 4],
                                alphas[(3 * x + y) % 4]))
mixed.save(folder + '/mixed.png')
def padded(name, size):
    data = open(folder + '/small.png', 'rb').read()
    end = data.rindex(b'IEND') - 4
    room = size - len(data) - 12
    body = b'\0' * room
    chunk = struct.pack('>I', room) + b'zpAd' + body + struct.pack('>I', zlib.crc32(b'zpAd' + body) & 0xffffffff)
    open(folder + '/' + name, 'wb').write(data[:end] + chunk + data[end:])
padded('exact.png', 2097152)
padded('over.png', 2097153)
open(folder + '/notes.png', 'w').write('not a picture\n')
picture = Image.alpha_composite(Image.new('RGBA', mixed.size, (255, 255, 255, 255)), mixed)
bits = bytearray(384)
left, top = (128 - mixed.size[0]) // 2, (24 - mixed.size[1]) // 2
for y in range(mixed.size[1]):
    for x in range(mixed.size[0]):
        if max(picture.getpixel((x, y))[:3]) / 255.0 < 0.5:
            c, r = left + x, top + y
            bits[r * 16 + c // 8] |= 0x80 >> (c % 8)
print(bits.hex())
)";

juce::String hexOf(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize(), 0).toLowerCase();
}

/** The columns and rows that hold set bits, as (first, last) pairs; (-1, -1) when none. */
std::pair<juce::Rectangle<int>, int> setArea(const juce::MemoryBlock& bits)
{
    int left = 999, right = -1, top = 999, bottom = -1, count = 0;
    for (int r = 0; r < WallView::labelHeight; ++r)
        for (int c = 0; c < WallView::labelWidth; ++c)
            if (WallView::ZisLabelPixelSet(bits, c, r))
            {
                left = std::min(left, c), right = std::max(right, c);
                top = std::min(top, r), bottom = std::max(bottom, r);
                ++count;
            }
    return { { left, top, right - left + 1, bottom - top + 1 }, count };
}

class ZGUIControlZWallTest : public ControlWindowTest
{
protected:
    void SetUp() override
    {
        ControlWindowTest::SetUp();
        if (IsSkipped())
            return;
        folder = juce::File::createTempFile("wall-pictures");
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override
    {
        ControlWindowTest::TearDown();
        folder.deleteRecursively();
    }

    WallView* item(const std::string& attributes = {}, const std::string& parameters = {},
                   juce::Point<int> at = { 20, 20 })
    {
        auto* model = scene.addWidget<ZControlBaseComponent>(Wall::definitionId, attributes, parameters, 200, 60);
        return model != nullptr ? scene.showMade<WallView>(model, 0, at) : nullptr;
    }

    Wall& wallOf(WallView& view) { return *dynamic_cast<Wall*>(view.ZgetControlModel()); }

    /** Makes the pictures; the reading of mixed.png as Python computes it. */
    juce::String makePictures()
    {
        juce::uint32 exitCode = 0;
        const auto script = juce::String(pictureScript).replace("FOLDER", "'" + folder.getFullPathName() + "'");
        const auto output = ZrunPython(script, exitCode);
        EXPECT_EQ(exitCode, 0u) << output;
        return output;
    }

    juce::String path(const char* name) const { return folder.getChildFile(name).getFullPathName(); }

    juce::File folder;
};
} // namespace

TEST_F(ZGUIControlZWallTest, labelRowsCheckCharactersAndTheSwitchIgnoresItsOwnValue)
{
    auto* view = item(" ZWALL_LABEL=\"Item 1\" LABEL_IMAGE=\"TRUE\"");
    ASSERT_NE(view, nullptr);
    auto& wall = wallOf(*view);

    ZObjectPropertySet rows;
    ASSERT_TRUE(view->ZfillPropertyList(rows, true, true));
    EXPECT_TRUE(rows.ZhasValue(WallView::useBitmapRow));
    EXPECT_TRUE(rows.ZhasValue(WallView::bitmapLabelRow));
    EXPECT_TRUE(rows.ZhasValue(WallView::imageFileRow));
    EXPECT_FALSE(rows.ZhasValue(Wall::labelRow));

    wall.ZchangeModifiedFlag(false);
    EXPECT_FALSE(view->ZsetPropertyValue(WallView::useBitmapRow, true));
    EXPECT_FALSE(wall.ZisModified()) << "the switch's own value marks nothing";

    EXPECT_TRUE(view->ZsetPropertyValue(WallView::bitmapLabelRow, juce::String::fromUTF8("Grüße 1234")));
    EXPECT_EQ(wall.ZgetWallLabel(), juce::String::fromUTF8("Grüße 1234")) << "ten characters, more bytes";
    EXPECT_EQ(wall.ZgetImageData().getSize(), 384u);
    EXPECT_GT(setArea(wall.ZgetImageData()).second, 0);
    const auto rendered = wall.ZgetImageData();

    EXPECT_FALSE(view->ZsetPropertyValue(WallView::bitmapLabelRow, "Eleven char"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(473) + "10");
    EXPECT_FALSE(view->ZsetPropertyValue(WallView::bitmapLabelRow, ""));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(474));
    EXPECT_EQ(wall.ZgetWallLabel(), juce::String::fromUTF8("Grüße 1234"));
    EXPECT_EQ(wall.ZgetImageData(), rendered);

    EXPECT_TRUE(view->ZsetPropertyValue(WallView::useBitmapRow, false));
    EXPECT_FALSE(wall.ZisLabelImage());
    EXPECT_TRUE(wall.ZisModified());
    ZObjectPropertySet textRows;
    ASSERT_TRUE(view->ZfillPropertyList(textRows, false, true));
    EXPECT_TRUE(textRows.ZhasValue(Wall::labelRow));
    EXPECT_FALSE(textRows.ZhasValue(WallView::bitmapLabelRow));
    ASSERT_NE(textRows.ZgetSlot(WallView::useBitmapRow), nullptr);
    EXPECT_TRUE(textRows.ZgetSlot(WallView::useBitmapRow)->ZisReadOnly()) << "not editable";
    EXPECT_TRUE(textRows.ZgetSlot(Wall::labelRow)->ZisReadOnly());
    ASSERT_NE(rows.ZgetSlot(WallView::imageFileRow), nullptr);
    EXPECT_FALSE(rows.ZgetSlot(WallView::useBitmapRow)->ZisReadOnly());
    EXPECT_FALSE(rows.ZgetSlot(WallView::imageFileRow)->ZisReadOnly());
    ZObjectPropertySet reading;
    ASSERT_TRUE(view->ZfillPropertyList(reading, true, false));
    EXPECT_TRUE(reading.ZgetSlot(WallView::useBitmapRow)->ZisReadOnly()) << "not interactive";
}

TEST_F(ZGUIControlZWallTest, labelPicturesAreCentredOneBitFramesThatAnIndependentDecoderAgreesWith)
{
    const auto pythonBits = makePictures();
    juce::MemoryBlock bits;
    juce::String error;

    ASSERT_TRUE(WallView::ZloadLabelImage(path("full.png"), bits, error)) << error;
    EXPECT_EQ(setArea(bits).second, 128 * 24) << "a frame-sized picture fills the frame";

    ASSERT_TRUE(WallView::ZloadLabelImage(path("small.png"), bits, error)) << error;
    EXPECT_EQ(setArea(bits).first, juce::Rectangle<int>(14, 2, 100, 20)) << "columns 14 to 113, rows 2 to 21";
    EXPECT_EQ(setArea(bits).second, 100 * 20);

    ASSERT_TRUE(WallView::ZloadLabelImage(path("mixed.png"), bits, error)) << error;
    EXPECT_EQ(hexOf(bits), pythonBits);

    ASSERT_TRUE(WallView::ZloadLabelImage(path("exact.png"), bits, error)) << error;
    const auto kept = bits;
    EXPECT_FALSE(WallView::ZloadLabelImage(path("over.png"), bits, error));
    EXPECT_EQ(error, ZgetMessageText(81) + "2097153");
    EXPECT_FALSE(WallView::ZloadLabelImage(path("wide.png"), bits, error));
    EXPECT_EQ(error, ZgetMessageText(476) + "128 X 24");
    EXPECT_FALSE(WallView::ZloadLabelImage(path("missing.png"), bits, error));
    EXPECT_TRUE(error.startsWith(ZgetMessageText(80))) << error;
    EXPECT_TRUE(error.contains(path("missing.png"))) << error;
    EXPECT_EQ(bits, kept) << "a refused file leaves the bits";
}

TEST_F(ZGUIControlZWallTest, theFileRowLoadsClearsAndRefusesWithItsMessages)
{
    makePictures();
    auto* view = item(" ZWALL_LABEL=\"Door\" LABEL_IMAGE=\"TRUE\"");
    ASSERT_NE(view, nullptr);
    auto& wall = wallOf(*view);

    EXPECT_FALSE(view->ZsetPropertyValue(WallView::imageFileRow, ""));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(80)) << "an empty name, named as it is";

    ASSERT_TRUE(view->ZsetPropertyValue(WallView::imageFileRow, path("small.png")));
    EXPECT_EQ(wall.ZgetImageName(), path("small.png"));
    const auto loaded = wall.ZgetImageData();
    EXPECT_EQ(setArea(loaded).second, 100 * 20);

    EXPECT_FALSE(view->ZsetPropertyValue(WallView::imageFileRow, path("notes.png")));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(82) + path("notes.png"));
    EXPECT_EQ(wall.ZgetImageData(), loaded);
    EXPECT_EQ(wall.ZgetImageName(), path("small.png"));
    EXPECT_EQ(wall.ZgetWallLabel(), "Door");

    EXPECT_TRUE(view->ZsetPropertyValue(WallView::imageFileRow, ""));
    EXPECT_EQ(wall.ZgetImageData().getSize(), 0u) << "clearing the stored name empties the picture";
    EXPECT_EQ(wall.ZgetImageName(), "");
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(ZGUIControlZWallTest, theRenderedItemLabelIsCentred)
{
    juce::MemoryBlock bits;
    ASSERT_TRUE(WallView::ZrenderLabelBitmap("Item 1", bits));
    ASSERT_EQ(bits.getSize(), 384u);
    // The set bits span as far on either side of the middle column (63.5) and row (11.5).
    const auto [area, count] = setArea(bits);
    ASSERT_GT(count, 20);
    EXPECT_NEAR((area.getX() + area.getRight() - 1) / 2.0, 63.5, 3.0) << area.toString();
    EXPECT_NEAR((area.getY() + area.getBottom() - 1) / 2.0, 11.5, 2.0) << area.toString();
}

TEST_F(ZGUIControlZWallTest, droppedControlsAndPresetsGiveTheActionTypesAndValues)
{
    scene.namePresets(8);
    struct Case
    {
        const char* what;
        int definitionId;
        std::string attributes;
        int parameter;
        int type;
        int value;
    };
    const Case cases[] = {
        { "a push button", wallButtonModelId, " BUTTON_TYPE=\"2\" VALUE=\"1\"", wallMuteParameter, 2, 1 },
        { "a toggle", wallButtonModelId, " BUTTON_TYPE=\"4\" VALUE=\"1\"", wallMuteParameter, 1, -1 },
        { "a list dial", wallDialModelId, " DIAL_TYPE=\"7\" MIN=\"0\" MAX=\"1\"", polarityParameter, 4, -1 },
        { "a knob", wallDialModelId, " DIAL_TYPE=\"1\"", gainParameter, 3, -1 },
    };
    for (const auto& c : cases)
    {
        scene.clearCanvas();
        auto* view = item();
        auto* dragged = showControl(c.definitionId, c.attributes, gainParameterXml(c.parameter), { 300, 20 });
        ASSERT_NE(dragged, nullptr) << c.what;
        ASSERT_TRUE(view->ZisInterestedInControlDrop(&draggingViews({ dragged }))) << c.what;
        view->ZhandleControlDrop(1, &draggingViews({ dragged }));
        EXPECT_EQ(wallOf(*view).ZgetParameterCount(), 1) << c.what;
        EXPECT_EQ(wallOf(*view).ZgetActionType(), c.type) << c.what;
        EXPECT_EQ(wallOf(*view).ZgetValue(), c.value) << c.what;
    }

    scene.clearCanvas();
    auto* view = item();
    auto* other = showControl(wallButtonModelId, {}, gainParameterXml(polarityParameter), { 300, 80 });
    auto* mute = showControl(wallButtonModelId, {}, gainParameterXml(wallMuteParameter), { 300, 20 });
    EXPECT_FALSE(view->ZisInterestedInControlDrop(&draggingViews({ mute, other }))) << "two parameters at once";

    ZDragAndDropData presetDrag(ZDragAndDropData::projectPreset);
    presetDrag.ZsetData(scene.project->ZgetPresetContainer()->ZgetProjectPreset(7));
    ASSERT_TRUE(view->ZisInterestedInControlDrop(&presetDrag));
    view->ZhandleControlDrop(1, &presetDrag);
    auto& wall = wallOf(*view);
    ASSERT_EQ(wall.ZgetParameterCount(), 1);
    EXPECT_EQ(wall.ZgetParameter(0)->ZgetModuleName(), "CPU____0");
    EXPECT_EQ(wall.ZgetParameter(0)->ZgetChannelID(), 255);
    EXPECT_EQ(wall.ZgetActionType(), 2);
    EXPECT_TRUE(wall.ZisToAllDevices());
    EXPECT_EQ(wall.ZgetValue(), 7);
    EXPECT_FALSE(view->ZisInterestedInControlDrop(&presetDrag)) << "the item has its parameter now";
    EXPECT_FALSE(view->ZisInterestedInControlDrop(&draggingViews({ mute })));
}

TEST_F(ZGUIControlZWallTest, aRealDragAssignsTheItemAndClearControlReturnsItToItsNumber)
{
    auto* view = item(" ZWALL_LABEL=\"Door\"");
    ASSERT_NE(view, nullptr);
    auto& wall = wallOf(*view);
    wall.ZsetControllerID(4);
    auto* push = showControl(wallButtonModelId, " BUTTON_TYPE=\"2\" VALUE=\"1\"", gainParameterXml(wallMuteParameter),
                             { 300, 200 });
    const auto greyAt = window.snapshot().getPixelAt(view->getX() + 100, view->getY() + 50);
    EXPECT_TRUE(near(greyAt, juce::Colour(0xFFD3D3D3))) << greyAt.toString();

    push->ZsetDisplayMode(2, true);
    window.press(*push, { 10, 10 });
    window.dragTo(*push, { 30, 20 }, 4);
    window.dragTo(*view, { 100, 30 }, 8);
    window.release();
    ZpumpMessages(50);
    ASSERT_EQ(wall.ZgetParameterCount(), 1);
    EXPECT_EQ(wall.ZgetActionType(), 2);
    view->ZsetSelected(false);
    view->repaint();
    ZpumpMessages(10);
    // The right-hand part of the face, away from the sketch and the label, is pale green.
    const auto faceAt = window.snapshot().getPixelAt(view->getX() + 180, view->getY() + 20);
    EXPECT_TRUE(near(faceAt, juce::Colour(0xFF98FB98))) << faceAt.toString();

    juce::PopupMenu menu;
    view->ZfillPopupMenu(menu);
    bool offered = false;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        offered = offered || (it.getItem().itemID == WallView::clearControlItem && it.getItem().isEnabled);
    EXPECT_TRUE(offered);

    view->ZperformPopupAction(WallView::clearControlItem);
    EXPECT_EQ(wall.ZgetParameterCount(), 0);
    EXPECT_EQ(wall.ZgetWallLabel(), "Item 5");
    EXPECT_EQ(wall.ZgetActionType(), 0);
    EXPECT_FALSE(wall.ZisAdvanceOnly());
    EXPECT_EQ(wall.ZgetValue(), -1);
    EXPECT_EQ(wall.ZgetControlMaximum(), 2147483647);
    EXPECT_EQ(wall.ZgetControlMinimum(), -2147483647);

    view->ZsetDisplayMode(1, true);
    juce::PopupMenu operate;
    view->ZfillPopupMenu(operate);
    for (juce::PopupMenu::MenuItemIterator it(operate); it.next();)
        EXPECT_NE(it.getItem().itemID, WallView::clearControlItem);
}

TEST_F(ZGUIControlZWallTest, eachActionTypeShowsItsFaceAndAPictureLabelSitsTopLeft)
{
    const char* labels[] = { "Spare", "Power", "Scene", "Volume", "Source", "Page" };
    std::vector<WallView*> shown;
    for (int type = 0; type <= 5; ++type)
    {
        auto* view = item(" ZWALL_LABEL=\"" + std::string(labels[type]) + "\"", {},
                          { 10 + (type % 2) * 210, 10 + (type / 2) * 70 });
        ASSERT_NE(view, nullptr);
        wallOf(*view).ZsetActionType(type);
        shown.push_back(view);
    }
    auto* pictured = item(" ZWALL_LABEL=\"Pic\" LABEL_IMAGE=\"TRUE\"", {}, { 10, 220 });
    wallOf(*pictured).ZsetActionType(2);
    ASSERT_TRUE(pictured->ZsetPropertyValue(WallView::bitmapLabelRow, "Lobby"));
    window.repaint();
    ZpumpMessages(20);
    const auto image = window.snapshot();
    ZWindowTest::Window::writeSnapshot(window, "wall-items");

    const auto at = [&image](const WallView* view, int x, int y)
    { return image.getPixelAt(view->getX() + x, view->getY() + y); };
    EXPECT_TRUE(near(at(shown[0], 190, 50), juce::Colour(0xFFD3D3D3))) << "unassigned: light grey";
    for (int type = 1; type <= 5; ++type)
        EXPECT_TRUE(near(at(shown[(size_t) type], 190, 10), juce::Colour(0xFF98FB98))) << type;
    // The toggle's white half, the action's grey key, the slider's dark rail.
    EXPECT_TRUE(near(at(shown[1], 79, 34), juce::Colours::white)) << at(shown[1], 79, 34).toString();
    EXPECT_TRUE(near(at(shown[2], 70, 45), juce::Colour(0xFFD3D3D3))) << at(shown[2], 70, 45).toString();
    EXPECT_TRUE(near(at(shown[3], 11, 45), juce::Colour(0xFF555555))) << at(shown[3], 11, 45).toString();

    // The picture label is drawn bit for bit from the view's corner, in the label's black.
    const auto& bits = wallOf(*pictured).ZgetImageData();
    int agreeing = 0, set = 0;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 128; ++c)
            if (WallView::ZisLabelPixelSet(bits, c, r))
            {
                ++set;
                agreeing += near(at(pictured, c, r), juce::Colours::black, 8) ? 1 : 0;
            }
    ASSERT_GT(set, 0);
    EXPECT_GE(agreeing, set - set / 10) << "set bits drawn black";
}

TEST_F(ZGUIControlZWallTest, aPresetDraggedFromTheLibraryMakesTheItemAnActionRecallingIt)
{
    scene.namePresets(3);
    ZComponentSelectionDisplay library(ZDefinitionLibraryManager::Zget());
    library.ZsetPresetContainer(scene.project->ZgetPresetContainer());
    library.ZsetLibraryKind(ZComponentSelectionDisplay::projectPresetLibrary);
    window.place(library, { 0, 0, 250, 380 });
    window.place(scene.editor.ZgetCanvas(), { 260, 0, 340, 380 });
    auto* view = item(" ZWALL_LABEL=\"Scene\"");
    ZpumpMessages(20);

    auto* leaf = library.ZgetTree(ZComponentSelectionDisplay::projectPresetTree).getSubItem(1);
    ASSERT_NE(leaf, nullptr);
    const auto row = leaf->getItemPosition(true);
    window.press(library.ZgetTreeView(), { row.getX() + 20, row.getCentreY() });
    window.dragTo(*view, { 40, 10 }, 8);
    window.dragTo(*view, { 60, 20 }, 4);
    window.release();
    EXPECT_TRUE(ZpumpMessagesUntil([&library] { return ! library.isDragAndDropActive(); }, 5000));

    auto& wall = wallOf(*view);
    ASSERT_EQ(wall.ZgetParameterCount(), 1);
    EXPECT_EQ(wall.ZgetActionType(), 2);
    EXPECT_TRUE(wall.ZisToAllDevices());
    EXPECT_EQ(wall.ZgetValue(), 1);
    window.removeChildComponent(&library);
}

TEST_F(ZGUIControlZWallTest, aGenericListDialGivesItsRangeAndOptionTexts)
{
    auto* view = item();
    auto* dial =
        showControl(wallDialModelId, " DIAL_TYPE=\"7\" MIN=\"0\" MAX=\"20\" STEP=\"10\" OPTION_LABEL=\"Off,Low,High\"",
                    {}, { 300, 20 });
    ASSERT_NE(dial, nullptr);
    auto& source = *dial->ZgetControlModel();
    source.ZcreateGenericParameter();
    ASSERT_EQ(source.ZgetKind(), ZControlBaseComponent::genericKind);

    ASSERT_TRUE(view->ZisInterestedInControlDrop(&draggingViews({ dial })));
    view->ZhandleControlDrop(1, &draggingViews({ dial }));
    auto& wall = wallOf(*view);
    EXPECT_EQ(wall.ZgetActionType(), 4);
    EXPECT_EQ(wall.ZgetValue(), -1);
    EXPECT_EQ(wall.ZgetOptions(), juce::StringArray({ "Off", "Low", "High" }));
    EXPECT_EQ(source.ZgetMaxValue(), 20) << "the dial's own range";
    EXPECT_EQ(wall.ZgetControlMaximum(), source.ZgetMaxValue());
    EXPECT_EQ(wall.ZgetControlMinimum(), source.ZgetMinValue());
    EXPECT_EQ(wall.ZgetControlStep(), source.ZgetStep());
}
