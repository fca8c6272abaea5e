#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "dialogs/ZConsoleNativeControlStringScreen.h"
#include "gui/ZScrollWindow.h"
#include "panels/ZPanelTestSupport.h"
#include "proxies/ZDSPZanvorTestSupport.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "services/ZTolvenService.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;
using ZPanelTest::TestControl;
using ZRemoteCommandTest::TolvenCommandFixture;

std::unique_ptr<TestControl> makeControl(bool operable)
{
    auto control = ZModelTest::make<TestControl>(ZPanelTest::testControlId);
    control->ZsetPropertyValue(ZControlBaseComponent::nonControllableRow, ! operable);
    return control;
}

/** A control bound to a gain of the simulated Tolven device, its proxy taken as on line. */
struct TolvenBoundControl
{
    TolvenBoundControl()
    {
        if (! tolven.ready())
            return;
        devices.tolvenDevices.add(tolven.device.get());
        auto gain = ZtestTolvenParameter(1, 0, 1);
        gain->ZsetDeviceID(tolven.device->ZgetDeviceID64());
        gain->ZupdateParamKey();
        control->ZaddDSPParameter(*gain);
        control->zremapAllDSPProxy();
    }

    ~TolvenBoundControl() { control->ZreleaseDSPProxies(); }

    ZPanelTest::ScopedTestControlClass controlClass;
    TolvenCommandFixture tolven;
    ZTestZanvorManager devices { &tolven.service, nullptr };
    std::unique_ptr<TestControl> control = makeControl(true);
};

TEST(ZConsoleNativeControlStringDialog, showsTheReadSectionAlwaysAndTheWriteSectionForAnOperableControl)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZPanelTest::ScopedTestControlClass controlClass;
    const auto readOnly = makeControl(false);
    const auto operable = makeControl(true);
    struct Case
    {
        const char* name;
        ZControlBaseComponent* control;
        bool write, read;
        int readTop, height;
    };
    const Case cases[] = {
        { "read-only", readOnly.get(), false, true, 90, 180 },
        { "operable", operable.get(), true, true, 180, 270 },
        { "none", nullptr, false, false, 180, 90 },
    };
    ZConsoleNativeControlStringDialog dialog;
    auto& screen = dialog.page();
    const auto background = juce::Colour(ZGUIColours::Dialogs::background);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialog.ZsetControl(c.control);
        EXPECT_EQ(screen.getHeight(), c.height);
        EXPECT_EQ(screen.ZisWriteSectionShown(), c.write);
        EXPECT_EQ(screen.ZisReadSectionShown(), c.read);
        EXPECT_EQ(screen.ZgetWriteEditor().getParentComponent() == &screen, c.write);
        EXPECT_EQ(screen.ZgetReadEditor().getParentComponent() == &screen, c.read);
        if (c.read)
        {
            EXPECT_EQ(screen.ZgetReadTop(), c.readTop);
            EXPECT_EQ(screen.ZgetReadEditor().getBounds(), juce::Rectangle<int>(75, c.readTop + 20, 580 - 145, 40));
        }
        if (c.write)
        {
            EXPECT_EQ(screen.ZgetWriteTop(), 90);
        }
        // The read frame's caption is drawn where the section is, and nothing below the page.
        const auto picture = snapshotInWindow(screen);
        EXPECT_EQ(boundsOfDrawing(picture, { 55, 92, 300, 13 }, background).isEmpty(), ! c.read && ! c.write);
        EXPECT_EQ(boundsOfDrawing(picture, { 55, 182, 300, 13 }, background).isEmpty(), ! c.write);
        EXPECT_TRUE(screen.ZgetReadEditor().getText().isEmpty()) << "no proxy, no string";
    }
    EXPECT_TRUE(screen.ZgetReadEditor().isReadOnly());
    EXPECT_TRUE(screen.ZgetReadEditor().isEnabled()) << "its text can be selected and copied";
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>((600 - 74) / 2, 340 - 39, 70, 30));
    EXPECT_EQ(dialog.ZgetCancelButton(), nullptr);
}

TEST(ZConsoleNativeControlStringDialog, showsTheStringsOfTheControlsTolvenProxyAndNoneForAControlWithout)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    TolvenBoundControl bound;
    ASSERT_TRUE(bound.tolven.ready());
    ASSERT_EQ(bound.control->ZgetProxyCount(), 1);
    auto* proxy = bound.control->ZgetProxy(0);
    juce::String write, read;
    proxy->ZobtainDSPWriteCommandString(bound.control->ZgetCurrentValue(), write);
    proxy->ZobtainDSPReadCommandString(read);
    ASSERT_TRUE(read.startsWith("Get ")) << read;

    ZConsoleNativeControlStringDialog dialog;
    DialogResults results(dialog, ZConsoleNativeControlStringDialog::dialogId);
    auto& screen = dialog.page();
    dialog.ZsetControl(bound.control.get());
    EXPECT_EQ(screen.ZgetWriteEditor().getText(), write);
    EXPECT_EQ(screen.ZgetReadEditor().getText(), read);
    EXPECT_TRUE(write.startsWith("Set ")) << write;

    // Another control without a proxy: the strings were another control's.
    const auto unbound = makeControl(true);
    dialog.ZsetControl(unbound.get());
    EXPECT_EQ(screen.ZgetWriteEditor().getText(), "");
    EXPECT_EQ(screen.ZgetReadEditor().getText(), "");

    click(dialog.ZgetOkButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 6, 1 } }));
    EXPECT_EQ(dialog.ZgetCancelCode(), 1);
}

//==============================================================================
class ZConsoleNativeControlStringDialogFocusTest : public ControlDialogFocusTest
{
protected:
    void TearDown() override
    {
        ZConsoleNativeControlStringDialog::ZdeleteInstance();
        ControlDialogFocusTest::TearDown();
    }
};

TEST_F(ZConsoleNativeControlStringDialogFocusTest, okAndTheCloseRequestBothAnswerOne)
{
    TolvenBoundControl bound;
    ASSERT_TRUE(bound.tolven.ready());
    for (const bool ok : { true, false })
    {
        SCOPED_TRACE(ok ? "Ok" : "close request");
        ZConsoleNativeControlStringDialog::ZshowForControl(bound.control.get());
        auto& dialog = *ZConsoleNativeControlStringDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        if (ok)
        {
            ZControlDialogTest::writeSnapshotForReview(dialog, "dialog-native-control-string.png");
            ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
        }
        else
            ASSERT_TRUE(closeBy(dialog, nullptr, dialog.page(), CloseBy::closeRequest));
        EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(6, 1)));
    }
}
} // namespace
