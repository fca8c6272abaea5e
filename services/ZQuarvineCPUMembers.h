#pragma once

#include "services/ZQuarvineCPUMessage.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

/** One network interface's settings as an Ethernet setup request carries them. Addresses are in
    number form (first octet in the most significant byte); one not given stays 0 on the wire. */
struct ZQuarvineNetworkGroup
{
    std::optional<std::uint32_t> ip, gateway, subnet;
    bool dhcp = false;
};

/** What a CPU request member takes from its caller: each member reads the fields its body needs. */
struct ZQuarvineCPUArguments
{
    /** The preset word (preset recall; the first preset of a preset-information request). */
    std::uint16_t preset = 0;
    /** Name, password, time zone, clock text, path or file name. */
    juce::String text;
    /** On (mute, flash), NTP on. */
    bool flag = false;
    /** DNS address in number form, image size. */
    std::uint32_t number = 0;
    /** The preset mask (70 bytes) or a file's bytes. */
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    /** Ethernet setup: the device's interface, Dante interface 1, Dante interface 2. */
    std::array<ZQuarvineNetworkGroup, 3> groups;
    /** The local interface a UDP test goes out of. */
    juce::String interfaceAddress;
};

/** What a CPU request member copies from its reply. */
struct ZQuarvineCPUOutputs
{
    /** Clock text, time zone, image or file name. */
    juce::String text;
    /** DNS address in number form, image or file size. */
    std::uint32_t number = 0;
    /** NTP on. */
    bool flag = false;
    /** The six further texts of the Parvel information. */
    std::array<juce::String, 6> texts;
    /** Preset information: the state byte, name and second text of presets 0 to 69, filled at
        preset + 0 to preset + 9. */
    std::span<std::uint8_t> presetStates;
    std::span<juce::String> presetNames, presetTexts;
};

/** The CPU requests of the Quarvine protocol as one table: for each member its operation, command
    word, request class with its body writer, transport, reply class with its output reader, and
    the rest of its error text. The service's request operations are thin wrappers over the rows;
    the fuzz target walks the reply readers of the same rows. */
struct ZQuarvineCPUMember
{
    enum class Transport
    {
        /** ztcpSendCommandAndGetReply. */
        tcpReply,
        /** ztcpSendSimpleCPUActionCommandMessage (command, flag as the action byte, or 1). */
        tcpAction,
        /** ztcpSendSimpleCPUCommandMessage (0x0049). */
        tcpSimple,
        /** ztcpSendCommandWithNoReply. */
        tcpNoReply,
        /** ztcpSendExtendedMessageCommandAndGetReply over a buffer of size + 100 bytes. */
        tcpExtended,
        /** zudpSendCommand (device, or every device). */
        udpToDevice,
        /** zudpSendBroadcastCommandToSpecificInterfaces. */
        udpSpecificInterface,
        /** zudpSendCommandToAllInterfaces. */
        udpAllInterfaces
    };

    enum Id
    {
        udpTestResponse,
        udpTest,
        udpTestAllInterfaces,
        cpu0036,
        ethernetSetup,
        presetRecall,
        mute,
        flash,
        action0050,
        passwordChange,
        nameChange,
        clearUserData,
        firmwareUpgradeRun,
        siteManagerConfigReload,
        siteManagerClearConfig,
        netlistRun,
        remoteReset,
        timeZone,
        dnsAddress,
        clockWrite,
        clockRead,
        parvelInfo,
        androidFirmware,
        pcImageFile,
        pcPanelConfig,
        presetMask,
        schematicInfoWrite,
        schematicInfoRead,
        netlistInfoWrite,
        netlistInfoRead,
        fileInfo,
        presetInfo,
        numMembers
    };

    using RequestMaker = std::unique_ptr<ZQuarvineCPUMessage> (*)();
    using BodyWriter = void (*)(ZQuarvineCPUMessage& request, const ZQuarvineCPUArguments& arguments);
    using OutputReader = void (*)(const ZQuarvineCPUMessage& reply, const ZQuarvineCPUArguments& arguments,
                                  ZQuarvineCPUOutputs& outputs);

    const char* operation;
    std::uint16_t command;
    Transport transport;
    RequestMaker makeRequest;
    /** Null: no body. */
    BodyWriter writeBody;
    /** Null: a plain CPU command message. */
    RequestMaker makeReply;
    /** Null: the result only. */
    OutputReader readOutputs;
    /** After "ZQuarvineService->" operation ": "; null where the transport's own lines say it all. */
    const char* errorText;
    /** Without a UDP client (UDP members). */
    const char* noClientText;
};

/** The row of a member. */
const ZQuarvineCPUMember& ZgetQuarvineCPUMember(ZQuarvineCPUMember::Id id);

/** Lays out the member's request with its own buffer (extended members: over extendedBuffer, which
    the call sizes to the data plus 100 bytes), with its command, the preset word and sequence 0,
    and writes its body. */
std::unique_ptr<ZQuarvineCPUMessage> ZbuildQuarvineCPURequest(const ZQuarvineCPUMember& member,
                                                              const ZQuarvineCPUArguments& arguments,
                                                              juce::HeapBlock<std::uint8_t>& extendedBuffer);

/** Lays out the member's reply holder with its own buffer. */
std::unique_ptr<ZQuarvineCPUMessage> ZbuildQuarvineCPUReply(const ZQuarvineCPUMember& member);

/** Whether a reply that passed the reply check carries the whole body of the member's reply class;
    only then are its outputs read. */
bool ZquarvineReplyCoversClass(const ZQuarvineCPUMember& member, const ZQuarvineCPUMessage& reply);
