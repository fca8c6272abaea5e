#include "dialogs/ZAboutDialog.h"

#include "dialogs/ZAboutScreen.h"

ZAboutScreen* ZAboutDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

ZAboutDialog::ZAboutDialog() : ZScreenDialog(std::make_unique<ZAboutScreen>(), dialogWidth, dialogHeight) {}

ZAboutDialog::~ZAboutDialog() = default;

ZAboutScreen& ZAboutDialog::page() const noexcept
{
    return static_cast<ZAboutScreen&>(zgetScreen());
}

void ZAboutDialog::ZsetInfo(const juce::String& imageResourceName, const juce::String& title,
                            const juce::String& aboutText)
{
    page().ZsetInfo(imageResourceName, title, aboutText);
}
