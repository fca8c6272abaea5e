#include "dialogs/devicesetup/ZIP232DeviceSetupSerialScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZIP232SetupSupport.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
using namespace ZIP232Setup;

constexpr int serialModeTop = 10;
constexpr int serialSectionStep = 115, serialTargetStep = 140;
constexpr int serialModeFrameHeight = 105, serialLineFrameHeight = 130, serialTargetFrameHeight = 80;
constexpr int serialButtonsBelowTarget = 90;
constexpr int serialDescriptionHeight = 60, serialDescriptionLines = 4;

// The parameter byte's fields, as a UART line control register has them.
constexpr std::uint8_t serialDataSizeBits = 0x03, serialStopBitsBit = 0x04, serialParityBits = 0x38;

// The bridge's values when its proxy holds no bridge identity.
constexpr std::uint8_t serialFallbackMode = 1;
constexpr std::uint32_t serialFallbackBaudRate = 600;
constexpr std::uint8_t serialFallbackParameter = 3;

/** Selects the item of the id without telling the page; an id without an item leaves the list
    without a selection. */
void selectBridgeItemQuietly(juce::ComboBox& list, int id)
{
    if (list.indexOfItemId(id) >= 0)
        list.setSelectedId(id, juce::dontSendNotification);
    else
        list.setSelectedId(0, juce::dontSendNotification);
}

/** The value of the selected item (its id - 1), or the fallback when nothing is selected. */
int selectedBridgeValueOr(const juce::ComboBox& list, int fallback)
{
    const int id = list.getSelectedId();
    return id > 0 ? id - 1 : fallback;
}
} // namespace

ZIP232DeviceSetupSerialScreen::ZIP232DeviceSetupSerialScreen()
{
    modeList.addItem(ZgetUIText(613), tcpToSerialMode + 1);
    modeList.addItem(ZgetUIText(614), serialToTCPMode + 1);
    // No 4800 entry: the bridge's own list has none.
    for (const int rate : { 600, 1200, 2400, 9600, 14400, 19200, 38400, 56000, 57600, 115200 })
        baudList.addItem(juce::String(rate), rate + 1);
    for (int size = 0; size < 4; ++size)
        dataList.addItem(juce::String(size + 5) + " bits", size + 1);
    stopList.addItem("1 stop bit", 1);
    stopList.addItem("2 stop bits", serialStopBitsBit + 1);
    const std::pair<const char*, int> parities[] = {
        { "None", 0x00 }, { "Odd", 0x08 }, { "Even", 0x18 }, { "Mark", 0x28 }, { "Clear", 0x38 }
    };
    for (const auto& [text, bits] : parities)
        parityList.addItem(text, bits + 1);
    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
    {
        list->addListener(this);
        ZsetChoiceEditable(*list, false);
    }
    for (auto* field : { &targetIPField, &targetPortField })
    {
        ZprepareValueField(*field);
        field->addListener(this);
    }
    ZprepareEditButtons(modifyButton, 615, applyButton, cancelButton, *this);
}

ZIP232DeviceSetupSerialScreen::~ZIP232DeviceSetupSerialScreen()
{
    ZIP232DeviceSetupSerialScreen::ZdetachDevice();
    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        list->removeListener(this);
    for (auto* field : { &targetIPField, &targetPortField })
        field->removeListener(this);
}

//==============================================================================
void ZIP232DeviceSetupSerialScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    workingIdentity = ZcopyBridgeIdentity(ZgetDevice());
    editing = false;
    loadValues();
    modeShown = serialShown = true;
    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        ZshowOnPage(*list, *this, true);
    showReadOnlyButtons();
    layOut(false);
    setSize(getWidth(), pageHeight);
}

void ZIP232DeviceSetupSerialScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    editing = false;
    ZDeviceSetupScreen::ZdetachDevice();
    workingIdentity = nullptr;
}

juce::String ZIP232DeviceSetupSerialScreen::ZgetModeDescription() const
{
    if (mode == serialToTCPMode)
        return ZgetMessageText(206);
    if (mode == tcpToSerialMode)
        return ZgetMessageText(205);
    return {};
}

//==============================================================================
void ZIP232DeviceSetupSerialScreen::loadValues()
{
    if (editing)
        return;
    if (const auto* bridge = ZbridgeIdentityOf(ZgetDevice()))
    {
        mode = bridge->ZgetMode();
        baudRate = bridge->ZgetBaudRate();
        serialParameter = bridge->ZgetSerialParameters();
        targetIP = ZaddressOf(bridge->ZgetTargetIPAddress());
        targetPort = bridge->ZgetTargetPort();
    }
    else
    {
        mode = serialFallbackMode;
        baudRate = serialFallbackBaudRate;
        serialParameter = serialFallbackParameter;
        targetIP = {};
        targetPort = 0;
    }
    selectBridgeItemQuietly(modeList, mode + 1);
    selectBridgeItemQuietly(baudList, static_cast<int>(baudRate) + 1);
    selectBridgeItemQuietly(dataList, (serialParameter & serialDataSizeBits) + 1);
    selectBridgeItemQuietly(stopList, (serialParameter & serialStopBitsBit) | 1);
    selectBridgeItemQuietly(parityList, (serialParameter & serialParityBits) | 1);
    targetIPField.setText(ZipToText(targetIP.data()), juce::dontSendNotification);
    targetPortField.setText(juce::String(targetPort), juce::dontSendNotification);
}

void ZIP232DeviceSetupSerialScreen::layOut(bool editingNow)
{
    auto* device = ZgetDevice();
    if (ZbridgeIdentityOf(device) == nullptr)
        return;
    targetShown = mode == serialToTCPMode;
    for (auto* field : { &targetIPField, &targetPortField })
        ZshowOnPage(*field, *this, targetShown);

    if (editingNow)
    {
        ZshowOnPage(modifyButton, *this, false);
        modifyButton.setEnabled(false);
        ZshowOnPage(applyButton, *this, true);
        ZshowOnPage(cancelButton, *this, true);
    }
    else
    {
        ZshowOnPage(modifyButton, *this, true);
        modifyButton.setEnabled(device->ZisOnline());
        ZshowOnPage(applyButton, *this, false);
        ZshowOnPage(cancelButton, *this, false);
    }
    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        ZsetChoiceEditable(*list, editingNow);
    for (auto* field : { &targetIPField, &targetPortField })
        Look::ZsetFieldEditable(*field, editingNow);

    modeY = serialModeTop;
    serialY = modeY + serialSectionStep;
    targetY = serialY + serialTargetStep;
    buttonsY = targetShown ? targetY + serialButtonsBelowTarget : targetY;
    resized();
    repaint();
}

void ZIP232DeviceSetupSerialScreen::showReadOnlyButtons()
{
    // Enabled by the layout step, which only a bridge gets: another device cannot be configured.
    modifyButton.setEnabled(false);
    ZshowOnPage(modifyButton, *this, true);
    ZshowOnPage(applyButton, *this, false);
    ZshowOnPage(cancelButton, *this, false);
}

void ZIP232DeviceSetupSerialScreen::resized()
{
    const int width = getWidth();
    const int fieldWidth = width - fieldRightMargin;
    modeList.setBounds(fieldLeft, modeY + firstRow, fieldWidth, fieldHeight);
    juce::ComboBox* serialLists[] = { &baudList, &dataList, &stopList, &parityList };
    for (int row = 0; row < 4; ++row)
        serialLists[row]->setBounds(fieldLeft, serialY + firstRow + row * rowStep, fieldWidth, fieldHeight);
    targetIPField.setBounds(fieldLeft, targetY + firstRow, fieldWidth, fieldHeight);
    targetPortField.setBounds(fieldLeft, targetY + firstRow + rowStep, fieldWidth, fieldHeight);
    modifyButton.setBounds((width - 150) / 2, buttonsY + 20, 150, 25);
    applyButton.setBounds(width / 2 - 130, buttonsY + 20, 80, 25);
    cancelButton.setBounds(width / 2 + 50, buttonsY + 20, 80, 25);
}

void ZIP232DeviceSetupSerialScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    const int width = getWidth();
    if (modeShown)
    {
        Look::ZdrawSectionFrame(g, width, modeY, serialModeFrameHeight);
        Look::ZdrawHeading(g, ZgetUIText(606), modeY + 2);
        Look::ZdrawLabel(g, ZgetUIText(606), Look::labelLeft, modeY + firstRow);
        g.setFont(Look::ZlabelFont());
        g.drawFittedText(ZgetModeDescription(), fieldLeft, modeY + 45, width - fieldRightMargin,
                         serialDescriptionHeight, juce::Justification::topLeft, serialDescriptionLines, 1.0f);
    }
    if (serialShown)
    {
        Look::ZdrawSectionFrame(g, width, serialY, serialLineFrameHeight);
        Look::ZdrawHeading(g, ZgetUIText(605), serialY + 2);
        for (int row = 0; row < 4; ++row)
            Look::ZdrawLabel(g, ZgetUIText(607 + row), Look::labelLeft, serialY + firstRow + row * rowStep);
    }
    if (targetShown)
    {
        Look::ZdrawSectionFrame(g, width, targetY, serialTargetFrameHeight);
        Look::ZdrawHeading(g, ZgetUIText(611), targetY + 2);
        Look::ZdrawLabel(g, ZgetUIText(616), Look::labelLeft, targetY + firstRow);
        Look::ZdrawLabel(g, ZgetUIText(612), Look::labelLeft, targetY + firstRow + rowStep);
    }
}

//==============================================================================
void ZIP232DeviceSetupSerialScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
        startEditing();
    else if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
        cancel();
}

void ZIP232DeviceSetupSerialScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &modeList || modeList.getSelectedId() <= 0)
        return;
    mode = static_cast<std::uint8_t>(modeList.getSelectedId() - 1);
    layOut(true);
}

void ZIP232DeviceSetupSerialScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &targetIPField)
        readTargetIP();
    else if (&editor == &targetPortField)
        readTargetPort();
}

void ZIP232DeviceSetupSerialScreen::startEditing()
{
    editing = true;
    layOut(true);
    if (modeList.isShowing())
        modeList.grabKeyboardFocus();
}

bool ZIP232DeviceSetupSerialScreen::readTargetIP()
{
    if (ZparseIPText(targetIPField.getText(), targetIP.data()))
        return true;
    ZwarnOkCancel(ZgetMessageText(53));
    const auto* bridge = ZbridgeIdentityOf(ZgetDevice());
    targetIP = ZaddressOf(bridge != nullptr ? bridge->ZgetTargetIPAddress() : nullptr);
    targetIPField.setText(ZipToText(targetIP.data()), juce::dontSendNotification);
    return false;
}

bool ZIP232DeviceSetupSerialScreen::readTargetPort()
{
    if (ZparsePortText(targetPortField.getText(), targetPort))
        return true;
    ZwarnOkCancel(ZgetMessageText(53));
    targetPortField.setText(juce::String(targetPort), juce::dontSendNotification);
    return false;
}

bool ZIP232DeviceSetupSerialScreen::readControls()
{
    // A list left without a selection (a value the bridge reports that the list lacks) keeps the
    // stored value instead of deriving one from no selection.
    mode = static_cast<std::uint8_t>(selectedBridgeValueOr(modeList, mode));
    baudRate = static_cast<std::uint32_t>(selectedBridgeValueOr(baudList, static_cast<int>(baudRate)));
    const int dataSize = selectedBridgeValueOr(dataList, serialParameter & serialDataSizeBits);
    const int stopBits = selectedBridgeValueOr(stopList, serialParameter & serialStopBitsBit);
    const int parity = selectedBridgeValueOr(parityList, serialParameter & serialParityBits);
    serialParameter = static_cast<std::uint8_t>(dataSize + stopBits + parity);
    if (mode == serialToTCPMode)
        return readTargetIP() && readTargetPort();
    targetIP = {};
    targetPort = 0;
    return true;
}

void ZIP232DeviceSetupSerialScreen::apply()
{
    ZASSERT_MESSAGE_THREAD();
    editing = false;
    // Held here: a warning box runs the message loop, in which the bridge may go and the page
    // let go of its copy.
    const auto working = workingIdentity;
    if (working != nullptr && ZbridgeIdentityOf(ZgetDevice()) != nullptr)
    {
        if (readControls())
        {
            working->ZsetMode(mode);
            working->ZsetBaudRate(baudRate);
            working->ZsetSerialParameters(serialParameter);
            working->ZsetTargetIPAddress(targetIP.data());
            working->ZsetTargetPort(targetPort);
            if (! ZsendConfiguration(ZgetDevice(), *working))
                loadValues();
        }
        else
        {
            // Nothing went out: the read-only page shows what the bridge holds.
            loadValues();
        }
    }
    layOut(false);
}

void ZIP232DeviceSetupSerialScreen::cancel()
{
    editing = false;
    loadValues();
    layOut(false);
}
