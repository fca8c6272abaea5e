#include "ZVersionChecker.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZUtility.h"
#include "app/ZVersionFileVocabulary.h"
#include "app/ZXMLReader.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/ZUpdateLocations.h"
#include "net/ZVersionFileInfo.h"
#include "net/detail/ZUpdateDownload.h"
#include "platform/ZProcessInstance.h"
#include "platform/ZSafeFileWriter.h"

#include <memory>
#include <string>

namespace
{
namespace K = ZVersionFileKeys;
constexpr const char* checkerLogName = "ZVersionChecker";

ZProcessInstance<ZVersionChecker>& processVersionChecker()
{
    static ZProcessInstance<ZVersionChecker> slot;
    return slot;
}

void logCheckerFailure(const char* text)
{
    ZwriteLogString(ZLOG_ERROR, juce::String("ZVersionChecker::run: ") + text);
}

/** Fetches the update lists of one run over one connection. */
class CheckerRun
{
public:
    CheckerRun(juce::Thread& thread, ZHTTPEasyTransfer& transfer) : transfer(transfer), thread(thread) {}

    /** The list's bytes when they came whole and hold the marker. */
    bool fetch(ZUpdateList list, const char* marker, std::string& bytes)
    {
        bytes.clear();
        const auto location = ZUpdateLocations::ZgetUpdateListLocation(list);
        return location.isNotEmpty() && ! thread.threadShouldExit()
            && ZUpdateDownload::Zfetch(transfer, checkerLogName, "run", location, bytes)
            && bytes.find(marker) != std::string::npos;
    }

    /** The same, and its document element (well-formed lists only are kept). */
    std::unique_ptr<juce::XmlElement> fetchDocument(ZUpdateList list, const char* marker, const char* name,
                                                    std::string& bytes)
    {
        if (! fetch(list, marker, bytes))
            return nullptr;
        return ZXMLReader::ZparseBytes(bytes.data(), bytes.size(), juce::String(name) + " from the update server")
            .document;
    }

private:
    ZHTTPEasyTransfer& transfer;
    juce::Thread& thread;
};

juce::File applicationFolder()
{
    const auto folder = ZSystemSettings::Zget().ZgetApplicationDataFolder();
    return juce::File::isAbsolutePath(folder) ? juce::File(folder) : juce::File();
}

juce::File keptListFile(const char* name)
{
    const auto folder = applicationFolder();
    return folder != juce::File() ? folder.getChildFile(name) : juce::File();
}

/** Replaces the kept copy by rename once the new one is complete; the old one stays otherwise. */
bool storeKeptList(const juce::File& file, const std::string& bytes)
{
    if (file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;
    if (ZwriteFileSafely(file, bytes.data(), bytes.size()))
        return true;
    ZwriteLogString(ZLOG_ERROR, "ZVersionChecker::run: Cannot store " + file.getFullPathName());
    return false;
}

juce::String md5OfKeptFile(const juce::File& file)
{
    juce::MemoryBlock kept;
    if (! file.existsAsFile() || ! file.loadFileAsData(kept))
        return {};
    return ZUtility::ZgetMD5HexText(kept.getData(), kept.getSize());
}

} // namespace

ZVersionChecker* ZVersionChecker::ZgetInstance()
{
    return processVersionChecker().Zget();
}

void ZVersionChecker::ZshutdownInstance()
{
    processVersionChecker().ZtakeForShutdown().reset();
}

void ZVersionChecker::ZallowRestart()
{
    processVersionChecker().ZallowRestart();
}

ZVersionChecker::ZVersionChecker() : juce::Thread(threadName), transfer(checkerLogName, nullptr)
{
    transfer.ZabortWhenThreadExits(this);
}

ZVersionChecker::~ZVersionChecker()
{
    ZUpdateDownload::ZstopDownloadThread(*this, transfer, checkerLogName);
}

void ZVersionChecker::ZaddListener(ZVersionCheckerListener* listener)
{
    listeners.Zadd(listener);
}

void ZVersionChecker::ZremoveListener(ZVersionCheckerListener* listener)
{
    listeners.Zremove(listener);
}

bool ZVersionChecker::ZstartCheck()
{
    const ZScopedLock sl(startLock);
    if (started)
        return false;
    started = true;
    startThread();
    return true;
}

bool ZVersionChecker::ZwaitUntilFinished(int timeoutMs)
{
    return waitForThreadToExit(timeoutMs);
}

void ZVersionChecker::run()
{
    try
    {
        check();
    }
    catch (...)
    {
        logCheckerFailure("*** Error detected in background version check!!!");
    }
}

void ZVersionChecker::check()
{
    CheckerRun run(*this, transfer);
    std::string bytes;

    // The version file: kept as the server's bytes, rewritten only when they changed.
    ZVersionFileInfo version;
    if (! run.fetch(ZUPDATE_SOFTWARE_VERSION, K::versionFileMarker, bytes)
        || ! version.ZreadFromBytes(bytes.data(), bytes.size(), juce::String(K::fileName) + " from the update server"))
    {
        logCheckerFailure("Cannot obtain software version XML file form web site. Skipping check!");
        return;
    }
    const auto keptFile = keptListFile(K::fileName);
    if (md5OfKeptFile(keptFile) != ZUtility::ZgetMD5HexText(bytes.data(), bytes.size()))
        storeKeptList(keptFile, bytes);

    const bool newSoftware = ZVersionFileInfo::ZisNewerThanProgram(version.softwareVersion);

    bool newFirmwareList = false;
    const auto loadedFirmware = ZDeviceFirmwareInfo::ZgetInstance().ZgetFirmwareFileVersion();
    if (loadedFirmware.isEmpty() || loadedFirmware != version.firmwareListVersion)
    {
        newFirmwareList = true;
        if (run.fetchDocument(ZUPDATE_FIRMWARE_LIST, K::firmwareListMarker, ZFirmwareListXML::fileName, bytes)
            != nullptr)
        {
            if (storeKeptList(keptListFile(ZFirmwareListXML::fileName), bytes))
                ZDeviceFirmwareInfo::ZgetInstance().ZrequestReload(applicationFolder());
        }
        else
            logCheckerFailure("Cannot obtain firmware detail version XML file form web site. Skipping check!");
    }

    const auto loadedDesigns = ZDSPDesignInfo::ZgetInstance().ZgetTemplateListVersion();
    if (loadedDesigns.isEmpty() || loadedDesigns != version.designListVersion)
    {
        if (run.fetchDocument(ZUPDATE_DSP_TEMPLATE_LIST, K::designListMarker, ZDesignListXML::fileName, bytes)
            != nullptr)
        {
            if (storeKeptList(keptListFile(ZDesignListXML::fileName), bytes))
                ZDSPDesignInfo::ZgetInstance().ZrequestReload(applicationFolder());
        }
        else
            logCheckerFailure("Cannot obtain template detail version XML file form web site. Skipping check!");
    }

    const auto loadedLua = ZSystemSettings::Zget().ZgetLuaDriverListVersion();
    if (loadedLua.isEmpty() || loadedLua != version.luaDriverListVersion)
    {
        const auto luaList =
            run.fetchDocument(ZUPDATE_LUA_DRIVER_LIST, K::luaDriverListMarker, K::luaDriverListFile, bytes);
        if (luaList != nullptr)
        {
            const auto luaNote = luaList->getStringAttribute(K::LUA_DRIVER_NOTE);
            if (storeKeptList(keptListFile(K::luaDriverListFile), bytes))
                listeners.ZcallLastToFirst([&luaNote](ZVersionCheckerListener& l)
                                           { l.ZluaDriverListUpdated(luaNote); });
        }
        else
            logCheckerFailure("Cannot obtain Lua Driver detail version XML file form web site. Skipping check!");
    }

    if ((newSoftware || newFirmwareList) && ! threadShouldExit())
        listeners.ZcallLastToFirst(
            [&](ZVersionCheckerListener& l)
            {
                l.ZnewVersionDetected(newSoftware, newFirmwareList, version.softwareVersion, version.helpFileVersion,
                                      version.softwareURL, version.note);
            });
}
