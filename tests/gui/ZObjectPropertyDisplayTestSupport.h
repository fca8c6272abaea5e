#pragma once

#include "ZGUIBlockTestSupport.h"
#include "ZWindowTestSupport.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "model/ZObjectPropertySet.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ZSheetTest
{
/** One row a `RowsView` reports. */
struct ReportedRow
{
    int id;
    juce::var value;
    bool readOnly = false;
    juce::StringArray choiceNames = {};
    juce::Array<int> choiceValues = {};
};

/** A view without a model that reports the rows it is given, takes edits of those rows and writes
    every edit down; `duringEdit` runs a step of the test from inside an edit, as an object whose
    edit opens a modal box would. */
class RowsView final : public ZGUITest::TestView
{
public:
    explicit RowsView(std::vector<ReportedRow> rowsToReport)
        : ZGUITest::TestView(nullptr), rows(std::move(rowsToReport))
    {
    }

    std::vector<ReportedRow> rows;
    std::vector<std::pair<int, juce::var>> edits;
    std::function<void()> duringEdit;
    int fills = 0;

    bool ZfillPropertyList(ZObjectPropertySet& set, bool, bool) override
    {
        ++fills;
        for (const auto& row : rows)
        {
            set.ZsetProperty(row.id, row.readOnly, row.value);
            if (! row.choiceNames.isEmpty())
                set.ZgetSlot(row.id)->ZsetChoices(row.choiceNames, row.choiceValues);
        }
        return true;
    }

    bool ZsetPropertyValue(int id, const juce::var& value) override
    {
        edits.emplace_back(id, value);
        if (duringEdit)
            duringEdit();
        for (auto& row : rows)
            if (row.id == id)
            {
                row.value = value;
                return true;
            }
        return false;
    }

    /** The value of a row, or void when the view does not report it. */
    juce::var valueOf(int id) const
    {
        for (const auto& row : rows)
            if (row.id == id)
                return row.value;
        return {};
    }
};

/** An editor over a schematic whose own rows are those of its document, as a document editor's
    are. */
class DocumentEditor final : public ZGUITest::BlockEditor
{
public:
    explicit DocumentEditor(ZUndoableContainer* documentToUse) : BlockEditor(documentToUse) {}

    bool ZfillPropertyList(ZObjectPropertySet& set, bool editable, bool interactive) override
    {
        return document->ZfillPropertyList(set, editable, interactive);
    }
    bool ZsetPropertyValue(int id, const juce::var& value) override { return document->ZsetPropertyValue(id, value); }
};

/** A schematic of catalogue modules, their views on an editor's canvas, and a sheet in a desktop
    window beside nothing else, as the side panel will hold it. */
class SheetScene
{
public:
    static constexpr int gainModuleType = 5;

    SheetScene()
    {
        schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        editor = std::make_unique<DocumentEditor>(schematic.get());
    }

    ~SheetScene()
    {
        for (auto& view : views)
            if (view != nullptr)
                unshow(*view);
        views.clear();
        editor.reset();
        schematic.reset();
    }

    /** A gain module of the catalogue at x, shown by the view the factory makes for it. */
    ZGUIDSPModuleComponent* addModule(const juce::String& name, int x)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, gainModuleType, 2, name);
        if (module == nullptr)
            return nullptr;
        module->ZsetBounds(x, 40, 120, 140);
        modules.push_back(module);
        auto view = ZBaseObject::ZcreateObjectAs<ZGUIDSPModuleComponent>(module->ZgetGUITypeID(), editor.get(), module);
        if (view == nullptr)
            return nullptr;
        editor->ZaddLentChild(view.get());
        view->ZattachGUI();
        view->resized();
        views.push_back(std::move(view));
        return views.back().get();
    }

    /** Deletes the view of module `index` as a closing editor or an undo would. */
    void deleteView(size_t index)
    {
        unshow(*views[index]);
        views[index].reset();
    }

    void showModules(ZObjectPropertyDisplay& sheet) const
    {
        juce::Array<ZGUIComponent*> shown;
        for (const auto& view : views)
            if (view != nullptr)
                shown.add(view.get());
        sheet.ZshowComponentProperties(schematic.get(), shown, true, true);
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<DocumentEditor> editor;
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<std::unique_ptr<ZGUIDSPModuleComponent>> views;

private:
    void unshow(ZGUIDSPModuleComponent& view)
    {
        view.ZdetachGUI();
        editor->ZremoveChild(&view);
    }
};
} // namespace ZSheetTest
