#pragma once

#include <juce_core/juce_core.h>

/** The embedded default of "SystemDevice.xml": the program's own device record (DEVICE id 101,
    model "TOLVEN_CONSOLE", MAC 00:00:00:00:00:65), read when the file is missing and to restore
    the model name. Its text lives here until the named resource "SystemDevice_xml" is embedded;
    this is the one place that will then look the resource up. Any thread. */
juce::String ZgetDefaultSystemDeviceXML();
