#include "gui/ZAsyncCANPanelConfigDialog.h"

#include "app/ZAlerts.h"
#include "app/ZPickLists.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZCANControllerContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <initializer_list>

namespace
{
constexpr int titleTextId = 869;
constexpr int nameTextId = 114;
constexpr int typeTextId = 115;
constexpr int busIdTextId = 870;
constexpr int busIds = 16;
} // namespace

ZAsyncCANPanelConfigDialog::ZAsyncCANPanelConfigDialog()
    : ZBaseDialog(cancelCode), okButton(ZDialogLook::ZgetOkText()), cancelButton(ZDialogLook::ZgetCancelText()),
      titleText(ZgetUIText(titleTextId)), nameLabel(ZgetUIText(nameTextId)), typeLabel(ZgetUIText(typeTextId)),
      busIdLabel(ZgetUIText(busIdTextId)), titleHeight(ZgetStandardFontHeights().h18),
      labelHeight(ZgetStandardFontHeights().h15)
{
    for (int row = 0; row < ZNUM_CAN_PANEL_LAYOUTS; ++row)
        typeList.addItem(ZgetCANPanelLayoutName(row), row + 1);
    for (int id = 0; id < busIds; ++id)
        busIdList.addItem(juce::String(id), id + 1);
    for (auto* list : { &typeList, &busIdList })
    {
        list->setColour(juce::ComboBox::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
        list->addListener(this);
    }
    nameField.setMultiLine(false);
    nameField.setFont(juce::Font(labelHeight));
    nameField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
    nameField.addListener(this);
    okButton.addListener(this);
    cancelButton.addListener(this);
    for (juce::Component* child :
         std::initializer_list<juce::Component*> { &nameField, &typeList, &busIdList, &okButton, &cancelButton })
        addAndMakeVisible(child);

    // The dialog itself takes the keys when shown: the name field would keep Escape from the window.
    setWantsKeyboardFocus(true);
    setSize(500, 280);
}

ZAsyncCANPanelConfigDialog::~ZAsyncCANPanelConfigDialog() = default;

void ZAsyncCANPanelConfigDialog::Zsetup(ZCANControllerContainer* canContainer, ZControlPanelCANContainer* editedPanel,
                                        const juce::String& defaultName)
{
    ZASSERT_MESSAGE_THREAD();
    container = canContainer;
    panel = editedPanel;
    if (panel != nullptr)
    {
        name = panel->ZgetName();
        if (panel->ZgetNameSuffix().isNotEmpty())
            name = name.replace(panel->ZgetNameSuffix(), {});
        typeList.setEnabled(false);
        layoutResource = panel->ZgetResource();
        typeList.setSelectedId(ZfindCANPanelLayoutItem(layoutResource), juce::dontSendNotification);
        busId = static_cast<juce::uint8>(panel->ZgetCANBusNumber());
    }
    else
    {
        name = defaultName;
        typeList.setEnabled(true);
        typeList.setSelectedId(1, juce::dontSendNotification);
        layoutResource = ZgetCANPanelLayoutResource(0);
        busId = static_cast<juce::uint8>(container != nullptr ? container->ZgetFreeCANBusID()
                                                              : ZCANControllerContainer::noFreeCANBusID);
    }
    nameField.setText(name, false);
    busIdList.setSelectedId(busId + 1, juce::dontSendNotification);
}

void ZAsyncCANPanelConfigDialog::ZgetResult(juce::String& nameOut, juce::String& layoutOut, juce::uint8& busIdOut) const
{
    nameOut = name;
    layoutOut = layoutResource;
    busIdOut = busId;
}

bool ZAsyncCANPanelConfigDialog::isBusIdAvailable(int id) const
{
    // The edited panel may go back to its own id, which it still holds until the requester applies
    // the result.
    if (panel != nullptr && panel->ZgetCANBusNumber() == id)
        return true;
    return container == nullptr || container->ZisCANBusIDFree(static_cast<juce::uint8>(id));
}

void ZAsyncCANPanelConfigDialog::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &typeList)
    {
        const int id = typeList.getSelectedId();
        if (id >= 1 && id <= ZNUM_CAN_PANEL_LAYOUTS)
            layoutResource = ZgetCANPanelLayoutResource(id - 1);
    }
    else if (box == &busIdList)
    {
        const int chosen = busIdList.getSelectedId() - 1;
        if (chosen < 0 || chosen == busId)
            return;
        if (isBusIdAvailable(chosen))
            busId = static_cast<juce::uint8>(chosen);
        else
        {
            busIdList.setSelectedId(busId + 1, juce::dontSendNotification);
            ZshowInformation(ZgetMessageText(busIdInUseMessage));
        }
    }
}

void ZAsyncCANPanelConfigDialog::commitName()
{
    const auto typed = nameField.getText();
    if (typed == name)
        return;
    const auto proposal = container != nullptr ? container->ZproposePageName(typed, panel) : typed;
    if (proposal == typed || ZaskYesNo(ZgetMessageText(nameInUseMessage) + proposal))
        name = proposal;
    else
        nameField.setText(name, false);
}

void ZAsyncCANPanelConfigDialog::textEditorReturnKeyPressed(juce::TextEditor&)
{
    commitName();
}

void ZAsyncCANPanelConfigDialog::textEditorFocusLost(juce::TextEditor&)
{
    commitName();
}

void ZAsyncCANPanelConfigDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    nameField.setText(name, false);
}

void ZAsyncCANPanelConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(okCode);
    else if (button == &cancelButton)
        ZcloseDialog(cancelCode);
}

void ZAsyncCANPanelConfigDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
    g.setColour(juce::Colour(ZGUIColours::Dialogs::titleText));
    g.setFont(juce::Font(titleHeight));
    g.drawText(titleText, 75, 20, getWidth() - 150, 20, juce::Justification::centred, true);
    g.setColour(juce::Colour(ZGUIColours::Dialogs::labelText));
    g.setFont(juce::Font(labelHeight));
    g.drawText(nameLabel, 75, 70, 120, 20, juce::Justification::centredRight, true);
    g.drawText(typeLabel, 75, 95, 120, 20, juce::Justification::centredRight, true);
    g.drawText(busIdLabel, 75, 120, 120, 20, juce::Justification::centredRight, true);
}

void ZAsyncCANPanelConfigDialog::resized()
{
    nameField.setBounds(225, 70, 200, 20);
    typeList.setBounds(225, 95, 200, 20);
    busIdList.setBounds(225, 120, 200, 20);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, getWidth(), getHeight());
}
