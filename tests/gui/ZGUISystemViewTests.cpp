#include "ZGUIBlockTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZGUISystemComponent.h"
#include "gui/ZGUISystemIO.h"
#include "gui/ZGUISystemLink.h"
#include "model/ZLogCapture.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"

#include "../model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

using namespace ZGUITest;

namespace
{
/** A system-view block as the system-view editor shows one: made with the editor as parent. */
class SystemBlockView : public ZGUISystemComponent
{
public:
    SystemBlockView(ZComponent* model, ZBaseObject* editor) : ZGUISystemComponent(model) { zsetParent(editor); }
};

class ZGUISystemViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        glyphs = std::make_unique<ScopedGlyphs>();
    }

    void TearDown() override
    {
        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor.ZremoveChild(view.get());
        }
        views.clear();
        models.clear();
        glyphs.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** A block of the system view with the points the XML gives (a generic block: the amplifier's
        definition brings points of its own). */
    ZSystemComponent& addModel(juce::uint16 componentId, juce::Rectangle<int> bounds, const std::string& points = {},
                               int definitionId = genericDefinition)
    {
        auto model = ZModelTest::make<ZSystemComponent>(definitionId);
        EXPECT_NE(model, nullptr);
        auto element = ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" NAME=\"Amp\">"
                                         + points + "</COMPONENT>");
        EXPECT_TRUE(model->ZloadXML(*element));
        model->ZsetCompID(componentId);
        model->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        models.push_back(std::move(model));
        return *models.back();
    }

    SystemBlockView& show(ZSystemComponent& model)
    {
        views.push_back(std::make_unique<SystemBlockView>(&model, &editor));
        auto& view = *views.back();
        view.ZobjectInitialize();
        editor.ZaddLentChild(&view);
        view.ZattachGUI();
        view.resized();
        return view;
    }

    /** The view of the cable made from output 0 of `from` to input 0 of `to`. */
    ZGUISystemLink* cable(ZSystemComponent& from, SystemBlockView& fromView, ZSystemComponent& to, int output = 0)
    {
        EXPECT_NE(ZModelTest::connect(from, output, to, 0), nullptr);
        auto* point = fromView.ZgetOutputPoint(output);
        return point != nullptr && point->ZgetNumOutputLinks() > 0
            ? dynamic_cast<ZGUISystemLink*>(point->ZgetOutputLink(point->ZgetNumOutputLinks() - 1))
            : nullptr;
    }

    static constexpr int amplifierDefinition = 70002;
    static constexpr int genericDefinition = 65532;

    BlockEditor editor;
    std::unique_ptr<ScopedGlyphs> glyphs;
    std::vector<std::unique_ptr<ZSystemComponent>> models;
    std::vector<std::unique_ptr<SystemBlockView>> views;
};
} // namespace

TEST_F(ZGUISystemViewTest, aBlockKeepsItsSizeLimitsColoursAndTheDefinitionsPicture)
{
    auto& model = addModel(11, { 50, 60, 40, 30 }, {}, amplifierDefinition);
    auto& view = show(model);

    // Never narrower than 80 or lower than 60; 300 x 500 is as far as it may grow.
    EXPECT_EQ(view.getWidth(), 80);
    EXPECT_EQ(view.getHeight(), 60);
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN, growW = 0, growH = 0, shrinkW = 0, shrinkH = 0;
    view.ZgetBoundingBox(minX, minY, maxX, maxY, growW, growH, shrinkW, shrinkH);
    EXPECT_EQ(growW, 300 - 80);
    EXPECT_EQ(growH, 500 - 60);

    EXPECT_EQ(view.ZgetFillColour(), juce::Colour(0xFF808080));
    EXPECT_EQ(view.ZgetBorderColourValue(), juce::Colour(0xFF000000));
    EXPECT_EQ(view.ZgetLabelColour(), juce::Colours::white);

    // The picture of the amplifier definition, decoded from its embedded file.
    int size = 0;
    const char* data = ZgetNamedResource("Amplifier_Symbol_png", size);
    ASSERT_NE(data, nullptr);
    const auto picture = juce::PNGImageFormat::loadFrom(data, static_cast<size_t>(size));
    ASSERT_TRUE(view.ZgetIcon().isValid());
    EXPECT_EQ(view.ZgetIconWidth(), picture.getWidth());
    EXPECT_EQ(view.ZgetIconHeight(), picture.getHeight());
    EXPECT_EQ(view.ZgetIcon().getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2),
              picture.getPixelAt(picture.getWidth() / 2, picture.getHeight() / 2));

    // A block whose model has no definition keeps the icon it had (none).
    auto bare = std::make_unique<ZSystemComponent>();
    bare->ZobjectInitialize();
    SystemBlockView bareView(bare.get(), &editor);
    bareView.ZobjectInitialize();
    EXPECT_FALSE(bareView.ZgetIcon().isValid());
    EXPECT_EQ(bareView.ZgetFillColour(), juce::Colour(0xFF808080));
}

TEST_F(ZGUISystemViewTest, aBlocksMenuOffersItsFourItemsOutsideOperateModeAndSendsThemToTheDisplays)
{
    auto& view = show(addModel(11, { 50, 60, 100, 80 }));
    struct Case
    {
        int mode;
        bool interactive;
        std::vector<std::pair<int, std::string>> items;
    };
    const std::vector<std::pair<int, std::string>> all {
        { 41, "Copy" }, { 40, "Delete" }, { 42, "Move to Top" }, { 43, "Move to Back" }
    };
    for (const auto& c : std::vector<Case> { { 0, true, all }, { 2, true, all }, { 1, true, {} }, { 0, false, {} } })
    {
        view.ZsetDisplayMode(c.mode, c.interactive);
        juce::PopupMenu menu;
        EXPECT_TRUE(view.ZfillPopupMenu(menu));
        std::vector<std::pair<int, std::string>> items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            if (! item.isSeparator)
            {
                EXPECT_TRUE(item.isEnabled);
                items.emplace_back(item.itemID, item.text.toStdString());
            }
        }
        EXPECT_EQ(items, c.items) << "mode " << c.mode << (c.interactive ? " interactive" : "");
    }

    RecordingGUIListener display;
    view.ZaddGUIComponentListener(&display);
    for (int id : { 40, 41, 42, 43 })
        view.ZperformPopupAction(id);
    ZLogCapture log;
    view.ZperformPopupAction(77);
    view.ZremoveGUIComponentListener(&display);
    EXPECT_EQ(display.calls,
              (std::vector<std::string> { "ZdeleteSelection", "ZcopySelection", "ZbringSelectionToFront",
                                          "ZsendSelectionToBack" }));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=77" }));
}

TEST_F(ZGUISystemViewTest, everyPortKindIsMadeForItsPointAndPaintsItsState)
{
    struct Case
    {
        int definitionId;
        const char* className;
        std::function<bool(ZGUIComponent*)> isKind;
        juce::uint32 kindColour;
        std::optional<ZSharedImage> picture;
        ZGlyphKind glyph;
    };
    const auto is = [](auto* typed)
    { return [](ZGUIComponent* v) { return dynamic_cast<decltype(typed)>(v) != nullptr; }; };
    const std::vector<Case> cases {
        { 280009, "Ethernet", is((ZGUISystemEthernetIO*) nullptr), 0xFFFFC0CB, ZSharedImage::networkInterface, {} },
        { 280010, "RS-232", is((ZGUISystemRS232IO*) nullptr), 0xFFFFC0CB, ZSharedImage::rs232, {} },
        { 280011, "RS-485", is((ZGUISystemRS485IO*) nullptr), 0xFFFFC0CB, ZSharedImage::rs485, {} },
        { 280020, "USB", is((ZGUISystemUSBIO*) nullptr), 0xFFFFC0CB, ZSharedImage::usb, {} },
        { 280012, "Pot", is((ZGUISystemPotIO*) nullptr), 0xFFFFC0CB, ZSharedImage::pot, {} },
        { 280004, "Audio", is((ZGUISystemAudioIO*) nullptr), 0xFF2020A0, {}, ZGlyphKind::audio },
        { 280008, "Control", is((ZGUISystemControlIO*) nullptr), 0xFF2020A0, {}, ZGlyphKind::control },
        { 280005, "Logic", is((ZGUISystemLogicIO*) nullptr), 0xFF2020A0, {}, ZGlyphKind::logic },
        { 280002, "NetworkAudio", is((ZGUISystemNetworkAudioIO*) nullptr), 0xFF202020, {}, ZGlyphKind::audio },
        { 280007, "NetworkControl", is((ZGUISystemNetworkControlIO*) nullptr), 0xFF202020, {}, ZGlyphKind::control },
        { 280003, "NetworkLogic", is((ZGUISystemNetworkLogicIO*) nullptr), 0xFF202020, {}, ZGlyphKind::logic },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        auto point = ZModelTest::make<ZSystemIO>(c.definitionId);
        ASSERT_NE(point, nullptr);
        std::unique_ptr<ZGUIComponent> made(point->ZcreateGUIComponent(nullptr));
        ASSERT_TRUE(c.isKind(made.get()));
        auto* view = dynamic_cast<ZGUISystemIO*>(made.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getWidth(), 15);
        EXPECT_EQ(view->getHeight(), 10);

        // Where the kind's own colour shows: left of the picture, or inside the input glyph.
        const auto probe =
            c.picture ? juce::Point<int>(0, 5) : pixelWhollyInside(ZSharedGUIResources::ZgetGlyph(c.glyph, ZIO::input));
        ASSERT_GE(probe.x, 0);
        const auto snapshot = [&] { return view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f); };
        EXPECT_TRUE(pixelIsColour(snapshot(), probe.x, probe.y, juce::Colour(c.kindColour).withAlpha(0.4f)));
        view->ZsetSelected(true);
        EXPECT_TRUE(pixelIsColour(snapshot(), probe.x, probe.y, juce::Colour(0xFFC6802F)));
        view->ZsetDropHighlight(true);
        EXPECT_TRUE(pixelIsColour(snapshot(), probe.x, probe.y, juce::Colour(0xFFFF0000)));
        view->ZsetDropHighlight(false);
        view->ZsetSelected(false);

        if (c.picture)
        {
            // The kind's picture, unscaled at (2, 0): every opaque pixel of it that the point shows.
            const auto picture = ZSharedGUIResources::ZgetImage(*c.picture);
            ASSERT_TRUE(picture.isValid());
            const auto shown = snapshot();
            int compared = 0;
            for (int y = 0; y < std::min(10, picture.getHeight()); ++y)
                for (int x = 0; x + 2 < 15 && x < picture.getWidth(); ++x)
                    if (picture.getPixelAt(x, y).getAlpha() == 255)
                    {
                        EXPECT_TRUE(pixelIsColour(shown, x + 2, y, picture.getPixelAt(x, y)));
                        ++compared;
                    }
            EXPECT_GT(compared, 0);
        }
    }

    // Without a model the glyph kinds paint the base look: white, red while selected.
    ZGUISystemNetworkAudioIO bare(nullptr);
    EXPECT_TRUE(
        pixelIsColour(bare.createComponentSnapshot(bare.getLocalBounds(), true, 1.0f), 7, 5, juce::Colours::white));
    bare.ZsetSelected(true);
    EXPECT_TRUE(
        pixelIsColour(bare.createComponentSnapshot(bare.getLocalBounds(), true, 1.0f), 7, 5, juce::Colour(0xFFFF0000)));
}

TEST_F(ZGUISystemViewTest, aCablesLabelNamesItsTypeAndIdentityBesideItsStart)
{
    auto& source = addModel(11, { 0, 100, 100, 80 }, "<SA_OUT DEF_ID=\"280004\" IO=\"0\" PT=\"4\"></SA_OUT>");
    auto& target = addModel(12, { 400, 100, 100, 80 }, "<SA_IN DEF_ID=\"280004\" IO=\"0\" PT=\"4\"></SA_IN>");
    auto& sourceView = show(source);
    show(target);
    auto* view = cable(source, sourceView, target);
    ASSERT_NE(view, nullptr);
    auto* link = dynamic_cast<ZSystemLink*>(view->ZgetLinkModel());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(view->ZgetCableLabel(), nullptr);

    const auto start = view->ZgetSourceEnd();
    struct Case
    {
        const char* type;
        const char* identity;
        const char* text;
    };
    for (const auto& c : { Case { "XLR", "7", "XLR ID:7" }, Case { "", "12", "ID:12" }, Case { "CAT6", "", "CAT6" } })
    {
        link->ZsetPropertyValue(ZSystemLink::cableTypeRow, juce::String(c.type));
        link->ZsetPropertyValue(ZSystemLink::cableRow, juce::String(c.identity));
        view->ZattachGUI();
        auto* label = view->ZgetCableLabel();
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getText(), c.text);
        EXPECT_EQ(label->getParentComponent(), &editor.ZgetCanvas());
        EXPECT_EQ(label->getBounds(),
                  juce::Rectangle<int>(start.x + 3, start.y, 5 * juce::String(c.text).length() + 8, 9));
        EXPECT_EQ(label->findColour(juce::Label::backgroundColourId), juce::Colour(0xFFFFFF00));
    }

    // A cable leaving to the left has its label left of the start, but never left of the canvas.
    juce::Array<juce::Point<int>> leftward;
    leftward.add({ start.x - 40, start.y });
    leftward.add({ start.x - 40, start.y + 100 });
    view->ZsetRoutePoints(leftward);
    view->ZupdatePathPosition();
    EXPECT_EQ(view->ZgetCableLabel()->getX(), start.x - (5 * 4 + 8) - 3);
    link->ZsetPropertyValue(ZSystemLink::cableTypeRow, juce::String("SHIELDED-MULTICORE-CAT6"));
    link->ZsetPropertyValue(ZSystemLink::cableRow, juce::String("12345"));
    view->ZobtainDataFromModel();
    view->ZsetRoutePoints(leftward);
    view->ZupdatePathPosition();
    ASSERT_GT(5 * 32 + 8 + 3, start.x);
    EXPECT_EQ(view->ZgetCableLabel()->getBounds(), juce::Rectangle<int>(0, start.y, 5 * 32 + 8, 9));

    // An empty text takes the label off the canvas.
    link->ZsetPropertyValue(ZSystemLink::cableTypeRow, juce::String());
    link->ZsetPropertyValue(ZSystemLink::cableRow, juce::String());
    view->ZattachGUI();
    EXPECT_EQ(view->ZgetCableLabel(), nullptr);
    for (auto* child : editor.ZgetCanvas().getChildren())
        EXPECT_EQ(dynamic_cast<juce::Label*>(child), nullptr);

    // A cable that no editor shows only logs.
    auto loose = ZModelTest::make<ZSystemLink>(290004);
    loose->ZsetPropertyValue(ZSystemLink::cableRow, juce::String("3"));
    ZGUISystemLink looseView(loose.get());
    looseView.ZobtainDataFromModel();
    ZLogCapture log;
    looseView.zupdateCableLabel();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUISystemLink->zupdateCableLabel : Null container to show label" }));
    EXPECT_EQ(looseView.ZgetCableLabel(), nullptr);
}

TEST_F(ZGUISystemViewTest, aCablesColourFollowsItsColourNameAndFallsBackToTheKindsDefault)
{
    struct Case
    {
        const char* name;
        juce::uint32 plain;
        juce::uint32 network;
    };
    for (const auto& c : { Case { " RED ", 0xFFFF0000, 0xFFFF0000 }, Case { "Red", 0xFFFF0000, 0xFFFF0000 },
                           Case { "yellow", 0xFFFFFF00, 0xFFFFFF00 }, Case { "Redd", 0xFF2020A0, 0xFF202020 },
                           Case { "", 0xFF2020A0, 0xFF202020 } })
        for (int definitionId : { 290004, 290002 })
        {
            SCOPED_TRACE(juce::String(c.name) + " " + juce::String(definitionId));
            auto link = ZModelTest::make<ZSystemLink>(definitionId);
            link->ZsetPropertyValue(ZSystemLink::cableColourRow, juce::String(c.name));
            std::unique_ptr<ZGUIComponent> made(link->ZcreateGUIComponent(nullptr));
            auto* view = dynamic_cast<ZGUISystemLink*>(made.get());
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(dynamic_cast<ZGUISystemNetworkLink*>(view) != nullptr, definitionId == 290002);
            view->ZobtainDataFromModel();
            const auto expected = juce::Colour(definitionId == 290002 ? c.network : c.plain);
            EXPECT_EQ(view->ZgetCurrentColour(), expected);
            EXPECT_EQ(view->getStrokeFill().colour, expected);

            view->ZsetLinkHighlight(true);
            EXPECT_EQ(view->getStrokeFill().colour, juce::Colour(0xFFFF0000));
            EXPECT_EQ(view->getStrokeType().getStrokeThickness(), 4.0f);
            view->ZsetLinkHighlight(false);
            EXPECT_EQ(view->getStrokeFill().colour, expected);
            EXPECT_EQ(view->getStrokeType().getStrokeThickness(), 1.0f);
            view->ZsetSelected(true);
            EXPECT_EQ(view->getStrokeFill().colour, juce::Colour(0xFFFFA500));
            EXPECT_EQ(view->getStrokeType().getStrokeThickness(), 4.0f);
            view->ZsetSelected(false);
            EXPECT_EQ(view->getStrokeFill().colour, expected);
        }
}

TEST_F(ZGUISystemViewTest, aSystemViewWithEveryPortKindDrawsItsCablesInTheirColours)
{
    std::string outputs, inputs;
    int index = 0;
    for (const auto& kind : ZSystemIO::ZgetKinds())
    {
        if (kind.pointType == ZSystemIO::danteDetailPointType)
            continue;
        const auto prefix = std::string(kind.prefix);
        const auto attributes = " DEF_ID=\"" + std::to_string(kind.definitionId) + "\" IO=\"" + std::to_string(index)
            + "\" PT=\"" + std::to_string(kind.pointType) + "\"";
        outputs += "<" + prefix + "_OUT" + attributes + "></" + prefix + "_OUT>";
        inputs += "<" + prefix + "_IN" + attributes + "></" + prefix + "_IN>";
        ++index;
    }
    auto& source = addModel(11, { 40, 40, 120, 200 }, outputs);
    auto& target = addModel(12, { 400, 40, 120, 200 }, inputs);
    ASSERT_EQ(source.ZgetNumOutputPoints(), 11);
    ASSERT_EQ(target.ZgetNumInputPoints(), 11);
    auto& sourceView = show(source);
    show(target);

    // Output n feeds input n: every cable runs straight across.
    std::vector<ZGUISystemLink*> cables;
    for (int i = 0; i < 11; ++i)
    {
        ASSERT_NE(ZModelTest::connect(source, i, target, i), nullptr);
        auto* point = sourceView.ZgetOutputPoint(i);
        ASSERT_EQ(point->ZgetNumOutputLinks(), 1);
        cables.push_back(dynamic_cast<ZGUISystemLink*>(point->ZgetOutputLink(0)));
        ASSERT_NE(cables.back(), nullptr);
    }
    auto* red = dynamic_cast<ZSystemLink*>(cables[0]->ZgetLinkModel());
    red->ZsetPropertyValue(ZSystemLink::cableColourRow, juce::String("red"));
    red->ZsetPropertyValue(ZSystemLink::cableRow, juce::String("1"));
    cables[0]->ZattachGUI();

    auto& canvas = editor.ZgetCanvas();
    const auto image = canvas.createComponentSnapshot({ 0, 0, 560, 280 }, true, 1.0f);
    writeSnapshotForReview(image, "system-view-every-port-kind.png");

    for (int i = 0; i < 11; ++i)
    {
        const auto start = cables[static_cast<size_t>(i)]->ZgetSourceEnd();
        const auto end = cables[static_cast<size_t>(i)]->ZgetDestinationEnd();
        ASSERT_EQ(start.y, end.y);
        const int network = ZSystemIO::ZgetKinds()[static_cast<size_t>(i)].pointType;
        const bool networkCable = network == 2 || network == 3 || network == 7;
        const auto colour = i == 0 ? juce::Colour(0xFFFF0000) : juce::Colour(networkCable ? 0xFF202020 : 0xFF2020A0);
        EXPECT_TRUE(pixelIsColour(image, (start.x + end.x) / 2, start.y, colour)) << "cable " << i;
    }
    // A connected port shows its kind's colour fully opaque.
    auto* audio = sourceView.ZgetOutputPoint(0);
    const auto port = audio->createComponentSnapshot(audio->getLocalBounds(), true, 1.0f);
    const auto inside = pixelWhollyInside(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::audio, ZIO::output));
    EXPECT_TRUE(pixelIsColour(port, inside.x, inside.y, juce::Colour(0xFF2020A0)));
}
