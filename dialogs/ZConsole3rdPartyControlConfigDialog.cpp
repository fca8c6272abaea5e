#include "dialogs/ZConsole3rdPartyControlConfigDialog.h"

#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

void ZConsole3rdPartyControlConfigDialog::ZshowForControl(ZControlBaseComponent* control, bool change)
{
    auto* dialog = ZgetInstance();
    dialog->page().ZsetControl(control);
    dialog->setSize(dialogWidth, dialogHeight);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, true, change ? changeDialogId : createDialogId);
}

ZConsole3rdPartyControlConfigDialog::ZConsole3rdPartyControlConfigDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsole3rdPartyControlConfigScreen>(), dialogWidth, dialogHeight, true,
                            okCode, cancelResult)
{
    page().ZaddScreenListener(this);
}

ZConsole3rdPartyControlConfigDialog::~ZConsole3rdPartyControlConfigDialog()
{
    page().ZremoveScreenListener(this);
}

ZConsole3rdPartyControlConfigScreen& ZConsole3rdPartyControlConfigDialog::page() const noexcept
{
    return static_cast<ZConsole3rdPartyControlConfigScreen&>(zgetScreen());
}

bool ZConsole3rdPartyControlConfigDialog::zcommitOnOk()
{
    return page().ZapplyName() != Z3rdPartyControlConfigModel::stayOpen;
}

void ZConsole3rdPartyControlConfigDialog::ZscreenResult(int code)
{
    switch (code)
    {
        case Z3rdPartyControlConfigModel::screenOk:
            buttonClicked(&ZgetOkButton());
            break;
        case Z3rdPartyControlConfigModel::screenCancel:
            buttonClicked(ZgetCancelButton());
            break;
        case ZConsole3rdPartyControlConfigScreen::appliedCode:
            ZcloseDialog(okCode);
            break;
        default:
            break;
    }
}
