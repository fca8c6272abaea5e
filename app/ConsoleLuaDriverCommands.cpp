#include "app/Console.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZConsoleLuaDriverBuilderDialog.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZLuaEditorTitleBar.h"
#include "gui/ZModalDialogWindow.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZLuaDriverEditorPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

void Console::ZshowLuaDriverList()
{
    ZASSERT_MESSAGE_THREAD();
    auto* dialog = ZConsoleLuaDriverBuilderDialog::ZgetInstance();
    dialog->Zreset();
    awaitedDialog = luaDriverListDialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(ZConsoleLuaDriverBuilderDialog::titleTextId), true, false,
                     luaDriverListDialogId);
}

void Console::takeLuaDriverListResult()
{
    ZASSERT_MESSAGE_THREAD();
    int driverID = 0;
    bool isNew = false;
    const int action = ZConsoleLuaDriverBuilderDialog::ZgetInstance()->ZgetResult(driverID, isNew);
    if (action == ZConsoleLuaDriverBuilderDialog::editAction || action == ZConsoleLuaDriverBuilderDialog::copyAction
        || action == ZConsoleLuaDriverBuilderDialog::newAction)
    {
        if (ZopenLuaDriver(action, driverID))
        {
            ZshowLuaDriverView();
            return;
        }
    }
    // Drivers may have arrived or gone while the list was open.
    if (componentLibraryPanel != nullptr)
        componentLibraryPanel->ZgetLibrary().ZbuildLibraryTrees(true);
    ZshowNetworkView();
}

bool Console::ZopenLuaDriver(int mode, int driverID)
{
    ZASSERT_MESSAGE_THREAD();
    // A driver with unsaved changes is never replaced without its question.
    if (currentLuaDriver != nullptr && currentLuaDriver->ZisModified() && ! ZcloseLuaDriver())
        return false;

    const auto path = ZLuaDeviceDriverDefinition::ZgetCacheFilePath(driverID);
    auto container = ZBaseObject::ZcreateObjectAs<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId, nullptr);
    if (container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "Console->ZopenLuaDriver: Cannot create the Lua driver container");
        return false;
    }
    container->ZsetContainerSize(500, 500);

    bool showSave = true;
    switch (mode)
    {
        case ZConsoleLuaDriverBuilderDialog::editAction:
            if (! container->ZloadDriverXML(path))
            {
                ZwarnOkCancel(path + ZgetMessageText(449));
                return false;
            }
            showSave = false;
            break;
        case ZConsoleLuaDriverBuilderDialog::copyAction:
            if (! container->ZloadDriverXML(path))
            {
                ZwarnOkCancel(path + ZgetMessageText(449));
                return false;
            }
            // The highest custom id rises only when a driver is saved: two unsaved copies share it.
            container->ZsetDriverID((int) ZgetNextCustomLuaDriverID());
            container->ZgetDriverDefinition().ZsetCustom(true);
            container->ZresolveRenamedTexts();
            container->ZsetAuthorToCurrentUser();
            container->ZmarkModified(true);
            break;
        case ZConsoleLuaDriverBuilderDialog::newAction:
            container->ZsetDriverID((int) ZgetNextCustomLuaDriverID());
            if (container->ZcreateDefaultChild() == nullptr)
                ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZcreateDefaultChild: Error creating child panel");
            container->ZmarkModified(true);
            break;
        default:
            return false;
    }

    deleteLuaDriverAndPanel();
    auto panel = std::make_unique<ZLuaDriverEditorPanel>();
    panel->ZaddPanelListener(this);
    addAndMakeVisible(*panel);
    panel->ZsetTitle(container->ZgetDriverName());
    currentLuaDriver = std::move(container);
    luaDriverEditorPanel = std::move(panel);

    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    currentLuaDriver->ZcreateObjectEditor(nullptr, panelType, editors);
    luaDriverEditorPanel->ZsetEditors(editors, currentLuaDriver.get());
    if (auto* bar = luaDriverEditorPanel->ZgetTitleBar())
    {
        if (showSave)
            bar->ZshowButton(ZTitleBar::saveButton);
        else
            bar->ZhideButton(ZTitleBar::saveButton);
    }
    if (componentLibraryPanel != nullptr)
        componentLibraryPanel->ZsetCollapsed(false);
    if (propertyPanel != nullptr)
        propertyPanel->ZsetCollapsed(false);
    resized();
    return true;
}

bool Console::ZsaveLuaDriver()
{
    ZASSERT_MESSAGE_THREAD();
    if (currentLuaDriver == nullptr)
        return false;
    const int id = currentLuaDriver->ZgetDriverID();
    if (! currentLuaDriver->ZsaveDriverXML(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id))))
        return false;

    if (ZisCustomLuaDriverID(id))
    {
        ZraiseHighestCustomLuaDriverID(id);
        juce::String report;
        if (! ZDefinitionLibraryManager::Zget().ZloadLuaDriverFromCache(id, report))
            ZwriteLogString(ZLOG_ERROR, "Console->ZsaveLuaDriver: The saved driver did not load: " + report);
        libraryRebuildPending = true;
    }
    if (luaDriverEditorPanel != nullptr)
        if (auto* bar = luaDriverEditorPanel->ZgetTitleBar())
            bar->ZhideButton(ZTitleBar::saveButton);
    return true;
}

bool Console::ZcloseLuaDriver()
{
    ZASSERT_MESSAGE_THREAD();
    if (currentLuaDriver == nullptr)
    {
        ZwarnOkCancel(ZgetMessageText(433));
        return false;
    }
    if (currentLuaDriver->ZisModified()
        && ! ZsavedOrDroppedOnAsking(ZgetMessageText(435), [this] { return ZsaveLuaDriver(); }))
        return false;
    deleteLuaDriverAndPanel();
    ZshowNetworkView();
    return true;
}

void Console::deleteLuaDriverAndPanel()
{
    if (luaDriverEditorPanel != nullptr)
    {
        // A driver under test stops before its panel goes.
        luaDriverEditorPanel->ZstopTesting();
        luaDriverEditorPanel->ZremovePanelListener(this);
        removeChildComponent(luaDriverEditorPanel.get());
        luaDriverEditorPanel.reset();
    }
    currentLuaDriver.reset();
}

bool Console::luaDriverShutdownStep()
{
    if (luaDriverEditorPanel != nullptr && luaDriverEditorPanel->ZisOnline())
    {
        ZwarnOkCancel(ZgetMessageText(436));
        return false;
    }
    return currentLuaDriver == nullptr || ZcloseLuaDriver();
}
