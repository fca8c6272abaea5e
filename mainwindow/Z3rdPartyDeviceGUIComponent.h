#pragma once

#include "mainwindow/ZDeviceGUIComponent.h"

/** The block of another maker's device in the project: everything (menu, drawing, points) is the
    base block's; the class exists so that the device's view type names a block of its own. */
class Z3rdPartyDeviceGUIComponent : public ZDeviceGUIComponent
{
public:
    using ZDeviceGUIComponent::ZDeviceGUIComponent;
};
