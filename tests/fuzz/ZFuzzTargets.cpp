#include "ZFuzzTargets.h"
#include "ZBridgeAndSerialFuzzTargets.h"
#include "ZCodecFuzzTargets.h"
#include "ZDanteFuzzTargets.h"
#include "ZDeviceListFuzzTargets.h"
#include "ZFirmwareFuzzTargets.h"
#include "ZGenericFramingFuzzTargets.h"
#include "ZHTTPReplyFuzzTargets.h"
#include "ZKelbrandorFuzzTargets.h"
#include "ZLegacyDecodingFuzzTargets.h"
#include "ZLuaAppParameterFuzzTargets.h"
#include "ZLuaFuzzTargets.h"
#include "ZPanelDesignFuzzTargets.h"
#include "ZPanelDeviceFuzzTargets.h"
#include "ZPanelFuzzTargets.h"
#include "ZQuarvineDSPFuzzTargets.h"
#include "ZQuarvineFuzzTargets.h"
#include "ZQuarvineServiceFuzzTargets.h"
#include "ZScriptFileFuzzTargets.h"
#include "ZTCPFramingFuzzTargets.h"
#include "ZTolvenFuzzTargets.h"
#include "ZTolvenReplyFuzzTargets.h"
#include "ZTolvenServiceFuzzTargets.h"
#include "ZUDPFramingFuzzTargets.h"
#include "ZUpdateFuzzTargets.h"
#include "ZUpdateListFuzzTargets.h"

#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZPanelTestSupport.h"
#include "thirdparty/protocol/ZProtocolTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "app/ZFileUtilities.h"
#include "app/ZNamedResources.h"
#include "app/ZProgramVersion.h"
#include "app/ZProjectFileHeader.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "app/ZUniqueName.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "app/ZZipUtilities.h"
#include "controlblocks/ZCTLIOModuleComponent.h"
#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinitionLibrary.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZIODefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZDevicePanelFiles.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZQuarConsoleDevice.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "devices/ZZwallDevice.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZGenericDefaultValues.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZControlZWallControlComponent.h"
#include "panels/ZGraphResponse.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZModulePreset.h"
#include "schematic/ZSchematicContainer.h"
#include "thirdparty/protocol/ZGenericFieldProxy.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueTable.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

using namespace ZModelTest;
using namespace ZUtility;

namespace ZFuzz
{
namespace
{
// The scratch folder of the living environment.
const ZTempFolder* scratch = nullptr;

juce::File scratchFolder()
{
    jassert(scratch != nullptr);
    return scratch->ZgetFolder();
}

juce::File writeInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    const auto file = scratchFolder().getChildFile(name);
    file.replaceWithData(data, size);
    return file;
}

std::string fileBytes(const juce::File& file)
{
    return ZreadFileBytes(file);
}

std::string difference(const char* what, const std::string& first, const std::string& second)
{
    if (first == second)
        return {};
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    return std::string(what) + ": the second save differs from the first at byte " + std::to_string(at);
}

/** The seed catalogue, loaded the first time a target needs it and kept while the environment
    lives (loading takes longer than a run). */
bool catalogueLoadedHere = false;

/** Runs with the real definition libraries in place of the environment's test definitions. */
class CatalogueScope
{
public:
    CatalogueScope() : previous(ZDefinitionAccess::Zget())
    {
        ZDefinitionAccess::ZinstallAccess(nullptr);
        if (! catalogueLoadedHere)
            catalogueLoadedHere = ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    }
    ~CatalogueScope() { ZDefinitionAccess::ZinstallAccess(previous); }

private:
    const ZDefinitionAccess* previous;
};

//==============================================================================
std::string runProject(const std::uint8_t* data, std::size_t size)
{
    const auto input = writeInput("input.pjxml", data, size);
    const auto first = scratchFolder().getChildFile("first.pjxml");
    const auto second = scratchFolder().getChildFile("second.pjxml");
    // Fresh targets: saving over an existing file asks first when elements were left out.
    first.deleteFile();
    second.deleteFile();

    // The opening command checks the header before it loads: both read the same outside bytes.
    const auto header = ZreadProjectFileHeader(input);
    ZcheckProjectFileHeader(header, false, ZprogramVersion);

    // The devices find their definitions, as in the program: a console without one stops a save.
    CatalogueScope catalogue;
    juce::String error;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    if (project == nullptr || ! project->ZloadProjectXML(input, error))
        return {};
    if (! project->ZsaveProjectXML(first))
        return "a loaded project did not save";

    auto again = make<ZProjectContainer>(ZProjectContainer::definitionId);
    if (! again->ZloadProjectXML(first, error))
        return "a saved project did not load: " + error.toStdString();
    if (! again->ZsaveProjectXML(second))
        return "a reloaded project did not save";
    return difference("project", fileBytes(first), fileBytes(second));
}

/** A schematic file: one that loads saves, loads again and saves the same bytes. */
std::string runSchematic(const std::uint8_t* data, std::size_t size)
{
    CatalogueScope catalogue;
    const auto input = writeInput("Schematic.xml", data, size);
    const auto first = scratchFolder().getChildFile("first_Schematic.xml");
    const auto second = scratchFolder().getChildFile("second_Schematic.xml");

    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    if (schematic == nullptr || ! schematic->ZloadSchematicXML(input))
        return {};
    if (! schematic->ZsaveSchematicXML(first, true))
        return "a loaded schematic did not save";

    auto again = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    if (! again->ZloadSchematicXML(first))
        return "a saved schematic did not load";
    if (! again->ZsaveSchematicXML(second, true))
        return "a reloaded schematic did not save";
    return difference("schematic", fileBytes(first), fileBytes(second));
}

/** A device's AW module list: at most one module per list element, none with more than 256 channels. */
std::string runAWList(const std::uint8_t* data, std::size_t size)
{
    CatalogueScope catalogue;
    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    if (schematic == nullptr)
        return {};
    const auto before = schematic->ZgetDSPModules().size();
    const auto length = (int) std::min<std::size_t>(size, 1 << 20);
    schematic->ZcreateAWModulesFromList(reinterpret_cast<const char*>(data), length);

    // Every module takes an element of some twenty bytes at the least.
    if (schematic->ZgetDSPModules().size() - before > length / 2)
        return "more AW modules than the list can hold";
    for (auto* module : schematic->ZgetDSPModules())
        if (auto* aw = dynamic_cast<ZAWDSPModuleComponent*>(module))
            if (aw->ZgetChannelCount() < 0 || aw->ZgetChannelCount() > 256)
                return "an AW module with " + std::to_string(aw->ZgetChannelCount()) + " channels";
    return {};
}

/** A user's protocol file: every protocol it gives writes an element that reads back and writes the
    same bytes again. */
std::string protocolsRoundTrip(const juce::String& path)
{
    ZGenericProtocolDefinitionLibrary library;
    library.ZloadLibraryConfigFile(path);
    const auto rewritten = [](const ZObjectDefinition& definition, std::string& text)
    {
        juce::MemoryOutputStream stream;
        if (! definition.ZwriteXMLAttribute(stream))
            return false;
        text = stream.toString().toStdString();
        return true;
    };
    for (const int id : library.ZgetDefinitionIDList())
    {
        std::string first, second, third;
        if (! rewritten(*library.ZfindDefinition(id), first))
            return "a protocol did not write";
        const auto reread = ZXMLReader::ZparseBytes(first.data(), first.size(), "protocol").document;
        ZGenericProtocolDefinition again, onceMore;
        if (reread == nullptr || again.ZloadXML(reread.get()) == 0 || ! rewritten(again, second))
            return "a written protocol did not load";
        const auto rereadAgain = ZXMLReader::ZparseBytes(second.data(), second.size(), "protocol").document;
        if (rereadAgain == nullptr || onceMore.ZloadXML(rereadAgain.get()) == 0 || ! rewritten(onceMore, third))
            return "a rewritten protocol did not load";
        if (auto different = difference("protocol definition", second, third); ! different.empty())
            return different;
    }
    return {};
}

std::string runLibrary(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    // The first byte picks the library kind, the rest is the file.
    const auto file = writeInput("library.xml", data + 1, size - 1);
    const auto path = file.getFullPathName();
    switch (data[0] % 9)
    {
        case 0: { ZIODefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 1: { ZControlDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 2: { ZDeviceModelDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 3: { ZAWDSPDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 4: { ZIOBoardDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 5: { ZSystemComponentDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 6: { ZQuarvineDeviceDefinitionLibrary library; library.ZloadLibraryConfigFile(path); break; }
        case 7: { ZTolvenDeviceDefinitionLibrary library; library.ZreInstallLuaDriverDeviceXML(path); break; }
        default: return protocolsRoundTrip(path);
    }
    return {};
}

std::string savedSettings()
{
    auto& settings = ZSystemSettings::Zget();
    if (! settings.ZsaveSettingsFile())
        return {};
    return fileBytes(settings.ZgetSettingsFile());
}

std::string runSettings(const std::uint8_t* data, std::size_t size)
{
    auto& settings = ZSystemSettings::Zget();
    settings.ZinitDefaults();
    settings.ZgetSettingsFile().getParentDirectory().createDirectory();
    settings.ZgetSettingsFile().replaceWithData(data, size);
    if (! settings.ZloadSettingsFile())
        return {};
    const auto first = savedSettings();

    settings.ZinitDefaults();
    if (! settings.ZloadSettingsFile())
        return "saved settings did not load";
    const auto second = savedSettings();
    settings.ZinitDefaults();
    return difference("settings", first, second);
}

std::string savedIdentity()
{
    auto& settings = ZSystemSettings::Zget();
    if (! settings.ZsaveSystemDevice())
        return {};
    return fileBytes(settings.ZgetSystemDeviceFile());
}

std::string runIdentity(const std::uint8_t* data, std::size_t size)
{
    auto& settings = ZSystemSettings::Zget();
    settings.ZgetSystemDeviceFile().getParentDirectory().createDirectory();
    settings.ZgetSystemDeviceFile().replaceWithData(data, size);
    settings.ZloadSystemDevice(ZQuarvineDeviceID::Ptr(new ZQuarvineDeviceID()), "00-00-00-00-00-65", "10.77.0.1", {});
    const auto first = savedIdentity();
    settings.ZloadSystemDevice(ZQuarvineDeviceID::Ptr(new ZQuarvineDeviceID()), "00-00-00-00-00-65", "10.77.0.1", {});
    const auto second = savedIdentity();
    settings.ZreleaseOwnDeviceID();
    settings.ZinitDefaults();
    return difference("identity", first, second);
}

/** The written DEFINITION of a driver. */
std::string writtenDriver(const ZLuaDeviceDriverDefinition& driver)
{
    juce::MemoryOutputStream stream;
    driver.ZwriteXMLAttribute(stream);
    return stream.toString().toStdString();
}

/** Every driver of the library written, read into a new definition and written again. */
std::string driversRoundTrip(const ZLuaDeviceDriverDefinitionLibrary& library)
{
    for (const int id : library.ZgetDefinitionIDList())
    {
        const auto* driver = library.ZfindDriver(id);
        if (driver == nullptr)
            continue;
        const auto first = writtenDriver(*driver);
        const auto reread = ZXMLReader::ZparseBytes(first.data(), first.size(), "driver").document;
        ZLuaDeviceDriverDefinition again;
        if (reread == nullptr || again.ZloadXML(reread.get()) == 0)
            return "a written driver did not load";
        if (const auto different = difference("driver", first, writtenDriver(again)); ! different.empty())
            return different;
    }
    return {};
}

/** The panels a Dante device takes from a driver file that installs: each one made writes itself. */
std::string luaDriverPanels(const juce::File& file)
{
    const auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr)
        return "an installed driver file does not read";
    ZDanteDevice device;
    ZBaseObject* last = nullptr;
    ZDevicePanelFiles::ZaddLuaDriverPanels(device, *document, "fuzz", last);
    for (auto* panel : device.ZgetChildren())
    {
        juce::MemoryOutputStream stream;
        if (! panel->ZwriteXML(stream, 0, 0, 0))
            return "a driver panel does not write";
    }
    return {};
}

std::string runLuaDriver(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    // The first byte picks the reader: a driver or cache file, the official list, the driver document.
    switch (data[0] % 3)
    {
        case 0:
        {
            const auto file = writeInput("Lua_4000001.xml", data + 1, size - 1);
            ZLuaDeviceDriverDefinitionLibrary library;
            if (library.ZinstallLuaDriverXML(file.getFullPathName()))
                if (auto problem = luaDriverPanels(file); ! problem.empty())
                    return problem;
            return driversRoundTrip(library);
        }
        case 1:
        {
            const juce::File list(ZDefinitionLibraryManager::ZgetLuaOfficalDriverListPath());
            list.getParentDirectory().createDirectory();
            writeInput("list.xml", data + 1, size - 1).copyFileTo(list);
            ZDefinitionLibraryManager manager;
            manager.ZloadLuaOfficalDriverListFromFile();
            return driversRoundTrip(manager.ZgetLuaDriverLibrary());
        }
        default:
        {
            const auto input = writeInput("driver.xml", data + 1, size - 1);
            const auto first = scratchFolder().getChildFile("first.xml");
            auto document = make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
            if (document == nullptr || ! document->ZloadDriverXML(input.getFullPathName()))
                return {};
            // Saving dates the driver, so the second document takes the first one's date to compare.
            if (! document->ZsaveDriverXML(first))
                return "a loaded driver did not save";
            auto again = make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
            if (! again->ZloadDriverXML(first.getFullPathName()))
                return "a saved driver did not load";
            again->ZgetDriverDefinition().ZsetModifiedDate(document->ZgetModifiedDate());
            juce::MemoryOutputStream a, b;
            document->ZwriteXML(a, 0, 0, 0);
            again->ZwriteXML(b, 0, 0, 0);
            return difference("driver document", a.toString().toStdString(), b.toString().toStdString());
        }
    }
}

std::string runHeader(const std::uint8_t* data, std::size_t size)
{
    const auto file = writeInput("header.xml", data, size);
    juce::String application, version, luaVersion;
    int edition = 0;
    ZreadXMLFileHeader(file, application, version, edition);
    ZreadLuaXMLFileHeader(file, luaVersion);
    return {};
}

std::string writtenList(const ZAttributeValueList& list)
{
    juce::MemoryOutputStream stream;
    ZwriteText("<DEVICE>", stream);
    list.ZwriteXML(stream);
    ZwriteText("\n</DEVICE>", stream);
    return stream.toString().toStdString();
}

std::string runAttributes(const std::uint8_t* data, std::size_t size)
{
    const auto document = ZXMLReader::ZparseBytes(data, size, "attribute list").document;
    ZAttributeValueList list;
    if (document == nullptr || ! list.ZloadXML(*document))
        return {};
    const auto first = writtenList(list);

    const auto reread = ZXMLReader::ZparseBytes(first.data(), first.size(), "attribute list").document;
    ZAttributeValueList again;
    if (reread == nullptr || ! again.ZloadXML(*reread))
        return "a written attribute list did not load";
    return difference("attribute list", first, writtenList(again));
}

// A module preset or a module's 3rd-party control list, by the root element: loaded, written,
// loaded again and written again, the two writes byte-identical.
std::string runPresets(const std::uint8_t* data, std::size_t size)
{
    const auto document = ZXMLReader::ZparseBytes(data, size, "preset").document;
    if (document == nullptr)
        return {};

    const bool isList = document->hasTagName(ZXMLKeys::DSP3rdPartyControlList::element);
    auto load = [isList](const juce::XmlElement& element) -> std::unique_ptr<ZBaseObject> {
        auto object = ZBaseObject::ZcreateObject(isList ? 230003 : 230000, nullptr);
        if (object != nullptr)
            object->ZloadXML(element);
        return object;
    };
    auto first = load(*document);
    if (first == nullptr)
        return "no preset or list object";
    const auto firstBytes = written(*first);

    const auto reread = ZXMLReader::ZparseBytes(firstBytes.data(), firstBytes.size(), "preset").document;
    if (reread == nullptr)
        return "a written preset or list did not parse";
    return difference(isList ? "3rd-party list" : "preset", firstBytes, written(*load(*reread)));
}

std::string runZip(const std::uint8_t* data, std::size_t size)
{
    juce::MemoryBlock block;
    ZisZipData(data, size);
    ZunzipFirstEntry(data, size, block);
    ZunzipEntry(size, data, "a.txt", block);
    const auto folder = scratchFolder().getChildFile("unzipped");
    ZunzipDataToFolder(data, size, folder);
    folder.deleteRecursively();
    return {};
}

std::string runFIR(const std::uint8_t* data, std::size_t size)
{
    const auto file = writeInput("coefficients.txt", data, size);
    juce::MemoryBlock block;
    juce::String error;
    ZloadFIRCoefficientFile(file, block, 4096, error);

    // The loaded block and the raw bytes (a project file's block may hold anything) drawn as a
    // response graph's loaded filter: every point a finite number.
    ZGraphResponse::KindValues values;
    values.bandCount = size > 0 ? data[0] % 16 : 1;
    std::vector<double> magnitude(64), phase(64);
    for (const auto& coefficients : { block, juce::MemoryBlock(data, std::min<std::size_t>(size, 20000)) })
    {
        values.coefficients = coefficients;
        ZGraphResponse::ZcomputeGraphResponse(9, values, 64, magnitude.data(), phase.data());
        for (size_t k = 0; k < magnitude.size(); ++k)
            if (! std::isfinite(magnitude[k]) || ! std::isfinite(phase[k]))
                return "a response point of loaded coefficients is no finite number";
    }
    return {};
}

std::string runAddress(const std::uint8_t* data, std::size_t size)
{
    const auto text = ZtextFromUTF8Bytes(data, (int) std::min<std::size_t>(size, 4096));
    std::uint8_t ip[4], again[4];
    if (ZparseIPText(text, ip) && (! ZparseIPText(ZipToText(ip), again) || std::memcmp(ip, again, 4) != 0))
        return "an address does not read back from its text";
    std::uint8_t mac[6], macAgain[6];
    if (ZparseMACText(text, mac) && (! ZparseMACText(ZmacToText(mac), macAgain) || std::memcmp(mac, macAgain, 6) != 0))
        return "a MAC address does not read back from its text";
    ZparseIPToInt(text);
    ZisMACTextShape(text);
    return {};
}

/** The text with the numbers of process proxies blanked: a proxy is numbered by its place among
    the children of its message, and a save puts the fields first. */
std::string withoutProxyNumbers(std::string text)
{
    const std::string start = "<PROCESS_PROXY ID=\"";
    for (auto at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
    {
        const auto digits = at + start.size();
        text.erase(digits, text.find('"', digits) - digits);
    }
    return text;
}

/** A generic protocol description: it loads, its copy writes the same bytes, and what a save
    wrote loads back to the same description (but for the proxies' numbers). */
std::string runProtocol(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = ZXMLReader::ZparseBytes(data, size, "fuzz protocol");
    if (parsed.document == nullptr)
        return {};

    auto description = std::make_unique<ZGenericProtocolDescription>();
    description->ZloadXML(*parsed.document);
    ZGenericProtocolDescription copy;
    description->ZcopyTo(&copy);
    const auto first = ZProtocolTest::savedDefinition(*description);
    description.reset();
    if (ZProtocolTest::savedDefinition(copy) != first)
        return "a copy writes other bytes than its source";

    const auto second = ZProtocolTest::savedDefinition(*ZProtocolTest::loaded<ZGenericProtocolDescription>(first));
    const auto third = ZProtocolTest::savedDefinition(*ZProtocolTest::loaded<ZGenericProtocolDescription>(second));
    if (second != third)
        return difference("protocol description", second, third);
    return difference("protocol description", withoutProxyNumbers(first), withoutProxyNumbers(second));
}

/** Reading in parts must refuse what a whole read refuses, at the same byte, and give the same
    elements part by part; releasing a part must not disturb the parts read after it. The parts are
    the document element's children, by the tags a whole read finds there. */
std::string comparePartedRead(const std::uint8_t* data, std::size_t size, const ZXMLReader::Limits& limits,
                              const ZXMLReader::Result& whole)
{
    auto file = writeInput("parted.xml", data, size);
    if (size == 0)
        file.create(); // replacing with no bytes removed it
    ZXMLReader::PartRule rule { 2, {} };
    if (whole.document != nullptr)
        for (const auto* child : whole.document->getChildIterator())
            if (! child->isTextElement())
                rule.tags.addIfNotAlreadyThere(child->getTagName());
    if (rule.tags.isEmpty())
        rule.tags.add("a");

    ZXMLReader::PartedDocument parted(file, rule, limits);
    const auto& result = parted.ZgetResult();
    if ((result.document == nullptr) != (whole.document == nullptr) || result.error != whole.error
        || (whole.document == nullptr && result.errorOffset != whole.errorOffset))
        return "xml: read in parts: \"" + result.ZdescribeError().toStdString() + "\", read whole: \""
            + whole.ZdescribeError().toStdString() + "\"";
    if (whole.document == nullptr)
        return {};

    const auto* wholeChild = whole.document->getFirstChildElement();
    for (const auto* child : result.document->getChildIterator())
    {
        if (wholeChild == nullptr || ! parted.ZfillPart(*child) || ! child->isEquivalentTo(wholeChild, false))
            return "xml: a part differs from the element read whole: " + child->getTagName().toStdString();
        parted.ZreleasePart(*child);
        wholeChild = wholeChild->getNextElement();
    }
    if (wholeChild != nullptr)
        return "xml: read in parts, the document holds fewer elements";

    ZXMLReader::PartedDocument again(file, rule, limits);
    if (! again.ZfillAllParts() || ! again.ZgetResult().document->isEquivalentTo(whole.document.get(), false))
        return "xml: filled in parts, the document differs from the one read whole";
    return {};
}

std::string runXML(const std::uint8_t* data, std::size_t size)
{
    ZXMLReader::Limits limits;
    limits.maximumDepth = 64;
    const auto whole = ZXMLReader::ZparseBytes(data, size, "fuzz input", limits);
    return comparePartedRead(data, size, limits, whole);
}

//==============================================================================
/** The document element and its first children: each may be one record or identity. */
std::vector<const juce::XmlElement*> documentAndChildren(const juce::XmlElement& document)
{
    std::vector<const juce::XmlElement*> elements { &document };
    for (const auto* child : document.getChildIterator())
        if (elements.size() < 64)
            elements.push_back(child);
    return elements;
}

/** Loads the element into a fresh record, writes it, reads the written bytes back through the
    reader and writes again: both writings must be the same bytes. */
template <typename Record, typename... Extra>
std::string protocolRoundTrip(const char* what, const juce::XmlElement& element, const Extra&... extra)
{
    auto writeOut = [&](const Record& record) {
        juce::MemoryOutputStream stream;
        record.ZsaveXML(stream, extra...);
        return stream.toString().toStdString();
    };

    Record record;
    record.ZloadXML(element);
    const auto first = writeOut(record);

    const auto reread = ZXMLReader::ZparseBytes(first.data(), first.size(), "protocol record").document;
    if (reread == nullptr)
        return std::string("a written ") + what + " did not parse";
    Record again;
    again.ZloadXML(*reread);
    return difference(what, first, writeOut(again));
}

std::string runRecords(const std::uint8_t* data, std::size_t size)
{
    // The value texts of a description, straight from the bytes.
    const auto text = ZtextFromUTF8Bytes(data, (int) std::min<std::size_t>(size, 4096));
    juce::String message;
    for (const int type : { 0, 10, 11, 12, 13, 16, 18, 19, 20, 30, 33, 35, 40, 1000 })
    {
        ZmakeDefinedValueBytes(text, type);
        ZparseHardcodedValueText(text, type);
        ZvalidateFieldValueText(type, text, message);
    }
    ZParamValueList defaults;
    for (int type = 0; type <= Z_PARAM_TYPE_MAX; ++type)
    {
        ZvalidateParamValueText(type, text, message);
        ZappendDefaultValue(type, text, defaults);
    }
    ZparsePrefixedByteListText(text);
    ZreadUInt64Text(text);

    // The records, from the document element and from each of its children.
    const auto document = ZXMLReader::ZparseBytes(data, size, "protocol description").document;
    if (document == nullptr)
        return {};

    for (const auto* element : documentAndChildren(*document))
    {
        for (const auto& broken : { protocolRoundTrip<ZGenericValueTable>("value table", *element),
                                    protocolRoundTrip<ZGenericStringToValueTable>("string table", *element),
                                    protocolRoundTrip<ZGenericProcessProxy>("process proxy", *element),
                                    protocolRoundTrip<ZGenericFieldProxy>("field proxy", *element),
                                    protocolRoundTrip<ZGenericOutMessage>("out message", *element),
                                    protocolRoundTrip<ZGenericParamIDDefinition>("parameter definition", *element,
                                                                                 juce::String("KEY_PARAM_ID")) })
            if (! broken.empty())
                return broken;
    }
    return {};
}

//==============================================================================
template <typename Identity>
std::string writtenIdentity(Identity& identity)
{
    juce::MemoryOutputStream stream;
    identity.ZwriteXML(stream);
    return stream.toString().toStdString();
}

/** Loads the element, writes it, reads the written bytes back and writes again: the same bytes. */
template <typename Identity>
std::string identityRoundTrip(const char* what, const juce::XmlElement& element, Identity& identity)
{
    identity.ZloadXML(element);
    identity.ZupdateParamKey();
    identity.ZupdateAddress();
    const auto first = writtenIdentity(identity);
    const auto reread = ZXMLReader::ZparseBytes(first.data(), first.size(), what).document;
    if (reread == nullptr)
        return std::string("a written ") + what + " did not parse";
    Identity again;
    again.ZloadXML(*reread);
    return difference(what, first, writtenIdentity(again));
}

std::string runParameters(const std::uint8_t* data, std::size_t size)
{
    // The bytes as a reply and as a raw text of an identity of every string format.
    ZDSP3rdPartyParameterID raw;
    const auto text = ZtextFromUTF8Bytes(data, (int) std::min<std::size_t>(size, 2048));
    for (int format = 0; format <= 5; ++format)
    {
        bool changed = false;
        raw.ZsetStringFormat(format, changed);
        juce::MemoryBlock bytes;
        juce::StringArray tokens;
        raw.ZconvertRawText(text, bytes, tokens, true);
    }

    const auto document = ZXMLReader::ZparseBytes(data, size, "parameter identities").document;
    if (document == nullptr)
        return {};

    for (const auto* element : documentAndChildren(*document))
    {
        ZDSPGenericParameterID generic;
        if (auto broken = identityRoundTrip("generic identity", *element, generic); ! broken.empty())
            return broken;

        ZDSP3rdPartyParameterID thirdParty;
        if (auto broken = identityRoundTrip("3rd-party identity", *element, thirdParty); ! broken.empty())
            return broken;

        // What the program builds, it accepts; replies are read only inside their bytes.
        juce::MemoryBlock message;
        if (thirdParty.ZbuildWriteMessage(message, (juce::int32) size) && thirdParty.ZgetCheckSum() != 0
            && ! thirdParty.ZverifyChecksum(message))
            return "a built write message fails its own checksum";
        juce::int32 value = 0;
        thirdParty.ZreadValueFromReply(data, (int) std::min<std::size_t>(size, 4096), value);
        thirdParty.ZreadValueFromReply(thirdParty.ZgetReadResultBytes(), value);
    }
    return {};
}

/** One control element (the document or one of its first children) read into a control and
    written; the written bytes read back and written again must give the same bytes. The check
    starts from the first save: a sizable component's colour that is present but empty is not
    written and reads back as its default, so an input's empty colours settle there. */
std::string controlRoundTrip(const juce::XmlElement& element)
{
    const auto saved = [](const juce::XmlElement& source, std::string& text)
    {
        auto control = make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        if (control == nullptr || ! control->ZloadXML(source))
            return false;
        text = written(*control);
        return true;
    };
    const auto reread = [](const std::string& text)
    { return ZXMLReader::ZparseBytes(text.data(), text.size(), "control").document; };

    std::string first, second, third;
    if (! saved(element, first))
        return {};
    const auto firstElement = reread(first);
    if (firstElement == nullptr || ! saved(*firstElement, second))
        return "a written control did not load: " + first;
    const auto secondElement = reread(second);
    if (secondElement == nullptr || ! saved(*secondElement, third))
        return "a written control did not load: " + second;
    return difference("control", second, third);
}

/** Control elements of panel files. */
std::string runControls(const std::uint8_t* data, std::size_t size)
{
    std::string broken;
    if (const auto document = ZXMLReader::ZparseBytes(data, size, "control").document)
        for (const auto* element : documentAndChildren(*document))
            if (broken = controlRoundTrip(*element); ! broken.empty())
                break;

    // Every control has left its proxies by now; the next input starts without any.
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    return broken;
}

std::string seedControls()
{
    // Controls of every kind, as the control's own writer makes them.
    const char* const elements[] {
        "<COMPONENT MAX=\"100\" MIN=\"-2147483648\" STEP=\"5\" VALUE=\"3\" CTRL_DESC=\"Gain &amp; &lt;trim&gt;\""
        " NET_DELAY=\"500\" SHOW_UNIT=\"FALSE\"><DSP_CONTROL MN=\"GAIN___0\" MID=\"3\" DEVICE_PHYSICAL_ID=\"70\" "
        "MT=\"0\""
        " C=\"1\" A=\"255\" P=\"0\"/></COMPONENT>",
        "<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"11 -22 33\" ALL_DSP_TYPE=\"0 1\"><DSP_CONTROL "
        "MN=\"CPU____0\""
        " MID=\"1\" MT=\"0\" C=\"255\" A=\"255\" P=\"2\"/></COMPONENT>",
        "<COMPONENT 3RD_PARTY=\"TRUE\" MIN=\"0\" MAX=\"100\"><THIRD_PARTY_CONTROL DSP_MIN=\"-50\" DSP_MAX=\"50\"/>"
        "<3RD_PARTY_CONTROL DSP_MIN=\"0\" DSP_MAX=\"0\"/></COMPONENT>",
        "<COMPONENT GENERIC=\"TRUE\" CTRL_DESC=\"Level\"><GENERIC_CONTROL IP=\"10.77.0.2\"><KEY_ATTR T=\"4\" V=\"7\"/>"
        "</GENERIC_CONTROL></COMPONENT>",
        "<COMPONENT KELBRANDOR=\"TRUE\"><KELBRANDOR_CONTROL MN=\"AW\" MOD=\"Tone\" CTL_NAME=\"Bass\" "
        "OFFSET=\"2\"/></COMPONENT>",
        "<COMPONENT GRAPH_TYPE=\"100\" DEVICE_PERM_ID=\"42\" GRAPH_MODULE_DEF_NAME=\"SPK\"><GRAPH_CONTROL "
        "GRAPH_TYPE=\"3\""
        " GRAPH_MODULE_ID=\"9\" GRAPH_FREQ_PARAM_ID=\"4\"/></COMPONENT>",
        "<COMPONENT MOD_DEF_NAME=\"GAIN___0\" MOD_ID=\"4\" MOD_TYPE=\"0\" CHNL_ID=\"255\" AUX_ID=\"255\" "
        "PARAM_ID=\"1\"/>",
    };

    std::string text = "<PANEL>";
    for (const char* source : elements)
    {
        auto control = make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        control->ZloadXML(*parse(source));
        text += written(*control);
    }
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    return text + "\n</PANEL>\n";
}

using Target = std::function<std::string(const std::uint8_t*, std::size_t)>;

const std::map<std::string, Target>& targets()
{
    static const std::map<std::string, Target> table {
        { "project", runProject },
        { "library", runLibrary },
        { "settings", runSettings },
        { "identity", runIdentity },
        { "header", runHeader },
        { "attributes", runAttributes },
        { "zip", runZip },
        { "fir", runFIR },
        { "address", runAddress },
        { "xml", runXML },
        { "protocol", runProtocol },
        { "records", runRecords },
        { "parameters", runParameters },
        { "presets", runPresets },
        { "firmware", [](const std::uint8_t* d, std::size_t n) { return ZrunFirmwareTarget(d, n, scratchFolder()); } },
        { "package", [](const std::uint8_t* d, std::size_t n) { return ZrunPackageTarget(d, n, scratchFolder()); } },
        { "recovery", [](const std::uint8_t* d, std::size_t n) { return ZrunRecoveryTarget(d, n, scratchFolder()); } },
        { "firmwarelist",
          [](const std::uint8_t* d, std::size_t n) { return ZrunFirmwareListTarget(d, n, scratchFolder()); } },
        { "templatelist",
          [](const std::uint8_t* d, std::size_t n) { return ZrunTemplateListTarget(d, n, scratchFolder()); } },
        { "luadriver", runLuaDriver },
        { "codec", ZrunCodecTarget },
        { "luascript", ZrunLuaScriptTarget },
        { "luadriverscript", ZrunLuaDriverScriptTarget },
        { "schematic", runSchematic },
        { "awlist", runAWList },
        { "tolvenframe", ZrunTolvenFrameTarget },
        { "tolvenservice", ZrunTolvenServiceTarget },
        { "tolvenreplies", ZrunTolvenReplyTarget },
        { "dantestatus", ZrunDanteStatusTarget },
        { "dantenetwork", ZrunDanteNetworkTarget },
        { "controls", runControls },
        { "panels", ZrunPanelTarget },
        { "panelpages", ZrunPanelPageTarget },
        { "udpframing", ZrunUDPFramingTarget },
        { "quarvineframe", ZrunQuarvineFrameTarget },
        { "quarvineservice", ZrunQuarvineServiceTarget },
        { "quarvinedsp", ZrunQuarvineDSPTarget },
        { "quarvinedesign", ZrunQuarvineDesignTarget },
        { "genericframing", ZrunGenericFramingTarget },
        { "httpreply", ZrunHTTPReplyTarget },
        { "versionfile", ZrunVersionFileTarget },
        { "kelbrandor", ZrunKelbrandorTarget },
        { "devicelist", ZrunDeviceListTarget },
        { "luaappparameters", ZrunLuaAppParameterTarget },
        { "legacyzp", ZrunLegacyDecodingTarget },
        { "ip232reply", ZrunIP232ReplyTarget },
        { "thirdpartyreply", ZrunThirdPartyReplyTarget },
        { "serialline", ZrunSerialLineTarget },
        { "tcpframing", ZrunTCPFramingTarget },
        { "tolvencontrol",
          [](const std::uint8_t* d, std::size_t n) { return ZrunTolvenControlTarget(d, n, scratchFolder()); } },
        { "paneldesigns",
          [](const std::uint8_t* d, std::size_t n) { return ZrunPanelDesignTarget(d, n, scratchFolder()); } },
        { "scriptfile",
          [](const std::uint8_t* d, std::size_t n) { return ZrunScriptFileTarget(d, n, scratchFolder()); } },
    };
    return table;
}

//==============================================================================
void writeSeed(const juce::File& folder, const juce::String& name, const void* data, std::size_t size)
{
    folder.getChildFile(name).replaceWithData(data, size);
}

void writeSeed(const juce::File& folder, const juce::String& name, const std::string& bytes)
{
    writeSeed(folder, name, bytes.data(), bytes.size());
}

std::string seedRecords()
{
    // One of each record as the writers make them, inside one root as a description file holds them.
    const char* const records[] {
        "<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"1\"><ENTRY DSP=\"0\" UI=\"0\" DS=\"-0.5 dB\"/>"
        "<ENTRY DSP=\"1\" UI=\"1\" DS=\"A&amp;B\"/></VALUE_TABLE>",
        "<STRING_TO_INT_TABLE TABLE_ID=\"2\"><ENTRY DSP_STR=\"ON\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>",
        "<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"2 -1 4\" VALUE_FIELD=\"3\" VALUE_BIT_MASK=\"0F\"><HARDCODE_PARAM_ID "
        "PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\"/></PROCESS_PROXY>",
        "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"1 2 300\"/></FIELD_PROXY>",
        "<OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"/>",
        "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" NAME=\"Gain\" DEFAULT=\"-3\"/>",
    };
    std::string text = "<GENERIC_PROTOCOL>";
    for (const char* record : records)
        text += record;
    return text + "\n</GENERIC_PROTOCOL>\n";
}

std::string seedParameters()
{
    // A generic and a 3rd-party identity as their writers make them, with texts XML must escape.
    ZDSPGenericParameterID generic;
    bool changed = false;
    generic.ZsetIPAddress("10.77.0.2");
    generic.ZsetProtocol(3, changed);
    generic.ZsetDSPMax(100, changed);
    generic.ZsetDecimal(1, changed);
    generic.ZsetDSPUnit("dB \"&<", changed);
    const juce::uint8 bytes[] { 0x0a, 0x1b, 0xff };
    generic.ZaddKeyBinaryValue(bytes, 3);
    generic.ZaddTextValue("Gain & <Mute>");
    generic.ZaddKeyInt16Value(-3);
    generic.ZaddKeyDoubleValue(0.25);
    generic.ZgetDeviceAttributes().ZaddStringValue("model");

    ZDSP3rdPartyParameterID thirdParty;
    thirdParty.ZsetIPAddress("10.77.0.2");
    thirdParty.ZsetPort(23);
    thirdParty.ZsetReadEnable(true, changed);
    thirdParty.ZsetStringFormat(1, changed);
    thirdParty.ZsetValueFormat(3, changed);
    thirdParty.ZsetStartType(1, changed);
    thirdParty.ZsetStartRaw(0x02, changed);
    thirdParty.ZsetEndType(4, changed);
    thirdParty.ZsetEndRaw(0x03, changed);
    thirdParty.ZsetCheckSum(1, changed);
    thirdParty.ZsetCheckSumStart(2, changed);
    thirdParty.ZsetWriteRaw("00 10 00 00", changed);
    thirdParty.ZsetWriteValueStart(4, changed);
    thirdParty.ZsetReadRaw("00 11", changed);
    thirdParty.ZsetReadResultRaw("00 11 00 00", changed);
    thirdParty.ZsetReadResultValueStart(4, changed);
    return "<IDENTITIES>" + writtenIdentity(generic) + writtenIdentity(thirdParty) + "\n</IDENTITIES>\n";
}

/** Control blocks whose saved attributes and values the project and schematic readers reach: the
    control IO blocks with ranges of their own, the network blocks with their settings. */
std::vector<std::unique_ptr<ZCTLCompilableComponent>> seedControlBlocks(ZBaseObject* parent)
{
    std::vector<std::unique_ptr<ZCTLCompilableComponent>> blocks;
    double top = 100.5;
    for (const int id :
         { ZCTLIOModuleComponent::logicIOId, ZCTLIOModuleComponent::numericIOId, ZCTLIOModuleComponent::binaryIOId })
    {
        auto block = make<ZCTLIOModuleComponent>(id, parent);
        if (block == nullptr)
            continue;
        block->ZsetUIRange(top, -0.25, 0.5);
        block->ZsetDSPRange(1000 + id % 10, -7);
        top *= 3.0;
        blocks.push_back(std::move(block));
    }

    // The network blocks keep their settings in their current values.
    CatalogueScope catalogue;
    const std::pair<int, std::vector<std::pair<int, juce::var>>> network[] = {
        { 800003, { { 1, 1500 } } },
        { 800005, { { 1, "10.77.0.2" }, { 2, 5000 }, { 3, 5001 } } },
        { 800007, { { 2, "10.77.0.2" }, { 3, 5002 }, { 4, 5003 } } },
        { 800002, { { 2, 6000 }, { 3, 1 }, { 4, 2 } } },
        { 800004, { { 4, "10.77.0.2" }, { 5, 6001 }, { 6, 0 } } },
    };
    for (const auto& [id, settings] : network)
    {
        auto block = make<ZCTLCompilableComponent>(id, parent);
        if (block == nullptr)
            continue;
        block->zreGenerateCurrentValueList(true, false, 0);
        for (const auto& [parameter, value] : settings)
            block->ZsetModuleLevelValue((juce::uint8) parameter, value);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::string seedProject()
{
    const auto& ids = ZensureTestClasses();
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Site & \"Hall\" <1>");
    for (int preset = 0; preset < 4; ++preset)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) preset, "Preset " + juce::String(preset + 1), preset % 2 == 0);
    auto* schedule = project->ZgetScheduleContainer();
    schedule->ZadoptChild(ZBaseObject::ZcreateObject(ZProjectScheduleComponent::definitionId, schedule));

    auto panel = make<TestPanel>(ids.panel, project.get());
    panel->ZsetName("Panel");
    auto* first = addModule(*panel, "In");
    auto* second = addModule(*panel, "Out");
    if (first != nullptr && second != nullptr)
        connect(*first, 0, *second, 1);
    for (int block = 0; block < 3; ++block)
    {
        auto child = make<TestBlock>(ids.block, panel.get());
        child->ZsetName("Block " + juce::String(block) + " & <friends>");
        panel->ZaddChild(child.release());
    }
    project->ZaddChild(panel.release());

    if (auto* control = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic()))
        for (auto& block : seedControlBlocks(control))
            control->ZaddChild(block.release());

    // A wall panel device: passwords, logo name and bytes, a driver list with a duplicate, a page.
    if (auto wall = make<ZZwallDevice>(ZZwallDevice::definitionId, project.get()))
    {
        wall->ZsetName("Wall & <1>");
        wall->ZsetPropertyValue(ZZwallDevice::passwordRow, "1234");
        wall->ZsetPropertyValue(ZZwallDevice::controlPasswordRow, "0007");
        wall->ZsetLogo("Crest \"A\"");
        wall->ZsetLogoData(juce::MemoryBlock("\x89PNG\r\n\x1a\n logo", 13));
        wall->ZsetInstalledDrivers({ 4500001, 4500001, 4500002 });
        auto page = make<ZWallPanelContainer>(ZZwallDevice::panelDefinitionId, wall.get());
        if (auto key = make<ZControlZWallControlComponent>(ZControlZWallControlComponent::definitionId, page.get()))
        {
            key->ZsetWallLabel("Item 1");
            key->ZsetControllerID(3);
            page->ZaddChild(key.release());
        }
        wall->ZaddChild(page.release());
        project->ZaddChild(wall.release());
    }

    // The Quarvine panel devices: a touch device with two pages (one with a password), a PC device
    // and a mini device with the keys of its model's template.
    CatalogueScope catalogue;
    for (const int model : { 700104, 700100, 700110 })
        if (auto device = make<ZQuarvinePanelDevice>(model, project.get()))
        {
            device->ZsetName("Panel " + juce::String(model) + " & <friends>");
            device->ZcreateDefaultChild();
            if (model == 700104)
                if (auto page = make<ZControlPanelContainer>(device->ZgetMember().panelDefinitionId, device.get()))
                {
                    page->ZsetName("Page \"2\"");
                    page->ZsetPropertyValue(70, "1234");
                    device->ZaddChild(page.release());
                }
            if (auto* mini = dynamic_cast<ZControlPanelContainer*>(device->ZgetChildAt(0));
                model == 700110 && mini != nullptr)
                if (auto dial = make<ZControlBaseComponent>(113001, mini))
                {
                    auto element =
                        parse("<COMPONENT DEF_ID=\"113001\" CONTROLLER_ID=\"7\" MINI_LABEL=\"Vol &amp; 1\"/>");
                    dial->ZloadXML(*element);
                    mini->ZaddChild(dial.release());
                }
            project->ZaddChild(device.release());
        }

    // A Tolven DSP device with options, touch panels, its control device and CAN controller.
    if (auto tolven = make<ZTolvenDSPDevice>(701008, project.get()))
    {
        const auto element = parse("<TOLVEN_DSP_DEVICE DEF_ID=\"701008\" NAME=\"Rack &amp; 1\" WEB_OPTION=\"TRUE\""
                                   " SCHEDULE_OPTION=\"TRUE\" ZTOUCH_ID=\"3 7 12\">"
                                   "<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" NAME=\"Built-in\"/>"
                                   "<CAN_CONTROLLER DEF_ID=\"130025\" NAME=\"CAN\"/></TOLVEN_DSP_DEVICE>");
        if (element != nullptr && tolven->ZloadXML(*element) && tolven->ZcreateDefaultChild() != nullptr)
            project->ZaddChild(tolven.release());
    }

    // A Kelbrandor DSP device with its schematic and its web server holding a second page.
    if (auto kelbrandor = make<ZKelbrandorDSPDevice>(701500, project.get());
        kelbrandor != nullptr && kelbrandor->ZcreateDefaultChild() != nullptr)
    {
        kelbrandor->ZsetName("Bar & <K8>");
        if (auto* webServer = kelbrandor->ZgetWebServerContainer())
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(webServer->ZcreateDefaultChild()))
                page->ZsetName("Main \"Hall\"");
        project->ZaddChild(kelbrandor.release());
    }

    // A site master with its three containers: a second web page with a password, a scheduled event
    // and a 3rd-party control element.
    if (auto master = make<ZQuarvineSMDevice>(700070, project.get());
        master != nullptr && master->ZcreateDefaultChild())
    {
        master->ZsetName("Site & <master>");
        if (auto* webServer = master->ZgetWebServerContainer())
            if (auto page = make<ZControlPanelContainer>(130015, webServer))
            {
                page->ZsetName("Main \"Hall\"");
                page->ZsetPropertyValue(70, "a<b&c");
                webServer->ZaddChild(page.release());
            }
        if (auto* schedule = master->ZgetScheduleContainer())
            schedule->ZadoptChild(ZBaseObject::ZcreateObject(ZProjectScheduleComponent::definitionId, schedule));
        if (auto* list = master->ZgetThirdPartyControlContainer())
            if (auto element =
                    make<ZProjectThirdPartyControlComponent>(ZProjectThirdPartyControlComponent::definitionId, list))
            {
                element->ZsetName("Volume & <1>");
                element->ZgetParameter().ZsetDevicePermID(12);
                list->ZaddChild(element.release());
            }
        project->ZaddChild(master.release());
    }

    // A console of each role: processor, site manager, touch, mini, PC and Tolven control pages, and
    // the compile type without a role of its own; one mapped by address, one by a saved id.
    for (const int model : { 200000, 200001, 200002, 200003, 200004, 200005, 200006 })
        if (auto console = make<ZQuarConsoleDevice>(model, project.get()))
        {
            console->ZsetName("Console " + juce::String(model) + " & <desk>");
            console->ZreConstructIOPointsFromDefinition();
            console->ZcreateDefaultChild();
            if (model == 200002)
                console->ZsetMappedControlIP("10.77.0.2");
            project->ZaddChild(console.release());
        }
    if (auto saved = make<ZQuarConsoleDevice>(200004, project.get()))
    {
        const auto element = parse("<QUARCONSOLE_DEVICE DEF_ID=\"200004\" NAME=\"Saved\" MAPPED_DEVICE_ID=\"-3\">"
                                   "<PC_PANEL DEF_ID=\"130007\" NAME=\"Page &amp; 1\"/></QUARCONSOLE_DEVICE>");
        if (element != nullptr && saved->ZloadXML(*element))
            project->ZaddChild(saved.release());
    }

    const auto file = scratchFolder().getChildFile("seed.pjxml");
    project->ZsaveProjectXML(file);
    return fileBytes(file);
}

std::string seedSchematic()
{
    CatalogueScope catalogue;
    auto schematic = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    const auto element = juce::parseXML(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1" NUM_DSP_CORE="2" Phatom="12.5">
<HW_COMP><COMPONENT DEF_ID="65528" COMP_ID="2" NAME="Hardware" NUM_IN="2"></COMPONENT></HW_COMP>
<CPU_COMP><COMPONENT DEF_ID="65530" COMP_ID="1" NAME="CPU" NUM_IN="2"></COMPONENT></CPU_COMP></SCHEMATIC>)");
    if (element == nullptr || ! schematic->ZloadXML(*element))
        return {};
    schematic->ZsetDeviceResources(1800, { 43520, 43520, 28000, 28000, 0, 0, 8388608 }, 256, 128, { 0, 1, 2 });
    ZConnectivityComponent* previous = nullptr;
    for (const int type : { 5, 21, 10, 8 })
    {
        auto module = make<ZDSPCompilableComponent>(type, schematic.get());
        if (module == nullptr)
            continue;
        module->ZsetName("Module & <" + juce::String(type) + ">");
        module->ZsetInputChannelCount(2);
        module->ZreConstructIOPointsFromDefinition();
        module->ZsetPresetValue(3, (juce::uint8) type, 0, 0, 0, -600);
        auto* added = schematic->ZadoptChild(std::move(module));
        if (previous != nullptr)
            connect(*previous, 0, *added, 0);
        previous = added;
    }
    for (auto& block : seedControlBlocks(schematic.get()))
        schematic->ZadoptChild(std::move(block));
    const auto file = scratchFolder().getChildFile("seed_Schematic.xml");
    schematic->ZsaveSchematicXML(file, true);
    return fileBytes(file);
}

std::string seedAttributes()
{
    ZAttributeValueList list;
    list.ZaddInt32Value(-42);
    list.ZaddUInt64Value(18446744073709551615ull);
    list.ZaddDoubleValue(0.1);
    list.ZaddFloatValue(-2.5f);
    list.ZaddBoolValue(true);
    list.ZaddStringValue("Name & \"quoted\" <x>");
    const std::uint8_t bytes[] = { 0, 1, 0xFE, 0xFF };
    list.ZaddBinaryValue(bytes, 4);
    return writtenList(list);
}

/** A driver document saved by the program, offered to each of the three readers, and an official list. */
std::vector<std::pair<juce::String, std::string>> seedLuaDrivers()
{
    auto document = make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
    document->ZsetDriverID(4000001);
    document->ZsetScriptText("local s = \"<&>\"\nreturn s\n");
    int index = 0;
    document->ZaddParameter(index)->ZsetType(1);
    document->ZaddParameter(index);
    // A page of the driver, which Dante devices of the driver take as their panel.
    if (auto page = make<ZControlPanelLuaContainer>(130027, document.get()))
    {
        page->ZsetName("Driver <page>");
        document->ZaddChild(page.release());
    }
    const auto file = scratchFolder().getChildFile("seed_driver.xml");
    document->ZsaveDriverXML(file);
    const auto driverFile = fileBytes(file);

    juce::MemoryOutputStream definition;
    document->ZgetDriverDefinition().ZwriteXMLAttribute(definition);
    const auto list = "<?xml version=\"1.0\"?>\n<ZANVOR>\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"2\">"
                    + definition.toString().toStdString() + "\n</LUA_DRIVER_LIST>\n</ZANVOR>\n";

    std::vector<std::pair<juce::String, std::string>> seeds;
    for (char reader = 0; reader < 3; ++reader)
        seeds.emplace_back("driver_" + juce::String((int) reader), std::string(1, reader) + driverFile);
    seeds.emplace_back("list", std::string(1, '\1') + list);
    return seeds;
}

/** What a Tolven device sends as its project backup: a ZIP whose one entry carries a name that
    would leave any folder it were unpacked into. */
std::string seedDeviceZip()
{
    const juce::String project = "<PROJECT NAME=\"Hall\"/>";
    juce::MemoryBlock archive;
    if (! ZUtility::ZzipDataAsEntry(project.toRawUTF8(), project.getNumBytesAsUTF8(), "../evil", archive))
        return {};
    return std::string(static_cast<const char*>(archive.getData()), archive.getSize());
}

/** A design as a device holds it: the schematic of an embedded device template. */
std::string seedDeviceSchematic()
{
    int size = 0;
    const char* data = ZgetNamedResource("Q1600_Schematic_xml", size);
    return data != nullptr ? std::string(data, (size_t) size) : std::string();
}

/** A design as a Tolven DSP device exports it for another device to import: its schematic with
    the network audio, network GPIO and preset-trigger card modules, and the processor's embedded
    control device after the schematic. */
std::string seedExportedDesign()
{
    CatalogueScope catalogue;
    auto device = make<ZTolvenDSPDevice>(700700);
    const auto file = scratchFolder().getChildFile("Exported_Schematic.xml");
    if (device == nullptr || device->ZcreateDefaultChild() == nullptr || ! device->ZexportSchematic(file))
        return {};
    auto text = fileBytes(file);
    const auto end = text.rfind("</");
    if (end == std::string::npos)
        return {};
    return text.substr(0, end) + "<TOLVEN_CONTROL_DEVICE DEF_ID=\"701012\" NAME=\"Built-in &amp; 1\"/>\n"
        + text.substr(end);
}

std::string seedZip()
{
    const auto source = scratchFolder().getChildFile("a.txt");
    source.replaceWithText("hello hello hello\n");
    const auto zip = scratchFolder().getChildFile("seed.zip");
    zip.deleteFile();
    ZzipOneFile(zip, source);
    return fileBytes(zip);
}

void writeResourceSeeds(const juce::File& folder, bool withKindByte)
{
    for (const auto& [name, bytes] : ZembeddedXMLFiles())
    {
        if (withKindByte)
            for (char kind = 0; kind < 9; ++kind)
                writeSeed(folder, name + "_" + juce::String((int) kind), std::string(1, kind) + bytes);
        else
            writeSeed(folder, name, bytes);
    }
}
} // namespace

//==============================================================================
const std::vector<std::string>& ZtargetNames()
{
    static const std::vector<std::string> names { "xml",
                                                  "project",
                                                  "library",
                                                  "settings",
                                                  "identity",
                                                  "header",
                                                  "attributes",
                                                  "zip",
                                                  "fir",
                                                  "address",
                                                  "protocol",
                                                  "records",
                                                  "parameters",
                                                  "presets",
                                                  "firmware",
                                                  "package",
                                                  "recovery",
                                                  "luadriver",
                                                  "codec",
                                                  "luascript",
                                                  "schematic",
                                                  "awlist",
                                                  "tolvenframe",
                                                  "controls",
                                                  "panels",
                                                  "udpframing",
                                                  "dantestatus",
                                                  "dantenetwork",
                                                  "quarvineframe",
                                                  "tolvenservice",
                                                  "tolvenreplies",
                                                  "quarvineservice",
                                                  "quarvinedsp",
                                                  "quarvinedesign",
                                                  "panelpages",
                                                  "genericframing",
                                                  "luadriverscript",
                                                  "httpreply",
                                                  "versionfile",
                                                  "kelbrandor",
                                                  "devicelist",
                                                  "luaappparameters",
                                                  "legacyzp",
                                                  "ip232reply",
                                                  "thirdpartyreply",
                                                  "serialline",
                                                  "tcpframing",
                                                  "tolvencontrol",
                                                  "paneldesigns",
                                                  "firmwarelist",
                                                  "templatelist",
                                                  "scriptfile" };
    return names;
}

std::string ZrunTarget(const std::string& target, const std::uint8_t* data, std::size_t size)
{
    const auto found = targets().find(target);
    return found != targets().end() ? found->second(data, size) : "no target " + target;
}

void ZwriteSeeds(const std::string& target, const juce::File& folder)
{
    folder.createDirectory();
    auto& settings = ZSystemSettings::Zget();
    if (target == "project" || target == "xml" || target == "header")
        writeSeed(folder, "project.pjxml", seedProject());
    if (target == "settings" || target == "xml" || target == "header")
    {
        settings.ZinitDefaults();
        writeSeed(folder, "Settings.xml", savedSettings());
    }
    if (target == "identity" || target == "xml")
    {
        settings.ZloadSystemDevice(ZQuarvineDeviceID::Ptr(new ZQuarvineDeviceID()), "00-00-00-00-00-65", "10.77.0.1", {});
        writeSeed(folder, "SystemDevice.xml", savedIdentity());
        settings.ZreleaseOwnDeviceID();
        settings.ZinitDefaults();
    }
    if (target == "library")
        writeResourceSeeds(folder, true);
    if (target == "xml" || target == "header")
        writeResourceSeeds(folder, false);
    if (target == "attributes")
        writeSeed(folder, "attributes.xml", seedAttributes());
    if (target == "schematic" || target == "xml")
        writeSeed(folder, "Schematic.xml", seedSchematic());
    if (target == "schematic")
    {
        writeSeed(folder, "DeviceSchematic.xml", seedDeviceSchematic());
        writeSeed(folder, "ExportedDesign.xml", seedExportedDesign());
    }
    if (target == "awlist")
        writeSeed(folder, "modules.json",
                  std::string(R"([{"mod_name":"Scaler1","classID":"0xBEEF0813","ctrlList":[{"ctrl_name":"gain","size":"0x4"}]},)"
                              R"({"mod_name":"Tone1","classID":"BEEF0809","ctrlList":[{"ctrl_name":"lowGain","size":"8"}]},)"
                              R"({"mod_name":"Meter1","classID":"0x086B","ctrlList":[{"ctrl_name":"value","size":"0x2"}]}])"));
    if (target == "presets")
    {
        auto preset = make<ZModulePreset>(230000);
        preset->ZsetPresetID(1000);
        for (int i = 0; i < 160; ++i)
            preset->ZsetValueByParts((juce::uint8) (i % 3), (juce::uint8) (i % 5), (juce::uint8) (i % 7), (juce::uint8) i,
                                     i % 4 == 0 ? juce::var(i * 0.25) : (i % 4 == 1 ? juce::var("t<" + juce::String(i)) : juce::var(i)));
        writeSeed(folder, "preset.xml", written(*preset));
        auto list = make<ZDSP3rdPartyControlList>(230003);
        ZUniqueName names;
        int count = 0;
        for (int i = 0; i < 40; ++i)
            list->ZsetConfig(i * 101 + 5, "Control & " + juce::String(i), names, count);
        writeSeed(folder, "list.xml", written(*list));
    }
    if (target == "luadriver")
        for (const auto& [name, bytes] : seedLuaDrivers())
            writeSeed(folder, name, bytes);
    if (target == "zip")
    {
        writeSeed(folder, "seed.zip", seedZip());
        writeSeed(folder, "ProjectFileBackup.zip", seedDeviceZip());
    }
    if (target == "fir")
        writeSeed(folder, "taps.txt", std::string("0.5, -0.25\n1e-3 -7.5E+2\r\n+.125,3\n"));
    if (target == "protocol")
    {
        std::vector<std::string> sources { ZProtocolTest::richDescriptionXML() };
        for (int frameType = 0; frameType <= 6; ++frameType)
            sources.push_back(ZProtocolTest::frameTypeDescriptionXML(frameType));
        for (size_t i = 0; i < sources.size(); ++i)
            writeSeed(folder, "description" + juce::String((int) i) + ".xml",
                      ZProtocolTest::savedDefinition(*ZProtocolTest::loaded<ZGenericProtocolDescription>(sources[i])));
    }
    if (target == "records")
        writeSeed(folder, "records.xml", seedRecords());
    if (target == "controls" || target == "xml")
        writeSeed(folder, "controls.xml", seedControls());
    if (target == "parameters")
        writeSeed(folder, "parameters.xml", seedParameters());
    if (target == "address")
        for (const char* text : { "10.77.0.1", "255.255.255.0", "00-00-00-00-00-65", "00:1B:2C:3D:4E:5F" })
            writeSeed(folder, juce::String(text).replaceCharacter(':', '_'), std::string(text));
    ZwriteFirmwareSeeds(target, folder);
    ZwriteUpdateListSeeds(target, folder);
    if (target == "codec")
        ZwriteCodecSeeds(folder);
    if (target == "luascript")
        ZwriteLuaScriptSeeds(folder);
    if (target == "luadriverscript")
        ZwriteLuaDriverScriptSeeds(folder);
    if (target == "tolvenframe")
        ZwriteTolvenFrameSeeds(folder);
    if (target == "tolvenservice")
        ZwriteTolvenServiceSeeds(folder);
    if (target == "tolvenreplies")
        ZwriteTolvenReplySeeds(folder);
    if (target == "panels")
        ZwritePanelSeeds(folder);
    if (target == "panelpages")
        ZwritePanelPageSeeds(folder);
    if (target == "udpframing")
        ZwriteUDPFramingSeeds(folder);
    if (target == "dantestatus")
        ZwriteDanteStatusSeeds(folder);
    if (target == "dantenetwork")
        ZwriteDanteNetworkSeeds(folder);
    if (target == "quarvineframe")
        ZwriteQuarvineFrameSeeds(folder);
    if (target == "devicelist")
        ZwriteDeviceListSeeds(folder);
    if (target == "luaappparameters")
        ZwriteLuaAppParameterSeeds(folder);
    if (target == "quarvineservice")
        ZwriteQuarvineServiceSeeds(folder);
    if (target == "quarvinedsp")
        ZwriteQuarvineDSPSeeds(folder);
    if (target == "quarvinedesign")
        ZwriteQuarvineDesignSeeds(folder);
    if (target == "genericframing")
        ZwriteGenericFramingSeeds(folder);
    if (target == "httpreply")
        ZwriteHTTPReplySeeds(folder);
    if (target == "versionfile")
        ZwriteVersionFileSeeds(folder);
    if (target == "kelbrandor")
        ZwriteKelbrandorSeeds(folder);
    if (target == "legacyzp")
        ZwriteLegacyDecodingSeeds(folder);
    if (target == "ip232reply")
        ZwriteIP232ReplySeeds(folder);
    if (target == "thirdpartyreply")
        ZwriteThirdPartyReplySeeds(folder);
    if (target == "serialline")
        ZwriteSerialLineSeeds(folder);
    if (target == "tcpframing")
        ZwriteTCPFramingSeeds(folder);
    if (target == "tolvencontrol")
        ZwriteTolvenControlSeeds(folder);
    if (target == "scriptfile")
        ZwriteScriptFileSeeds(folder);
    if (target == "paneldesigns")
    {
        const CatalogueScope catalogue;
        ZwritePanelDesignSeeds(folder);
    }
}

//==============================================================================
struct ZEnvironment::Parts
{
    ZTempFolder folder;
    ScopedDefinitions definitions;
    ZPanelTest::ScopedTestControlClass controls;
};

ZEnvironment::ZEnvironment() : parts(std::make_unique<Parts>())
{
    ZensureTestClasses();
    defineTestModule(parts->definitions);
    scratch = &parts->folder;
}

ZEnvironment::~ZEnvironment()
{
    if (catalogueLoadedHere)
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    catalogueLoadedHere = false;
    scratch = nullptr;
}
} // namespace ZFuzz
