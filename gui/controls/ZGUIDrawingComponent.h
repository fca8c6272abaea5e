#pragma once

#include "gui/ZGUIDragableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZControlSelectThumb;
class ZDrawingComponent;

/** The view of one static drawing element of a control panel (shapes, labels, pictures, page
    buttons, the web-browser placeholder): what every drawing view shares on top of the dragable
    view.

    In design mode (0) a transparent cover lies over the element, so presses select and move it and
    a double click reaches zchildMouseDoubleClick; in operate mode (1) the cover is off. A selected
    element is tinted in both modes, and in operate mode also filled orange. The popup offers the
    editing items in an interactive design-mode display unless the element is NON_EDITABLE.

    The view does not own its model; it owns its two overlays, which stay allocated while removed
    from the children until the view goes. Without a model of the drawing class the overrides do
    nothing. Message thread only. */
class ZGUIDrawingComponent : public ZGUIDragableComponent
{
public:
    static constexpr int minimumElementSize = 10;
    static constexpr int maximumElementSize = 2000;

    explicit ZGUIDrawingComponent(ZComponent* model);
    ~ZGUIDrawingComponent() override;

    //==============================================================================
    /** Lays the design cover over a design-mode element, then reads the model and takes its bounds. */
    void ZattachGUI() override;

    /** A change of mode puts the design cover on (0) or takes it off (1); the same mode again does
        nothing. */
    void ZsetDisplayMode(int mode, bool interactive) override;
    void ZsetSelected(bool selected) override;

    /** The editing items, only in an interactive design-mode display and for an editable element;
        true whenever there is a drawing model. */
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** The overlay of a kind (ZControlSelectThumb::Kind 1 or 2) while it is allocated. */
    ZControlSelectThumb* ZgetOverlay(int kind) const noexcept;

    /** The model as a drawing element, or null. */
    ZDrawingComponent* ZgetDrawingModel() const;

protected:
    static constexpr int designMode = 0;
    static constexpr int operateMode = 1;

    /** The operate-mode fill of a selected element over the area being repainted. */
    void zpaintOperateSelection(juce::Graphics& g);

    /** The sizes of the two overlays follow the view. */
    void zresizeOverlays();

    /** Brings the shown overlays in front of children the view added after them. */
    void zraiseOverlays();

    /** Whether the colour is one of the two transparent colours a model names. */
    static bool zisTransparent(juce::Colour colour) noexcept
    {
        return colour.getARGB() == 0x00000000 || colour.getARGB() == 0x00FFFFFF;
    }

private:
    void showOverlay(std::unique_ptr<ZControlSelectThumb>& overlay, int kind);
    void hideOverlay(ZControlSelectThumb* overlay);

    std::unique_ptr<ZControlSelectThumb> designCover;
    std::unique_ptr<ZControlSelectThumb> selectionTint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingComponent)
};

/** The base of the passive drawing elements (rectangles, lines, ellipses, labels, pictures), apart
    from the page buttons and the web-browser placeholder; it adds nothing. */
class ZGUIDrawingInactiveComponent : public ZGUIDrawingComponent
{
public:
    using ZGUIDrawingComponent::ZGUIDrawingComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingInactiveComponent)
};
