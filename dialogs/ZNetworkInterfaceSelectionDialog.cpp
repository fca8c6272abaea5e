#include "dialogs/ZNetworkInterfaceSelectionDialog.h"

#include "dialogs/ZNetworkInterfaceSelectionScreen.h"
#include "dialogs/detail/ZDialogLook.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

ZNetworkInterfaceSelectionScreen* ZNetworkInterfaceSelectionDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->screen.get() : nullptr;
}

ZNetworkInterfaceSelectionDialog::ZNetworkInterfaceSelectionDialog()
    : screen(std::make_unique<ZNetworkInterfaceSelectionScreen>()), scrollWindow(std::make_unique<ZScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(ZgetUIText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
}

ZNetworkInterfaceSelectionDialog::~ZNetworkInterfaceSelectionDialog()
{
    // The window shows the page without owning it; it must let go before the page goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZNetworkInterfaceSelectionDialog::ZsetChoices(const juce::String& prompt, const juce::StringArray& interfaces)
{
    auto& list = screen->ZgetChoiceList();
    list.clear(juce::dontSendNotification);
    for (int i = 0; i < interfaces.size(); ++i)
        if (interfaces[i].isNotEmpty())
            list.addItem(interfaces[i], i + 1);
    if (list.getNumItems() > 0)
        list.setSelectedItemIndex(0, juce::sendNotificationAsync);
    screen->ZgetPromptLabel().setText(prompt, juce::dontSendNotification);
}

int ZNetworkInterfaceSelectionDialog::ZgetSelectedId() const
{
    return screen->ZgetChoiceList().getSelectedId();
}

void ZNetworkInterfaceSelectionDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(ZgetSelectedId());
}

void ZNetworkInterfaceSelectionDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintDialogBackground(g, getLocalBounds());
}

void ZNetworkInterfaceSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, h - 50);
    screen->ZsetWidth(w);
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
