#include "mainwindow/ZDeviceGUIComponent.h"

#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZTolvenBaseDevice.h"
#include "model/ZComponent.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"

ZDeviceGUIComponent::ZDeviceGUIComponent(ZComponent* model) : ZGUICardConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 70;
    zsetMinimumSize(100, 70);
    zsetMaximumSize(300, 800);
}

ZDeviceGUIComponent::~ZDeviceGUIComponent() = default;

ZBaseDevice* ZDeviceGUIComponent::ZgetDevice() const
{
    return dynamic_cast<ZBaseDevice*>(ZgetDataModel());
}

void ZDeviceGUIComponent::updateBottomMargin()
{
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    // Two address lines need a second row under the points.
    extraMinimumHeight = baseBottomMargin + (device->ZneedsConfigMap() && device->ZhasControlMap() ? 10 : 0);
}

void ZDeviceGUIComponent::applyBlockColours()
{
    zsetFill(juce::Colour(blockFillColour), false, juce::Colours::black);
    zsetTextAndBorderColour(ZgetTextColourValue(), juce::Colour(blockBorderColour));
    labelColour = juce::Colour(0xFF000000);
}

void ZDeviceGUIComponent::loadDeviceImage()
{
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    const auto name = device->ZgetDeviceImageName();
    int size = 0;
    const char* data = ZgetNamedResource(name.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
    {
        ZwriteLogString(ZLOG_WARNING, "ZDeviceGUIComponent::ZobjectInitialize : no device picture " + name);
        return;
    }
    if (const auto image = ZImageDecoding::ZdecodeImage(data, static_cast<std::size_t>(size), name); image.isValid())
        zsetIcon(image);
}

void ZDeviceGUIComponent::ZobjectInitialize()
{
    updateBottomMargin();
    ZGUICardConnectivityComponent::ZobjectInitialize();
    loadDeviceImage();
    applyBlockColours();
    markUnmapped = true;
}

void ZDeviceGUIComponent::ZobtainDataFromModel()
{
    updateBottomMargin();
    ZGUICardConnectivityComponent::ZobtainDataFromModel();
    applyBlockColours();
}

bool ZDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() != 1 && ZisInteractive())
        zaddEditingItems(menu, true, true);
    return true;
}

void ZDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (! zperformEditingItem(itemId))
        ZGUICardConnectivityComponent::ZperformPopupAction(itemId);
}

juce::String ZDeviceGUIComponent::ZformatMacAddress(const juce::MACAddress& mac)
{
    juce::StringArray pairs;
    for (int i = 0; i < 6; ++i)
        pairs.add(juce::String::toHexString(mac.getBytes()[i]).paddedLeft('0', 2).toUpperCase());
    return pairs.joinIntoString("-");
}

juce::String ZDeviceGUIComponent::ZgetMacLineText() const
{
    auto* device = ZgetDevice();
    if (device == nullptr || ! device->ZisMapped())
        return "Mac : Not Mapped";
    return "Mac : " + ZformatMacAddress(device->ZgetMappedDeviceMac());
}

juce::String ZDeviceGUIComponent::ZgetControlIPLineText() const
{
    auto* device = ZgetDevice();
    if (device == nullptr || ! device->ZhasMappedControlIP())
        return "Control IP : Not Defined";
    return "Control IP : " + device->ZgetMappedControlIP();
}

void ZDeviceGUIComponent::paint(juce::Graphics& g)
{
    auto* device = ZgetDevice();
    if (ZisMoving() || device == nullptr)
    {
        ZGUICardConnectivityComponent::paint(g);
        return;
    }

    const bool needsMapping = device->ZneedsConfigMap();
    const bool hasControlMap = device->ZhasControlMap();
    const bool mapped = device->ZisMapped();
    const bool hasControlIP = device->ZhasMappedControlIP();
    unmapped = needsMapping && ! mapped;

    if (markUnmapped && unmapped)
    {
        // Only this paint shows the grey: the block's own colour stays what the model says.
        const auto normal = ZgetFillColour();
        zsetFill(juce::Colour(unmappedFillColour).withMultipliedAlpha(unmappedFillOpacity), false,
                 juce::Colours::black);
        ZGUICardConnectivityComponent::paint(g);
        zsetFill(normal, false, juce::Colours::black);
    }
    else
    {
        ZGUICardConnectivityComponent::paint(g);
    }

    g.setFont(11.0f);
    int row = getHeight() - addressRowHeight;
    if (needsMapping)
    {
        g.setColour(juce::Colour(mapped ? addressColour : missingAddressColour));
        g.drawText(ZgetMacLineText(), 0, row, getWidth(), addressRowHeight, juce::Justification::centred, true);
        row -= secondAddressRowOffset;
    }
    if (hasControlMap)
    {
        g.setColour(juce::Colour(hasControlIP ? addressColour : missingAddressColour));
        g.drawText(ZgetControlIPLineText(), 0, row, getWidth(), addressRowHeight, juce::Justification::centred, true);
    }
}

int ZDeviceGUIComponent::zcollectFoundPhysicalDevices()
{
    foundPhysicalDevices.clearQuick();
    cardMatchFlags.clearQuick();
    auto* device = ZgetDevice();
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    if (device == nullptr || manager == nullptr)
        return 0;
    for (const auto& model : juce::StringArray::fromTokens(device->ZgetPhysicalModel(), ",", ""))
    {
        const auto name = model.trim();
        if (name.isEmpty())
            continue;
        juce::Array<juce::int64> ids;
        manager->ZfindPhysicalDevicesByModelName(name, ids);
        for (const auto id : ids)
            foundPhysicalDevices.addIfNotAlreadyThere(id);
    }
    return foundPhysicalDevices.size();
}

bool ZDeviceGUIComponent::zperformMappingItem(int itemId, const juce::String& logText)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId < firstFoundDeviceItem || itemId >= firstFoundDeviceItem + 1000000)
        return false;
    const int index = itemId - firstFoundDeviceItem;
    auto* device = ZgetDevice();
    if (device == nullptr || ! juce::isPositiveAndBelow(index, foundPhysicalDevices.size()))
    {
        ZwriteLogString(ZLOG_DEBUG, logText + juce::String(index));
        return true;
    }
    const auto id = foundPhysicalDevices.getUnchecked(index);
    if (device->ZgetMappedDeviceID64() == id)
        device->ZunmapPhysicalDevice();
    else if (! device->ZmapToPhysicalDevice(id))
        ZwriteLogString(ZLOG_WARNING, logText + juce::String(index) + " (device " + juce::String(id) + " is gone)");
    repaint();
    return true;
}

juce::String ZDeviceGUIComponent::ZseriesEntryText(const juce::String& name, const juce::String& model,
                                                   const juce::String& mac, bool online)
{
    return name + " (" + model + ") <" + mac + ">" + (online ? "" : " [OFF]");
}

int ZDeviceGUIComponent::zaddSeriesEntries(juce::PopupMenu& entries)
{
    foundPhysicalDevices.clearQuick();
    cardMatchFlags.clearQuick();
    auto* device = ZgetDevice();
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    if (device == nullptr || manager == nullptr)
        return 0;
    juce::StringArray models;
    if (auto* tolven = dynamic_cast<ZTolvenBaseDevice*>(device))
        models = tolven->ZgetSeriesModels();
    if (models.isEmpty())
        models.add(device->ZgetPhysicalModel());
    for (const auto& model : models)
        manager->ZfindPhysicalDevicesByModelName(model, foundPhysicalDevices);

    int added = 0;
    for (int i = 0; i < foundPhysicalDevices.size(); ++i)
    {
        const auto id = foundPhysicalDevices.getUnchecked(i);
        auto* physical = manager->ZgetPhysicalDevice(id);
        if (physical == nullptr)
            continue;
        const auto* proxy = physical->ZgetProxy();
        const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
        const auto mac =
            identity != nullptr ? ZformatMacAddress(juce::MACAddress(identity->ZgetMacAddress())) : juce::String();
        const bool online = proxy != nullptr ? proxy->ZisOnline() : physical->ZisOnline();
        entries.addItem(firstFoundDeviceItem + i,
                        ZseriesEntryText(physical->ZgetDeviceName(),
                                         identity != nullptr ? identity->ZgetModelName() : "", mac, online),
                        true, device->ZgetMappedDeviceID64() == id);
        ++added;
    }
    return added;
}
