#include "ZGUIBlockTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUIIOKinds.h"
#include "model/ZIO.h"
#include "model/ZLogCapture.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZGUITest;

namespace
{
class ZGUIIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
    }

    /** A free-standing model point of a class and direction, and the view its GUI type id makes. */
    struct PointAndView
    {
        std::unique_ptr<ZIO> point;
        std::unique_ptr<ZGUIIO> view;
    };
    static PointAndView pointAndView(int pointClassId, int direction, int kind = 0)
    {
        PointAndView made;
        made.point = ZBaseObject::ZcreateObjectAs<ZIO>(pointClassId, nullptr);
        if (made.point == nullptr)
            return made;
        made.point->ZsetDirection(direction);
        made.point->ZsetPointType(kind);
        made.view.reset(dynamic_cast<ZGUIIO*>(made.point->ZcreateGUIComponent(nullptr)));
        return made;
    }

    /** How many pixels of the point's snapshot are close to the colour (alpha included). */
    static int pixelsOf(juce::Component& view, juce::Colour colour)
    {
        const auto image = view.createComponentSnapshot(view.getLocalBounds());
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                const auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
                n += near(pixel.getAlpha(), colour.getAlpha()) && near(pixel.getRed(), colour.getRed())
                        && near(pixel.getGreen(), colour.getGreen()) && near(pixel.getBlue(), colour.getBlue())
                    ? 1
                    : 0;
            }
        return n;
    }
};
} // namespace

TEST_F(ZGUIIOTest, eachKindIsMadeByItsGUITypeIdAndPaintsItsShapeInTheColourOfItsState)
{
    ScopedGlyphs glyphs;
    using Check = std::function<bool(ZGUIIO*)>;
    struct Case
    {
        const char* name;
        int pointClassId;
        Check isKind;
        bool physical;
        bool localShape; // false: the red block of the kinds without a look
    };
    const Case cases[] = {
        { "base", 80000, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPIO*>(v) == nullptr; }, false, false },
        { "DSP", 80001, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPIO*>(v) != nullptr; }, false, false },
        { "CTL", 80003, [](ZGUIIO* v) { return dynamic_cast<ZGUICTLIO*>(v) != nullptr; }, false, false },
        { "audio", 280000, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPLocalAudioIO*>(v) != nullptr; }, false, true },
        { "logic", 280001, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPLocalLogicIO*>(v) != nullptr; }, false, true },
        { "control", 280006, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPLocalControlIO*>(v) != nullptr; }, false,
          true },
        { "ctl logic", 280017, [](ZGUIIO* v) { return dynamic_cast<ZGUICTLLogicIO*>(v) != nullptr; }, false, true },
        { "numeric", 280018, [](ZGUIIO* v) { return dynamic_cast<ZGUICTLNumericIO*>(v) != nullptr; }, false, true },
        { "byte stream", 280019, [](ZGUIIO* v) { return dynamic_cast<ZGUICTLByteStreamIO*>(v) != nullptr; }, false,
          true },
        { "physical audio", 280014, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPPhysicalAudioIO*>(v) != nullptr; }, true,
          true },
        { "physical logic", 280015, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPPhysicalLogicIO*>(v) != nullptr; }, true,
          true },
        { "physical control", 280016, [](ZGUIIO* v) { return dynamic_cast<ZGUIDSPPhysicalControlIO*>(v) != nullptr; },
          true, true },
    };
    const juce::Colour red(0xFFFF0000), selected(0xFFC6802F);
    for (const auto& c : cases)
    {
        for (int direction = 0; direction <= 2; ++direction)
        {
            auto made = pointAndView(c.pointClassId, direction);
            ASSERT_NE(made.view, nullptr) << c.name;
            EXPECT_TRUE(c.isKind(made.view.get())) << c.name;
            made.view->ZobjectInitialize();
            EXPECT_EQ(made.view->getBounds(), juce::Rectangle<int>(0, 0, 15, 10)) << c.name;
            const std::string label = std::string(c.name) + " direction " + std::to_string(direction);

            if (! c.localShape)
            {
                EXPECT_EQ(pixelsOf(*made.view, red), 150) << label << ": a red block";
                continue;
            }
            const auto own = juce::Colour(c.physical ? ZGUIIO::physicalColour : ZGUIIO::localColour);
            // Idle: the kind's colour at 0.4; no red, no selection colour.
            EXPECT_GT(pixelsOf(*made.view, own.withAlpha(0.4f)), 20) << label;
            EXPECT_EQ(pixelsOf(*made.view, red), 0) << label;
            made.view->ZsetSelected(true);
            EXPECT_GT(pixelsOf(*made.view, selected), 20) << label;
            made.view->ZsetDropHighlight(true);
            EXPECT_GT(pixelsOf(*made.view, red), 20) << label << ": the highlight wins over the selection";
            EXPECT_EQ(pixelsOf(*made.view, selected), 0) << label;
            if (c.physical)
            {
                // On the red fill only the light grey letters bring green and blue, and only the
                // black outline darkens opaque pixels.
                const auto image = made.view->createComponentSnapshot(made.view->getLocalBounds());
                int letters = 0, outline = 0;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                    {
                        const auto p = image.getPixelAt(x, y);
                        letters += p.getGreen() > 100 && p.getBlue() > 100 ? 1 : 0;
                        outline += p.getAlpha() > 200 && p.getRed() < 200 && p.getGreen() < 60 ? 1 : 0;
                    }
                EXPECT_GT(letters, 3) << label;
                EXPECT_GT(outline, 3) << label << ": the outline";
                EXPECT_TRUE(
                    dynamic_cast<juce::SettableTooltipClient*>(made.view.get())->getTooltip().startsWith("Physical "));
            }
        }
    }

    // A point view without its model point is a red block and refuses every connection.
    ZGUIDSPLocalAudioIO orphan(nullptr);
    orphan.ZobjectInitialize();
    EXPECT_EQ(pixelsOf(orphan, red), 150);
    EXPECT_FALSE(orphan.ZcanConnect({ 0, ZIO::output, 0 }));
    EXPECT_EQ(orphan.ZgetPointAddress(), (std::pair<juce::uint16, int>(0, 0)));
    EXPECT_EQ(orphan.ZgetPointLabel(), "");
}

TEST_F(ZGUIIOTest, pointsAcceptByKindAndDirectionAndPhysicalPointsTakeOneCable)
{
    struct Case
    {
        int pointClassId, direction, kind;
        bool withInputLinkView;
        ZGUIIO::PointRecord other;
        bool accepts;
    };
    const Case cases[] = {
        // An unconnected input takes outputs and in-outs of its own kind.
        { 280000, ZIO::input, 0, false, { 0, ZIO::output, 3 }, true },
        { 280000, ZIO::input, 0, false, { 0, ZIO::inOut, 3 }, true },
        { 280000, ZIO::input, 0, false, { 0, ZIO::input, 3 }, false },
        { 280000, ZIO::input, 0, false, { 1, ZIO::output, 3 }, false },
        { 280000, ZIO::output, 0, false, { 0, ZIO::input, 3 }, true },
        { 280000, ZIO::output, 0, false, { 0, ZIO::output, 3 }, false },
        // An in-out point takes everything while nothing arrives at it, then no more outputs.
        { 280000, ZIO::inOut, 0, false, { 0, ZIO::output, 3 }, true },
        { 280000, ZIO::inOut, 0, true, { 0, ZIO::output, 3 }, false },
        { 280000, ZIO::inOut, 0, true, { 0, ZIO::input, 3 }, true },
        { 280000, ZIO::inOut, 0, true, { 0, ZIO::inOut, 3 }, true },
        // Physical points: inputs from outputs, outputs to inputs, an in-out point nothing.
        { 280014, ZIO::input, 0, false, { 0, ZIO::output, 3 }, true },
        { 280014, ZIO::output, 0, false, { 0, ZIO::inOut, 3 }, true },
        { 280014, ZIO::inOut, 0, false, { 0, ZIO::output, 3 }, false },
        { 280014, ZIO::inOut, 0, false, { 0, ZIO::input, 3 }, false },
        { 280014, ZIO::input, 0, false, { 2, ZIO::output, 3 }, false },
    };
    for (const auto& c : cases)
    {
        auto made = pointAndView(c.pointClassId, c.direction, c.kind);
        ASSERT_NE(made.view, nullptr);
        made.view->ZobjectInitialize();
        ZGUILink arriving(nullptr);
        if (c.withInputLinkView)
            made.view->ZaddInputLink(&arriving);
        EXPECT_EQ(made.view->ZcanConnect(c.other), c.accepts)
            << c.pointClassId << " direction " << c.direction << " with " << c.other.kind << "/" << c.other.direction;
        made.view->ZremoveInputLink(&arriving);
    }

    // Two IO cards are never linked to each other directly; a card and a module are.
    ZDSPAudioPhysicalIOCardComponent cardA, cardB;
    auto physical = pointAndView(280014, ZIO::output);
    auto local = pointAndView(280000, ZIO::output);
    ZIO other;
    EXPECT_FALSE(physical.view->ZcanLinkComponents(&cardA, &cardB));
    EXPECT_TRUE(physical.view->ZcanLinkComponents(&cardA, &other));
    EXPECT_FALSE(physical.view->ZcanLinkComponents(&cardA, &cardA));
    EXPECT_TRUE(local.view->ZcanLinkComponents(&cardA, &cardB));
    EXPECT_FALSE(local.view->ZcanLinkComponents(&other, &other)) << "never within one block";
}

TEST_F(ZGUIIOTest, linkListsRefuseRepeatsAndAbsentLinksWithTheirLogLines)
{
    auto made = pointAndView(280000, ZIO::output);
    made.view->ZobjectInitialize();
    auto first = std::make_unique<ZGUILink>(nullptr);
    auto* link = first.get();

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_TRUE(made.view->ZaddOutputLink(first.release()));
    EXPECT_TRUE(made.view->ZaddOutputLink(link));
    EXPECT_EQ(made.view->ZgetNumOutputLinks(), 1);
    ZGUILink stranger(nullptr);
    EXPECT_FALSE(made.view->ZremoveOutputLink(&stranger));
    EXPECT_FALSE(made.view->ZremoveInOutSourceLink(&stranger));
    EXPECT_TRUE(made.view->ZremoveOutputLink(link));
    std::unique_ptr<ZGUILink> released(link); // the caller owns a removed view
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUIIO::ZaddOutputLink: IO point already has the link added",
                                          "ZGUIIO::ZremoveOutputLink: Cannot remove output link",
                                          "ZGUIIO::ZremoveInOutSourceLink: Cannot remove input and "
                                          "output link" }));

    // Operations that belong to blocks, not points, are refused as programming errors.
    log.clear();
    EXPECT_FALSE(made.view->ZtriggerContainerMultiObjectUndo(true));
    made.view->ZobjectClone(*made.view, false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZGUIIO::ZtriggerContainerMultiObjectUndo: Should not be called. Programming error!",
                  "ZGUIIO::ZobjectClone: Does NOT support object clone for GUI IO!" }));
}

TEST_F(ZGUIIOTest, theHitAreaIncludesTheFarEdgesAndOrientationSetsTheSize)
{
    auto made = pointAndView(280000, ZIO::input);
    made.view->ZobjectInitialize();
    EXPECT_TRUE(made.view->hitTest(15, 10));
    EXPECT_TRUE(made.view->hitTest(0, 0));
    EXPECT_FALSE(made.view->hitTest(16, 5));
    EXPECT_FALSE(made.view->hitTest(-1, 5));
    made.view->ZsetOrientation(1);
    EXPECT_EQ(made.view->getBounds(), juce::Rectangle<int>(0, 0, 12, 20));
    made.view->ZsetOrientation(2);
    EXPECT_EQ(made.view->getBounds(), juce::Rectangle<int>(0, 0, 20, 12));
    made.view->ZsetOrientation(7);
    EXPECT_EQ(made.view->getBounds(), juce::Rectangle<int>(0, 0, 20, 12)) << "only stored";
    made.point->ZsetPointLabel("Left");
    EXPECT_EQ(made.view->ZgetPointLabel(), "Left");
}
