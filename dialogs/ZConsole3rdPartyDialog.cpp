#include "dialogs/ZConsole3rdPartyDialog.h"

#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

namespace
{
Z3rdPartyTestRunFactory& testRunsOfNewDialogs()
{
    static Z3rdPartyTestRunFactory runs;
    return runs;
}
} // namespace

void ZConsole3rdPartyDialog::ZsetTestRunsOfNewDialogs(Z3rdPartyTestRunFactory runs)
{
    testRunsOfNewDialogs() = std::move(runs);
}

void ZConsole3rdPartyDialog::ZshowForControl(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter,
                                             bool readUsed, bool writeUsed)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetControlElement(element, parameter, readUsed, writeUsed);
    dialog->setSize(dialogWidth, dialogHeight);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, dialogId);
}

ZConsole3rdPartyDialog::ZConsole3rdPartyDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsole3rdPartyScreen>(testRunsOfNewDialogs() ? testRunsOfNewDialogs()
                                                                                            : ZmakeTestProcessorRuns()),
                            dialogWidth, dialogHeight, true, okCode, cancelResult)
{
}

ZConsole3rdPartyDialog::~ZConsole3rdPartyDialog() = default;

ZConsole3rdPartyScreen& ZConsole3rdPartyDialog::page() const noexcept
{
    return static_cast<ZConsole3rdPartyScreen&>(zgetScreen());
}

void ZConsole3rdPartyDialog::ZsetControlElement(ZControlBaseComponent* newElement,
                                                ZDSP3rdPartyParameterID* newParameter, bool readUsed, bool writeUsed)
{
    element = newElement;
    parameter = newParameter;
    page().ZbindParameter(element, parameter, readUsed, writeUsed);
    resized();
}

bool ZConsole3rdPartyDialog::zcommitOnOk()
{
    page().ZcommitFocusedEditor();
    page().Zok();
    return true;
}
