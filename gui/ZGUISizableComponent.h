#pragma once

#include "gui/ZGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZSelectableDisplay;
class ZGUIThumb;
class ZSizableComponent;

/** A view placed on its editor's canvas at the rectangle its model stores: every block, widget and
    device view derives from it.

    The rectangle follows the model in both directions. The view never moves or resizes itself on
    the mouse: it sends the raw offsets to its listeners, and the editor applies the snapped,
    limited movement to the whole selection through ZbeginMove, ZsetComponentSizeAndPosition and
    ZendMove. While selected it shows four resize thumbs on the editor's canvas (not on itself, so
    that they may stick out of the view and stay in front of its neighbours).

    The popup menu is shown asynchronously; its answer reaches ZperformPopupAction only while the
    view still exists. Message thread only.
*/
class ZGUISizableComponent : public ZGUIComponent, public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int lowestMinimumSize = 10;
    static constexpr int defaultMaximumSize = 3000;
    static constexpr juce::uint32 defaultBorderColour = 0xFF2F4F4F;
    static constexpr juce::uint32 selectedOutlineColour = 0xFFFFA500;
    static constexpr juce::uint32 highlightedOutlineColour = 0xFFFF0000;

    /** A view with a model follows the model's position and size; one without has its own. */
    explicit ZGUISizableComponent(ZComponent* model);
    ~ZGUISizableComponent() override;

    //==============================================================================
    /** Reads the rectangle and colours; a size below the minimum is raised and written back to
        the model at once, so that model and view never disagree about what is on screen. */
    void ZobjectInitialize() override;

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

    /** The view's parent object seen as a model component, looked up once. */
    ZComponent* ZgetParentComponent() override;

    void ZsetSelected(bool selected) override;
    void ZsetHighlighted(bool highlighted) override;
    void ZsetMarked(bool marked) override;

    /** Widens the box the editor accumulates over its selection: the extent, and how far the
        selection may still grow (maximum - size) or must not shrink (minimum - size). */
    void ZgetBoundingBox(int& minX, int& minY, int& maxX, int& maxY, int& growWidth, int& growHeight, int& shrinkWidth,
                         int& shrinkHeight) override;

    /** Asks to be added to the selection when the area holds the view or, unless `containedOnly`,
        overlaps or touches it. */
    bool ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly) override;

    /** The area rule of ZselectIfInArea for any rectangle on the canvas. */
    static bool ZareaSelects(juce::Rectangle<int> bounds, int x1, int y1, int x2, int y2, bool containedOnly);

    void ZbeginMove() override;

    /** The model is marked modified only when the rectangle really changed, so that a click
        without a drag does not make the project ask to be saved. */
    void ZendMove() override;

    /** Deltas count from the rectangle at ZbeginMove; nothing happens unless `apply`. */
    void ZsetComponentSizeAndPosition(int dx, int dy, int dw, int dh, bool apply) override;

    /** Turns a thumb's press, drag and release into a move of the selection: which edges a corner
        thumb drags decides the signs of the deltas. */
    void ZperformThumbAction(int thumbKind, int action, double dx, double dy, int index) override;

    void ZupdateSizePositionToDataModel() override;
    void ZobtainDataFromModel() override;

    /** Mouse events that child components pass on (0 up, 1 down, 2 double click, 3 drag); the
        sizable view ignores them. */
    virtual void ZhandleChildMouseEvent(int kind, const juce::MouseEvent& event);

    //==============================================================================
    int ZgetComponentX();
    int ZgetComponentY();
    int ZgetComponentWidth();
    int ZgetComponentHeight();
    void ZsetComponentSize(int width, int height);
    void ZsetComponentPosition(int x, int y);

    /** Makes (true) or deletes (false) the four thumbs on the editor's canvas; nothing without an
        editor as parent object. */
    void ZshowResizeThumbs(bool show);
    void ZplaceResizeThumbs();

    /** The display whose canvas holds the view: its parent object, when that is a display. */
    ZSelectableDisplay* ZgetEditor() const;

    //==============================================================================
    juce::Rectangle<int> ZgetViewRectangle() const noexcept { return { x, y, width, height }; }
    juce::Rectangle<int> ZgetMoveStart() const noexcept { return moveStart; }
    bool ZisMoving() const noexcept { return moving; }
    bool ZfollowsModelPosition() const noexcept { return followsModelPosition; }
    bool ZfollowsModelSize() const noexcept { return followsModelSize; }
    int ZgetMinimumWidth() const noexcept { return minimumWidth; }
    int ZgetMinimumHeight() const noexcept { return minimumHeight; }
    juce::Colour ZgetFillColour() const noexcept { return fillColour; }
    juce::Colour ZgetBorderColourValue() const noexcept { return borderColour; }
    juce::Colour ZgetComponentColourValue() const noexcept { return componentColour; }
    juce::Colour ZgetTextColourValue() const noexcept { return textColour; }

    /** The thumb of a kind (0 to 3), null while there are none. */
    ZGUIThumb* ZgetResizeThumb(int kind) const;

    /** The colour a stored colour name stands for: the three exact transparent names and the empty
        text are transparent black, an unknown name the given default. */
    static juce::Colour ZcolourFromName(const juce::String& name, juce::Colour defaultColour);

    //==============================================================================
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

protected:
    /** The model as a sizable component, or null. */
    ZSizableComponent* zgetSizableModel() const;

    void zsetFollowsModel(bool position, bool size) noexcept
    {
        followsModelPosition = position;
        followsModelSize = size;
    }
    void zsetMinimumSize(int newMinimumWidth, int newMinimumHeight) noexcept
    {
        minimumWidth = newMinimumWidth;
        minimumHeight = newMinimumHeight;
    }
    void zsetMaximumSize(int newMaximumWidth, int newMaximumHeight) noexcept
    {
        maximumWidth = newMaximumWidth;
        maximumHeight = newMaximumHeight;
    }
    /** The name text and outline colours of kinds that fix their own instead of the model's. */
    void zsetTextAndBorderColour(juce::Colour text, juce::Colour border) noexcept
    {
        textColour = text;
        borderColour = border;
    }
    void zsetFill(juce::Colour fill, bool useGradient, juce::Colour gradientEnd)
    {
        fillColour = fill;
        gradient = useGradient;
        gradientEndColour = gradientEnd;
    }

    int baseMinimumWidth = lowestMinimumSize;
    int baseMinimumHeight = lowestMinimumSize;
    int extraMinimumHeight = 0;

    /** How far down subclasses have drawn; 0 at the start of every paint. */
    int paintCursor = 0;

private:
    void readColoursFromModel(const ZSizableComponent& model);
    void deleteResizeThumbs();
    void applyBounds();
    juce::Point<int> raisedToMinimum(int w, int h) const noexcept;

    bool followsModelPosition = false;
    bool followsModelSize = false;
    int x = 0;
    int y = 0;
    int width = lowestMinimumSize;
    int height = lowestMinimumSize;
    int minimumWidth = lowestMinimumSize;
    int minimumHeight = lowestMinimumSize;
    int maximumWidth = defaultMaximumSize;
    int maximumHeight = defaultMaximumSize;
    bool gradient = false;
    juce::Colour fillColour = juce::Colours::transparentBlack;
    juce::Colour gradientEndColour = juce::Colours::black;
    juce::Colour borderColour { defaultBorderColour };
    juce::Colour componentColour = juce::Colours::black;
    juce::Colour textColour = juce::Colours::white;
    bool moving = false;
    juce::Rectangle<int> moveStart;
    std::array<std::unique_ptr<ZGUIThumb>, 4> thumbs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUISizableComponent)
};
