#include "schematic/ZAWDSPModuleComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZXMLKey.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"

#include <cstdio>

namespace
{
constexpr const char* controlAlias = "AliasTest";

/** "dspctrl 1 0 <instance> 0x%08x <element> 1". */
juce::String controlCommand(std::int32_t instance, std::uint32_t handle, int element)
{
    char handleText[16];
    std::snprintf(handleText, sizeof(handleText), "0x%08x", (unsigned int) handle);
    return "dspctrl 1 0 " + juce::String(instance) + " " + juce::String(handleText) + " " + juce::String(element) + " 1";
}
} // namespace

ZAWDSPModuleComponent::ZAWDSPModuleComponent() = default;

ZAWDSPModuleComponent::~ZAWDSPModuleComponent() = default;

void ZAWDSPModuleComponent::ZobjectInitialize()
{
    ZDSPCompilableComponent::ZobjectInitialize();
    channelCount = newChannelCount;
    ZsetSize(initialWidth, initialHeight);
}

void ZAWDSPModuleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDSPCompilableComponent::ZobjectClone(target, deepCopy);
    if (auto* module = zcloneTargetAs<ZAWDSPModuleComponent>(target, "ZAWDSPModuleComponent"))
        module->channelCount = channelCount;
}

bool ZAWDSPModuleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDSPCompilableComponent::ZloadXMLAttribute(element))
        return false;
    channelCount = ZreadIntAttribute(element, ZXMLKeys::AWDSPModuleComponent::NUM_CH, savedDefaultChannelCount);
    return true;
}

bool ZAWDSPModuleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDSPCompilableComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (channelCount == savedDefaultChannelCount
            || ZwriteAttribute(stream, ZXMLKeys::AWDSPModuleComponent::NUM_CH, channelCount));
}

juce::String ZAWDSPModuleComponent::ZgetAWDescription() const
{
    const auto* definition = dynamic_cast<const ZAWDSPModuleDefinition*>(ZgetDefinition());
    return definition != nullptr ? definition->ZgetDescription() : juce::String();
}

juce::String ZAWDSPModuleComponent::ZgetAWControlName() const
{
    const auto* definition = dynamic_cast<const ZAWDSPModuleDefinition*>(ZgetDefinition());
    return definition != nullptr ? definition->ZgetControlName() : juce::String();
}

bool ZAWDSPModuleComponent::ZwriteNetlistParam(juce::uint32&, juce::uint32&, ZDSPZanvorNetlist* netlist)
{
    const auto* superModule = dynamic_cast<const ZAWSuperModuleDefinition*>(ZgetDefinition());
    if (superModule == nullptr || netlist == nullptr)
        return true;

    // Only a Kelbrandor netlist has a control list; any other would lose every control silently.
    auto* kelbrandor = dynamic_cast<ZDSPKelbrandorNetlist*>(netlist);
    if (kelbrandor == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZAWDSPModuleComponent::ZwriteNetlistParam: Cannot determine what netlist to write to");
        return false;
    }

    const auto& library = ZDefinitionLibraryManager::Zget().ZgetAWDSPLibrary();
    const auto* values = ZgetCurrentValues();
    ZDSPKelbrandorParameterID identity;

    for (int s = 0; s < superModule->ZgetNumSubModules(); ++s)
    {
        const auto* subModule = superModule->ZgetSubModule(s);
        const auto* awModule = library.ZgetDefinitionByClassID(subModule->ZgetClassID());
        if (awModule == nullptr)
            continue;

        for (int c = 0; c < subModule->ZgetNumControls(); ++c)
        {
            const auto* control = subModule->ZgetControl(c);
            const auto* parameter = awModule->ZfindParameterByName(control->ZgetName());
            if (parameter == nullptr)
                continue;

            identity.ZsetAWModuleName(subModule->ZgetName());
            identity.ZsetAWControlName(control->ZgetName());
            const int elements = (int) (control->ZgetSize() & 0xFF);
            for (int element = 0; element < elements; ++element)
            {
                identity.ZgetDescriptor().offset = (juce::uint8) element;
                identity.ZupdateResourceName();
                const auto& resource = identity.ZgetResourceName();

                juce::var stored;
                const int value = values != nullptr && values->ZgetValueByAddress((juce::int32) resource.hashCode(), stored)
                                    ? (int) stored
                                    : (int) parameter->ZgetDefaultValue();
                if (! kelbrandor->ZwriteControlJSON(resource, controlAlias,
                                                    controlCommand(subModule->ZgetID(), control->ZgetHandle(), element),
                                                    ZgetCore(), juce::String(value), juce::String(parameter->ZgetMinimum()),
                                                    juce::String(parameter->ZgetMaximum())))
                    return false;
            }
        }
    }
    return true;
}
