#pragma once

#include "gui/ZGUIIOListener.h"
#include "gui/ZGUINamedComponent.h"

#include <memory>
#include <vector>

class ZConnectivityComponent;
class ZGUIIO;
class ZGUILink;

/** A block that can be linked: one point view per input and output point of its model (at most
    256 a side), laid out along the block's edges and labelled, kept in step with the model's points
    through every rebuild (a view stays with its point, so the links drawn at it stay too), and the
    place where link views ask about free routing lines and where the signal-loop path of a refused
    drop is found.

    The block is the ZGUIIOListener of its point views and passes their requests on to the displays
    that show the block. In-out points sit in the input list. Message thread only.
*/
class ZGUIConnectivityComponent : public ZGUINamedComponent, public ZGUIIOListener
{
public:
    static constexpr int maxPointViews = 256;
    static constexpr int routingSearchSteps = 32;
    static constexpr juce::uint32 markedBandColour = 0xFF808080;
    static constexpr juce::uint32 markedLabelColour = 0xFF00FF00;

    enum LayoutMode
    {
        noPoints = 0,
        topRow = 1,
        bottomRow = 2,
        leftColumn = 3,
        rightColumn = 4,
        matrix = 5
    };

    explicit ZGUIConnectivityComponent(ZComponent* model);
    ~ZGUIConnectivityComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZattachGUI() override;
    void ZdetachGUI() override;
    void ZrefreshGUI() override;
    void ZsetDisplayMode(int mode, bool interactive) override;
    void ZsetSelected(bool selected) override;
    bool ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly) override;
    void ZbeginMove() override;

    /** Also routes the attached links that now run through this block or their other end block
        afresh. */
    void ZendMove() override;
    void ZobtainDataFromModel() override;
    void ZdisconnectGUI() override;

    /** Brings the views of one side (0 inputs, 1 outputs, 2 in-out: inputs) in step with the
        model's `count` points: a view is reused for its own point, views of points that went are
        destroyed, missing ones made. False (logged) when the model's list has a hole. */
    bool zreConstructIOPoints(int direction, int count, bool& changed);

    /** Lays the points out; the links attached to them follow. */
    void resized() override;

    /** Only the links attached to this block's points follow a move; no other link is touched. */
    void moved() override;
    void ZupdateAttachedLinks();

    void paint(juce::Graphics& g) override;

    //==============================================================================
    void ZioGUIChanged() override;
    void ZioRequestPropertyRefresh() override;
    void ZioRequestDeSelect(ZGUIIO* point) override;
    void ZioRequestSelect(ZGUIIO* point) override;
    void ZioRequestMultipleSelect(ZGUIIO* point) override;
    void ZioRequestToggleSelect(ZGUIIO* point) override;
    void ZioForgetLink(ZGUILink* link) override;
    void ZioRequestDanteConnection(ZGUIComponent* view, int x, int y) override;
    void ZioRequestDanteLocate(ZGUIComponent* view, int x, int y, ZGUIIO*& found) override;

    //==============================================================================
    bool ZgetInputPointContainerPosition(int index, int& px, int& py);
    bool ZgetOutputPointContainerPosition(int index, int& px, int& py);
    bool ZgetInputPointContainerStartPosition(int index, int& px, int& py);
    bool ZgetOutputPointContainerStartPosition(int index, int& px, int& py);

    ZGUIIO* ZgetInputPoint(int index) const;
    ZGUIIO* ZgetOutputPoint(int index) const;

    /** Matrix blocks (point style 3) only: the point whose row or column holds the coordinate. */
    ZGUIIO* ZgetInputPointAt(int py) const;
    ZGUIIO* ZgetOutputPointAt(int px) const;

    bool ZconnectInputPoint(int index, ZGUILink* link);
    bool ZconnectInOutDestPoint(int index, ZGUILink* link);
    bool ZdisconnectOutputPoint(int index, ZGUILink* link);
    bool ZdisconnectInputPoint(int index, ZGUILink* link);
    bool ZdisconnectInOutSourcePoint(int index, ZGUILink* link);
    bool ZdisconnectInOutDestPoint(int index, ZGUILink* link);

    /** Puts the selected points of one side into the point drag, each with its distance from the
        first of them. */
    void ZgetSelectedIOPointInfo(int direction);

    bool ZreConnectGUIComponentLinks();

    /** False when linking from `source` to this block closes a signal loop (the model decides);
        the loop's links are then marked with `mark` (0 clears them). */
    bool ZcheckSignalLoopGUI(ZGUIConnectivityComponent* source, int mark, int token);

    int ZfindFreeRowBelow(int hint);
    int ZfindFreeRowAbove(int hint);
    int ZfindFreeColumnRight(int hint);
    int ZfindFreeColumnLeftOfInputs(int hint);
    bool ZisRowUsedAtOutputs(int value) const;
    bool ZisColumnUsedAtOutputs(int value) const;
    bool ZisRowUsedAtInputs(int value) const;
    bool ZisColumnUsedAtInputs(int value) const;

    //==============================================================================
    int ZgetNumInputs() const noexcept { return numInputs; }
    int ZgetNumOutputs() const noexcept { return numOutputs; }
    int ZgetNumInputPointViews() const noexcept { return static_cast<int>(inputPoints.size()); }
    int ZgetNumOutputPointViews() const noexcept { return static_cast<int>(outputPoints.size()); }
    int ZgetInputLayoutMode() const noexcept { return inputLayoutMode; }
    int ZgetOutputLayoutMode() const noexcept { return outputLayoutMode; }
    int ZgetPointStyle() const noexcept { return pointStyle; }
    int ZgetPointPitch() const noexcept { return pointStyle == 0 ? 10 : 13; }
    juce::Colour ZgetLabelColour() const noexcept { return labelColour; }

    void ZsetLayout(int inputMode, int outputMode, int inset, int startOffset, int style) noexcept;
    void ZsetMarkedCounts(int inputs, int outputs) noexcept;

protected:
    ZConnectivityComponent* zgetConnectivityModel() const;

    /** The label colour the kind of block starts with. */
    virtual juce::Colour zinitialLabelColour() const { return juce::Colours::white; }

    /** After the point views were made anew (and at every attach): card blocks rebuild their slot
        labels here. */
    virtual void zpointsRebuilt() {}

    /** Shows or hides the point views (and what a subclass places with them) during a move. */
    virtual void zshowPoints(bool show);

    std::vector<std::unique_ptr<ZGUIIO>>& zgetPoints(int direction) noexcept
    {
        return direction == 1 ? outputPoints : inputPoints;
    }

    int inputLayoutMode = leftColumn;
    int outputLayoutMode = rightColumn;
    int pointInset = 3;
    int pointStartOffset = 35;
    int pointStyle = 0;
    int markedInputCount = 0;
    int markedOutputCount = 0;
    int numInputs = 0;
    int numOutputs = 0;
    juce::Colour labelColour = juce::Colours::white;

private:
    std::unique_ptr<ZGUIIO> createPointView(ZBaseObject* point);
    void destroyPointView(std::unique_ptr<ZGUIIO> view);
    void destroyAllPointViews();
    void updateMinimumSize();
    juce::Point<int> firstPointSize() const;
    void layoutSide(std::vector<std::unique_ptr<ZGUIIO>>& points, int mode, bool inputs, int w, int h,
                    juce::Point<int> pointSize);
    void paintLabels(juce::Graphics& g, bool inputs, bool withBand, juce::Point<int> pointSize);
    bool searchLoop(ZGUIConnectivityComponent* target, int mark, int token);
    int searchFreeLine(int start, int step, bool (ZGUIConnectivityComponent::*taken)(int) const) const;
    ZGUIIO* pointOrLog(bool inputs, int index, const char* text, bool withCount) const;
    template <typename Call>
    void forEachPoint(Call&& call);
    /** Calls `onLeaving` with every link view that leaves the point and `onArriving` with every one
        that arrives at it. */
    template <typename Leaving, typename Arriving>
    static void forEachLinkOf(ZGUIIO& point, Leaving&& onLeaving, Arriving&& onArriving);
    static void updateLinkEnds(ZGUIIO& point);

    std::vector<std::unique_ptr<ZGUIIO>> inputPoints;
    std::vector<std::unique_ptr<ZGUIIO>> outputPoints;
    std::vector<ZGUIIO*> keptPoints;
    int loopToken = 0;
    bool reconstructing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIConnectivityComponent)
};

/** The block of a schematic module; only its label colour is its own. */
class ZGUIModuleConnectivityComponent : public ZGUIConnectivityComponent
{
public:
    using ZGUIConnectivityComponent::ZGUIConnectivityComponent;

protected:
    /** After the model took a new point or band count: when a listener shows the block's parameter
        panel, every listener is asked to open it again, so that the panel shows the new layout. */
    void zreopenOpenParameterPanel()
    {
        bool open = false;
        zcallGUIComponentListeners(
            [this, &open](ZGUIComponentListener& l)
            {
                bool shown = false;
                l.ZisParameterPanelOpen(this, shown);
                open = open || shown;
            });
        if (open)
            zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickHandler(this); });
    }
};
