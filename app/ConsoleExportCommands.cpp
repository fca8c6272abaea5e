#include "app/ConsoleExportCommands.h"

#include "app/Console.h"

#include "app/ZAlerts.h"
#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"
#include "dialogs/ZConsoleBOMDialog.h"
#include "dialogs/ZConsoleProjectPrintDialog.h"
#include "export/Z3rdPartyControlSpreadsheetExporter.h"
#include "export/ZDXFDocumentExport.h"
#include "export/ZMSExcelBOMDocWriter.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int saveFirstMessage = 10;
} // namespace

bool ZConsoleDrawingExporter::ZsaveDXF(const juce::Array<ZBaseContainer*>& containers, const juce::File& target)
{
    return ZDXFDocumentExport::ZsaveDXF(containers, target);
}

bool ZConsoleDrawingExporter::ZsaveDXFPerDocument(const juce::Array<ZBaseContainer*>& containers,
                                                  const juce::StringArray& folders, const juce::StringArray& names,
                                                  juce::StringArray& failed)
{
    // One drawing at a time, so that every file that failed can be named.
    bool all = true;
    for (int i = 0; i < containers.size(); ++i)
        if (! ZDXFDocumentExport::ZsaveDXFPerDocument({ containers[i] }, { folders[i] }, { names[i] }))
        {
            failed.add(folders[i] + names[i]);
            all = false;
        }
    return all;
}

bool ZConsoleBOMExporter::ZprepareDocument(const juce::String& projectName, const juce::String& companyName,
                                           const juce::String& author)
{
    return ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(projectName, companyName, author);
}

bool ZConsoleBOMExporter::ZaddEquipmentRow(const juce::StringArray& texts)
{
    return ZMSExcelBOMDocWriter::ZaddEquipmentRow(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
}

bool ZConsoleBOMExporter::ZaddCableRow(int cableNumber, const juce::String& wireType, const juce::String& cableId,
                                       const juce::String& cableLength, const juce::String& description)
{
    return ZMSExcelBOMDocWriter::ZaddCableRow(cableNumber, wireType, cableId, cableLength, description);
}

bool ZConsoleBOMExporter::ZgenerateFile(const juce::File& file)
{
    return ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(file);
}

bool Console::savedForProjectExport()
{
    if (currentProject == nullptr)
        return false;
    if (! currentProject->ZisModified())
        return true;
    // Save As even for a project that has its file: the user picks where the exported state lives.
    return ZaskYesCancel(ZgetMessageText(saveFirstMessage)) && ZsaveProjectAs();
}

void Console::ZshowDrawingExport()
{
    ZASSERT_MESSAGE_THREAD();
    if (savedForProjectExport())
        ZConsoleProjectPrintDialog::ZshowForProject(currentProject.get(), std::make_unique<ZConsoleDrawingExporter>());
}

void Console::ZshowBillOfMaterials()
{
    ZASSERT_MESSAGE_THREAD();
    if (savedForProjectExport())
        ZConsoleBOMDialog::ZshowForProject(currentProject.get(), std::make_unique<ZConsoleBOMExporter>());
}

void Console::ZshowThirdPartyControlManager()
{
    ZASSERT_MESSAGE_THREAD();
    ZConsole3rdPartyControlManagerDialog::ZshowForProject(currentProject.get(),
                                                          std::make_unique<Z3rdPartyControlSpreadsheetExporter>());
}
