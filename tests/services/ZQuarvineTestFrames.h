#pragma once

#include "services/ZQuarvineCPUActionMessage.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"
#include "services/ZQuarvineCPUDeviceDNSSetupMessage.h"
#include "services/ZQuarvineCPUDeviceInfoMessage.h"
#include "services/ZQuarvineCPUDeviceNameMessage.h"
#include "services/ZQuarvineCPUDeviceParvelInfoMessage.h"
#include "services/ZQuarvineCPUDeviceTimeZoneSetupMessage.h"
#include "services/ZQuarvineCPUEthernetInfoMessage.h"
#include "services/ZQuarvineCPUFileInfoMessage.h"
#include "services/ZQuarvineCPUFileLoadBeginMessage.h"
#include "services/ZQuarvineCPULoadBeginMessage.h"
#include "services/ZQuarvineCPUPCDataLoadMessage.h"
#include "services/ZQuarvineCPUPasswordMessage.h"
#include "services/ZQuarvineCPUPresetEnableMaskMessage.h"
#include "services/ZQuarvineCPUPresetInfoMultiRequestMessage.h"
#include "services/ZQuarvineCPUPresetInfoMultiResponseMessage.h"
#include "services/ZQuarvineCPURTCMessage.h"
#include "services/ZQuarvineCPUSchematicInfoMessage.h"
#include "services/ZQuarvineCPUShortDeviceInfoMessage.h"
#include "services/ZQuarvineDSPMessage.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/** Every Quarvine message class with what its table says: L, the buffer it allocates and the
    payload type it writes. Shared by the frame tests and the fuzz target. */
struct ZQuarvineTestClass
{
    const char* name;
    std::function<std::unique_ptr<ZQuarvineMessage>()> make;
    int length;
    int bufferSize;
    int payloadType;
};

template <class M>
std::unique_ptr<ZQuarvineMessage> ZmakeQuarvineTestMessage()
{
    return std::make_unique<M>();
}

inline const std::vector<ZQuarvineTestClass>& ZquarvineTestClasses()
{
    static const std::vector<ZQuarvineTestClass> classes {
        { "ZQuarvineMessage", ZmakeQuarvineTestMessage<ZQuarvineMessage>, 18, 20, 0 },
        { "ZQuarvineCPUMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUMessage>, 18, 20, 1 },
        { "ZQuarvineCPUCommandMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUCommandMessage>, 24, 26, 1 },
        { "ZQuarvineCPUDeviceInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceInfoMessage>, 1048, 1050, 1 },
        { "ZQuarvineCPUShortDeviceInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUShortDeviceInfoMessage>, 152, 154,
          1 },
        { "ZQuarvineCPUDeviceParvelInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceParvelInfoMessage>, 1048,
          1050, 1 },
        { "ZQuarvineCPUEthernetInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUEthernetInfoMessage>, 63, 65, 1 },
        { "ZQuarvineCPUDeviceDNSSetupMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceDNSSetupMessage>, 28, 30, 1 },
        { "ZQuarvineCPUDeviceTimeZoneSetupMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceTimeZoneSetupMessage>,
          105, 107, 1 },
        { "ZQuarvineCPURTCMessage", ZmakeQuarvineTestMessage<ZQuarvineCPURTCMessage>, 43, 45, 1 },
        { "ZQuarvineCPUDeviceNameMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceNameMessage>, 56, 58, 1 },
        { "ZQuarvineCPUPasswordMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUPasswordMessage>, 32, 34, 1 },
        { "ZQuarvineCPUActionMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUActionMessage>, 25, 27, 1 },
        { "ZQuarvineCPULoadBeginMessage", ZmakeQuarvineTestMessage<ZQuarvineCPULoadBeginMessage>, 25, 27, 1 },
        { "ZQuarvineCPUPresetEnableMaskMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUPresetEnableMaskMessage>, 94, 96,
          1 },
        { "ZQuarvineCPUNetlistInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUNetlistInfoMessage>, 60, 62, 1 },
        { "ZQuarvineCPUSchematicInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUSchematicInfoMessage>, 60, 62, 1 },
        { "ZQuarvineCPUFileInfoMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUFileInfoMessage>, 60, 62, 1 },
        { "ZQuarvineCPUFileInfoReadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUFileInfoReadMessage>, 144, 146, 1 },
        { "ZQuarvineCPUFileLoadBeginMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUFileLoadBeginMessage>, 180, 182, 1 },
        { "ZQuarvineCPUPresetInfoMultiRequestMessage",
          ZmakeQuarvineTestMessage<ZQuarvineCPUPresetInfoMultiRequestMessage>, 78, 80, 1 },
        { "ZQuarvineCPUPresetInfoMultiResponseMessage",
          ZmakeQuarvineTestMessage<ZQuarvineCPUPresetInfoMultiResponseMessage>, 728, 730, 1 },
        { "ZQuarvineCPUPCDataLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUPCDataLoadMessage>, 0xFFFF, 0xFFFF, 3 },
        { "ZQuarvineCPUDataLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUDataLoadMessage>, 18, 20, 1 },
        { "ZQuarvineCPUNetlistLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUNetlistLoadMessage>, 24, 1050, 1 },
        { "ZQuarvineCPUPresetLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUPresetLoadMessage>, 24, 538, 1 },
        { "ZQuarvineCPUSchematicLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUSchematicLoadMessage>, 24, 538, 1 },
        { "ZQuarvineCPU3rdPartyConfigLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPU3rdPartyConfigLoadMessage>, 24,
          538, 1 },
        { "ZQuarvineCPUPanelMiniLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUPanelMiniLoadMessage>, 24, 1050, 1 },
        { "ZQuarvineCPUFirmwareLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUFirmwareLoadMessage>, 24, 538, 1 },
        { "ZQuarvineCPUZipFirmwareLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUZipFirmwareLoadMessage>, 24, 4122,
          1 },
        { "ZQuarvineCPUFileLoadMessage", ZmakeQuarvineTestMessage<ZQuarvineCPUFileLoadMessage>, 24, 4122, 1 },
        { "ZQuarvineDSPMessage", ZmakeQuarvineTestMessage<ZQuarvineDSPMessage>, 18, 20, 0 },
    };
    return classes;
}

/** The bytes a sender would send: L + 2 (L32 + 2) of the buffer. */
inline std::vector<std::uint8_t> ZquarvineSentBytes(const ZQuarvineMessage& message)
{
    int size = 0;
    const auto* bytes = message.ZgetMessageBuffer(size);
    return bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

/** The bytes of a message as a device of MAC 00-1C-3D-50-00-00 sends it to every device on the
    port type, its length and check sum filled in: the frames fuzz seeds are made of. */
inline std::string ZquarvineSeedFrame(ZQuarvineMessage& message, std::uint8_t portType)
{
    const std::uint8_t source[6] { 0x00, 0x1C, 0x3D, 0x50, 0x00, 0x00 };
    const std::uint8_t every[6] { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    message.ZsetDeviceIDs(every);
    message.ZsetPortType(portType);
    int size = 0;
    std::memcpy(message.ZgetBuffer(size) + ZQuarvineMessage::sourceIDOffset, source, 6);
    message.ZupdateMessageLengthAndCRC();
    const auto* frameBytes = message.ZgetMessageBuffer(size);
    return std::string(reinterpret_cast<const char*>(frameBytes), std::size_t(size));
}

/** A message laid out in its own buffer, ready to be filled. */
template <class M>
std::unique_ptr<M> ZnewQuarvineOutgoing()
{
    auto message = std::make_unique<M>();
    std::uint16_t offset = 0;
    message->ZinitializeMessage(offset, nullptr, 0);
    return message;
}
