#include "export/ZMSExcelBOMDocWriter.h"

#include "app/ZFixedTexts.h"
#include "export/ZMSExcelDocWriter.h"
#include "text/ZTextLookup.h"

namespace
{
/** The export state: one bill of materials at a time, as the dialog drives it. */
struct BOMExport
{
    ZMSExcelDocWriter document { ZSpreadsheetTexts::bomTemplate, ZSpreadsheetTexts::bomWorkFolder };
    // Equipment rows declare six columns although they hold seven: the form spreadsheet programs
    // have always been given, and only a hint to them.
    ZMSExcelDocWriter::ZSheet equipment { ZSpreadsheetTexts::sheet1, ZSpreadsheetTexts::equipmentDimension, "1:6" };
    ZMSExcelDocWriter::ZSheet cables { ZSpreadsheetTexts::sheet2, ZSpreadsheetTexts::cableDimension, "1:5" };
};

BOMExport& bomExport()
{
    static BOMExport bom;
    return bom;
}

} // namespace

bool ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(const juce::String& projectName, const juce::String& companyName,
                                                   const juce::String& authorName)
{
    auto& bom = bomExport();
    if (! bom.document.ZprepareTempDocument())
        return false;

    // Both sheet files are looked for before either is examined further.
    using Split = ZMSExcelDocWriter::ZSplitResult;
    const Split results[] = { bom.document.ZsplitSheet(bom.equipment), bom.document.ZsplitSheet(bom.cables) };
    if (results[0] == Split::missingFile || results[1] == Split::missingFile)
        return bom.document.ZabandonPreparation(
            "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet file");

    const char* const missingDimension[] = {
        "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate equipment dimension",
        "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate cable dimension"
    };
    for (int sheet = 0; sheet < 2; ++sheet)
    {
        if (results[sheet] == Split::missingDimension)
            return bom.document.ZabandonPreparation(missingDimension[sheet]);
        if (results[sheet] == Split::missingSheetData)
            return bom.document.ZabandonPreparation(
                "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet data");
    }

    // Rows 1 to 7 of the template refer to these by their position.
    for (const auto& text : { ZgetUIText(566),
                              ZgetUIText(506),
                              ZgetUIText(131),
                              ZgetUIText(111),
                              ZgetUIText(152),
                              ZgetUIText(555),
                              ZgetUIText(567),
                              ZgetUIText(568),
                              ZgetUIText(556),
                              ZgetUIText(557),
                              ZgetUIText(147),
                              ZgetUIText(558),
                              ZgetUIText(559),
                              ZgetUIText(298),
                              ZgetUIText(569),
                              ZMSExcelDocWriter::ZtextOr(projectName, " "),
                              ZMSExcelDocWriter::ZtextOr(companyName, "  "),
                              ZgetUIText(401),
                              ZMSExcelDocWriter::ZtextOr(authorName, "   "),
                              ZgetUIText(831) })
        bom.document.ZaddFixedSharedString(text);
    return true;
}

bool ZMSExcelBOMDocWriter::ZaddEquipmentRow(const juce::String& item, const juce::String& deviceName,
                                            const juce::String& manufacturer, const juce::String& modelOrPart,
                                            const juce::String& deviceOptions, const juce::String& inputConnections,
                                            const juce::String& relatedCable)
{
    auto& bom = bomExport();
    bom.document.ZaddRow(
        bom.equipment, std::nullopt,
        { item, deviceName, manufacturer, modelOrPart, deviceOptions, inputConnections, relatedCable });
    return true;
}

bool ZMSExcelBOMDocWriter::ZaddCableRow(juce::int32 cableNumber, const juce::String& wireType,
                                        const juce::String& cableID, const juce::String& cableLength,
                                        const juce::String& description)
{
    auto& bom = bomExport();
    bom.document.ZaddRow(bom.cables, cableNumber, { wireType, cableID, cableLength, description });
    return true;
}

bool ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(const juce::File& output)
{
    auto& bom = bomExport();
    return bom.document.ZgenerateWorkbook(
        output, "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile",
        { { &bom.equipment, "cannot create equipment file" }, { &bom.cables, "cannot create cable file" } });
}

juce::File ZMSExcelBOMDocWriter::ZgetWorkFolder()
{
    return bomExport().document.ZgetWorkFolder();
}
