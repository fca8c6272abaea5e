#pragma once

class ZPhysicalDevice;

/** The setup dialogs a found device can get. */
enum class ZDeviceSetupDialogKind
{
    /** The device has no setup dialog. */
    none,
    /** A device known only on the Dante network. */
    danteDevice,
    /** One of the maker's devices with its Dante module found. */
    deviceWithDante,
    /** One whose model declares Dante while no Dante module of it was found. */
    deviceForceDante,
    /** Every other device of the maker's own families. */
    device,
    /** A serial-to-IP bridge. */
    serialBridge
};

/** The dialog that suits the device, checked in this order: a Dante-only device, a device with a
    Dante part, a device whose model declares Dante, then any other device of the maker's families.
    Bridges get their own dialog; devices of the other families and null get none. */
ZDeviceSetupDialogKind ZchooseDeviceSetupDialog(const ZPhysicalDevice* device);

/** What "Device Setup..." of a device's tile does: the chosen dialog set to the device and shown in
    a resizable modal window that Escape closes, titled "Device Setup" ("Dante Device Setup" for a
    Dante-only device), no result wanted. Returns the dialog shown; with none, a log line says why.
    Message thread only. */
ZDeviceSetupDialogKind ZshowDeviceSetupDialog(ZPhysicalDevice* device);
