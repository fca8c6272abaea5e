#pragma once

#include "physical/ZDeviceID.h"

/** The fields that Quarvine and Tolven identity records share: the device's own password, the
    password the user entered to log in to it, the DNS, NTP and time-zone settings, and the hashes
    and sizes of the netlist and schematic images the device holds.

    Passwords never reach a file in clear. The device password (PASSWORD0) is reported by the
    device and kept in memory only. The login password is kept in clear in memory for this run
    and written as a salted SHA-256 digest (LOCAL_PASS_SHA256, LOCAL_PASS_SALT); a clear LOCAL_PASS
    of an older file is still read and is written back as a digest. Thread safety as ZDeviceID.
*/
class ZQuarvineFamilyDeviceID : public ZDeviceID
{
public:
    ZQuarvineFamilyDeviceID();
    ~ZQuarvineFamilyDeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;
    bool ZisQuarvineFamilyID() const noexcept override { return true; }

    //==============================================================================
    /** The password the device reports (PASSWORD0); empty when it has none. */
    juce::String ZgetDevicePassword() const;
    void ZsetDevicePassword(const juce::String& password);

    /** Stores the login password the user entered (an empty text logs out). */
    void ZsetLoginPassword(const juce::String& password);
    /** The login password entered in this run; empty when only its digest is known. */
    juce::String ZgetLoginPassword() const;
    /** True when a login password (or its digest) is stored. */
    bool ZhasLoginPassword() const;
    /** Takes over the login password (or only its digest) another record of the same device
        keeps, such as the one remembered from the device list. */
    void ZcopyLoginPasswordFrom(const ZQuarvineFamilyDeviceID& other);
    /** Whether the stored login password equals the text (exact comparison). */
    bool ZisLoginPasswordEqualTo(const juce::String& password) const;
    /** True when the device has no password or the login password equals it. */
    bool ZisAccessGranted() const;

    const std::uint8_t* ZgetDNSAddress() const noexcept { return dnsAddress.data(); }
    void ZsetDNSAddress(const std::uint8_t* fourBytes);
    juce::String ZgetDNSText() const;

    bool ZgetNTP() const;
    void ZsetNTP(bool ntp);

    juce::String ZgetTimeZone() const;
    void ZsetTimeZone(const juce::String& timeZone);

    juce::String ZgetNetlistHash() const;
    void ZsetNetlistHash(const juce::String& hash);
    int ZgetNetlistSize() const;
    void ZsetNetlistSize(int size);
    juce::String ZgetSchematicHash() const;
    void ZsetSchematicHash(const juce::String& hash);
    int ZgetSchematicSize() const;
    void ZsetSchematicSize(int size);

    /** The digest form of a password with a salt: SHA-256 of salt + password, lower-case hex. */
    static juce::String ZdigestPassword(const juce::String& salt, const juce::String& password);

private:
    juce::String devicePassword;
    juce::String loginPassword;
    juce::String loginPasswordDigest, loginPasswordSalt;
    std::array<std::uint8_t, 4> dnsAddress {};
    bool ntp = false;
    juce::String timeZone;
    juce::String netlistHash, schematicHash;
    int netlistSize = 0, schematicSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZQuarvineFamilyDeviceID)
};
