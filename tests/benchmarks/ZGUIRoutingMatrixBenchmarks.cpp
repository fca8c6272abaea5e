#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZDeviceProxy.h"

#include <benchmark/benchmark.h>

namespace
{
/** The connection-detail editor's lookup: a row finds the column at its x, a column the row at
    its y. */
class RoutingMatrixEditor : public ZBaseEditor
{
public:
    std::vector<ZGUIConnectivityComponent*> transmitters, receivers;
    juce::int64 lookups = 0;

    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* view, int x, int y, ZGUIIO*& found) override
    {
        ++lookups;
        auto* asking = dynamic_cast<ZGUIIO*>(view);
        if (asking == nullptr)
            return;
        const auto& blocks = asking->ZgetDirection() == ZIO::input ? transmitters : receivers;
        for (auto* block : blocks)
            if ((found = asking->ZgetDirection() == ZIO::input ? block->ZgetOutputPointAt(x - block->getX())
                                                               : block->ZgetInputPointAt(y - block->getY()))
                != nullptr)
                return;
    }
};

class RoutingMatrixBlock : public ZGUIModuleConnectivityComponent
{
public:
    RoutingMatrixBlock(ZComponent* model, ZBaseObject* editor) : ZGUIModuleConnectivityComponent(model)
    {
        zsetParent(editor);
    }
};

/** A Dante device as found on the network. */
struct RoutingMatrixNode
{
    RoutingMatrixNode(juce::int64 id, const juce::String& name, int receiveChannels, int transmitChannels)
    {
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZDeviceProxy>(identity);
        physical = std::make_unique<ZTestDantePhysicalDevice>(proxy.get());
        physical->danteName = name;
        physical->receiveCount = receiveChannels;
        physical->transmitCount = transmitChannels;
        for (int i = 0; i < transmitChannels; ++i)
            physical->transmitNames.add("T" + juce::String(i));
    }

    std::unique_ptr<ZDeviceProxy> proxy;
    std::unique_ptr<ZTestDantePhysicalDevice> physical;
};

/** A routing matrix of one transmitting device with `transmitCount` channels across the top and
    receiving devices of at most 125 channels below it, `receiveCount` rows in all; receive channel
    n is routed to transmit channel 7n modulo the transmit count, so every row holds one route
    square. */
struct RoutingMatrix
{
    static constexpr int pitch = 13;
    static constexpr int headerHeight = 60;
    static constexpr int rowStart = 35;
    static constexpr int channelsPerReceiver = 125;

    RoutingMatrix(int transmitCount, int receiveCount)
    {
        const int width = transmitCount * pitch + 20;
        editor.ZgetCanvas().setSize(width, headerHeight + receiveCount * pitch + 200);
        nodes.push_back(std::make_unique<RoutingMatrixNode>(0x100, "Tx", 0, transmitCount));
        auto* transmitter = place(*nodes.back());
        show(*transmitter, { 0, 0, width, headerHeight }, false);

        int y = headerHeight;
        for (int first = 0; first < receiveCount; first += channelsPerReceiver)
        {
            const int count = std::min(channelsPerReceiver, receiveCount - first);
            nodes.push_back(std::make_unique<RoutingMatrixNode>(0x200 + first, "Rx" + juce::String(first), count, 0));
            auto* receiver = place(*nodes.back());
            const int height = rowStart + count * pitch + 5;
            show(*receiver, { 0, y, width, height }, true);
            for (int channel = 0; channel < count; ++channel)
            {
                const int column = ((first + channel) * 7) % transmitCount;
                if (auto* point = transmitter->ZgetOutputPoint(column))
                    if (point->ZcreateNewOutputLink(transmitter->ZgetCompID(), column, receiver->ZgetCompID(), channel)
                        != nullptr)
                        ++routes;
            }
            y += height;
        }
    }

    ~RoutingMatrix()
    {
        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor.ZremoveChild(view.get());
        }
        views.clear();
        container.reset();
    }

    ZDanteConnectionDetailDevice* place(RoutingMatrixNode& node)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node.physical.get());
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        detail->ZreConstructIOPointsFromDefinition();
        detail->ZsetCustomMasterCardConfig(0, node.physical->receiveCount, node.physical->transmitCount);
        return container->ZadoptChild(std::move(detail));
    }

    void show(ZDanteConnectionDetailDevice& device, juce::Rectangle<int> bounds, bool rows)
    {
        device.ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        auto view = std::make_unique<RoutingMatrixBlock>(&device, &editor);
        constexpr int none = ZGUIConnectivityComponent::noPoints;
        constexpr int matrix = ZGUIConnectivityComponent::matrix;
        view->ZsetLayout(rows ? matrix : none, rows ? none : matrix, 3, rowStart, 3);
        view->ZobjectInitialize();
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        view->resized();
        (rows ? editor.receivers : editor.transmitters).push_back(view.get());
        views.push_back(std::move(view));
    }

    RoutingMatrixEditor editor;
    std::vector<std::unique_ptr<RoutingMatrixNode>> nodes;
    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();
    std::vector<std::unique_ptr<RoutingMatrixBlock>> views;
    int routes = 0;
};

/** Definitions and shared pictures for one benchmark run. */
struct RoutingMatrixResources
{
    RoutingMatrixResources()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
    }
    ~RoutingMatrixResources()
    {
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }
};

/** A full repaint of a 1920 x 1080 window over the routing matrix's top-left corner: the columns,
    the rows and the route squares that fall inside it. */
void repaintRoutingMatrixWindow(benchmark::State& state)
{
    RoutingMatrixResources resources;
    RoutingMatrix matrix(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.fillAll(juce::Colours::white);
        matrix.editor.ZgetCanvas().paintEntireComponent(g, false);
    }
    state.counters["routes"] = matrix.routes;
}

/** One hover step over a row: the mouse move posted to the filter, then the one delivery the
    filter makes of it (the lookup of the crossing column and the swap of the lit channels). */
void hoverStepOverRoutingMatrix(benchmark::State& state)
{
    RoutingMatrixResources resources;
    RoutingMatrix matrix(128, 128);
    auto* rows = matrix.editor.receivers.front();
    auto* row = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(rows->ZgetInputPoint(60));
    if (row == nullptr)
    {
        state.SkipWithError("no row view");
        return;
    }
    const auto at = [row](int column)
    {
        const auto position = juce::Point<float>(static_cast<float>(3 + column * RoutingMatrix::pitch + 6), 6.0f);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                juce::MouseInputSource::defaultTiltY, row, row, now, position, now, 0, false);
    };
    row->mouseEnter(at(0));
    const auto lookupsBefore = matrix.editor.lookups;
    int column = 0;
    for (auto _ : state)
    {
        column = (column + 1) % 128;
        const auto event = at(column);
        row->mouseMove(event);
        const auto canvas = row->ZgetPointCanvasPosition() + event.position.toInt();
        row->ZmouseFilterEvent(ZGUISystemDanteConnectionDetailIO::hoverEventKind, canvas.x, canvas.y, 0, 0);
    }
    state.counters["lookupsPerStep"] = static_cast<double>(matrix.editor.lookups - lookupsBefore)
        / static_cast<double>(std::max<juce::int64>(1, state.iterations()));
    row->mouseExit(at(0));
    ZMouseMoveEventFilter::ZgetInstance().ZcancelPendingEvent();
}
} // namespace

BENCHMARK(repaintRoutingMatrixWindow)->Args({ 128, 128 })->Args({ 128, 1000 })->Unit(benchmark::kMillisecond);
BENCHMARK(hoverStepOverRoutingMatrix)->Unit(benchmark::kMicrosecond);
