#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of parameter identities and typed value lists, which every file that refers to a device
    parameter writes in its own elements (schematic module values, panel controls, 3rd-party control
    entries of the project). */
namespace ZXMLKeys
{
/** DSP parameter identities (the DSP_CONTROL element, and the same attributes wherever an identity
    writes itself into another element: 3rd-party control entries, module values), current and
    older key forms. Module and parameter addresses write these keys for every identity family. */
namespace DSPParameterID
{
inline constexpr const char* element = "DSP_CONTROL";
ZXML_KEY(DESC_NAME)
ZXML_KEY(TOL_PROC_T) ZXML_KEY(DSP_TYPE) ZXML_KEY(MN) ZXML_KEY(MID) ZXML_KEY(DEVICE_PHYSICAL_ID) ZXML_KEY(DEVICE_PERM_ID)
ZXML_KEY(MT) ZXML_KEY(C) ZXML_KEY(A) ZXML_KEY(P) ZXML_KEY(MOD_DEF_NAME) ZXML_KEY(MOD_ID) ZXML_KEY(DEV_ID)
ZXML_KEY(MOD_TYPE) ZXML_KEY(CHNL_ID) ZXML_KEY(AUX_ID) ZXML_KEY(PARAM_ID)
}

/** The control descriptor of Kelbrandor parameter identities (the KELBRANDOR_CONTROL element; its
    module address uses the DSPParameterID keys). */
namespace KelbrandorParameterID
{
inline constexpr const char* element = "KELBRANDOR_CONTROL";
ZXML_KEY(INST) ZXML_KEY(MOD) ZXML_KEY(CTL_NAME) ZXML_KEY(HANDLE) ZXML_KEY(MASK) ZXML_KEY(OFFSET)
}

/** The record of what a response graph shows (the GRAPH_CONTROL element), with the older per-filter
    keys of high-pass and low-pass graphs that are only read. */
namespace GraphControlParameters
{
inline constexpr const char* element = "GRAPH_CONTROL";
ZXML_KEY(GRAPH_TYPE) ZXML_KEY(GRAPH_MODULE_ID) ZXML_KEY(GRAPH_MODULE_DEF_NAME) ZXML_KEY(GRAPH_GAIN_PARAM_ID)
ZXML_KEY(GRAPH_FREQ_PARAM_ID) ZXML_KEY(GRAPH_BAND_PARAM_ID) ZXML_KEY(GRAPH_SLOPE_PARAM_ID) ZXML_KEY(GRAPH_ANGLE_PARAM_ID)
ZXML_KEY(GRAPH_BYPASS_PARAM_ID) ZXML_KEY(GRAPH_TYPE_PARAM_ID) ZXML_KEY(GRAPH_NUM_BAND)
ZXML_KEY(GRAPH_HP_FREQ_PARAM_ID) ZXML_KEY(GRAPH_HP_SLOPE_PARAM_ID) ZXML_KEY(GRAPH_HP_BYPASS_PARAM_ID)
ZXML_KEY(GRAPH_HP_TYPE_PARAM_ID) ZXML_KEY(GRAPH_LP_FREQ_PARAM_ID) ZXML_KEY(GRAPH_LP_SLOPE_PARAM_ID)
ZXML_KEY(GRAPH_LP_BYPASS_PARAM_ID) ZXML_KEY(GRAPH_LP_TYPE_PARAM_ID)
}

/** The raw 3rd-party parameter identity (ZDSP3rdPartyParameterID), element THIRD_PARTY_CONTROL of a
    control widget. */
namespace ThirdPartyParameterID
{
inline constexpr const char* element = "THIRD_PARTY_CONTROL";
/** The older tag of the same element, still read in control schematics. */
inline constexpr const char* olderElement = "3RD_PARTY_CONTROL";
ZXML_KEY(IP) ZXML_KEY(PORT) ZXML_KEY(TRANSPORT) ZXML_KEY(TCP_KEEP) ZXML_KEY(PERIODIC_READ) ZXML_KEY(CHECK_SUM)
ZXML_KEY(CHECK_SUM_START) ZXML_KEY(CHECK_SUM_LENGTH) ZXML_KEY(WRITE_ENABLE) ZXML_KEY(READ_ENABLE) ZXML_KEY(STRING_FORMAT)
ZXML_KEY(VALUE_FORMAT) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN) ZXML_KEY(DSP_DECIMAL) ZXML_KEY(DSP_UNIT) ZXML_KEY(START_TYPE)
ZXML_KEY(START_RAW) ZXML_KEY(END_TYPE) ZXML_KEY(END_RAW) ZXML_KEY(WRITE_RAW) ZXML_KEY(WRITE_VALUE_START)
ZXML_KEY(WRITE_VALUE_LENGTH) ZXML_KEY(READ_RAW) ZXML_KEY(READ_RESULT_RAW) ZXML_KEY(READ_RESULT_VALUE_START)
ZXML_KEY(READ_RESULT_VALUE_LENGTH)
}

/** The parameter identity of a generic-protocol device (ZDSPGenericParameterID), element
    GENERIC_CONTROL; its key values follow as KEY_ATTR children (AttributeValueList). */
namespace GenericParameterID
{
inline constexpr const char* element = "GENERIC_CONTROL";
ZXML_KEY(IP) ZXML_KEY(PERIODIC_READ) ZXML_KEY(DEVICE_PERM_ID) ZXML_KEY(PROTOCOL) ZXML_KEY(WRITE_MSG_ID)
ZXML_KEY(WRITE_REPLY_ID) ZXML_KEY(READ_MSG_ID) ZXML_KEY(READ_REPLY_ID) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN)
ZXML_KEY(DSP_DECIMAL) ZXML_KEY(DSP_UNIT)
}

/** The typed value list: one element per value, with its kind T and its text form V. The key fields
    of a generic parameter identity use the same shape under KEY_ATTR. */
namespace AttributeValueList
{
inline constexpr const char* DEV_ATTR = "DEV_ATTR";
inline constexpr const char* KEY_ATTR = "KEY_ATTR";
ZXML_KEY(T) ZXML_KEY(V)
}
} // namespace ZXMLKeys
