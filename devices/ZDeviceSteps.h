#pragma once

#include <juce_graphics/juce_graphics.h>

class ZBaseContainer;
class ZBaseDevice;
struct ZBOMEntry;
class ZComponent;
class ZConnectivityComponent;
class ZDragableDefinition;
class ZIO;
class ZNamedComponent;
class ZObjectPropertySet;

/** The device behaviour that the card-based device base (ZTolvenBaseDevice) and the module-based
    console base (ZQuarvineBaseDevice) share. Each step takes the device's two halves: its
    system-view component (points, name, texts) and its project-device part (mapping, children).
    Both bases hand in themselves twice; the steps never keep either. Message thread only. */
namespace ZDeviceSteps
{
/** Property rows of the maker and the model's description. */
constexpr int manufacturerRow = 20;
constexpr int descriptionRow = 42;

/** Rows 20 and 42: the model's maker and description, read-only; for a model of the "Unknown"
    maker (or no model) the component's own texts, editable. */
void ZfillMakerRows(ZObjectPropertySet& properties, const ZDragableDefinition* model, const ZComponent& component);

/** The record's maker and description: with a model its description and maker, each replaced by
    the component's own text where that is set; without one the component's texts. */
void ZfillBOMTexts(ZBOMEntry& entry, const ZDragableDefinition* model, const ZComponent& component);

/** The outline with its caption, then the device picture (ZgetDeviceImageName) entered in the
    export's image list, 3 right of the left edge, 19 below the top edge, 4 narrower. */
bool ZwriteOutlineAndPicture(ZNamedComponent& component, ZBaseDevice& device, juce::OutputStream& stream,
                             juce::Point<int> origin, juce::Point<int> size, int& handleCounter, juce::uint32 colour);

/** Every child document of the device takes the modified flag (the component's own part is the
    caller's). */
void ZsetChildrenModified(ZBaseContainer& children, bool flag);

/** The label rule of Dante output points (network audio outputs): an empty label gives message
    224, one another such point shows already message 225 and the label. True when the label may be
    taken (or the point is no Dante output). */
bool ZacceptsDanteOutputLabel(ZConnectivityComponent& component, ZIO* point, const juce::String& text,
                              juce::String& message);

/** True when the text is the device's control IP; the message (233, the address, 234, the device's
    name, 235) names it. */
bool ZcheckControlIPInUse(const ZBaseDevice& device, const juce::String& deviceName, const juce::String& ipText,
                          juce::String& message);

/** A mapping change marks the component (and so the project) modified. Answers the change. */
bool ZmarkedIfChanged(ZComponent& component, bool changed);

/** The n-th network audio output point mutes or unmutes transmit channel n of a Dante-capable
    mapped device; nothing otherwise. */
void ZsetDanteTransmitMute(const ZBaseDevice& device, const ZConnectivityComponent& component, bool mute);

/** How a push treats a network audio point whose label is empty. */
enum class ZEmptyDanteName
{
    /** The channel takes the empty text: the device's name is cleared. */
    clears,
    /** Only a label that is set reaches the device: its name stays. */
    keeps
};

/** The design's Dante names and subscriptions to a Dante-capable mapped device (nothing
    otherwise): transmit labels and receive names where they differ from the device's, the
    subscription (or its clearing) of every receive channel, then the device's further channels
    cleared up to its counts. */
void ZpushDanteNames(const ZBaseDevice& device, const ZConnectivityComponent& component, ZEmptyDanteName emptyNames);

/** The Dante channel names of the mapped device into the labels of the network audio points whose
    Dante index it has (transmit: the label, else the name); the counts out. A device that is not
    Dante-capable logs `ignoredLogText` at level 2 and leaves points and counts alone. */
void ZtakeDanteNames(const ZBaseDevice& device, ZConnectivityComponent& component, int& receiveCount,
                     int& transmitCount, const char* ignoredLogText);
} // namespace ZDeviceSteps
