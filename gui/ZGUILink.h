#pragma once

#include "gui/ZGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZBaseEditor;
class ZGUIConnectivityComponent;
class ZGUIIO;
class ZLink;

/** The view of one link between two points, in the least form that the point and block views need:
    it belongs to its source point view (its parent object), finds its destination point on the
    editor's canvas and attaches there, runs straight between the two anchors with one bend column,
    and can be drawn marked (a signal-loop path). Routing round blocks, bends the user moves and the
    link's own selection come with the full link view, which keeps this interface.

    The destination block may go before the link (a rebuild of its points): it is held weakly and
    every operation checks it. Message thread only.
*/
class ZGUILink : public ZGUIComponent, public juce::Component
{
public:
    static constexpr juce::uint32 lineColour = 0xFF000000;
    static constexpr juce::uint32 markedColour = 0xFFFF0000;
    static constexpr juce::uint32 selectedColour = 0xFFC6802F;

    explicit ZGUILink(ZComponent* model);
    ~ZGUILink() override;

    //==============================================================================
    bool ZtriggerContainerAutoSelectNewComponent(bool autoSelect) override;
    bool ZtriggerContainerMultiObjectUndo(bool open) override;
    void ZrequestSelect() override;
    void ZrequestToggleSelect() override;
    void ZnotifyGUIChanged() override;
    void ZrequestMultipleSelect() override;
    void ZrequestPropertyRefresh() override;
    void ZrequestDeSelect() override;
    void ZattachGUI() override;
    void ZdetachGUI() override;
    void ZrefreshGUI() override;

    /** Lets go of the destination end; the source point that owns the view deletes it. */
    void ZdisconnectGUI() override;

    /** The destination point is going and has already let go of the link: forget that end
        without calling back. */
    void ZforgetDestinationEnd() noexcept { destinationBlock = nullptr; }

    //==============================================================================
    /** Finds the destination point's block on the canvas and attaches there (input or in-out
        destination list, by that point's direction), then places the route. False when the link
        has no model, no source point or no destination view yet. */
    virtual bool ZreConnectGUILinks();

    /** The ends moved: the route follows. */
    virtual void ZupdateSourceEnd();
    virtual void ZupdateDestinationEnd();
    virtual void ZupdatePathPosition();

    virtual void ZsetSourceSelected(bool selected);
    virtual void ZsetDestinationSelected(bool selected);

    /** A mark other than 0 draws the link in the marked colour (the path of a signal loop). */
    void ZsetLinkHighlight(int mark);
    int ZgetLinkHighlight() const noexcept { return linkHighlight; }

    ZLink* ZgetLinkModel() const;
    ZGUIIO* ZgetSourcePoint() const;

    /** The block view the link arrives at, or null while it is not attached (or that view went). */
    ZGUIConnectivityComponent* ZgetDestinationBlock() const;

    /** The route on the canvas, source anchor first. */
    const juce::Array<juce::Point<int>>& ZgetRoutePoints() const noexcept { return route; }
    void ZsetRoutePoints(const juce::Array<juce::Point<int>>& points);

    void paint(juce::Graphics& g) override;
    bool hitTest(int, int) override { return false; }

private:
    ZBaseEditor* editor() const;
    void placeOnCanvas();

    juce::Component::SafePointer<juce::Component> destinationBlock;
    int destinationIndex = -1;
    bool destinationInOut = false;
    int linkHighlight = 0;
    bool sourceSelected = false;
    bool destinationSelected = false;
    juce::Array<juce::Point<int>> route;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUILink)
};
