#pragma once

#include "devices/ZPresetValueCollection.h"
#include "gui/ZBaseTableScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZProjectContainer;

/** The page of the preset details: every value that the project's DSP devices hold in one preset,
    one read-only table row each (device, module, input channel, channel or band, parameter,
    value), a device's and a module's name shown only where it changes from the row above.

    The rows point at the values inside the devices' module presets, so the page lets go of them
    (`ZclearValues`) whenever its dialog leaves the screen: a design changed or a project closed
    afterwards can never leave a row pointing at a freed value. Message thread only. */
class ZConsolePresetDetailScreen final : public ZBaseTableScreen
{
public:
    static constexpr int initialWidth = 740;
    static constexpr int initialHeight = 530;
    static constexpr juce::uint32 lineColour = 0xFF808080;
    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;

    enum Column
    {
        deviceColumn = 1,
        moduleColumn,
        inputChannelColumn,
        bandColumn,
        parameterColumn,
        valueColumn
    };

    ZConsolePresetDetailScreen();
    ~ZConsolePresetDetailScreen() override;

    /** Shows preset n of the project (not owned; null shows nothing): the rows are collected
        afresh, nothing of an earlier preset stays. */
    void ZsetPreset(ZProjectContainer* project, int presetNumber);

    /** Empties the table and forgets the project. */
    void ZclearValues();

    /** The text cell (row, column) shows; empty for a row or column out of range. */
    juce::String ZgetCellText(int row, int columnId) const;

    ZProjectContainer* ZgetProject() const noexcept { return project; }
    juce::TableListBox& ZgetTable() noexcept { return table; }

    int getNumRows() override { return values.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    ZProjectContainer* project = nullptr;
    ZModuleValueListing values;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePresetDetailScreen)
};
