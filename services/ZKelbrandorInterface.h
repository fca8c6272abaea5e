#pragma once

#include <juce_core/juce_core.h>

/** The texts and numbers of the Kelbrandor devices' HTTPS interface, in one place: the service,
    the proxies and the device simulator of the tests use the same ones. */
namespace ZKelbrandorInterface
{
/** The devices serve HTTPS on this port. */
inline constexpr int httpsPort = 443;

inline constexpr const char* logOnPath = "/auth";
inline constexpr const char* streamPath = "/sse";
inline constexpr const char* apiPath = "/api";
inline constexpr const char* filesPath = "/files";
inline constexpr const char* deviceInfoPath = "/system/device.info";
inline constexpr const char* currentValuePath = "/system/device.currentvalue";
/** The JSON key of the device status in the event stream. */
inline constexpr const char* statusKey = "/system/status";

inline constexpr const char* logOnHeader = "Content-Type: application/x-www-form-urlencoded";
/** The log-on body is this followed by the form-encoded administrator password. */
inline constexpr const char* logOnBodyPrefix = "username=admin&password=";
inline constexpr const char* textFileHeader = "Content-Type: text/plain";

/** What begins every event of the stream. */
inline constexpr const char* eventPrefix = "event: sse-message\ndata: ";
/** Key prefixes routed to the DSP listeners, then those routed to the device listeners, in the
    order they are tested. */
inline constexpr const char* dspKeyPrefixes[] = { "/rovoz/", "/zdsp/", "/app/", "/remote/" };
inline constexpr const char* deviceKeyPrefixes[] = { "/Int/", "/device/" };

/** The command resource of a preset recall. */
inline constexpr const char* presetRecallResource = "/app/preset/recall";

/** Devices advertise themselves in the framework's service-discovery format: an element named by
    the service type, broadcast to this UDP port, whose description reads like
    "KDSP-00-11-22-33-44-55 10.77.0.2" (type, "-", MAC, one separator, IP). */
inline constexpr const char* advertisementServiceType = "KelbrandorDSP";
inline constexpr int advertisementPort = 19160;
/** The capture's name for the advertisements received. */
inline constexpr const char* advertisementTraceName = "Kelbrandor_UDP";

/** The fields of a device-information reply, by the codes the identity stores them under. */
enum DeviceInfoField
{
    fieldIPAddress = 7,
    fieldGateway = 8,
    fieldSubnetMask = 9,
    fieldDHCP = 10,
    fieldMACAddress = 13,
    fieldSecondMACAddress = 16,
    fieldModelName = 25,
    fieldDeviceName = 26,
    fieldUnknown = 64
};

/** The code of a key of the "/system/device.info" object; fieldUnknown for any other key. */
int ZgetDeviceInfoField(const juce::String& key);

/** Reads the JSON text of an event's data or of a reply (the one reader of every text the devices
    send). Standard JSON is read as it is, so an escaped quote inside a string stays a quote of the
    text. A JSON string is read and its text read again as the JSON (a device that sends its object
    quoted and escaped). Only text that reads neither way is taken in the older quoted form: the
    double quotes at both ends left out and every backslash-quote turned into a quote. On failure
    the result is void and the error is the one of the plain reading. */
juce::Result ZreadJSON(const juce::String& text, juce::var& result);

/** Where the design and web uploads put their files on the device (appended to filesPath). Web
    files go under webRoot with the paths of their upload list. */
inline constexpr const char* webRoot = "/";
inline constexpr const char* netlistFile = "/design/netlist.dat";
inline constexpr const char* schematicFile = "/design/schematic.xml";
inline constexpr const char* presetFile = "/design/preset.dat";
inline constexpr const char* thirdPartyConfigFile = "/design/3rdparty.dat";
} // namespace ZKelbrandorInterface
