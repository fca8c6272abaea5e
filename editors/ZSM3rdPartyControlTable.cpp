#include "editors/ZSM3rdPartyControlTable.h"

#include "app/ZLog.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZTextEditorTableComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr ZEditorTableScreen::Column entryColumns[] = {
    { ZSM3rdPartyControlTable::itemColumn, 506, "", 40, 20 },
    { ZSM3rdPartyControlTable::nameColumn, 484, "", 170, 40 },
    { ZSM3rdPartyControlTable::deviceColumn, 546, "", 150, 40 },
    { ZSM3rdPartyControlTable::moduleColumn, 547, "", 150, 40 },
    { ZSM3rdPartyControlTable::channelColumn, 548, "", 60, 40 },
    { ZSM3rdPartyControlTable::bandColumn, 549, "", 60, 40 },
    { ZSM3rdPartyControlTable::parameterColumn, 550, "", 60, 40 },
    { ZSM3rdPartyControlTable::parameterRangeColumn, 705, "", 100, 40 },
    { ZSM3rdPartyControlTable::dataRangeColumn, 706, "", 100, 40 },
    { ZSM3rdPartyControlTable::deleteColumn, 89, "", 40, 40 },
};

constexpr int sortByDeviceTextId = 711;
constexpr int notApplicableTextId = 551;
constexpr int noChannel = 255;
constexpr int nameTooLongMessageId = 280;
constexpr int removeEntryQuestionMessageId = 185;
constexpr int entryNotFoundMessageId = 272;
} // namespace

ZSM3rdPartyControlTable::ZSM3rdPartyControlTable()
    : ZEditorTableScreen(tableWidth, 80, helpMessageId, sortByDeviceTextId, entryColumns)
{
}

ZSM3rdPartyControlTable::~ZSM3rdPartyControlTable() = default;

void ZSM3rdPartyControlTable::ZsetContainers(ZProjectThirdPartyControlContainer* list, ZProjectContainer* project)
{
    listContainer = list;
    projectContainer = project;
}

ZProjectThirdPartyControlComponent* ZSM3rdPartyControlTable::ZgetRowEntry(int row) const
{
    return juce::isPositiveAndBelow(row, rows.size()) ? rows.getUnchecked(row) : nullptr;
}

void ZSM3rdPartyControlTable::zfillRows()
{
    rows.clearQuick();
    if (listContainer != nullptr)
        listContainer->ZfillThirdPartyControlTable(rows, ZisSortedByName());
}

juce::String ZSM3rdPartyControlTable::ZgetCellText(int row, int column) const
{
    const auto* entry = ZgetRowEntry(row);
    if (entry == nullptr || projectContainer == nullptr)
        return {};
    // Read through the identity's virtual getters, so that any parameter class may be embedded.
    const ZDSPParameterID& parameter = entry->ZgetParameter();
    const auto device = parameter.ZgetDevicePermID();
    const auto module = parameter.ZgetModuleID();
    const int parameterId = parameter.ZgetParamID();
    switch (column)
    {
        case itemColumn: return juce::String(row + 1);
        case nameColumn: return entry->ZgetName();
        case deviceColumn: return projectContainer->ZgetChildName(device);
        case moduleColumn: return projectContainer->ZgetModuleName(device, module);
        case channelColumn:
            return parameter.ZgetChannelID() == noChannel ? ZgetUIText(notApplicableTextId)
                                                          : juce::String((int) parameter.ZgetChannelID() + 1);
        case bandColumn: return juce::String((int) parameter.ZgetAuxID() + 1);
        case parameterColumn: return projectContainer->ZgetModuleParameterName(device, module, parameterId);
        case parameterRangeColumn:
        case dataRangeColumn:
        {
            // Left as they are for a device that is not found: all limits 0, no unit.
            double minimum = 0, maximum = 0, rawMinimum = 0, rawMaximum = 0;
            juce::String unit;
            projectContainer->ZgetModuleParameterRange(device, module, parameterId, minimum, maximum, rawMinimum,
                                                       rawMaximum, unit);
            if (column == dataRangeColumn)
                return juce::String(rawMinimum) + " : " + juce::String(rawMaximum);
            return juce::String(minimum) + unit + " : " + juce::String(maximum) + unit;
        }
        default: return {};
    }
}

void ZSM3rdPartyControlTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    zpaintCellGrid(g, width, height);
    if (ZgetRowEntry(row) == nullptr || projectContainer == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSM3rdPartyControlTable::paintCell: Invalid row number");
        return;
    }
    if (column != nameColumn && column != deleteColumn)
        zpaintCellText(g, ZgetCellText(row, column), column == itemColumn, width, height);
}

juce::Component* ZSM3rdPartyControlTable::refreshComponentForCell(int row, int column, bool selected,
                                                                  juce::Component* existing)
{
    auto* entry = ZgetRowEntry(row);
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSM3rdPartyControlTable::refreshComponentForCell: Invalid row number");
        delete existing;
        return nullptr;
    }
    if (column == nameColumn)
        return zmakeNameCell(existing, row, column, entry->ZgetName());
    if (column == deleteColumn)
        return zmakeDeleteCell(existing, row, column, selected);
    delete existing;
    return nullptr;
}

bool ZSM3rdPartyControlTable::ZtextCellChanged(int row, int column, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = ZgetRowEntry(row);
    if (listContainer == nullptr || entry == nullptr || column != nameColumn)
        return false;
    return zrenameRow(row, entry->ZgetName(), text, maximumNameLength, nameTooLongMessageId,
                      [this, entry, &text](juce::String& message)
                      { return listContainer->ZrenameThirdPartyControl(entry, text, message); });
}

bool ZSM3rdPartyControlTable::ZbuttonCellClicked(int row, int column, int value)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = ZgetRowEntry(row);
    if (listContainer == nullptr || entry == nullptr || column != deleteColumn)
        return false;
    if (value != 0)
        return true;

    if (! zaskToProceed(ZgetMessageText(removeEntryQuestionMessageId) + "\"" + entry->ZgetName() + "\"."))
        return false;

    // The row's own entry goes, not the first of its parameter, which may be another (an older
    // file may list one parameter twice).
    return zremoveRowEntry(*listContainer, entry, entryNotFoundMessageId);
}
