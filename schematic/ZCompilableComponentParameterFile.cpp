#include "schematic/ZCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int internalErrorMessage = 71;
constexpr int wrongFileTypeMessage = 291;
constexpr int mismatchMessage = 292;

juce::String internalError(const char* code)
{
    return ZgetMessageText(internalErrorMessage) + code + "\n";
}
} // namespace

bool ZCompilableComponent::zimportParameterElements(const juce::XmlElement& root, juce::String& error)
{
    using namespace ZXMLKeys::DSPParameterFile;

    const auto* definition = ZgetModuleDefinition();
    for (const auto* element : root.getChildWithTagNameIterator(ZXMLKeys::DSPParameterFile::element))
    {
        if (element->getStringAttribute(DSP_DEF_NAME) != definition->ZgetName()
            || ZreadIntAttribute(*element, NUM_IN_GROUP, 0) != ZgetInputChannelCount()
            || ZreadIntAttribute(*element, NUM_OUT_GROUP, 0) != ZgetOutputChannelCount()
            || ZreadIntAttribute(*element, NUM_AUX, 0) != auxCount)
        {
            error = ZgetMessageText(mismatchMessage);
            return false;
        }

        for (const auto* child : element->getChildWithTagNameIterator(ZXMLKeys::ModulePreset::element))
        {
            auto preset = ZcreateObjectAs<ZModulePreset>(230000, this);
            if (preset != nullptr && preset->ZloadXML(*child) && preset->ZgetPresetID() == currentValuesID)
            {
                ZASSERT_MESSAGE_THREAD();
                currentValues = std::move(preset);
                return true;
            }
        }
    }

    error = internalError("DSP0010");
    return false;
}

bool ZCompilableComponent::ZimportCurrentValueFromResource(const juce::String& resourceName, juce::String& error)
{
    if (ZgetModuleDefinition() == nullptr || currentValues == nullptr)
    {
        error = internalError("DSP0010");
        return false;
    }

    int size = 0;
    const char* bytes = ZgetNamedResource(resourceName.toRawUTF8(), size);
    const auto parsed = ZXMLReader::ZparseBytes(bytes, bytes != nullptr ? (std::size_t) size : 0, resourceName);
    if (parsed.document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent::ZimportCurrentValueFromResource: Cannot Parse XML from resource:"
                                        + resourceName + " *** Error : " + parsed.error);
        return false;
    }

    return zimportParameterElements(*parsed.document, error);
}

bool ZCompilableComponent::ZimportCurrentValueFromFile(const juce::File& file, juce::String& error)
{
    if (ZgetModuleDefinition() == nullptr || currentValues == nullptr || ! file.existsAsFile())
    {
        error = internalError("DSP0010");
        return false;
    }

    juce::String application, version;
    int edition = 0;
    if (ZreadXMLFileHeader(file, application, version, edition) != ZXML_TYPE_DSP_PARAMETERS)
    {
        error = ZgetMessageText(wrongFileTypeMessage);
        return false;
    }

    const auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr)
    {
        error = ZgetMessageText(wrongFileTypeMessage);
        return false;
    }

    if (! zimportParameterElements(*document, error))
        return false;

    // The controls show the imported values, and closing without saving asks first.
    znotifyCurrentValueUpdated(0, true);
    ZmarkModified(true);
    return true;
}

bool ZCompilableComponent::ZexportCurrentValueToFile(const juce::File& target, juce::String& error) const
{
    using namespace ZXMLKeys::DSPParameterFile;

    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || currentValues == nullptr)
    {
        error = internalError("DSP0009");
        return false;
    }

    ZSafeFileWriter writer(target);
    if (! writer.ZisOpen())
    {
        error = internalError("DSP0002");
        return false;
    }

    auto& stream = writer.ZgetStream();
    if (! ZwriteXMLFileHeader(stream, ZXML_TYPE_DSP_PARAMETERS))
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error writing header");
        error = internalError("DSP0003");
        return false;
    }

    if (! (ZwriteOpeningTag(ZXMLKeys::DSPParameterFile::element, stream)
           && ZwriteAttribute(stream, DSP_DEF_NAME, definition->ZgetName())
           && ZwriteAttribute(stream, NUM_IN_GROUP, ZgetInputChannelCount())
           && ZwriteAttribute(stream, NUM_OUT_GROUP, ZgetOutputChannelCount()) && ZwriteAttribute(stream, NUM_AUX, auxCount)
           && ZwriteASCII(">", stream)))
    {
        error = internalError("DSP0004");
        return false;
    }

    if (! currentValues->ZwriteXML(stream, 1, 0, 0))
    {
        error = internalError("DSP0005");
        return false;
    }

    if (! (ZwriteASCII("\n", stream) && ZwriteClosingTag(ZXMLKeys::DSPParameterFile::element, stream)
           && ZwriteASCII("\n", stream)))
    {
        error = internalError("DSP0006");
        return false;
    }

    if (! ZwriteXMLFileFooter(stream))
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error writing footer");
        error = internalError("DSP0007");
        return false;
    }

    if (! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error copying temp file");
        error = internalError("DSP0008");
        return false;
    }
    return true;
}
