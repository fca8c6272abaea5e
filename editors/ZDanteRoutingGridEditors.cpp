#include "editors/ZDanteRoutingGridEditors.h"

#include "app/ZLog.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "model/ZIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>

namespace
{
constexpr int smallestStrip = 50;
constexpr int largestStrip = 600;
constexpr int stripMargin = 20;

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
            block->ZupdateAttachedLinks();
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
