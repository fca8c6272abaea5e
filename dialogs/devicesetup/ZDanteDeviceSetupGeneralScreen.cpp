#include "dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.h"

#include "app/ZAlerts.h"
#include "app/ZTextUtilities.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;

void showOrRemoveOnDantePage(juce::Component& page, juce::Component& child, bool shown)
{
    if (shown)
        page.addAndMakeVisible(child);
    else
        page.removeChildComponent(&child);
}
} // namespace

ZDanteDeviceSetupGeneralScreen::ZDanteDeviceSetupGeneralScreen()
{
    nameField.setFont(Look::ZlabelFont());
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    cancelButton.setButtonText(ZgetUIText(80));
    identifyButton.setButtonText(ZgetUIText(628));
    softResetButton.setButtonText(ZgetUIText(342));
    for (auto* button : { &modifyButton, &cancelButton, &identifyButton, &softResetButton })
        button->addListener(this);
}

ZDanteDeviceSetupGeneralScreen::~ZDanteDeviceSetupGeneralScreen()
{
    nameField.removeListener(this);
    ZDanteDeviceSetupGeneralScreen::ZdetachDevice();
}

//==============================================================================
void ZDanteDeviceSetupGeneralScreen::ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone)
{
    ZASSERT_MESSAGE_THREAD();
    ZDanteDeviceSetupScreen::ZsetDanteDevice(detail, standalone);
    if (ZgetDanteDevice() == nullptr)
        return;

    auto* device = zgetPhysicalDevice();
    sectionShown.fill(true);
    nameEditable = standalone;
    softResetOffered =
        standalone && device != nullptr && (device->ZgetDanteCapabilityMask() & softResetCapability) != 0;
    editingName = false;
    nameField.removeListener(this);

    int y = firstSectionTop;
    sectionTop[nameSection] = y;
    addAndMakeVisible(nameField);
    nameField.setText(device != nullptr ? device->ZgetDanteDeviceName() : juce::String(), juce::dontSendNotification);
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    showOrRemoveOnDantePage(*this, modifyButton, nameEditable);
    removeChildComponent(&cancelButton);
    y = nameSectionEnd;

    sectionTop[identitySection] = y;
    y += identityStep;
    addAndMakeVisible(identifyButton);

    sectionTop[resetSection] = y;
    y += resetStep;
    showOrRemoveOnDantePage(*this, softResetButton, softResetOffered);

    setBounds(getX(), getY(), getWidth(), y);
    resized();
    repaint();
    ZgetDanteDevice()->ZaddDanteDetailListener(this);
}

void ZDanteDeviceSetupGeneralScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    editingName = false;
    nameField.removeListener(this);
    ZDanteDeviceSetupScreen::ZdetachDevice();
    sectionShown.fill(false);
}

void ZDanteDeviceSetupGeneralScreen::zremoveDanteListener(ZDanteConnectionDetailDevice& object)
{
    object.ZremoveDanteDetailListener(this);
}

//==============================================================================
void ZDanteDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    if (ZgetDanteDevice() == nullptr)
        return;
    const int width = getWidth();
    auto* device = zgetPhysicalDevice();

    const int nameTop = sectionTop[nameSection];
    Look::ZdrawSectionFrame(g, width, nameTop, nameFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(131), nameTop + 2);
    Look::ZdrawLabel(g, ZgetUIText(199), Look::labelLeft, nameTop + rowOffset);
    if (! nameEditable)
        Look::ZdrawNotice(g, ZgetUIText(345), { width - 170, nameTop + rowOffset, 100, 20 });

    const int identityTop = sectionTop[identitySection];
    Look::ZdrawSectionFrame(g, width, identityTop, identityFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(196), identityTop + 2);
    // Read at every paint: the Dante layer may have learnt more of the device since the attach.
    const struct
    {
        int labelId;
        juce::String value;
    } rows[] = {
        { 24, device != nullptr ? device->ZgetDanteVendorName() : juce::String() },
        { 343, device != nullptr ? device->ZgetDanteProductType() : juce::String() },
        { 344, device != nullptr ? device->ZgetDanteProductVersion() : juce::String() },
        { 353, device != nullptr ? device->ZgetDanteModelName() : juce::String() },
        { 191, device != nullptr ? device->ZgetDanteSoftwareVersion() : juce::String() },
        { 192, device != nullptr ? device->ZgetDanteFirmwareVersion() : juce::String() },
        { 629, {} },
    };
    int rowY = identityTop + rowOffset;
    for (const auto& row : rows)
    {
        Look::ZdrawLabel(g, ZgetUIText(row.labelId), Look::labelLeft, rowY);
        if (row.value.isNotEmpty())
            Look::ZdrawLabel(g, row.value, valueLeft, rowY, width - 265);
        rowY += rowStep;
    }
    g.setColour(juce::Colour(ZGUIColours::DeviceSetup::labelText));
    g.setFont(Look::ZlabelFont());
    g.drawFittedText(ZgetMessageText(223), valueLeft, identityTop + 195, width - 265, 40,
                     juce::Justification::centredLeft, 2);

    const int resetTop = sectionTop[resetSection];
    Look::ZdrawSectionFrame(g, width, resetTop, resetFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(198), resetTop + 2);
    if (! softResetOffered)
    {
        g.setColour(juce::Colours::red);
        g.setFont(Look::ZlabelFont());
        g.drawFittedText(ZgetResetNoticeText(), 50, resetTop + rowOffset, width - 100, 25, juce::Justification::centred,
                         1);
    }
}

juce::String ZDanteDeviceSetupGeneralScreen::ZgetResetNoticeText() const
{
    if (softResetOffered)
        return {};
    // A module that could reset on its own but is not offered belongs to one of the maker's
    // devices, which resets as a whole.
    auto* device = zgetPhysicalDevice();
    const bool partOfAMakersDevice =
        device != nullptr && (device->ZgetDanteCapabilityMask() & softResetCapability) != 0;
    return ZgetMessageText(partOfAMakersDevice ? 109 : 110);
}

void ZDanteDeviceSetupGeneralScreen::resized()
{
    const int width = getWidth();
    const int nameRow = sectionTop[nameSection] + rowOffset;
    nameField.setBounds(valueLeft, nameRow, width - 370, 20);
    modifyButton.setBounds(width - 170, nameRow, 50, 25);
    cancelButton.setBounds(width - 120, nameRow, 50, 25);
    identifyButton.setBounds(valueLeft, sectionTop[identitySection] + 170, 200, 25);
    softResetButton.setBounds((width - 150) / 2, sectionTop[resetSection] + rowOffset, 150, 25);
}

//==============================================================================
void ZDanteDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDanteDevice() == nullptr)
        return;
    if (button == &modifyButton)
    {
        if (! editingName)
            startEditing();
        else if (! ZcheckAndRenameDevice())
            ZrestoreDeviceName();
    }
    else if (button == &cancelButton)
        ZrestoreDeviceName();
    else if (button == &softResetButton)
        softReset();
    else if (button == &identifyButton)
        identify();
}

void ZDanteDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editingName && ! ZcheckAndRenameDevice())
        ZrestoreDeviceName();
}

void ZDanteDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editingName)
        ZrestoreDeviceName();
}

//==============================================================================
void ZDanteDeviceSetupGeneralScreen::startEditing()
{
    if (! nameEditable)
        return;
    editingName = true;
    modifyButton.setButtonText(ZgetUIText(225));
    Look::ZsetFieldEditable(nameField, true);
    nameField.addListener(this);
    addAndMakeVisible(cancelButton);
    if (isShowing())
        nameField.grabKeyboardFocus();
}

void ZDanteDeviceSetupGeneralScreen::showViewing()
{
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    removeChildComponent(&cancelButton);
}

bool ZDanteDeviceSetupGeneralScreen::ZcheckAndRenameDevice()
{
    ZASSERT_MESSAGE_THREAD();
    editingName = false;
    nameField.removeListener(this);
    auto* device = zgetPhysicalDevice();
    const auto oldName = device != nullptr ? device->ZgetDanteDeviceName() : juce::String();
    const auto newName = nameField.getText();

    if (newName == oldName)
    {
        ZwarnOkCancel(ZgetMessageText(101));
        return false;
    }
    juce::String invalid;
    if (! ZfindInvalidHostNameCharacters(newName, invalid))
    {
        ZwarnOkCancel(ZgetMessageText(102) + invalid);
        return false;
    }
    if (! ZaskYesNo(ZgetMessageText(99) + oldName.quoted() + ZgetMessageText(100) + newName.quoted()
                    + ZgetMessageText(36)))
        return false;

    showViewing();
    // The page may have been detached while the question was up.
    if (auto* target = zgetDanteTarget())
        target->ZconfigSetDeviceName(newName);
    return true;
}

void ZDanteDeviceSetupGeneralScreen::ZrestoreDeviceName()
{
    ZASSERT_MESSAGE_THREAD();
    editingName = false;
    nameField.removeListener(this);
    auto* device = zgetPhysicalDevice();
    nameField.setText(device != nullptr ? device->ZgetDanteDeviceName() : juce::String(), juce::dontSendNotification);
    showViewing();
}

void ZDanteDeviceSetupGeneralScreen::softReset()
{
    auto* device = zgetPhysicalDevice();
    const auto name = device != nullptr ? device->ZgetDanteDeviceName() : juce::String();
    if (! ZaskYesNo(ZgetMessageText(104) + name.quoted()))
        return;
    if (auto* target = zgetDanteTarget())
        target->ZsendDeviceSoftReset();
    ZshowInformation(ZgetMessageText(105));
}

void ZDanteDeviceSetupGeneralScreen::identify()
{
    if (auto* target = zgetDanteTarget())
        target->ZsendDeviceIdentify();
    ZshowInformation(ZgetMessageText(222));
}
