#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>

class ZDeviceProxy;
class ZProxyThrottle;
class ZQuarvineDeviceProxy;
class ZQuarvinePanelImageConfig;

/** The device paths the panel and design uploads write to, in one place: the device simulators
    of the tests use the same texts. */
namespace ZUploadPaths
{
/** The main configuration of a Tolven control panel or a ZTouch panel. */
inline constexpr const char* controlPanelConfig = "/root/data/ControlPanelConfig.xml";
/** The main configuration of a ZWall panel. */
inline constexpr const char* zwallConfig = "/root/data/ZWallDevice.xml";
/** The generic protocols a panel's configuration names, when it has any. */
inline constexpr const char* genericProtocol = "/root/data/ControlGenericProtocol.xml";
/** The ids of the Lua drivers a wall or touch panel runs. */
inline constexpr const char* installedDrivers = "/root/data/InstalledDrivers.txt";
/** What a Tolven DSP device shows on its bound touch panels. */
inline constexpr const char* touchConfig = "/root/data/ZTouchConfig.xml";
/** The project controller's compiled control schematic. */
inline constexpr const char* controlSchematic = "/root/data/ProjectControlSchematic.xml";
/** The project scheduler. */
inline constexpr const char* scheduler = "/root/data/systemScheduler.conf";
/** A Tolven DSP device's card table (the card id in each slot) and the two tables of network
    points its logic and voltage inputs take their values from: the side tables of its netlist. */
inline constexpr const char* cardTable = "/Dev/SlotInfo";
inline constexpr const char* networkLogicTable = "/Dev/GPIO/Logic";
inline constexpr const char* networkVoltageTable = "/Dev/GPIO/Voltage";
/** The configuration folder beside a site master's web root: the one place outside the root that
    its upload list may name. */
inline constexpr const char* siteMasterConfigFolder = "../conf/";
/** The panel document of a Quarvine touch panel and of a Quarvine PC panel. */
inline constexpr const char* touchPanelDocument = "PanelDevice.xml";
inline constexpr const char* pcPanelDocument = "PCPanelDevice.xml";
} // namespace ZUploadPaths

/** What a proxy last uploaded to its device: per image (a key the upload names, such as
    "netlist" or "preset/5"), the MD5 of the whole image as it was sent. A device reports hashes
    that cover only part of some images (a netlist's hash leaves its parameter data out), so an
    image also goes out again when its whole bytes differ from what went out last. Kept in memory
    only: the first push after a start goes by the device's hashes alone. Any thread. */
class ZUploadedImageHashes
{
public:
    /** The whole-image MD5 last uploaded for the key; empty when nothing is known. */
    juce::String ZgetHash(const juce::String& key) const;
    void ZsetHash(const juce::String& key, const juce::String& wholeImageHash);
    void Zclear();

private:
    mutable ZCriticalSection lock;
    std::map<juce::String, juce::String> hashes; // guarded by lock
};

/** What an upload frame needs of the proxy it runs on: the proxy itself (state byte, upload mark,
    action messages, identity, deletion), its transfer abort flag, the upload progress kept in its
    identity, and status word 2 with its load-failed bit. The Quarvine-family proxies serve through
    an adapter of the frame; other families implement it. */
class ZUploadTarget
{
public:
    virtual ~ZUploadTarget() = default;
    virtual ZDeviceProxy& ZgetUploadProxy() = 0;
    virtual void ZclearTransferAbort() = 0;
    virtual bool ZisTransferAborted() const = 0;
    /** Keeps the progress in the identity and sends "f". */
    virtual void ZupdateUploadProgress(double fraction, const juce::String& text) = 0;
    /** Sets or clears bit 0x40 of word 2 and computes the word again. */
    virtual void ZsetLoadFailed(bool failed) = 0;
    /** Computes word 2 from what the proxy knows now (bit 0x1 follows the upload mark). */
    virtual void ZrefreshStatusWord2() = 0;
};

/** One upload of a design, a panel or firmware to a device, from start to end: the frame the
    upload commands share.

    Starting the frame clears the proxy's transfer abort flag, marks the upload active (status
    word 2 bit 0x1, "f") and shows the upload's name as its progress. Each piece runs through
    ZrunPiece, which first asks whether the upload may go on: an abort (ZabortTransfer, or the
    proxy being deleted) or an earlier failure ends it before the next piece. Ending the frame
    (Zfinish, or the destructor for a return path that forgot it) sets state 1 and clears bit 0x40
    when every piece went through, and otherwise sets bit 0x40 and state 2; then clears the upload
    marks and sends "b" and "f".

    The result is honest: Zfinish answers true only when no piece failed and nothing stopped the
    upload before its last piece. A throttle place taken through the frame is given back when the
    frame ends, whatever the outcome. One frame per command, on the command's thread.
*/
class ZUploadFrame
{
public:
    /** logName starts the frame's log lines ("<logName>->ZperformRemoteCommand: ..."); uploadName
        (the device or panel name the caller gave) appears in the progress and log texts. */
    ZUploadFrame(ZQuarvineDeviceProxy& proxy, const juce::String& logName, const juce::String& uploadName);
    ZUploadFrame(ZUploadTarget& target, const juce::String& logName, const juce::String& uploadName);
    ~ZUploadFrame();

    /** Waits for a place in the throttle unless the upload stops first (then it fails, without a
        place). The place is held until the frame ends. */
    bool ZtakeThrottlePlace(ZProxyThrottle& throttle);

    /** True while the upload may go on: nothing failed and no stop was asked for. */
    bool ZcanGoOn() const;
    /** Whether an abort or the proxy's deletion asks the upload to stop; the services poll it
        between the pieces of one long transfer. */
    bool ZshouldStop() const;

    /** Runs one piece when the upload may go on. A piece answering false fails the upload with a
        level-1 line made of failureText and the upload's name. Answers whether the piece ran and
        went through. */
    bool ZrunPiece(const juce::String& failureText, const std::function<bool()>& piece);

    /** Fails the upload with a level-1 line; answers false. */
    bool Zfail(const juce::String& text);

    /** Ends the frame (once; later calls answer the same). True only when every piece went
        through and nothing stopped the upload. */
    bool Zfinish();

    bool ZhasFailed() const noexcept { return failed; }
    /** Why the upload failed, as logged; empty while it has not. */
    juce::String ZgetFailureText() const { return failureText; }
    int ZgetPiecesRun() const noexcept { return piecesRun; }

    /** Reads a local file whole for a piece that sends it. A missing, empty or unreadable file fails
        the upload with a level-1 line naming it. */
    bool ZreadWholeFile(const juce::File& file, juce::MemoryBlock& bytes);

    /** Sends the web files of an upload list while the upload may go on: the files from the
        computer (sources, read whole, to targets), the embedded assets (resources to
        resourceTargets; a missing one fails the upload), then the panel pictures of images (may be
        null) as "PanelImage_<n>.img". The paths are the caller's to check beforehand; send gets
        each file's device path and bytes. */
    void ZsendWebFiles(const juce::StringArray& sources, const juce::StringArray& targets,
                       const juce::StringArray& resources, const juce::StringArray& resourceTargets,
                       const ZQuarvinePanelImageConfig* images,
                       const std::function<void(const juce::String& target, const void* data, size_t size)>& send);

private:
    void stopped();
    void start();

    std::unique_ptr<ZUploadTarget> quarvineTarget; // the adapter when a Quarvine-family proxy is given
    ZUploadTarget& target;
    ZDeviceProxy& proxy;
    juce::String logName, uploadName;
    ZProxyThrottle* throttle = nullptr;
    bool failed = false, finished = false, result = false;
    int piecesRun = 0;
    juce::String failureText;

    JUCE_DECLARE_NON_COPYABLE(ZUploadFrame)
};
