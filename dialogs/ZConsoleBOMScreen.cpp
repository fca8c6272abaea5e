#include "dialogs/ZConsoleBOMScreen.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZLastFolderChooser.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int exportButtonText = 565;
constexpr int chooseFileMessage = 186;
constexpr int savedMessage = 187;
constexpr int saveFailedMessage = 188;
constexpr const char* spreadsheetPattern = "*.xlsx";

struct Column
{
    int id, headerText, width;
};
constexpr Column columns[] = {
    { 1, 506, 40 },  { 2, 131, 180 }, { 3, 111, 120 }, { 4, 152, 150 }, { 5, 831, 150 }, { 6, 555, 120 },
    { 7, 556, 50 },  { 8, 557, 80 },  { 9, 147, 80 },  { 10, 558, 80 }, { 11, 559, 100 },
};

/** An absent text goes to the sheet as one blank, as the writer's cells expect. */
juce::String orBlank(const juce::String& text)
{
    return text.isEmpty() ? juce::String(" ") : text;
}
} // namespace

ZConsoleBOMScreen::ZConsoleBOMScreen()
{
    zattachTable(table, tableLineColour);
    auto& header = table.getHeader();
    for (const auto& column : columns)
        header.addColumn(ZgetUIText(column.headerText), column.id, column.width, 40, -1,
                         juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                             | juce::TableHeaderComponent::draggable
                             | juce::TableHeaderComponent::appearsOnColumnMenu);
    addAndMakeVisible(table);

    exportButton.setButtonText(ZgetUIText(exportButtonText));
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(exportButton);
    setSize(initialWidth, initialHeight);
}

ZConsoleBOMScreen::~ZConsoleBOMScreen()
{
    exportButton.removeListener(this);
    table.setModel(nullptr);
}

void ZConsoleBOMScreen::ZsetExporter(std::unique_ptr<ZBOMExporter> newExporter)
{
    exporter = std::move(newExporter);
}

void ZConsoleBOMScreen::ZsetProject(ZProjectContainer* newProject)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    rows.clear();
    if (project != nullptr)
        project->ZfillProjectBOMList(rows);
    exportButton.setEnabled(! rows.isEmpty());
    table.updateContent();
    table.repaint();
}

void ZConsoleBOMScreen::Zreset()
{
    ZASSERT_MESSAGE_THREAD();
    project = nullptr;
    rows.clear();
    exportButton.setEnabled(false);
    table.updateContent();
}

int ZConsoleBOMScreen::getNumRows()
{
    return rows.size();
}

void ZConsoleBOMScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(selectedRowColour));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(oddRowColour));
}

juce::String ZConsoleBOMScreen::ZgetCellText(int row, int columnId) const
{
    const auto* entry = rows[row];
    if (entry == nullptr)
        return {};
    const auto* above = rows[row - 1];
    if (columnId >= 1 && columnId <= 5 && above != nullptr && above->itemNumber == entry->itemNumber)
        return {};
    if (columnId == 7 && above != nullptr && above->cableNumber == entry->cableNumber)
        return {};
    const bool hasCable = entry->cableNumber > 0;
    switch (columnId)
    {
        case 1:
            return juce::String(entry->itemNumber);
        case 2:
            return entry->deviceName;
        case 3:
            return entry->manufacturer;
        case 4:
            return entry->model;
        case 5:
            return entry->deviceOptions;
        case 6:
            return entry->inputConnection;
        case 7:
            return hasCable ? juce::String(entry->cableNumber) : juce::String();
        case 8:
            return hasCable ? entry->wireType : juce::String();
        case 9:
            return hasCable ? entry->cableId : juce::String();
        case 10:
            return hasCable ? entry->cableLength : juce::String();
        case 11:
            return hasCable ? entry->cableDescription : juce::String();
        default:
            break;
    }
    return {};
}

void ZConsoleBOMScreen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    g.setColour(juce::Colour(tableLineColour));
    g.drawLine(0.0f, static_cast<float>(height), static_cast<float>(width), static_cast<float>(height));
    g.drawLine(static_cast<float>(width), 0.0f, static_cast<float>(width), static_cast<float>(height));
    if (row < 0 || row >= rows.size())
    {
        ZwriteLog(ZLOG_ERROR, "ZConsoleBOMScreen::paintCell: Invalid row number");
        return;
    }
    if (columnId < 1 || columnId > numColumns)
    {
        ZwriteLog(ZLOG_ERROR, "ZConsoleBOMScreen::paintCell: Invalid Column ID");
        return;
    }
    const auto text = ZgetCellText(row, columnId);
    if (text.isEmpty())
        return;
    const bool centred = columnId == 1 || columnId == 7;
    g.setColour(juce::Colours::black);
    g.setFont(juce::Font(14.0f));
    g.drawText(text, 2, 0, width - 4, height,
               centred ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void ZConsoleBOMScreen::buttonClicked(juce::Button* button)
{
    if (button == &exportButton)
        Zexport();
}

void ZConsoleBOMScreen::Zexport()
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr || exporter == nullptr)
        return;
    // A work document that cannot be prepared is a failed export the user hears of.
    if (! exporter->ZprepareDocument(project->ZgetName(), project->ZgetCompanyName(), project->ZgetAuthor()))
    {
        ZshowInformation(ZgetMessageText(saveFailedMessage));
        return;
    }
    bool rowsAdded = true;
    for (int i = 0; i < rows.size(); ++i)
    {
        const auto& entry = *rows[i];
        const bool repeated = i > 0 && rows[i - 1]->itemNumber == entry.itemNumber;
        const bool hasCable = entry.cableNumber >= 1;
        const juce::String blank(" ");
        rowsAdded = exporter->ZaddEquipmentRow({ repeated ? blank : juce::String(entry.itemNumber),
                                                 repeated ? blank : orBlank(entry.deviceName),
                                                 repeated ? blank : orBlank(entry.manufacturer),
                                                 repeated ? blank : orBlank(entry.model),
                                                 repeated ? blank : orBlank(entry.deviceOptions),
                                                 orBlank(entry.inputConnection),
                                                 hasCable ? "Cable " + juce::String(entry.cableNumber) : blank })
            && rowsAdded;
        if (hasCable)
            rowsAdded = exporter->ZaddCableRow(entry.cableNumber, orBlank(entry.wireType), orBlank(entry.cableId),
                                               orBlank(entry.cableLength), orBlank(entry.cableDescription))
                && rowsAdded;
    }

    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(chooseFileMessage),
                                  spreadsheetPattern, chosen))
        return;
    // A row the writer refused would leave the sheet short: that is no successful export either.
    if (rowsAdded && exporter->ZgenerateFile(chosen))
        ZshowInformation(ZgetMessageText(savedMessage) + chosen.getFullPathName());
    else
        ZshowInformation(ZgetMessageText(saveFailedMessage));
}

void ZConsoleBOMScreen::resized()
{
    exportButton.setBounds(getWidth() - 110, 10, 100, 30);
    table.setBounds(10, 50, getWidth() - 20, getHeight() - 60);
}
