#include "gui/ZColorComboBox.h"
#include "gui/ZInt32InputTextBox.h"
#include "gui/ZInt64InputTextBox.h"
#include "gui/ZStringInputTextBox.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
/** A property sheet's column of `count` text boxes (32-bit, 64-bit and text rows in turn), shown
    and laid out in a parent as the sheet holds them, with the sheet as their listener. */
class BenchmarkedPropertySheet : public ZPropertyInputBoxListener
{
public:
    explicit BenchmarkedPropertySheet(int count)
    {
        sheet.setSize(300, count * 22);
        for (int row = 0; row < count; ++row)
        {
            std::unique_ptr<ZBaseInputTextBox> box;
            switch (row % 3)
            {
                case 0:
                    box = std::make_unique<ZInt32InputTextBox>();
                    break;
                case 1:
                    box = std::make_unique<ZInt64InputTextBox>();
                    break;
                default:
                    box = std::make_unique<ZStringInputTextBox>();
                    break;
            }
            box->ZsetPropertyID(row);
            box->ZaddListener(this);
            box->ZsetVisible(true);
            box->ZsetBounds(100, row * 22, 200, 22);
            sheet.addChildComponent(box->ZgetComponent());
            boxes.push_back(std::move(box));
        }
    }

    ~BenchmarkedPropertySheet() override
    {
        for (auto& box : boxes)
            box->ZremoveListener(this);
    }

    /** What the sheet does after a selection change: every row gets its state and its value. */
    void feed(int selection)
    {
        for (size_t row = 0; row < boxes.size(); ++row)
        {
            auto& box = *boxes[row];
            box.ZsetEnabled(true);
            box.ZsetSelectionState(false, true);
            const auto value = static_cast<int>(row) * 1000 + selection;
            if (auto* i32 = dynamic_cast<ZInt32InputTextBox*>(&box))
                i32->ZsetValue(value);
            else if (auto* i64 = dynamic_cast<ZInt64InputTextBox*>(&box))
                i64->ZsetValue(juce::int64(value) * 1000000000);
            else if (auto* text = dynamic_cast<ZStringInputTextBox*>(&box))
                text->ZsetValue("Input " + juce::String(value));
        }
    }

    /** Delivers the fields' change notices that the feed posted, as the message loop would. */
    static void deliverPostedMessages()
    {
        auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([reached] { *reached = true; });
        while (! *reached)
            juce::dispatchNextMessageOnSystemQueue(false);
    }

    void ZpropertyDataChangedHandler(int, juce::var&) override { ++reports; }

    int reports = 0;

private:
    juce::Component sheet;
    std::vector<std::unique_ptr<ZBaseInputTextBox>> boxes;
};

/** A new selection: every box of the sheet gets a new value, and the change notices the fields
    post are delivered. */
void fillPropertySheetWithNewValues(benchmark::State& state)
{
    BenchmarkedPropertySheet sheet(static_cast<int>(state.range(0)));
    int selection = 0;
    for (auto _ : state)
    {
        sheet.feed(++selection % 2);
        BenchmarkedPropertySheet::deliverPostedMessages();
    }
    if (sheet.reports != 0)
        state.SkipWithError("a value set from outside was reported");
}

/** The same selection fed again (the sheet refreshes after every change it applies): nothing of
    the fields may be touched. */
void refillPropertySheetWithSameValues(benchmark::State& state)
{
    BenchmarkedPropertySheet sheet(static_cast<int>(state.range(0)));
    sheet.feed(1);
    BenchmarkedPropertySheet::deliverPostedMessages();
    for (auto _ : state)
    {
        sheet.feed(1);
        BenchmarkedPropertySheet::deliverPostedMessages();
    }
}
/** A property sheet building its colour rows: each box gets the 140 names with their swatches,
    is laid out in the sheet and shown. The shared list is built before the first run, as by the
    first box of the process. */
void createColourBoxes(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    benchmark::DoNotOptimize(&ZColorComboBox::ZgetColourList());
    juce::Component sheet;
    sheet.setSize(300, count * 22);
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ZColorComboBox>> boxes;
        for (int row = 0; row < count; ++row)
        {
            auto box = std::make_unique<ZColorComboBox>();
            box->ZsetBounds(100, row * 22, 200, 22);
            box->ZsetVisible(true);
            sheet.addChildComponent(box->ZgetComponent());
            boxes.push_back(std::move(box));
        }
        state.PauseTiming();
        boxes.clear();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(createColourBoxes)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(fillPropertySheetWithNewValues)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(refillPropertySheetWithSameValues)->Arg(200)->Unit(benchmark::kMillisecond);
