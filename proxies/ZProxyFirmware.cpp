#include "app/ZLog.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZTolvenRecoveryFirmware.h"
#include "net/ZSerialPort.h"
#include "net/ZSerialPortInputStream.h"
#include "net/ZSerialPortOutputStream.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZUploadFrame.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenDeviceRequests.h"
#include "services/ZTolvenService.h"
#include "text/ZTextLookup.h"

// The firmware commands of the family proxies: network upgrades (23), the Tolven network recovery
// (28) and recovery boot mode (29), and the USB serial plumbing (24, 30).
//
// A firmware transfer is the riskiest thing the program does to a device, so its report is strict:
// "m" (and state 1) only when the device acknowledged every piece and the closing request; any
// failure, refusal or abort ends in "n" with the reason as the status text, bit 0x40 and state 2.

namespace
{
constexpr int sendingFirmwareText = 252; // "Sending firmware data to device ..."
const char* const firmwareSentText = "Firmware sent. The device installs it and restarts.";

template <typename Image>
juce::ReferenceCountedObjectPtr<Image> firmwareArgument(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? dynamic_cast<Image*>(arguments[index].getObject()) : nullptr;
}

/** One network firmware transfer: the upload frame (status word 2, state, "b", "f") with the
    transfer state ("l", then "m" or "n") and the firmware-update flag around it. The image is held
    by the caller's counted pointer for as long as this lives. */
class FirmwareTransfer
{
public:
    FirmwareTransfer(ZQuarvineDeviceProxy& p, const char* logName, const juce::String& uploadName)
        : proxy(p), frame(p, logName, uploadName)
    {
        // The frame cleared any old abort first; one asked for from here on is kept until the end.
        proxy.ZsetFirmwareUpdateInProgress(true);
        proxy.ZstartTransfer(ZgetMessageText(sendingFirmwareText));
    }

    ~FirmwareTransfer() { Zfinish(); }

    ZUploadFrame& ZgetFrame() noexcept { return frame; }

    /** Runs one piece of the transfer (see ZUploadFrame::ZrunPiece); a piece that fails because an
        abort stopped it between two segments counts as aborted. */
    bool ZrunPiece(const juce::String& failureText, const std::function<bool()>& piece)
    {
        return frame.ZrunPiece(failureText,
                               [&]
                               {
                                   if (piece())
                                       return true;
                                   if (frame.ZshouldStop())
                                       frame.Zfail(proxy.ZisAborting() ? "Upload stopped: the device is being removed"
                                                                       : "Upload aborted");
                                   return false;
                               });
    }

    /** Before each segment: false once the transfer is to stop; otherwise the progress so far. */
    bool ZgoOn(double fraction)
    {
        if (frame.ZshouldStop())
            return false;
        proxy.ZsetTransferProgress(fraction);
        return true;
    }

    bool Zfinish()
    {
        if (finished)
            return result;
        finished = true;
        result = frame.Zfinish();
        if (! result)
            proxy.ZsetFirmwareUpdateInProgress(false);
        proxy.ZfinishTransfer(result, result ? juce::String(firmwareSentText) : frame.ZgetFailureText());
        return result;
    }

private:
    ZQuarvineDeviceProxy& proxy;
    ZUploadFrame frame;
    bool finished = false, result = false;
};

/** The stop check of a Tolven file upload, which asks before each 1 MiB piece after the first:
    also the progress of the pieces acknowledged so far. */
std::function<bool()> tolvenPieceGate(FirmwareTransfer& transfer, juce::int64 size)
{
    const auto pieces = juce::jmax(juce::int64(1), ZTolvenDeviceRequests::ZcountFilePieces(size));
    return [&transfer, pieces, asked = juce::int64(0)]() mutable
    { return ! transfer.ZgoOn(double(++asked) / double(pieces)); };
}

/** False, with the transfer failed for the reason, when there is no service, device or image. */
bool readyToSend(FirmwareTransfer& transfer, bool hasService, bool hasImage, const char* noImageText)
{
    if (! hasService)
        transfer.ZgetFrame().Zfail("No device service");
    else if (! hasImage)
        transfer.ZgetFrame().Zfail(noImageText);
    return hasService && hasImage;
}

/** What the Tolven upgrade and recovery share: the bytes go up as the device's firmware file, one
    piece after the other under the transfer's stop check, then start asks the device to run it. */
void uploadAndStartTolvenFirmware(FirmwareTransfer& transfer, ZTolvenService& service, ZTolvenDeviceID& identity,
                                  const juce::MemoryBlock& bytes, const char* startFailure,
                                  const std::function<bool()>& start)
{
    const auto gate = tolvenPieceGate(transfer, (juce::int64) bytes.getSize());
    const auto* path = ZTolvenDeviceProxy::firmwareUploadPath;
    transfer.ZrunPiece(
        juce::String("Error loading ") + path,
        [&] { return service.ZloadDeviceFile(&identity, path, bytes.getData(), (int) bytes.getSize(), gate); });
    transfer.ZrunPiece(startFailure, start);
}

bool hasVersionThreshold(int boardId)
{
    return boardId == 0x5020 || boardId == 0x5021;
}
} // namespace

//==============================================================================
bool ZQuarvineDeviceProxy::zupgradeFirmware(const juce::Array<juce::var>& arguments)
{
    const auto image = firmwareArgument<ZZanvorFirmware>(arguments, 0);
    FirmwareTransfer transfer(*this, zgetCommandLogName(),
                              image != nullptr ? image->ZgetFirmwareName() : juce::String("firmware"));
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    int size = 0;
    const auto* data = image != nullptr ? image->ZgetData(size) : nullptr;
    // Failed already when something is missing: the frame then runs no piece.
    readyToSend(transfer, service != nullptr && identity != nullptr, data != nullptr && size > 0,
                "No firmware image to load");

    // An image file goes in the plain segments of its message; a zip firmware in the large ones.
    const bool zip = image != nullptr
        && (image->ZgetFirmwareKind() == ZFIRMWARE_QUARVINE_ZIP || image->ZgetFirmwareKind() == ZFIRMWARE_ANDROID_ZIP);
    const std::uint16_t segmentSize = zip ? 4096 : 512;
    const ZQuarvineService::SegmentGate gate = [&transfer](std::uint32_t segment, std::uint32_t count)
    { return transfer.ZgoOn(double(segment) / double(count)); };
    transfer.ZrunPiece(
        "Error loading the firmware",
        [&]
        {
            return zip ? service->ZloadZipFirmwareToDevice(identity, data, (std::uint32_t) size, segmentSize, gate)
                       : service->ZloadFirmwareToDevice(identity, data, (std::uint32_t) size, segmentSize, gate);
        });
    return transfer.Zfinish();
}

//==============================================================================
juce::String ZTolvenDeviceProxy::ZcheckFirmwareVersions(const ZTolvenFirmware& image, int boardId,
                                                        const juce::String& deviceVersion)
{
    if (boardId == 0)
        boardId = (int(image.ZgetModelIDHigh()) << 8) | int(image.ZgetModelIDLow());
    const int kind = image.ZgetUpgradeKind();
    if (kind == ZTolvenFirmware::packageUpgrade && hasVersionThreshold(boardId)
        && ! ZTolvenFirmware::ZisMainBoardVersionSupported(boardId, image.ZgetMainBoardVersion()))
        return ZgetMessageText(441) + ZgetMessageText(443);
    const bool component = kind == ZTolvenFirmware::frontPanelUpgrade || kind == ZTolvenFirmware::ioCardUpgrade
        || kind == ZTolvenFirmware::allIOCardsUpgrade;
    if (component && ! ZTolvenFirmware::ZisFirmwareVersionSupported(deviceVersion))
        return ZgetMessageText(441) + ZgetMessageText(442);
    return {};
}

bool ZTolvenDeviceProxy::zupgradeFirmware(const juce::Array<juce::var>& arguments)
{
    const auto image = firmwareArgument<ZTolvenFirmware>(arguments, 0);
    FirmwareTransfer transfer(*this, zgetCommandLogName(),
                              image != nullptr ? image->ZgetFirmwareName() : juce::String("firmware"));
    auto& frame = transfer.ZgetFrame();
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (! readyToSend(transfer, service != nullptr && identity != nullptr, image != nullptr,
                      "No Tolven firmware image to load"))
        return transfer.Zfinish();

    // A front-panel or I/O-card file travels in the image's front-panel part; everything else is
    // the image itself (a firmware file or package as read).
    const int kind = image->ZgetUpgradeKind();
    const bool inPart = kind == ZTolvenFirmware::frontPanelUpgrade || kind == ZTolvenFirmware::ioCardUpgrade;
    const auto& bytes = inPart ? image->ZgetFrontPanelPart() : image->ZgetImage();
    if (bytes.isEmpty())
    {
        frame.Zfail("No Tolven firmware image to load");
        return transfer.Zfinish();
    }
    const auto* model = ZgetTolvenDefinition();
    const auto refusal =
        ZcheckFirmwareVersions(*image, model != nullptr ? model->ZgetBootID() : 0, identity->ZgetVersion());
    if (refusal.isNotEmpty())
    {
        frame.Zfail("Firmware refused: " + refusal.trim().replace("\n", " "));
        return transfer.Zfinish();
    }

    uploadAndStartTolvenFirmware(transfer, *service, *identity, bytes, "Error starting the firmware upgrade",
                                 [&]
                                 {
                                     return kind == ZTolvenFirmware::cpuUpgrade
                                             || kind == ZTolvenFirmware::packageUpgrade
                                         ? service->ZsendDeviceFirmwarePackagePath(identity)
                                         : service->ZsendDeviceFirmwareUpgradeSetRequest(identity, kind);
                                 });
    return transfer.Zfinish();
}

bool ZTolvenDeviceProxy::recoverFirmware(const juce::Array<juce::var>& arguments)
{
    const auto image = firmwareArgument<ZTolvenRecoveryFirmware>(arguments, 0);
    FirmwareTransfer transfer(*this, zgetCommandLogName(),
                              image != nullptr ? image->ZgetFirmwareName() : juce::String("recovery"));
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (! readyToSend(transfer, service != nullptr && identity != nullptr, image != nullptr,
                      "No recovery firmware to load"))
        return transfer.Zfinish();

    // The network recovery image is built here, on the command's thread, from parts 3 and 4 of the
    // recovery file; a file without them sends nothing.
    transfer.ZrunPiece("Cannot build the network recovery image",
                       [&] { return image->ZprepareTolvenNetworkRecoveryBuffer(); });
    uploadAndStartTolvenFirmware(transfer, *service, *identity, image->ZgetImage(),
                                 "Error starting the firmware recovery",
                                 [&] { return service->ZsendDeviceFirmwarePackagePath(identity); });
    return transfer.Zfinish();
}

bool ZTolvenDeviceProxy::sendFirmwareUpgradeMode8()
{
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    if (service != nullptr && identity != nullptr && service->ZsendDeviceFirmwareUpgradeSetRequest(identity, 8))
        return true;
    zlogCommandFailure("Error sending the recovery boot mode");
    return false;
}

//==============================================================================
bool ZQuarvineDeviceProxy::zrunUSBTransfer(const juce::String& portName)
{
    const auto fail = [this, &portName](const juce::String& statusText)
    {
        zlogCommandFailure(statusText + " (serial port " + portName.quoted() + ")");
        ZfinishTransfer(false, statusText);
        return false;
    };

    ZstartTransfer("Opening the serial port " + portName);
    ZSerialPortConfig line;
    line.bps = usbRecoveryBitsPerSecond;
    line.dataBits = 8;
    line.parity = 0;
    line.stopBits = 0;
    line.flowControl = 0;
    ZSerialPort port(portName, line);
    if (! port.ZisOpen())
        return fail("Cannot open the serial port " + portName);

    bool aborted = false;
    {
        // The streams the bootloader exchange would run on; nothing is read from the port.
        ZSerialPortOutputStream output(&port);
        ZSerialPortInputStream input(&port);
        aborted = ZisTransferAborted() || ZisAborting();
    }
    port.ZclosePort();
    return fail(aborted ? juce::String("Transfer aborted") : juce::String(usbProtocolMissingText));
}
