#include "ZVersionFileInfo.h"

#include "app/ZProgramVersion.h"
#include "app/ZUtility.h"
#include "app/ZVersionFileVocabulary.h"
#include "app/ZXMLReader.h"

#include <algorithm>
#include <cstring>

bool ZVersionFileInfo::ZreadFromBytes(const void* bytes, std::size_t size, const juce::String& sourceName)
{
    namespace K = ZVersionFileKeys;
    *this = {};
    const auto* begin = static_cast<const char*>(bytes);
    const auto* marker = K::versionFileMarker;
    if (begin == nullptr || std::search(begin, begin + size, marker, marker + std::strlen(marker)) == begin + size)
        return false;

    const auto parsed = ZXMLReader::ZparseBytes(bytes, size, sourceName);
    if (parsed.document == nullptr || ! parsed.document->hasTagName(K::TOLVEN_CONSOLE_VERSION))
        return false;

    const auto& root = *parsed.document;
    softwareVersion = root.getStringAttribute(K::CONSOLE_SOFTWARE_VERSION);
    firmwareListVersion = root.getStringAttribute(K::FIRMWARE_FILE_VERSION);
    designListVersion = root.getStringAttribute(K::DESIGN_TEMPLATE_VERSION);
    luaDriverListVersion = root.getStringAttribute(K::LUA_DRIVER_LIST_VERSION);
    helpFileVersion = root.getStringAttribute(K::HELP_FILE_VERSION);
    softwareURL = root.getStringAttribute(K::WIN_SOFTWARE_URL);
    for (const auto* child : root.getChildWithTagNameIterator(K::NOTE))
        note << child->getStringAttribute(K::TEXT);
    return true;
}

bool ZVersionFileInfo::ZisNewerThanProgram(const juce::String& version)
{
    const auto trimmed = version.trim();
    return trimmed.isNotEmpty() && ! ZUtility::ZisVersionAtLeast(trimmed, ZprogramVersion);
}
