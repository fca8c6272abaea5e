#pragma once

#include "app/ZNamedResources.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** The embedded generic protocols (2000000 to 2000009) loaded as descriptions, keyed by id, for
    the network tests and the framing fuzz target's seeds. */
inline std::map<int, std::unique_ptr<ZGenericProtocolDescription>> ZloadEmbeddedGenericProtocols()
{
    std::map<int, std::unique_ptr<ZGenericProtocolDescription>> protocols;
    int size = 0;
    const char* data = ZgetNamedResource("ZanvorGenericProtocolConf_xml", size);
    if (data == nullptr)
        return protocols;
    const auto root = juce::XmlDocument::parse(juce::String::fromUTF8(data, size));
    if (root == nullptr)
        return protocols;
    for (auto* library : root->getChildWithTagNameIterator("LIBRARY"))
        for (auto* element : library->getChildWithTagNameIterator("DEFINITION"))
        {
            auto description = std::make_unique<ZGenericProtocolDescription>();
            description->ZloadXML(*element);
            protocols[element->getIntAttribute("ID")] = std::move(description);
        }
    return protocols;
}
