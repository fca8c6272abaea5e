#pragma once

#include "dialogs/ZConsole3rdPartyScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** A control element's binding to another maker's device by raw command messages: the page in a
    scroll window above "Ok" (code 0: the edited working copy goes into the element's parameter)
    and "Cancel" (code 1, as the close button: nothing changed).

    The meter, LED, dial and button views ask for it as dialog 4, titled UI text 427, Escape not
    closing (`ZshowForControl`). One instance for the run (`ZgetInstance`), deleted by the dialog
    sweep; a connection test still running then ends within the page's bound. Message thread only. */
class ZConsole3rdPartyDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsole3rdPartyDialog, ZConsoleDialogSlot::console3rdParty>
{
public:
    static constexpr int dialogWidth = 845;
    static constexpr int dialogHeight = 610;
    static constexpr int okCode = Z3rdPartyElementScreenModel::resultOk;
    static constexpr int cancelResult = Z3rdPartyElementScreenModel::resultCancel;
    static constexpr int dialogId = 4;
    static constexpr int titleTextId = 427;

    /** Binds the element's parameter with the widget's reading and writing use and shows the
        dialog as dialog 4. */
    static void ZshowForControl(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter, bool readUsed,
                                bool writeUsed);

    /** The runs that the page of a dialog made from now on tests the connection with; an empty
        factory gives the program's test processor again. Tests give runs of their own. */
    static void ZsetTestRunsOfNewDialogs(Z3rdPartyTestRunFactory runs);

    ZConsole3rdPartyDialog();
    ~ZConsole3rdPartyDialog() override;

    /** Keeps the element and its parameter (neither owned) and binds the page to them. */
    void ZsetControlElement(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter, bool readUsed,
                            bool writeUsed);

    ZConsole3rdPartyScreen& page() const noexcept;
    ZControlBaseComponent* ZgetControlElement() const noexcept { return element; }
    ZDSP3rdPartyParameterID* ZgetParameter() const noexcept { return parameter; }

protected:
    bool zcommitOnOk() override;

private:
    ZControlBaseComponent* element = nullptr;
    ZDSP3rdPartyParameterID* parameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyDialog)
};
