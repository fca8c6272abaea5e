#pragma once

#include "mainwindow/ZDeviceGUIComponent.h"

/** The block of a Tolven control panel: mapping to a panel of its series on the network, and the
    association of its design with the project's Tolven processors, which then carry it along (a
    second choice of the same processor removes it again). A super user may also export the
    panel's universal control design. Message thread only. */
class ZTolvenControlDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    static constexpr int exportControlPanelItem = 61;
    static constexpr int noDeviceItem = 1000;
    static constexpr int firstAssociationItem = 2000001;

    using ZDeviceGUIComponent::ZDeviceGUIComponent;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

private:
    void collectAssociableDevices();
    void toggleAssociation(int index);
    void exportControlPanel();
};
