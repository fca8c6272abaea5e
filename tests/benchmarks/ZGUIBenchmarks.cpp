#include "gui/ZBaseEditor.h"
#include "gui/ZGUISizableComponent.h"
#include "model/ZSizableComponent.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchmarkedView : public ZGUISizableComponent
{
public:
    BenchmarkedView(ZComponent* model, ZBaseObject* editor) : ZGUISizableComponent(model) { zsetParent(editor); }
};

/** One step of a group move as the filter delivers it: the whole selection of `count` views, with
    their thumbs on the canvas, moved by one grid step and the move ended (models written and
    marked). Alternating directions keep every step a real change. */
void moveSelectionOneStep(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    ZBaseEditor editor;
    editor.ZgetCanvas().setSize(3000, 3000);
    std::vector<std::unique_ptr<ZSizableComponent>> models;
    std::vector<std::unique_ptr<BenchmarkedView>> views;
    for (int i = 0; i < count; ++i)
    {
        models.push_back(std::make_unique<ZSizableComponent>());
        models.back()->ZobjectInitialize();
        models.back()->ZsetBounds(100 + (i % 20) * 80, 100 + (i / 20) * 60, 60, 40);
        views.push_back(std::make_unique<BenchmarkedView>(models.back().get(), &editor));
        views.back()->ZobjectInitialize();
        views.back()->ZattachGUI();
        editor.ZaddChild(views.back().get());
        editor.ZguiComponentMultipleSelectRequestHandler(views.back().get());
    }

    int direction = 1;
    for (auto _ : state)
    {
        editor.ZbeginSelectionMove();
        editor.ZmoveSelection(10 * direction, 10 * direction, 0, 0);
        editor.ZendSelectionMove();
        direction = -direction;
    }
    benchmark::DoNotOptimize(models.front()->ZgetX());

    for (auto& view : views)
        editor.ZremoveChild(view.get());
}
} // namespace

BENCHMARK(moveSelectionOneStep)->Arg(200)->Unit(benchmark::kMillisecond);
