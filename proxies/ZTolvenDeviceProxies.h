#pragma once

#include "proxies/ZQuarvineDeviceProxies.h"

/** The proxy of a Tolven-line device: a Quarvine-family proxy that reads its family's fields from
    a Tolven identity and holds the device's Tolven definition once the device has identified
    itself. Built directly (no factory id) for a device under recovery; the subclasses are the
    kinds the project uploads to. */
class ZTolvenDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Sends "c" twice on a change: the physical device takes the first and ignores the second,
        which the network view of a remote device relies on. */
    bool ZsetOnlineFlag(bool isOnline) override;

    /** The device has reported its card configuration. */
    bool ZisCardReportKnown() const noexcept { return cardReportKnown.load(); }
    void ZsetCardReportKnown(bool known) noexcept { cardReportKnown = known; }

    /** The second mode value of the Tolven proxies, set back to 0 whenever the manager joins the
        service; nothing else reads it yet. */
    static int ZgetSecondModeValue() noexcept;
    static void ZsetSecondModeValue(int value) noexcept;

protected:
    const ZQuarvineFamilyDeviceID* zgetFamilyIdentity() const override;

private:
    std::atomic<bool> cardReportKnown { false };
};

class ZTolvenDSPDeviceProxy : public ZTolvenDeviceProxy, public ZDesignBuffer
{
public:
    static constexpr int definitionId = 300007;

    /** The items the push checks read before it sends a design. */
    static constexpr int itemSchedulerMaster = 697;
    static constexpr int itemControllerMaster = 698;
    static constexpr int itemSchedulerHash = 175;
    static constexpr int itemControllerHash = 176;

    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    bool ZisPasswordProtected() const { return ZhasDevicePassword(); }
    bool ZisLoggedIn() const { return ZisAccessGranted(); }

    /** 697: the device is the scheduler master (1) or not (0); 698: the controller master. 0 for
        another item. */
    int ZgetItemValue(int item) const;
    /** 175: the scheduler's hash text; 176: the controller's. Empty for another item. */
    juce::String ZgetItemText(int item) const;

    // Device files found by the last look at the device (a size above 0 counts as present).
    bool ZhasDiagnosticReport() const noexcept { return diagnosticReport.load(); }
    void ZsetDiagnosticReport(bool present) noexcept { diagnosticReport = present; }
    bool ZhasProjectBackup() const noexcept { return projectBackup.load(); }
    void ZsetProjectBackup(bool present) noexcept { projectBackup = present; }
    bool ZhasPanelDesign() const noexcept { return panelDesign.load(); }
    void ZsetPanelDesign(bool present) noexcept { panelDesign = present; }

private:
    std::atomic<bool> diagnosticReport { false }, projectBackup { false }, panelDesign { false };
};

class ZTolvenControlDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300009;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZtouchDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300011;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZwallDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300012;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZWPMertoDeviceProxy : public ZZwallDeviceProxy
{
public:
    static constexpr int definitionId = 300015;
    using ZZwallDeviceProxy::ZZwallDeviceProxy;
};

class ZTolvenZWPIODeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300013;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

/** A Tolven device reached by its address across networks rather than found by discovery. It is
    owned by the dialog that connects to it, not by a manager; its listeners learn through change
    messages when the device's answer has filled the identity. */
class ZTolvenWanDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300014;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};
