#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"

#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZObjectDisposal.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// The Dante pages leave this much of a dialog 504 pixels wide or wider.
constexpr int dantePageWidthMargin = 20;
} // namespace

ZDanteDeviceSetupDialog::ZDanteDeviceSetupDialog() : ZSetupTabbedDialog(dantePageWidthMargin)
{
    pages = zaddDantePages();
    // Nothing is shown yet, so the first tab becoming current attaches nothing.
    zaddDanteTabs(pages);
    zfinishConstruction();
}

ZDanteDeviceSetupDialog::~ZDanteDeviceSetupDialog()
{
    ZdetachDevice();
    zdeletePages();
}

void ZDanteDeviceSetupDialog::ZopenForDanteDevice(ZDanteConnectionDetailDevice* detail)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetDanteDevice(detail);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, true, 0);
}

ZDanteConnectionDetailDevice* ZDanteDeviceSetupDialog::ZgetShownDetail() const noexcept
{
    return externalDetail != nullptr ? externalDetail : ownDetail.get();
}

void ZDanteDeviceSetupDialog::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    // The page lets go of the previous object before that object is disposed of.
    ZdetachDevice();
    if (newDevice == nullptr)
        return;
    ownDetail = ZBaseObject::ZcreateObjectAs<ZDanteConnectionDetailDevice>(ZDanteConnectionDetailDevice::definitionId,
                                                                           nullptr, newDevice);
    if (ownDetail == nullptr)
        return;
    device = newDevice;
    zwatchDevice(newDevice);
    zattachTab(getCurrentTabIndex());
}

void ZDanteDeviceSetupDialog::ZsetDanteDevice(ZDanteConnectionDetailDevice* detail)
{
    ZASSERT_MESSAGE_THREAD();
    ZdetachDevice();
    if (detail == nullptr)
        return;
    watchExternal(detail);
    zattachTab(getCurrentTabIndex());
}

void ZDanteDeviceSetupDialog::zattachPage(int tab)
{
    if (auto* shown = ZgetShownDetail(); shown != nullptr && tab >= 0 && tab < numTabs)
        pages[(size_t) tab]->ZsetDanteDevice(shown, true);
}

void ZDanteDeviceSetupDialog::zdetachPage(int tab)
{
    if (tab >= 0 && tab < numTabs)
        pages[(size_t) tab]->ZdetachDevice();
}

void ZDanteDeviceSetupDialog::zforgetDevice()
{
    watchExternal(nullptr);
    device = nullptr;
    if (ownDetail != nullptr)
        ZdisposeObject(std::unique_ptr<ZBaseObject>(ownDetail.release()));
}

void ZDanteDeviceSetupDialog::watchExternal(ZDanteConnectionDetailDevice* detail)
{
    if (watchedExternal != nullptr)
        watchedExternal->ZremoveListener(this);
    externalDetail = detail;
    watchedExternal = detail;
    if (watchedExternal != nullptr)
        watchedExternal->ZaddListener(this);
}

void ZDanteDeviceSetupDialog::ZcomponentDestroyed(ZComponent& component)
{
    if (watchedExternal == nullptr || &component != watchedExternal)
        return;
    // Only the plain component part is left: the pages that watch it let go through the same
    // notice, and nothing here may reach the object's Dante parts.
    for (auto* page : pages)
        page->ZcomponentDestroyed(component);
    watchedExternal->ZremoveListener(this);
    watchedExternal = nullptr;
    externalDetail = nullptr;
    ZdetachDevice();
}
