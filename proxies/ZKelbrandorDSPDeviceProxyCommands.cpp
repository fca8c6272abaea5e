#include "app/ZFileUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyThrottle.h"
#include "services/ZKelbrandorInterface.h"
#include "services/ZKelbrandorService.h"

#include <cstring>
#include <vector>

// The design upload of a Kelbrandor DSP device (commands 13 and 14): the netlist, the compiled
// schematic, the preset image and the 3rd-party configuration at their device paths, then the web
// pages, assets and pictures, each only when it differs from what the device holds or from what
// the last successful upload sent; all inside one upload frame with the Kelbrandor throttle.

namespace
{
template <typename Image>
Image* kelbrandorImageArgument(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? dynamic_cast<Image*>(arguments[index].getObject()) : nullptr;
}

/** One file the upload may send: its device path, its bytes, their whole MD5, and whether it goes
    as text. */
struct KelbrandorUploadFile
{
    juce::String path;
    juce::MemoryBlock bytes;
    juce::String hash;
    bool text = false;
};

/** The preset image: every used slot's value entries, as one JSON document. */
juce::MemoryBlock kelbrandorPresetImage(const ZDSPKelbrandorPreset& preset)
{
    juce::MemoryOutputStream out;
    out << "{\"presets\":[";
    bool first = true;
    for (int n = 0; n < (int) preset.ZgetSlotCount(); ++n)
    {
        if (! preset.ZhasPreset(n))
            continue;
        out << (first ? "\n" : ",\n") << "{\"preset\":" << n << ",\"values\":[\n" << preset.ZgetPresetText(n) << "\n]}";
        first = false;
    }
    out << "\n]}\n";
    return out.getMemoryBlock();
}

bool isKelbrandorTextFile(const juce::String& path, const juce::MemoryBlock& bytes)
{
    return (path.endsWithIgnoreCase(".html") || path.endsWithIgnoreCase(".css") || path.endsWithIgnoreCase(".js"))
        && juce::CharPointer_UTF8::isValidString(static_cast<const char*>(bytes.getData()), (int) bytes.getSize())
        && std::memchr(bytes.getData(), 0, bytes.getSize()) == nullptr;
}
} // namespace

bool ZKelbrandorDSPDeviceProxy::loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag)
{
    namespace K = ZKelbrandorInterface;
    const auto name = arguments.size() > 7 ? arguments[7].toString() : juce::String();
    ZUploadFrame frame(*this, "ZKelbrandorDSPDeviceProxy", name);
    auto* netlist = kelbrandorImageArgument<ZDSPKelbrandorNetlist>(arguments, 0);
    auto* schematic = kelbrandorImageArgument<ZDSPZanvorSchematic>(arguments, 1);
    auto* preset = kelbrandorImageArgument<ZDSPKelbrandorPreset>(arguments, 2);
    auto* config = kelbrandorImageArgument<ZDSPZanvor3rdPartyControlConfig>(arguments, 3);
    auto* webList = kelbrandorImageArgument<ZQuarvineWebFileListConfig>(arguments, 4);
    auto* webImages = kelbrandorImageArgument<ZQuarvinePanelImageConfig>(arguments, 5);
    auto* service = ZgetKelbrandorService();
    auto* identity = kelbrandorIdentity();
    if (service == nullptr || identity == nullptr)
        frame.Zfail("No device service");
    else if (netlist == nullptr || schematic == nullptr || preset == nullptr || config == nullptr)
        frame.Zfail("The design's images are missing");
    if (frame.ZhasFailed())
        return frame.Zfinish();

    // Every device path is checked before the first piece: a list that names a place outside the
    // device's web folder sends nothing at all.
    juce::StringArray sources, targets, resources, resourceTargets;
    if (webList != nullptr)
    {
        sources = webList->ZgetFileSources();
        targets = webList->ZgetFileTargets();
        resources = webList->ZgetFolderSources();
        resourceTargets = webList->ZgetFolderTargets();
    }
    if (sources.size() != targets.size() || resources.size() != resourceTargets.size())
        frame.Zfail("The upload list's sources and targets do not pair");
    for (const auto* paths : { &targets, &resourceTargets })
        for (const auto& target : *paths)
            if (! frame.ZhasFailed() && ! ZisRelativePlainPath(target))
                frame.Zfail("Refused device path \"" + target.replace("\n", " ") + "\" in the upload list");
    for (const auto& resource : resources)
        if (! frame.ZhasFailed() && ! ZisPlainFileName(resource))
            frame.Zfail("Refused resource name in the upload list");
    if (frame.ZhasFailed() || ! frame.ZtakeThrottlePlace(ZProxyThrottle::ZgetKelbrandorDSPThrottle()))
        return frame.Zfinish();

    // The hashes the compile may have left out are formed before anything is compared.
    if (netlist->ZgetHash().isEmpty())
        netlist->ZgenerateHash();
    if (netlist->ZgetLocalImageHash().isEmpty())
        netlist->ZgenerateLocalImageHash();
    if (schematic->ZgetHash().isEmpty())
        schematic->ZgenerateHash();

    auto& uploaded = ZgetUploadedImageHashes();
    std::vector<std::pair<juce::String, juce::String>> remembered;
    const auto changedSinceLastUpload = [&](const juce::String& key, const juce::String& hash)
    {
        remembered.emplace_back(key, hash);
        return uploaded.ZgetHash(key) != hash;
    };
    const auto send = [&](const KelbrandorUploadFile& file)
    {
        frame.ZrunPiece("Error loading " + file.path,
                        [&]
                        {
                            int status = 0;
                            if (file.text)
                                return service->ZloadDeviceFile(identity, file.path, file.bytes.toString(), status);
                            return service->ZloadDeviceBinaryFile(identity, file.path, file.bytes.getData(),
                                                                  (int) file.bytes.getSize(), status);
                        });
    };
    const auto fileOf = [](const juce::String& path, const void* data, size_t size)
    {
        KelbrandorUploadFile file { path, juce::MemoryBlock(data, size), {}, false };
        file.hash = ZUtility::ZgetMD5HexText(data, size);
        return file;
    };

    // The netlist: the device compares the hash of its control list; the whole image's hash also
    // decides, so that a design whose routing alone changed goes out too.
    juce::uint32 netlistSize = 0;
    const auto* netlistData = netlist->ZgetNetlistData(netlistSize);
    const bool netlistChanged = identity->ZgetNetlistHash() != netlist->ZgetHash();
    if (changedSinceLastUpload("netlist", netlist->ZgetLocalImageHash()) || netlistChanged)
        send(fileOf(K::netlistFile, netlistData, netlistSize));

    int schematicSize = 0;
    const auto* schematicData = schematic->ZgetData(schematicSize);
    const bool schematicChanged = identity->ZgetSchematicHash() != schematic->ZgetHash();
    if (changedSinceLastUpload("schematic", schematic->ZgetHash()) || schematicChanged)
        send(fileOf(K::schematicFile, schematicData, (size_t) juce::jmax(0, schematicSize)));

    const auto presetImage = kelbrandorPresetImage(*preset);
    auto presetFile = fileOf(K::presetFile, presetImage.getData(), presetImage.getSize());
    // The load flag sends the presets even when they are the ones the device holds.
    if (changedSinceLastUpload("preset", presetFile.hash) || loadFlag)
        send(presetFile);

    int configSize = 0;
    const auto* configData = config->ZgetData(configSize);
    if (configData != nullptr && configSize > 0)
    {
        auto file = fileOf(K::thirdPartyConfigFile, configData, (size_t) configSize);
        if (changedSinceLastUpload("3rdparty", file.hash))
            send(file);
    }

    // The web files: pages and scripts from the computer, assets from the embedded resources, then
    // the pictures, each only when it changed.
    frame.ZsendWebFiles(sources, targets, resources, resourceTargets, webImages,
                        [&](const juce::String& target, const void* data, size_t size)
                        {
                            auto file = fileOf(juce::String(K::webRoot) + target, data, size);
                            file.text = isKelbrandorTextFile(target, file.bytes);
                            if (changedSinceLastUpload("web/" + target, file.hash))
                                send(file);
                        });

    // What went out is remembered only once everything did: a cut-short upload sends it all again.
    if (! frame.ZhasFailed())
    {
        identity->ZsetNetlistHash(netlist->ZgetHash());
        identity->ZsetNetlistSize((int) netlistSize);
        identity->ZsetSchematicHash(schematic->ZgetHash());
        identity->ZsetSchematicSize(schematicSize);
        for (const auto& [key, hash] : remembered)
            uploaded.ZsetHash(key, hash);
    }
    return frame.Zfinish();
}
