#pragma once

#include "dialogs/ZBOMExporter.h"
#include "gui/ZBaseTableScreen.h"
#include "model/ZBOMEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZProjectContainer;

/** The page of the bill-of-materials dialog: the project's equipment and cables in an eleven-column
    table and their export to a spreadsheet through the exporter the shell sets.

    The rows are copies the project's devices and system components fill; the rows of one item
    show its columns once, on its first row. The project is referenced, never owned. Message
    thread only. */
class ZConsoleBOMScreen final : public ZBaseTableScreen, public juce::Button::Listener
{
public:
    static constexpr int initialWidth = 880;
    static constexpr int initialHeight = 530;
    static constexpr int numColumns = 11;
    static constexpr juce::uint32 tableLineColour = 0xFF808080;
    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;

    ZConsoleBOMScreen();
    ~ZConsoleBOMScreen() override;

    /** Takes the project (null: none) and its rows; Export is enabled only with rows. */
    void ZsetProject(ZProjectContainer* project);
    /** Forgets the project and the rows. */
    void Zreset();
    void ZsetExporter(std::unique_ptr<ZBOMExporter> exporter);

    /** The export: prepare, add the rows, choose the file, generate and tell the user. */
    void Zexport();

    /** The text cell (row, column) shows; empty where the row above repeats its item or cable. */
    juce::String ZgetCellText(int row, int columnId) const;

    int ZgetNumEntries() const noexcept { return rows.size(); }
    ZProjectContainer* ZgetProject() const noexcept { return project; }
    juce::TableListBox& ZgetTable() noexcept { return table; }
    juce::TextButton& ZgetExportButton() noexcept { return exportButton; }

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;

private:
    ZProjectContainer* project = nullptr;
    juce::OwnedArray<ZBOMEntry> rows;
    juce::TableListBox table;
    juce::TextButton exportButton;
    std::unique_ptr<ZBOMExporter> exporter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleBOMScreen)
};
