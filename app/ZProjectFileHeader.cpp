#include "app/ZProjectFileHeader.h"

#include "app/ZEditionTables.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"

namespace
{
// The project element holds nearly all of the file: its content is not built for the header.
const ZXMLReader::PartRule& projectBodyRule()
{
    static const ZXMLReader::PartRule rule { 2, juce::StringArray { "PROJECT" } };
    return rule;
}

// Editions whose files every edition opens.
constexpr int sharedEditions[] = { 0, 7, 8 };
} // namespace

ZProjectFileHeader ZreadProjectFileHeader(const juce::File& file)
{
    ZProjectFileHeader header;
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return header;

    ZXMLReader::PartedDocument document(file, projectBodyRule());
    const auto* root = document.ZgetResult().document.get();
    if (root == nullptr || ! root->hasTagName(ZXMLFrame::root))
        return header;
    header.xmlType = ZreadXMLHeaderElement(root->getChildByName(ZXMLFrame::header), header.applicationTag,
                                           header.versionText, header.editionId);
    return header;
}

ZProjectHeaderVerdict ZcheckProjectFileHeader(const ZProjectFileHeader& header, bool superUser,
                                              const juce::String& programVersion)
{
    ZProjectHeaderVerdict verdict;
    if (header.xmlType == ZXML_TYPE_FOREIGN)
    {
        verdict.refusal = ZProjectHeaderRefusal::otherApplication;
        return verdict;
    }
    if (header.xmlType != ZXML_TYPE_PROJECT)
    {
        verdict.refusal = ZProjectHeaderRefusal::notAProject;
        return verdict;
    }
    if (! superUser)
    {
        bool allowed = header.editionId == ZgetEditionIndex();
        for (const int edition : sharedEditions)
            allowed = allowed || header.editionId == edition;
        if (! allowed)
        {
            verdict.refusal = ZProjectHeaderRefusal::otherEdition;
            return verdict;
        }
    }

    verdict.asksConversion =
        header.applicationTag.isEmpty() || header.applicationTag == ZXMLFrame::olderApplication;
    verdict.needsVersionCopy = verdict.asksConversion || header.versionText != programVersion;
    verdict.versionCopySuffix = header.versionText.isNotEmpty() ? header.versionText : juce::String("UnknownVersion");
    return verdict;
}
