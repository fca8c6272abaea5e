#include "editors/ZSchedulerEditor.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** A schedule of 5,000 one-time events, one a day, under its editor in a 1050 x 800 viewport. */
struct ScheduleOf5000
{
    static constexpr int events = 5000;

    ScheduleOf5000()
    {
        project->ZgetPresetContainer()->ZaddProjectPresetData(1, "Morning", false);
        auto* schedule = project->ZgetScheduleContainer();
        const auto day = ZProjectScheduleComponent::dayInMilliseconds;
        const auto firstDay = juce::Time(2026, 0, 1, 8, 0).toMilliseconds();
        for (int i = 0; i < events; ++i)
        {
            auto event = ZBaseObject::ZcreateObjectAs<ZProjectScheduleComponent>(
                ZProjectScheduleComponent::definitionId, schedule->ZasObject());
            event->ZsetName("Event_" + juce::String(events - i));
            event->ZsetDateTime(firstDay + i * day);
            event->ZsetEndDate(firstDay + i * day);
            event->ZsetPresetID(1);
            schedule->ZadoptChild(std::move(event));
        }
    }

    /** Opens the editor in the viewport as the hosting panel does. */
    void open()
    {
        viewport.setViewedComponent(nullptr, false);
        editor = std::make_unique<ZSchedulerEditor>(project->ZgetScheduleContainer());
        editor->ZinstantiateContainerGUIComponent();
        auto& table = editor->ZgetTable();
        editor->setSize(table.getWidth(), table.getHeight());
        viewport.setViewedComponent(editor.get(), false);
    }

    ~ScheduleOf5000() { viewport.setViewedComponent(nullptr, false); }

    std::unique_ptr<ZProjectContainer> project { ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId) };
    juce::Viewport viewport;
    std::unique_ptr<ZSchedulerEditor> editor;
};

/** The editor opened over the whole schedule: its rows filled and the cells in sight made. */
void openScheduleOf5000(benchmark::State& state)
{
    ScheduleOf5000 schedule;
    schedule.viewport.setBounds(0, 0, 1050, 800);
    for (auto _ : state)
        schedule.open();
    state.counters["rowsInSight"] = schedule.editor->ZgetTable().ZgetRowsInSight().getLength();
}

/** One frame per iteration: the view moves on by the step (0: one screen; back to the top after
    the last) and the viewport repaints in full. */
void scrollScheduleFrames(benchmark::State& state, int step)
{
    ScheduleOf5000 schedule;
    schedule.viewport.setBounds(0, 0, 1050, 800);
    schedule.open();
    juce::Image frame(juce::Image::RGB, 1050, 800, true, juce::SoftwareImageType());
    const int screen = schedule.viewport.getViewHeight();
    const int move = step > 0 ? step : screen;
    const int end = schedule.editor->getHeight() - screen;
    int y = 0;
    for (auto _ : state)
    {
        y = y >= end ? 0 : juce::jmin(end, y + move);
        schedule.viewport.setViewPosition(0, y);
        juce::Graphics g(frame);
        schedule.viewport.paintEntireComponent(g, false);
    }
    state.counters["rowsInSight"] = schedule.editor->ZgetTable().ZgetRowsInSight().getLength();
}

void scrollScheduleOneScreenAFrame(benchmark::State& state)
{
    scrollScheduleFrames(state, 0);
}

/** As a wheel scrolls, three rows a notch: most rows keep their cells and contents. */
void scrollScheduleByAWheelNotchAFrame(benchmark::State& state)
{
    scrollScheduleFrames(state, 3 * ZEditorTableScreen::rowHeight);
}

/** A click on the other sort button: the 5,000 rows refilled in the new order. */
void reloadScheduleAfterSortChange(benchmark::State& state)
{
    ScheduleOf5000 schedule;
    schedule.viewport.setBounds(0, 0, 1050, 800);
    schedule.open();
    auto& table = schedule.editor->ZgetTable();
    for (auto _ : state)
        table.ZsetSortedByName(! table.ZisSortedByName());
}
} // namespace

BENCHMARK(openScheduleOf5000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(scrollScheduleOneScreenAFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(scrollScheduleByAWheelNotchAFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(reloadScheduleAfterSortChange)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
