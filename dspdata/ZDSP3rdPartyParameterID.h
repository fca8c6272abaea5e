#pragma once

#include "dspdata/ZDSPParameterID.h"
#include "dspdata/detail/ZDeviceValueRange.h"
#include "platform/ZCriticalSection.h"

#include <atomic>
#include <functional>

/** The identity of a parameter of another maker's device that the program drives with raw
    messages the user typed: a write command, a read command and the reply expected to the read,
    each a text that becomes bytes (STRING_FORMAT), with the place of the value in the write command
    and in the reply (VALUE_FORMAT), optional start and end bytes and an optional checksum. Written
    as the THIRD_PARTY_CONTROL element of a control.

    STRING_FORMAT: 0 plain text (its UTF-8 bytes), 1 hexadecimal bytes separated by blanks, 2 by
    commas, 3 decimal bytes separated by blanks, 4 by commas. A raw text holds at most 1024 bytes.
    VALUE_FORMAT: 0 none, 1 decimal text with DSP_DECIMAL places, 2 big-endian 32-bit, 3 big-endian
    16-bit, 4 one signed byte, 5 base-96 digits (each + 32), most significant first.
    CHECK_SUM: 0 none, 1 sum of the bytes before the end bytes, 2 the same after the start byte,
    each written into the field CHECK_SUM_START (1-based) / CHECK_SUM_LENGTH; 3 one byte right
    before the end bytes, (sum of the bytes before it) modulo 96 plus 32.

    Checksums are written in the form the devices check: the sum of the bytes as signed values,
    least significant byte first (kind 3 from the sum modulo 256). Replies are accepted in that form
    and in the other one devices send: the sum of the bytes as unsigned values, most significant
    byte first (kind 3 from the whole sum).

    The byte blocks are derived data: every setter that changes a raw text, the start or end bytes,
    the checksum, the enables or the string format converts the texts again. The key is the x101
    text hash of the MD5 hex text of the read bytes (the write bytes when there are none), the
    address the x31 hash of the read bytes' MD5 text; the device id has PORT in its low half and the
    IPv4 number with the bits 0x00FF0000 set in its high half. They change only through
    ZupdateParamKey and ZupdateAddress (ZsetReadRaw and ZsetStringFormat call both) and on first use.

    The identity is used by one thread at a time, except for its test fields: the 3rd-party test
    processor writes the test request, reply, value and state from its thread while the screens read
    them, so those are guarded (the getters return copies) or atomic.
*/
class ZDSP3rdPartyParameterID : public ZDSPParameterID
{
public:
    static constexpr int maximumRawTextBytes = 1024;
    static constexpr juce::uint32 deviceIDAddressBits = 0x00FF0000;
    static constexpr juce::int32 addressNotComputed = -1;

    enum Transport
    {
        transportTCP = 0,
        transportUDP = 1
    };

    ZDSP3rdPartyParameterID() = default;
    ~ZDSP3rdPartyParameterID() override = default;

    /** The attributes with their defaults (VALUE_FORMAT 1 when missing; the checksum field, the
        start and end bytes, the write and read parts only when their switch asks for them), then the
        byte blocks are converted again; a failed conversion is logged. Always true; caches and the
        device id stay. */
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    /** The whole THIRD_PARTY_CONTROL element. */
    bool ZwriteXML(juce::OutputStream& stream) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream) override;

    /** Another 3rd-party identity whose cached key equals this one's as both stand. */
    bool ZisEqual(const ZDSPParameterID& other) const override;
    /** Another 3rd-party identity with the same IP text. */
    bool ZisSameDevice(const ZDSPParameterID& other) const override;
    /** The description from any identity; from a 3rd-party one every field with the caches and the
        byte blocks, but neither its token lists nor its test data. */
    void ZcopyFrom(const ZDSPParameterID* other) override;

    juce::int64 ZgetDeviceID() const override { return deviceID; }
    juce::int64 ZgetParamKey() override;
    /** Recomputes the device id and the key. */
    juce::int64 ZupdateParamKey() override;
    juce::int32 ZgetAddress() override;
    juce::int32 ZupdateAddress() override;
    bool ZisValidValue(const juce::var& value) const override;

    //==============================================================================
    /** Converts a raw text by STRING_FORMAT into a message block: the start byte, the converted
        bytes, the end bytes, then the checksum when one is set (its result is the result). An
        empty text gives an empty block. A text over 1024 bytes, a piece outside 0..255 or an
        unknown format gives false and leaves `bytes` as it was. With `collectTokens` the pieces
        (format 0: the characters) are listed in `tokens`, which is emptied first. */
    bool ZconvertRawText(const juce::String& rawText, juce::MemoryBlock& bytes, juce::StringArray& tokens,
                         bool collectTokens) const;
    /** Converts the write, read and result texts in this order; false at the first failure. */
    bool ZprepareRawMessages();
    bool ZconvertWriteRaw();
    bool ZconvertReadRaw();
    bool ZconvertReadResultRaw();
    /** The pieces of one raw text, converting it with tokens first when the list is empty. */
    const juce::StringArray& ZgetWriteTokens();
    const juce::StringArray& ZgetReadTokens();
    const juce::StringArray& ZgetReadResultTokens();

    //==============================================================================
    /** The write bytes with the value encoded at WRITE_VALUE_START (when there is a value format
        and the field fits) and the checksum applied; `message` holds exactly the message. */
    bool ZbuildWriteMessage(juce::MemoryBlock& message, juce::int32 value) const;
    /** The write bytes with the checksum applied, no value. */
    bool ZbuildPlainWriteMessage(juce::MemoryBlock& message) const;
    /** The read bytes with the checksum applied. */
    bool ZbuildReadMessage(juce::MemoryBlock& message) const;

    /** Writes the checksum field of a message (see the class comment). False, with the message
        unchanged, when it is empty, when the field does not lie between the start and the end
        bytes, or (kind 3) when it is shorter than 3 bytes. */
    bool ZapplyChecksum(juce::MemoryBlock& message) const;
    bool ZapplyChecksum(juce::uint8* message, int size) const;
    /** True when the reply's checksum field holds what ZapplyChecksum writes for its bytes, or the
        other form (unsigned sum, most significant byte first; kind 3 from the whole sum). Always
        true without a checksum, false for an empty reply. */
    bool ZverifyChecksum(const void* reply, int size) const;
    bool ZverifyChecksum(const juce::MemoryBlock& reply) const;
    /** The reply is not longer than the result bytes and equals them byte for byte, except in the
        checksum field and (with a value format) the value field. */
    bool ZmatchesReadResult(const void* reply, int size) const;
    /** The value of a reply that checks and matches, decoded from READ_RESULT_VALUE_START. False
        otherwise, with `value` untouched (0 for an unknown value format). A text value runs at most
        to the end bytes. */
    bool ZreadValueFromReply(const void* reply, int size, juce::int32& value) const;
    bool ZreadValueFromReply(const juce::MemoryBlock& reply, juce::int32& value) const;

    /** Writes a value of a value format into `length` bytes at `destination`. False for an unknown
        format, a length the format does not have (2: 4, 3: 2, 4: 1) or a length below 1. Format 1
        writes the first `length` characters of the zero-padded decimal text. */
    bool ZencodeRawValue(int valueFormat, juce::uint8* destination, int length, juce::int32 value) const;
    /** Reads a value of a value format from `length` bytes. False (value untouched) as above. A
        decimal text beyond 32 bits reads as the nearer 32-bit limit. */
    bool ZdecodeRawValue(int valueFormat, const juce::uint8* source, int length, juce::int32& value) const;

    /** The reply size a reader waits for (the result bytes' count, 0 without a result text; the
        buffer grows to hold it) and the reply's last byte, when the messages have end bytes. */
    bool ZprepareReplyBuffer(juce::MemoryBlock& buffer, int& length, bool& hasEndByte, juce::uint8& endByte) const;
    void ZgetReplyTerminator(bool& hasEndByte, juce::uint8& endByte) const;

    //==============================================================================
    /** Value conversions; `high` is the control value at DSP_MAX and `low` the one at DSP_MIN. */
    juce::int32 ZrealToDSPValue(double value) const;
    double ZDSPValueToReal(juce::int32 value) const;
    juce::String ZgetDSPValueText(juce::int32 value) const;
    juce::int32 ZmapDSPValueToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;
    juce::int32 ZmapRangeToDSPValue(juce::int32 high, juce::int32 low, juce::int32 value) const;
    juce::int32 ZrangeRealToDSPValue(double value, juce::int32 high, juce::int32 low) const;
    double ZDSPValueToRangeReal(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;
    /** The mapped value as text, scaled only for a decimal-text value format. */
    juce::String ZgetRangeValueText(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;
    /** round(x x 10^DSP_DECIMAL) for a decimal-text value format, else round(x). */
    juce::int32 ZrealToRawValue(double value) const;
    juce::String ZgetRawValueText(juce::int32 value) const;

    //==============================================================================
    /** Setters of the configuration dialogs: each clears `changed`, sets it when it stores a
        differing value, and returns true unless it refuses the value (then nothing changes). */
    bool ZsetDSPMin(juce::int32 value, bool& changed);
    bool ZsetDSPMax(juce::int32 value, bool& changed);
    bool ZsetDecimal(juce::int32 value, bool& changed);
    bool ZsetDSPUnit(const juce::String& unit, bool& changed);
    /** Converts the write bytes again; a value field that no longer fits is cleared (-1). */
    bool ZsetWriteRaw(const juce::String& text, bool& changed);
    /** Converts the read bytes again, then always updates the key and the address. */
    bool ZsetReadRaw(const juce::String& text, bool& changed);
    /** Converts the result bytes again; a value field that no longer fits is cleared (-1). */
    bool ZsetReadResultRaw(const juce::String& text, bool& changed);
    /** Converts every raw text that is not empty again (clearing value fields that no longer fit),
        then updates the key and the address. */
    bool ZsetStringFormat(juce::int32 format, bool& changed);
    /** Sets both value lengths to the format's (2: 4, 3: 2, 4: 1, 5: 3; for 0 and 1 a length below 1
        becomes 4), then converts the raw texts again. */
    bool ZsetValueFormat(juce::int32 format, bool& changed);
    /** Kind 3, or a negative field length, sets the field length to 1; then converts again. */
    bool ZsetCheckSum(juce::int32 kind, bool& changed);
    bool ZsetCheckSumStart(juce::int32 start, bool& changed);
    bool ZsetCheckSumLength(juce::int32 length, bool& changed);
    bool ZsetStartType(juce::int32 type, bool& changed);
    bool ZsetEndType(juce::int32 type, bool& changed);
    bool ZsetStartRaw(juce::uint8 byte, bool& changed);
    bool ZsetEndRaw(juce::uint8 byte, bool& changed);
    bool ZsetWriteEnable(bool enable, bool& changed);
    bool ZsetReadEnable(bool enable, bool& changed);
    /** Refused when the write bytes are shorter than start + length - 1 with the new value. */
    bool ZsetWriteValueStart(juce::int32 start, bool& changed);
    bool ZsetWriteValueLength(juce::int32 length, bool& changed);
    /** Refused when the result bytes are shorter than start + length - 1 with the new value. */
    bool ZsetReadResultValueStart(juce::int32 start, bool& changed);
    bool ZsetReadResultValueLength(juce::int32 length, bool& changed);

    void ZsetIPAddress(const juce::String& address) { ipAddress = address; }
    void ZsetPort(juce::uint32 newPort) noexcept { port = newPort; }
    void ZsetTransport(juce::int32 newTransport) noexcept { transport = newTransport; }
    void ZsetTCPKeep(bool keep) noexcept { tcpKeep = keep; }
    void ZsetPeriodicRead(bool periodic) noexcept { periodicRead = periodic; }

    /** Choices of the dialogs: (lowest start, highest start, lowest length, highest length); false
        when there is nothing to choose. */
    bool ZgetWriteValueLimits(int& lowestStart, int& highestStart, int& lowestLength, int& highestLength) const;
    bool ZgetReadResultValueLimits(int& lowestStart, int& highestStart, int& lowestLength, int& highestLength) const;
    bool ZgetCheckSumLimits(int& lowestStart, int& highestStart, int& lowestLength, int& highestLength) const;

    //==============================================================================
    /** Test data of the test screen, written by the test processor's thread. */
    void ZsetTestValue(juce::int32 value) noexcept { testValue.store(value); }
    juce::int32 ZgetTestValue() const noexcept { return testValue.load(); }

    /** The state of a connection test, written by the test processor's thread while the screens
        read it: see TestState. Neither copied nor saved. */
    enum TestState
    {
        testIdle = 0,
        testRunning = 1,
        testConnected = 2,
        testFailed = 3
    };
    void ZsetTestState(juce::int32 state) noexcept { testState.store(state); }
    juce::int32 ZgetTestState() const noexcept { return testState.load(); }
    void ZsetTestRequest(const juce::MemoryBlock& bytes);
    void ZsetTestReply(const juce::MemoryBlock& bytes);
    juce::MemoryBlock ZgetTestRequest() const;
    juce::MemoryBlock ZgetTestReply() const;
    void ZclearTestRequest();
    void ZclearTestReply();

    //==============================================================================
    const juce::String& ZgetIPAddress() const noexcept { return ipAddress; }
    juce::uint32 ZgetPort() const noexcept { return port; }
    juce::int32 ZgetTransport() const noexcept { return transport; }
    bool ZgetTCPKeep() const noexcept { return tcpKeep; }
    bool ZgetPeriodicRead() const noexcept { return periodicRead; }
    bool ZgetWriteEnable() const noexcept { return writeEnable; }
    bool ZgetReadEnable() const noexcept { return readEnable; }
    juce::int32 ZgetCheckSum() const noexcept { return checkSum; }
    juce::int32 ZgetStringFormat() const noexcept { return stringFormat; }
    juce::int32 ZgetValueFormat() const noexcept { return valueFormat; }
    juce::int32 ZgetStartType() const noexcept { return startType; }
    juce::int32 ZgetEndType() const noexcept { return endType; }
    juce::int32 ZgetDSPMax() const noexcept { return range.dspMax; }
    juce::int32 ZgetDSPMin() const noexcept { return range.dspMin; }
    juce::int32 ZgetDecimal() const noexcept { return range.decimals; }
    const juce::String& ZgetDSPUnit() const noexcept { return range.unit; }
    /** START_RAW with a start byte, else 0. */
    juce::uint8 ZgetStartByte() const noexcept;
    /** The last byte of the end sequence, 0 without one. */
    juce::uint8 ZgetEndByte() const noexcept;
    juce::uint8 ZgetStartRaw() const noexcept { return startRaw; }
    juce::uint8 ZgetEndRaw() const noexcept { return endRaw; }
    /** 1 with a start byte, else 0. */
    int ZgetStartLength() const noexcept;
    /** 0, 1 or 2 end bytes. */
    int ZgetEndLength() const noexcept;
    juce::int32 ZgetCheckSumStart() const noexcept { return checkSumStart; }
    juce::int32 ZgetCheckSumLength() const noexcept { return checkSumLength; }
    juce::int32 ZgetWriteValueStart() const noexcept { return writeValueStart; }
    juce::int32 ZgetWriteValueLength() const noexcept { return writeValueLength; }
    juce::int32 ZgetReadResultValueStart() const noexcept { return readResultValueStart; }
    juce::int32 ZgetReadResultValueLength() const noexcept { return readResultValueLength; }
    const juce::String& ZgetWriteRaw() const noexcept { return writeRaw; }
    const juce::String& ZgetReadRaw() const noexcept { return readRaw; }
    const juce::String& ZgetReadResultRaw() const noexcept { return readResultRaw; }
    const juce::MemoryBlock& ZgetWriteBytes() const noexcept { return writeBytes; }
    const juce::MemoryBlock& ZgetReadBytes() const noexcept { return readBytes; }
    const juce::MemoryBlock& ZgetReadResultBytes() const noexcept { return readResultBytes; }

private:
    bool convertInto(const juce::String& rawText, juce::MemoryBlock& bytes, juce::StringArray& tokens);
    const juce::StringArray& tokensOf(const juce::String& rawText, juce::StringArray& tokens) const;
    bool buildMessage(const juce::MemoryBlock& source, juce::MemoryBlock& message, const juce::int32* value) const;
    bool checksumFieldFits(int size) const noexcept;
    /** Clears `changed`, stores a differing text and sets it; true when the text changed. */
    static bool storeRawText(juce::String& field, const juce::String& text, bool& changed);
    void clearValueFieldIfTooShort(const juce::MemoryBlock& bytes, juce::int32& start, juce::int32& length);
    /** Stores a differing value, makes the further changes it brings, then converts the texts again. */
    template <typename Field>
    bool setAndPrepare(Field& field, Field value, bool& changed, const std::function<void()>& alsoChange = nullptr);
    bool setValueField(const juce::MemoryBlock& bytes, juce::int32& field, juce::int32 value, juce::int32 start,
                       juce::int32 length, bool& changed);
    bool valueLimits(const juce::MemoryBlock& bytes, juce::int32 start, juce::int32 length, int& lowestStart,
                     int& highestStart, int& lowestLength, int& highestLength) const;

    juce::String ipAddress;
    juce::uint32 port = 0;
    juce::int32 transport = transportTCP;
    bool tcpKeep = true;
    bool periodicRead = true;
    juce::int32 cachedAddress = addressNotComputed;
    juce::int64 deviceID = 0;
    bool writeEnable = true;
    bool readEnable = false;
    juce::int32 checkSum = 0;
    juce::int32 stringFormat = 0;
    juce::int32 valueFormat = 0;
    juce::int32 startType = 0;
    juce::int32 endType = 0;
    ZDeviceValueRange range;
    juce::uint8 startRaw = 0;
    juce::uint8 endRaw = 0;
    juce::int32 checkSumStart = -1;
    juce::int32 checkSumLength = -1;
    juce::int32 writeValueStart = -1;
    juce::int32 writeValueLength = -1;
    juce::int32 readResultValueStart = -1;
    juce::int32 readResultValueLength = -1;
    juce::String writeRaw, readRaw, readResultRaw;
    juce::MemoryBlock writeBytes, readBytes, readResultBytes;
    juce::StringArray writeTokens, readTokens, readResultTokens;

    std::atomic<juce::int32> testValue { 0 };
    std::atomic<juce::int32> testState { testIdle };
    mutable ZCriticalSection testLock;
    juce::MemoryBlock testRequest, testReply; // guarded by testLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSP3rdPartyParameterID)
};
