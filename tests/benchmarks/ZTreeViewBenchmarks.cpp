#include "ZTestSupport.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
/** A component library as the library panel shows one: `branches` open level-1 branches of
    `leavesPerBranch` leaves each under a hidden root, in a 280 x 1000 panel. */
struct LibraryTree
{
    juce::TreeView view;
    std::vector<int> data;

    LibraryTree(int branches, int leavesPerBranch)
    {
        data.resize((size_t) (branches * leavesPerBranch));
        for (int level = 0; level < ZTreeBranchItem::levels; ++level)
            ZTreeBranchItem::ZsetTextColour(level, juce::Colours::white);
        auto root = std::make_unique<ZTreeBranchItem>();
        for (int b = 0; b < branches; ++b)
        {
            auto* branch = new ZTreeBranchItem();
            branch->ZsetItemText("Category " + juce::String(b + 1));
            branch->ZsetLevel(1);
            branch->ZsetAcceptDrops();
            for (int l = 0; l < leavesPerBranch; ++l)
            {
                auto* leaf = new ZTreeLeafItem(ZDragAndDropData::acceptedTreeLeaf, 37);
                leaf->ZsetItemText("Module " + juce::String(b + 1) + "." + juce::String(l + 1) + " - Parametric EQ");
                leaf->ZsetUserData(&data[(size_t) (b * leavesPerBranch + l)]);
                leaf->ZsetEnabled(l % 7 != 0);
                branch->addSubItem(leaf);
            }
            root->addSubItem(branch);
        }
        view.setRootItem(root.release());
        view.setRootItemVisible(false);
        for (int b = 0; b < branches; ++b)
            view.getRootItem()->getSubItem(b)->setOpen(true);
        view.setColour(juce::TreeView::backgroundColourId, juce::Colour(0xFF3A3A3A));
        view.setSize(280, 1000);
    }

    ~LibraryTree() { view.deleteRootItem(); }
};

/** One full repaint of the library panel (the rows in view, a selected one among them), scrolled
    to the top and to the middle of the 2,000 leaves. */
void repaintLibraryTreePanel(benchmark::State& state)
{
    LibraryTree tree(20, 100);
    auto* viewport = tree.view.getViewport();
    const int rows = tree.view.getNumRowsInTree();
    viewport->setViewPosition(0, (int) state.range(0) * (rows * ZTreeLeafItem::itemHeight) / 2);
    tree.view.getItemOnRow(rows / 2)->setSelected(true, true);

    // The view makes the components of the rows in sight when it next handles its updates, which
    // the framework posts.
    auto* content = viewport->getViewedComponent();
    const int fullPanel = 900 / ZTreeLeafItem::itemHeight;
    ZpumpMessagesUntil([content, fullPanel] { return content->getNumChildComponents() >= fullPanel; }, 5000);
    const int rowsInSight = content->getNumChildComponents();
    if (rowsInSight < fullPanel)
        state.SkipWithError("the tree shows too few rows to measure a full panel");

    juce::Image panel(juce::Image::RGB, tree.view.getWidth(), tree.view.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(panel);
        tree.view.paintEntireComponent(g, false);
    }
    state.counters["rows"] = rows;
    state.counters["rowsInSight"] = rowsInSight;
}
} // namespace

BENCHMARK(repaintLibraryTreePanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
