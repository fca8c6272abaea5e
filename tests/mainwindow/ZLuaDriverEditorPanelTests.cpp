#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "dialogs/ZDialogTestSupport.h" // tests/dialogs
#include "dialogs/ZLuaDriverTestLibrary.h" // tests/dialogs
#include "dspdata/ZDSPGenericParameterID.h"
#include "editors/ZLuaDriverEditor.h"
#include "editors/ZLuaDriverScriptEditor.h"
#include "editors/ZPageSelectionDisplay.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZLuaEditorTitleBar.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "mainwindow/ZLuaDriverEditorPanel.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZModelTestSupport.h" // tests/model
#include "net/ZSimulatorProcess.h" // tests/net
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
namespace Library = ZLuaDriverTestLibrary;
using Panel = ZLuaDriverEditorPanel;

constexpr int testDriverID = 4500050;

/** The device's side: takes the port from the driver's one parameter, says hello, then logs a burst. */
const char* const peerScript = R"(pid = nil
function LuaDriverInitialization(id, ip, parameters)
  pid = id
  local port = nil
  for k, v in pairs(parameters) do port = tonumber(v) end
  client = ZTCPClientSetup(id, ip, port, 2000)
  ZTCPClientSendMessage(id, client, 'hello')
  for i = 1, 120 do ZConsoleLog(id, 'burst line ' .. i .. '\n') end
end
)";

/** The device's side of a control: the driver announces the control's value (a control shows and
    takes values once its device has given one), the first change it hears goes to the device as
    "ui" and the control's key, every change into the log with its value. */
const char* const controlScript = R"(pid = nil
sent = false
function LuaDriverInitialization(id, ip, parameters)
  pid = id
  local port = nil
  for k, v in pairs(parameters) do port = tonumber(v) end
  client = ZTCPClientSetup(id, ip, port, 2000)
  ZUIUpdateRequest(id, 'Volume', '0')
end
function LuaUIUpdatedCallback(k, v)
  ZConsoleLog(pid, 'ui ' .. k .. '=' .. v .. '\n')
  if not sent then
    sent = true
    ZTCPClientSendMessage(pid, client, 'ui ' .. k)
  end
end
)";

/** Every text the console showed, in order. */
struct ConsoleRecorder final : public juce::CodeDocument::Listener
{
    explicit ConsoleRecorder(juce::CodeDocument& watched) : document(watched) { document.addListener(this); }
    ~ConsoleRecorder() override { document.removeListener(this); }
    void codeDocumentTextInserted(const juce::String&, int) override { seen.add(document.getAllContent()); }
    void codeDocumentTextDeleted(int, int) override {}

    juce::CodeDocument& document;
    juce::StringArray seen;
};

class ZLuaDriverEditorPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        looks = std::make_unique<ZApplicationLookAndFeels>();
        looks->Zinstall();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        ASSERT_TRUE(Library::cacheFolder().createDirectory());
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 900, 760 });
    }

    void TearDown() override
    {
        ZConsoleDeviceIPMappingDialog::ZdeleteInstance();
        panel.reset();
        if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
            manager->ZstopAllLuaDrivers();
        // A stopped driver's timer is deleted on the message thread.
        ZpumpMessages(1);
        container.reset();
        window.reset();
        // Controls on line took live values of the process's proxy manager.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZWidgetTest::settle();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        looks.reset();
    }

    /** A saved driver with the script and one parameter (the device's port), open in the panel;
        `addControls` fills its first page before it is saved. */
    void openDriver(const juce::String& script, const juce::String& port = "23",
                    const std::function<void(ZBaseObject&)>& addControls = {})
    {
        container = Library::document(testDriverID, "Tester");
        container->ZsetScriptText(script);
        int index = 0;
        auto* parameter = container->ZaddParameter(index);
        parameter->ZsetName("Port");
        parameter->ZsetDefaultValue(port);
        auto* page = container->ZcreateDefaultChild();
        ASSERT_NE(page, nullptr);
        if (addControls)
            addControls(*page);
        ASSERT_TRUE(container->ZsaveDriverXML(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(testDriverID))));
        juce::String report;
        ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadLuaDriverFromCache(testDriverID, report)) << report;

        panel = std::make_unique<Panel>();
        window->place(*panel, { 0, 0, 880, 740 });
        int panelType = 0;
        juce::OwnedArray<ZBaseObject> editors;
        container->ZcreateObjectEditor(nullptr, panelType, editors);
        panel->ZsetEditors(editors, container.get());
        ZWidgetTest::settle();
    }

    /** The view of the control model in the panel, null when none is shown. */
    ZGUIControlComponent* viewOf(const ZControlBaseComponent* model)
    {
        std::function<ZGUIControlComponent*(juce::Component&)> find = [&](juce::Component& in) -> ZGUIControlComponent*
        {
            for (auto* child : in.getChildren())
            {
                if (auto* view = dynamic_cast<ZGUIControlComponent*>(child);
                    view != nullptr && view->ZgetControlModel() == model)
                    return view;
                if (auto* found = find(*child))
                    return found;
            }
            return nullptr;
        };
        return find(*panel);
    }

    juce::Component& tabButton(int tab) { return *panel->ZgetTabBar().getTabbedButtonBar().getTabButton(tab); }

    /** The IP dialog on screen, as the panel opened it. */
    ZConsoleDeviceIPMappingDialog& ipDialog()
    {
        auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetExistingInstance();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(
            ZpumpMessagesUntil([dialog] { return dialog != nullptr && dialog->ZgetDialogWindow() != nullptr; }));
        return *dialog;
    }

    /** Types the address into the dialog's field and presses Ok. */
    void answerIPDialog(const juce::String& address)
    {
        auto& dialog = ipDialog();
        auto& field = dialog.page().ZgetIPEditor();
        field.setText({}, juce::dontSendNotification);
        ZWidgetTest::typeInto(field, address);
        ZWidgetTest::press(field, juce::KeyPress::returnKey);
        ZDialogTest::click(dialog.ZgetOkButton());
    }

    static ZLuaDeviceDriverManager& manager() { return *ZLuaDeviceDriverManager::ZgetInstance(); }

    std::unique_ptr<ZApplicationLookAndFeels> looks;
    ZDialogTest::SettingsInTempFolder saved;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZLuaDriverContainer> container;
    std::unique_ptr<Panel> panel;
    ZScriptedAlerts alerts;
};
} // namespace

// In design mode the panel has a Lua title bar in the design colour and three tabs: the form, the
// script and the control pages with their page list, each reached by a click on its tab.
TEST_F(ZLuaDriverEditorPanelTest, theTabsShowTheFormTheScriptAndTheControlPages)
{
    openDriver("return 1");
    auto* bar = panel->ZgetLuaTitleBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ZisTestingMode());
    EXPECT_EQ(bar->ZgetBackgroundColour(), juce::Colour(Panel::titleColour));
    EXPECT_EQ(panel->ZgetCurrentTab(), Panel::driverTab);
    EXPECT_EQ(panel->ZgetEditor(), panel->ZgetDriverEditor());
    EXPECT_FALSE(panel->ZgetPageList().isVisible());
    EXPECT_EQ(panel->ZgetTabBar().getBounds(), juce::Rectangle<int>(2, 32, panel->getWidth() - 4, 25));

    struct Case
    {
        int tab;
        bool pageList;
    };
    for (const auto& c : { Case { Panel::scriptTab, false }, Case { Panel::controlInterfaceTab, true },
                           Case { Panel::driverTab, false } })
    {
        window->click(tabButton(c.tab));
        EXPECT_EQ(panel->ZgetCurrentTab(), c.tab);
        EXPECT_EQ(panel->ZgetPageList().isShowing(), c.pageList) << c.tab;
        EXPECT_EQ(panel->ZgetLeftInset(), c.pageList ? ZMultiPageEditorPanel::pageListWidthDefault : 0) << c.tab;
        if (c.pageList)
        {
            EXPECT_EQ(panel->ZgetPageList().getWidth(), ZMultiPageEditorPanel::pageListWidthDefault);
        }
        auto* shown = panel->ZgetEditor();
        ASSERT_NE(shown, nullptr) << c.tab;
        EXPECT_TRUE(shown->isShowing()) << c.tab;
        if (c.tab == Panel::scriptTab)
            EXPECT_EQ(shown, panel->ZgetScriptEditor());
        else if (c.tab == Panel::driverTab)
            EXPECT_EQ(shown, panel->ZgetDriverEditor());
        else
            EXPECT_TRUE(shown != panel->ZgetDriverEditor() && shown != panel->ZgetScriptEditor());
    }
    EXPECT_FALSE(container->ZisModified()) << "looking at the tabs changes nothing";
}

// Log texts from a driver thread: within one 10 ms window only the last reaches the console.
TEST_F(ZLuaDriverEditorPanelTest, theConsoleShowsOnlyTheLastLogTextOfEachWindow)
{
    openDriver("return 1");
    auto* script = panel->ZgetScriptEditor();
    ASSERT_NE(script, nullptr);
    ConsoleRecorder recorder(script->ZgetConsoleDocument());
    std::thread driverThread(
        [this]
        {
            panel->ZLuaDeviceDriverLogUpdated("first\n");
            panel->ZLuaDeviceDriverLogUpdated("first\nsecond\n");
        });
    driverThread.join();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return script->ZgetConsoleDocument().getAllContent() == "first\nsecond\n"; }));
    EXPECT_FALSE(recorder.seen.contains("first\n")) << recorder.seen.joinIntoString("|");
}

// Cancel leaves the panel in design mode with nothing started; an address that is no address
// warns (message 53) and opens the dialog again.
TEST_F(ZLuaDriverEditorPanelTest, cancelStartsNothingAndABadAddressAsksAgain)
{
    openDriver("return 1");
    panel->zgoOnline(true);
    ZDialogTest::click(*ipDialog().ZgetCancelButton());
    ZWidgetTest::settle();
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(panel->ZgetLuaTitleBar()->ZisTestingMode());
    EXPECT_EQ(manager().ZgetDriverCount(), 0);

    panel->zgoOnline(true);
    auto& dialog = ipDialog();
    dialog.Zsetup("10.77.0.256", &panel->ZgetDriverParameters(), nullptr);
    ZDialogTest::click(dialog.ZgetOkButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty() && dialog.ZgetDialogWindow() != nullptr; }));
    EXPECT_EQ(alerts.shown.back().text, "Invalid IP address format. Please retry.");
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_EQ(manager().ZgetDriverCount(), 0);
    ZDialogTest::click(*dialog.ZgetCancelButton());
}

// On line against the device's side at 10.77.0.2: the driver says hello, its burst of log lines
// ends in the console as the driver's whole log; the edited script runs again on "Apply Script";
// leaving testing asks message 440 and Yes keeps the edited script; a panel closed on line leaves
// no running driver.
TEST_F(ZLuaDriverEditorPanelTest, testingOnLineRunsTheDriverShowsItsLogAndKeepsAnEditedScript)
{
    const auto previousLimits = ZLuaDeviceDriverProcessor::ZgetStateLimits();
    ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-server" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    openDriver(peerScript, juce::String(peer.ZgetPort()));

    window->click(tabButton(Panel::scriptTab));
    panel->ZtitleButtonActionHandler(Panel::onlineButton);
    answerIPDialog("10.77.0.2");
    ASSERT_TRUE(ZpumpMessagesUntil([this] { return panel->ZisOnline(); }, 10000));
    EXPECT_TRUE(panel->ZgetLuaTitleBar()->ZisTestingMode());
    EXPECT_EQ(panel->ZgetControlIP(), "10.77.0.2");
    EXPECT_EQ(panel->ZgetDeviceId(), (juce::int64) 0x0F0000000A4D0002LL);
    auto processor = manager().ZgetLuaProcessorForIPAddress("10.77.0.2");
    ASSERT_NE(processor, nullptr);

    peer.ZwriteLine("EXPECT 0 68656c6c6f");
    EXPECT_EQ(peer.ZwaitForLine("M", 15000), "MATCH");
    auto& console = panel->ZgetScriptEditor()->ZgetConsoleDocument();
    // The line that ends the start reaches the listeners with the next log line: the console shows
    // the last text the driver reported.
    const auto reported = [&]
    { return processor->ZgetLogText().upToFirstOccurrenceOf("------ Lua Driver Initialization", false, false); };
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return reported().endsWith("burst line 120\n") && console.getAllContent() == reported(); }, 20000))
        << "console:\n"
        << console.getAllContent() << "\nlog:\n"
        << processor->ZgetLogText();

    // The edited script runs again on "Apply Script".
    auto& scriptDocument = panel->ZgetScriptEditor()->ZgetScriptDocument();
    const auto edited = juce::String(peerScript).replace("burst line", "rerun line");
    scriptDocument.replaceAllContent(edited);
    EXPECT_TRUE(panel->ZgetScriptEditor()->ZisModifiedDuringTesting());
    window->click(panel->ZgetScriptEditor()->ZgetApplyButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return console.getAllContent().contains("rerun line 120\n"); }, 20000))
        << console.getAllContent();

    alerts.ZqueueAnswer(1);
    panel->ZtitleButtonActionHandler(Panel::onlineButton);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text,
              "Lua script has been modified during ONLINE testing mode, do you want to save "
              "the modified script to your editing session?");
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_EQ(container->ZgetScriptText(), edited);
    EXPECT_EQ(manager().ZgetLuaProcessorForIPAddress("10.77.0.2"), nullptr);

    // On line again with the edited script unsaved: asked first (message 435), then the panel goes
    // on line and the driver stops with the panel.
    alerts.ZqueueAnswer(1);
    panel->zgoOnline(true);
    EXPECT_EQ(alerts.shown.back().text, "Do you wish to save any changes to the Lua driver before closing?");
    answerIPDialog("10.77.0.2");
    ASSERT_TRUE(ZpumpMessagesUntil([this] { return panel->ZisOnline(); }, 10000));
    EXPECT_EQ(manager().ZgetDriverCount(), 1);
    panel.reset();
    EXPECT_EQ(manager().ZgetDriverCount(), 0);
    ZLuaDeviceDriverProcessor::ZsetStateLimits(previousLimits);
}

// On line, every control of the driver's pages talks to the device under test: a slider moved with
// the pointer reaches the driver, which tells the device's side at 10.77.0.2; back in design the
// control follows its own driver again.
TEST_F(ZLuaDriverEditorPanelTest, aControlMovedOnADriverPageReachesTheDeviceUnderTest)
{
    ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-server" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    ZControlBaseComponent* slider = nullptr;
    openDriver(controlScript, juce::String(peer.ZgetPort()),
               [&](ZBaseObject& page)
               {
                   auto made = ZModelTest::make<ZControlBaseComponent>(112000);
                   const auto element = ZModelTest::parse(
                       "<COMPONENT DEF_ID=\"112000\" COMP_ID=\"1\" X=\"40\" Y=\"40\" WIDTH=\"60\" HEIGHT=\"200\" "
                       "DIAL_TYPE=\"2\" MIN=\"0\" MAX=\"100\" STEP=\"1\"/>");
                   ASSERT_TRUE(made != nullptr && element != nullptr && made->ZloadXML(*element));
                   // The driver's parameter takes the control's range.
                   made->ZcreateLuaDriverParameter();
                   auto* generic = dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0));
                   ASSERT_NE(generic, nullptr);
                   ASSERT_TRUE(generic->ZsetKeyStringValue(0, "Volume"));
                   auto* container = dynamic_cast<ZBaseContainer*>(&page);
                   ASSERT_NE(container, nullptr);
                   slider = container->ZadoptChild(std::move(made));
               });
    ASSERT_NE(slider, nullptr);

    window->click(tabButton(Panel::controlInterfaceTab));
    panel->zgoOnline(true);
    answerIPDialog("10.77.0.2");
    ASSERT_TRUE(ZpumpMessagesUntil([this] { return panel->ZisOnline(); }, 10000));
    auto processor = manager().ZgetLuaProcessorForIPAddress("10.77.0.2");
    ASSERT_NE(processor, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return processor->ZisScriptStarted(); }, 10000));
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(slider->ZgetParameter(0));
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->ZgetIPAddress(), "10.77.0.2");
    EXPECT_EQ(generic->ZgetDeviceID(), Panel::ZmakeTestDeviceID("10.77.0.2"));
    peer.ZwriteLine("COUNT");
    EXPECT_EQ(peer.ZwaitForLine("CONNECTIONS", 5000), "CONNECTIONS 0") << "nothing is sent before the control moves";

    auto* view = viewOf(slider);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isShowing());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return slider->ZisUsable(); }, 10000)) << "the driver's value came";
    auto* dial = dynamic_cast<ZGUIControlDialComponent*>(view);
    ASSERT_TRUE(dial != nullptr && dial->ZgetMainThumb() != nullptr);
    // Pointer places are the view's: the thumb moves away under the pointer.
    const auto centre = dial->ZgetMainThumb()->getBounds().getCentre();
    window->press(*view, centre);
    window->dragTo(*view, centre + juce::Point<int>(0, -40), 4);
    window->release();
    peer.ZwriteLine("EXPECT 0 756920566f6c756d65"); // "ui Volume"
    EXPECT_EQ(peer.ZwaitForLine("M", 15000), "MATCH");
    EXPECT_GT((int) slider->ZgetCurrentValue(), 0) << "raised by the drag";
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return processor->ZgetLogText().contains("ui Volume=" + slider->ZgetCurrentValue().toString() + "\n"); },
        10000))
        << processor->ZgetLogText() << "\nvalue " << slider->ZgetCurrentValue().toString() << " range "
        << slider->ZgetMinimum() << " to " << slider->ZgetMaximum() << " veiled " << ! slider->ZisUsable();

    panel->zgoOnline(false);
    EXPECT_FALSE(panel->ZisOnline());
    EXPECT_FALSE(slider->ZisOnline()) << "back in design the control leaves the device under test";
}
