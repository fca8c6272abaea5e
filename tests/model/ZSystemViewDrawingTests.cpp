#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZNamedResources.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"

#include <gtest/gtest.h>

using namespace ZModelTest;


TEST(SystemViewDrawing, PointSymbolsFollowTheirKindDirectionAndLinkState)
{
    struct Case
    {
        int definitionId;
        int direction;
        const char* expected;
    };
    // Symbols hang down from the point's position (100, 200); free points use the lighter colour.
    const Case cases[] = {
        { 280004, ZIO::input, "HATCH 9408465 100,200 113,200 113,194 100,194" }, // audio: rectangle 13 x 6
        { 280002, ZIO::output, "HATCH 7895160 100,200 113,200 113,194 100,194" }, // network audio
        { 280005, ZIO::input, "HATCH 9408465 100,200 113,197 100,194" }, // logic in: apex right
        { 280003, ZIO::output, "HATCH 7895160 100,197 113,194 113,200" }, // network logic out: apex left
        { 280007, ZIO::inOut, "" }, // in-out: no triangle
        { 280008, ZIO::input, "HATCH 9408465 100,200 109,200 109,194 100,194|HATCH 9408465 109,200 113,197 109,194" },
        { 280008, ZIO::output, "HATCH 9408465 100,197 104,194 104,200|HATCH 9408465 104,200 113,200 113,194 104,194" },
        { 280013, ZIO::input, "" }, // Dante detail: label only
    };

    for (const auto& c : cases)
    {
        ScopedDXFImages images;
        auto point = make<ZSystemIO>(c.definitionId);
        ASSERT_NE(point, nullptr);
        point->ZsetDirection(c.direction);
        juce::MemoryOutputStream out;
        int handle = 1000;
        ASSERT_TRUE(point->ZwriteDXFEntity(out, { 100, 200 }, { 80, 60 }, handle, 0x123456));
        const auto lines = readDXFBack(out);
        EXPECT_EQ(onlyEntities(lines, "MTEXT").size(), 1) << c.definitionId;
        EXPECT_EQ(onlyEntities(lines, "HATCH").joinIntoString("|"), c.expected) << c.definitionId << " " << c.direction;
        EXPECT_TRUE(ZgetDXFExportState().ZgetImages().isEmpty());
    }
}

TEST(SystemViewDrawing, LinkedPointsUseTheDarkColour)
{
    for (const auto& [definitionId, linkId, colour] : { std::tuple { 280004, 290004, "2105504" },
                                                         { 280002, 290002, "2105376" } })
    {
        auto point = make<ZSystemIO>(definitionId);
        point->ZsetDirection(ZIO::output);
        ASSERT_TRUE(point->ZaddOutputLink(make<ZSystemLink>(linkId).release()));
        ASSERT_TRUE(point->ZhasLinks());
        juce::MemoryOutputStream out;
        int handle = 1000;
        ASSERT_TRUE(point->ZwriteDXFEntity(out, { 0, 50 }, { 80, 60 }, handle, 0));
        const auto hatches = onlyEntities(readDXFBack(out), "HATCH");
        ASSERT_EQ(hatches.size(), 1);
        EXPECT_EQ(hatches[0], juce::String("HATCH ") + colour + " 0,50 13,50 13,44 0,44");
    }
}

TEST(SystemViewDrawing, ConnectorPicturesAreRegisteredAndReferenced)
{
    const std::pair<int, const char*> cases[] = { { 280009, "NetworkInterface_png" }, { 280010, "RS232_png" },
                                                  { 280011, "RS485_png" },            { 280012, "Pot_png" },
                                                  { 280020, "Usb_png" } };
    ScopedDXFImages images;
    juce::MemoryOutputStream out;
    int handle = 1000;
    for (const auto& [definitionId, name] : cases)
    {
        auto point = make<ZSystemIO>(definitionId);
        point->ZsetDirection(ZIO::input);
        ASSERT_TRUE(point->ZwriteDXFEntity(out, { 20, 300 }, { 80, 60 }, handle, 0));
    }

    const auto& registered = ZgetDXFExportState().ZgetImages();
    ASSERT_EQ(registered.size(), 5);
    EXPECT_TRUE(ZgetDXFExportState().hasSystemViewExtras);
    const auto pictures = onlyEntities(readDXFBack(out), "IMAGE");
    ASSERT_EQ(pictures.size(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(registered[i]->resourceName, cases[i].second);
        // Label, then the registration takes a handle before the picture's own entity does.
        EXPECT_EQ(registered[i]->imageDefHandle, 1000 + 3 * i + 1);
        // The 16-pixel picture is scaled to a 13-unit square hanging from the point.
        EXPECT_EQ(pictures[i], "IMAGE None 20,287 0.8125 0.8125 16x16 " + juce::String(registered[i]->imageDefHandle));
    }
}

TEST(SystemViewDrawing, BlockPictureSitsBelowTheCaptionAndKeepsItsAspect)
{
    ScopedDefinitions definitions;
    definitions.define(65532).image = "device_default_png";
    int size = 0;
    ASSERT_NE(ZgetNamedResource("device_default_png", size), nullptr);
    ZDXFImageEntry probe;
    probe.resourceName = "device_default_png";
    const auto pixels = ZgetDXFImagePixelSize(probe);
    ASSERT_FALSE(pixels.isEmpty());

    auto block = make<ZSystemComponent>(65532);
    ASSERT_NE(block, nullptr);
    block->ZsetBounds(40, 60, 124, 90);
    ScopedDXFImages images;
    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(block->ZwriteDXFEntity(out, { 10, 500 }, {}, handle, 0));
    ASSERT_EQ(ZgetDXFExportState().ZgetImages().size(), 1);

    const auto pictures = onlyEntities(readDXFBack(out), "IMAGE");
    ASSERT_EQ(pictures.size(), 1);
    // Shrunk to the 120-unit box, never enlarged.
    const float unit = juce::jmin(1.0f, 120.0f / (float) pixels.getWidth());
    const auto fields = juce::StringArray::fromTokens(pictures[0], " ", "");
    ASSERT_EQ(fields.size(), 7) << pictures[0];
    EXPECT_EQ(fields[2].upToFirstOccurrenceOf(",", false, false), "53");        // 10 + 40 + 3
    EXPECT_NEAR(fields[2].fromFirstOccurrenceOf(",", false, false).getFloatValue(),
                500 - 60 - 19 - unit * (float) pixels.getHeight(), 0.01);
    EXPECT_NEAR(fields[3].getFloatValue(), unit, 1.0e-4);
    EXPECT_EQ(fields[5], juce::String(pixels.getWidth()) + "x" + juce::String(pixels.getHeight()));

    // Without a picture name the block draws no picture and registers none.
    definitions.define(65532).image = {};
    ScopedDXFImages none;
    juce::MemoryOutputStream plain;
    ASSERT_TRUE(block->ZwriteDXFEntity(plain, { 10, 500 }, {}, handle, 0));
    EXPECT_TRUE(ZgetDXFExportState().ZgetImages().isEmpty());
    EXPECT_TRUE(onlyEntities(readDXFBack(plain), "IMAGE").isEmpty());
}

TEST(SystemViewDrawing, CablesAreDrawnInTheirColour)
{
    // Named colours as the graphics framework knows them; an unknown name draws black.
    const std::pair<const char*, const char*> cases[] = { { "", "2105504" },       { "red", "16711680" },
                                                          { "Orange", "16753920" }, { "no such colour", "0" } };
    for (const auto& [name, colour] : cases)
    {
        auto link = make<ZSystemLink>(290004);
        link->ZsetPropertyValue(ZSystemLink::cableColourRow, juce::String(name));
        link->ZsetStartPoint({ 10, 20 });
        link->ZsetEndPoint({ 90, 40 });
        juce::MemoryOutputStream out;
        int handle = 1000;
        ASSERT_TRUE(link->ZwriteDXFEntity(out, {}, {}, handle, 0));
        const auto lines = onlyEntities(readDXFBack(out), "LWPOLYLINE");
        ASSERT_EQ(lines.size(), 1) << name;
        EXPECT_TRUE(lines[0].startsWith(juce::String("LWPOLYLINE ") + colour + " ")) << name << ": " << lines[0];
    }
}

TEST(SystemViewDrawing, PlainLinksTakeTheColourTheyAreGiven)
{
    ZLink link;
    link.ZsetStartPoint({ 0, 0 });
    link.ZsetEndPoint({ 50, 0 });
    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(link.ZwriteDXFEntity(out, {}, {}, handle, 0xFF336699));
    ASSERT_TRUE(link.ZwriteDXFEntity(out, {}, {}, handle, ZDXF_DEFAULT_COLOUR));
    const auto lines = onlyEntities(readDXFBack(out), "LWPOLYLINE");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("LWPOLYLINE 3368601 ")) << lines[0];
    EXPECT_TRUE(lines[1].startsWith("LWPOLYLINE None ")) << lines[1];
}

TEST(SystemViewDrawing, DanteDetailHighlightTellsTheViewsOnlyOnChange)
{
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    } views;

    auto detail = make<ZSystemIO>(280013);
    detail->addChangeListener(&views);
    EXPECT_FALSE(detail->ZisHighlighted());
    detail->ZsetHighlight(true);
    EXPECT_TRUE(detail->ZisHighlighted());
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.calls == 1; }));
    detail->ZsetHighlight(true);
    ZpumpMessagesUntil([] { return false; }, 50);
    EXPECT_EQ(views.calls, 1);
    detail->ZsetHighlight(false);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.calls == 2; }));
    detail->removeChangeListener(&views);
}

TEST(SystemView, NetworkAudioPointsAnswerTheirDanteIdentity)
{
    struct MappedBlock : ZSystemComponent, TestDeviceFace
    {
    } device;
    device.mappedName = "Stage-Rack-1";

    auto* point = make<ZSystemIO>(280002, &device).release();
    std::unique_ptr<ZSystemIO> owned(point);
    point->ZsetPointLabel("Vocal 1");
    juce::String name, label;
    ASSERT_TRUE(point->ZgetDanteIdentity(name, label));
    EXPECT_EQ(name, "Stage-Rack-1");
    EXPECT_EQ(label, "Vocal 1");

    auto loose = make<ZSystemIO>(280002);
    ASSERT_TRUE(loose->ZgetDanteIdentity(name, label));
    EXPECT_EQ(name, "");

    auto audio = make<ZSystemIO>(280004, &device);
    EXPECT_FALSE(audio->ZgetDanteIdentity(name, label));
    EXPECT_EQ(name, "");
    EXPECT_EQ(label, "");
}

TEST(SystemViewDrawing, PendingColumnsAndRemovalRequestsAreAnnouncedAndNeverWritten)
{
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    } views;

    auto detail = make<ZSystemIO>(280013);
    auto link = make<ZSystemLink>(290013);
    EXPECT_EQ(detail->ZgetPendingColumn(), -1);
    EXPECT_FALSE(link->ZisRemovalRequested());
    detail->addChangeListener(&views);
    link->addChangeListener(&views);

    detail->ZsetPendingColumn(42);
    link->ZsetRemovalRequested(true);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return views.calls == 2; }));
    detail->ZsetPendingColumn(42);
    link->ZsetRemovalRequested(true);
    ZpumpMessagesUntil([] { return false; }, 50);
    EXPECT_EQ(views.calls, 2);

    // Run-time state only: what is written and read back starts without it.
    const auto pointText = written(*detail);
    const auto linkText = written(*link);
    EXPECT_EQ(pointText.find("42"), std::string::npos) << pointText;
    auto readPoint = make<ZSystemIO>(280013);
    ASSERT_TRUE(readPoint->ZloadXML(*parse(pointText)));
    EXPECT_EQ(readPoint->ZgetPendingColumn(), -1);
    auto readLink = make<ZSystemLink>(290013);
    ASSERT_TRUE(readLink->ZloadXML(*parse(linkText)));
    EXPECT_FALSE(readLink->ZisRemovalRequested());

    detail->removeChangeListener(&views);
    link->removeChangeListener(&views);
}
