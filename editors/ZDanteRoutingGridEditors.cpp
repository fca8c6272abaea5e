#include "editors/ZDanteRoutingGridEditors.h"

#include "app/ZLog.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "model/ZIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int smallestStrip = 50;
constexpr int largestStrip = 600;
constexpr int stripMargin = 20;

/** The channel views of a block's side that stand as bands in the grid. */
template <typename Visit>
void forEachBand(ZGUIConnectivityComponent& block, bool inputs, Visit&& visit)
{
    const int count = inputs ? block.ZgetNumInputPointViews() : block.ZgetNumOutputPointViews();
    for (int i = 0; i < count; ++i)
        if (auto* point = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(inputs ? block.ZgetInputPoint(i)
                                                                                  : block.ZgetOutputPoint(i));
            point != nullptr && point->ZisRowMode())
            visit(*point);
}

/** Scan line kinds of the band pattern: bit 0 inside a row, bit 1 within the columns' reach. */
constexpr int rowLine = 1;
constexpr int columnLine = 2;
constexpr int lineKinds = 4;

bool sortedWithoutOverlap(std::vector<juce::Rectangle<int>>& bands, bool rows)
{
    std::sort(bands.begin(), bands.end(),
              [rows](const auto& a, const auto& b) { return rows ? a.getY() < b.getY() : a.getX() < b.getX(); });
    for (size_t i = 1; i < bands.size(); ++i)
    {
        const auto& before = bands[i - 1];
        const auto& band = bands[i];
        if (rows ? (band.getY() < before.getBottom() || band.getX() != before.getX()
                    || band.getRight() != before.getRight())
                 : (band.getX() < before.getRight() || band.getY() != before.getY()
                    || band.getBottom() != before.getBottom()))
            return false;
    }
    return true;
}

/** The index of the point among its block's points of one side; -1 when it is not there. */
int indexOf(const ZGUIConnectivityComponent& block, const ZGUIIO& point, bool output)
{
    const int count = output ? block.ZgetNumOutputPointViews() : block.ZgetNumInputPointViews();
    for (int i = 0; i < count; ++i)
        if ((output ? block.ZgetOutputPoint(i) : block.ZgetInputPoint(i)) == &point)
            return i;
    return -1;
}
} // namespace

//==============================================================================
ZDanteHorTransmitterEditor::ZDanteHorTransmitterEditor(ZBaseContainer* container)
    : ZDanteDevicePositionEditor(container, viewType)
{
    ZsetLinksShown(false);
}

void ZDanteHorTransmitterEditor::ZlayoutColumns()
{
    ZASSERT_MESSAGE_THREAD();
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard(layingOut, true);

    const int h = std::clamp(getHeight(), smallestStrip, largestStrip);
    int x = 0;
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        const int width = ZDanteDetailConnectionEditor::ZgetColumnBand(view);
        view->ZsetComponentPosition(x, 0);
        view->ZsetComponentSize(width, std::max(h, view->ZgetMinimumHeight()));
        x += width;
    }
    // The height is held to its limits even when the width already fits, or a panel could stretch
    // the strip past them.
    if (x + stripMargin != getWidth() || h != getHeight())
        setBounds(getX(), getY(), x + stripMargin, h);
}

void ZDanteHorTransmitterEditor::ZrepaintDisplay()
{
    ZlayoutColumns();
    repaint();
}

void ZDanteHorTransmitterEditor::resized()
{
    ZlayoutColumns();
}

//==============================================================================
ZDanteVerReceiverEditor::ZDanteVerReceiverEditor(ZBaseContainer* container)
    : ZDanteDevicePositionEditor(container, viewType)
{
    ZsetLinksShown(false);
}

void ZDanteVerReceiverEditor::ZlayoutRows()
{
    ZASSERT_MESSAGE_THREAD();
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard(layingOut, true);

    const int w = std::clamp(getWidth(), smallestStrip, largestStrip);
    int y = 0;
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        const int height = ZDanteDetailConnectionEditor::ZgetRowBand(view);
        view->ZsetComponentPosition(0, y);
        view->ZsetComponentSize(std::max(w, view->ZgetMinimumWidth()), height);
        y += height;
    }
    if (y + stripMargin != getHeight() || w != getWidth())
        setBounds(getX(), getY(), w, y + stripMargin);
}

void ZDanteVerReceiverEditor::ZrepaintDisplay()
{
    ZlayoutRows();
    repaint();
}

void ZDanteVerReceiverEditor::resized()
{
    ZlayoutRows();
}

//==============================================================================
ZDanteDetailConnectionEditor::ZDanteDetailConnectionEditor(ZBaseContainer* container)
    : ZDanteDevicePositionEditor(container, viewType)
{
}

int ZDanteDetailConnectionEditor::ZgetBandSize(int channels)
{
    const int band = std::max(channelPitch * std::max(channels, 0) + bandExtra, minimumBand);
    return (band + 9) / 10 * 10;
}

int ZDanteDetailConnectionEditor::ZgetColumnBand(const ZGUIComponent* view)
{
    return bandOf(view, true);
}

int ZDanteDetailConnectionEditor::ZgetRowBand(const ZGUIComponent* view)
{
    return bandOf(view, false);
}

int ZDanteDetailConnectionEditor::bandOf(const ZGUIComponent* view, bool transmitColumns)
{
    const auto* device = ZgetDeviceOf(view);
    if (device == nullptr)
        return minimumBand;
    const auto* physical = device->ZgetMappedPhysicalDevice();
    if (physical == nullptr)
        return ZgetBandSize(0);
    return ZgetBandSize(transmitColumns ? physical->ZgetDanteTransmitChannelCount()
                                        : physical->ZgetDanteReceiveChannelCount());
}

void ZDanteDetailConnectionEditor::ZlayoutGrid()
{
    ZASSERT_MESSAGE_THREAD();
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard(layingOut, true);

    const auto views = ZgetDeviceViewsInOrder();
    int x = 0, y = 0;
    for (auto* view : views)
    {
        const int columnBand = ZgetColumnBand(view), rowBand = ZgetRowBand(view);
        // The view's first transmit column and first receive row.
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(view))
            block->ZsetLayout(block->ZgetInputLayoutMode(), block->ZgetOutputLayoutMode(), x + originOffset,
                              y + originOffset, block->ZgetPointStyle());
        x += columnBand;
        y += rowBand;
    }

    for (auto* view : views)
    {
        view->ZsetComponentPosition(0, 0);
        view->ZsetComponentSize(x, y);
        view->resized();
    }
    setBounds(getX(), getY(), x, y);

    for (auto* view : views)
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(view))
        {
            block->ZupdateAttachedLinks();
            // From now on the editor draws their bands, all in one pass.
            for (const bool inputs : { true, false })
                forEachBand(*block, inputs,
                            [](ZGUISystemDanteConnectionDetailIO& point) { point.ZsetBandDrawnByCanvas(true); });
        }
}

void ZDanteDetailConnectionEditor::paint(juce::Graphics& g)
{
    ZDanteDevicePositionEditor::paint(g);
    const auto clip = g.getClipBounds();
    if (clip.isEmpty())
        return;

    std::vector<juce::Rectangle<int>> rows, columns;
    juce::RectangleList<int> covered;
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(view);
        if (block == nullptr || ! block->isVisible() || ! block->getTransform().isIdentity())
            continue;
        const auto origin = block->getPosition();
        for (const bool inputs : { true, false })
            forEachBand(*block, inputs,
                        [&](ZGUISystemDanteConnectionDetailIO& point)
                        {
                            const auto band = point.getBounds() + origin;
                            if (point.ZisBandDrawnByCanvas() && point.isVisible() && band.intersects(clip))
                                (inputs ? rows : columns).push_back(band);
                        });
        // What an opaque child paints over would be drawn for nothing (the warning over a device's
        // own cross-points covers a fifth of a large grid).
        for (auto* child : block->getChildren())
            if (child->isOpaque() && child->isVisible() && child->getTransform().isIdentity())
                covered.addWithoutMerging(child->getBounds() + origin);
    }
    if (rows.empty() && columns.empty())
        return;

    const juce::Graphics::ScopedSaveState saved(g);
    for (const auto& area : covered)
        g.excludeClipRegion(area);
    if (g.isClipEmpty())
        return;
    if (sortedWithoutOverlap(rows, true) && sortedWithoutOverlap(columns, false))
    {
        paintRegularBands(g, clip, rows, columns);
        return;
    }
    // Bands the layout did not make: one over the other, as the views would paint them.
    g.setColour(juce::Colour(ZGUISystemDanteConnectionDetailIO::rowColour)
                    .withAlpha(ZGUISystemDanteConnectionDetailIO::translucent));
    for (const auto* bands : { &rows, &columns })
        for (const auto& band : *bands)
            g.fillRect(band);
}

void ZDanteDetailConnectionEditor::paintRegularBands(juce::Graphics& g, juce::Rectangle<int> clip,
                                                     const std::vector<juce::Rectangle<int>>& rows,
                                                     const std::vector<juce::Rectangle<int>>& columns)
{
    const auto single = juce::Colour(ZGUISystemDanteConnectionDetailIO::rowColour)
                            .withAlpha(ZGUISystemDanteConnectionDetailIO::translucent);
    const auto crossing = single.overlaidWith(single);
    const int rowLeft = rows.empty() ? 0 : rows.front().getX();
    const int rowRight = rows.empty() ? 0 : rows.front().getRight();
    const int columnTop = columns.empty() ? 0 : columns.front().getY();
    const int columnBottom = columns.empty() ? 0 : columns.front().getBottom();

    // The clip's scan lines in runs of one kind; every line of a kind looks the same.
    struct Run
    {
        int y, height, kind;
    };
    std::vector<Run> runs;
    int longest[lineKinds] = {};
    size_t nextRow = 0;
    for (int y = clip.getY(); y < clip.getBottom(); ++y)
    {
        while (nextRow < rows.size() && rows[nextRow].getBottom() <= y)
            ++nextRow;
        const bool inRow = nextRow < rows.size() && rows[nextRow].getY() <= y;
        const bool inColumns = ! columns.empty() && y >= columnTop && y < columnBottom;
        const int kind = (inRow ? rowLine : 0) | (inColumns ? columnLine : 0);
        if (! runs.empty() && runs.back().kind == kind)
            ++runs.back().height;
        else
            runs.push_back({ y, 1, kind });
        longest[kind] = std::max(longest[kind], runs.back().height);
    }

    int firstLine[lineKinds] = {};
    int lines = 0;
    for (int kind = 1; kind < lineKinds; ++kind)
    {
        firstLine[kind] = lines;
        lines += longest[kind];
    }
    if (lines == 0)
        return;
    const int width = clip.getWidth();
    if (! bandPattern.isValid() || bandPattern.getWidth() < width || bandPattern.getHeight() < lines)
        bandPattern =
            juce::Image(juce::Image::ARGB, std::max(width, bandPattern.isValid() ? bandPattern.getWidth() : 0),
                        std::max(lines, bandPattern.isValid() ? bandPattern.getHeight() : 0), false);

    {
        const juce::Image::BitmapData data(bandPattern, 0, 0, width, lines, juce::Image::BitmapData::writeOnly);
        const auto none = juce::Colours::transparentBlack.getPixelARGB();
        const auto once = single.getPixelARGB();
        const auto twice = crossing.getPixelARGB();
        for (int kind = 1; kind < lineKinds; ++kind)
        {
            if (longest[kind] == 0)
                continue;
            auto* line = reinterpret_cast<juce::PixelARGB*>(data.getLinePointer(firstLine[kind]));
            size_t nextColumn = 0;
            for (int i = 0; i < width; ++i)
            {
                const int x = clip.getX() + i;
                while (nextColumn < columns.size() && columns[nextColumn].getRight() <= x)
                    ++nextColumn;
                const bool inColumn =
                    (kind & columnLine) != 0 && nextColumn < columns.size() && columns[nextColumn].getX() <= x;
                const bool inRow = (kind & rowLine) != 0 && x >= rowLeft && x < rowRight;
                line[i] = inRow && inColumn ? twice : (inRow || inColumn ? once : none);
            }
            for (int copy = 1; copy < longest[kind]; ++copy)
                std::memcpy(data.getLinePointer(firstLine[kind] + copy), line,
                            (size_t) width * sizeof(juce::PixelARGB));
        }
    }

    g.setOpacity(1.0f);
    for (const auto& run : runs)
        if (run.kind != 0)
            g.drawImage(bandPattern, clip.getX(), run.y, width, run.height, 0, firstLine[run.kind], width, run.height);
}

void ZDanteDetailConnectionEditor::ZrepaintDisplay()
{
    ZlayoutGrid();
    repaint();
}

void ZDanteDetailConnectionEditor::resized()
{
    ZlayoutGrid();
}

ZGUIIO* ZDanteDetailConnectionEditor::counterpartOf(ZGUIIO& asking, int x, int y) const
{
    const int direction = asking.ZgetDirection();
    if (direction != ZIO::input && direction != ZIO::output)
        return nullptr;
    auto* own = asking.ZgetBlock();
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(view);
        if (block == nullptr || block == own)
            continue;
        auto* found = direction == ZIO::input ? block->ZgetOutputPointAt(x - block->getX())
                                              : block->ZgetInputPointAt(y - block->getY());
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void ZDanteDetailConnectionEditor::ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* view, int x, int y,
                                                                                  ZGUIIO*& found)
{
    found = nullptr;
    auto* point = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(view);
    if (point == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteDetailConnectionEditor::ZguiComponentDanteLocateIOObjectRequestHandler: invalid IO object. "
                  "Skipped!");
        return;
    }
    found = counterpartOf(*point, x, y);
}

void ZDanteDetailConnectionEditor::ZguiComponentDanteConnectionRequestHandler(ZGUIComponent* view, int x, int y)
{
    auto* point = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(view);
    if (point == nullptr)
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZDanteDetailConnectionEditor::ZguiComponentDanteConnectionRequestHandler: invalid IO object. Skipped!");
        return;
    }
    auto* other = counterpartOf(*point, x, y);
    if (other == nullptr)
        return;

    auto* output = point->ZgetDirection() == ZIO::output ? static_cast<ZGUIIO*>(point) : other;
    auto* input = output == other ? static_cast<ZGUIIO*>(point) : other;
    auto* transmitter = output->ZgetBlock();
    auto* receiver = input->ZgetBlock();
    const int outputIndex = transmitter != nullptr ? indexOf(*transmitter, *output, true) : -1;
    const int inputIndex = receiver != nullptr ? indexOf(*receiver, *input, false) : -1;
    if (outputIndex < 0 || inputIndex < 0)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZGUIIO::ZcreateNewOutputLink: Error adding output GUI link! Data Model or Editor does not exists");
        return;
    }
    output->ZcreateNewOutputLink(transmitter->ZgetCompID(), outputIndex, receiver->ZgetCompID(), inputIndex);
}
