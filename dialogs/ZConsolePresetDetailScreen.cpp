#include "dialogs/ZConsolePresetDetailScreen.h"

#include "app/ZLog.h"
#include "gui/ZGUIColours.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZModuleValue.h"
#include "text/ZTextLookup.h"

namespace
{
struct DetailColumn
{
    int id;
    int titleTextId;
    int width;
};

// clang-format off
constexpr DetailColumn detailColumns[] = {
    { ZConsolePresetDetailScreen::deviceColumn, 546, 180 },
    { ZConsolePresetDetailScreen::moduleColumn, 547, 180 },
    { ZConsolePresetDetailScreen::inputChannelColumn, 548, 60 },
    { ZConsolePresetDetailScreen::bandColumn, 549, 60 },
    { ZConsolePresetDetailScreen::parameterColumn, 550, 100 },
    { ZConsolePresetDetailScreen::valueColumn, 563, 120 },
};
// clang-format on
constexpr int detailColumnMinimumWidth = 40;
constexpr int notApplicableTextId = 551;
/** Channel bytes from here on stand for no input channel. */
constexpr int firstNoInputChannel = 255;

const ZZanvorModuleValue* zanvorValueAt(const ZModuleValueListing& values, int row)
{
    return row >= 0 && row < values.size() ? dynamic_cast<const ZZanvorModuleValue*>(values[row]) : nullptr;
}
} // namespace

ZConsolePresetDetailScreen::ZConsolePresetDetailScreen()
{
    table.setModel(this);
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(lineColour));
    table.setOutlineThickness(1);
    auto& header = table.getHeader();
    for (const auto& column : detailColumns)
        header.addColumn(ZgetUIText(column.titleTextId), column.id, column.width, detailColumnMinimumWidth, -1,
                         juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                             | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu);
    header.setPopupMenuActive(true);
    addAndMakeVisible(table);
    setSize(initialWidth, initialHeight);
}

ZConsolePresetDetailScreen::~ZConsolePresetDetailScreen()
{
    table.setModel(nullptr);
}

void ZConsolePresetDetailScreen::ZsetPreset(ZProjectContainer* newProject, int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    values.clearQuick();
    values.minimiseStorageOverheads();
    if (project != nullptr)
        ZcollectProjectPresetValues(*project, values, presetNumber);
    table.updateContent();
    table.repaint();
}

void ZConsolePresetDetailScreen::ZclearValues()
{
    ZsetPreset(nullptr, 0);
}

juce::String ZConsolePresetDetailScreen::ZgetCellText(int row, int columnId) const
{
    const auto* value = zanvorValueAt(values, row);
    if (value == nullptr)
        return {};
    // The rows come in device and module order: a name is shown where it starts.
    const auto* above = zanvorValueAt(values, row - 1);
    const bool sameDevice = above != nullptr && above->ZgetGroupText() == value->ZgetGroupText();
    switch (columnId)
    {
        case deviceColumn:
            return sameDevice ? juce::String() : value->ZgetGroupText();
        case moduleColumn:
            return sameDevice && above->ZgetModuleName() == value->ZgetModuleName() ? juce::String()
                                                                                    : value->ZgetModuleName();
        case inputChannelColumn:
            return value->ZgetReportChannel() >= firstNoInputChannel ? ZgetUIText(notApplicableTextId)
                                                                     : juce::String(value->ZgetReportChannel() + 1);
        case bandColumn:
            return value->ZgetReportAux() < 0 ? ZgetUIText(notApplicableTextId)
                                              : juce::String(value->ZgetReportAux() + 1);
        case parameterColumn:
            return value->ZgetParameterName();
        case valueColumn:
            return value->ZgetValueText();
        default:
            return {};
    }
}

void ZConsolePresetDetailScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(selectedRowColour));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(oddRowColour));
}

void ZConsolePresetDetailScreen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    if (zanvorValueAt(values, row) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZConsolePresetDetailScreen::paintCell: Invalid row number");
        return;
    }
    if (columnId < deviceColumn || columnId > valueColumn)
    {
        ZwriteLog(ZLOG_ERROR, "ZConsolePresetDetailScreen::paintCell: Invalid Column ID");
        return;
    }
    g.setColour(juce::Colour(lineColour));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
    g.drawText(ZgetCellText(row, columnId), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ZConsolePresetDetailScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
}

void ZConsolePresetDetailScreen::resized()
{
    table.setBounds(10, 10, getWidth() - 20, getHeight() - 20);
}
