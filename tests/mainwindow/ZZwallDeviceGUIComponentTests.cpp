#include "ZTestSupport.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZDeviceBlockTestSupport.h" // tests/mainwindow
#include "model/ZModelTestSupport.h" // tests/model

#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenBaseDevice.h"
#include "devices/ZZwallDevice.h"
#include "editors/ZProjectEditor.h"
#include "mainwindow/ZZwallDeviceGUIComponent.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace ZZwallDeviceGUIComponentTests
{
using ZModelTest::make;

namespace
{
constexpr int zwallModel = 701021;

/** Pictures made by Pillow, and the bitmap Pillow computes for each from the same rules: centred
    in 112 x 112, dark (HSB brightness below 0.5) is a set bit, most significant bit first. */
const char* const pillowScript = R"PY(
import sys
from PIL import Image, ImageDraw
folder = sys.argv[1] if len(sys.argv) > 1 else '.'
def make(name, size, fmt):
    img = Image.new('RGB', size, (255, 255, 255))
    d = ImageDraw.Draw(img)
    w, h = size
    d.rectangle([0, 0, w // 2 - 1, h - 1], fill=(0, 0, 0))
    d.rectangle([w // 2, 0, w - 1, h // 2 - 1], fill=(200, 30, 30))
    path = folder + '/' + name
    if fmt == 'JPEG':
        img.save(path, fmt, quality=100, subsampling=0)
    else:
        img.save(path, fmt)
    return path
def bitmap(path):
    img = Image.open(path).convert('RGB')
    w, h = img.size
    left, top = (112 - w) // 2, (112 - h) // 2
    bits = bytearray(1568)
    for y in range(h):
        for x in range(w):
            if max(img.getpixel((x, y))) / 255.0 < 0.5:
                b = (top + y) * 112 + left + x
                bits[b // 8] |= 0x80 >> (b % 8)
    return bits.hex()
for name, size, fmt in [('full.png', (112, 112), 'PNG'), ('small.png', (50, 20), 'PNG'),
                        ('small.gif', (50, 20), 'GIF'), ('block.jpg', (48, 32), 'JPEG'),
                        ('wide.png', (113, 10), 'PNG')]:
    print(name, bitmap(make(name, size, fmt)))
)PY";

class ZZwallDeviceGUIComponentTest : public ZDeviceBlockTest::ProjectCanvasTest
{
protected:
    void SetUp() override
    {
        ProjectCanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openProject(1);
        device = dynamic_cast<ZZwallDevice*>(placeDevice(zwallModel, { 40, 40 }, { 200, 200 }));
        ASSERT_NE(device, nullptr);
        block = ZDeviceBlockTest::blockOf<ZZwallDeviceGUIComponent>(*editor, device);
        ASSERT_NE(block, nullptr);

        // The pictures and Pillow's bitmaps.
        const auto scriptFile = folder.ZgetFolder().getChildFile("logos.py");
        ASSERT_TRUE(scriptFile.replaceWithText(pillowScript));
        juce::String output;
        ASSERT_EQ(
            ZrunProcess({ "/usr/bin/python3", scriptFile.getFullPathName(), folder.ZgetFolder().getFullPathName() },
                        output),
            0)
            << output;
        for (const auto& line : juce::StringArray::fromLines(output.trim()))
            expected[line.upToFirstOccurrenceOf(" ", false, false)] = line.fromFirstOccurrenceOf(" ", false, false);
    }

    juce::String pathOf(const char* name) const { return folder.ZgetFolder().getChildFile(name).getFullPathName(); }

    juce::String logoHex() const
    {
        return juce::String::toHexString(device->ZgetLogoData().getData(), (int) device->ZgetLogoData().getSize(), 0);
    }

    ZTempFolder folder;
    std::map<juce::String, juce::String> expected;
    ZZwallDevice* device = nullptr;
    ZZwallDeviceGUIComponent* block = nullptr;
};
} // namespace

TEST_F(ZZwallDeviceGUIComponentTest, pngGifAndJpegLogosGiveTheBitsAnIndependentDecoderComputes)
{
    for (const char* name : { "full.png", "small.png", "small.gif", "block.jpg" })
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(block->ZsetPropertyValue(ZZwallDeviceGUIComponent::logoPropertyId, pathOf(name)));
        EXPECT_EQ(device->ZgetLogo(), pathOf(name));
        ASSERT_EQ(device->ZgetLogoData().getSize(), 1568u);
        EXPECT_EQ(logoHex(), expected[name]);
    }
    EXPECT_TRUE(alerts.shown.empty());

    // The 50 x 20 picture lands 31 pixels in and 46 down: its first dark pixel is bit 46 * 112 + 31.
    ASSERT_TRUE(block->ZsetPropertyValue(ZZwallDeviceGUIComponent::logoPropertyId, pathOf("small.png")));
    const auto* bits = static_cast<const juce::uint8*>(device->ZgetLogoData().getData());
    const int first = 46 * 112 + 31;
    EXPECT_NE(bits[first / 8] & (0x80 >> (first % 8)), 0);
    EXPECT_EQ(bits[(first - 1) / 8] & (0x80 >> ((first - 1) % 8)), 0);

    ZObjectPropertySet properties;
    ASSERT_TRUE(block->ZfillPropertyList(properties, true, true));
    ZWindowTest::Window::writeSnapshot(*window, "zwall-logo");
}

TEST_F(ZZwallDeviceGUIComponentTest, refusedFilesKeepThePreviousLogoAndAnEmptyNameClearsIt)
{
    ASSERT_TRUE(block->ZsetPropertyValue(ZZwallDeviceGUIComponent::logoPropertyId, pathOf("full.png")));
    const auto kept = logoHex();

    const auto big = folder.ZgetFolder().getChildFile("big.png");
    juce::MemoryBlock threeMegabytes(3 * 1024 * 1024, true);
    ASSERT_TRUE(big.replaceWithData(threeMegabytes.getData(), threeMegabytes.getSize()));
    const auto text = folder.ZgetFolder().getChildFile("notes.png");
    ASSERT_TRUE(text.replaceWithText("not a picture"));

    const struct
    {
        juce::String file, message;
    } cases[] = {
        { pathOf("wide.png"), ZgetMessageText(476) + "112 X 112" },
        { big.getFullPathName(), ZgetMessageText(81) + juce::String(3 * 1024 * 1024) },
        { text.getFullPathName(), ZgetMessageText(80) + text.getFullPathName() },
        { pathOf("missing.png"), ZgetMessageText(80) + pathOf("missing.png") },
        { folder.ZgetFolder().getFullPathName(), ZgetMessageText(80) + folder.ZgetFolder().getFullPathName() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        alerts.shown.clear();
        EXPECT_FALSE(block->ZsetPropertyValue(ZZwallDeviceGUIComponent::logoPropertyId, c.file));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, c.message);
        EXPECT_EQ(device->ZgetLogo(), pathOf("full.png"));
        EXPECT_EQ(logoHex(), kept);
    }

    ASSERT_TRUE(block->ZsetPropertyValue(ZZwallDeviceGUIComponent::logoPropertyId, ""));
    EXPECT_EQ(device->ZgetLogo(), "");
    EXPECT_EQ(device->ZgetLogoData().getSize(), 0u);
}

TEST_F(ZZwallDeviceGUIComponentTest, theLogoAreaFollowsTheBlocksSize)
{
    EXPECT_EQ(ZZwallDeviceGUIComponent::ZlogoArea(200, 200), juce::Rectangle<int>(44, 18, 112, 112));
    EXPECT_EQ(ZZwallDeviceGUIComponent::ZlogoArea(120, 100), juce::Rectangle<int>(15, 18, 90, 64));
    EXPECT_EQ(ZZwallDeviceGUIComponent::ZseriesEntryText("Lobby", "ZW-8", "00-1A", false),
              "Lobby (ZW-8) <00-1A> [OFF]");
}
} // namespace ZZwallDeviceGUIComponentTests

namespace ZZwallDeviceGUIComponentTests
{
TEST_F(ZZwallDeviceGUIComponentTest, panelsOfTheSeriesAreOfferedWithModelAndOffLineMarkAndChoosingAgainUnmaps)
{
    // The panel's definition asks for a mapping, as a panel on the network needs one.
    auto* definition = dynamic_cast<ZCardBasedDeviceDefinition*>(device->ZgetDefinition());
    ASSERT_NE(definition, nullptr);
    definition->ZsetConfigurationMap(true);
    juce::PopupMenu none;
    ASSERT_TRUE(block->ZfillPopupMenu(none));
    bool noDevice = false;
    for (juce::PopupMenu::MenuItemIterator it(none, true); it.next();)
        noDevice = noDevice || (it.getItem().itemID == 1000 && ! it.getItem().isEnabled);
    EXPECT_TRUE(noDevice);

    addFound(0x51, device->ZgetPhysicalModel(), false);
    juce::PopupMenu menu;
    ASSERT_TRUE(block->ZfillPopupMenu(menu));
    juce::String text;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == ZDeviceGUIComponent::firstFoundDeviceItem)
            text = it.getItem().text;
    EXPECT_EQ(text, "Rack 81 (" + device->ZgetPhysicalModel() + ") <00-1A-2B-3C-4D-51> [OFF]");
    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0x51);
    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0);
}
} // namespace ZZwallDeviceGUIComponentTests
