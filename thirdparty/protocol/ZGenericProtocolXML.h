#pragma once


/** Element names and attribute keys of the generic protocol description files: the built-in
    protocol library, users' "CustomGenericProtocolConf.xml" and the "ControlGenericProtocol.xml"
    pushed to devices. Keys are what the files hold, letter for letter; a renamed key loses that
    value in every existing file. Grouped by the record that reads and writes them.

    Plain texts rather than the project files' key records: this folder sits below the definition
    libraries (which read protocol descriptions), so it writes through the foundation's attribute
    form (ZxmlAttribute). */
namespace ZGenericProtocolXML
{
#define ZPROTOCOL_XML_KEY(key) inline constexpr const char* key = #key;

inline constexpr const char* VALUE_TABLE = "VALUE_TABLE";
inline constexpr const char* STRING_TO_INT_TABLE = "STRING_TO_INT_TABLE";
inline constexpr const char* ENTRY = "ENTRY";
inline constexpr const char* PROCESS_PROXY = "PROCESS_PROXY";
inline constexpr const char* FIELD_PROXY = "FIELD_PROXY";
inline constexpr const char* HARDCODE_PARAM_ID = "HARDCODE_PARAM_ID";
inline constexpr const char* OUT_MESSAGE = "OUT_MESSAGE";
inline constexpr const char* KEY_PARAM_ID = "KEY_PARAM_ID";
inline constexpr const char* DEVICE_PARAM_ID = "DEVICE_PARAM_ID";
inline constexpr const char* MSG = "MSG";
inline constexpr const char* FIELD = "FIELD";
inline constexpr const char* TCP_START_MESSAGE = "TCP_START_MESSAGE";
inline constexpr const char* TCP_PERIODIC_MESSAGE = "TCP_PERIODIC_MESSAGE";
inline constexpr const char* UDP_PERIODIC_MESSAGE = "UDP_PERIODIC_MESSAGE";

/** ZGenericProtocolDescription: attributes of the protocol definition's own DEFINITION element.
    DEF_ID is the definition's, read only to name the definition in log lines. */
namespace Description
{
ZPROTOCOL_XML_KEY(REMOTE_PORT) ZPROTOCOL_XML_KEY(TRANSPORT) ZPROTOCOL_XML_KEY(LOCAL_UDP_PORT)
ZPROTOCOL_XML_KEY(UDP_SERVER_PORT) ZPROTOCOL_XML_KEY(NEED_UDP_SERVER) ZPROTOCOL_XML_KEY(TCP_KEEP)
ZPROTOCOL_XML_KEY(FRAME_TYPE) ZPROTOCOL_XML_KEY(START_BYTES) ZPROTOCOL_XML_KEY(STOP_BYTES)
ZPROTOCOL_XML_KEY(FIXED_LENGTH) ZPROTOCOL_XML_KEY(LENGTH_SIZE) ZPROTOCOL_XML_KEY(LENGTH_START)
ZPROTOCOL_XML_KEY(PROCESS_MESSAGE_ID_LIST) ZPROTOCOL_XML_KEY(ZP_SPECIAL_HANDLE) ZPROTOCOL_XML_KEY(DEF_ID)
}

/** ZGenericMessageDescription (MSG). */
namespace Message
{
ZPROTOCOL_XML_KEY(ID) ZPROTOCOL_XML_KEY(NAME) ZPROTOCOL_XML_KEY(DESC) ZPROTOCOL_XML_KEY(LOOKUP_TABLE)
ZPROTOCOL_XML_KEY(IN_OUT)
}

/** ZGenericFieldDescription (FIELD). */
namespace Field
{
ZPROTOCOL_XML_KEY(ID) ZPROTOCOL_XML_KEY(IS_KEY) ZPROTOCOL_XML_KEY(IS_DEVICE_KEY) ZPROTOCOL_XML_KEY(IS_VALUE)
ZPROTOCOL_XML_KEY(IS_PROXY) ZPROTOCOL_XML_KEY(IS_DYNAMIC_UDP_PORT) ZPROTOCOL_XML_KEY(IS_SEQUENCE_NUMBER)
ZPROTOCOL_XML_KEY(PARAM_NUM) ZPROTOCOL_XML_KEY(WIDTH) ZPROTOCOL_XML_KEY(BYTE_ORDER_LE) ZPROTOCOL_XML_KEY(WRITE_TERM)
ZPROTOCOL_XML_KEY(READ_TERM) ZPROTOCOL_XML_KEY(TERM_BYTE) ZPROTOCOL_XML_KEY(STR_FORMAT) ZPROTOCOL_XML_KEY(FIELD_D_TYPE)
ZPROTOCOL_XML_KEY(VALUE_NUM_DEC) ZPROTOCOL_XML_KEY(CS_TYPE) ZPROTOCOL_XML_KEY(CS_REQ) ZPROTOCOL_XML_KEY(VALIDATE)
ZPROTOCOL_XML_KEY(STRING_LOOKUP_TABLE) ZPROTOCOL_XML_KEY(DEFINED_V)
}

/** ZGenericValueTable and its ENTRY children. */
namespace ValueTable { ZPROTOCOL_XML_KEY(TABLE_ID) ZPROTOCOL_XML_KEY(NUM_DECIMAL) }
namespace ValueTableEntry { ZPROTOCOL_XML_KEY(DSP) ZPROTOCOL_XML_KEY(UI) ZPROTOCOL_XML_KEY(DS) }

/** ZGenericStringToValueTable and its ENTRY children. */
namespace StringTable { ZPROTOCOL_XML_KEY(TABLE_ID) }
namespace StringTableEntry { ZPROTOCOL_XML_KEY(DSP_STR) ZPROTOCOL_XML_KEY(DSP_INT) }

namespace ProcessProxy
{
ZPROTOCOL_XML_KEY(ID) ZPROTOCOL_XML_KEY(KEY_FIELDS) ZPROTOCOL_XML_KEY(VALUE_FIELD) ZPROTOCOL_XML_KEY(VALUE_BIT_MASK)
ZPROTOCOL_XML_KEY(VALUE_BIT_SHIFT) ZPROTOCOL_XML_KEY(CREATE_PROXY_IF_NEEDED)
}

/** A hard-coded parameter key of a process proxy or a field proxy. */
namespace HardcodedKey
{
ZPROTOCOL_XML_KEY(PARAM_KEY_NUM) ZPROTOCOL_XML_KEY(FIELD_D_TYPE) ZPROTOCOL_XML_KEY(HARDCODED_VALUE)
ZPROTOCOL_XML_KEY(VALUE_WIDTH)
}

namespace OutMessage
{
ZPROTOCOL_XML_KEY(MESSAGE_ID) ZPROTOCOL_XML_KEY(PERIODIC_TIME) ZPROTOCOL_XML_KEY(MSG_SEND_GAP)
ZPROTOCOL_XML_KEY(MSG_START_OFFSET)
}

/** KEY_PARAM_ID and DEVICE_PARAM_ID. */
namespace ParamIDDefinition
{
ZPROTOCOL_XML_KEY(ID) ZPROTOCOL_XML_KEY(PARAM_ID_D_TYPE) ZPROTOCOL_XML_KEY(NAME) ZPROTOCOL_XML_KEY(DEFAULT)
}

#undef ZPROTOCOL_XML_KEY
} // namespace ZGenericProtocolXML
