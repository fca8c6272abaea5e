#pragma once

/** The value types of key and device parameters (PARAM_ID_D_TYPE). They are also the kinds of the
    typed value list (ZAttributeValueList), which holds the values; the two numberings are checked
    to agree where the default values are built. */
enum ZGenericParamType
{
    Z_INVALID = 0,
    Z_BINARY = 1,
    Z_UINT8 = 2,
    Z_UINT16 = 3,
    Z_UINT32 = 4,
    Z_UINT64 = 5,
    Z_INT8 = 6,
    Z_INT16 = 7,
    Z_INT32 = 8,
    Z_INT64 = 9,
    Z_DOUBLE = 10,
    Z_BOOL = 11,
    Z_STRING = 12,
    Z_FLOAT = 13,
    Z_PARAM_TYPE_MAX = 14
};

/** The types of message fields (FIELD_D_TYPE). */
enum ZGenericFieldType
{
    Z_FIELD_BINARY = 0,
    Z_FIELD_UINT8 = 10,
    Z_FIELD_UINT16 = 11,
    Z_FIELD_UINT32 = 12,
    Z_FIELD_UINT64 = 13,
    Z_FIELD_INT8 = 14,
    Z_FIELD_INT16 = 15,
    Z_FIELD_INT32 = 16,
    Z_FIELD_INT64 = 17,
    Z_FIELD_DOUBLE = 18,
    Z_FIELD_FLOAT = 19,
    Z_FIELD_BOOL_TRUE_FALSE = 20,
    Z_FIELD_BOOL_YES_NO = 21,
    Z_FIELD_BOOL_ON_OFF = 22,
    Z_FIELD_ASCII = 30,
    Z_FIELD_QUOTED_ASCII = 31,
    Z_FIELD_DOUBLE_QUOTED_ASCII = 32,
    Z_FIELD_ASCII_HEX_BYTE = 33,
    Z_FIELD_ASCII_DOUBLE = 34,
    Z_FIELD_ASCII_INT32 = 35,
    Z_FIELD_ZP_INT = 40,
    Z_FIELD_ZP_BYTE = 41,
    Z_FIELD_ZP_DEVICE_ID = 42,
    Z_FIELD_CHECKSUM = 100,
    Z_FIELD_UNKNOW_TYPE = 1000
};

/** The checksum kinds of a message's checksum field (CS_TYPE). */
enum ZGenericChecksumType
{
    Z_CHECKSUM_BYTE_SUM = 0,
    Z_CHECKSUM_ZP_BYTE_SUM = 1,
    Z_CHECKSUM_CRC16 = 2,
    Z_CHECKSUM_BYTE_XOR = 3
};

/** How a generic protocol's messages travel (TRANSPORT). */
enum ZGenericTransport
{
    Z_TRANSPORT_TCP = 0,
    Z_TRANSPORT_UDP = 1
};

/** How message boundaries are found in a received byte stream (FRAME_TYPE), with the description's
    attributes each kind uses. */
enum ZGenericFrameType
{
    Z_FRAME_TYPE_NONE = 0,
    Z_START_STOP_BYTE = 1,                    ///< START_BYTES, STOP_BYTES
    Z_STOP_BYTE_ONLY = 2,                     ///< STOP_BYTES
    Z_FIXED_LENGTH = 3,                       ///< FIXED_LENGTH
    Z_USE_IP_FRAME = 4,                       ///< one read per message
    Z_LENGTH_IN_MESSAGE = 5,                  ///< LENGTH_START, LENGTH_SIZE
    Z_LENGTH_IN_MESSAGE_WITH_START_STOP = 6   ///< LENGTH_START, LENGTH_SIZE, START_BYTES, STOP_BYTES
};

/** The text field types (30 to 35): a variable-width field of one of them is ended by a terminator
    byte, so only they carry terminator attributes. */
constexpr bool ZisTerminatedFieldType(int fieldType) noexcept
{
    return fieldType >= Z_FIELD_ASCII && fieldType <= Z_FIELD_ASCII_INT32;
}

/** The three field types whose values are texts: their hard-coded and defined values are the
    text's UTF-8 bytes rather than a list of hex bytes. */
constexpr bool ZisTextFieldType(int fieldType) noexcept
{
    return fieldType == Z_FIELD_ASCII || fieldType == Z_FIELD_QUOTED_ASCII || fieldType == Z_FIELD_DOUBLE_QUOTED_ASCII;
}
