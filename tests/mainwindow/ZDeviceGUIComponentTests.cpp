#include "ZTestSupport.h"
#include "mainwindow/ZDeviceBlockTestSupport.h" // tests/mainwindow
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZGUITestSupport.h" // tests/gui
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "model/ZModelTestSupport.h" // tests/model

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZFactoryArgument.h"
#include "definitions/ZObjectFactory.h"
#include "devices/ZTolvenBaseDevice.h"
#include "editors/ZProjectEditor.h"
#include "mainwindow/Z3rdPartyDeviceGUIComponent.h"
#include "mainwindow/ZDeviceGUIComponent.h"
#include "model/ZProjectContainer.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceProxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace ZDeviceGUIComponentTests
{
using ZModelTest::make;

namespace
{
constexpr int thirdPartyModel = 701005; // control map only
constexpr int genericModel = 701004; // control map only
constexpr int bridgeModel = 701006; // neither map
constexpr int wallPlateModel = 700853; // needs a mapping, physical model "ZWP-IO-USB"

/** A block that hands its mapping routine to the test, as the family blocks do from their menus. */
class TestMappingBlock final : public ZDeviceGUIComponent
{
public:
    using ZDeviceGUIComponent::ZDeviceGUIComponent;
    int collect() { return zcollectFoundPhysicalDevices(); }
    bool choose(int itemId) { return zperformMappingItem(itemId, "TestMappingBlock unable to map : "); }
};

std::vector<int> itemIdsOf(const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (! it.getItem().isSeparator)
            ids.push_back(it.getItem().itemID);
    return ids;
}

class ZDeviceGUIComponentTest : public ZDeviceBlockTest::ProjectCanvasTest
{
protected:
    void SetUp() override
    {
        ProjectCanvasTest::SetUp();
        if (! IsSkipped() && ! HasFatalFailure())
            openProject(1);
    }

    ZDeviceGUIComponent* place(int model, juce::Point<int> at)
    {
        auto* device = placeDevice(model, at, { 200, 150 });
        return device != nullptr ? ZDeviceBlockTest::blockOf<ZDeviceGUIComponent>(*editor, device) : nullptr;
    }

    juce::int64 addFound(juce::int64 id, const juce::String& model, std::uint8_t)
    {
        ProjectCanvasTest::addFound(id, model);
        return id;
    }

    static juce::Image snapshotOf(ZDeviceGUIComponent& block)
    {
        return block.createComponentSnapshot(block.getLocalBounds(), true, 1.0f);
    }
};
} // namespace

TEST_F(ZDeviceGUIComponentTest, theFactoryMakesEachBlockClassForItsViewType)
{
    auto* thirdParty = place(thirdPartyModel, { 20, 20 });
    ASSERT_NE(thirdParty, nullptr);
    EXPECT_NE(dynamic_cast<Z3rdPartyDeviceGUIComponent*>(thirdParty), nullptr);
    auto* generic = place(genericModel, { 240, 20 });
    ASSERT_NE(generic, nullptr);
    EXPECT_NE(dynamic_cast<ZGenericDeviceGUIComponent*>(generic), nullptr);
    auto* bridge = place(bridgeModel, { 460, 20 });
    ASSERT_NE(bridge, nullptr);
    EXPECT_NE(dynamic_cast<ZGenericDeviceGUIComponent*>(bridge), nullptr);

    const struct
    {
        int viewType;
        bool (*isClass)(ZFactoryObject*);
    } cases[] = {
        { 400000, [](ZFactoryObject* o) { return dynamic_cast<ZDeviceGUIComponent*>(o) != nullptr; } },
        { 400011, [](ZFactoryObject* o) { return dynamic_cast<ZIP232DeviceGUIComponent*>(o) != nullptr; } },
        { 400012, [](ZFactoryObject* o) { return dynamic_cast<ZGenericDeviceGUIComponent*>(o) != nullptr; } },
        { 400010, [](ZFactoryObject* o) { return dynamic_cast<Z3rdPartyDeviceGUIComponent*>(o) != nullptr; } },
    };
    auto* model = thirdParty->ZgetDataModel();
    for (const auto& c : cases)
    {
        std::unique_ptr<ZFactoryObject> made(ZObjectFactory::Zget().ZcreateObject(
            c.viewType, nullptr, ZFactoryArgument(dynamic_cast<ZBaseObject*>(model))));
        EXPECT_TRUE(c.isClass(made.get())) << c.viewType;
    }
}

TEST_F(ZDeviceGUIComponentTest, aThirdPartyBlockDrawsItsControlAddressAndKeepsTheBlocksLimits)
{
    auto* block = place(thirdPartyModel, { 40, 40 });
    ASSERT_NE(block, nullptr);
    auto* device = block->ZgetDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_FALSE(device->ZneedsConfigMap());
    ASSERT_TRUE(device->ZhasControlMap());

    EXPECT_EQ(block->ZgetMinimumWidth(), 100);
    EXPECT_GE(block->ZgetMinimumHeight(), 70);
    EXPECT_EQ(block->ZgetExtraBottomMargin(), 0) << "one address line needs no second row";
    EXPECT_TRUE(block->ZmarksUnmapped());
    EXPECT_EQ(block->ZgetFillColour(), juce::Colour(0xFFC0C0C0));
    EXPECT_EQ(block->ZgetLabelColour(), juce::Colour(0xFF000000));

    const auto h = block->getHeight();
    const auto w = block->getWidth();
    // Text is drawn anti-aliased over the fill: its colour shows as a tint, not as exact pixels.
    const auto hasTint = [](const juce::Image& image, juce::Rectangle<int> area, bool brown)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt(x, y);
                const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
                if (brown ? r - g > 40 && g - b < 8 : std::abs(r - g) < 4 && std::abs(g - b) < 4 && r < 0xA8)
                    return true;
            }
        return false;
    };
    const juce::Rectangle<int> lowestRow(10, h - 15, w - 20, 11); // above the outline

    EXPECT_EQ(block->ZgetControlIPLineText(), "Control IP : Not Defined");
    auto image = snapshotOf(*block);
    EXPECT_TRUE(hasTint(image, lowestRow, true)) << "a missing address is brown";
    EXPECT_FALSE(block->ZisUnmapped()) << "no mapping needed";
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, w / 2, h - 30, juce::Colour(0xFFC0C0C0)));

    ASSERT_TRUE(device->ZsetMappedControlIP("10.77.0.2"));
    block->repaint();
    EXPECT_EQ(block->ZgetControlIPLineText(), "Control IP : 10.77.0.2");
    image = snapshotOf(*block);
    EXPECT_TRUE(hasTint(image, lowestRow, false));
    EXPECT_FALSE(hasTint(image, lowestRow, true));
    ZGUITest::writeSnapshotForReview(image, "device-block-third-party.png");

    // A block being moved shows no address line.
    block->ZbeginMove();
    image = snapshotOf(*block);
    EXPECT_FALSE(hasTint(image, lowestRow, false));
    block->ZendMove();
}

TEST_F(ZDeviceGUIComponentTest, anUnmappedDeviceIsGreyedUntilMappedAndShowsItsMacInUpperCasePairs)
{
    // The wall plate's own block is a family block; the base block shows the same device here.
    auto model = make<ZTolvenBaseDevice>(wallPlateModel, project->ZasObject());
    ASSERT_NE(model, nullptr);
    model->ZsetSize(200, 150);
    std::unique_ptr<ZDeviceGUIComponent> made(dynamic_cast<ZDeviceGUIComponent*>(
        ZObjectFactory::Zget().ZcreateObject(400000, nullptr, ZFactoryArgument(model.get()))));
    ASSERT_NE(made, nullptr);
    auto* block = made.get();
    block->ZobjectInitialize();
    window->place(*block, { 600, 300, block->ZgetComponentWidth(), block->ZgetComponentHeight() });
    auto* device = block->ZgetDevice();
    ASSERT_TRUE(device->ZneedsConfigMap());
    const int w = block->getWidth();
    const int h = block->getHeight();

    auto image = snapshotOf(*block);
    EXPECT_TRUE(block->ZisUnmapped());
    EXPECT_EQ(block->ZgetMacLineText(), "Mac : Not Mapped");
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, w / 2, h - 30, juce::Colour(0xFFA0A0A0).withAlpha(0.6f)));
    EXPECT_EQ(block->ZgetFillColour(), juce::Colour(0xFFC0C0C0)) << "the grey is for the paint only";
    ZGUITest::writeSnapshotForReview(image, "device-block-unmapped.png");

    const auto id = addFound(0x001a2b3c4d5e, "ZWP-IO-USB", 0x5e);
    ASSERT_TRUE(device->ZmapToPhysicalDevice(id));
    image = snapshotOf(*block);
    EXPECT_FALSE(block->ZisUnmapped());
    EXPECT_EQ(block->ZgetMacLineText(), "Mac : 00-1A-2B-3C-4D-5E");
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, w / 2, h - 30, juce::Colour(0xFFC0C0C0)));
    ZGUITest::writeSnapshotForReview(image, "device-block-mapped.png");
    window->removeChildComponent(block);
}

TEST_F(ZDeviceGUIComponentTest, theEditingItemsAreOfferedOnlyOffLineAndEditableAndReachTheListeners)
{
    auto* block = place(thirdPartyModel, { 40, 40 });
    ASSERT_NE(block, nullptr);
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(block->ZfillPopupMenu(menu));
        EXPECT_EQ(itemIdsOf(menu), (std::vector<int> { 41, 40, 42, 43 }));
    }
    for (const auto& [mode, interactive] : { std::pair { 1, true }, std::pair { 0, false } })
    {
        block->ZsetDisplayMode(mode, interactive);
        juce::PopupMenu menu;
        EXPECT_TRUE(block->ZfillPopupMenu(menu));
        EXPECT_TRUE(itemIdsOf(menu).empty()) << mode << " " << interactive;
    }
    block->ZsetDisplayMode(0, true);

    ZGUITest::RecordingGUIListener listener;
    block->ZaddGUIComponentListener(&listener);
    for (int item : { 40, 41, 42, 43 })
        block->ZperformPopupAction(item);
    block->ZremoveGUIComponentListener(&listener);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string> { "ZdeleteSelection", "ZcopySelection", "ZbringSelectionToFront",
                                          "ZsendSelectionToBack" }));
}

TEST_F(ZDeviceGUIComponentTest, aFoundEntryMapsTheDeviceAndChoosingItAgainUnmapsIt)
{
    // Another model first: only the device's own model is found, in the manager's order.
    addFound(11, "TD-1616", 1);
    const auto first = addFound(12, "ZWP-IO-USB", 2);
    const auto second = addFound(13, "ZWP-IO-USB", 3);
    auto device = make<ZTolvenBaseDevice>(wallPlateModel, project->ZasObject());
    ASSERT_NE(device, nullptr);
    TestMappingBlock block(device.get());
    block.ZobjectInitialize();

    ASSERT_EQ(block.collect(), 2);
    EXPECT_EQ(block.ZgetFoundPhysicalDevices(), (juce::Array<juce::int64> { first, second }));

    EXPECT_TRUE(block.choose(ZDeviceGUIComponent::firstFoundDeviceItem + 1));
    EXPECT_EQ(device->ZgetMappedDeviceID64(), second);
    EXPECT_TRUE(block.choose(ZDeviceGUIComponent::firstFoundDeviceItem));
    EXPECT_EQ(device->ZgetMappedDeviceID64(), first) << "another entry maps anew";
    EXPECT_TRUE(block.choose(ZDeviceGUIComponent::firstFoundDeviceItem));
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0) << "the mapped entry again unmaps";

    EXPECT_TRUE(block.choose(ZDeviceGUIComponent::firstFoundDeviceItem + 2)) << "outside the list: logged, ignored";
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0);
    EXPECT_FALSE(block.choose(41)) << "not a found-device item";

    // A device that went between the menu and the choice is never touched.
    manager->ZremovePhysicalDevice(second);
    EXPECT_TRUE(block.choose(ZDeviceGUIComponent::firstFoundDeviceItem + 1));
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0);
}
} // namespace ZDeviceGUIComponentTests
