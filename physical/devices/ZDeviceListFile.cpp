#include "physical/devices/ZDeviceListFile.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"

namespace
{
ZDeviceID::Ptr makeListedIdentity(const juce::String& tag)
{
    if (tag == ZDeviceXML::deviceQuarvine)
        return new ZQuarvineDeviceID();
    if (tag == ZDeviceXML::deviceTolven)
        return new ZTolvenDeviceID();
    if (tag == ZDeviceXML::deviceDante)
        return new ZDanteDeviceID();
    return nullptr;
}
} // namespace

bool ZparseDeviceList(const void* data, std::size_t size, const juce::String& sourceName, ZDeviceList& list,
                      juce::String& error)
{
    list = {};
    const auto parsed = ZXMLReader::ZparseBytes(data, size, sourceName);
    if (parsed.document == nullptr)
    {
        error = parsed.ZdescribeError();
        return false;
    }

    const auto& root = *parsed.document;
    const auto* header = root.getChildByName(ZXMLFrame::header);
    if (! root.hasTagName(ZXMLFrame::root) || header == nullptr
        || ZreadIntAttribute(*header, ZXMLFrame::type, ZXML_TYPE_NONE) != ZXML_TYPE_PROJECT)
    {
        error = "not a device list";
        return false;
    }

    for (const auto* element : root.getChildIterator())
    {
        auto identity = makeListedIdentity(element->getTagName());
        if (identity == nullptr)
            continue;
        identity->ZloadXML(*element);
        list.hadClearPassword = list.hadClearPassword || element->hasAttribute(ZDeviceXML::legacyLocalPassword);
        list.identities.push_back(identity);
    }
    return true;
}

bool ZwriteDeviceList(const std::vector<ZDeviceID::Ptr>& identities, juce::OutputStream& stream)
{
    if (! ZwriteXMLFileHeader(stream, ZXML_TYPE_PROJECT))
        return false;

    for (const auto& identity : identities)
    {
        const juce::String tag(identity->ZgetXMLElementName());
        if (! (ZwriteOpeningTag(tag, stream) && identity->ZwriteXMLAttributes(stream) && ZwriteASCII(">", stream)
               && ZwriteASCII("\n", stream) && ZwriteClosingTag(tag, stream) && ZwriteASCII("\n", stream)))
            return false;
    }
    return ZwriteXMLFileFooter(stream);
}
