#include "export/ZMSExcel3rdPartyDocWriter.h"

#include "app/ZFixedTexts.h"
#include "app/ZLog.h"
#include "export/ZMSExcelDocWriter.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int numColumns = 15;

/** The export state: one list at a time, as the manager window drives it. */
struct ControlListExport
{
    ZMSExcelDocWriter document { ZSpreadsheetTexts::thirdPartyTemplate, ZSpreadsheetTexts::thirdPartyWorkFolder };
    ZMSExcelDocWriter::ZSheet controls { ZSpreadsheetTexts::sheet1, ZSpreadsheetTexts::thirdPartyDimension, "1:15" };
};

ControlListExport& controlListExport()
{
    static ControlListExport list;
    return list;
}
} // namespace

bool ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(const juce::String& projectName,
                                                             const juce::String& companyName,
                                                             const juce::String& authorName)
{
    auto& list = controlListExport();
    if (! list.document.ZprepareTempDocument())
        return false;

    switch (list.document.ZsplitSheet(list.controls))
    {
        case ZMSExcelDocWriter::ZSplitResult::split:
            break;
        case ZMSExcelDocWriter::ZSplitResult::missingFile:
            return list.document.ZabandonPreparation(
                "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet file");
        case ZMSExcelDocWriter::ZSplitResult::missingDimension:
            return list.document.ZabandonPreparation(
                "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet dimension");
        case ZMSExcelDocWriter::ZSplitResult::missingSheetData:
            return list.document.ZabandonPreparation(
                "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet data");
    }

    // Rows 1 to 7 of the template refer to these by their position.
    for (const auto& text : { ZgetUIText(298), ZgetUIText(569),
                              projectName,     ZMSExcelDocWriter::ZtextOr(companyName, "N/A"),
                              ZgetUIText(401), ZMSExcelDocWriter::ZtextOr(authorName, "Unknown"),
                              ZgetUIText(564), ZgetUIText(131),
                              ZgetUIText(506), ZgetUIText(547),
                              ZgetUIText(548), ZgetUIText(549),
                              ZgetUIText(550), ZgetUIText(493),
                              ZgetUIText(494), ZgetUIText(159),
                              ZgetUIText(474), ZgetUIText(475),
                              ZgetUIText(495), ZgetUIText(496),
                              ZgetUIText(497), ZgetUIText(498) })
        list.document.ZaddFixedSharedString(text);
    return true;
}

bool ZMSExcel3rdPartyDocWriter::ZaddControlRow(const juce::StringArray& texts)
{
    if (texts.size() != numColumns)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZMSExcel3rdPartyDocWriter::ZaddControlRow: Expected " + juce::String(numColumns)
                            + " texts, got " + juce::String(texts.size()));
        return false;
    }
    auto& list = controlListExport();
    list.document.ZaddRow(list.controls, std::nullopt, texts);
    return true;
}

bool ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(const juce::File& output)
{
    auto& list = controlListExport();
    return list.document.ZgenerateWorkbook(output, "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile",
                                           { { &list.controls, "cannot create equipment file" } });
}

juce::File ZMSExcel3rdPartyDocWriter::ZgetWorkFolder()
{
    return controlListExport().document.ZgetWorkFolder();
}
