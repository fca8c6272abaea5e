#pragma once

#include "proxies/ZDesignBuffer.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZProxyServiceSlot.h"
#include "proxies/ZUploadFrame.h"

#include <atomic>

class ZKelbrandorDeviceID;
class ZKelbrandorService;

/** The proxy of a Kelbrandor DSP device: the design read back from it, whether its definition says
    a front panel controls it, its status word and the design uploads (commands 13 and 14).

    The device's status word comes from its event stream. When bit 0x20 clears, the device has lost
    its stream: the proxy disconnects, opens a new stream and reads every current value again; when
    bit 0x80 clears, it disconnects. Both run on a processor thread, never on the stream's own.

    Status word 2 (kept in the identity) carries bit 0x1 while an upload runs and bit 0x40 after a
    failed one. What the last successful upload sent is remembered per image by its whole MD5, for
    the proxy's life only: the first push after a start uploads everything.
*/
class ZKelbrandorDSPDeviceProxy : public ZDeviceProxy, public ZDesignBuffer, public ZUploadTarget
{
public:
    static constexpr int definitionId = 300016;
    /** The network-view tile of a Kelbrandor processor. */
    static constexpr int processorViewType = 410013;
    using ZDeviceProxy::ZDeviceProxy;

    /** The processor tile: the manager looks up no library model that could give a tile, and
        every Kelbrandor device is a processor. A type a model gave still holds. */
    int ZgetProxyType() const override
    {
        const int type = ZDeviceProxy::ZgetProxyType();
        return type != defaultProxyType ? type : processorViewType;
    }

    /** Status word bits the proxy reacts to when they clear. */
    static constexpr std::uint32_t statusStreamUp = 0x20;
    static constexpr std::uint32_t statusConnected = 0x80;
    /** Status word 2. */
    static constexpr std::uint32_t statusUploading = 0x1;
    static constexpr std::uint32_t statusLoadFailed = 0x40;
    static constexpr int actionUploadProgress = 5; // "f"

    bool ZisPanelControlled() const noexcept { return panelControlled.load(); }
    void ZsetPanelControlled(bool controlled) noexcept { panelControlled = controlled; }

    /** The service the commands talk through: the one its manager joined, or a test's own.
        Without one, commands fail with a log line. A service that is deleted first has its
        manager take it back (ZdetachKelbrandorService) and wait for the proxy's commands before
        it goes. */
    void ZsetKelbrandorService(ZKelbrandorService* service) noexcept { kelbrandorService.Zset(service); }
    ZKelbrandorService* ZgetKelbrandorService() const noexcept { return kelbrandorService.Zget(); }
    /** Forgets the service when it is the one set; commands that begin later find none. */
    void ZdetachKelbrandorService(ZKelbrandorService& service) noexcept { kelbrandorService.Zdetach(service); }

    /** The device's status word: kept (word 1), on line, "e"; a cleared bit 0x20 or 0x80 queues the
        reconnection or the disconnection. */
    void ZsetDeviceStatus(std::uint32_t status);

    /** Asks a running upload to stop before its next piece: true when one runs. */
    bool ZabortTransfer() noexcept;
    ZUploadedImageHashes& ZgetUploadedImageHashes() noexcept { return uploadedImages; }

    /** Commands 13 and 14 (the design upload), 21 (preset recall) and the proxy's own reconnection
        and disconnection. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    //==============================================================================
    ZDeviceProxy& ZgetUploadProxy() override { return *this; }
    void ZclearTransferAbort() override { transferAborted = false; }
    bool ZisTransferAborted() const override { return transferAborted.load(); }
    void ZupdateUploadProgress(double fraction, const juce::String& text) override;
    void ZsetLoadFailed(bool failed) override;
    void ZrefreshStatusWord2() override;

    /** The proxy's own commands, queued when a status bit clears. */
    static constexpr int reconnectCommand = 1001;
    static constexpr int disconnectCommand = 1002;

private:
    ZKelbrandorDeviceID* kelbrandorIdentity() const;
    bool loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag);
    bool reconnect();

    std::atomic<bool> panelControlled { false };
    ZProxyServiceSlot<ZKelbrandorService> kelbrandorService;
    std::atomic<bool> transferAborted { false };
    std::atomic<bool> loadFailed { false };
    ZUploadedImageHashes uploadedImages;
};
