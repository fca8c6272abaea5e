#include "physical/ZQuarvineFamilyDeviceID.h"

#include "app/ZAddressUtilities.h"
#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <juce_cryptography/juce_cryptography.h>
#include <openssl/rand.h>

#include <cstring>

namespace
{
juce::String newSalt()
{
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
    {
        // Without the system's random source a salt from the framework's generator still keeps
        // equal passwords of two devices apart.
        juce::Random::getSystemRandom().fillBitsRandomly(bytes, sizeof(bytes));
    }
    return juce::String::toHexString(bytes, sizeof(bytes), 0);
}

/** Compares two texts in time independent of where they differ. */
bool equalInConstantTime(const juce::String& a, const juce::String& b)
{
    if (a.getNumBytesAsUTF8() != b.getNumBytesAsUTF8())
        return false;
    unsigned char difference = 0;
    const auto* pa = a.toRawUTF8();
    const auto* pb = b.toRawUTF8();
    for (size_t i = 0; i < a.getNumBytesAsUTF8(); ++i)
        difference = static_cast<unsigned char>(difference | (pa[i] ^ pb[i]));
    return difference == 0;
}
} // namespace

ZQuarvineFamilyDeviceID::ZQuarvineFamilyDeviceID() = default;
ZQuarvineFamilyDeviceID::~ZQuarvineFamilyDeviceID() = default;

juce::String ZQuarvineFamilyDeviceID::ZdigestPassword(const juce::String& salt, const juce::String& password)
{
    const auto text = salt + password;
    return juce::SHA256(text.toRawUTF8(), text.getNumBytesAsUTF8()).toHexString();
}

void ZQuarvineFamilyDeviceID::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZDeviceXML;
    ZDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);

    if (element.hasAttribute(localPasswordDigest))
    {
        loginPassword.clear();
        loginPasswordDigest = element.getStringAttribute(localPasswordDigest);
        loginPasswordSalt = element.getStringAttribute(localPasswordSalt);
    }
    else if (element.hasAttribute(legacyLocalPassword))
    {
        const auto legacy = element.getStringAttribute(legacyLocalPassword);
        loginPassword = legacy;
        loginPasswordSalt = newSalt();
        loginPasswordDigest = legacy.isEmpty() ? juce::String() : ZdigestPassword(loginPasswordSalt, legacy);
    }

    ZIdentityXML::readAddress(element, dnsIP, dnsAddress.data());
    ZIdentityXML::readBool(element, ZDeviceXML::ntp, ntp);
    ZIdentityXML::readText(element, ZDeviceXML::timeZone, timeZone);
    ZIdentityXML::readText(element, ZDeviceXML::netlistHash, netlistHash);
    ZIdentityXML::readInt(element, ZDeviceXML::netlistSize, netlistSize);
    ZIdentityXML::readText(element, ZDeviceXML::schematicHash, schematicHash);
    ZIdentityXML::readInt(element, ZDeviceXML::schematicSize, schematicSize);
}

bool ZQuarvineFamilyDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    using namespace ZDeviceXML;
    if (! ZDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    if (loginPasswordDigest.isNotEmpty())
        text << ZxmlAttribute(localPasswordDigest, loginPasswordDigest)
             << ZxmlAttribute(localPasswordSalt, loginPasswordSalt);

    text << ZIdentityXML::address(dnsIP, dnsAddress.data()) << ZxmlAttribute(ZDeviceXML::ntp, ntp)
         << ZxmlAttribute(ZDeviceXML::timeZone, timeZone) << ZxmlAttribute(ZDeviceXML::netlistHash, netlistHash)
         << ZxmlAttribute(ZDeviceXML::netlistSize, netlistSize)
         << ZxmlAttribute(ZDeviceXML::schematicHash, schematicHash)
         << ZxmlAttribute(ZDeviceXML::schematicSize, schematicSize);
    return ZwriteText(text, stream);
}

void ZQuarvineFamilyDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZDeviceID::ZcopyFrom(other, networkOnly);
    if (networkOnly || &other == this)
        return;

    if (const auto* family = dynamic_cast<const ZQuarvineFamilyDeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(family->lock);
        devicePassword = family->devicePassword;
        loginPassword = family->loginPassword;
        loginPasswordDigest = family->loginPasswordDigest;
        loginPasswordSalt = family->loginPasswordSalt;
        dnsAddress = family->dnsAddress;
        ntp = family->ntp;
        timeZone = family->timeZone;
        netlistHash = family->netlistHash;
        netlistSize = family->netlistSize;
        schematicHash = family->schematicHash;
        schematicSize = family->schematicSize;
    }
}

//==============================================================================
juce::String ZQuarvineFamilyDeviceID::ZgetDevicePassword() const { return zget(devicePassword); }
void ZQuarvineFamilyDeviceID::ZsetDevicePassword(const juce::String& password) { zset(devicePassword, password); }

void ZQuarvineFamilyDeviceID::ZsetLoginPassword(const juce::String& password)
{
    const ZScopedLock sl(lock);
    loginPassword = password;
    if (password.isEmpty())
    {
        loginPasswordDigest.clear();
        loginPasswordSalt.clear();
        return;
    }
    loginPasswordSalt = newSalt();
    loginPasswordDigest = ZdigestPassword(loginPasswordSalt, password);
}

juce::String ZQuarvineFamilyDeviceID::ZgetLoginPassword() const { return zget(loginPassword); }

void ZQuarvineFamilyDeviceID::ZcopyLoginPasswordFrom(const ZQuarvineFamilyDeviceID& other)
{
    if (&other == this)
        return;
    juce::String password, digest, salt;
    {
        const ZScopedLock so(other.lock);
        password = other.loginPassword;
        digest = other.loginPasswordDigest;
        salt = other.loginPasswordSalt;
    }
    const ZScopedLock sl(lock);
    loginPassword = password;
    loginPasswordDigest = digest;
    loginPasswordSalt = salt;
}

bool ZQuarvineFamilyDeviceID::ZhasLoginPassword() const
{
    const ZScopedLock sl(lock);
    return loginPassword.isNotEmpty() || loginPasswordDigest.isNotEmpty();
}

bool ZQuarvineFamilyDeviceID::ZisLoginPasswordEqualTo(const juce::String& password) const
{
    const ZScopedLock sl(lock);
    if (loginPassword.isNotEmpty())
        return equalInConstantTime(loginPassword, password);
    if (loginPasswordDigest.isNotEmpty())
        return equalInConstantTime(loginPasswordDigest, ZdigestPassword(loginPasswordSalt, password));
    return password.isEmpty();
}

bool ZQuarvineFamilyDeviceID::ZisAccessGranted() const
{
    const ZScopedLock sl(lock);
    return devicePassword.isEmpty() || ZisLoginPasswordEqualTo(devicePassword);
}

void ZQuarvineFamilyDeviceID::ZsetDNSAddress(const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    ZIdentityXML::copyOrClear(dnsAddress, fourBytes);
}

juce::String ZQuarvineFamilyDeviceID::ZgetDNSText() const
{
    const ZScopedLock sl(lock);
    return ZipToText(dnsAddress.data());
}

bool ZQuarvineFamilyDeviceID::ZgetNTP() const { return zget(ntp); }
void ZQuarvineFamilyDeviceID::ZsetNTP(bool newNtp) { zset(ntp, newNtp); }
juce::String ZQuarvineFamilyDeviceID::ZgetTimeZone() const { return zget(timeZone); }
void ZQuarvineFamilyDeviceID::ZsetTimeZone(const juce::String& zone) { zset(timeZone, zone); }
juce::String ZQuarvineFamilyDeviceID::ZgetNetlistHash() const { return zget(netlistHash); }
void ZQuarvineFamilyDeviceID::ZsetNetlistHash(const juce::String& hash) { zset(netlistHash, hash); }
int ZQuarvineFamilyDeviceID::ZgetNetlistSize() const { return zget(netlistSize); }
void ZQuarvineFamilyDeviceID::ZsetNetlistSize(int size) { zset(netlistSize, size); }
juce::String ZQuarvineFamilyDeviceID::ZgetSchematicHash() const { return zget(schematicHash); }
void ZQuarvineFamilyDeviceID::ZsetSchematicHash(const juce::String& hash) { zset(schematicHash, hash); }
int ZQuarvineFamilyDeviceID::ZgetSchematicSize() const { return zget(schematicSize); }
void ZQuarvineFamilyDeviceID::ZsetSchematicSize(int size) { zset(schematicSize, size); }
