#include "model/ZProjectThirdPartyControlContainer.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "model/ZListContainerHelpers.h"
#include "model/ZProjectXMLNames.h"
#include "platform/ZSafeFileWriter.h"

ZProjectThirdPartyControlContainer::ZProjectThirdPartyControlContainer()
{
    zsetAcceptedChildTags(ZNameTables::projectThirdPartyControlChildTags);
}

ZProjectThirdPartyControlContainer::~ZProjectThirdPartyControlContainer() = default;

bool ZProjectThirdPartyControlContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                             juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 0;
    auto editor = ZBaseObject::ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(this) });
    if (editor == nullptr)
        return false;

    editors.add(std::move(editor));
    return true;
}

juce::String ZProjectThirdPartyControlContainer::ZgetElementTag() const
{
    return ZProjectXML::THIRD_PARTY_CONTROL;
}

bool ZProjectThirdPartyControlContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::THIRD_PARTY_CONTROL, stream)
        && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::THIRD_PARTY_CONTROL + ">", stream);
}

bool ZProjectThirdPartyControlContainer::ZwriteTranslatorConfig(juce::OutputStream& stream,
                                                                const ZProjectThirdPartyControlComponent::DeviceMap& devices)
{
    using namespace ZProjectXML::ConfigFile;

    if (! ZwriteText(juce::String(declaration) + "\n" + rootOpen + "\n" + translatorTableOpen + "\n", stream))
        return false;

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
    {
        auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(child);
        if (entry == nullptr || ! entry->ZresolveDevice(devices) || ! entry->ZwriteTranslatorEntry(stream))
            return false;
    }

    return ZwriteText(juce::String(translatorTableClose) + "\n" + rootClose, stream);
}

bool ZProjectThirdPartyControlContainer::ZcompileTranslator(const juce::File& folder,
                                                            const ZProjectThirdPartyControlComponent::DeviceMap& devices)
{
    ZSafeFileWriter writer(folder.getChildFile(ZProjectXML::ConfigFile::translatorFileName));
    if (! writer.ZisOpen() || ! ZwriteTranslatorConfig(writer.ZgetStream(), devices) || ! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectThirdPartyControlContainer::ZcompileTranslator: Error generating config file.");
        return false;
    }

    return true;
}

void ZProjectThirdPartyControlContainer::ZfillThirdPartyControlTable(juce::Array<ZProjectThirdPartyControlComponent*>& rows,
                                                                     bool byName) const
{
    const auto compare = byName ? &ZProjectThirdPartyControlComponent::ZcompareByName
                                : &ZProjectThirdPartyControlComponent::ZcompareByDevice;
    const int firstAdded = rows.size();
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(child))
            rows.add(entry);
    ZsortAddedRows(rows, firstAdded, compare);
}

ZProjectThirdPartyControlComponent* ZProjectThirdPartyControlContainer::ZfindEntry(const ZDSPParameterID& parameter) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(child))
            if (entry->ZgetParameter().ZisEqual(parameter))
                return entry;
    return nullptr;
}

bool ZProjectThirdPartyControlContainer::ZrenameThirdPartyControl(const ZDSPParameterID& parameter,
                                                                  const juce::String& newName, juce::String& message)
{
    return ZrenameThirdPartyControl(ZfindEntry(parameter), newName, message);
}

bool ZProjectThirdPartyControlContainer::ZrenameThirdPartyControl(ZProjectThirdPartyControlComponent* entry,
                                                                  const juce::String& newName, juce::String& message)
{
    return ZrenameListEntry(*this, entry, newName, nameTakenMessageId, message);
}
