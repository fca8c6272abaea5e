#include "dialogs/protocolbuilder/ZConsole3rdPartyBuilderDialog.h"

#include "definitions/ZGenericProtocolDefinition.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolDetailScreen.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolListScreen.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "platform/ZThreadCheck.h"

ZConsole3rdPartyBuilderDialog::ZConsole3rdPartyBuilderDialog()
    : listScreen(std::make_unique<ZConsole3rdPartyProtocolListScreen>()),
      deviceScreen(std::make_unique<ZConsole3rdPartyDeviceListScreen>()),
      detailScreen(std::make_unique<ZConsole3rdPartyProtocolDetailScreen>()),
      listWindow(std::make_unique<ZScrollWindow>()), deviceWindow(std::make_unique<ZScrollWindow>()),
      detailWindow(std::make_unique<ZScrollWindow>())
{
    setComponentID("ZConsole3rdPartyBuilderDialog");
    listWindow->setViewedComponent(listScreen.get(), false);
    deviceWindow->setViewedComponent(deviceScreen.get(), false);
    detailWindow->setViewedComponent(detailScreen.get(), false);
    for (auto* window : { listWindow.get(), deviceWindow.get(), detailWindow.get() })
    {
        window->setTopLeftPosition(2, 2);
        addChildComponent(*window);
    }
    listScreen->ZaddScreenListener(this);

    for (auto* button : { &closeButton, &cancelButton, &saveButton })
    {
        button->addListener(this);
        addChildComponent(*button);
    }
    setSize(dialogWidth, dialogHeight);
    listWindow->setVisible(true);
    closeButton.setVisible(true);
}

ZConsole3rdPartyBuilderDialog::~ZConsole3rdPartyBuilderDialog()
{
    listScreen->ZremoveScreenListener(this);
    // The windows show the screens without owning them: they go first.
    listWindow.reset();
    deviceWindow.reset();
    detailWindow.reset();
    listScreen.reset();
    deviceScreen.reset();
    detailScreen.reset();
}

void ZConsole3rdPartyBuilderDialog::ZshowBuilder()
{
    auto* dialog = ZgetInstance();
    dialog->zshowPage(listPage);
    ZshowModalDialog(dialog, "Protocol Builder", false, true, dialogId);
}

ZScrollWindow& ZConsole3rdPartyBuilderDialog::ZgetPageWindow(int page) const
{
    return page == detailPage ? *detailWindow : page == devicePage ? *deviceWindow : *listWindow;
}

//==============================================================================
void ZConsole3rdPartyBuilderDialog::ZscreenResult(int code)
{
    ZASSERT_MESSAGE_THREAD();
    switch (code)
    {
        case ZConsole3rdPartyProtocolListScreen::viewCode:
            chosen = listScreen->ZgetSelectedProtocol();
            workOnCopy = true;
            makeUniqueName = false;
            editable = false;
            break;
        case ZConsole3rdPartyProtocolListScreen::editCode:
            chosen = listScreen->ZgetSelectedProtocol();
            workOnCopy = true;
            makeUniqueName = chosen != nullptr && ! chosen->ZisCustom();
            editable = true;
            break;
        case ZConsole3rdPartyProtocolListScreen::newCode:
            newProtocol = std::make_unique<ZGenericProtocolDefinition>();
            newProtocol->ZsetCustom(true);
            newProtocol->ZsetID((int) (ZGenericProtocolDefinition::ZgetHighestCustomProtocolID() + 1));
            chosen = newProtocol.get();
            workOnCopy = false;
            makeUniqueName = true;
            editable = true;
            break;
        case backCode:
        case otherBackCode:
            chosen = nullptr;
            workOnCopy = false;
            makeUniqueName = false;
            zshowPage(listPage);
            return;
        default:
            return;
    }
    // A row beyond the list selects nothing: there is nothing to show.
    if (chosen == nullptr)
        return;
    zshowPage(detailPage);
}

void ZConsole3rdPartyBuilderDialog::zshowPage(int page)
{
    ZASSERT_MESSAGE_THREAD();
    if (page < listPage || page > detailPage)
        return;

    switch (currentPage)
    {
        case listPage:
            listWindow->setVisible(false);
            listScreen->ZclearProtocolList();
            closeButton.setVisible(false);
            break;
        case devicePage:
            deviceWindow->setVisible(false);
            closeButton.setVisible(false);
            break;
        default:
            detailWindow->setVisible(false);
            detailScreen->ZclearProtocolDefinition();
            saveButton.setVisible(false);
            cancelButton.setVisible(false);
            break;
    }

    currentPage = page;
    switch (page)
    {
        case listPage:
            listWindow->setVisible(true);
            listScreen->ZrefreshProtocolList();
            closeButton.setVisible(true);
            break;
        case devicePage:
            deviceWindow->setVisible(true);
            closeButton.setVisible(true);
            break;
        default:
            detailWindow->setVisible(true);
            if (newProtocol != nullptr && chosen == newProtocol.get())
                detailScreen->ZsetProtocolDefinition(std::move(newProtocol), editable, makeUniqueName);
            else
                detailScreen->ZsetProtocolDefinition(chosen, editable, makeUniqueName);
            detailWindow->setViewPosition(0, 0);
            // A protocol that is only looked at has nothing to save.
            saveButton.setVisible(editable);
            cancelButton.setVisible(true);
            break;
    }
    newProtocol.reset();
    resized();
}

//==============================================================================
void ZConsole3rdPartyBuilderDialog::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    // A failed save has told the user why; the page stays so the protocol can be mended or saved
    // again.
    const bool saving = button == &saveButton && detailScreen != nullptr;
    if (saving && ! detailScreen->ZsaveProtocolDefinition())
        return;
    const int code = button == &closeButton || saving ? closeCode : cancelCode;
    letGoOfTheLibrary();
    ZcloseDialog(code);
}

void ZConsole3rdPartyBuilderDialog::ZwindowCloseRequested()
{
    letGoOfTheLibrary();
}

void ZConsole3rdPartyBuilderDialog::letGoOfTheLibrary()
{
    // A closed dialog keeps no pointer into the library, which may change before the next show;
    // that show fills the list again.
    listScreen->ZclearProtocolList();
    detailScreen->ZclearProtocolDefinition();
    chosen = nullptr;
    newProtocol.reset();
}

void ZConsole3rdPartyBuilderDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::PanelSetup::dialogBackground));
}

void ZConsole3rdPartyBuilderDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    for (auto* window : { listWindow.get(), deviceWindow.get(), detailWindow.get() })
        window->setSize(w - 4, h - 54);
    listScreen->setSize(w - 24, h - 74);
    closeButton.setBounds((w - 74) / 2, h - 39, 70, 30);
    saveButton.setBounds((w - 4) / 2 - 100, h - 39, 70, 30);
    cancelButton.setBounds((w - 4) / 2 + 30, h - 39, 70, 30);
}
