#include "mainwindow/ZZwallDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "devices/ZZwallDevice.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int zwallMapMenuText = 246;
constexpr int zwallNoDeviceText = 255;
constexpr int logoNotFoundMessage = 80;
constexpr int logoTooLargeFileMessage = 81;
constexpr int logoTooLargeImageMessage = 476;
constexpr const char* zwallMapLogText = "ZZwallDeviceGUIComponent->ZperformPopupAction Unable to map device : ";
} // namespace

bool ZZwallDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* device = ZgetDevice();
    if (ZgetDisplayMode() == 1)
        return true;
    if (device != nullptr && device->ZneedsConfigMap())
    {
        juce::PopupMenu mapMenu;
        zaddSeriesEntries(mapMenu);
        if (mapMenu.getNumItems() == 0)
            mapMenu.addItem(noDeviceItem, ZgetUIText(zwallNoDeviceText), false);
        menu.addSubMenu(ZgetUIText(zwallMapMenuText), mapMenu);
        menu.addSeparator();
    }
    return ZDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZZwallDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (itemId == noDeviceItem)
    {
        ZwriteLogString(ZLOG_DEBUG, "ZZwallDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
        return;
    }
    if (! zperformMappingItem(itemId, zwallMapLogText))
        ZDeviceGUIComponent::ZperformPopupAction(itemId);
}

bool ZZwallDeviceGUIComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDeviceGUIComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;
    if (auto* zwall = dynamic_cast<ZZwallDevice*>(ZgetDataModel()))
        properties.ZsetProperty(logoPropertyId, ! editable || ! secondFlag, zwall->ZgetLogo());
    return true;
}

bool ZZwallDeviceGUIComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    auto* zwall = dynamic_cast<ZZwallDevice*>(ZgetDataModel());
    if (propertyId != logoPropertyId || zwall == nullptr)
        return ZDeviceGUIComponent::ZsetPropertyValue(propertyId, value);

    const auto name = value.toString();
    if (name.isEmpty())
    {
        if (zwall->ZgetLogo().isNotEmpty() || zwall->ZgetLogoData().getSize() > 0)
        {
            zwall->ZsetLogoData({});
            zwall->ZsetLogo({});
        }
        repaint();
        return true;
    }
    juce::MemoryBlock bitmap;
    juce::String error;
    if (! ZconvertLogo(juce::File::isAbsolutePath(name) ? juce::File(name) : juce::File(), bitmap, error))
    {
        ZwarnOkCancel(error);
        return false;
    }
    zwall->ZsetLogoData(bitmap);
    zwall->ZsetLogo(name);
    repaint();
    return true;
}

bool ZZwallDeviceGUIComponent::ZconvertLogo(const juce::File& file, juce::MemoryBlock& bitmap, juce::String& error)
{
    if (file == juce::File() || ! file.existsAsFile())
    {
        error = ZgetMessageText(logoNotFoundMessage) + file.getFullPathName();
        return false;
    }
    const auto size = file.getSize();
    if (size > largestLogoFile)
    {
        error = ZgetMessageText(logoTooLargeFileMessage) + juce::String(size);
        return false;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
    {
        error = ZgetMessageText(logoNotFoundMessage) + file.getFullPathName();
        return false;
    }
    // A file that holds no picture is refused: an empty logo would replace the panel's one unseen.
    const auto image = ZImageDecoding::ZdecodeImage(bytes, file.getFullPathName());
    if (! image.isValid())
    {
        error = ZgetMessageText(logoNotFoundMessage) + file.getFullPathName();
        return false;
    }
    if (image.getWidth() > logoSide || image.getHeight() > logoSide)
    {
        error = ZgetMessageText(logoTooLargeImageMessage) + juce::String(logoSide) + " X " + juce::String(logoSide);
        return false;
    }
    bitmap.setSize(logoBytes, true);
    bitmap.fillWith(0);
    auto* out = static_cast<juce::uint8*>(bitmap.getData());
    const int left = (logoSide - image.getWidth()) / 2;
    const int top = (logoSide - image.getHeight()) / 2;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getBrightness() < 0.5f)
            {
                const int bit = (top + y) * logoSide + left + x;
                out[bit / 8] |= static_cast<juce::uint8>(0x80 >> (bit % 8));
            }
    return true;
}

juce::Rectangle<int> ZZwallDeviceGUIComponent::ZlogoArea(int width, int height)
{
    const int x = width < 143 ? 15 : (width - logoSide) / 2;
    const int w = width < 143 ? width - 30 : logoSide;
    const int h = height < 149 ? height - 36 : logoSide;
    return { x, 18, w, h };
}

void ZZwallDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZDeviceGUIComponent::paint(g);
    auto* zwall = dynamic_cast<ZZwallDevice*>(ZgetDataModel());
    if (zwall == nullptr || zwall->ZgetLogoData().getSize() < static_cast<size_t>(logoBytes))
        return;
    const int w = getWidth();
    const int h = getHeight();
    const auto area = ZlogoArea(w, h);
    g.setColour(ZgetFillColour());
    g.fillRect(area);
    g.setColour(juce::Colours::black);
    const auto* bits = static_cast<const juce::uint8*>(zwall->ZgetLogoData().getData());
    for (int row = 0; row < logoSide; ++row)
        for (int column = 0; column < logoSide; ++column)
        {
            const int bit = row * logoSide + column;
            const int px = area.getX() + column;
            const int py = area.getY() + row;
            if ((bits[bit / 8] & (0x80 >> (bit % 8))) != 0 && px < w - area.getX() && py < h - 18)
                g.fillRect(px, py, 1, 1);
        }
}
