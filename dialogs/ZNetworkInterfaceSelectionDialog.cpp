#include "dialogs/ZNetworkInterfaceSelectionDialog.h"

#include "dialogs/ZNetworkInterfaceSelectionScreen.h"

ZNetworkInterfaceSelectionScreen* ZNetworkInterfaceSelectionDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

ZNetworkInterfaceSelectionDialog::ZNetworkInterfaceSelectionDialog()
    : ZScreenDialog(std::make_unique<ZNetworkInterfaceSelectionScreen>(), dialogWidth, dialogHeight)
{
}

ZNetworkInterfaceSelectionDialog::~ZNetworkInterfaceSelectionDialog() = default;

ZNetworkInterfaceSelectionScreen& ZNetworkInterfaceSelectionDialog::page() const noexcept
{
    return static_cast<ZNetworkInterfaceSelectionScreen&>(zgetScreen());
}

void ZNetworkInterfaceSelectionDialog::ZsetChoices(const juce::String& prompt, const juce::StringArray& interfaces)
{
    auto& list = page().ZgetChoiceList();
    list.clear(juce::dontSendNotification);
    for (int i = 0; i < interfaces.size(); ++i)
        if (interfaces[i].isNotEmpty())
            list.addItem(interfaces[i], i + 1);
    if (list.getNumItems() > 0)
        list.setSelectedItemIndex(0, juce::sendNotificationAsync);
    page().ZgetPromptLabel().setText(prompt, juce::dontSendNotification);
}

int ZNetworkInterfaceSelectionDialog::ZgetSelectedId() const
{
    return page().ZgetChoiceList().getSelectedId();
}
