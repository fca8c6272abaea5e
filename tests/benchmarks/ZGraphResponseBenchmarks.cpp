#include "gui/ZBaseEditor.h"
#include "gui/controls/ZControlGraphThumb.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "panels/ZGraphResponse.h"
#include "panels/ZGraphTestEqualiser.h"
#include "proxies/ZDSPProxyManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
namespace R = ZGraphResponse;

/** The heaviest values of each kind: every band used, the longest crossover, the longest FIR. */
R::KindValues heaviestValues(int kind)
{
    R::KindValues values;
    values.bandCount = kind == 7 ? 31 : kind >= 8 ? 10 : 8;
    for (int b = 0; b < R::maximumBands; ++b)
    {
        auto& band = values.bands[(size_t) b];
        band.gain = -12.0 + b;
        band.frequency = 30.0 * (b + 1);
        band.bandwidth = 0.7;
        band.angle = 60.0;
        band.slope = 7;
        band.family = 3;
        band.highPassOn = band.lowPassOn = 1;
        band.cutoff1 = 200.0;
        band.cutoff2 = 8000.0;
    }
    if (kind == 9)
    {
        juce::Random random(99);
        for (int i = 0; i < 4096; ++i)
        {
            const float tap = (random.nextFloat() - 0.5f) * 0.01f;
            juce::uint32 bits;
            std::memcpy(&bits, &tap, sizeof(bits));
            const juce::uint8 bytes[] { (juce::uint8)(bits >> 24), (juce::uint8)(bits >> 16), (juce::uint8)(bits >> 8),
                                        (juce::uint8) bits };
            values.coefficients.append(bytes, sizeof(bytes));
        }
    }
    return values;
}

/** One kind's two curves at 1,000 points (kinds 8 and 9 with 4,095 and 4,096 taps). */
void computeOneKindAtAThousandPoints(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const auto values = heaviestValues(kind);
    std::vector<double> magnitude(1000), phase(1000);
    for (auto _ : state)
    {
        R::ZcomputeGraphResponse(kind, values, 1000, magnitude.data(), phase.data());
        benchmark::DoNotOptimize(magnitude.data());
    }
}

/** One delivered drag of a parametric band: the band's gain and frequency sent to the module, its
    kind recomputed, the totals summed and the handles placed; then a full repaint of a 1920 x 1080
    window holding the graph with 1,000 points. */
void dragStepWithRepaint(benchmark::State& state)
{
    {
        ZGraphTest::ScopedEqualiser equaliser;
        auto module = equaliser.makeModule();
        auto graph = module != nullptr ? ZGraphTest::ScopedEqualiser::makeGraph(*module, 1150, 600) : nullptr;
        if (graph == nullptr)
        {
            state.SkipWithError("the graph could not be made");
            return;
        }
        ZBaseEditor editor;
        editor.ZgetCanvas().setSize(1920, 1080);
        auto view =
            ZBaseObject::ZcreateObjectAs<ZGUIControlGraphComponent>(graph->ZgetGUITypeID(), &editor, graph.get());
        view->ZobjectInitialize();
        view->ZsetDisplayMode(1, true);
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        view->setBounds(10, 10, 1150, 600);

        const auto origin = view->ZgetThumb(0, 1)->ZgetCentre().toDouble();
        view->ZsetDragOrigin(origin);
        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        int step = 0;
        for (auto _ : state)
        {
            step = (step + 1) % 40;
            view->ZperformBandAction(ZGUIControlGraphComponent::dragAction, 3, 0, 1, step * 5.0, -step * 2.0);
            juce::Graphics g(window);
            editor.ZgetCanvas().paintEntireComponent(g, false);
        }
        state.counters["points"] = view->ZgetPointCount();
        editor.ZremoveChild(view.get());
    }
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
}

/** The drag step's computation alone: one parametric kind of 8 bands and the sums at 1,000 points. */
void dragStepComputation(benchmark::State& state)
{
    const auto values = heaviestValues(0);
    std::array<std::vector<double>, R::numKinds> magnitudes, phases;
    std::array<bool, R::numKinds> present {};
    std::array<const double*, R::numKinds> m {}, p {};
    for (const int kind : { 0, 5, 6 })
    {
        present[(size_t) kind] = true;
        magnitudes[(size_t) kind].assign(1000, 0.0);
        phases[(size_t) kind].assign(1000, 0.0);
        m[(size_t) kind] = magnitudes[(size_t) kind].data();
        p[(size_t) kind] = phases[(size_t) kind].data();
    }
    std::vector<double> total(1000), totalPhase(1000);
    for (auto _ : state)
    {
        R::ZcomputeGraphResponse(0, values, 1000, magnitudes[0].data(), phases[0].data());
        R::ZsumGraphResponses(present, m, p, 1000, 40.0, -40.0, total.data(), totalPhase.data());
        benchmark::DoNotOptimize(total.data());
    }
}
} // namespace

BENCHMARK(computeOneKindAtAThousandPoints)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(dragStepComputation)->Unit(benchmark::kMicrosecond);
BENCHMARK(dragStepWithRepaint)->Unit(benchmark::kMillisecond);
