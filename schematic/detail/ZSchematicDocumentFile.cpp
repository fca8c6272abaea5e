#include "schematic/detail/ZSchematicDocumentFile.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "model/ZComponent.h"
#include "platform/ZSafeFileWriter.h"

namespace
{
void logStep(const char* logPrefix, const char* step)
{
    ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": " + step);
}
} // namespace

bool ZSchematicDocumentFile::ZwriteText(ZComponent& document, bool withValues, const char* logPrefix,
                                        juce::MemoryOutputStream& text)
{
    if (! ZwriteXMLFileHeader(text, ZXML_TYPE_SCHEMATIC))
    {
        logStep(logPrefix, "Error writing header");
        return false;
    }
    if (! document.ZwriteXML(text, withValues ? 1 : 0, 0, 0))
    {
        logStep(logPrefix, "Error writing schematic XML");
        return false;
    }
    if (! ZwriteXMLFileFooter(text))
    {
        logStep(logPrefix, "Error writing footer");
        return false;
    }
    return true;
}

bool ZSchematicDocumentFile::Zsave(ZComponent& document, const juce::File& file, bool withValues, const char* logPrefix,
                                   ReadOnlyTarget readOnlyTarget, juce::String& textOut)
{
    textOut = {};

    juce::MemoryOutputStream text;
    if (! ZwriteText(document, withValues, logPrefix, text))
        return false;

    if (file.getFullPathName().isEmpty() || file.isDirectory())
    {
        logStep(logPrefix, "Error creating temp file");
        return false;
    }
    ZSafeFileWriter writer(file);
    if (! writer.ZisOpen())
    {
        const bool copying = writer.ZisTargetReadOnly() && readOnlyTarget == ReadOnlyTarget::copyingFails;
        logStep(logPrefix, copying ? "Error copying temp file" : "Error creating temp file");
        return false;
    }
    if (! writer.ZgetStream().write(text.getData(), text.getDataSize()) || ! writer.Zcommit())
    {
        logStep(logPrefix, "Error copying temp file");
        return false;
    }

    document.ZsetModifiedFlag(false);
    textOut = text.toUTF8();
    return true;
}
