#pragma once

#include "gui/controls/ZGUIControlComponent.h"

class ZControlZWallControlComponent;

/** The view of one key of a ZWall wall panel. It draws the key as it will behave on the panel (an
    on/off switch, an action, a slider, a list, a momentary key, or the grey unassigned look) with
    its label, either as text or as the 128 x 24 one-bit label picture the panel's display shows.

    The property sheet edits the label and the label picture through this view: the picture is
    rendered from the label text or loaded from a picture file. A control view dropped onto an
    unassigned key gives it its parameter and behaviour; a project preset makes it an action that
    recalls the preset on all devices. Message thread only. */
class ZGUIControlZWallComponent : public ZGUIControlComponent
{
public:
    static constexpr int clearControlItem = 90;

    /** The label picture: 128 x 24 pixels, one bit each, 16 bytes a row from the top, the most
        significant bit leftmost, a set bit dark. */
    static constexpr int labelWidth = 128;
    static constexpr int labelHeight = 24;
    static constexpr int labelBytesPerRow = labelWidth / 8;
    static constexpr int labelBytes = labelBytesPerRow * labelHeight;

    /** The largest picture file a label is loaded from. */
    static constexpr juce::int64 maximumLabelFileSize = 2097152;

    enum LabelRow
    {
        useBitmapRow = 205,
        bitmapLabelRow = 206,
        imageFileRow = 207
    };

    using ZGUIControlComponent::ZGUIControlComponent;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;
    bool ZcontrolDropped(const ZDragAndDropData* data) override;
    void paint(juce::Graphics& g) override;

    /** The label picture from the top-left corner when the key shows one, else the label text
        in the area. */
    void ZdrawWallLabel(juce::Graphics& g, int x, int y, int w, int h);

    /** The label text rendered black on white, centred on one line, as the picture's 384 bytes. */
    static bool ZrenderLabelBitmap(const juce::String& text, juce::MemoryBlock& block);

    /** A picture file of at most 128 x 24 pixels, centred in the frame, as the picture's 384
        bytes. False with the warning text in `errorText` when the name is empty, the file cannot
        be read or decoded, is above 2 MB, or its picture is larger than the frame; `block` then
        stays as it was. */
    static bool ZloadLabelImage(const juce::String& fileName, juce::MemoryBlock& block, juce::String& errorText);

    /** Whether the label picture's pixel is set (dark). */
    static bool ZisLabelPixelSet(const juce::MemoryBlock& block, int column, int row);

private:
    ZControlZWallControlComponent* wallModel() const;
    bool setUseBitmap(ZControlZWallControlComponent& wall, bool flag);
    bool setBitmapLabel(ZControlZWallControlComponent& wall, const juce::String& text);
    bool setImageFile(ZControlZWallControlComponent& wall, const juce::String& name);
    bool dropPreset(ZControlBaseComponent& own, const ZDragAndDropData& data);
    void takeBehaviourOf(ZControlZWallControlComponent& wall, ZControlBaseComponent& source);
};
