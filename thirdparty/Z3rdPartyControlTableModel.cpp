#include "thirdparty/Z3rdPartyControlTableModel.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "text/ZTextLookup.h"
#include "thirdparty/detail/Z3rdPartyTexts.h"

namespace
{
namespace TableMessage
{
constexpr int proceed = 36;
constexpr int emptyName = 90;
constexpr int settingFailed = 152;
constexpr int removingFailed = 153;
constexpr int invalidCharacters = 154;
constexpr int nameUsed = 155;
constexpr int columnNote = 183;
constexpr int noEntries = 184;
constexpr int removing = 185;
constexpr int nameTooLong = 280;
} // namespace TableMessage

constexpr int notApplicableText = 551;
constexpr int deleteText = 89;
constexpr int highestChannel = 254;

juce::String blankWhenEmpty(const juce::String& text)
{
    return text.isEmpty() ? juce::String(" ") : text;
}
} // namespace

//==============================================================================
std::vector<Z3rdPartyControlTableModel::ColumnInfo> Z3rdPartyControlTableModel::ZgetColumns()
{
    const struct
    {
        int header, width, minimumWidth;
    } table[numColumns] = { { 546, 180, 40 }, { 506, 40, 20 },  { 547, 180, 40 }, { 548, 60, 40 },
                            { 549, 60, 40 },  { 550, 60, 40 },  { 493, 210, 40 }, { 89, 40, 40 },
                            { 494, 60, 40 },  { 159, 100, 40 }, { 474, 60, 40 },  { 475, 60, 40 },
                            { 495, 60, 40 },  { 496, 60, 40 },  { 497, 60, 40 },  { 498, 60, 40 } };
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < numColumns; ++i)
    {
        const int id = i + 1;
        columns.push_back({ id, ZgetUIText(table[i].header), table[i].width, table[i].minimumWidth, id == deleteColumn,
                            id >= capabilityColumn });
    }
    return columns;
}

void Z3rdPartyControlTableModel::ZsetProject(ZProjectContainer* newProject)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    collectRows();
}

void Z3rdPartyControlTableModel::collectRows()
{
    rows.clearQuick();
    if (project != nullptr)
        project->ZcollectDSPDeviceData(rows);
}

bool Z3rdPartyControlTableModel::isNewDevice(int row) const
{
    return row == 0 || rows[row]->ZgetDeviceComponentID() != rows[row - 1]->ZgetDeviceComponentID();
}

bool Z3rdPartyControlTableModel::isNewModule(int row) const
{
    return isNewDevice(row) || rows[row]->ZgetModuleID() != rows[row - 1]->ZgetModuleID();
}

//==============================================================================
juce::String Z3rdPartyControlTableModel::ZgetDataTypeText(int code)
{
    return Z3rdPartyTexts::ZdataType(code);
}
juce::String Z3rdPartyControlTableModel::ZgetCapabilityText(bool readOnly)
{
    return Z3rdPartyTexts::Zcapability(readOnly);
}
juce::String Z3rdPartyControlTableModel::ZgetYesNoText(bool yes)
{
    return Z3rdPartyTexts::ZyesNo(yes);
}

juce::String Z3rdPartyControlTableModel::ZgetCellText(int row, int columnId) const
{
    if (row < 0 || row >= rows.size())
    {
        ZwriteLog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid row number");
        return {};
    }
    const auto& entry = *rows.getUnchecked(row);
    switch (columnId)
    {
        case deviceColumn:
            return isNewDevice(row) ? entry.ZgetDeviceName() : juce::String();
        case itemsColumn:
            return juce::String(entry.ZgetListingIndex());
        case moduleColumn:
            return isNewModule(row) ? entry.ZgetModuleName() : juce::String();
        case inputChannelColumn:
            return entry.ZgetChannel() > highestChannel ? ZgetUIText(notApplicableText)
                                                        : juce::String(entry.ZgetChannel() + 1);
        case channelBandColumn:
            return entry.ZgetAux() < 0 ? ZgetUIText(notApplicableText) : juce::String(entry.ZgetAux() + 1);
        case parameterColumn:
            return entry.ZgetParameterName();
        case controlNameColumn:
            return entry.ZgetName();
        case deleteColumn:
            return ZgetUIText(deleteText);
        case dataTypeColumn:
            return ZgetDataTypeText(entry.ZgetThirdPartyType());
        case capabilityColumn:
            return ZgetCapabilityText(entry.ZisModuleTypeOne());
        case controlMaximumColumn:
            return entry.ZgetMaximumText();
        case controlMinimumColumn:
            return entry.ZgetMinimumText();
        case rawMaximumColumn:
            return juce::String(entry.ZgetMaximum());
        case rawMinimumColumn:
            return juce::String(entry.ZgetMinimum());
        case supportToggleColumn:
            return ZgetYesNoText(entry.ZisToggle());
        case supportIncrementColumn:
            return ZgetYesNoText(entry.ZisIncrement());
        default:
            ZwriteLog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid Column ID");
            return {};
    }
}

Z3rdPartyControlTableModel::CellComponent Z3rdPartyControlTableModel::ZgetCellComponent(int row, int columnId) const
{
    if (row < 0 || row >= rows.size())
    {
        ZwriteLog(ZLOG_ERROR, "ZConsole3rdPartyControlManagerScreen::refreshComponentForCell: Invalid row number");
        return CellComponent::none;
    }
    return columnId == controlNameColumn ? CellComponent::nameEditor
        : columnId == deleteColumn       ? CellComponent::deleteButton
                                         : CellComponent::none;
}

juce::uint32 Z3rdPartyControlTableModel::ZgetRowColour(int row, bool selected)
{
    return selected ? selectedRowColour : (row % 2 == 1 ? oddRowColour : 0);
}

juce::String Z3rdPartyControlTableModel::ZgetNote() const
{
    return ZgetMessageText(rows.isEmpty() ? TableMessage::noEntries : TableMessage::columnNote);
}

//==============================================================================
bool Z3rdPartyControlTableModel::ZcellTextCommitted(int row, int columnId, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr || row < 0 || row >= rows.size() || columnId != controlNameColumn)
        return false;
    auto& entry = *rows.getUnchecked(row);

    juce::String invalid;
    if (text.isEmpty())
        ZwarnOkCancel(ZgetMessageText(TableMessage::emptyName));
    else if (text == entry.ZgetName())
        return true;
    else if (! ZfindInvalidNameCharacters(text, invalid))
        ZwarnOkCancel(ZgetMessageText(TableMessage::invalidCharacters) + invalid);
    else if (text.length() > maximumNameLength)
        ZwarnOkCancel(ZgetMessageText(TableMessage::nameTooLong));
    else if (! project->ZisThirdPartyControlNameFree(entry.ZgetDeviceComponentID(), text))
        ZwarnOkCancel(ZgetMessageText(TableMessage::nameUsed));
    // The project tells its 3rd-party listeners of the change itself.
    else if (! project->ZsetThirdPartyControl((int) entry.ZgetParamAddress(), entry.ZgetDeviceComponentID(),
                                              entry.ZgetModuleID(), text))
        ZwarnOkCancel(ZgetMessageText(TableMessage::settingFailed));
    else
        return true;
    return false;
}

bool Z3rdPartyControlTableModel::ZcellButtonClicked(int row, int columnId)
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr || row < 0 || row >= rows.size() || columnId != deleteColumn)
        return false;
    auto& entry = *rows.getUnchecked(row);

    const auto question = ZgetMessageText(TableMessage::removing) + "\"" + entry.ZgetName() + "\".\n\n"
        + ZgetMessageText(TableMessage::proceed);
    if (! ZaskYesNo(question))
        return false;

    // The entry is deleted with its removal: nothing of it is read after this call.
    const bool removed = project->ZremoveThirdPartyControl((int) entry.ZgetParamAddress(),
                                                           entry.ZgetDeviceComponentID(), entry.ZgetModuleID());
    if (! removed)
        ZwarnOkCancel(ZgetMessageText(TableMessage::removingFailed));
    collectRows();
    return removed;
}

//==============================================================================
std::vector<juce::StringArray> Z3rdPartyControlTableModel::ZgetExportRows() const
{
    std::vector<juce::StringArray> exported;
    for (int row = 0; row < rows.size(); ++row)
    {
        juce::StringArray texts;
        for (const int column :
             { deviceColumn, itemsColumn, moduleColumn, inputChannelColumn, channelBandColumn, parameterColumn,
               controlNameColumn, dataTypeColumn, capabilityColumn, controlMaximumColumn, controlMinimumColumn,
               rawMaximumColumn, rawMinimumColumn, supportToggleColumn, supportIncrementColumn })
            texts.add(blankWhenEmpty(ZgetCellText(row, column)));
        exported.push_back(std::move(texts));
    }
    return exported;
}
