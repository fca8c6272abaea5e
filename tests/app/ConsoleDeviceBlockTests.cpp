#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningDialog.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningScreen.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZWidgetTestSupport.h" // tests/gui
#include "mainwindow/ZDeviceBlockTestSupport.h" // tests/mainwindow
#include "mainwindow/ZProjectEditorPanel.h"
#include "mainwindow/ZQuarvineDeviceGUIComponent.h"
#include "model/ZProjectContainer.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <functional>
#include <memory>

namespace
{
constexpr const char* danteCardName = "CARD_DANTE_32_48K";
constexpr int danteCardId = 600113;
constexpr const char* movedModule = "Action Trigger Module";

/** The titles of every open menu's entries, for a failure's message. */
juce::String openMenuTitles()
{
    juce::StringArray titles;
    std::function<void(juce::Component&)> collect = [&](juce::Component& c)
    {
        if (auto* handler = c.getAccessibilityHandler();
            handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem)
            titles.add("\"" + handler->getTitle() + "\"");
        for (auto* child : c.getChildren())
            collect(*child);
    };
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window != nullptr && window->getName() == "menu")
            collect(*window);
    return titles.joinIntoString(" | ");
}

bool isTicked(juce::Component& entry)
{
    auto* handler = entry.getAccessibilityHandler();
    return handler != nullptr && handler->getCurrentState().isChecked();
}

/** The processor's design as the project file holds it, as a device serves it: a schematic file of
    its own, with one module moved so that the served design can be told from the project's. */
juce::MemoryBlock servedDesign(const juce::String& projectText)
{
    const int start = projectText.indexOf("<SCHEMATIC ");
    const auto endTag = juce::String("</SCHEMATIC>");
    const int end = projectText.indexOf(endTag) + endTag.length();
    auto schematic = projectText.substring(start, end);
    const auto opening = juce::String("NAME=\"") + movedModule + "\"";
    const int module = schematic.indexOf(opening);
    const int componentStart = schematic.substring(0, module).lastIndexOf("<COMPONENT ");
    auto component = schematic.substring(componentStart, module);
    schematic = schematic.substring(0, componentStart)
        + component.replace(" X=\"550\" Y=\"400\"", " X=\"777\" Y=\"333\"") + schematic.substring(module);
    const auto text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER XML_TYPE=\"1\" "
                      "XML_CONSOLE_APP=\"TolvenConsole\" XML_APP_VERSION=\"4.13.0\" XML_OEM_ID=\"0\"></ZANVOR_HEADER>\n"
        + schematic + "\n</ZANVOR>\n";
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

/** Where the module named `movedModule` lies in the design the device writes out, as "x,y". */
juce::String movedModulePlace(ZTolvenDSPDevice& device, const juce::File& file)
{
    if (! device.ZexportSchematic(file))
        return "not exported";
    const auto xml = juce::XmlDocument::parse(file);
    std::function<juce::String(const juce::XmlElement&)> find = [&](const juce::XmlElement& e) -> juce::String
    {
        if (e.getStringAttribute("NAME") == movedModule)
            return e.getStringAttribute("X") + "," + e.getStringAttribute("Y");
        for (auto* child : e.getChildIterator())
            if (auto place = find(*child); place.isNotEmpty())
                return place;
        return {};
    };
    return xml != nullptr ? find(*xml) : juce::String("unreadable");
}

/** The program with a project of a Tolven processor whose Dante option card is chosen, so that
    its block offers the mapping, beside two simulated processors of its model at 10.77.0.2: device
    0 reports option cards other than the design's, device 1 the design's. The block's menus are
    opened and chosen from with the display's pointer in the program's own window. */
class ConsoleDeviceBlockFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZresetConsoleStartState();
        // The processors beat by themselves, so they stay on line while the pointer works.
        tolven = std::make_unique<ZTolvenServiceTest::TolvenSim>(
            network.tolvenPort, 2, juce::StringArray { "--models", "TD-1616", "--heartbeat-ms", "300", "--quiet" });
        ASSERT_TRUE(tolven->ZisReady()) << tolven->ZgetStartOutput();
        std::string matching =
            R"({"cmd": "set", "device": 1, "info": {"/Dev/CardID/Dante": ")" + std::to_string(danteCardId) + "\"";
        for (int slot = 1; slot <= 24; ++slot)
            matching += ", \"/Dev/CardID/" + std::to_string(slot) + "\": \"" + (slot % 2 ? "0" : "9999999") + "\"";
        ASSERT_TRUE(tolven->command(matching + "}}"));

        projectText =
            ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").loadFileAsString();
        // Device 0 holds a design of its own, which the program reads when it finds the device.
        design = servedDesign(projectText);
        const auto hash = juce::MD5(design).toHexString().toStdString();
        const auto size = std::to_string(design.getSize());
        ASSERT_TRUE(tolven->command(
            R"({"cmd": "set", "device": 0, "info": {"/Dev/Schematic/Size": ")" + size + R"(", "/Dev/Schematic/Hash": ")"
            + hash + R"("}, "values": {"/Dev/Schematic/Size": ")" + size + R"(", "/Dev/Schematic/Hash": ")" + hash
            + R"("}, "images": {"/Dev/Schematic": ")"
            + juce::String::toHexString(design.getData(), (int) design.getSize(), 0).toStdString() + R"("}})"));
        // The hall processor, unmapped, with its Dante option card chosen.
        projectText = projectText.replace(" MAPPED_DEVICE_ID=\"116706508800\"",
                                          juce::String(" DANTE_OPTION_NAME=\"") + danteCardName + "\"");
        ASSERT_TRUE(tolven->sync());

        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*console));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return identified(0) && identified(1); }, 30000))
            << "both processors found with their identities";

        const auto file = folder.ZgetChildFile("hall.pjxml");
        ASSERT_TRUE(file.replaceWithText(projectText));
        console->ZopenProjectFile(file.getFullPathName());
        ASSERT_TRUE(console->ZisProjectOpen());
        auto* project = console->ZgetCurrentProject();
        for (int i = 0; i < project->ZgetNumChildren(); ++i)
            if (auto* device = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(i)))
                hall = device;
        ASSERT_NE(hall, nullptr);
        ASSERT_EQ(hall->ZgetDanteOptionCardID(), danteCardId);
        ASSERT_TRUE(hall->ZneedsConfigMap());
        ASSERT_EQ(hall->ZgetMappedDeviceID64(), 0);
        block = ZDeviceBlockTest::blockOf<ZQuarvineDeviceGUIComponent>(*console->ZgetProjectEditorPanel(), hall);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*block));
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        ZdestroyConsoleDialogs();
        if (console != nullptr && console->ZisProjectOpen())
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2); // do not save
            console->ZcloseProject();
        }
        window.reset();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    ZPhysicalDevice* found(int index) const
    {
        return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(juce::int64(tolven->device(index).deviceId));
    }

    bool identified(int index) const
    {
        auto* device = found(index);
        return device != nullptr && device->ZgetModelName() == "TD-1616" && device->ZgetDeviceName().isNotEmpty();
    }

    bool online(int index) const
    {
        auto* device = found(index);
        auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
        return proxy != nullptr && proxy->ZisOnline();
    }

    /** The text of the mapping entry of device i, as the menu must show it. */
    juce::String entryText(int index, bool offLine, bool otherCards) const
    {
        auto text = found(index)->ZgetDeviceName() + " <" + juce::String(tolven->device(index).mac) + ">";
        if (otherCards)
            return text + " " + (offLine ? "[OFF] " : "")
                + "    WARNING       Device Physical card configuration does not match with Design.";
        return text + (offLine ? " [OFF]" : "");
    }

    /** Right-clicks the block with the display's pointer (on its picture, clear of its buttons)
        until its menu opens. */
    ::testing::AssertionResult openBlockMenu()
    {
        if (! ZGUITest::deliverUntil(
                *block, [this] { return ZGUITest::openMenuWindow(*window) == nullptr; }, 10000))
            return ::testing::AssertionFailure() << "an earlier menu stayed open";
        const auto at = block->getScreenPosition() + juce::Point<int>(block->getWidth() / 2, 60);
        auto arguments = ZWidgetTest::moveThePointerTo(at);
        arguments.addArray({ "sleep", "0.5", "click", "3" });
        // A press that comes while the framework still finishes with the last menu is given again.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (auto sent = ZGUITest::runXdotool(ZGUITest::focusWindowThen(*block, arguments)); ! sent)
                return sent;
            if (ZGUITest::deliverUntil(
                    *block, [this] { return ZGUITest::openMenuWindow(*window) != nullptr; }, 5000))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the block's menu did not open";
    }

    /** Moves the pointer onto the open menu's entry shown with the text and waits until it is lit
        (unless told not to wait). Null when the entry never showed or never lit. An entry with a
        sub-menu opens it so; its light then goes with the focus to the sub-menu. */
    juce::Component* pointAt(const juce::String& text, bool untilLit = true)
    {
        juce::Component* entry = nullptr;
        if (! ZGUITest::deliverUntil(
                *block,
                [&] {
                    return (entry = ZGUITest::findOpenMenuEntry(*window, text)) != nullptr
                        && ZGUITest::isViewable(*entry);
                },
                10000))
            return nullptr;
        const juce::Component::SafePointer<juce::Component> shown(entry);
        // From the entry's left end to its middle: the menu follows a pointer that moves.
        const auto bounds = entry->getScreenBounds();
        auto arguments = ZWidgetTest::moveThePointerTo(bounds.getCentre().withX(bounds.getX() + 10));
        arguments.addArray({ "sleep", "0.1" });
        arguments.addArray(ZWidgetTest::moveThePointerTo(bounds.getCentre().withX(bounds.getX() + 40)));
        if (! ZGUITest::runXdotool(arguments))
            return nullptr;
        if (! untilLit)
            return shown.getComponent();
        const bool lit = ZGUITest::deliverUntil(
            *block,
            [&]
            {
                auto* handler = shown != nullptr ? shown->getAccessibilityHandler() : nullptr;
                return handler != nullptr && handler->getCurrentState().isSelected();
            },
            10000);
        return lit ? shown.getComponent() : nullptr;
    }

    /** Clicks the lit entry under the pointer, held as a hand holds it, until its menu has gone. */
    ::testing::AssertionResult clickLitEntry(juce::Component& entry)
    {
        const juce::Component::SafePointer<juce::Component> shown(&entry);
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (auto clicked = ZGUITest::runXdotool({ "mousedown", "1", "sleep", "0.15", "mouseup", "1" }); ! clicked)
                return clicked;
            if (ZGUITest::deliverUntil(
                    *block, [&] { return shown == nullptr || ! shown->isShowing(); }, 5000))
            {
                ZWidgetTest::settle();
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "the menu stayed open";
    }

    /** Opens the block's menu and its mapping sub-menu. */
    ::testing::AssertionResult openMappingMenu()
    {
        if (auto opened = openBlockMenu(); ! opened)
            return opened;
        if (pointAt(ZgetUIText(246), false) == nullptr)
            return ::testing::AssertionFailure() << "no mapping entry; shown: " << openMenuTitles();
        // The sub-menu opens in a window of its own once the entry has been lit a moment.
        const auto subMenuShown = []
        {
            int shown = 0;
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent(i);
                    c != nullptr && c->getName() == "menu" && c->isShowing() && ZGUITest::isViewable(*c))
                    ++shown;
            return shown == 2;
        };
        if (! ZGUITest::deliverUntil(*block, subMenuShown, 10000))
            return ::testing::AssertionFailure() << "the mapping sub-menu did not open; shown: " << openMenuTitles();
        return ::testing::AssertionSuccess();
    }

    ZTempFolder folder;
    ZScopedConsoleNetwork network;
    std::unique_ptr<ZTolvenServiceTest::TolvenSim> tolven;
    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
    juce::String projectText;
    juce::MemoryBlock design;
    ZTolvenDSPDevice* hall = nullptr;
    ZQuarvineDeviceGUIComponent* block = nullptr;
};
} // namespace

TEST_F(ConsoleDeviceBlockFocusTest, theMappingMenuWarnsOfOtherCardsMarksOffLineDevicesMapsAndUnmaps)
{
    // Device 1 is switched off: its heartbeats stop and the program's countdown, made short here,
    // takes it off line.
    ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": 1, "beating": false})"));
    {
        ZNetworkTiming shortTicks = ZgetNetworkTiming();
        shortTicks.tickIntervalMs = 200;
        ZScopedNetworkTiming timing(shortTicks);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! online(1); }, 20000)) << "device 1 went off line";
    }
    ASSERT_TRUE(online(0));

    ZScriptedAlerts alerts;
    ASSERT_TRUE(openMappingMenu());
    auto* offLine = ZGUITest::findOpenMenuEntry(*window, entryText(1, true, false));
    ASSERT_NE(offLine, nullptr) << "the off-line processor with the design's cards: " << entryText(1, true, false)
                                << "; shown: " << openMenuTitles();
    EXPECT_FALSE(isTicked(*offLine));
    auto* other = pointAt(entryText(0, false, true));
    ASSERT_NE(other, nullptr) << "the processor with other cards, byte for byte: " << entryText(0, false, true)
                              << "; shown: " << openMenuTitles();
    EXPECT_FALSE(isTicked(*other));
    ASSERT_TRUE(clickLitEntry(*other));

    EXPECT_EQ(hall->ZgetMappedDeviceID64(), juce::int64(tolven->device(0).deviceId));
    auto* warning = ZDeviceCardConfigWarningDialog::ZgetExistingInstance();
    ASSERT_NE(warning, nullptr) << "the card warning was made";
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*warning));
    EXPECT_EQ(warning->ZgetScreen().ZgetDesignDevice(), hall);
    EXPECT_EQ(warning->ZgetScreen().ZgetPhysicalDevice(), found(0));
    ASSERT_TRUE(ZGUITest::clickCentre(warning->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(
        *block, [warning] { return ! warning->isShowing(); }, 10000));

    // The mapped entry is ticked; chosen again it unmaps.
    ASSERT_TRUE(openMappingMenu());
    auto* mapped = pointAt(entryText(0, false, true));
    ASSERT_NE(mapped, nullptr);
    EXPECT_TRUE(isTicked(*mapped));
    ASSERT_TRUE(clickLitEntry(*mapped));
    EXPECT_EQ(hall->ZgetMappedDeviceID64(), 0);
    EXPECT_TRUE(alerts.shown.empty()) << alerts.shown.front().text;
}

TEST_F(ConsoleDeviceBlockFocusTest, aDesignLoadedFromTheRunningProcessorReplacesTheProjectsAndLeavesNoFile)
{
    const auto read = [&]
    {
        auto* device = found(0);
        auto* proxy = device != nullptr ? dynamic_cast<ZTolvenDSPDeviceProxy*>(device->ZgetProxy()) : nullptr;
        return proxy != nullptr && proxy->ZgetSchematicBufferSize() == design.getSize();
    };
    ASSERT_TRUE(ZpumpMessagesUntil(read, 30000)) << "the processor's design was read";
    EXPECT_EQ(movedModulePlace(*hall, folder.ZgetChildFile("before.sxml")), "550,400");

    const auto temporaryFolder = juce::File::getSpecialLocation(juce::File::tempDirectory);
    const auto pattern = "zanvor_device_" + juce::String(tolven->device(0).deviceId) + "*";
    const auto left = [&] { return temporaryFolder.findChildFiles(juce::File::findFiles, false, pattern).size(); };
    ASSERT_EQ(left(), 0);

    ZScriptedAlerts alerts;
    ASSERT_TRUE(openBlockMenu());
    auto* entry = pointAt(ZgetUIText(249));
    ASSERT_NE(entry, nullptr) << "the import from a physical device is offered";
    ASSERT_TRUE(clickLitEntry(*entry));
    auto* choice = ZAsyncUserSelectionDialog::ZgetExistingInstance();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*choice));
    auto& list = choice->ZgetChoiceList();
    const auto wanted = found(0)->ZgetDeviceName() + " <" + juce::String(tolven->device(0).mac) + ">";
    int wantedId = 0;
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItemText(i) == wanted)
            wantedId = list.getItemId(i);
    ASSERT_NE(wantedId, 0) << "the processor is offered as " << wanted;
    ASSERT_TRUE(ZGUITest::chooseWithMouse(list, wantedId));
    ASSERT_TRUE(ZGUITest::clickCentre(choice->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(
        *block, [&] { return ! alerts.shown.empty(); }, 20000));

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Succesfully loaded device design and preset from physical device.");
    EXPECT_EQ(movedModulePlace(*hall, folder.ZgetChildFile("after.sxml")), "777,333") << "the device's design";
    EXPECT_EQ(left(), 0) << "no temporary file stays";
    EXPECT_FALSE(juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
                     .getChildFile("temp_" + juce::String(tolven->device(0).deviceId) + "_Schematic.xml")
                     .exists());
}
