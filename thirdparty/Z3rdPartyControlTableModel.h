#pragma once

#include "model/ZDSPBaseDevice.h"

#include <juce_core/juce_core.h>

#include <vector>

class ZProjectContainer;

/** What the 3rd-party control manager screen shows and does, without a window: one row per
    3rd-party control entry of every DSP device of the project (in the order the collection sorts
    them: device, module, channel, aux, parameter), sixteen columns of cell texts, the rename of an
    entry in its name cell and its delete button, the note above the table and the rows of the
    spreadsheet export.

    The rows point into the project's entries, which belong to the DSP modules: they are collected
    again after every delete and whenever a project is given, and dropped when another project or
    none is given, so a closed project's entries are never touched. The project tells its
    3rd-party listeners of every change the model makes. Message thread only.
*/
class Z3rdPartyControlTableModel
{
public:
    /** The column ids. */
    enum Column
    {
        deviceColumn = 1,
        itemsColumn,
        moduleColumn,
        inputChannelColumn,
        channelBandColumn,
        parameterColumn,
        controlNameColumn,
        deleteColumn,
        dataTypeColumn,
        capabilityColumn,
        controlMaximumColumn,
        controlMinimumColumn,
        rawMaximumColumn,
        rawMinimumColumn,
        supportToggleColumn,
        supportIncrementColumn
    };
    static constexpr int numColumns = 16;
    /** A name holds at most this many characters. */
    static constexpr int maximumNameLength = 32;

    /** The row backgrounds; 0 for the table's own. */
    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;

    struct ColumnInfo
    {
        int id = 0;
        juce::String header;
        int width = 0;
        int minimumWidth = 0;
        bool fixedWidth = false;
        bool hiddenAtStart = false;
    };

    /** The widget a cell carries. */
    enum class CellComponent
    {
        none,
        nameEditor,
        deleteButton
    };

    Z3rdPartyControlTableModel() = default;

    /** The sixteen columns in id order. */
    static std::vector<ColumnInfo> ZgetColumns();

    /** Takes the project (null: none) and collects its rows afresh. */
    void ZsetProject(ZProjectContainer* project);
    ZProjectContainer* ZgetProject() const noexcept { return project; }

    int ZgetNumRows() const noexcept { return rows.size(); }
    /** The export is offered only with rows. */
    bool ZcanExport() const noexcept { return ! rows.isEmpty(); }

    /** A cell's text; a row or column out of range is logged and gives nothing. The delete
        column's text is its button's. */
    juce::String ZgetCellText(int row, int columnId) const;
    /** The widget of a cell; a row out of range is logged and gives none. */
    CellComponent ZgetCellComponent(int row, int columnId) const;
    static juce::uint32 ZgetRowColour(int row, bool selected);

    /** The note above the table. */
    juce::String ZgetNote() const;

    /** A name typed into a row's name cell (Return or focus loss). False, with the warning its
        rule gives, when the name is refused: the cell then shows the entry's name again. */
    bool ZcellTextCommitted(int row, int columnId, const juce::String& text);

    /** The delete button of a row: asks first; a removed entry's rows are collected again. True
        when the entry was removed. */
    bool ZcellButtonClicked(int row, int columnId);

    /** One row per table row for the spreadsheet, in the spreadsheet's column order (device, item,
        module, input channel, channel or band, parameter, name, data type, capability, control
        maximum and minimum, raw maximum and minimum, toggle, increment): the device name only
        where the device changes, the module name only where device or module changes, and a
        single blank for every text that is empty. */
    std::vector<juce::StringArray> ZgetExportRows() const;

    /** Ok: 1. */
    int Zok() const { return 1; }

    /** The entry of a row (null out of range); for tests and the window's tool tips. */
    ZDSP3rdPartyControlConfigEntry* ZgetEntry(int row) const noexcept { return rows[row]; }

    /** The data type texts of codes 0 to 3 (None, Boolean, String, Number); empty above. */
    static juce::String ZgetDataTypeText(int code);
    static juce::String ZgetCapabilityText(bool readOnly);
    static juce::String ZgetYesNoText(bool yes);

private:
    void collectRows();
    bool isNewDevice(int row) const;
    bool isNewModule(int row) const;

    ZProjectContainer* project = nullptr;
    ZDSP3rdPartyControlListing rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Z3rdPartyControlTableModel)
};
