#include "app/ZFileUtilities.h"
#include "app/ZNamedResources.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPCardFamilyNetlist.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZDSPZanvorPreset.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "net/ZTolvenMessage.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZProxyThrottle.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZUploadFrame.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenDeviceRequests.h"
#include "services/ZTolvenService.h"

#include <vector>

// The design and panel uploads of the family proxies (commands 13, 14, 17, 18, 19 and 20). Each
// runs inside one ZUploadFrame: pieces in order, the abort looked at before each, an honest
// result, and the identity's hashes brought up to date only after everything went through.

namespace
{
template <typename Image>
Image* imageArgument(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? dynamic_cast<Image*>(arguments[index].getObject()) : nullptr;
}

juce::String textArgument(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? arguments[index].toString() : juce::String();
}

/** Which images of one upload go out, and what is remembered once the upload went through. */
class ImageDecisions
{
public:
    explicit ImageDecisions(ZQuarvineDeviceProxy& p) : proxy(p) {}

    /** An image the device reports a hash for: it goes out when that hash differs from the
        image's, when the image has none, or when its whole bytes differ from the last upload. */
    bool ZneedsUpload(const juce::String& key, const juce::String& deviceHash, const juce::String& imageHash,
                      const juce::String& wholeHash)
    {
        remembered.emplace_back(key, wholeHash);
        return imageHash.isEmpty() || deviceHash != imageHash || differsFromLastUpload(key, wholeHash);
    }

    /** An image the device reports nothing about: it goes out unless the same bytes went out
        last time. */
    bool ZneedsUpload(const juce::String& key, const juce::String& wholeHash)
    {
        remembered.emplace_back(key, wholeHash);
        const auto last = proxy.ZgetUploadedImageHashes().ZgetHash(key);
        return last.isEmpty() || last != wholeHash;
    }

    /** An image that goes out whatever the hashes say; remembered like the others. */
    void ZforceUpload(const juce::String& key, const juce::String& wholeHash)
    {
        remembered.emplace_back(key, wholeHash);
    }

    void Zremember() const
    {
        for (const auto& [key, hash] : remembered)
            proxy.ZgetUploadedImageHashes().ZsetHash(key, hash);
    }

private:
    bool differsFromLastUpload(const juce::String& key, const juce::String& wholeHash) const
    {
        const auto last = proxy.ZgetUploadedImageHashes().ZgetHash(key);
        return last.isNotEmpty() && last != wholeHash;
    }

    ZQuarvineDeviceProxy& proxy;
    std::vector<std::pair<juce::String, juce::String>> remembered;
};

/** Lets a Quarvine load sequence go on segment by segment only while the upload may: an abort
    stops it between two segments, not only between two images. */
ZQuarvineService::SegmentGate segmentGateOf(const ZUploadFrame& frame)
{
    return [&frame](std::uint32_t, std::uint32_t) { return ! frame.ZshouldStop(); };
}

juce::String presetKey(int n)
{
    return "preset/" + juce::String(n);
}

/** What the DSP design uploads of the Tolven and Quarvine families share: the four images of the
    command's arguments (netlist, schematic, preset, 3rd-party configuration) with their hashes
    complete, which of them go out, the preset slots the device holds that the design no longer
    uses, and the identity brought up to date once the whole upload went through. */
class DesignUpload
{
public:
    /** deviceSlots: how many preset slots the device has. A missing service or identity, or a
        missing image, fails the frame; nothing else does. */
    DesignUpload(ZQuarvineDeviceProxy& proxyToUse, ZUploadFrame& frameToUse, const juce::Array<juce::var>& arguments,
                 bool hasService, ZQuarvineFamilyDeviceID* identityToUse, int deviceSlots)
        : proxy(proxyToUse), frame(frameToUse), identity(identityToUse), slots(deviceSlots), decisions(proxyToUse)
    {
        netlist = imageArgument<ZDSPZanvorNetlist>(arguments, 0);
        schematic = imageArgument<ZDSPZanvorSchematic>(arguments, 1);
        preset = imageArgument<ZDSPZanvorPreset>(arguments, 2);
        config = imageArgument<ZDSPZanvor3rdPartyControlConfig>(arguments, 3);
        if (! hasService || identity == nullptr)
        {
            frame.Zfail("No device service");
            return;
        }
        if (netlist == nullptr || schematic == nullptr || preset == nullptr || config == nullptr)
        {
            frame.Zfail("The design's images are missing");
            return;
        }
        // The compile forms the hashes only on some of its paths; the command holds the images
        // alone now, so it completes them before it compares.
        if (netlist->ZgetHash().isEmpty())
            netlist->ZgenerateHash();
        if (schematic->ZgetHash().isEmpty())
            schematic->ZgenerateHash();
        netlistData = netlist->ZgetNetlistData(netlistSize);
        schematicData = schematic->ZgetData(schematicSize);
        configData = config->ZgetData(configSize);
        ready = true;
    }

    bool ZisReady() const noexcept { return ready; }

    bool ZsendsNetlist()
    {
        return decisions.ZneedsUpload("netlist", identity->ZgetNetlistHash(), netlist->ZgetHash(),
                                      ZUtility::ZgetMD5HexText(netlistData, netlistSize));
    }

    bool ZsendsSchematic()
    {
        return decisions.ZneedsUpload("schematic", identity->ZgetSchematicHash(), schematic->ZgetHash(),
                                      schematic->ZgetHash());
    }

    bool ZsendsConfig()
    {
        return configData != nullptr && configSize > 0 && decisions.ZneedsUpload("3rdparty", config->ZgetHash());
    }

    /** Visits each used preset slot in slot order while the upload goes on, with whether it goes
        out. A preset's hash covers every byte sent. The load flag sends every used slot even when
        the device reports it unchanged. */
    void
    ZforEachUsedPreset(bool loadFlag,
                       const std::function<void(int n, const juce::uint8* data, juce::uint32 size, bool send)>& visit)
    {
        for (int n = 0; n < juce::jmin(slots, (int) preset->ZgetSlotCount()) && ! frame.ZhasFailed(); ++n)
        {
            if (! preset->ZhasPreset(n))
                continue;
            auto hash = preset->ZgetHash(n);
            if (hash.isEmpty())
                hash = preset->ZgenerateHash(n);
            juce::uint32 size = 0;
            const auto* data = preset->ZgetFilledPresetBuffer(n, size);
            if (data == nullptr || size == 0)
                continue;
            presetHashes.emplace_back(n, hash);
            bool send = true;
            if (loadFlag)
                decisions.ZforceUpload(presetKey(n), hash);
            else
                send = decisions.ZneedsUpload(presetKey(n), identity->ZgetNumberedText(n), hash, hash);
            visit(n, data, size, send);
        }
    }

    /** The slots the device reports a preset in that the design does not use (known once the used
        presets were visited). */
    juce::Array<juce::uint16> ZgetUnusedDevicePresets() const
    {
        juce::Array<juce::uint16> unused;
        for (int n = 0; n < slots; ++n)
            if (identity->ZgetNumberedText(n).isNotEmpty() && ! isUsed(n))
                unused.add((juce::uint16) n);
        return unused;
    }

    /** After a whole upload: the identity names the design the device now holds and no preset in
        the slots the design leaves unused, and the whole-image hashes are remembered. Nothing
        changes when the upload failed or was cut short. */
    void ZcompleteIdentity()
    {
        if (! ready || frame.ZhasFailed())
            return;
        const auto unused = ZgetUnusedDevicePresets();
        identity->ZsetNetlistHash(netlist->ZgetHash());
        identity->ZsetNetlistSize((int) netlistSize);
        identity->ZsetSchematicHash(schematic->ZgetHash());
        identity->ZsetSchematicSize(schematicSize);
        for (const auto& [n, hash] : presetHashes)
            identity->ZsetNumberedText(n, hash);
        for (const auto n : unused)
        {
            identity->ZsetNumberedText(n, {});
            proxy.ZgetUploadedImageHashes().ZsetHash(presetKey(n), {});
        }
        decisions.Zremember();
    }

    ImageDecisions& ZgetDecisions() noexcept { return decisions; }

    ZDSPZanvorNetlist* netlist = nullptr;
    ZDSPZanvorSchematic* schematic = nullptr;
    ZDSPZanvorPreset* preset = nullptr;
    ZDSPZanvor3rdPartyControlConfig* config = nullptr;
    const juce::uint8* netlistData = nullptr;
    juce::uint32 netlistSize = 0;
    const juce::uint8* schematicData = nullptr;
    int schematicSize = 0;
    const juce::uint8* configData = nullptr;
    int configSize = 0;

private:
    bool isUsed(int n) const
    {
        for (const auto& entry : presetHashes)
            if (entry.first == n)
                return true;
        return false;
    }

    ZQuarvineDeviceProxy& proxy;
    ZUploadFrame& frame;
    ZQuarvineFamilyDeviceID* identity;
    int slots;
    ImageDecisions decisions;
    bool ready = false;
    std::vector<std::pair<int, juce::String>> presetHashes;
};

/** A compiled file a Tolven DSP push sends, read back whole from where its compile wrote it. */
struct CompiledFile
{
    juce::File file;
    const char* devicePath;
    juce::String deviceHash;
    std::function<void(ZTolvenDeviceID&, const juce::String&)> storeHash;
};

/** One side table of a Tolven netlist as the device takes it, under the device path that also
    keys its remembered hash. */
struct SideTable
{
    enum class Transfer
    {
        cardTable, // the service's card-table upload
        binaryValue, // an Upload of the bytes to the path
        file // a device file, in pieces
    };

    const char* devicePath;
    Transfer transfer;
    juce::MemoryBlock bytes;
};

/** The side tables the compile put beside a card-family netlist's image: the card table (when the
    device has configurable or fixed cards), the network logic and voltage tables (always whole,
    unused entries zero, so that entries of an earlier design are overwritten) and the generic
    protocols the controller uses (when it uses any). */
std::vector<SideTable> sideTablesOf(const ZDSPZanvorNetlist& netlist)
{
    std::vector<SideTable> tables;
    const auto* cardNetlist = dynamic_cast<const ZDSPCardFamilyNetlist*>(&netlist);
    if (cardNetlist == nullptr)
        return tables;

    juce::uint32 size = 0;
    const auto* words = cardNetlist->ZgetCardConfig(size);
    if (size > 0)
    {
        // Big-endian, like every other word the device takes.
        juce::MemoryBlock cards(size);
        for (juce::uint32 i = 0; i < size / 4; ++i)
            ZNetlistBytes::Zput32(static_cast<juce::uint8*>(cards.getData()) + i * 4, words[i]);
        tables.push_back({ ZUploadPaths::cardTable, SideTable::Transfer::cardTable, std::move(cards) });
    }
    const auto* logic = cardNetlist->ZgetNetworkLogicConfig(size);
    tables.push_back(
        { ZUploadPaths::networkLogicTable, SideTable::Transfer::binaryValue, juce::MemoryBlock(logic, size) });
    const auto* voltage = cardNetlist->ZgetNetworkVoltageConfig(size);
    tables.push_back(
        { ZUploadPaths::networkVoltageTable, SideTable::Transfer::binaryValue, juce::MemoryBlock(voltage, size) });
    const auto* protocols = cardNetlist->ZgetGenericProtocolData(size);
    if (protocols != nullptr && size > 0)
        tables.push_back(
            { ZUploadPaths::genericProtocol, SideTable::Transfer::file, juce::MemoryBlock(protocols, size) });
    return tables;
}

/** Sends each side table the device does not hold yet. The device reports no hash of them, so a
    table goes when its bytes differ from the last upload, and always with the netlist: a device
    that needs the netlist again (reset, or loaded by someone else) cannot be trusted to hold the
    tables that went with the old one. */
void loadSideTables(ZUploadFrame& frame, DesignUpload& design, ZTolvenService& service, ZTolvenDeviceID& identity,
                    bool withNetlist)
{
    const auto stop = [&frame] { return frame.ZshouldStop(); };
    for (const auto& table : sideTablesOf(*design.netlist))
    {
        const auto hash = ZUtility::ZgetMD5HexText(table.bytes.getData(), table.bytes.getSize());
        auto& decisions = design.ZgetDecisions();
        if (withNetlist)
            decisions.ZforceUpload(table.devicePath, hash);
        else if (! decisions.ZneedsUpload(table.devicePath, hash))
            continue;

        const juce::String path(table.devicePath);
        const auto* data = table.bytes.getData();
        const auto size = (int) table.bytes.getSize();
        frame.ZrunPiece("Error loading " + path,
                        [&]
                        {
                            switch (table.transfer)
                            {
                                case SideTable::Transfer::cardTable:
                                    return service.ZloadDeviceSlotInfo(&identity, data, size);
                                case SideTable::Transfer::file:
                                    return service.ZloadDeviceFile(&identity, path, data, size, stop);
                                case SideTable::Transfer::binaryValue:
                                    break;
                            }
                            return service.ZsendTCPBinaryCommand(&identity, ZTolvenMessage::uploadCommand, path, data,
                                                                 size);
                        });
    }
}

/** Command 19: the configuration's main block, its extra block and the driver text, each a device
    file of its own. */
bool loadTolvenPanelFiles(ZTolvenDeviceProxy& proxy, const char* logName, const juce::Array<juce::var>& arguments,
                          const char* mainPath, bool takesDriverText)
{
    const auto nameIndex = takesDriverText ? 2 : 1;
    ZUploadFrame frame(proxy, logName, textArgument(arguments, nameIndex));
    auto* config = imageArgument<ZQuarvinePanelConfig>(arguments, 0);
    auto* service = proxy.ZgetTolvenService();
    auto* identity = proxy.ZgetDeviceIdentity();
    int mainSize = 0, extraSize = 0;
    auto* mainData = config != nullptr ? config->ZgetData(mainSize) : nullptr;
    auto* extraData = config != nullptr ? config->ZgetExtraData(extraSize) : nullptr;
    if (service == nullptr || identity == nullptr)
        frame.Zfail("No device service");
    else if (mainData == nullptr || mainSize <= 0)
        frame.Zfail("No panel configuration to load");

    const auto stop = [&frame] { return frame.ZshouldStop(); };
    const auto loadFile = [&](const char* path, const void* data, int size)
    {
        return frame.ZrunPiece(juce::String("Error loading ") + path,
                               [&] { return service->ZloadDeviceFile(identity, path, data, size, stop); });
    };
    loadFile(mainPath, mainData, mainSize);
    if (extraData != nullptr && extraSize > 0)
        loadFile(ZUploadPaths::genericProtocol, extraData, extraSize);
    if (takesDriverText)
    {
        const auto driverText = textArgument(arguments, 1);
        if (driverText.isNotEmpty())
            loadFile(ZUploadPaths::installedDrivers, driverText.toRawUTF8(), (int) driverText.getNumBytesAsUTF8());
    }
    return frame.Zfinish();
}
/** Command 17: the panel document under its file name, then each picture of the image list under
    the name the list gave it ("PanelImage_<n>.img"). */
bool loadQuarvinePanel(ZQuarvineDeviceProxy& proxy, const char* logName, const juce::Array<juce::var>& arguments,
                       const char* documentName)
{
    ZUploadFrame frame(proxy, logName, textArgument(arguments, 2));
    auto* config = imageArgument<ZQuarvinePanelConfig>(arguments, 0);
    auto* images = imageArgument<ZQuarvinePanelImageConfig>(arguments, 1);
    auto* service = proxy.ZgetQuarvineService();
    auto* identity = dynamic_cast<ZQuarvineDeviceID*>(proxy.ZgetDeviceIdentity());
    int size = 0;
    auto* data = config != nullptr ? config->ZgetData(size) : nullptr;
    if (service == nullptr || identity == nullptr)
        frame.Zfail("No device service");
    else if (data == nullptr || size <= 0 || images == nullptr)
        frame.Zfail("No panel configuration to load");

    frame.ZrunPiece(
        "Error loading the panel configuration",
        [&] { return service->ZloadPCPanelConfigToDevice(identity, documentName, data, (std::uint32_t) size); });
    const auto pictures = images != nullptr ? images->ZgetImages() : juce::ReferenceCountedArray<ZPanelImageBlock>();
    for (int i = 0; i < pictures.size(); ++i)
    {
        const auto& block = pictures.getObjectPointerUnchecked(i)->data;
        const auto name = "PanelImage_" + juce::String(i + 1) + ".img";
        frame.ZrunPiece("Error loading the panel image " + name,
                        [&]
                        {
                            return service->ZloadPCImageFileToDevice(identity, name,
                                                                     static_cast<const std::uint8_t*>(block.getData()),
                                                                     (std::uint32_t) block.getSize());
                        });
    }
    return frame.Zfinish();
}
} // namespace

//==============================================================================
bool ZTolvenDSPDeviceProxy::loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag)
{
    ZUploadFrame frame(*this, zgetCommandLogName(), textArgument(arguments, 5));
    auto* service = ZgetTolvenService();
    auto* identity = zgetTolvenIdentity();
    DesignUpload design(*this, frame, arguments, service != nullptr, identity, ZTolvenDeviceRequests::numPresetSlots);
    if (! design.ZisReady() || ! frame.ZtakeThrottlePlace(ZProxyThrottle::ZgetTolvenDSPThrottle()))
        return frame.Zfinish();
    const bool hasTouchPanels = arguments.size() > 4 && (bool) arguments[4];
    const auto projectText = textArgument(arguments, 6);

    const bool netlistGoes = design.ZsendsNetlist();
    if (netlistGoes)
        frame.ZrunPiece(
            "Error loading the netlist",
            [&] { return service->ZloadDeviceNetlist(identity, design.netlistData, (int) design.netlistSize); });
    loadSideTables(frame, design, *service, *identity, netlistGoes);
    if (design.ZsendsSchematic())
        frame.ZrunPiece(
            "Error loading the schematic",
            [&] { return service->ZloadDeviceSchematic(identity, design.schematicData, design.schematicSize); });
    design.ZforEachUsedPreset(
        loadFlag,
        [&](int n, const juce::uint8* data, juce::uint32 size, bool send)
        {
            if (send)
                frame.ZrunPiece(
                    "Error loading preset " + juce::String(n),
                    [&] { return service->ZloadDevicePresetData(identity, (juce::uint16) n, data, (int) size); });
        });
    // A preset the device keeps from an earlier design would still be recalled there.
    const auto unused = design.ZgetUnusedDevicePresets();
    if (! unused.isEmpty())
        frame.ZrunPiece("Error deleting the presets the design no longer uses",
                        [&] { return service->ZremoveDevicePreset(identity, unused); });
    if (design.ZsendsConfig())
        frame.ZrunPiece("Error loading the 3rd-party configuration",
                        [&]
                        { return service->ZloadDevice3rdPartyConfig(identity, design.configData, design.configSize); });

    // The compiled files are read once, whole, when their piece comes: exactly those bytes go out.
    std::vector<CompiledFile> files;
    if (hasTouchPanels)
        files.push_back({ juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
                              .getChildFile(ZgetTouchConfigScratchFileName(ZgetDeviceID64())),
                          ZUploadPaths::touchConfig, identity->ZgetZTHash(),
                          [](ZTolvenDeviceID& id, const juce::String& hash) { id.ZsetZTHash(hash); } });
    if (design.netlist->ZgetControlSchematicFlag() != 0)
        files.push_back({ ZProjectContainer::ZgetControlSchematicCompileFile(), ZUploadPaths::controlSchematic,
                          identity->ZgetControllerHash(),
                          [](ZTolvenDeviceID& id, const juce::String& hash) { id.ZsetControllerHash(hash); } });
    if (design.netlist->ZgetSchedulerFlag() != 0)
        files.push_back({ ZProjectScheduleContainer::ZgetSchedulerCompileFile(), ZUploadPaths::scheduler,
                          identity->ZgetSchedulerHash(),
                          [](ZTolvenDeviceID& id, const juce::String& hash) { id.ZsetSchedulerHash(hash); } });
    const auto stop = [&frame] { return frame.ZshouldStop(); };
    std::vector<juce::String> fileHashes;
    for (const auto& compiled : files)
    {
        juce::MemoryBlock bytes;
        if (! frame.ZcanGoOn() || ! frame.ZreadWholeFile(compiled.file, bytes))
            break;
        const auto hash = ZUtility::ZgetMD5HexText(bytes.getData(), bytes.getSize());
        fileHashes.push_back(hash);
        if (design.ZgetDecisions().ZneedsUpload(compiled.devicePath, compiled.deviceHash, hash, hash))
            frame.ZrunPiece(juce::String("Error loading ") + compiled.devicePath,
                            [&] {
                                return service->ZloadDeviceFile(identity, compiled.devicePath, bytes.getData(),
                                                                (int) bytes.getSize(), stop);
                            });
    }

    // The project backup goes whenever the push carries one: the device holds no hash of it, and
    // the file the user saved may have changed since.
    if (const auto* backup = arguments.size() > 7 ? arguments.getReference(7).getBinaryData() : nullptr;
        backup != nullptr && backup->getSize() > 0 && frame.ZcanGoOn())
        if (frame.ZrunPiece(juce::String("Error loading ") + projectBackupPath,
                            [&] {
                                return service->ZloadDeviceFile(identity, projectBackupPath, backup->getData(),
                                                                (int) backup->getSize(), stop);
                            }))
            ZsetProjectBackup(true);

    // The description names what the device now holds, so it goes only after the data: a cut-short
    // upload never leaves the device reporting the new design.
    frame.ZrunPiece("Error sending the file description",
                    [&]
                    {
                        return service->ZsendDeviceFileDescription(identity, projectText, design.netlist->ZgetHash(),
                                                                   (int) design.netlistSize,
                                                                   design.schematic->ZgetHash(), design.schematicSize);
                    });
    frame.ZrunPiece("Error starting the design", [&] { return service->ZsendDeviceConfigRun(identity); });

    if (! frame.ZhasFailed())
    {
        identity->ZsetProjectHash(projectText);
        for (size_t i = 0; i < files.size() && i < fileHashes.size(); ++i)
            files[i].storeHash(*identity, fileHashes[i]);
    }
    design.ZcompleteIdentity();
    return frame.Zfinish();
}

//==============================================================================
bool ZTolvenControlDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadPanelConfig)
        return loadTolvenPanelFiles(*this, "ZTolvenControlDeviceProxy", arguments, ZUploadPaths::controlPanelConfig,
                                    false);
    return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);
}

bool ZZtouchDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadPanelConfig)
        return loadTolvenPanelFiles(*this, "ZZtouchDeviceProxy", arguments, ZUploadPaths::controlPanelConfig, true);
    return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);
}

bool ZZwallDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadPanelConfig)
        return loadTolvenPanelFiles(*this, "ZZwallDeviceProxy", arguments, ZUploadPaths::zwallConfig, true);
    return ZTolvenDeviceProxy::ZperformRemoteCommand(command, arguments);
}

//==============================================================================
bool ZQuarvineDSPDeviceProxy::loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag)
{
    ZUploadFrame frame(*this, zgetCommandLogName(), textArgument(arguments, 4));
    const auto gate = segmentGateOf(frame);
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    // The device holds presets 0 to 69; the mask tells it which of them the design uses, so a
    // slot the design leaves unused ends disabled.
    constexpr int quarvinePresets = 70;
    DesignUpload design(*this, frame, arguments, service != nullptr, identity, quarvinePresets);
    if (! design.ZisReady())
        return frame.Zfinish();

    // Each image's information (its size and hash) follows its data: the device reports it as
    // what it holds, which is true only once the data arrived whole.
    if (design.ZsendsNetlist())
    {
        frame.ZrunPiece(
            "Error loading the netlist",
            [&] { return service->ZloadNetlistToDevice(identity, design.netlistData, design.netlistSize, gate); });
        frame.ZrunPiece(
            "Error loading the netlist information",
            [&]
            { return service->ZloadNetlistInfoToDevice(identity, design.netlistSize, design.netlist->ZgetHash()); });
    }
    if (design.ZsendsSchematic())
    {
        frame.ZrunPiece("Error loading the schematic",
                        [&]
                        {
                            return service->ZloadSchematicToDevice(identity, design.schematicData,
                                                                   (std::uint32_t) design.schematicSize, gate);
                        });
        frame.ZrunPiece("Error loading the schematic information",
                        [&]
                        {
                            return service->ZloadSchematicInfoToDevice(identity, (std::uint32_t) design.schematicSize,
                                                                       design.schematic->ZgetHash());
                        });
    }

    std::array<std::uint8_t, quarvinePresets> mask {};
    design.ZforEachUsedPreset(loadFlag,
                              [&](int n, const juce::uint8* data, juce::uint32 size, bool send)
                              {
                                  mask[(size_t) n] = 1;
                                  if (send)
                                      frame.ZrunPiece(
                                          "Error loading preset " + juce::String(n),
                                          [&] { return service->ZloadPresetToDevice(identity, n, data, size, gate); });
                              });
    frame.ZrunPiece("Error loading the preset mask", [&] { return service->ZloadPresetMaskToDevice(identity, mask); });

    if (design.ZsendsConfig())
        frame.ZrunPiece("Error loading the 3rd-party configuration",
                        [&] {
                            return service->Zload3rdPartyConfigToDevice(identity, design.configData,
                                                                        (std::uint32_t) design.configSize, gate);
                        });

    frame.ZrunPiece("Error starting the netlist", [&] { return service->ZsendDeviceNetlistRunRequest(identity); });
    design.ZcompleteIdentity();
    return frame.Zfinish();
}

//==============================================================================
bool ZQuarvineTouchDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadQuarvinePanelConfig)
        return loadQuarvinePanel(*this, zgetCommandLogName(), arguments, ZUploadPaths::touchPanelDocument);
    return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);
}

bool ZQuarvinePCDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadQuarvinePanelConfig)
        return loadQuarvinePanel(*this, zgetCommandLogName(), arguments, ZUploadPaths::pcPanelDocument);
    return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);
}

bool ZQuarvineMiniDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command != ZRemoteCommand::loadMiniPanelConfig)
        return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);

    ZUploadFrame frame(*this, zgetCommandLogName(), textArgument(arguments, 2));
    auto* config = imageArgument<ZQuarvineMiniPanelConfig>(arguments, 0);
    const auto gate = segmentGateOf(frame);
    // The panel's design document travels as the device's schematic image, so that what the
    // device holds can be read back and compared like a DSP device's schematic.
    auto* document = imageArgument<ZDSPZanvorSchematic>(arguments, 1);
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    // The records written, padded with 0xFF to whole kilobytes: the bytes its hash covers.
    juce::uint32 size = 0;
    if (config != nullptr)
        config->ZgetPaddedSize(size);
    int documentSize = 0;
    const auto* documentData = document != nullptr ? document->ZgetData(documentSize) : nullptr;
    if (service == nullptr || identity == nullptr)
        frame.Zfail("No device service");
    else if (config == nullptr || size == 0 || documentData == nullptr || documentSize <= 0)
        frame.Zfail("No mini-panel configuration to load");
    else if (document->ZgetHash().isEmpty())
        document->ZgenerateHash();
    frame.ZrunPiece("Error loading the mini-panel configuration",
                    [&] { return service->ZloadMiniPanelConfigToDevice(identity, config->ZgetData(), size, gate); });
    frame.ZrunPiece(
        "Error loading the mini-panel document",
        [&] { return service->ZloadSchematicToDevice(identity, documentData, (std::uint32_t) documentSize, gate); });
    frame.ZrunPiece(
        "Error loading the mini-panel document information",
        [&]
        { return service->ZloadSchematicInfoToDevice(identity, (std::uint32_t) documentSize, document->ZgetHash()); });
    if (! frame.ZhasFailed())
    {
        identity->ZsetSchematicHash(document->ZgetHash());
        identity->ZsetSchematicSize(documentSize);
    }
    return frame.Zfinish();
}

//==============================================================================
bool ZQuarvineSMDeviceProxy::ZisWebUploadPath(const juce::String& devicePath)
{
    if (devicePath.startsWith(ZUploadPaths::siteMasterConfigFolder))
        return ZisPlainFileName(devicePath.substring((int) strlen(ZUploadPaths::siteMasterConfigFolder)));
    return ZisRelativePlainPath(devicePath);
}

bool ZQuarvineSMDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command != ZRemoteCommand::loadWebFiles)
        return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);

    const auto name = textArgument(arguments, 2);
    ZUploadFrame frame(*this, zgetCommandLogName(), name);
    const auto gate = segmentGateOf(frame);
    auto* list = imageArgument<ZQuarvineWebFileListConfig>(arguments, 0);
    auto* images = imageArgument<ZQuarvinePanelImageConfig>(arguments, 1);
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    if (service == nullptr || identity == nullptr)
        frame.Zfail("No device service");
    else if (list == nullptr || images == nullptr)
        frame.Zfail("No upload list");
    if (frame.ZhasFailed())
        return frame.Zfinish();

    // Every device path is checked before the first piece: a list that names a place outside the
    // web root sends nothing at all.
    const auto& sources = list->ZgetFileSources();
    const auto& targets = list->ZgetFileTargets();
    const auto& resources = list->ZgetFolderSources();
    const auto& resourceTargets = list->ZgetFolderTargets();
    if (sources.size() != targets.size() || resources.size() != resourceTargets.size())
        frame.Zfail("The upload list's sources and targets do not pair");
    for (const auto* paths : { &targets, &resourceTargets })
        for (const auto& target : *paths)
            if (! frame.ZhasFailed() && ! ZisWebUploadPath(target))
                frame.Zfail("Refused device path \"" + target.replace("\n", " ") + "\" in the upload list");
    for (const auto& resource : resources)
        if (! frame.ZhasFailed() && ! ZisPlainFileName(resource))
            frame.Zfail("Refused resource name in the upload list");

    const auto loadFile = [&](const juce::String& target, const void* data, size_t size)
    {
        frame.ZrunPiece("Error loading " + target,
                        [&]
                        {
                            return service->ZloadFileToDevice(identity, target, name,
                                                              static_cast<const std::uint8_t*>(data),
                                                              (std::uint32_t) size, gate);
                        });
    };
    frame.ZsendWebFiles(sources, targets, resources, resourceTargets, images, loadFile);
    frame.ZrunPiece("Error asking the device to reload its configuration",
                    [&] { return service->ZsendDeviceSiteManagerConfigReloadRequest(identity); });
    return frame.Zfinish();
}
