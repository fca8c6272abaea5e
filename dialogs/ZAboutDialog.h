#pragma once

#include "dialogs/detail/ZScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZAboutScreen;

/** The About box: the About page in a scroll window above "Ok", which closes with 0. The shell
    fills it once at start-up and shows it with dialog id 0, so nobody hears its result. One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZAboutDialog final : public ZScreenDialog, public ZDialogSingleton<ZAboutDialog, ZConsoleDialogSlot::about>
{
public:
    static constexpr int dialogWidth = 250;
    static constexpr int dialogHeight = 300;

    /** The page of the dialog; null while there is no dialog. */
    static ZAboutScreen* ZgetScreen() noexcept;

    ZAboutDialog();
    ~ZAboutDialog() override;

    /** The logo by embedded resource name (empty clears it, an unknown name keeps the last one),
        the title ("Zanvor Designer 4.13.0") and the edition's About text. */
    void ZsetInfo(const juce::String& imageResourceName, const juce::String& title, const juce::String& aboutText);

protected:
    int zgetOkCode() const override { return 0; }

private:
    ZAboutScreen& page() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAboutDialog)
};
