#include "schematic/ZKelbrandorSchematicContainer.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/detail/ZCompileErrorText.h"

namespace
{
constexpr const char* pureAWText = "TRUE";
} // namespace

ZKelbrandorSchematicContainer::ZKelbrandorSchematicContainer()
{
    zsetElementName(ZNameTables::KELBRANDOR_SCHEMATIC);
}

ZKelbrandorSchematicContainer::~ZKelbrandorSchematicContainer() = default;

bool ZKelbrandorSchematicContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZSchematicContainer::ZloadXMLAttribute(element))
        return false;
    pureAW = element.getStringAttribute(ZXMLKeys::KelbrandorSchematicContainer::PURE_AW) == pureAWText;
    return true;
}

bool ZKelbrandorSchematicContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZSchematicContainer::ZwriteXMLAttribute(stream, contextA, contextB)
        && (! pureAW || ZwriteAttribute(stream, ZXMLKeys::KelbrandorSchematicContainer::PURE_AW, pureAWText));
}

bool ZKelbrandorSchematicContainer::zisPerCoreLimitReached(const ZDSPCompilableComponent& module,
                                                           const CostBook& book) const
{
    if (pureAW)
        return ZSchematicContainer::zisPerCoreLimitReached(module, book);
    if (awMarker)
    {
        awMarker = false;
        return true;
    }
    if (dynamic_cast<const ZAWDSPModuleComponent*>(&module) != nullptr)
    {
        awMarker = true;
        return true;
    }
    return ZSchematicContainer::zisPerCoreLimitReached(module, book);
}

void ZKelbrandorSchematicContainer::zbeginCoreAssignment()
{
    awMarker = false;
}

bool ZKelbrandorSchematicContainer::zgenerateSchematicNetlist(ZSchematicCompileDevice* device, CompileRun& run,
                                                              ZDSPZanvorNetlist* netlist, int& status,
                                                              juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    auto* kelbrandorNetlist = dynamic_cast<ZDSPKelbrandorNetlist*>(netlist);
    if (kelbrandorNetlist == nullptr)
    {
        // The control list and the design path live only in a Kelbrandor netlist.
        ZwriteLog(ZLOG_ERROR, "ZKelbrandorSchematicContainer::zgenerateSchematicNetlist: Not a Kelbrandor netlist. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0003");
        status = 2;
        return false;
    }
    if (! ZSchematicContainer::zgenerateSchematicNetlist(device, run, netlist, status, errorText))
        return false;

    kelbrandorNetlist->ZsetAWDesignPath(ZgetAWDesignPath(run.sequence));
    return true;
}

juce::String ZKelbrandorSchematicContainer::ZgetAWDesignPath(const juce::Array<ZDSPCompilableComponent*>& compileOrder)
{
    const auto first = std::find_if(compileOrder.begin(), compileOrder.end(), [](const ZDSPCompilableComponent* module) {
        return dynamic_cast<const ZAWDSPModuleComponent*>(module) != nullptr;
    });
    if (first == compileOrder.end())
        return {};

    const auto name = (*first)->ZgetDefinitionName();
    if (! ZisPlainFileName(name))
    {
        ZwriteLogString(ZLOG_ERROR, "ZKelbrandorSchematicContainer::ZgetAWDesignPath: Definition name is not a plain "
                                    "file name, no design path : "
                                        + name.replaceCharacters("\r\n", "  "));
        return {};
    }
    return ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + ZDefinitionKeys::AWSchematicStore::folderName
         + "/" + name + awDesignSuffix;
}
