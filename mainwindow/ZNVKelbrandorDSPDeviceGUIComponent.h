#pragma once

#include "mainwindow/ZNVDeviceGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;

/** The tile of a Kelbrandor DSP processor: the base tile with an "Open Device Configuration"
    button that opens the design the processor runs (or its control panel, when its model is
    panel-controlled) once the device is on line with its data read. The menu is the base one:
    these processors have no setup dialog. Message thread only. */
class ZNVKelbrandorDSPDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVKelbrandorDSPDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVKelbrandorDSPDeviceGUIComponent() override;

    /** Enables the button and sets its tooltip from the on-line flag and the data state. */
    virtual void ZrefreshControls();

    juce::TextButton& ZgetOpenConfigurationButton() noexcept { return openConfigurationButton; }

    void ZobtainDataFromModel() override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;

protected:
    void zafterStateNotice() override { ZrefreshControls(); }

private:
    juce::TextButton openConfigurationButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVKelbrandorDSPDeviceGUIComponent)
};
