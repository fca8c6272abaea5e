#include "dialogs/ZConsoleGoOnlineDialog.h"

#include "gui/ZDialogLook.h"
#include "gui/ZModalDialogWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZConsoleGoOnlineScreen* ZConsoleGoOnlineDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleGoOnlineDialog::ZshowForProject(std::shared_ptr<ZGoOnlineRecord> record, int dialogId)
{
    auto* dialog = ZgetInstance();
    dialog->Zsetup(std::move(record));
    dialog->setSize(dialogWidth, dialogHeight);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, true, dialogId);
}

void ZConsoleGoOnlineDialog::ZdismissIfShowing(const ZGoOnlineRecord& record)
{
    ZASSERT_MESSAGE_THREAD();
    auto* dialog = ZgetExistingInstance();
    if (dialog == nullptr || ! dialog->page().ZisShowing(record))
        return;
    dialog->page().Zrelease();
    dialog->ZleaveModalState();
}

ZConsoleGoOnlineDialog::ZConsoleGoOnlineDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleGoOnlineScreen>(), dialogWidth, dialogHeight, true, okCode,
                            cancelResult)
{
    // The base placed the buttons while it was being built, before this layout existed.
    resized();
}

ZConsoleGoOnlineDialog::~ZConsoleGoOnlineDialog() = default;

ZConsoleGoOnlineScreen& ZConsoleGoOnlineDialog::page() const noexcept
{
    return static_cast<ZConsoleGoOnlineScreen&>(zgetScreen());
}

void ZConsoleGoOnlineDialog::Zsetup(std::shared_ptr<ZGoOnlineRecord> record)
{
    page().Zsetup(std::move(record));
    resized();
}

void ZConsoleGoOnlineDialog::resized()
{
    ZScrolledScreenDialog::resized();
    const int w = getWidth();
    const int h = getHeight();
    ZgetOkButton().setBounds((w - 214) / 2, h - 44, ZDialogLook::buttonWidth, ZDialogLook::buttonHeight);
    if (auto* cancel = ZgetCancelButton())
        cancel->setBounds((w + 66) / 2, h - 44, ZDialogLook::buttonWidth, ZDialogLook::buttonHeight);
}
