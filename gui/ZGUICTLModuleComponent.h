#pragma once

#include "gui/ZGUIConnectivityComponent.h"

/** The block of a control-logic block on a control schematic, and the base of the control IO and
    feedback blocks: filled by kind, with a short menu (Copy, Delete) and the reopening of an open
    parameter panel after the block's point or band counts changed. Message thread only. */
class ZGUICTLModuleComponent : public ZGUIModuleConnectivityComponent
{
public:
    static constexpr juce::uint32 blockColour = 0xFF8A8A8A;
    static constexpr juce::uint32 ioBlockColour = 0xFF008000;
    static constexpr float ioBlockAlpha = 0.7f;
    static constexpr juce::uint32 feedbackBlockColour = 0xFFA0A0FF;

    enum PopupItem
    {
        deleteItem = 40,
        copyItem = 41
    };

    explicit ZGUICTLModuleComponent(ZComponent* model);
    ~ZGUICTLModuleComponent() override;

    /** The module block's initialisation, then the fixed colours. */
    void ZobjectInitialize() override;

    /** The connectivity block's values; the colours stay the kind's. */
    void ZobtainDataFromModel() override;

    /** The model decides; counts and bands it accepted reopen an open parameter panel. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Copy and Delete when interactive; always true. */
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    virtual bool ZcanDelete() const { return true; }
    virtual bool ZcanCopy() const { return true; }

    void paint(juce::Graphics& g) override;

    /** The fill of a block by its model's kind. */
    static juce::Colour ZblockFill(const ZComponent* block);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUICTLModuleComponent)
};
