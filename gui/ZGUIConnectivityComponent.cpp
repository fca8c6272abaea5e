#include "gui/ZGUIConnectivityComponent.h"

#include "app/ZLog.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUILink.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"

#include <array>
#include <list>
#include <vector>

namespace
{
int connectivityTrunc10(int value)
{
    return value / 10 * 10;
}

int connectivityExtent(int count, int mode, int pitch, int inset, int startOffset)
{
    int extent = (count + 1) * pitch;
    if (mode == ZGUIConnectivityComponent::leftColumn || mode == ZGUIConnectivityComponent::rightColumn)
        extent += startOffset;
    else if (mode == ZGUIConnectivityComponent::topRow || mode == ZGUIConnectivityComponent::bottomRow)
        extent += inset;
    return (extent + 9) / 10 * 10;
}

/** The label columns of the blocks drawn last, each as the image it paints: laying out and
    filling the glyphs of a block's point labels is most of its paint, and a canvas repaint draws
    the same labels again. At most `capacity` columns are kept (a screen's worth of blocks), so
    scrolling across a large canvas keeps no more. Message thread. */
class ZLabelColumnImages final : public juce::DeletedAtShutdown
{
public:
    ~ZLabelColumnImages() override { clearSingletonInstance(); }

    /** What a column shows: it is drawn again when any of it differs. */
    struct Key
    {
        juce::String font;
        std::array<int, 5> geometry {};
        juce::StringArray texts;
        std::vector<juce::uint32> colours;

        bool operator==(const Key& other) const
        {
            return geometry == other.geometry && colours == other.colours && texts == other.texts
                && font == other.font;
        }
    };

    struct Column
    {
        const void* owner = nullptr;
        bool inputs = false;
        Key key;
        juce::Image image;
    };

    /** The kept column of the owner's side, made the most recent; null when there is none. */
    Column* find(const void* owner, bool inputs)
    {
        for (auto it = columns.begin(); it != columns.end(); ++it)
            if (it->owner == owner && it->inputs == inputs)
            {
                columns.splice(columns.begin(), columns, it);
                return &columns.front();
            }
        return nullptr;
    }

    Column& keep(Column column)
    {
        columns.push_front(std::move(column));
        while (columns.size() > capacity)
            columns.pop_back();
        return columns.front();
    }

    void forget(const void* owner)
    {
        columns.remove_if([owner](const Column& column) { return column.owner == owner; });
    }

    static constexpr size_t capacity = 128;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(ZLabelColumnImages)

private:
    std::list<Column> columns; // the most recently drawn first
};

JUCE_IMPLEMENT_SINGLETON(ZLabelColumnImages)
} // namespace

ZGUIConnectivityComponent::ZGUIConnectivityComponent(ZComponent* model) : ZGUINamedComponent(model) {}

ZGUIConnectivityComponent::~ZGUIConnectivityComponent()
{
    if (auto* images = ZLabelColumnImages::getInstanceWithoutCreating())
        images->forget(this);
    // Point views first, each let go properly: their link views reach into other blocks and the
    // editor while they go.
    destroyAllPointViews();
}

ZConnectivityComponent* ZGUIConnectivityComponent::zgetConnectivityModel() const
{
    return dynamic_cast<ZConnectivityComponent*>(ZgetDataModel());
}

template <typename Call>
void ZGUIConnectivityComponent::forEachPoint(Call&& call)
{
    for (auto* points : { &inputPoints, &outputPoints })
        for (auto& point : *points)
            if (point != nullptr)
                call(*point);
}

template <typename Leaving, typename Arriving>
void ZGUIConnectivityComponent::forEachLinkOf(ZGUIIO& point, Leaving&& onLeaving, Arriving&& onArriving)
{
    for (int i = 0; i < point.ZgetNumOutputLinks(); ++i)
        onLeaving(*point.ZgetOutputLink(i));
    for (int i = 0; i < point.ZgetNumInOutSourceLinks(); ++i)
        onLeaving(*point.ZgetInOutSourceLink(i));
    if (auto* arriving = point.ZgetInputLink())
        onArriving(*arriving);
    for (auto* arriving : point.ZgetInOutDestLinks())
        onArriving(*arriving);
}

void ZGUIConnectivityComponent::updateLinkEnds(ZGUIIO& point)
{
    forEachLinkOf(
        point, [](ZGUILink& link) { link.ZupdateSourceEnd(); }, [](ZGUILink& link) { link.ZupdateDestinationEnd(); });
}

void ZGUIConnectivityComponent::ZsetLayout(int inputMode, int outputMode, int inset, int startOffset,
                                           int style) noexcept
{
    inputLayoutMode = inputMode;
    outputLayoutMode = outputMode;
    pointInset = inset;
    pointStartOffset = startOffset;
    pointStyle = style;
}

void ZGUIConnectivityComponent::ZsetMarkedCounts(int inputs, int outputs) noexcept
{
    markedInputCount = inputs;
    markedOutputCount = outputs;
}

//==============================================================================
std::unique_ptr<ZGUIIO> ZGUIConnectivityComponent::createPointView(ZBaseObject* point)
{
    if (point == nullptr || point->ZgetGUITypeID() == ZBaseObject::noneId)
        return nullptr;
    auto view = ZBaseObject::ZcreateObjectAs<ZGUIIO>(point->ZgetGUITypeID(), this, point);
    if (view == nullptr)
        return nullptr;
    view->ZsetOrientation(pointStyle);
    view->ZaddGUIIOListener(this);
    return view;
}

void ZGUIConnectivityComponent::destroyPointView(std::unique_ptr<ZGUIIO> view)
{
    if (view == nullptr)
        return;
    view->ZdetachGUI();
    view->ZdisconnectGUI();
    view->ZremoveGUIIOListener(this);
    if (view->getParentComponent() == this)
    {
        auto* raw = view.get();
        zcallGUIComponentListeners([raw](ZGUIComponentListener& l) { l.ZforgetIO(raw); });
        removeChildComponent(raw);
    }
}

void ZGUIConnectivityComponent::destroyAllPointViews()
{
    for (auto* points : { &inputPoints, &outputPoints })
    {
        auto old = std::move(*points);
        points->clear();
        for (auto& view : old)
            destroyPointView(std::move(view));
    }
}

void ZGUIConnectivityComponent::updateMinimumSize()
{
    const int pitch = ZgetPointPitch();
    const int inputExtent = connectivityExtent(numInputs, inputLayoutMode, pitch, pointInset, pointStartOffset);
    const int outputExtent = connectivityExtent(numOutputs, outputLayoutMode, pitch, pointInset, pointStartOffset);
    const auto isRow = [](int mode) { return mode == topRow || mode == bottomRow; };
    const auto isColumn = [](int mode) { return mode == leftColumn || mode == rightColumn; };

    int rows = 0;
    int columns = 0;
    if (isRow(inputLayoutMode))
        rows = std::max(rows, inputExtent);
    if (isRow(outputLayoutMode))
        rows = std::max(rows, outputExtent);
    if (isColumn(inputLayoutMode))
        columns = std::max(columns, inputExtent);
    if (isColumn(outputLayoutMode))
        columns = std::max(columns, outputExtent);
    zsetMinimumSize(std::max(baseMinimumWidth, rows), std::max(baseMinimumHeight, columns) + extraMinimumHeight);
}

void ZGUIConnectivityComponent::ZobjectInitialize()
{
    markedInputCount = 0;
    markedOutputCount = 0;
    destroyAllPointViews();

    auto* model = zgetConnectivityModel();
    numInputs = model != nullptr && inputLayoutMode != noPoints ? model->ZgetNumInputPoints() : 0;
    numOutputs = model != nullptr && outputLayoutMode != noPoints ? model->ZgetNumOutputPoints() : 0;
    if (model != nullptr)
    {
        for (int side = 0; side < 2; ++side)
        {
            const int count = std::min(side == 0 ? numInputs : numOutputs, maxPointViews);
            auto& points = zgetPoints(side);
            for (int i = 0; i < count; ++i)
            {
                auto* point = side == 0 ? model->ZgetInputPoint(i) : model->ZgetOutputPoint(i);
                auto view = createPointView(point);
                if (view == nullptr)
                    continue;
                if (static_cast<int>(points.size()) <= i)
                    points.resize(static_cast<size_t>(i) + 1);
                points[static_cast<size_t>(i)] = std::move(view);
            }
        }
    }
    updateMinimumSize();
    ZGUINamedComponent::ZobjectInitialize();
    labelColour = zinitialLabelColour();
}

void ZGUIConnectivityComponent::ZattachGUI()
{
    forEachPoint(
        [this](ZGUIIO& point)
        {
            if (point.getParentComponent() != this)
                addAndMakeVisible(point);
            point.toFront(false);
            point.ZattachGUI();
        });
    ZGUINamedComponent::ZattachGUI();
    zpointsRebuilt();
}

void ZGUIConnectivityComponent::ZdetachGUI()
{
    forEachPoint(
        [this](ZGUIIO& point)
        {
            point.ZdetachGUI();
            if (point.getParentComponent() == this)
            {
                zcallGUIComponentListeners([&point](ZGUIComponentListener& l) { l.ZforgetIO(&point); });
                removeChildComponent(&point);
            }
        });
    ZshowResizeThumbs(false);
}

void ZGUIConnectivityComponent::ZrefreshGUI()
{
    ZattachGUI();
    ZGUINamedComponent::ZrefreshGUI();
}

void ZGUIConnectivityComponent::ZsetDisplayMode(int mode, bool isInteractive)
{
    ZGUINamedComponent::ZsetDisplayMode(mode, isInteractive);
    forEachPoint([mode, isInteractive](ZGUIIO& point) { point.ZsetDisplayMode(mode, isInteractive); });
}

void ZGUIConnectivityComponent::ZsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != ZisSelected();
    ZGUINamedComponent::ZsetSelected(shouldBeSelected);
    if (! changed)
        return;
    forEachPoint(
        [this, shouldBeSelected](ZGUIIO& point)
        {
            zcallGUIComponentListeners(
                [&point, shouldBeSelected](ZGUIComponentListener& l)
                {
                    if (shouldBeSelected)
                        l.ZguiIOMultipleSelectRequestHandler(&point);
                    else
                        l.ZguiIODeSelectRequestHandler(&point);
                });
        });
}

bool ZGUIConnectivityComponent::ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly)
{
    const bool blockCounts = ZGUINamedComponent::ZselectIfInArea(x1, y1, x2, y2, containedOnly);
    const auto origin = getPosition();
    bool anyPoint = false;
    forEachPoint(
        [&](ZGUIIO& point)
        {
            if (blockCounts || ZareaSelects(point.getBounds() + origin, x1, y1, x2, y2, containedOnly))
            {
                anyPoint = true;
                zcallGUIComponentListeners([&point](ZGUIComponentListener& l)
                                           { l.ZguiIOMultipleSelectRequestHandler(&point); });
            }
        });
    // Links are selected by the points they leave.
    forEachPoint(
        [&](ZGUIIO& point)
        {
            if (point.ZgetDirection() != ZIO::input)
                point.ZselectIfInArea(x1, y1, x2, y2, containedOnly);
        });
    return blockCounts || anyPoint;
}

void ZGUIConnectivityComponent::zshowPoints(bool show)
{
    forEachPoint([show](ZGUIIO& point) { point.setVisible(show); });
}

void ZGUIConnectivityComponent::ZbeginMove()
{
    ZGUINamedComponent::ZbeginMove();
    zshowPoints(false);
}

void ZGUIConnectivityComponent::ZendMove()
{
    ZGUINamedComponent::ZendMove();
    zshowPoints(true);
    const auto reroute = [](ZGUILink& link) { link.ZrouteAroundEndBlocks(); };
    forEachPoint([&reroute](ZGUIIO& point) { forEachLinkOf(point, reroute, reroute); });
}

void ZGUIConnectivityComponent::ZobtainDataFromModel()
{
    auto* model = zgetConnectivityModel();
    if (model == nullptr || reconstructing)
    {
        ZGUINamedComponent::ZobtainDataFromModel();
        return;
    }

    // The attach after a rebuild reads the model again; that pass finds nothing to rebuild.
    const juce::ScopedValueSetter<bool> guard(reconstructing, true);
    keptPoints.clear();
    bool changed = false;
    if (inputLayoutMode != noPoints && ! zreConstructIOPoints(0, model->ZgetNumInputPoints(), changed))
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZobtainDataFromModel: Error reconstructing input array");
        return;
    }
    if (outputLayoutMode != noPoints && ! zreConstructIOPoints(1, model->ZgetNumOutputPoints(), changed))
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIConnectivityComponent::ZobtainDataFromModel: Error reconstructing output array");
        return;
    }
    numInputs = inputLayoutMode != noPoints ? model->ZgetNumInputPoints() : 0;
    numOutputs = outputLayoutMode != noPoints ? model->ZgetNumOutputPoints() : 0;
    updateMinimumSize();
    ZGUINamedComponent::ZobtainDataFromModel();

    if (! changed)
        return;
    ZattachGUI();
    resized();
    for (auto* kept : keptPoints)
        updateLinkEnds(*kept);
    keptPoints.clear();
}

bool ZGUIConnectivityComponent::zreConstructIOPoints(int direction, int count, bool& changed)
{
    auto* model = zgetConnectivityModel();
    if (model == nullptr)
        return false;
    const bool outputs = direction == 1;
    auto& points = zgetPoints(outputs ? 1 : 0);
    const auto modelPoints = outputs ? model->ZgetOutputPoints() : model->ZgetInputPoints();
    const int views = std::min(count, maxPointViews);

    const auto modelPointAt = [&modelPoints](int i) -> ZIO*
    { return i < modelPoints.size() ? modelPoints.getUnchecked(i) : nullptr; };

    bool inStep = static_cast<int>(points.size()) == views;
    for (int i = 0; inStep && i < views; ++i)
    {
        auto* view = points[static_cast<size_t>(i)].get();
        auto* point = modelPointAt(i);
        // A point without a view of its own is in step with an empty entry.
        inStep = view != nullptr ? view->ZgetDataModel() != nullptr && view->ZgetDataModel() == point
                                 : point != nullptr && point->ZgetGUITypeID() == ZBaseObject::noneId;
    }
    if (inStep)
        return true;

    auto old = std::move(points);
    points.clear();
    points.resize(static_cast<size_t>(views));
    changed = true;
    size_t scan = 0;
    bool complete = true;
    for (int i = 0; i < views; ++i)
    {
        auto* point = modelPointAt(i);
        if (point == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZGUIConnectivityComponent::zreConstructIOPoints: Datamodel array has nullpot");
            complete = false;
            points.resize(static_cast<size_t>(i));
            break;
        }
        while (scan < old.size())
        {
            auto& candidate = old[scan];
            if (candidate == nullptr)
            {
                ++scan;
                continue;
            }
            if (candidate->ZgetDataModel() == nullptr)
            {
                destroyPointView(std::move(candidate));
                ++scan;
                continue;
            }
            if (candidate->ZgetDataModel() == point)
            {
                keptPoints.push_back(candidate.get());
                points[static_cast<size_t>(i)] = std::move(candidate);
                ++scan;
            }
            break;
        }
        if (points[static_cast<size_t>(i)] != nullptr)
            continue;
        points[static_cast<size_t>(i)] = createPointView(point);
        if (points[static_cast<size_t>(i)] == nullptr && point->ZgetGUITypeID() != ZBaseObject::noneId)
            ZwriteLog(ZLOG_ERROR, "ZGUIConnectivityComponent::zreConstructIOPoints: Error creating GUI IO object");
    }
    // Every view not reused goes, also when the model's list broke off: none is left half attached.
    for (auto& view : old)
        destroyPointView(std::move(view));
    return complete;
}

void ZGUIConnectivityComponent::ZdisconnectGUI()
{
    forEachPoint([](ZGUIIO& point) { point.ZdisconnectGUI(); });
}

//==============================================================================
juce::Point<int> ZGUIConnectivityComponent::firstPointSize() const
{
    for (auto* points : { &inputPoints, &outputPoints })
        for (auto& point : *points)
            if (point != nullptr)
                return { point->getWidth(), point->getHeight() };
    return { 15, 10 };
}

void ZGUIConnectivityComponent::layoutSide(std::vector<std::unique_ptr<ZGUIIO>>& points, int mode, bool inputs, int w,
                                           int h, juce::Point<int> pointSize)
{
    const int pitch = ZgetPointPitch();
    juce::Point<int> at;
    juce::Point<int> step;
    switch (mode)
    {
        case topRow:
            at = { pointInset, pointStartOffset };
            step = { pitch, 0 };
            break;
        case bottomRow:
            at = { pointInset, h - pointStartOffset - pointSize.y };
            step = { pitch, 0 };
            break;
        case leftColumn:
            at = { pointInset, pointStartOffset };
            step = { 0, pitch };
            break;
        case rightColumn:
            at = { w - pointInset - pointSize.x, pointStartOffset };
            step = { 0, pitch };
            break;
        case matrix:
            at = inputs ? juce::Point<int>(0, pointStartOffset) : juce::Point<int>(pointInset, 0);
            step = inputs ? juce::Point<int>(0, pitch) : juce::Point<int>(pitch, 0);
            break;
        default:
            return;
    }
    for (auto& point : points)
    {
        if (point == nullptr)
            continue;
        if (mode == matrix)
        {
            if (inputs)
                point->ZsetPointSize(getWidth() - 10, 12);
            else
                point->ZsetPointSize(12, getHeight() - 10);
        }
        point->ZsetPointPosition(at.x, at.y);
        at += step;
    }
}

void ZGUIConnectivityComponent::resized()
{
    int w = getWidth();
    int h = getHeight();
    if (! inputPoints.empty() || ! outputPoints.empty())
    {
        w = std::max(w, ZgetMinimumWidth());
        h = std::max(h, ZgetMinimumHeight());
    }
    const auto pointSize = firstPointSize();
    layoutSide(inputPoints, inputLayoutMode, true, w, h, pointSize);
    layoutSide(outputPoints, outputLayoutMode, false, w, h, pointSize);
    ZupdateAttachedLinks();
}

void ZGUIConnectivityComponent::moved()
{
    ZupdateAttachedLinks();
}

void ZGUIConnectivityComponent::ZupdateAttachedLinks()
{
    forEachPoint([](ZGUIIO& point) { updateLinkEnds(point); });
}

void ZGUIConnectivityComponent::paintLabels(juce::Graphics& g, bool inputs, bool withBand, juce::Point<int> pointSize)
{
    const int mode = inputs ? inputLayoutMode : outputLayoutMode;
    const int w = getWidth();
    int labelX = 0;
    int labelWidth = 0;
    juce::Justification justification = juce::Justification::centredRight;
    if (inputs && mode == leftColumn)
    {
        labelX = pointInset + pointSize.x;
        labelWidth = w / 2 - labelX - 3;
        justification = juce::Justification::centredLeft;
    }
    else if (! inputs && mode == leftColumn)
    {
        labelX = w / 2;
        labelWidth = w / 2 - pointInset - 3 - pointSize.x;
    }
    else if (! inputs && mode == rightColumn)
    {
        labelX = w / 2;
        labelWidth = w - w / 2 - 4 - pointSize.x;
    }
    else
    {
        // Rows, matrices and right-hand inputs leave no room for labels.
        return;
    }
    if (labelWidth <= 0)
        return;

    const auto& points = inputs ? inputPoints : outputPoints;
    const int marked = inputs ? markedInputCount : markedOutputCount;
    const int pitch = ZgetPointPitch();
    const int top = pointStartOffset - 1;
    // Labels follow the points, which close up over empty entries.
    struct Label
    {
        juce::String text;
        juce::Colour colour;
    };
    std::vector<Label> labels;
    labels.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i] != nullptr)
            labels.push_back({ points[i]->ZgetPointLabel(),
                               withBand && static_cast<int>(i) < marked ? juce::Colour(markedLabelColour) : labelColour });
    if (labels.empty())
        return;

    const auto drawLabels = [&](juce::Graphics& target, int x, int y, juce::Rectangle<int> shown)
    {
        for (const auto& label : labels)
        {
            if (shown.intersects(juce::Rectangle<int>(x, y, labelWidth, 10)))
            {
                target.setColour(label.colour);
                target.drawFittedText(label.text, x, y, labelWidth, 10, justification, 1);
            }
            y += pitch;
        }
    };

    // Zoomed, the column is drawn as text: an image would be resampled between device pixels.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        // A block partly in view lays out only the labels that show.
        drawLabels(g, labelX, top, g.getClipBounds());
        return;
    }

    const auto font = g.getCurrentFont();
    ZLabelColumnImages::Key key;
    key.font = font.toString();
    key.geometry = { labelX, top, labelWidth, pitch, justification.getFlags() };
    key.colours.reserve(labels.size());
    for (const auto& label : labels)
    {
        key.texts.add(label.text);
        key.colours.push_back(label.colour.getARGB());
    }

    const int columnHeight = (static_cast<int>(labels.size()) - 1) * pitch + 10;
    auto& images = *ZLabelColumnImages::getInstance();
    auto* column = images.find(this, inputs);
    if (column == nullptr || ! (column->key == key))
    {
        juce::Image image(juce::Image::ARGB, labelWidth, columnHeight, true, juce::SoftwareImageType());
        {
            juce::Graphics drawn(image);
            drawn.setFont(font);
            drawLabels(drawn, 0, 0, image.getBounds());
        }
        if (column == nullptr)
            column = &images.keep({ this, inputs, std::move(key), image });
        else
        {
            column->key = std::move(key);
            column->image = image;
        }
    }
    const juce::Graphics::ScopedSaveState kept(g);
    g.setOpacity(1.0f);
    g.drawImageAt(column->image, labelX, top);
}

void ZGUIConnectivityComponent::paint(juce::Graphics& g)
{
    ZGUINamedComponent::paint(g);
    if (ZisMoving())
        return;
    const auto pointSize = firstPointSize();
    const bool band = (markedInputCount > 0 && inputLayoutMode == leftColumn)
        || (markedOutputCount > 0 && outputLayoutMode == rightColumn);
    if (band)
    {
        const int bandX = pointInset + pointSize.x;
        const int bandHeight =
            std::min(getHeight() - pointStartOffset - 3, 10 * std::max(markedInputCount, markedOutputCount) + 2);
        g.setColour(juce::Colour(markedBandColour).withAlpha(0.5f));
        g.fillRoundedRectangle(static_cast<float>(bandX), static_cast<float>(pointStartOffset - 1),
                               static_cast<float>(getWidth() - 2 * bandX), static_cast<float>(bandHeight), 4.0f);
    }
    g.setFont(ZgetStandardFontHeights().h11);
    paintLabels(g, true, band, pointSize);
    paintLabels(g, false, band, pointSize);
}

//==============================================================================
void ZGUIConnectivityComponent::ZioGUIChanged()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZguiComponentChangedHandler(); });
}

void ZGUIConnectivityComponent::ZioRequestPropertyRefresh()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
}

void ZGUIConnectivityComponent::ZioRequestDeSelect(ZGUIIO* point)
{
    zcallGUIComponentListeners([point](ZGUIComponentListener& l) { l.ZguiIODeSelectRequestHandler(point); });
}

void ZGUIConnectivityComponent::ZioRequestSelect(ZGUIIO* point)
{
    zcallGUIComponentListeners([point](ZGUIComponentListener& l) { l.ZselectIO(point); });
}

void ZGUIConnectivityComponent::ZioRequestMultipleSelect(ZGUIIO* point)
{
    zcallGUIComponentListeners([point](ZGUIComponentListener& l) { l.ZguiIOMultipleSelectRequestHandler(point); });
}

void ZGUIConnectivityComponent::ZioRequestToggleSelect(ZGUIIO* point)
{
    zcallGUIComponentListeners([point](ZGUIComponentListener& l) { l.ZguiIOToggleSelectRequestHandler(point); });
}

void ZGUIConnectivityComponent::ZioForgetLink(ZGUILink* link)
{
    zcallGUIComponentListeners([link](ZGUIComponentListener& l) { l.ZforgetLink(link); });
}

void ZGUIConnectivityComponent::ZioRequestDanteConnection(ZGUIComponent* view, int px, int py)
{
    zcallGUIComponentListeners([view, px, py](ZGUIComponentListener& l)
                               { l.ZguiComponentDanteConnectionRequestHandler(view, px, py); });
}

void ZGUIConnectivityComponent::ZioRequestDanteLocate(ZGUIComponent* view, int px, int py, ZGUIIO*& found)
{
    zcallGUIComponentListeners([view, px, py, &found](ZGUIComponentListener& l)
                               { l.ZguiComponentDanteLocateIOObjectRequestHandler(view, px, py, found); });
}

//==============================================================================
ZGUIIO* ZGUIConnectivityComponent::ZgetInputPoint(int index) const
{
    if (index < 0 || index >= numInputs || index >= static_cast<int>(inputPoints.size()))
        return nullptr;
    return inputPoints[static_cast<size_t>(index)].get();
}

ZGUIIO* ZGUIConnectivityComponent::ZgetOutputPoint(int index) const
{
    if (index < 0 || index >= numOutputs || index >= static_cast<int>(outputPoints.size()))
        return nullptr;
    return outputPoints[static_cast<size_t>(index)].get();
}

ZGUIIO* ZGUIConnectivityComponent::pointOrLog(bool inputs, int index, const char* text, bool withCount) const
{
    auto* point = inputs ? ZgetInputPoint(index) : ZgetOutputPoint(index);
    if (point == nullptr)
    {
        auto line = juce::String(text) + juce::String(index);
        if (withCount)
            line << " Available points:" << numInputs;
        ZwriteLogString(ZLOG_ERROR, line);
    }
    return point;
}

bool ZGUIConnectivityComponent::ZgetInputPointContainerPosition(int index, int& px, int& py)
{
    auto* point = pointOrLog(
        true, index,
        "ZGUIConnectivityComponent::ZgetInputPointContainerPosition: Error getting input Point index:", false);
    if (point == nullptr)
        return false;
    px = getX() + point->getX();
    py = getY() + point->getY() + 10;
    return true;
}

bool ZGUIConnectivityComponent::ZgetOutputPointContainerPosition(int index, int& px, int& py)
{
    auto* point = pointOrLog(
        false, index,
        "ZGUIConnectivityComponent::ZgetOutputPointContainerPosition: Error getting Output Point index:", false);
    if (point == nullptr)
        return false;
    px = getX() + point->getX() + point->getWidth() + 8;
    py = getY() + point->getY() + 10;
    return true;
}

bool ZGUIConnectivityComponent::ZgetInputPointContainerStartPosition(int index, int& px, int& py)
{
    auto* point = pointOrLog(
        true, index,
        "ZGUIConnectivityComponent::ZgetInputPointContainerStartPosition: Error getting input Point index:", false);
    if (point == nullptr)
        return false;
    px = getX() + point->getX();
    py = getY() + point->getY();
    return true;
}

bool ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition(int index, int& px, int& py)
{
    auto* point = pointOrLog(
        false, index,
        "ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition: Error getting Output Point index:", false);
    if (point == nullptr)
        return false;
    px = getX() + point->getX();
    py = getY() + point->getY();
    return true;
}

ZGUIIO* ZGUIConnectivityComponent::ZgetInputPointAt(int py) const
{
    if (pointStyle != 3 || py < pointStartOffset)
        return nullptr;
    const int row = (py - pointStartOffset) / 13;
    if (py - pointStartOffset - row * 13 > 12)
        return nullptr;
    return ZgetInputPoint(row);
}

ZGUIIO* ZGUIConnectivityComponent::ZgetOutputPointAt(int px) const
{
    if (pointStyle != 3 || px < pointInset)
        return nullptr;
    const int column = (px - pointInset) / 13;
    if (px - pointInset - column * 13 > 12)
        return nullptr;
    return ZgetOutputPoint(column);
}

bool ZGUIConnectivityComponent::ZconnectInputPoint(int index, ZGUILink* link)
{
    auto* point = pointOrLog(
        true, index, "ZGUIConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:", true);
    return point != nullptr && point->ZaddInputLink(link);
}

bool ZGUIConnectivityComponent::ZconnectInOutDestPoint(int index, ZGUILink* link)
{
    auto* point = pointOrLog(
        true, index, "ZGUIConnectivityComponent::ZconnectInOutDestPoint: Error conencting INOUT Point index:", false);
    return point != nullptr && point->ZaddInOutDestLink(link);
}

bool ZGUIConnectivityComponent::ZdisconnectOutputPoint(int index, ZGUILink* link)
{
    auto* point =
        pointOrLog(false, index,
                   "ZGUIConnectivityComponent::ZdisconnectOutputPoint: Error disconnecting Output Point index:", false);
    return point != nullptr && point->ZremoveOutputLink(link);
}

bool ZGUIConnectivityComponent::ZdisconnectInputPoint(int index, ZGUILink* link)
{
    auto* point = pointOrLog(
        true, index, "ZGUIConnectivityComponent::ZdisconnectInputPoint: Error disconnecting Input Point index:", false);
    return point != nullptr && point->ZremoveInputLink(link);
}

bool ZGUIConnectivityComponent::ZdisconnectInOutSourcePoint(int index, ZGUILink* link)
{
    auto* point = pointOrLog(
        true, index,
        "ZGUIConnectivityComponent::ZdisconnectInOutSourcePoint: Error disconnecting Output Point index:", false);
    return point != nullptr && point->ZremoveInOutSourceLink(link);
}

bool ZGUIConnectivityComponent::ZdisconnectInOutDestPoint(int index, ZGUILink* link)
{
    auto* point = pointOrLog(
        true, index,
        "ZGUIConnectivityComponent::ZdisconnectInOutDestPoint: Error disconnecting Output Point index:", false);
    return point != nullptr && point->ZremoveInOutDestLink(link);
}

void ZGUIConnectivityComponent::ZgetSelectedIOPointInfo(int direction)
{
    if (direction != ZIO::input && direction != ZIO::output && direction != ZIO::inOut)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIConnectivityComponent::ZgetSelectedIOPointInfo: Error invalid IO Behavior :"
                            + juce::String(direction));
        return;
    }
    const bool outputs = direction == ZIO::output;
    const auto& points = outputs ? outputPoints : inputPoints;
    const int limit = std::min(static_cast<int>(points.size()), outputs ? numOutputs : numInputs);
    auto& drag = ZPointDrag::ZgetShared();
    int base = -1;
    for (int i = 0; i < limit; ++i)
    {
        auto* point = points[static_cast<size_t>(i)].get();
        if (point == nullptr || ! point->ZisSelected() || point->ZgetPoint() == nullptr)
            continue;
        if (base < 0)
            base = i;
        drag.ZaddDragged(point, i - base);
    }
}

bool ZGUIConnectivityComponent::ZreConnectGUIComponentLinks()
{
    bool allConnected = true;
    for (size_t i = 0; i < outputPoints.size(); ++i)
        if (outputPoints[i] != nullptr && ! outputPoints[i]->ZreConnectGUIIOLinks())
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZGUIConnectivityComponent::ZreConnectGUIComponentLinks: Error conencting GUI "
                            "Output Point index:"
                                + juce::String(static_cast<int>(i)));
            allConnected = false;
        }
    for (size_t i = 0; i < inputPoints.size(); ++i)
        if (inputPoints[i] != nullptr && ! inputPoints[i]->ZreConnectGUIIOLinks())
        {
            ZwriteLogString(
                ZLOG_ERROR,
                "ZGUIConnectivityComponent::ZreConnectGUIComponentLinks: Error conencting Input Point index:"
                    + juce::String(static_cast<int>(i)));
            allConnected = false;
        }
    return allConnected;
}

bool ZGUIConnectivityComponent::ZcheckSignalLoopGUI(ZGUIConnectivityComponent* source, int mark, int token)
{
    auto* model = zgetConnectivityModel();
    auto* sourceModel = source != nullptr ? source->zgetConnectivityModel() : nullptr;
    if (model == nullptr || sourceModel == nullptr)
        return true;
    if (model->ZcheckSignalLoop(sourceModel, mark, token))
        return true;
    searchLoop(source, mark, token);
    return false;
}

bool ZGUIConnectivityComponent::searchLoop(ZGUIConnectivityComponent* target, int mark, int token)
{
    if (token == loopToken)
        return true;
    loopToken = token;
    if (target == this)
        return false;
    for (auto& point : outputPoints)
    {
        if (point == nullptr || point->ZgetDirection() != ZIO::output)
            continue;
        for (int i = 0; i < point->ZgetNumOutputLinks(); ++i)
        {
            auto* link = point->ZgetOutputLink(i);
            auto* next = link->ZgetDestinationBlock();
            if (next != nullptr && ! next->searchLoop(target, mark, token))
            {
                link->ZsetLinkHighlight(mark != 0);
                return false;
            }
        }
    }
    return true;
}

//==============================================================================
int ZGUIConnectivityComponent::searchFreeLine(int start, int step,
                                              bool (ZGUIConnectivityComponent::*taken)(int) const) const
{
    int line = start;
    for (int n = 0; n < routingSearchSteps; ++n)
    {
        if (! (this->*taken)(line))
            return line;
        line += step;
    }
    return line;
}

int ZGUIConnectivityComponent::ZfindFreeRowBelow(int hint)
{
    const int start = hint < 0 ? connectivityTrunc10(getY() + getHeight() + 10) : connectivityTrunc10(hint + 1) + 10;
    if (outputPoints.empty())
        return start;
    return searchFreeLine(start, 10, &ZGUIConnectivityComponent::ZisRowUsedAtOutputs);
}

int ZGUIConnectivityComponent::ZfindFreeRowAbove(int hint)
{
    const int start = hint < 0 ? connectivityTrunc10(getY() - 10) : connectivityTrunc10(hint - 1) - 10;
    if (outputPoints.empty())
        return start;
    return searchFreeLine(start, -10, &ZGUIConnectivityComponent::ZisRowUsedAtOutputs);
}

int ZGUIConnectivityComponent::ZfindFreeColumnRight(int hint)
{
    const int start = connectivityTrunc10(hint + 1) + 10;
    if (outputPoints.empty())
        return start;
    return searchFreeLine(start, 10, &ZGUIConnectivityComponent::ZisColumnUsedAtOutputs);
}

int ZGUIConnectivityComponent::ZfindFreeColumnLeftOfInputs(int hint)
{
    const int inputs = static_cast<int>(inputPoints.size());
    const int start = hint < 0 ? connectivityTrunc10(getX() - 10 * inputs) : connectivityTrunc10(hint - 1) - 10;
    if (inputPoints.empty())
        return std::max(0, start);
    return std::max(0, searchFreeLine(start, 10, &ZGUIConnectivityComponent::ZisColumnUsedAtInputs));
}

bool ZGUIConnectivityComponent::ZisRowUsedAtOutputs(int value) const
{
    for (auto& point : outputPoints)
        if (point != nullptr && point->ZisRowUsedByLinks(value))
            return true;
    return false;
}

bool ZGUIConnectivityComponent::ZisColumnUsedAtOutputs(int value) const
{
    for (auto& point : outputPoints)
        if (point != nullptr && point->ZisColumnUsedByLinks(value))
            return true;
    return false;
}

bool ZGUIConnectivityComponent::ZisRowUsedAtInputs(int value) const
{
    for (auto& point : inputPoints)
        if (point != nullptr && point->ZisRowUsedByLinks(value))
            return true;
    return false;
}

bool ZGUIConnectivityComponent::ZisColumnUsedAtInputs(int value) const
{
    for (auto& point : inputPoints)
        if (point != nullptr && point->ZisColumnUsedByLinks(value))
            return true;
    return false;
}
