#include "dialogs/devicesetup/ZDeviceSetupResourceScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "physical/ZTolvenDeviceID.h"

#include <gtest/gtest.h>

using namespace ZDeviceSetupTest;

namespace
{
using Figure = ZTolvenDeviceID::ResourceFigure;

// One line: the simulator reads a command a line.
constexpr const char* figureValues =
    R"({"cmd": "set", "values": {"/CPU/Temperature": "47", "/CPU/DspErr/Write": "0", "/CPU/DMDA/Used/1": "-5", )"
    R"("/CPU/DMDA/Used/2": "12", "/CPU/PMDA/Used/1": "30", "/CPU/PMDA/Used/2": "31", "/CPU/ExtMem/Used/1": "1024", )"
    R"("/CPU/ExtMem/Used/2": "0"}})";

/** The figure reads (command 32) the Tolven device has received: one Get of its eight paths each. */
int resourceReads(DeviceNetwork& network)
{
    return network.tolvenRequestCount("Get", "/CPU/Temperature");
}

bool labelsShown(ZDeviceSetupResourceScreen& page)
{
    for (int figure = 0; figure < ZDeviceSetupResourceScreen::numFigures; ++figure)
        if (! page.ZgetFigureLabel(figure).isVisible())
            return false;
    return true;
}
} // namespace

TEST(ZDeviceSetupResourceScreen, showsTheFiguresOfEachAttachAndOnlyTheRedLineForAnotherDevice)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DeviceNetwork network({}, { figureValues });
    ASSERT_TRUE(network.start());
    ZWindowTest::Window window({ 10, 10, 600, 330 });
    ZDeviceSetupResourceScreen page;
    page.setSize(560, 10);
    window.place(page);

    // Every attach of the on-line device asks once; the answer's notice fills the labels.
    const int readsBefore = resourceReads(network);
    page.ZsetDevice(network.tolven());
    ASSERT_TRUE(
        ZpumpMessagesUntil([&] { return page.ZgetFigureLabel(Figure::temperature).getText() == "47C"; }, 10000));
    EXPECT_EQ(page.getHeight(), ZDeviceSetupResourceScreen::pageHeight);
    const struct
    {
        Figure figure;
        const char* text;
    } shown[] = { { Figure::temperature, "47C" }, { Figure::dspErrorCount, "0" }, { Figure::dmda1, "-5" },
                  { Figure::dmda2, "12" },        { Figure::pmda1, "30" },        { Figure::pmda2, "31" },
                  { Figure::extMem1, "1024" },    { Figure::extMem2, "0" } };
    for (const auto& s : shown)
        EXPECT_EQ(page.ZgetFigureLabel(s.figure).getText(), s.text) << s.figure;
    page.ZsetDevice(network.tolven());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return resourceReads(network) == readsBefore + 2; }, 10000));
    ZpumpMessages(100);
    EXPECT_EQ(resourceReads(network), readsBefore + 2);
    EXPECT_TRUE(labelsShown(page));

    const auto picture = window.snapshot();
    const auto& colours = ZGUIColours::DeviceSetup::pageBackground;
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 20, 20, juce::Colour(colours)));
    // The left edge of the first section's frame, halfway down it.
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 50, 40, juce::Colour(ZGUIColours::DeviceSetup::sectionFrame)));
    ZWindowTest::Window::writeSnapshot(page, "device-setup-resource-page");

    // Another device: the labels go and the red line comes; the Tolven device brings them back.
    page.ZsetDevice(network.quarvine());
    EXPECT_FALSE(page.ZisTolvenDSP());
    for (int figure = 0; figure < ZDeviceSetupResourceScreen::numFigures; ++figure)
        EXPECT_FALSE(page.ZgetFigureLabel(figure).isVisible());
    const auto notice = window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(notice, 50, 40, juce::Colour(colours)));
    bool red = false;
    for (int x = 55; x < 200 && ! red; ++x)
        for (int y = 22; y < 37 && ! red; ++y)
            red = notice.getPixelAt(x, y).getRed() > 200 && notice.getPixelAt(x, y).getGreen() < 80;
    EXPECT_TRUE(red) << "no red text where the notice stands";
    page.ZsetDevice(network.tolven());
    EXPECT_TRUE(labelsShown(page));
    EXPECT_EQ(page.ZgetFigureLabel(Figure::temperature).getText(), "47C");
}

TEST(ZDeviceSetupResourceScreen, anOffLineDeviceIsNotAskedAndShowsTheStoredFigures)
{
    DeviceNetwork network({}, { figureValues });
    ASSERT_TRUE(network.start());
    ZDeviceSetupResourceScreen page;
    page.ZsetDevice(network.tolven());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetFigureLabel(Figure::dmda1).getText() == "-5"; }, 10000));
    page.ZdetachDevice();

    ASSERT_TRUE(DeviceNetwork::takeOffLine(*network.tolven()));
    const int readsBefore = resourceReads(network);
    page.ZsetDevice(network.tolven());
    ZpumpMessages(300);
    EXPECT_EQ(resourceReads(network), readsBefore);
    EXPECT_EQ(page.ZgetFigureLabel(Figure::dmda1).getText(), "-5");
    EXPECT_TRUE(labelsShown(page));
}
