#pragma once

#include "gui/ZGUIConnectivityComponent.h"

/** The block of an equipment item in the system view: grey with a black outline, white point
    labels and the picture its system-component definition names, and a short menu (copy, delete,
    move to top or back) outside operate mode. Message thread only. */
class ZGUISystemComponent : public ZGUIModuleConnectivityComponent
{
public:
    static constexpr juce::uint32 fillColour = 0xFF808080;
    static constexpr juce::uint32 borderColour = 0xFF000000;
    static constexpr int minimumBlockWidth = 80;
    static constexpr int minimumBlockHeight = 60;
    static constexpr int maximumBlockWidth = 300;
    static constexpr int maximumBlockHeight = 500;

    enum PopupItem
    {
        deleteItem = 40,
        copyItem = 41,
        moveToTopItem = 42,
        moveToBackItem = 43
    };

    explicit ZGUISystemComponent(ZComponent* model);
    ~ZGUISystemComponent() override;

    /** The connectivity block's initialisation, then the definition's picture as the icon (a
        missing definition or picture leaves the icon as it was) and the fixed colours. */
    void ZobjectInitialize() override;

    /** The connectivity block's values; the outline stays the block's own black. */
    void ZobtainDataFromModel() override;

    /** Copy, Delete, Move to Top and Move to Back when interactive and not in operate mode;
        always true. */
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** The picture the definition of the model names; empty without one. */
    static juce::Image ZloadDefinitionImage(const ZComponent* model);

protected:
    juce::Colour zinitialLabelColour() const override { return juce::Colours::white; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUISystemComponent)
};
