#pragma once

#include "gui/controls/ZGUIControlComponent.h"

class ZControlTouchPanelLEDComponent;

/** The view of one priority slot of a touch panel's LED: a rectangle in the colour of the physical
    LED it stands for, with the slot's label. An empty slot is grey with a grey outline and reads
    "Priority : " and its number; in design mode it takes one toggle or momentary button dropped
    onto it (the button's parameter drives the LED), after which it shows its colour with a black
    outline and the parameter's description. "Clear Control" empties it again. Message thread
    only. */
class ZGUIControlTouchPanelLEDComponent : public ZGUIControlComponent
{
public:
    /** The popup item that empties the slot. */
    static constexpr int clearControlItem = 90;
    static constexpr juce::uint32 emptyColour = 0xFFD3D3D3;
    static constexpr juce::uint32 emptyOutline = 0xFF808080;
    static constexpr juce::uint32 boundOutline = 0xFF000000;
    static constexpr float labelFontHeight = 12.0f;

    explicit ZGUIControlTouchPanelLEDComponent(ZComponent* model);
    ~ZGUIControlTouchPanelLEDComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** Exactly one dragged control view, of a toggle or momentary button, onto a slot that holds no
        parameter yet. */
    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;

    /** Takes the button's parameter (and, for a generic button, its range); the label becomes the
        parameter's description. */
    bool ZcontrolDropped(const ZDragAndDropData* data) override;

    void paint(juce::Graphics& g) override;

    /** The colour the slot is filled with: grey while empty, else its LED colour; an index the
        colour table does not hold paints black. */
    juce::Colour ZgetFillColour() const;

private:
    ZControlTouchPanelLEDComponent* ledModel() const;
    /** The model of the one dragged button view that may be dropped here, or null. */
    ZControlBaseComponent* droppableButton(const ZDragAndDropData* data) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlTouchPanelLEDComponent)
};
