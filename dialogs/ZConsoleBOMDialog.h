#pragma once

#include "dialogs/ZConsoleBOMScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZProjectContainer;

/** The open project's bill of materials: the page in a scroll window above "Ok" (code 1; the
    close button gives 0).

    The console's bill-of-materials command shows it as dialog 9, titled UI text 554
    (`ZshowForProject`). One instance for the run (`ZgetInstance`), deleted by the dialog sweep,
    which resets the page first. Message thread only. */
class ZConsoleBOMDialog final : public ZScrolledScreenDialog,
                                public ZDialogSingleton<ZConsoleBOMDialog, ZConsoleDialogSlot::consoleBOM>
{
public:
    static constexpr int dialogWidth = 900;
    static constexpr int dialogHeight = 580;
    static constexpr int okCode = 1;
    static constexpr int closeCode = 0;
    static constexpr int dialogId = 9;
    static constexpr int titleTextId = 554;

    /** With a project: the exporter and the project go to the page and the dialog is shown as
        dialog 9. Without one nothing happens. */
    static void ZshowForProject(ZProjectContainer* project, std::unique_ptr<ZBOMExporter> exporter);

    static void ZclearScreenForSweep();

    ZConsoleBOMDialog();
    ~ZConsoleBOMDialog() override;

    void ZsetProject(ZProjectContainer* project);
    void Zreset();
    ZConsoleBOMScreen& page() const noexcept;

    void resized() override;
    /** A dialog taken out of its window lets go of the project, which may be closed meanwhile. */
    void parentHierarchyChanged() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleBOMDialog)
};
