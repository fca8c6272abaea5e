#include "app/ZProjectFileHeader.h"

#include "app/ZEditionTables.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"

#include <string>
#include <string_view>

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

// Writers put the header first: this much of a file holds it.
constexpr int headerPrefixBytes = 64 * 1024;

/** The header read from the file's first bytes alone: the part up to the header's closing tag,
    closed as a document. Null when that part is no document of its own (a header written in
    another form, or one that a comment or another element encloses): the whole file then
    decides. */
std::unique_ptr<juce::XmlElement> documentOfTheFirstBytes(const juce::File& file)
{
    juce::FileInputStream in(file);
    if (! in.openedOk())
        return nullptr;
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock(bytes, headerPrefixBytes);
    const std::string_view text(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const std::string closing = std::string("</") + ZXMLFrame::header + ">";
    const auto end = text.find(closing);
    if (end == std::string_view::npos)
        return nullptr;
    std::string document(text.substr(0, end + closing.size()));
    document += std::string("\n</") + ZXMLFrame::root + ">";
    return ZXMLReader::ZparseBytes(document.data(), document.size(), file.getFullPathName()).document;
}
} // namespace

ZProjectFileHeader ZreadProjectFileHeader(const juce::File& file)
{
    ZProjectFileHeader header;
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return header;

    const auto readFrom = [&header](const juce::XmlElement* root)
    {
        const auto* element =
            root != nullptr && root->hasTagName(ZXMLFrame::root) ? root->getChildByName(ZXMLFrame::header) : nullptr;
        if (element == nullptr)
            return false;
        header.xmlType = ZreadXMLHeaderElement(element, header.applicationTag, header.versionText, header.editionId);
        return true;
    };

    // A large project is read once, by the load: its header comes from its first bytes.
    if (const auto first = documentOfTheFirstBytes(file); readFrom(first.get()))
        return header;
    ZXMLReader::PartedDocument document(file, projectBodyRule());
    readFrom(document.ZgetResult().document.get());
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
