#include "physical/ZKelbrandorDeviceID.h"

#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

namespace X = ZDeviceXML;

ZKelbrandorDeviceID::ZKelbrandorDeviceID() = default;
ZKelbrandorDeviceID::~ZKelbrandorDeviceID() = default;

const char* ZKelbrandorDeviceID::ZgetXMLElementName() const
{
    return X::deviceKelbrandor;
}

void ZKelbrandorDeviceID::ZloadXML(const juce::XmlElement& element)
{
    ZDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);
    ZIdentityXML::readMac(element, X::secondMac, secondMac.data());
    ZIdentityXML::readText(element, X::netlistHash, netlistHash);
    ZIdentityXML::readInt(element, X::netlistSize, netlistSize);
    ZIdentityXML::readText(element, X::schematicHash, schematicHash);
    ZIdentityXML::readInt(element, X::schematicSize, schematicSize);
}

bool ZKelbrandorDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    if (! ZDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    text << ZIdentityXML::mac(X::secondMac, secondMac.data()) << ZxmlAttribute(X::netlistHash, netlistHash)
         << ZxmlAttribute(X::netlistSize, netlistSize) << ZxmlAttribute(X::schematicHash, schematicHash)
         << ZxmlAttribute(X::schematicSize, schematicSize);
    return ZwriteText(text, stream);
}

void ZKelbrandorDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZDeviceID::ZcopyFrom(other, networkOnly);
    if (&other == this)
        return;

    if (const auto* k = dynamic_cast<const ZKelbrandorDeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(k->lock);
        secondMac = k->secondMac; // a network field
        if (networkOnly)
            return;
        netlistHash = k->netlistHash;
        netlistSize = k->netlistSize;
        schematicHash = k->schematicHash;
        schematicSize = k->schematicSize;
    }
}

void ZKelbrandorDeviceID::ZsetSecondMacAddress(const std::uint8_t* sixBytes)
{
    const ZScopedLock sl(lock);
    ZIdentityXML::copyOrClear(secondMac, sixBytes);
}

juce::String ZKelbrandorDeviceID::ZgetNetlistHash() const { return zget(netlistHash); }
void ZKelbrandorDeviceID::ZsetNetlistHash(const juce::String& h) { zset(netlistHash, h); }
int ZKelbrandorDeviceID::ZgetNetlistSize() const { return zget(netlistSize); }
void ZKelbrandorDeviceID::ZsetNetlistSize(int s) { zset(netlistSize, s); }
juce::String ZKelbrandorDeviceID::ZgetSchematicHash() const { return zget(schematicHash); }
void ZKelbrandorDeviceID::ZsetSchematicHash(const juce::String& h) { zset(schematicHash, h); }
int ZKelbrandorDeviceID::ZgetSchematicSize() const { return zget(schematicSize); }
void ZKelbrandorDeviceID::ZsetSchematicSize(int s) { zset(schematicSize, s); }
