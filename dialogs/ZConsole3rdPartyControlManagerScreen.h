#pragma once

#include "dialogs/Z3rdPartyControlExporter.h"
#include "gui/ZBaseTableScreen.h"
#include "thirdparty/Z3rdPartyControlTableModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZProjectContainer;

/** The page of the 3rd-party control manager: every 3rd-party control name of the project's DSP
    devices in one table of sixteen columns (the last seven hidden until the header's menu shows
    them), where names are renamed in their cells and deleted with their buttons, and an export of
    the table to a spreadsheet.

    The page keeps no rule of its own: the cells ask the model (thirdparty/Z3rdPartyControlTableModel.h)
    and show its texts. The rows belong to the model, which collects them again after a delete; the
    table reloads at once, so no cell keeps a row that went. Message thread only. */
class ZConsole3rdPartyControlManagerScreen final : public ZBaseTableScreen, public juce::Button::Listener
{
public:
    static constexpr int initialWidth = 920;
    static constexpr int initialHeight = 530;
    static constexpr juce::uint32 tableLineColour = 0xFF808080;
    static constexpr juce::uint32 deleteButtonColour = 0xFFFFC0CB;

    ZConsole3rdPartyControlManagerScreen();
    ~ZConsole3rdPartyControlManagerScreen() override;

    /** Takes the project (not owned; null: none), collects its rows and reloads the table. */
    void ZsetProject(ZProjectContainer* project);

    /** The exporter the export button uses; without one the button stays disabled. */
    void ZsetExporter(std::unique_ptr<Z3rdPartyControlExporter> exporter);

    /** The export button: prepare, choose the file, generate, and tell the user. */
    void Zexport();

    Z3rdPartyControlTableModel& ZgetModel() noexcept { return model; }
    juce::TableListBox& ZgetTable() noexcept { return table; }
    juce::TextButton& ZgetExportButton() noexcept { return exportButton; }

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;
    bool ZcellTextChanged(int row, int column, const juce::String& text) override;
    bool ZcellButtonClicked(int row, int column, int value) override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void reload();

    Z3rdPartyControlTableModel model;
    juce::TableListBox table;
    juce::TextButton exportButton;
    std::unique_ptr<Z3rdPartyControlExporter> exporter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyControlManagerScreen)
};
