#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolListScreen.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZDialogScreenListener.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>

namespace
{
const juce::Colour gridGrey(0xFF808080), selectedRow(0xFFADD8E6), oddRow(0xFFEEEEEE);

struct ColumnSpec
{
    int id;
    const char* title;
    int width;
};

const ColumnSpec columns[] = { { ZConsole3rdPartyProtocolListScreen::idColumn, "ID", 80 },
                               { ZConsole3rdPartyProtocolListScreen::nameColumn, "Name", 180 },
                               { ZConsole3rdPartyProtocolListScreen::descriptionColumn, "Description", 200 },
                               { ZConsole3rdPartyProtocolListScreen::manufacturerColumn, "Manufacturer", 140 },
                               { ZConsole3rdPartyProtocolListScreen::kindColumn, "Type", 110 },
                               { ZConsole3rdPartyProtocolListScreen::detailsColumn, "Details", 80 },
                               { ZConsole3rdPartyProtocolListScreen::editColumn, "Edit", 100 },
                               { ZConsole3rdPartyProtocolListScreen::deleteColumn, "Delete", 80 } };
} // namespace

ZConsole3rdPartyProtocolListScreen::ZConsole3rdPartyProtocolListScreen()
{
    title.setText("Generic Protocol Library", juce::dontSendNotification);
    ZBuilderLook::ZstyleLabel(title, ZgetStandardFontHeights().h30 * 0.8f, juce::Justification::centredLeft);
    addAndMakeVisible(title);
    newButton.addListener(this);
    addAndMakeVisible(newButton);

    table.setModel(this);
    table.setRowHeight(26);
    for (const auto& column : columns)
        table.getHeader().addColumn(column.title, column.id, column.width, 40, -1,
                                    juce::TableHeaderComponent::notSortable);
    addAndMakeVisible(table);
}

ZConsole3rdPartyProtocolListScreen::~ZConsole3rdPartyProtocolListScreen()
{
    // The table deletes its cells, which point at this screen, while it still exists.
    table.setModel(nullptr);
}

void ZConsole3rdPartyProtocolListScreen::resized()
{
    title.setBounds(10, 10, getWidth() - 120, 50);
    newButton.setBounds(getWidth() - 110, 20, 100, 30);
    table.setBounds(10, 60, getWidth() - 20, getHeight() - 70);
}

//==============================================================================
void ZConsole3rdPartyProtocolListScreen::ZrefreshProtocolList()
{
    ZASSERT_MESSAGE_THREAD();
    ids.clear();
    protocols.clear();
    auto& manager = ZDefinitionLibraryManager::Zget();
    for (const int id : manager.ZgetGenericProtocolLibrary().ZgetDefinitionIDList())
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const int id : ids)
        if (auto* protocol = dynamic_cast<ZGenericProtocolDefinition*>(manager.ZgetDefinition(id)))
            protocols.push_back(protocol);
    table.updateContent();
    table.repaint();
}

void ZConsole3rdPartyProtocolListScreen::ZclearProtocolList()
{
    ids.clear();
    protocols.clear();
    selected = nullptr;
    table.updateContent();
}

int ZConsole3rdPartyProtocolListScreen::getNumRows()
{
    return (int) std::min(ids.size(), protocols.size());
}

ZGenericProtocolDefinition* ZConsole3rdPartyProtocolListScreen::protocolAt(int row) const
{
    return row >= 0 && row < (int) std::min(ids.size(), protocols.size()) ? protocols[(size_t) row] : nullptr;
}

void ZConsole3rdPartyProtocolListScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ZConsole3rdPartyProtocolListScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void ZConsole3rdPartyProtocolListScreen::tellListeners(int code)
{
    // A listener switches pages from its call, which may remove listeners: walk a copy backwards
    // and skip whoever went meanwhile.
    const auto snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (std::find(listeners.begin(), listeners.end(), *it) != listeners.end())
            (*it)->ZscreenResult(code);
}

//==============================================================================
void ZConsole3rdPartyProtocolListScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool isSelected)
{
    if (isSelected)
        g.fillAll(selectedRow);
    else if (row % 2 == 1)
        g.fillAll(oddRow);
}

void ZConsole3rdPartyProtocolListScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    const auto* protocol = protocolAt(row);
    if (protocol == nullptr)
        return;
    juce::String text;
    auto justification = juce::Justification::centredLeft;
    switch (column)
    {
        case idColumn:
            text = juce::String(protocol->ZgetID());
            break;
        case nameColumn:
            text = protocol->ZgetName();
            break;
        case descriptionColumn:
            text = protocol->ZObjectDefinition::ZgetDescription();
            break;
        case manufacturerColumn:
            text = protocol->ZgetManufacturer();
            break;
        case kindColumn:
            if (protocol->ZisCustom())
            {
                g.fillAll(juce::Colour(customColour));
                text = "Custom Defined";
            }
            else
                text = "System Defined";
            break;
        default:
            text = "N/A";
            justification = juce::Justification::centred;
            break;
    }
    g.setColour(gridGrey);
    g.drawLine(0.0f, (float) height - 0.5f, (float) width, (float) height - 0.5f);
    g.drawLine((float) width - 0.5f, 0.0f, (float) width - 0.5f, (float) height);
    g.setFont(juce::Font(ZgetStandardFontHeights().h15));
    g.drawText(text, 2, 0, width - 4, height, justification, true);
}

juce::Component* ZConsole3rdPartyProtocolListScreen::refreshComponentForCell(int row, int column, bool,
                                                                             juce::Component* existing)
{
    const auto* protocol = protocolAt(row);
    if (column < detailsColumn || protocol == nullptr)
    {
        delete existing;
        return nullptr;
    }
    const bool custom = protocol->ZisCustom();
    if (column == detailsColumn)
    {
        // A cell handed back may come from another row: it takes this row and its state, so it
        // never opens the protocol it was made for.
        auto* cell = dynamic_cast<ZButtonTableComponent*>(existing);
        if (cell == nullptr)
        {
            delete existing;
            cell = new ZButtonTableComponent(row, column, this, "Details", detailsButtonCode);
        }
        cell->ZsetCell(row, column);
        cell->ZgetButton().setEnabled(! custom);
        return cell;
    }
    delete existing;
    if (column == editColumn)
        return new ZButtonTableComponent(row, column, this, custom ? "Edit" : "Create Copy", editButtonCode);
    if (column == deleteColumn && custom)
    {
        auto* cell = new ZButtonTableComponent(row, column, this, "Delete", deleteButtonCode);
        cell->ZgetButton().setColour(juce::TextButton::buttonColourId, juce::Colour(customColour));
        return cell;
    }
    return nullptr;
}

bool ZConsole3rdPartyProtocolListScreen::ZcellButtonClicked(int row, int, int code)
{
    switch (code)
    {
        case detailsButtonCode:
            selected = protocolAt(row);
            tellListeners(viewCode);
            break;
        case editButtonCode:
            selected = protocolAt(row);
            tellListeners(editCode);
            break;
        case deleteButtonCode:
            deleteProtocol(row);
            break;
        default:
            break;
    }
    return true;
}

void ZConsole3rdPartyProtocolListScreen::deleteProtocol(int row)
{
    auto* protocol = protocolAt(row);
    if (protocol == nullptr)
        return;
    selected = protocol;
    const int id = protocol->ZgetID();
    const juce::String question =
        "Are you sure you want to delete custom protocol \"" + protocol->ZgetName() + " (" + juce::String(id) + ")\"";
    if (! ZaskOkCancel(question))
        return;

    auto& manager = ZDefinitionLibraryManager::Zget();
    const bool removed = manager.ZgetGenericProtocolLibrary().ZremoveDefinitionByID(id);
    const bool written = removed && manager.ZupdateCustomGenericProtocolXML();
    ZclearProtocolList();
    ZrefreshProtocolList();
    if (! written)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZConsole3rdPartyProtocolListScreen::deleteProtocol: protocol " + juce::String(id)
                + (removed ? ": the custom protocol file was not written" : ": the library does not hold it"));
        ZshowInformation(saveErrorText);
    }
}

void ZConsole3rdPartyProtocolListScreen::buttonClicked(juce::Button* button)
{
    if (button != &newButton)
        return;
    selected = nullptr;
    tellListeners(newCode);
}
