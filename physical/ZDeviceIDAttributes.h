#pragma once

/** The XML vocabulary of device identity records: element and attribute names of the DEVICE
    elements in "SystemDevice.xml" and the device list. */
namespace ZDeviceXML
{
// The device list in the application data folder: the file frame and one element per device.
inline constexpr const char* deviceListFile = "Devices.xml";

// Elements
inline constexpr const char* device = "DEVICE";
inline constexpr const char* deviceQuarvine = "DEVICE_QUARVINE";
inline constexpr const char* deviceTolven = "DEVICE_TOLVEN";
inline constexpr const char* deviceDante = "DEVICE_DANTE";
inline constexpr const char* deviceIP232 = "DEVICE_IP232";
inline constexpr const char* deviceKelbrandor = "DEVICE_KELBRANDOR";

// Every identity
inline constexpr const char* id = "ID";
inline constexpr const char* name = "NAME";
inline constexpr const char* modelName = "MODEL_NAME";
inline constexpr const char* version = "VERSION";
inline constexpr const char* isVirtual = "VIRTUAL";
inline constexpr const char* ip = "IP";
inline constexpr const char* mac = "MAC";
inline constexpr const char* gateway = "GATEWAY";
inline constexpr const char* subnetMask = "SUBNET_MASK";
inline constexpr const char* dhcp = "DHCP";
inline constexpr const char* activePreset = "ACTIVE_PRESET";
inline constexpr const char* presetChanged = "PRESET_CHANGED";
inline constexpr const char* presetPrefix = "PRESET";          // PRESET0, PRESET1, ...
inline constexpr const char* presetHashPrefix = "PRESET_HASH_"; // PRESET_HASH_0 ... PRESET_HASH_199

// Quarvine family (Quarvine and Tolven)
inline constexpr const char* devicePassword = "PASSWORD0"; // read from devices only; never written
inline constexpr const char* legacyLocalPassword = "LOCAL_PASS"; // read from older files only; never written
inline constexpr const char* localPasswordDigest = "LOCAL_PASS_SHA256";
inline constexpr const char* localPasswordSalt = "LOCAL_PASS_SALT";
inline constexpr const char* dnsIP = "DNS_IP";
inline constexpr const char* ntp = "NTP";
inline constexpr const char* timeZone = "TIMEZONE";
inline constexpr const char* netlistHash = "NETLIST_HASH";
inline constexpr const char* netlistSize = "NETLIST_SIZE";
inline constexpr const char* schematicHash = "SCHEMATIC_HASH";
inline constexpr const char* schematicSize = "SCHEMATIC_SIZE";

// Quarvine
inline constexpr const char* bootId = "BOOT_ID";
inline constexpr const char* analogId = "ANALOG_ID";
inline constexpr const char* analogVersion = "ANALOG_VERSION";
inline constexpr const char* panelId = "PANEL_ID";
inline constexpr const char* panelVersion = "PANEL_VERSION";
inline constexpr const char* lastRecalledPreset = "LAST_RECALLED_PRESET";
inline constexpr const char* uninit = "UNINIT";
inline constexpr const char* consoleApp = "CONSOLE_APP";
inline constexpr const char* danteIPPrefix = "DANTE_IP_";       // + 1 or 2 (Quarvine)
inline constexpr const char* danteGatewayPrefix = "DANTE_GATEWAY_"; // + 1 or 2 (Quarvine), 0 or 1 (Dante)
inline constexpr const char* danteSubnetPrefix = "DANTE_SUBNET_";   // + 1 or 2 (Quarvine), 0 or 1 (Dante)
inline constexpr const char* danteDHCPPrefix = "DANTE_DHCP_";       // + 1 or 2 (Quarvine), 0 or 1 (Dante)
inline constexpr const char* firmwareUpgrade = "FW_UPGRADE";

// Tolven
inline constexpr const char* ztHash = "ZT_HASH";
inline constexpr const char* projectHash = "PRJ_HASH";
inline constexpr const char* scheduler = "SCHEDULER";
inline constexpr const char* schedulerHash = "SCH_HASH";
inline constexpr const char* controller = "CONTROLLER";
inline constexpr const char* controllerHash = "CTL_HASH";
inline constexpr const char* xtHash = "XT_HASH";
inline constexpr const char* samplingRate = "SAMPLING_RATE";
inline constexpr const char* cardDante = "CARD_DANTE";

// Kelbrandor
inline constexpr const char* secondMac = "MAC_2";

// Serial-to-IP bridge
inline constexpr const char* ip232Version = "IP232_VER";
inline constexpr const char* targetIP = "TARGET_IP";
inline constexpr const char* targetPort = "TARGET_PORT";
inline constexpr const char* devicePort = "DEVICE_PORT";
inline constexpr const char* ip232Mode = "IP232_MODE";
inline constexpr const char* baudRate = "BAUDRATE";
inline constexpr const char* ip232Param = "IP232_PARAM";
inline constexpr const char* ip232Id = "IP232_ID";
inline constexpr const char* ip232IdType = "IP232_IDTYPE";

// Dante
inline constexpr const char* danteVendorName = "DANTE_VENDOR_NAME";
inline constexpr const char* danteManufacturerId = "DANTE_MANUFACTURER_ID";
inline constexpr const char* danteProductType = "DANTE_PRODUCT_TYPE";
inline constexpr const char* danteModelId = "DANTE_MODEL_ID";
inline constexpr const char* danteProductVersion = "DANTE_PRODUCT_VERSION";
inline constexpr const char* danteModelName = "DANTE_MODEL_NAME";
inline constexpr const char* danteSoftwareVersion = "DANTE_SW_VERSION";
inline constexpr const char* danteFirmwareVersion = "DANTE_FW_VERSION";
inline constexpr const char* danteSamplingRate = "DANTE_SRATE";
inline constexpr const char* danteEncoding = "DANTE_ENC";
inline constexpr const char* danteAvailableRates = "DANTE_AVAIL_SRATE";
inline constexpr const char* danteAvailableEncodings = "DANTE_AVAIL_ENC";
inline constexpr const char* danteCapabilityMask = "DANTE_CAP_MASK";
inline constexpr const char* danteClockPreferredMaster = "DANTE_CLOCK_PREFERRED_MASTER";
inline constexpr const char* danteClockSlaveOnly = "DANTE_CLOCK_SLAVE_ONLY";
inline constexpr const char* danteNumIn = "DANTE_NUM_IN";
inline constexpr const char* danteNumOut = "DANTE_NUM_OUT";
inline constexpr const char* danteNumInterface = "DANTE_NUM_INTERFACE";
inline constexpr const char* danteMacPrefix = "DANTE_MAC_ADDRESS_"; // + 0 or 1
inline constexpr const char* danteIPAddressPrefix = "DANTE_IP_ADDRESS_";
inline constexpr const char* danteDNSPrefix = "DANTE_DNS_";
} // namespace ZDeviceXML
