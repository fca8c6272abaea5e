#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogResultListener.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZLogCapture.h" // tests/model
#include "net/ZPseudoTerminal.h" // tests/net
#include "net/ZSerialPort.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
/** Device models and definitions by name for the recoveries, in force while it lives; every other
    question goes to the loaded libraries. */
class ZRecoveryTestCatalogue final : public ZForwardingDefinitionAccess
{
public:
    ZRecoveryTestCatalogue() { ZinstallAccess(this); }
    ~ZRecoveryTestCatalogue() override { ZinstallAccess(nullptr); }

    /** A model of the boot id selling the designations, in order. */
    void addModel(std::uint16_t bootId, const juce::StringArray& designations)
    {
        juce::String xml = "<DEFINITION ID=\"" + juce::String(990000 + bootId % 1000) + "\" BOOT_ID=\""
            + juce::String::toHexString((int) bootId) + "\"";
        for (int n = 0; n < designations.size(); ++n)
            xml << " T_" << (n + 1) << "=\"" << designations[n] << "\"";
        models[bootId] = ZDefinitionTest::read<ZDeviceModelDefinition>(xml + "/>");
    }

    /** A Tolven-line definition of the name, offered by the editions of `oem`. */
    void addDevice(const juce::String& name, const juce::String& oem)
    {
        named[name] = ZDefinitionTest::read<ZTolvenDeviceDefinition>("<DEFINITION ID=\"701990\" NAME=\"" + name
                                                                     + "\" OEM=\"" + oem + "\"/>");
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        const auto found = named.find(name);
        return found != named.end() ? found->second.get() : nullptr;
    }
    const ZObjectDefinition* ZgetDeviceModelByBootID(std::uint16_t bootId) const override
    {
        const auto found = models.find(bootId);
        return found != models.end() ? found->second.get() : nullptr;
    }

private:
    std::map<juce::String, std::unique_ptr<ZObjectDefinition>> named;
    std::map<std::uint16_t, std::unique_ptr<ZDeviceModelDefinition>> models;
};

/** An image text whose trailer names the model (two record pairs, then the model bytes). */
juce::String imageNaming(std::uint16_t modelId)
{
    return ":records of a recovery image:" + juce::String("00010010")
        + juce::String::toHexString(modelId >> 8).paddedLeft('0', 2)
        + juce::String::toHexString(modelId & 0xff).paddedLeft('0', 2) + "00";
}

/** A Tolven firmware file: the big-endian check of everything after it, then the model id. */
void writeTolvenFirmware(const juce::File& file, std::uint16_t modelId, bool goodCheck)
{
    std::vector<std::uint8_t> body = { std::uint8_t(modelId >> 8), std::uint8_t(modelId), 'x', 'f', 'w' };
    std::uint32_t check = ~ZUtility::ZcomputeCRC32(body.data(), body.size());
    if (! goodCheck)
        check ^= 0x100;
    std::vector<std::uint8_t> bytes = { std::uint8_t(check >> 24), std::uint8_t(check >> 16), std::uint8_t(check >> 8),
                                        std::uint8_t(check) };
    bytes.insert(bytes.end(), body.begin(), body.end());
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

/** A console window that is not started, the serial ports of a system tree of the test plus a
    pseudo-terminal, and the test catalogue. */
class ConsoleRecoveryCommandsTest : public ZConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(pty.ok());
        // One real-looking UART in the tree, then the pseudo-terminal, which no tree can name.
        const auto root = temp.ZgetChildFile("class/tty");
        const auto uart = temp.ZgetChildFile("devices/pnp0/00:05");
        ASSERT_TRUE(root.getChildFile("ttyS0").createDirectory());
        ASSERT_TRUE(uart.createDirectory());
        ASSERT_TRUE(uart.getChildFile("product").replaceWithText("Communications Port"));
        ASSERT_TRUE(uart.createSymbolicLink(root.getChildFile("ttyS0/device"), true));
        ZsetOfferedSerialPortSource(
            [this, root]
            {
                auto ports = ZgetSerialPortList(root);
                ports.set("USB Serial (" + pty.devicePath.fromLastOccurrenceOf("/", false, false) + ")",
                          pty.devicePath);
                return ports;
            });
        ZprepareConsoleSettings();
        window = std::make_unique<ConsoleWindow>();
    }

    void TearDown() override
    {
        window.reset();
        ZdestroyConsoleDialogs();
        ZsetOfferedSerialPortSource({});
        ZSystemSettings::Zget().ZinitDefaults();
    }

    Console& console() const { return *window->ZgetConsole(); }
    bool perform(int command) const
    {
        return console().perform(juce::ApplicationCommandTarget::InvocationInfo(command));
    }

    /** Picks the choice (0 first) in the choice dialog on screen, which must show the prompt and
        title, and confirms it. */
    void choose(int index, int promptText, int titleText, int expectedCount)
    {
        auto* choice = ZAsyncUserSelectionDialog::ZgetInstance();
        ASSERT_NE(choice->ZgetDialogWindow(), nullptr);
        EXPECT_EQ(choice->ZgetPromptLabel().getText(), ZgetMessageText(promptText));
        EXPECT_EQ(choice->ZgetDialogWindow()->getName(), ZgetUIText(titleText));
        ASSERT_EQ(choice->ZgetChoiceList().getNumItems(), expectedCount);
        choice->ZgetChoiceList().setSelectedItemIndex(index, juce::sendNotificationSync);
        choice->ZgetOkButton().triggerClick();
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&] {
                return choice->ZgetDialogWindow() == nullptr
                    || choice->ZgetDialogWindow()->getName() != ZgetUIText(titleText);
            },
            5000));
    }

    ZTempFolder temp;
    ZTestPseudoTerminal pty;
    ZScriptedAlerts alerts;
    ZRecoveryTestCatalogue catalogue;
    std::unique_ptr<ConsoleWindow> window;
};
} // namespace

// The image names its model, of which only this edition's designations are offered; the chain of
// the two choices ends in the USB dialog, which tells that the transfer failed. A recovery boot
// afterwards replaces the pair, and the dialog follows the new device only.
TEST_F(ConsoleRecoveryCommandsTest, theImageRecoveryReachesTheUSBDialogAndTheNextRecoveryReplacesThePair)
{
    catalogue.addModel(0x2020, { "ZQ-A", "ZQ-FOREIGN", "ZQ-UNKNOWN", "ZQ-B", "ZQ-EVERY" });
    catalogue.addDevice("ZQ-A", "Zanvor,Kalvo");
    catalogue.addDevice("ZQ-EVERY", "OEM_ALL");
    catalogue.addDevice("ZQ-FOREIGN", "Kalvo");
    catalogue.addDevice("ZQ-B", "Zanvor");
    catalogue.addDevice("TOLVEN_KD", "OEM_ALL");
    const auto image = temp.ZgetChildFile("recovery.img");
    ASSERT_TRUE(image.replaceWithText(imageNaming(0x2020)));

    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(image);
    EXPECT_TRUE(perform(Console::quarvineUSBRecoveryCommand));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(244));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(215));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.img");
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(215));
    EXPECT_EQ(console().ZgetRecoveryModelChoices(), juce::StringArray({ "ZQ-A", "ZQ-B", "ZQ-EVERY" }));
    EXPECT_EQ(console().ZgetRecoveryModelID(), 0x2020);
    EXPECT_EQ(console().ZgetRecoveryKind(), 0);

    ASSERT_NO_FATAL_FAILURE(choose(1, 258, 682, 3));
    EXPECT_EQ(console().ZgetRecoveryModel(), "ZQ-B");
    // The ports of the tree, then the pseudo-terminal.
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));

    auto* usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    ASSERT_NE(usb, nullptr);
    ASSERT_NE(usb->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(usb->ZgetDialogWindow()->getName(), ZgetUIText(681));
    auto& recovery = console().ZgetRecoveryDevice();
    ASSERT_NE(recovery.ZgetDevice(), nullptr);
    EXPECT_EQ(usb->ZgetAttachedDevice(), recovery.ZgetDevice());
    EXPECT_EQ(recovery.ZgetProxy()->ZgetDeviceDefinition(), catalogue.ZgetDefinitionByName("ZQ-B"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() >= 3; }, 10000));
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(256));
    EXPECT_EQ(usb->ZgetStatusLabel().getText(), "USB recovery protocol not available");
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&console()));

    // The recovery boot, while the dialog still shows the first device.
    alerts.ZqueueAnswer(1);
    EXPECT_TRUE(perform(Console::recoveryBootCommand));
    EXPECT_EQ(alerts.shown[3].text, ZgetMessageText(493));
    EXPECT_EQ(console().ZgetRecoveryKind(), 6);
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));
    ASSERT_NE(dynamic_cast<ZTolvenDeviceProxy*>(recovery.ZgetProxy()), nullptr);
    EXPECT_EQ(recovery.ZgetProxy()->ZgetDeviceDefinition(), catalogue.ZgetDefinitionByName("TOLVEN_KD"));
    EXPECT_EQ(usb->ZgetAttachedDevice(), recovery.ZgetDevice());
    EXPECT_EQ(recovery.ZgetDevice()->ZgetStatusListeners().size(), 1);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() >= 5; }, 10000));
    EXPECT_EQ(usb->ZgetStatusLabel().getText(), "USB recovery protocol not available");
    EXPECT_EQ(usb->ZgetTitleLabel().getText(), ZConsoleDeviceUSBUpgradeDialog::ZgetBoardTitle(6));

    usb->buttonClicked(&usb->ZgetButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return usb->ZgetDialogWindow() == nullptr; }, 5000));
    EXPECT_EQ(usb->ZgetAttachedDevice(), nullptr);
}

// Cancel in the port choice keeps what the launcher chose and starts nothing; a board's transfer
// is refused by the device it is prepared on.
TEST_F(ConsoleRecoveryCommandsTest, cancelInThePortChoiceKeepsTheRecoveryValuesAndStartsNothing)
{
    catalogue.addModel(0x3031, { "ZT-MAIN" });
    catalogue.addDevice("ZT-MAIN", "Zanvor");
    const auto firmware = temp.ZgetChildFile("main.xfw");
    writeTolvenFirmware(firmware, 0x3031, true);

    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(firmware);
    EXPECT_TRUE(perform(Console::tolvenMainBoardRecoveryCommand));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(350));
    EXPECT_EQ(alerts.chooserRequests.at(0).patterns, "*.xfw");

    auto* choice = ZAsyncUserSelectionDialog::ZgetInstance();
    ASSERT_NE(choice->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(choice->ZgetDialogWindow()->getName(), ZgetUIText(679));
    choice->ZgetCancelButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return choice->ZgetDialogWindow() == nullptr; }, 5000));

    EXPECT_EQ(console().ZgetRecoveryKind(), 2);
    EXPECT_EQ(console().ZgetRecoveryFirmwarePath(), firmware.getFullPathName());
    EXPECT_EQ(console().ZgetRecoveryModel(), "ZT-MAIN");
    EXPECT_EQ(console().ZgetRecoveryModelID(), 0x3031);
    auto* proxy = console().ZgetRecoveryDevice().ZgetProxy();
    ASSERT_NE(dynamic_cast<ZTolvenDeviceProxy*>(proxy), nullptr);
    EXPECT_FALSE(proxy->ZisTransferRunning());
    EXPECT_EQ(proxy->ZgetTransferStatusText(), "");
    auto* usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    EXPECT_TRUE(usb == nullptr || usb->ZgetDialogWindow() == nullptr);
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&console()));

    // Chosen this time: the board's pair is asked to prepare the USB recovery, which takes the
    // firmware kinds only, and its refusal is told.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(firmware);
    EXPECT_TRUE(perform(Console::tolvenMainBoardRecoveryCommand));
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));
    ASSERT_EQ(alerts.shown.size(), 5u);
    EXPECT_EQ(alerts.shown[4].text, "Invalid USB recovery kind 2");
    EXPECT_FALSE(console().ZgetRecoveryDevice().ZgetProxy()->ZisTransferRunning());
    usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    EXPECT_TRUE(usb == nullptr || usb->ZgetDialogWindow() == nullptr);
}

// The launchers' refusals: each says why (or, for an image, ends without a word) and opens no
// choice and builds no recovery pair.
TEST_F(ConsoleRecoveryCommandsTest, refusalsSayWhyAndOpenNoChoice)
{
    catalogue.addModel(0x3032, { "ZT-CPU" });
    catalogue.addDevice("ZT-CPU", "Zanvor");
    const auto badCheck = temp.ZgetChildFile("bad.xfw");
    writeTolvenFirmware(badCheck, 0x3032, false);
    const auto unknownModel = temp.ZgetChildFile("unknown.xfw");
    writeTolvenFirmware(unknownModel, 0x3099, true);
    const auto board = temp.ZgetChildFile("board.xfw");
    writeTolvenFirmware(board, 24865, true);
    const auto noTrailer = temp.ZgetChildFile("short.img");
    ASSERT_TRUE(noTrailer.replaceWithText("0001"));
    const auto otherModel = temp.ZgetChildFile("other.img");
    ASSERT_TRUE(otherModel.replaceWithText(imageNaming(0x4444)));

    const juce::String invalid = ZgetMessageText(298);
    const struct
    {
        const char* name;
        std::function<void(Console&)> launch;
        std::vector<int> answers;
        juce::File file;
        juce::StringArray boxes; ///< every box shown, in order
    } cases[] = {
        { "bad check",
          [](Console& c) { c.ZstartTolvenBoardRecovery(2); },
          { 1, 1 },
          badCheck,
          { ZgetMessageText(350), ZgetMessageText(215), invalid } },
        { "model not held",
          [](Console& c) { c.ZstartTolvenBoardRecovery(3); },
          { 1, 1, 1 },
          unknownModel,
          { ZgetMessageText(478), ZgetMessageText(350), ZgetMessageText(215), invalid } },
        { "logic board without the kernel model", [](Console& c) { c.ZstartTolvenBoardRecovery(4); }, { 1, 1 },
          unknownModel, { ZgetMessageText(350), ZgetMessageText(215) } },
        { "support warning cancelled",
          [](Console& c) { c.ZstartTolvenBoardRecovery(3); },
          { 0 },
          badCheck,
          { ZgetMessageText(478) } },
        { "kind outside the boards",
          [](Console& c) { c.ZstartBoardRecovery(8); },
          { 1, 1 },
          board,
          { ZgetMessageText(479), ZgetMessageText(215), "Invalid device model." } },
        { "board model not held",
          [](Console& c) { c.ZstartBoardRecovery(10); },
          { 1, 1 },
          board,
          { ZgetMessageText(479), ZgetMessageText(215), invalid } },
        { "image without trailer",
          [](Console& c) { c.ZstartQuarvineUSBRecovery(); },
          { 1, 1 },
          noTrailer,
          { ZgetMessageText(244), ZgetMessageText(215) } },
        { "image of a model not held",
          [](Console& c) { c.ZstartQuarvineUSBRecovery(); },
          { 1, 1 },
          otherModel,
          { ZgetMessageText(244), ZgetMessageText(215) } },
        { "diagnostic of a model not held",
          [](Console& c) { c.ZstartQuarvineDiagnosticUpgrade(); },
          { 1, 1 },
          otherModel,
          { ZgetMessageText(244), ZgetMessageText(221) } },
        { "diagnostic boot cancelled",
          [](Console& c) { c.ZstartDiagnosticBoot(true); },
          { 0 },
          {},
          { ZgetMessageText(333) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZScriptedAlerts answers;
        for (int answer : c.answers)
            answers.ZqueueAnswer(answer);
        answers.ZqueueFile(c.file);
        c.launch(console());
        juce::StringArray shown;
        for (const auto& box : answers.shown)
            shown.add(box.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(ZAsyncUserSelectionDialog::ZgetInstance()->ZgetDialogWindow(), nullptr);
        EXPECT_EQ(console().ZgetRecoveryDevice().ZgetProxy(), nullptr);
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&console()));
    }
    EXPECT_EQ(console().ZgetRecoveryKind(), 0);
    EXPECT_EQ(console().ZgetRecoveryFirmwarePath(), otherModel.getFullPathName());
}

// The diagnostic firmware: the normal image names the model, all its designations are offered, and
// a designation is found with "-N" or "-ND" appended. What is missing when the port is chosen is
// logged, and nothing starts.
TEST_F(ConsoleRecoveryCommandsTest, theDiagnosticFirmwareFindsSuffixedDefinitionsAndLogsWhatIsMissing)
{
    catalogue.addModel(0x2121, { "ZQ-D", "ZQ-GONE" });
    catalogue.addDevice("ZQ-D-ND", "Kalvo");
    const auto normal = temp.ZgetChildFile("normal.img");
    ASSERT_TRUE(normal.replaceWithText(imageNaming(0x2121)));
    const auto diagnostic = temp.ZgetChildFile("diagnostic.img");
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);

    const auto launch = [&]
    {
        ASSERT_TRUE(diagnostic.replaceWithText(imageNaming(0x2121)));
        for (int n = 0; n < 3; ++n)
            alerts.ZqueueAnswer(1);
        alerts.ZqueueFile(normal);
        alerts.ZqueueFile(diagnostic);
        alerts.shown.clear();
        EXPECT_TRUE(perform(Console::quarvineDiagnosticFirmwareCommand));
        juce::StringArray texts;
        for (const auto& box : alerts.shown)
            texts.add(box.text);
        EXPECT_EQ(texts, juce::StringArray(ZgetMessageText(244), ZgetMessageText(221), ZgetMessageText(355)));
        EXPECT_EQ(console().ZgetRecoveryKind(), 1);
        EXPECT_EQ(console().ZgetRecoveryFirmwarePath(), diagnostic.getFullPathName());
        EXPECT_EQ(console().ZgetRecoveryModelChoices(), juce::StringArray({ "ZQ-D", "ZQ-GONE" }));
    };
    // Other threads (the version check) log too: the line is looked for, not taken as the last.
    const auto logged = [&log](const juce::String& text)
    {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), ("Console->XmodalDialogResultCallback " + text).toStdString())
            != lines.end();
    };

    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(choose(1, 258, 682, 2));
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));
    EXPECT_TRUE(logged("Cannot obtain device definition for model : ZQ-GONE"));

    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(choose(0, 258, 682, 2));
    ASSERT_TRUE(diagnostic.deleteFile());
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));
    EXPECT_TRUE(logged("Cannot locate firmware file: " + diagnostic.getFullPathName()));
    EXPECT_EQ(console().ZgetRecoveryDevice().ZgetProxy(), nullptr);
    auto* usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    EXPECT_TRUE(usb == nullptr || usb->ZgetDialogWindow() == nullptr);

    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(choose(0, 258, 682, 2));
    ASSERT_NO_FATAL_FAILURE(choose(1, 245, 679, 2));
    auto& recovery = console().ZgetRecoveryDevice();
    ASSERT_NE(recovery.ZgetProxy(), nullptr);
    EXPECT_EQ(recovery.ZgetProxy()->ZgetDeviceDefinition(), catalogue.ZgetDefinitionByName("ZQ-D-ND"));
    usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->ZgetTitleLabel().getText(), ZConsoleDeviceUSBUpgradeDialog::ZgetBoardTitle(1));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return ! recovery.ZgetProxy()->ZisTransferRunning()
                && recovery.ZgetProxy()->ZgetTransferStatusText().isNotEmpty() && alerts.shown.size() >= 4;
        },
        10000));
    EXPECT_EQ(usb->ZgetStatusLabel().getText(), "USB recovery protocol not available");
}
