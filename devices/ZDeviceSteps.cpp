#include "devices/ZDeviceSteps.h"

#include "app/ZLog.h"
#include "definitions/ZDragableDefinition.h"
#include "devices/ZBaseDevice.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBOMEntry.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZSystemIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr const char* unknownManufacturer = "Unknown";

/** A device's reported channel counts index its name arrays only this far. */
constexpr int maxDanteChannels = ZPhysicalDevice::danteChannelSlots;

int cappedChannelCount(int reported)
{
    return juce::jlimit(0, maxDanteChannels, reported);
}

ZSystemIO* asDantePoint(ZIO* point)
{
    auto* systemPoint = dynamic_cast<ZSystemIO*>(point);
    return systemPoint != nullptr && systemPoint->ZgetKind().pointType == ZSystemIO::networkAudioPointType ? systemPoint
                                                                                                           : nullptr;
}

/** Calls the action with the n-th network audio point of the list (n counting those points). */
template <typename Action>
void forEachDantePoint(const juce::Array<ZIO*>& points, Action&& action)
{
    int n = 0;
    for (auto* point : points)
        if (auto* dantePoint = asDantePoint(point))
            action(*dantePoint, n++);
}

/** The mapped physical device when the device is Dante-capable; null otherwise. */
ZPhysicalDevice* danteDevice(const ZBaseDevice& device)
{
    return device.ZisMappedDanteDevice() ? device.ZgetMappedPhysicalDevice() : nullptr;
}
} // namespace

//==============================================================================
void ZDeviceSteps::ZfillMakerRows(ZObjectPropertySet& properties, const ZDragableDefinition* model,
                                  const ZComponent& component)
{
    juce::String manufacturer = component.ZgetManufacturerText();
    juce::String description = component.ZgetModelText();
    bool readOnly = false;
    if (model != nullptr)
    {
        manufacturer = model->ZgetManufacturer();
        description = model->ZgetDescription();
        if (manufacturer == unknownManufacturer)
        {
            // A model of an unknown maker: the user names maker and model.
            if (component.ZgetManufacturerText().isNotEmpty())
                manufacturer = component.ZgetManufacturerText();
            if (component.ZgetModelText().isNotEmpty())
                description = component.ZgetModelText();
        }
        else
        {
            readOnly = true;
        }
    }
    properties.ZsetProperty(manufacturerRow, readOnly, manufacturer);
    properties.ZsetProperty(descriptionRow, readOnly, description);
}

void ZDeviceSteps::ZfillBOMTexts(ZBOMEntry& entry, const ZDragableDefinition* model, const ZComponent& component)
{
    const auto& ownModel = component.ZgetModelText();
    const auto& ownMaker = component.ZgetManufacturerText();
    if (model == nullptr)
    {
        entry.manufacturer = ownMaker;
        entry.model = ownModel;
        return;
    }
    entry.model = ownModel.isNotEmpty() ? ownModel : model->ZgetDescription();
    entry.manufacturer = ownMaker.isNotEmpty() ? ownMaker : model->ZgetManufacturer();
}

bool ZDeviceSteps::ZwriteOutlineAndPicture(ZNamedComponent& component, ZBaseDevice& device, juce::OutputStream& stream,
                                           juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                                           juce::uint32 colour)
{
    if (! component.ZNamedComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const int left = origin.x + component.ZgetX();
    const int top = origin.y - component.ZgetY();
    auto& image = ZgetDXFExportState().ZaddImage(device.ZgetDeviceImageName(), handleCounter);
    return ZwriteDXFImage(stream, handleCounter, component.ZgetWidth() - 4, image, left + 3, top - 19);
}

void ZDeviceSteps::ZsetChildrenModified(ZBaseContainer& children, bool flag)
{
    for (auto* child : children.ZgetChildren())
        if (auto* document = dynamic_cast<ZComponent*>(child))
            document->ZsetModifiedFlag(flag);
}

bool ZDeviceSteps::ZacceptsDanteOutputLabel(ZConnectivityComponent& component, ZIO* point, const juce::String& text,
                                            juce::String& message)
{
    if (point == nullptr || point->ZgetDirection() != ZIO::output
        || point->ZgetPointType() != ZSystemIO::networkAudioPointType)
        return true;

    if (text.isEmpty())
    {
        message = ZgetMessageText(224);
        return false;
    }
    for (auto* other : component.ZgetOutputPoints())
        if (other != point && other->ZgetPointType() == ZSystemIO::networkAudioPointType && other->ZgetLabel() == text)
        {
            message = ZgetMessageText(225) + text;
            return false;
        }
    return true;
}

bool ZDeviceSteps::ZcheckControlIPInUse(const ZBaseDevice& device, const juce::String& deviceName,
                                        const juce::String& ipText, juce::String& message)
{
    if (ipText != device.ZgetMappedControlIP())
        return false;
    message = ZgetMessageText(233) + ipText + ZgetMessageText(234) + deviceName + ZgetMessageText(235);
    return true;
}

bool ZDeviceSteps::ZmarkedIfChanged(ZComponent& component, bool changed)
{
    if (changed)
        component.ZmarkModified(true);
    return changed;
}

//==============================================================================
void ZDeviceSteps::ZsetDanteTransmitMute(const ZBaseDevice& device, const ZConnectivityComponent& component, bool mute)
{
    auto* physical = danteDevice(device);
    if (physical == nullptr)
        return;
    forEachDantePoint(component.ZgetOutputPoints(),
                      [&](ZSystemIO&, int n) { physical->ZconfigSetDeviceTransmitChannelMute(n, mute); });
}

void ZDeviceSteps::ZpushDanteNames(const ZBaseDevice& device, const ZConnectivityComponent& component,
                                   ZEmptyDanteName emptyNames)
{
    auto* physical = danteDevice(device);
    if (physical == nullptr)
        return;

    // Each network audio point's label goes to its channel where it differs from the device's
    // name; the channels the points do not reach are cleared up to the device's count.
    const auto pushNames = [emptyNames](const juce::Array<ZIO*>& points, const juce::StringArray& current,
                                        int channelCount, auto&& send, auto&& clear, auto&& alsoForPoint)
    {
        int reached = 0;
        forEachDantePoint(points,
                          [&](ZSystemIO& point, int n)
                          {
                              const auto label = point.ZgetLabel();
                              if (label != current[n] && (label.isNotEmpty() || emptyNames == ZEmptyDanteName::clears))
                                  send(n, label);
                              alsoForPoint(point, n);
                              reached = n + 1;
                          });
        for (int n = reached; n < cappedChannelCount(channelCount); ++n)
            clear(n);
    };

    pushNames(
        component.ZgetOutputPoints(), physical->ZgetDanteTransmitChannelNames(),
        physical->ZgetDanteTransmitChannelCount(),
        [&](int i, const juce::String& label) { physical->ZconfigSetDeviceTransmitChannelLabel(i, label); },
        [&](int i) { physical->ZconfigSetDeviceTransmitChannelLabel(i, {}); }, [](ZSystemIO&, int) {});

    pushNames(
        component.ZgetInputPoints(), physical->ZgetDanteReceiveChannelNames(), physical->ZgetDanteReceiveChannelCount(),
        [&](int j, const juce::String& label) { physical->ZconfigSetDeviceReceiveChannelName(j, label); },
        [&](int j) { physical->ZconfigClearDeviceReceiveChannel(j); },
        [&](ZSystemIO& point, int j)
        {
            juce::String deviceName, channelLabel;
            point.ZgetDanteSubscription(deviceName, channelLabel);
            if (deviceName.isNotEmpty())
                physical->ZconfigConnectDeviceReceiveChannel(j, deviceName, channelLabel);
            else
                physical->ZconfigClearDeviceReceiveChannel(j);
        });
}

void ZDeviceSteps::ZtakeDanteNames(const ZBaseDevice& device, ZConnectivityComponent& component, int& receiveCount,
                                   int& transmitCount, const char* ignoredLogText)
{
    auto* physical = danteDevice(device);
    if (physical == nullptr)
    {
        ZwriteLog(ZLOG_WARNING, ignoredLogText);
        return;
    }

    receiveCount = physical->ZgetDanteReceiveChannelCount();
    const int receiveLimit = cappedChannelCount(receiveCount);
    if (const auto names = physical->ZgetDanteReceiveChannelNames(); ! names.isEmpty())
        forEachDantePoint(component.ZgetInputPoints(),
                          [&](ZSystemIO& point, int)
                          {
                              const int index = point.ZgetDanteIndex();
                              if (index >= 0 && index < receiveLimit && index < names.size())
                                  point.ZsetPointLabel(names[index]);
                          });

    transmitCount = physical->ZgetDanteTransmitChannelCount();
    const int transmitLimit = cappedChannelCount(transmitCount);
    const auto names = physical->ZgetDanteTransmitChannelNames();
    const auto labels = physical->ZgetDanteTransmitChannelLabels();
    if (! names.isEmpty() && ! labels.isEmpty())
        forEachDantePoint(component.ZgetOutputPoints(),
                          [&](ZSystemIO& point, int)
                          {
                              const int index = point.ZgetDanteIndex();
                              if (index >= 0 && index < transmitLimit && index < names.size())
                                  point.ZsetPointLabel(labels[index].isNotEmpty() ? labels[index] : names[index]);
                          });
}
