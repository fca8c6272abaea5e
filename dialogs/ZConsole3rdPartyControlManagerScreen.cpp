#include "dialogs/ZConsole3rdPartyControlManagerScreen.h"

#include "app/ZAlerts.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZTextEditorTableComponent.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using ManagerTableModel = Z3rdPartyControlTableModel;

namespace ManagerMessage
{
constexpr int chooseFile = 189;
constexpr int saved = 190;
constexpr int saveFailed = 191;
} // namespace ManagerMessage

namespace ManagerUI
{
constexpr int exportButton = 565;
constexpr int deleteButton = 89;
} // namespace ManagerUI

constexpr const char* managerSpreadsheetPattern = "*.xlsx";

} // namespace

ZConsole3rdPartyControlManagerScreen::ZConsole3rdPartyControlManagerScreen()
{
    zattachTable(table, tableLineColour);
    auto& header = table.getHeader();
    for (const auto& column : ManagerTableModel::ZgetColumns())
    {
        int flags = juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
        if (! column.hiddenAtStart)
            flags |= juce::TableHeaderComponent::visible;
        if (! column.fixedWidth)
            flags |= juce::TableHeaderComponent::resizable;
        header.addColumn(column.header, column.id, column.width, column.minimumWidth,
                         column.fixedWidth ? column.width : -1, flags);
    }
    // The header's menu hides and shows the columns; widths stay as the user drags them.
    table.setAutoSizeMenuOptionShown(false);
    addAndMakeVisible(table);

    exportButton.setButtonText(ZgetUIText(ManagerUI::exportButton));
    exportButton.addListener(this);
    exportButton.setEnabled(false);
    addAndMakeVisible(exportButton);
    setSize(initialWidth, initialHeight);
}

ZConsole3rdPartyControlManagerScreen::~ZConsole3rdPartyControlManagerScreen()
{
    exportButton.removeListener(this);
    table.setModel(nullptr);
}

void ZConsole3rdPartyControlManagerScreen::ZsetProject(ZProjectContainer* project)
{
    ZASSERT_MESSAGE_THREAD();
    model.ZsetProject(project);
    reload();
}

void ZConsole3rdPartyControlManagerScreen::ZsetExporter(std::unique_ptr<Z3rdPartyControlExporter> newExporter)
{
    exporter = std::move(newExporter);
    exportButton.setEnabled(model.ZcanExport() && exporter != nullptr);
}

void ZConsole3rdPartyControlManagerScreen::reload()
{
    table.updateContent();
    exportButton.setEnabled(model.ZcanExport() && exporter != nullptr);
    table.repaint();
    repaint();
}

//==============================================================================
int ZConsole3rdPartyControlManagerScreen::getNumRows()
{
    return model.ZgetNumRows();
}

void ZConsole3rdPartyControlManagerScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (const auto colour = ManagerTableModel::ZgetRowColour(row, selected); colour != 0)
        g.fillAll(juce::Colour(colour));
}

void ZConsole3rdPartyControlManagerScreen::paintCell(juce::Graphics& g, int row, int columnId, int width, int height,
                                                     bool)
{
    // The model logs a row or column out of range and gives nothing to paint.
    if (row < 0 || row >= model.ZgetNumRows() || columnId < 1 || columnId > ManagerTableModel::numColumns)
    {
        model.ZgetCellText(row, columnId);
        return;
    }
    if (model.ZgetCellComponent(row, columnId) == ManagerTableModel::CellComponent::none)
    {
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font(14.0f));
        const auto justification = columnId == ManagerTableModel::itemsColumn ? juce::Justification::centred
                                                                              : juce::Justification::centredLeft;
        g.drawText(model.ZgetCellText(row, columnId), 4, 0, width - 8, height, justification, true);
    }
    g.setColour(juce::Colour(tableLineColour));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

juce::Component* ZConsole3rdPartyControlManagerScreen::refreshComponentForCell(int row, int columnId, bool,
                                                                               juce::Component* existing)
{
    switch (model.ZgetCellComponent(row, columnId))
    {
        case ManagerTableModel::CellComponent::nameEditor:
        {
            auto* cell = ZreuseOrMakeTableCell<ZTextEditorTableComponent>(
                existing, row, columnId,
                [this, row, columnId]
                {
                    auto* made = new ZTextEditorTableComponent(row, columnId, this);
                    // Black on the row's own background, as the painted cells beside it.
                    made->ZgetEditor().setColour(juce::TextEditor::textColourId, juce::Colours::black);
                    made->ZgetEditor().setFont(juce::Font(14.0f));
                    return made;
                });
            cell->ZsetText(model.ZgetCellText(row, columnId));
            return cell;
        }
        case ManagerTableModel::CellComponent::deleteButton:
            return ZreuseOrMakeTableCell<ZButtonTableComponent>(
                existing, row, columnId,
                [this, row, columnId]
                {
                    auto* cell = new ZButtonTableComponent(row, columnId, this, ZgetUIText(ManagerUI::deleteButton), 0);
                    cell->ZgetButton().setColour(juce::TextButton::buttonColourId, juce::Colour(deleteButtonColour));
                    return cell;
                });
        case ManagerTableModel::CellComponent::none:
            break;
    }
    delete existing;
    return nullptr;
}

bool ZConsole3rdPartyControlManagerScreen::ZcellTextChanged(int row, int column, const juce::String& text)
{
    return model.ZcellTextCommitted(row, column, text);
}

bool ZConsole3rdPartyControlManagerScreen::ZcellButtonClicked(int row, int column, int)
{
    // The asking cell may go with the reload; nothing of it is used after.
    if (model.ZcellButtonClicked(row, column))
        reload();
    return true;
}

//==============================================================================
void ZConsole3rdPartyControlManagerScreen::buttonClicked(juce::Button* button)
{
    if (button == &exportButton)
        Zexport();
}

void ZConsole3rdPartyControlManagerScreen::Zexport()
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = model.ZgetProject();
    if (project == nullptr || exporter == nullptr || ! model.ZcanExport())
        return;

    // A document that cannot be prepared is as much a failed export as a file that cannot be written.
    if (! exporter->ZprepareDocument(project->ZgetName(), project->ZgetCompanyName(), project->ZgetAuthor(),
                                     model.ZgetExportRows()))
    {
        ZshowInformation(ZgetMessageText(ManagerMessage::saveFailed));
        return;
    }

    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(ManagerMessage::chooseFile),
                                  managerSpreadsheetPattern, chosen))
        return;
    if (chosen != juce::File() && exporter->ZgenerateFile(chosen))
        ZshowInformation(ZgetMessageText(ManagerMessage::saved) + chosen.getFullPathName());
    else
        ZshowInformation(ZgetMessageText(ManagerMessage::saveFailed));
}

//==============================================================================
void ZConsole3rdPartyControlManagerScreen::resized()
{
    exportButton.setBounds(getWidth() - 110, 50, 100, 30);
    table.setBounds(10, 90, getWidth() - 20, getHeight() - 100);
}

void ZConsole3rdPartyControlManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::titleText));
    g.setFont(juce::Font(15.0f));
    g.drawFittedText(model.ZgetNote(), 10, 10, getWidth() - 230, 80, juce::Justification::topLeft, 5);
}
