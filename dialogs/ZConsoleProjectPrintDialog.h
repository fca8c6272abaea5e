#pragma once

#include "dialogs/ZConsoleProjectPrintScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZProjectContainer;

/** Exports the open project's drawings as DXF files or JPEG images: the page in a scroll window
    above "Ok", which forgets the drawings and closes with 1 (the close button gives 0).

    The console's "Print Project" command shows it as dialog 10, titled UI text 594
    (`ZshowForProject`). One instance for the run (`ZgetInstance`), deleted by the dialog sweep; the
    format and save-mode choices last as long as it does. Message thread only. */
class ZConsoleProjectPrintDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleProjectPrintDialog, ZConsoleDialogSlot::consoleProjectPrint>
{
public:
    static constexpr int dialogWidth = 700;
    static constexpr int dialogHeight = 580;
    static constexpr int okCode = 1;
    static constexpr int closeCode = 0;
    static constexpr int dialogId = 10;
    static constexpr int titleTextId = 594;

    /** With a project: the exporter and the project go to the page and the dialog is shown as
        dialog 10. Without one nothing happens. */
    static void ZshowForProject(ZProjectContainer* project, std::unique_ptr<ZProjectDrawingExporter> exporter);

    /** The page's drawings go before the dialog does. */
    static void ZclearScreenForSweep();

    ZConsoleProjectPrintDialog();
    ~ZConsoleProjectPrintDialog() override;

    void ZsetProject(ZProjectContainer* project);
    ZConsoleProjectPrintScreen& page() const noexcept;

    /** A dialog taken out of its window forgets the drawings: they belong to the project, which
        may be closed before the dialog is shown again. */
    void parentHierarchyChanged() override;

protected:
    bool zcommitOnOk() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleProjectPrintDialog)
};
