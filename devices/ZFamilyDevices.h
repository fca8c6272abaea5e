#pragma once

#include "devices/ZTolvenBaseDevice.h"

#include <functional>

/** The base of the Quarvine family and the Tolven DSP line: the family's block size, and the
    maker's name from the model (the program's own maker only when the model is unknown). Its
    subclasses write their own elements. */
class ZQuarvineDevice : public ZTolvenBaseDevice
{
public:
    static constexpr int blockWidth = 250;
    static constexpr int blockHeight = 120;

    explicit ZQuarvineDevice(ZPhysicalDevice* physicalDevice = nullptr);

    juce::String ZgetManufacturerName() override;
};

/** A device of another maker driven through a generic protocol: a block with points, and the
    control panels its model's panel configuration file describes. */
class ZGenericDevice : public ZTolvenBaseDevice
{
public:
    explicit ZGenericDevice(ZPhysicalDevice* physicalDevice = nullptr);

    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    /** A generic device has no panel view of its own. */
    bool ZcreateObjectControlPanel(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& panels) override;
    int ZgetNetworkViewGUIObjectID() override { return defaultNetworkViewType; }

    /** The control panels of the model's panel configuration file: the definition's CHILD names a
        file in the application folder's "ThirdPartyControlScreen" folder, framed as XML_TYPE 4;
        every TOLVEN_PANEL element becomes a panel child. Answers the last panel added; null when
        there is none, the file is missing or of another type, or the name is no plain file name
        (definitions come from user and driver files: the name must not leave the folder). */
    ZBaseObject* ZcreateDefaultChild() override;
};

/** A placeholder device of another maker: points only. */
class Z3rdPartyDevice : public ZTolvenBaseDevice
{
public:
    explicit Z3rdPartyDevice(ZPhysicalDevice* physicalDevice = nullptr);

    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
};

/** Writes a device element: "\n<" and the tag, the card-connectivity body, what the extra step
    writes (when given; its false fails the write), "\n</", the tag, ">". */
bool ZwriteDeviceElement(ZTolvenBaseDevice& device, const juce::String& tag, juce::OutputStream& stream, int mode,
                         int contextA, int contextB, const std::function<bool()>& extra = {});
