#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of devices in the project's system view: option cards, card slots and the settings of the maker's device families. */
namespace ZXMLKeys
{
/** ZDeviceIOCard: counts per card kind position n, keyed TYPE_n_IN, _INOUTn_INOUT (older files
    also TYPE_n_INOUT) and TYPE_n_OUT; the card is written as its own element. */
namespace DeviceIOCard
{
inline constexpr const char* element = "DEVICE_IO_CARD";
inline constexpr const char* typePiece = "TYPE_";
inline constexpr const char* inputSuffix = "_IN";
inline constexpr const char* outputSuffix = "_OUT";
inline constexpr const char* inOutPiece = "_INOUT";
}

/** ZCardConnectivityComponent: slot card names are keyed CARD_NAME_ and the slot index 0 to 23. */
namespace CardConnectivityComponent
{
ZXML_KEY(DANTE_OPTION_NAME) ZXML_KEY(DANTE_NUM_PTS) ZXML_KEY(NET_LOGIC_NUM_PTS) ZXML_KEY(NET_CONTROL_NUM_PTS)
inline constexpr const char* cardNamePiece = "CARD_NAME_";
}

/** ZTolvenBaseDevice: the mapping of a project device. */
namespace TolvenBaseDevice { ZXML_KEY(MAPPED_DEVICE_ID) ZXML_KEY(MAPPED_CONTROL_IP) }

/** ZDanteLuaDevice: the texts of its Lua driver, saved with the device. */
namespace DanteLuaDevice
{
ZXML_KEY(LUA_MANF) ZXML_KEY(LUA_DESC) ZXML_KEY(LUA_AUTHOR) ZXML_KEY(LUA_CDATE) ZXML_KEY(LUA_SIGN)
}

/** ZTolvenDSPDevice and ZTolvenZWPIODevice. */
namespace TolvenDSPDevice
{
ZXML_KEY(WEB_OPTION) ZXML_KEY(SCHEDULE_OPTION) ZXML_KEY(CONTROLLER_OPTION) ZXML_KEY(ZTOUCH_ID)
}

/** ZTolvenControlDevice and ZLobrateControlDevice: the hash text of the n-th DSP device of
    DSP_DEVICES is keyed DSP_HASH_ and n (from 0). */
namespace TolvenControlDevice
{
ZXML_KEY(PASSWORD)
ZXML_KEY(LOAD_PASSWORD)
ZXML_KEY(ACCESS_PASSWORD) ZXML_KEY(ACCESS_TIMEOUT) ZXML_KEY(SCREEN_MENU) ZXML_KEY(INSTALLED_DRIVERS)
    ZXML_KEY(DSP_DEVICES) inline constexpr const char* dspHashPiece = "DSP_HASH_";
}

/** ZZwallDevice and ZZWPMertoDevice. */
namespace ZwallDevice
{
ZXML_KEY(PASSWORD) ZXML_KEY(CTRL_PASSWORD) ZXML_KEY(LOGO) ZXML_KEY(LOGO_DATA) ZXML_KEY(INSTALLED_DRIVERS)
}
} // namespace ZXMLKeys
