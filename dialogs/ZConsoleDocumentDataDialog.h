#pragma once

#include "dialogs/ZConsoleDocumentDataScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZDocumentContainer;
class ZProjectContainer;

/** The descriptive texts of the project and of a document: the page in a scroll window above
    "Ok", which writes the changed texts and closes with 1, and "Cancel", which closes with 0 as
    the close button and Escape do and writes nothing.

    The console's "Set Project Information ..." command shows it for the project alone as dialog 6
    (`ZshowForProject`); the document editors ask for it with their document through the editors'
    dialog requests as dialog 1. One instance for the run (`ZgetInstance`), deleted by the dialog
    sweep. Message thread only. */
class ZConsoleDocumentDataDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleDocumentDataDialog, ZConsoleDialogSlot::consoleDocumentData>
{
public:
    static constexpr int dialogWidth = 630;
    static constexpr int dialogHeight = 490;
    static constexpr int okCode = 1;
    static constexpr int cancelResult = 0;
    static constexpr int consoleDialogId = 6;
    static constexpr int titleTextId = 105;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleDocumentDataScreen* ZgetScreen() noexcept;

    /** Sets the dialog up for the project alone and shows it as dialog 6. */
    static void ZshowForProject(ZProjectContainer* project);

    ZConsoleDocumentDataDialog();
    ~ZConsoleDocumentDataDialog() override;

    /** Stores both (either may be null) and fills the page from them. */
    void ZsetDocument(ZProjectContainer* project, ZDocumentContainer* document);

    ZConsoleDocumentDataScreen& page() const noexcept;

private:
    bool zcommitOnOk() override;

    ZProjectContainer* project = nullptr;
    ZDocumentContainer* document = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDocumentDataDialog)
};
