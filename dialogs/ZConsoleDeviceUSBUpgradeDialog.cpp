#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"

#include "app/ZAlerts.h"
#include "gui/ZLookAndFeel.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int recoveryText = 678;
constexpr int biosUpdateText = 975;
constexpr int okText = 79;
constexpr int cancelText = 80;
constexpr int failureMessage = 256;
constexpr int abortQuestion = 246;

/** One row of the board-kind table: the title is `titlePrefix` + UI text `titleUIText` (none for
    0), the success text `successPrefix` + message `successMessage`. */
struct BoardKind
{
    const char* titlePrefix;
    int titleUIText;
    const char* successPrefix;
    int successMessage;
};

constexpr BoardKind boardKinds[] = {
    { "", recoveryText, "", 255 },
    { "Quarvine Diagnostic firmware ", 0, "Quarvine Diagnostic ", 319 },
    { "Tolven Main Board ", biosUpdateText, "Tolven Main Board ", 319 },
    { "Tolven CPU Board ", recoveryText, "", 320 },
    { "Tolven I/O Board ", biosUpdateText, "Tolven I/O Board ", 319 },
    { "Tolven VM Front Panel ", biosUpdateText, "Tolven VM Front Panel ", 319 },
    { "Booting recovery mode", 0, "Recovery boot ", 332 },
    { "Booting (Quick Test) diagnostic mode", 0, "Quick Diagnostic boot ", 334 },
    { "Booting (Full Test) diagnostic mode", 0, "Full Diagnostic boot ", 334 },
    { "Merto ", biosUpdateText, "Merto ", 319 },
    { "Kep BT ", biosUpdateText, "Kep BT ", 319 },
    { "Kep USB ", biosUpdateText, "Kep USB ", 319 },
    { "Kep XLR ", biosUpdateText, "Kep XLR ", 319 },
    { "Feldi Amp ", biosUpdateText, "Feldi Amp ", 319 },
};
constexpr BoardKind unknownBoard { "Unknown component", 0, "Unknown Component ", 334 };

const BoardKind& boardKindOf(int kind)
{
    return juce::isPositiveAndBelow(kind, (int) std::size(boardKinds)) ? boardKinds[kind] : unknownBoard;
}

ZQuarvineDeviceProxy* transferProxyOf(ZPhysicalDevice* device)
{
    return device != nullptr ? dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy()) : nullptr;
}

void styleCentredLabel(juce::Label& label, juce::uint32 colour)
{
    label.setFont(juce::Font(ZgetStandardFontHeights().h18));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
}
} // namespace

juce::String ZConsoleDeviceUSBUpgradeDialog::ZgetBoardTitle(int kind)
{
    const auto& board = boardKindOf(kind);
    return juce::String(board.titlePrefix) + (board.titleUIText != 0 ? ZgetUIText(board.titleUIText) : juce::String());
}

juce::String ZConsoleDeviceUSBUpgradeDialog::ZgetBoardSuccessText(int kind)
{
    const auto& board = boardKindOf(kind);
    return juce::String(board.successPrefix) + ZgetMessageText(board.successMessage);
}

ZConsoleDeviceUSBUpgradeDialog::ZConsoleDeviceUSBUpgradeDialog() : button(ZgetUIText(okText))
{
    styleCentredLabel(title, 0xff323232);
    styleCentredLabel(status, 0xffff0000);
    title.setText(ZgetUIText(recoveryText), juce::dontSendNotification);
    bar.setColour(juce::ProgressBar::foregroundColourId, juce::Colour(0xff808080));
    button.addListener(this);
    addAndMakeVisible(title);
    addAndMakeVisible(status);
    addAndMakeVisible(bar);
    addAndMakeVisible(button);
    // The dialog takes the keys when shown; Escape goes on to its window, which hands it back.
    setWantsKeyboardFocus(true);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleDeviceUSBUpgradeDialog::~ZConsoleDeviceUSBUpgradeDialog()
{
    detach();
    button.removeListener(this);
}

void ZConsoleDeviceUSBUpgradeDialog::ZsetBoard(ZPhysicalDevice* newDevice, int kind)
{
    ZASSERT_MESSAGE_THREAD();
    detach();
    device = newDevice;
    boardKind = kind;
    if (device != nullptr)
    {
        device->ZaddStatusListener(this);
        readTransferState();
        button.setButtonText(ZgetUIText(cancelText));
    }
    title.setText(ZgetBoardTitle(kind), juce::dontSendNotification);
}

void ZConsoleDeviceUSBUpgradeDialog::detach()
{
    if (device != nullptr)
        device->ZremoveStatusListener(this);
    device = nullptr;
}

void ZConsoleDeviceUSBUpgradeDialog::readTransferState()
{
    auto* proxy = transferProxyOf(device);
    progress = proxy != nullptr ? proxy->ZgetTransferProgress() : 0.0;
    status.setText(proxy != nullptr ? proxy->ZgetTransferStatusText() : juce::String(), juce::dontSendNotification);
    bar.repaint();
}

void ZConsoleDeviceUSBUpgradeDialog::ZtransferStatusChanged(ZPhysicalDevice* from, bool finished, bool failed)
{
    ZASSERT_MESSAGE_THREAD();
    if (from != device)
        return;
    readTransferState();
    if (! finished && ! failed)
    {
        button.setButtonText(ZgetUIText(cancelText));
        return;
    }
    button.setButtonText(ZgetUIText(okText));
    ZshowInformation(finished ? ZgetBoardSuccessText(boardKind) : ZgetMessageText(failureMessage));
}

void ZConsoleDeviceUSBUpgradeDialog::ZdeviceDestroyed(ZPhysicalDevice* gone)
{
    ZASSERT_MESSAGE_THREAD();
    if (gone != device)
        return;
    // The device goes with its transfer: what is left to do is to close.
    device = nullptr;
    progress = 0.0;
    status.setText(ZgetMessageText(failureMessage), juce::dontSendNotification);
    button.setButtonText(ZgetUIText(okText));
    bar.repaint();
}

void ZConsoleDeviceUSBUpgradeDialog::answerButton()
{
    auto* proxy = transferProxyOf(device);
    if (proxy != nullptr && proxy->ZisTransferRunning())
    {
        // The transfer is only flagged to stop; its end arrives through the notices, so the
        // dialog stays until then.
        if (ZaskOkCancel(ZgetMessageText(abortQuestion)))
            if (auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(device))
                quarvine->ZabortTransfer();
        return;
    }
    if (auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(device))
        quarvine->ZabortTransfer();
    detach();
    button.setButtonText(ZgetUIText(okText));
    ZcloseDialog(0);
}

void ZConsoleDeviceUSBUpgradeDialog::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button)
        answerButton();
}

bool ZConsoleDeviceUSBUpgradeDialog::ZanswerCloseRequest()
{
    answerButton();
    return true;
}

void ZConsoleDeviceUSBUpgradeDialog::paint(juce::Graphics&) {}

void ZConsoleDeviceUSBUpgradeDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    title.setBounds(70, 20, w - 144, 20);
    status.setBounds(70, 70, w - 144, 20);
    bar.setBounds(70, 95, w - 144, 20);
    button.setBounds((w - 74) / 2, h - 44, 70, 30);
}
