#include "gui/controls/ZGUIControlZWallComponent.h"

#include "app/ZAlerts.h"
#include "app/ZImageDecoding.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/detail/ZPlaceholderDrops.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZPanelBackgroundImage.h"
#include "model/ZProjectPreset.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlZWallControlComponent.h"
#include "text/ZTextLookup.h"

namespace
{
using Wall = ZControlZWallControlComponent;

constexpr int wallClearControlText = 283;
constexpr int imageNotFoundMessage = 80;
constexpr int imageTooLargeMessage = 476;
constexpr int imageNotReadableMessage = 82;
constexpr int wallDesignMode = 0;
constexpr int labelTextRow = 33;
constexpr int wallDialOptionBox = 7;
constexpr float wallFontHeight = 18.0f;
constexpr float labelRenderFontHeight = 24.0f;

// The key's look on the panel.
constexpr juce::uint32 assignedFace = 0xFF98FB98;
constexpr juce::uint32 outline = 0xFF000000;
constexpr juce::uint32 sketchText = 0xFF808080;
constexpr juce::uint32 lightGrey = 0xFFD3D3D3;
constexpr juce::uint32 darkGrey = 0xFF555555;
constexpr juce::uint32 white = 0xFFFFFFFF;

/** A pixel counts as dark as the panel shows it: transparency over white, then the brightness. */
bool isDark(juce::Colour pixel)
{
    return juce::Colours::white.overlaidWith(pixel).getBrightness() < 0.5f;
}

void setBit(juce::MemoryBlock& bits, int column, int row)
{
    auto* bytes = static_cast<juce::uint8*>(bits.getData());
    bytes[row * ZGUIControlZWallComponent::labelBytesPerRow + column / 8] |= (juce::uint8)(0x80 >> (column % 8));
}

void fillRounded(juce::Graphics& g, juce::uint32 colour, int x, int y, int w, int h, float corner)
{
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), corner);
}

void sketchCaption(juce::Graphics& g, const char* text, int x, int y, int w, int h)
{
    // Squeezed rather than cut: "Momentary" is wider than its key at this height.
    g.setColour(juce::Colour(sketchText));
    g.drawFittedText(text, x, y, w, h, juce::Justification::centred, 1, 0.6f);
}
} // namespace

//==============================================================================
ZControlZWallControlComponent* ZGUIControlZWallComponent::wallModel() const
{
    return dynamic_cast<ZControlZWallControlComponent*>(ZgetControlModel());
}

bool ZGUIControlZWallComponent::ZisLabelPixelSet(const juce::MemoryBlock& block, int column, int row)
{
    if ((int) block.getSize() < labelBytes || column < 0 || column >= labelWidth || row < 0 || row >= labelHeight)
        return false;
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    return (bytes[row * labelBytesPerRow + column / 8] & (0x80 >> (column % 8))) != 0;
}

bool ZGUIControlZWallComponent::ZrenderLabelBitmap(const juce::String& text, juce::MemoryBlock& block)
{
    juce::Image image(juce::Image::ARGB, labelWidth, labelHeight, true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        g.setColour(juce::Colours::black);
        g.setFont(labelRenderFontHeight);
        g.drawFittedText(text, 0, 0, labelWidth, labelHeight, juce::Justification::centred, 1);
    }
    juce::MemoryBlock bits((size_t) labelBytes, true);
    for (int row = 0; row < labelHeight; ++row)
        for (int column = 0; column < labelWidth; ++column)
            if (isDark(image.getPixelAt(column, row)))
                setBit(bits, column, row);
    block = std::move(bits);
    return true;
}

bool ZGUIControlZWallComponent::ZloadLabelImage(const juce::String& fileName, juce::MemoryBlock& block,
                                                juce::String& errorText)
{
    // The reader would resolve an empty name to the working folder and name that instead.
    if (fileName.isEmpty())
    {
        errorText = ZgetMessageText(imageNotFoundMessage) + fileName;
        return false;
    }

    juce::MemoryBlock fileBytes;
    if (! ZPanelBackgroundImage::ZreadImageFile(fileName, fileBytes, errorText))
        return false;

    const auto picture = ZImageDecoding::ZdecodeImage(fileBytes, fileName);
    if (! picture.isValid())
    {
        errorText = ZgetMessageText(imageNotReadableMessage) + fileName;
        return false;
    }
    if (picture.getWidth() > labelWidth || picture.getHeight() > labelHeight)
    {
        errorText =
            ZgetMessageText(imageTooLargeMessage) + juce::String(labelWidth) + " X " + juce::String(labelHeight);
        return false;
    }

    const int left = (labelWidth - picture.getWidth()) / 2;
    const int top = (labelHeight - picture.getHeight()) / 2;
    juce::MemoryBlock bits((size_t) labelBytes, true);
    for (int row = 0; row < picture.getHeight(); ++row)
        for (int column = 0; column < picture.getWidth(); ++column)
            if (isDark(picture.getPixelAt(column, row)))
                setBit(bits, left + column, top + row);
    block = std::move(bits);
    return true;
}

//==============================================================================
void ZGUIControlZWallComponent::ZdrawWallLabel(juce::Graphics& g, int x, int y, int w, int h)
{
    const auto* wall = wallModel();
    if (wall == nullptr)
        return;
    const auto& picture = wall->ZgetImageData();
    if (wall->ZisLabelImage() && picture.getSize() > 0)
    {
        for (int row = 0; row < labelHeight; ++row)
            for (int column = 0; column < labelWidth; ++column)
                if (ZisLabelPixelSet(picture, column, row))
                    g.fillRect(column, row, 1, 1);
        return;
    }
    g.drawText(wall->ZgetWallLabel(), x + 5, y, w, h, juce::Justification::centredLeft, true);
}

void ZGUIControlZWallComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    const auto* wall = wallModel();
    if (wall == nullptr)
        return;
    g.setFont(wallFontHeight);

    const int w = getWidth();
    const int h = getHeight();
    const int y0 = h / 2;
    const int type = wall->ZgetActionType();
    if (type < Wall::toggleAction || type > Wall::momentaryAction)
    {
        g.setColour(juce::Colour(lightGrey));
        g.fillRect(g.getClipBounds());
        g.setColour(juce::Colour(sketchText));
        g.drawRoundedRectangle(juce::Rectangle<int>(1, 1, w - 2, h - 2).toFloat(), 2.0f, 3.0f);
        if (wall->ZisLabelImage() && wall->ZgetImageData().getSize() > 0)
            ZdrawWallLabel(g, 0, 0, w, h);
        else
            g.drawText(wall->ZgetWallLabel(), 0, 0, w, h, juce::Justification::centred, true);
        return;
    }

    g.fillAll(juce::Colour(assignedFace));
    g.setColour(juce::Colour(outline));
    g.drawRoundedRectangle(juce::Rectangle<int>(1, 1, w - 2, h - 2).toFloat(), 2.0f, 2.0f);
    ZdrawWallLabel(g, 0, 0, w - 10, h / 2);

    switch (type)
    {
        case Wall::toggleAction:
            fillRounded(g, lightGrey, 65, y0, 60, y0 - 2, 10.0f);
            fillRounded(g, white, 67, y0 + 2, 25, y0 - 6, 10.0f);
            sketchCaption(g, "On", 67, y0 + 2, 25, y0 - 6);
            sketchCaption(g, "Off", 95, y0 + 2, 30, y0 - 6);
            break;
        case Wall::actionButton:
            fillRounded(g, lightGrey, 65, y0, 60, y0 - 4, 10.0f);
            sketchCaption(g, "Action", 67, y0 + 2, 56, y0 - 8);
            break;
        case Wall::sliderAction:
            fillRounded(g, darkGrey, 10, y0, 174, y0 - 4, 1.0f);
            fillRounded(g, white, 12, y0 + 2, 120, y0 - 8, 1.0f);
            sketchCaption(g, "Slider", 12, y0 + 2, 120, y0 - 8);
            break;
        case Wall::selectionList:
            fillRounded(g, lightGrey, 65, y0, 60, y0 - 4, 10.0f);
            sketchCaption(g, "List", 67, y0 + 2, 56, y0 - 8);
            break;
        default:
            fillRounded(g, lightGrey, 55, y0, 80, y0 - 4, 10.0f);
            sketchCaption(g, "Momentary", 57, y0 + 2, 76, y0 - 8);
            break;
    }
}

//==============================================================================
bool ZGUIControlZWallComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || ! control->ZfillPropertyList(properties, editable, interactive))
        return false;
    auto* wall = wallModel();
    if (wall == nullptr)
        return true;

    const bool locked = ! editable || ! interactive;
    properties.ZsetProperty(useBitmapRow, locked, wall->ZisLabelImage());
    if (wall->ZisLabelImage())
    {
        // The picture's own rows stand for the text row while the key shows its picture.
        if (auto* slot = properties.ZgetSlot(labelTextRow))
            slot->Zreset();
        properties.ZsetProperty(bitmapLabelRow, locked, wall->ZgetWallLabel());
        properties.ZsetProperty(imageFileRow, locked, wall->ZgetImageName());
    }
    else
    {
        properties.ZsetProperty(labelTextRow, locked, wall->ZgetWallLabel());
    }
    return true;
}

bool ZGUIControlZWallComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return false;
    if (control->ZsetPropertyValue(propertyId, value))
    {
        repaint();
        return true;
    }
    auto* wall = wallModel();
    if (wall == nullptr)
        return false;

    switch (propertyId)
    {
        case useBitmapRow:
            return setUseBitmap(*wall, (bool) value);
        case bitmapLabelRow:
            return setBitmapLabel(*wall, value.toString());
        case imageFileRow:
            return setImageFile(*wall, value.toString());
        default:
            return false;
    }
}

bool ZGUIControlZWallComponent::setUseBitmap(ZControlZWallControlComponent& wall, bool flag)
{
    // The same value again changes nothing and marks nothing.
    if (flag == wall.ZisLabelImage())
        return false;
    // Marks the key modified, and its parent when that changed the key's flag.
    wall.ZsetLabelImage(flag);
    repaint();
    return true;
}

bool ZGUIControlZWallComponent::setBitmapLabel(ZControlZWallControlComponent& wall, const juce::String& text)
{
    if (! wall.ZcheckWallLabel(text))
        return false;
    juce::MemoryBlock picture;
    if (! ZrenderLabelBitmap(text, picture))
        return false;
    wall.ZsetImageData(picture);
    wall.ZsetWallLabel(text);
    repaint();
    return true;
}

bool ZGUIControlZWallComponent::setImageFile(ZControlZWallControlComponent& wall, const juce::String& name)
{
    if (name.isEmpty() && name != wall.ZgetImageName())
    {
        wall.ZsetImageData({});
    }
    else
    {
        juce::MemoryBlock picture;
        juce::String error;
        if (! ZloadLabelImage(name, picture, error))
        {
            ZwarnOkCancel(error);
            return false;
        }
        wall.ZsetImageData(picture);
    }
    wall.ZsetLabelImageName(name);
    repaint();
    return true;
}

//==============================================================================
bool ZGUIControlZWallComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() == wallDesignMode)
    {
        const auto* control = ZgetControlModel();
        menu.addSeparator();
        menu.addItem(clearControlItem, ZgetUIText(wallClearControlText),
                     control != nullptr && control->ZgetParameterCount() > 0, false);
        menu.addSeparator();
    }
    return ZGUIControlComponent::ZfillPopupMenu(menu);
}

void ZGUIControlZWallComponent::ZperformPopupAction(int itemId)
{
    auto* wall = wallModel();
    if (itemId != clearControlItem || wall == nullptr)
    {
        ZGUIControlComponent::ZperformPopupAction(itemId);
        return;
    }
    wall->ZclearParameterBinding();
    wall->ZsetWallLabel("Item " + juce::String((int) wall->ZgetControllerID() + 1));
    wall->ZsetActionType(Wall::noAction);
    wall->ZsetPropertyValue(Wall::advanceModeRow, false);
    wall->ZresetControlRange();
    repaint();
}

//==============================================================================
bool ZGUIControlZWallComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    auto* own = ZgetControlModel();
    if (own == nullptr || data == nullptr)
        return false;
    if (data->ZgetKind() == ZDragAndDropData::projectPreset)
        return ZPlaceholderDrops::ZgetDraggedPreset(data) != nullptr && own->ZgetParameterCount() == 0;
    const auto* dragged = ZPlaceholderDrops::ZgetDraggedViews(data);
    if (dragged == nullptr)
        return false;

    return ZPlaceholderDrops::ZsharesOneParameter(*own, *dragged, [](const ZControlBaseComponent&) { return true; });
}

bool ZGUIControlZWallComponent::dropPreset(ZControlBaseComponent& own, const ZDragAndDropData& data)
{
    const auto* preset = ZPlaceholderDrops::ZgetDraggedPreset(&data);
    if (preset == nullptr || ! ZPlaceholderDrops::ZbecomePresetRecall(own, *preset))
        return false;
    if (auto* wall = dynamic_cast<ZControlZWallControlComponent*>(&own))
        wall->ZsetActionType(Wall::actionButton);
    repaint();
    return true;
}

void ZGUIControlZWallComponent::takeBehaviourOf(ZControlZWallControlComponent& wall, ZControlBaseComponent& source)
{
    wall.ZsetOptionList({});
    const bool generic = source.ZgetKind() == ZControlBaseComponent::genericKind;
    if (generic)
    {
        wall.ZsetMaximum(source.ZgetMaxValue());
        wall.ZsetMinimum(source.ZgetMinValue());
        wall.ZsetStep(source.ZgetStep());
    }

    if (const auto* button = dynamic_cast<const ZControlButtonComponent*>(&source))
    {
        const bool toggles = ZPlaceholderDrops::ZisSwitchingButton(*button);
        wall.ZsetActionType(toggles ? Wall::toggleAction : Wall::actionButton);
        wall.ZsetValue(toggles ? Wall::noValue : source.ZgetValue());
    }
    else if (const auto* dial = dynamic_cast<const ZControlDialComponent*>(&source);
             dial != nullptr && dial->ZgetDialType() == wallDialOptionBox)
    {
        wall.ZsetActionType(Wall::selectionList);
        wall.ZsetValue(Wall::noValue);
        if (generic)
            wall.ZsetOptionList(dial->ZgetOptionLabel());
    }
    else
    {
        wall.ZsetActionType(Wall::sliderAction);
        wall.ZsetValue(Wall::noValue);
    }
    source.ZcloneDynamicDisplayNames(wall);
}

bool ZGUIControlZWallComponent::ZcontrolDropped(const ZDragAndDropData* data)
{
    auto* own = ZgetControlModel();
    if (own == nullptr || data == nullptr)
        return false;
    if (data->ZgetKind() == ZDragAndDropData::projectPreset)
        return dropPreset(*own, *data);

    const auto* dragged = ZPlaceholderDrops::ZgetDraggedViews(data);
    auto* wall = wallModel();
    if (dragged != nullptr && wall != nullptr && wall->ZgetParameterCount() == 0)
    {
        const auto views = dragged->ZgetViews();
        if (auto* source = views.isEmpty() ? nullptr : ZPlaceholderDrops::ZgetControlOf(views.getFirst()))
            takeBehaviourOf(*wall, *source);
    }
    return ZGUIControlComponent::ZcontrolDropped(data);
}
