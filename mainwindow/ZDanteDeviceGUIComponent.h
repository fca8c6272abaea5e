#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZDeviceGUIComponent.h"

/** The block of a Dante device of the project: the base block with, in its menu, the mapping to
    a Dante device on the network whose receive and transmit channel counts are the block's own,
    and the device's control IP address, entered in the IP mapping dialog. An address the dialog
    gives that is malformed or used by another device of the project is refused with a warning and
    the dialog comes back until the user enters a good one or cancels; closing the dialog or Escape
    applies nothing.

    The block waits for one dialog at a time and leaves the result listeners with the first result
    it hears, and on destruction. Message thread only. */
class ZDanteDeviceGUIComponent : public ZDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    static constexpr int controlIPItem = 999;
    static constexpr int noDeviceItem = 1000;
    static constexpr int ipMappingDialogId = 100;
    /** The point type of the Dante channels. */
    static constexpr int dantePointType = 2;

    using ZDeviceGUIComponent::ZDeviceGUIComponent;
    ~ZDanteDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    /** The device's count of Dante points of one direction (0 inputs, 1 outputs). */
    int ZgetDantePointCount(int direction) const;

    /** The entry of a found device: its name, " <" MAC ">" and " [OFF]" off line. */
    static juce::String ZmappingEntryText(const juce::String& name, const juce::String& mac, bool online);

    /** Whether the block waits for the IP mapping dialog. */
    bool ZisAwaitingIPDialog() const noexcept { return awaitingIPDialog; }

protected:
    /** Builds the mapping and control-IP sub-menus into the menu; false when there was none. */
    bool zaddDanteItems(juce::PopupMenu& menu);
    /** Handles the Dante items; false for every other item. */
    bool zperformDanteItem(int itemId);

private:
    void openIPDialog();
    void applyControlIP(const juce::String& text);

    bool awaitingIPDialog = false;
};
