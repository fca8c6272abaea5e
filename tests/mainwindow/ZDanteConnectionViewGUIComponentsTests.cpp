#include "ZTestSupport.h"
#include "editors/ZDanteEditorTestSupport.h" // tests/editors
#include "gui/ZWindowTestSupport.h" // tests/gui

#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "editors/ZDanteOverviewEditor.h"
#include "editors/ZDanteRoutingGridEditors.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZGUIIO.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZRotatableLabelList.h"
#include "gui/ZSharedGUIResources.h"
#include "mainwindow/ZDanteConnectionViewGUIComponents.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZDanteEditorTest;

namespace
{
/** A found Dante device whose interfaces and clock a test sets. */
class ClockingTestDanteDevice : public ZTestSubscribingDantePhysicalDevice
{
public:
    using ZTestSubscribingDantePhysicalDevice::ZTestSubscribingDantePhysicalDevice;

    int ZgetDanteInterfaceCount() const override { return static_cast<int>(interfaceClockStates.size()); }
    int ZgetDanteDeviceClockState(int i) const override { return interfaceClockStates[static_cast<size_t>(i)]; }
    juce::String ZgetDanteDeviceClockStateName(int i) const override { return "State " + juce::String(i); }
    int ZgetDanteClockStateCode() const override { return clockCode; }
    juce::String ZgetDanteClockStateText() const override { return "Locked?"; }
    bool ZgetDanteClockPreferredMaster() const override { return preferredLeader; }
    bool ZgetDanteInterfaceOnline(int i) const override { return i == 0; }
    juce::int64 ZgetDanteInterfaceSpeed(int) const override { return 1000; }
    const std::uint8_t* ZgetDanteDeviceIp(int) const override { return ip; }

    std::vector<int> interfaceClockStates;
    int clockCode = 0;
    bool preferredLeader = false;
    std::uint8_t ip[4] = { 10, 77, 0, 2 };
};

struct ClockingNode
{
    ClockingNode(juce::int64 id, const juce::String& name)
    {
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZDeviceProxy>(identity);
        physical = std::make_unique<ClockingTestDanteDevice>(proxy.get());
        physical->danteName = name;
    }

    std::unique_ptr<ZDeviceProxy> proxy;
    std::unique_ptr<ClockingTestDanteDevice> physical;
};

class ZDanteConnectionViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        document = std::make_unique<TestDocument>();
        overview = std::make_unique<ZDanteOverviewEditor>(document->container.get());
        transmitters = std::make_unique<ZDanteHorTransmitterEditor>(document->container.get());
        receivers = std::make_unique<ZDanteVerReceiverEditor>(document->container.get());
        grid = std::make_unique<ZDanteDetailConnectionEditor>(document->container.get());
    }

    void TearDown() override
    {
        ZdestroyConsoleDialogs();
        window.reset();
        grid.reset();
        receivers.reset();
        transmitters.reset();
        overview.reset();
        document.reset();
    }

    template <typename View>
    View* viewOf(const ZDanteDevicePositionEditor& editor, const juce::String& name) const
    {
        return dynamic_cast<View*>(editor.ZfindDeviceView(name));
    }

    ZDVDanteOverviewGUIComponent* tileOf(const TestNode& node) const
    {
        return viewOf<ZDVDanteOverviewGUIComponent>(*overview, node.physical->danteName);
    }

    void showOverview()
    {
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 400, 720 });
        window->place(*overview, overview->getBounds().withPosition(0, 0));
    }

    /** Drags one tile by the mouse onto another, to height y of that tile, and drops it there; the
        drop flags the target shows just before the drop are returned (above, below). */
    std::pair<bool, bool> dragTile(const TestNode& from, const TestNode& onto, int y)
    {
        window->press(*tileOf(from), { 100, 60 });
        window->dragTo(*tileOf(onto), { 100, y }, 6);
        const std::pair<bool, bool> flags { tileOf(onto)->ZisDropAbove(), tileOf(onto)->ZisDropBelow() };
        // The red bar marks where the tile will go: along the top or the foot of the target.
        const auto picture = tileOf(onto)->createComponentSnapshot(tileOf(onto)->getLocalBounds(), true, 1.0f);
        EXPECT_EQ(picture.getPixelAt(100, 7).getARGB() == 0xFFFF0000, flags.first);
        EXPECT_EQ(picture.getPixelAt(100, picture.getHeight() - 7).getARGB() == 0xFFFF0000, flags.second);
        window->release(*tileOf(onto), { 100, y });
        // The next drag can start only once the drag image has gone.
        EXPECT_TRUE(ZpumpMessagesUntil([this] { return ! overview->isDragAndDropActive(); }, 5000));
        return flags;
    }

    juce::StringArray orderOfTiles() const
    {
        juce::StringArray names;
        for (auto* view : overview->ZgetDeviceViewsInOrder())
            names.add(ZDanteDevicePositionEditor::ZgetDanteNameOf(view));
        return names;
    }

    std::vector<int> displayOrders() const
    {
        std::vector<int> orders;
        int iterator = 0;
        while (auto* child = document->container->ZgetNextChild(iterator))
            orders.push_back(child->ZgetDisplayOrder());
        std::sort(orders.begin(), orders.end());
        return orders;
    }

    TestNode alpha { 0xA1, "Alpha", 4, 2 };
    TestNode bravo { 0xB2, "Bravo", 3, 5 };
    TestNode charlie { 0xC3, "Charlie", 2, 2 };
    TestNode single { 0xD4, "Single", 1, 1 };
    std::unique_ptr<TestDocument> document; // after the editors are gone
    std::unique_ptr<ZDanteOverviewEditor> overview;
    std::unique_ptr<ZDanteHorTransmitterEditor> transmitters;
    std::unique_ptr<ZDanteVerReceiverEditor> receivers;
    std::unique_ptr<ZDanteDetailConnectionEditor> grid;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZDanteConnectionViewsTest, eachEditorShowsTheDeviceThroughItsOwnKindOfView)
{
    document->place(&alpha);
    auto* tile = tileOf(alpha);
    auto* transmitter = viewOf<ZDVDanteHorTransmitterGUIComponent>(*transmitters, "Alpha");
    auto* receiver = viewOf<ZDVDanteVerReceiverGUIComponent>(*receivers, "Alpha");
    auto* block = viewOf<ZDVDanteDetailGUIComponent>(*grid, "Alpha");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(transmitter, nullptr);
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(block, nullptr);

    // The editors place the views; the device's own rectangle is not followed.
    for (ZGUISizableComponent* view : { (ZGUISizableComponent*) tile, (ZGUISizableComponent*) transmitter,
                                        (ZGUISizableComponent*) receiver, (ZGUISizableComponent*) block })
    {
        EXPECT_FALSE(view->ZfollowsModelPosition());
        EXPECT_FALSE(view->ZfollowsModelSize());
    }
    EXPECT_EQ(tile->getBounds(), juce::Rectangle<int>(5, 10, 270, 120));
    EXPECT_EQ(tile->ZgetNumInputPointViews() + tile->ZgetNumOutputPointViews(), 0);

    // Transmit points along the bottom of the transmitter column, receive points down the right of
    // the receiver rows, and both directions as cross-points of the grid.
    EXPECT_EQ(transmitter->ZgetOutputLayoutMode(), ZGUIConnectivityComponent::bottomRow);
    EXPECT_EQ(transmitter->ZgetInputLayoutMode(), ZGUIConnectivityComponent::noPoints);
    EXPECT_EQ(receiver->ZgetInputLayoutMode(), ZGUIConnectivityComponent::rightColumn);
    EXPECT_EQ(receiver->ZgetOutputLayoutMode(), ZGUIConnectivityComponent::noPoints);
    EXPECT_EQ(block->ZgetPointStyle(), 3);
    EXPECT_EQ(block->ZgetNumOutputPointViews(), 4);
    EXPECT_EQ(block->ZgetNumInputPointViews(), 2);
}

TEST_F(ZDanteConnectionViewsTest, theLabelViewsShowTheNameAndTheChannelsTransmitLabelsBeforeNames)
{
    alpha.physical->transmitLabels = { "", "Vocal", "", "" };
    alpha.physical->receiveNames = { "In A", "In B" };
    auto* device = document->place(&alpha);
    device->ZsetDisplayLabel("Alpha\n10.77.0.2");
    auto* unmapped = document->place(nullptr);
    device->sendSynchronousChangeMessage();

    auto* transmitter = viewOf<ZDVDanteHorTransmitterGUIComponent>(*transmitters, "Alpha");
    auto* receiver = viewOf<ZDVDanteVerReceiverGUIComponent>(*receivers, "Alpha");
    ASSERT_NE(transmitter, nullptr);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(transmitter->ZgetNameLabel()->ZgetText(), "Alpha\n10.77.0.2");
    auto* columns = transmitter->ZgetChannelList();
    ASSERT_EQ(columns->ZgetRowCount(), 4);
    EXPECT_EQ(columns->ZgetShownText(0), "T0");
    EXPECT_EQ(columns->ZgetShownText(1), "Vocal");
    EXPECT_EQ(columns->ZgetRotation(), ZRotatableLabel::quarterTurn);
    // The turned list covers one 13-pixel column per channel from x 10, from y 30 to 23 above the foot.
    const int h = transmitter->getHeight();
    EXPECT_EQ(columns->getBoundsInParent(), juce::Rectangle<int>(10, 30, 13 * 4, h - 53));
    EXPECT_EQ(transmitter->ZgetNameLabel()->getBounds(), juce::Rectangle<int>(1, 1, transmitter->getWidth() - 2, 29));

    auto* rows = receiver->ZgetChannelList();
    ASSERT_EQ(rows->ZgetRowCount(), 2);
    EXPECT_EQ(rows->ZgetShownText(1), "In B");
    EXPECT_EQ(rows->getBounds(), juce::Rectangle<int>(30, 10, receiver->getWidth() - 53, 26));
    EXPECT_EQ(receiver->ZgetNameLabel()->getBoundsInParent(),
              juce::Rectangle<int>(1, 1, 29, receiver->getHeight() - 2));

    // Clicks go through the labels to the points; the views themselves take none.
    bool childClicks = false, ownClicks = true;
    transmitter->getInterceptsMouseClicks(ownClicks, childClicks);
    EXPECT_FALSE(ownClicks);
    EXPECT_TRUE(childClicks);
    rows->getInterceptsMouseClicks(ownClicks, childClicks);
    EXPECT_FALSE(ownClicks);

    // A device without a device on the network shows no channels.
    auto* unmappedTransmitter =
        transmitters->ZgetChildViewAs<ZDVDanteHorTransmitterGUIComponent>(unmapped->ZgetCompID());
    ASSERT_NE(unmappedTransmitter, nullptr);
    EXPECT_EQ(unmappedTransmitter->ZgetChannelList()->ZgetRowCount(), 0);

    // For review: the strips and the grid as a user sees them.
    window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 700, 600 });
    window->place(*transmitters, { 200, 0, transmitters->getWidth(), 200 });
    window->place(*receivers, { 0, 200, 200, receivers->getHeight() });
    window->place(*grid, { 200, 200, grid->getWidth(), grid->getHeight() });
    ZWindowTest::Window::writeSnapshot(*window, "dante-strips-and-grid");

    // A renamed channel shows once the device announces the change.
    alpha.physical->transmitLabels = { "Kick", "Vocal", "", "" };
    device->sendSynchronousChangeMessage();
    EXPECT_EQ(transmitter->ZgetChannelList()->ZgetShownText(0), "Kick");
}

TEST_F(ZDanteConnectionViewsTest, theGridBlockCoversItsOwnCrossPointsWithTheWarningAbovethePoints)
{
    document->place(&alpha);
    document->place(&bravo);
    for (const auto* node : { &alpha, &bravo })
    {
        SCOPED_TRACE(node->physical->danteName.toStdString());
        auto* block = viewOf<ZDVDanteDetailGUIComponent>(*grid, node->physical->danteName);
        ASSERT_NE(block, nullptr);
        auto* warning = block->ZgetWarningLabel();
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->getText(), "Cannot connect to same device.");
        EXPECT_EQ(warning->getText(), ZgetUIText(183));
        EXPECT_TRUE(warning->isVisible());
        // The block's first transmit column and first receive row are where its own channels meet.
        const auto* firstColumn = block->ZgetOutputPoint(0);
        const auto* firstRow = block->ZgetInputPoint(0);
        ASSERT_TRUE(firstColumn != nullptr && firstRow != nullptr);
        EXPECT_EQ(warning->getBounds(),
                  juce::Rectangle<int>(firstColumn->getX(), firstRow->getY(), 13 * node->physical->transmitCount,
                                       13 * node->physical->receiveCount));
        EXPECT_EQ(block->getChildren().getLast(), warning) << "drawn above the points";
    }
    // Bravo's block starts after Alpha's column band and row band.
    EXPECT_EQ(viewOf<ZDVDanteDetailGUIComponent>(*grid, "Bravo")->ZgetWarningLabel()->getPosition(),
              juce::Point<int>(80 + 10, 50 + 10));
}

TEST_F(ZDanteConnectionViewsTest, aWarningWithoutRoomForItsWordsLeavesThePlateBareAndKeepsTheTextAsItsTooltip)
{
    for (auto* node : { &alpha, &bravo, &single })
        document->place(node);
    for (const auto& [node, shown] : { std::pair { &alpha, true }, { &bravo, true }, { &single, false } })
    {
        SCOPED_TRACE(node->physical->danteName.toStdString());
        auto* block = viewOf<ZDVDanteDetailGUIComponent>(*grid, node->physical->danteName);
        ASSERT_NE(block, nullptr);
        auto* warning = block->ZgetWarningLabel();
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->isVisible()) << "the points under it stay covered";
        EXPECT_EQ(warning->getText(), shown ? ZgetUIText(183) : juce::String());
        EXPECT_EQ(warning->getTooltip(), ZgetUIText(183));
    }
}

TEST_F(ZDanteConnectionViewsTest, aTileDroppedOnTheUpperHalfGoesBeforeTheTargetAndOnTheLowerHalfAfterIt)
{
    for (auto* node : { &alpha, &bravo, &charlie })
        document->place(node);
    showOverview();
    ASSERT_EQ(orderOfTiles(), (juce::StringArray { "Alpha", "Bravo", "Charlie" }));

    // Charlie onto the upper half of Alpha: first.
    EXPECT_EQ(dragTile(charlie, alpha, 20), std::make_pair(true, false));
    EXPECT_EQ(orderOfTiles(), (juce::StringArray { "Charlie", "Alpha", "Bravo" }));
    EXPECT_EQ(displayOrders(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_FALSE(tileOf(alpha)->ZisDropAbove()) << "the bar goes with the drop";
    EXPECT_EQ(document->container->ZgetHighestDisplayOrder(), 2);

    // Charlie onto the lower half of Bravo: last.
    EXPECT_EQ(dragTile(charlie, bravo, 100), std::make_pair(false, true));
    EXPECT_EQ(orderOfTiles(), (juce::StringArray { "Alpha", "Bravo", "Charlie" }));
    EXPECT_EQ(displayOrders(), (std::vector<int> { 0, 1, 2 }));

    // Alpha onto the lower half of Bravo: between Bravo and Charlie. The column follows at once.
    dragTile(alpha, bravo, 110);
    EXPECT_EQ(orderOfTiles(), (juce::StringArray { "Bravo", "Alpha", "Charlie" }));
    EXPECT_EQ(displayOrders(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(tileOf(bravo)->getY(), 10);
    EXPECT_EQ(tileOf(alpha)->getY(), 150);
}

TEST_F(ZDanteConnectionViewsTest, tilesRefuseDragsThatAreNoOtherTile)
{
    document->place(&alpha);
    document->place(&bravo);
    auto* tile = tileOf(alpha);
    auto* label = viewOf<ZDVDanteHorTransmitterGUIComponent>(*transmitters, "Bravo");
    ASSERT_NE(label, nullptr);

    const auto offer = [tile](int kind, void* data)
    {
        juce::ReferenceCountedObjectPtr<ZDragAndDropData> payload(new ZDragAndDropData(kind));
        payload->ZsetData(data);
        return tile->isInterestedInDragSource({ juce::var(payload.get()), nullptr, { 10, 10 } });
    };
    EXPECT_TRUE(offer(ZDragAndDropData::danteOverviewDevice, tileOf(bravo)));
    EXPECT_FALSE(offer(ZDragAndDropData::danteOverviewDevice, label)) << "a label view";
    EXPECT_FALSE(offer(ZDragAndDropData::danteOverviewDevice, tile)) << "the tile itself";
    EXPECT_FALSE(offer(ZDragAndDropData::draggedViews, tileOf(bravo))) << "another kind";
    EXPECT_FALSE(tile->isInterestedInDragSource({ juce::var("text"), nullptr, { 10, 10 } }));

    // A label view never starts a drag of its own.
    showOverview();
    window->place(*transmitters, { 0, 400, transmitters->getWidth(), transmitters->getHeight() });
    window->press(*label, { 20, 20 });
    window->dragTo(*label, { 60, 60 }, 4);
    EXPECT_FALSE(overview->isDragAndDropActive());
    EXPECT_FALSE(transmitters->isDragAndDropActive());
    EXPECT_EQ(label->getPosition(), juce::Point<int>(transmitters->ZfindDeviceView("Bravo")->getPosition()));
    window->release();
}

TEST_F(ZDanteConnectionViewsTest, theClockLineReadsSyncInGreenWhenAnInterfaceIsInStep)
{
    ClockingNode node(0xD4, "Delta");
    struct Case
    {
        std::vector<int> states;
        int code;
        const char* text;
        juce::uint32 square;
    };
    const Case cases[] = {
        { { 0, 6 }, 0, "SYNC", 0xFF00FF00 }, // the secondary interface is in step
        { { 1, 1 }, 3, "Locked?", 0xFF00FF00 }, // the device is locked
        { { 1, 1 }, 2, "Locked?", 0xFFFFFF00 },
        { {}, 6, "Locked?", 0xFFFFFF00 }, // no interface to be in step
    };
    auto* device = document->place(nullptr);
    (void) device;
    auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
    detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
    detail->ZobjectInitialize();
    detail->ZsetDisplayLabel("Delta");
    auto* delta = document->container->ZadoptChild(std::move(detail));
    auto* tile = overview->ZgetChildViewAs<ZDVDanteOverviewGUIComponent>(delta->ZgetCompID());
    ASSERT_NE(tile, nullptr);
    showOverview();

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        node.physical->interfaceClockStates = c.states;
        node.physical->clockCode = c.code;
        EXPECT_EQ(tile->ZgetClockText(), c.text);
        const auto picture = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
        EXPECT_EQ(picture.getPixelAt(74, 102).getARGB(), c.square);
        EXPECT_EQ(picture.getPixelAt(150, 120 - 5).getARGB(), ZDVDanteOverviewGUIComponent::tileColour);
        // The header and the pointer triangle, black while the tile is not highlighted.
        EXPECT_EQ(picture.getPixelAt(10, 20).getARGB(), ZDVDanteOverviewGUIComponent::headerColour);
        EXPECT_EQ(picture.getPixelAt(264, 50).getARGB(), 0xFF000000);
        ZWindowTest::Window::writeSnapshot(*tile, "dante-tile-" + juce::String(c.text).retainCharacters("SYNCLocked"));
    }

    // "SYNC" is written in white in its box.
    node.physical->interfaceClockStates = { 6, 6 };
    const auto picture = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    int white = 0;
    for (int x = 83; x < 138; ++x)
        for (int y = 94; y < 109; ++y)
            white += picture.getPixelAt(x, y).getBrightness() > 0.9f ? 1 : 0;
    EXPECT_GT(white, 10);
    EXPECT_EQ(tile->ZgetContentHeight(), 94);

    tile->ZsetHighlighted(true);
    EXPECT_EQ(tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f).getPixelAt(264, 50).getARGB(),
              0xFF008000);
}

TEST_F(ZDanteConnectionViewsTest, theTileMenuOpensTheDanteSetupOfItsDevice)
{
    auto* device = document->place(&alpha);
    auto* tile = tileOf(alpha);
    juce::PopupMenu menu;
    EXPECT_TRUE(tile->ZfillPopupMenu(menu));
    ASSERT_EQ(menu.getNumItems(), 1);
    juce::PopupMenu::MenuItemIterator it(menu);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().itemID, 30);
    EXPECT_EQ(it.getItem().text, ZgetUIText(185));

    // A right click on the tile opens its menu.
    showOverview();
    const int windows = juce::Desktop::getInstance().getNumComponents();
    window->click(*tile, { 100, 60 }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(ZpumpMessagesUntil([windows] { return juce::Desktop::getInstance().getNumComponents() > windows; }));
    juce::PopupMenu::dismissAllActiveMenus();
    ZWidgetTest::settle();
    // The click also selected the tile, which a red outline shows.
    EXPECT_TRUE(tile->ZisSelected());
    EXPECT_EQ(tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f).getPixelAt(3, 60).getARGB(),
              0xFFFF0000);

    tile->ZperformPopupAction(30);
    auto* dialog = ZDanteDeviceSetupDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ZgetShownDetail(), device);
    EXPECT_TRUE(dialog->isShowing());
}

TEST_F(ZDanteConnectionViewsTest, anInterfaceOnLineShowsThePortOnAndItsSpeedAndOneOffLineThePortOffAlone)
{
    // The pictures are loaded for this test only, and let go of whatever way it ends.
    struct SharedPictures
    {
        SharedPictures()
        {
            if (! loadedBefore)
                ZloadSharedGUIResources();
        }
        ~SharedPictures()
        {
            if (! loadedBefore)
                ZreleaseSharedGUIResources();
        }
        const bool loadedBefore = ZSharedGUIResources::ZareLoaded();
    } pictures;
    ClockingNode node(0xE5, "Echo");
    node.physical->interfaceClockStates = { 1, 1 };
    auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
    detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
    detail->ZobjectInitialize();
    auto* echo = document->container->ZadoptChild(std::move(detail));
    auto* tile = overview->ZgetChildViewAs<ZDVDanteOverviewGUIComponent>(echo->ZgetCompID());
    ASSERT_NE(tile, nullptr);
    const auto picture = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);

    // The columns share the width right of the captions: 68 and 68 + (270 - 71) / 2.
    const int columns[] = { 68, 68 + (270 - 71) / 2 };
    const ZSharedImage ports[] = { ZSharedImage::networkPortOn, ZSharedImage::networkPortOff };
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const auto port = ZSharedGUIResources::ZgetImage(ports[i]);
        ASSERT_TRUE(port.isValid());
        juce::Image expected(juce::Image::ARGB, port.getWidth(), port.getHeight(), true);
        {
            juce::Graphics g(expected);
            g.fillAll(juce::Colour(ZDVDanteOverviewGUIComponent::tileColour));
            g.drawImageAt(port, 0, 0);
        }
        int differing = 0;
        for (int x = 0; x < port.getWidth(); ++x)
            for (int y = 0; y < port.getHeight(); ++y)
                differing += picture.getPixelAt(columns[i] + x, 49 + y) != expected.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);

        // The speed follows 30 pixels to the right, only while on line.
        int white = 0;
        for (int x = columns[i] + 30; x < columns[i] + 90; ++x)
            for (int y = 49; y < 64; ++y)
                white += picture.getPixelAt(x, y).getBrightness() > 0.9f ? 1 : 0;
        EXPECT_EQ(white > 10, i == 0) << white;
    }
    ZWindowTest::Window::writeSnapshot(*tile, "dante-tile-ports");
}
