#pragma once

#include "dialogs/ZConsoleDeviceIPMappingScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** The control IP address of a device and its driver's parameter values: the page in a scroll
    window above "Ok" (code 0: the values are in the caller's list, the address is read with
    `ZgetControlIP`) and "Cancel" (code 1, as the close button and Escape: nothing changed).

    Openers size it 640 x (180 + 25 x rows), or 640 x 130 without rows, and show it titled UI text
    640. One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread
    only. */
class ZConsoleDeviceIPMappingDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleDeviceIPMappingDialog, ZConsoleDialogSlot::consoleDeviceIPMapping>
{
public:
    static constexpr int dialogWidth = 640;
    static constexpr int dialogHeight = 130;
    static constexpr int okCode = 0;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleDeviceIPMappingScreen* ZgetScreen() noexcept;

    static constexpr int titleTextId = 640;

    /** Sets the dialog up (see `Zsetup`), sizes it for its rows and shows it titled UI text 640
        with the opener's dialog id; after code 0 the opener reads `ZgetControlIP`. */
    static void ZshowForDevice(const juce::String& controlIP, ZParamValueList* targetValues,
                               const ZTypedValueRows::Definitions* definitions, int dialogId);

    /** The height openers give the dialog for that many parameter rows. */
    static int ZgetDialogHeightFor(int rows) noexcept { return rows > 0 ? 180 + 25 * rows : dialogHeight; }

    ZConsoleDeviceIPMappingDialog();
    ~ZConsoleDeviceIPMappingDialog() override;

    /** See `ZConsoleDeviceIPMappingScreen::Zsetup`; both lists may be null. */
    void Zsetup(const juce::String& controlIP, ZParamValueList* targetValues,
                const ZTypedValueRows::Definitions* definitions);
    const juce::String& ZgetControlIP() const noexcept { return page().ZgetControlIP(); }
    void ZcommitValues() { page().ZcommitValues(); }
    void ZdetachLists() { page().ZdetachLists(); }

    ZConsoleDeviceIPMappingScreen& page() const noexcept;

protected:
    bool zcommitOnOk() override
    {
        ZcommitValues();
        return true;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceIPMappingDialog)
};
