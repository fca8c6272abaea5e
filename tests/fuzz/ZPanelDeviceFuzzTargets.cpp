#include "ZPanelDeviceFuzzTargets.h"

#include "app/ZXMLReader.h"
#include "devices/ZTolvenControlDevice.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "proxies/ZDSPProxyManager.h"

namespace ZFuzz
{
namespace
{
constexpr int controlModel = 700165;
constexpr int dialDefinitionId = 112000;

/** A device of the class the file's element names (a Lobrate device or a Tolven control device),
    made as the panel setup screens make one: without children, not mapped on load. */
std::unique_ptr<ZTolvenControlDevice> deviceFor(const juce::File& file)
{
    int model = controlModel;
    if (const auto document = ZXMLReader::ZparseFile(file).document)
        if (const auto* element = document->getChildByName("TOLVEN_CONTROL_DEVICE"))
            if (ZBaseObject::ZreadDefinitionID(*element) == ZLobrateControlDevice::definitionId)
                model = ZLobrateControlDevice::definitionId;
    auto device = ZBaseObject::ZcreateObjectAs<ZTolvenControlDevice>(model, nullptr);
    if (device != nullptr)
        device->ZdisableMapOnLoad();
    return device;
}

std::string elementOf(ZTolvenControlDevice& device)
{
    juce::MemoryOutputStream stream;
    device.ZwriteXML(stream, 1, 0, 0);
    return stream.toString().toStdString();
}

std::string check(const juce::File& input, const juce::File& folder)
{
    auto device = deviceFor(input);
    if (device == nullptr)
        return "no device to load into";
    const auto before = elementOf(*device);
    if (! device->ZloadTolvenControlDeviceXML(input))
        return elementOf(*device) != before ? "a refused side file changed the device" : std::string();

    const auto first = folder.getChildFile("first_TolvenControlDevice.xml");
    const auto second = folder.getChildFile("second_TolvenControlDevice.xml");
    const auto thirdFile = folder.getChildFile("third_TolvenControlDevice.xml");
    if (! device->ZsaveTolvenControlDeviceXML(first))
        return "a loaded device could not be saved";

    // The check starts from the first save: fields the input holds in a form the writer does not
    // use settle there.
    auto again = deviceFor(first);
    if (again == nullptr || ! again->ZloadTolvenControlDeviceXML(first))
        return "the device does not load its own side file: " + first.loadFileAsString().toStdString();
    if (! again->ZsaveTolvenControlDeviceXML(second))
        return "a reloaded device could not be saved";
    auto third = deviceFor(second);
    if (third == nullptr || ! third->ZloadTolvenControlDeviceXML(second)
        || ! third->ZsaveTolvenControlDeviceXML(thirdFile))
        return "the second side file does not load and save";
    if (second.loadFileAsString() != thirdFile.loadFileAsString())
        return "the side file changes on a second round trip: " + second.loadFileAsString().toStdString();
    return {};
}
} // namespace

std::string ZrunTolvenControlTarget(const std::uint8_t* data, std::size_t size, const juce::File& folder)
{
    const auto input = folder.getChildFile("input_TolvenControlDevice.xml");
    std::string broken;
    if (input.replaceWithData(data, size))
        broken = check(input, folder);
    else
        broken = "the input could not be written";

    // The pages' controls have left their proxies by now; the next input starts without any.
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    return broken;
}

void ZwriteTolvenControlSeeds(const juce::File& folder)
{
    for (const int model : { controlModel, (int) ZLobrateControlDevice::definitionId })
    {
        auto device = ZBaseObject::ZcreateObjectAs<ZTolvenControlDevice>(model, nullptr);
        if (device == nullptr)
            continue;
        // The device list as a file holds it: any 64-bit ids, hash texts to escape, one missing.
        device->ZloadXML(*ZXMLReader::ZreadXMLText("<TOLVEN_CONTROL_DEVICE DEF_ID=\"" + juce::String(model)
                                                       + "\" DSP_DEVICES=\"-5 78187493520 9223372036854775807\" "
                                                         "DSP_HASH_0=\"a&amp;&quot;b\" DSP_HASH_1=\"\"/>",
                                                   "seed"));
        device->ZcreateDefaultChild();
        device->ZsetName("Lobby & <" + juce::String(model) + ">");
        device->ZsetPropertyValue(ZTolvenControlDevice::passwordRow, "p\"w<&>");
        device->ZsetPropertyValue(ZTolvenControlDevice::loadPasswordRow, "load");
        device->ZsetPropertyValue(ZTolvenControlDevice::accessPasswordRow, "1234");
        device->ZsetPropertyValue(ZTolvenControlDevice::accessTimeoutRow, 300);
        device->ZsetPropertyValue(ZTolvenControlDevice::screenMenuRow, model == controlModel);
        device->ZsetInstalledDrivers({ 4500001, 4500001, 4500002 });

        // A dial bound to a DSP module on the first page, which the device list then names.
        auto pages = device->ZgetChildrenOfType<ZTolvenControlPanelContainer>();
        if (auto dial = ZBaseObject::ZcreateObjectAs<ZControlBaseComponent>(dialDefinitionId, nullptr);
            dial != nullptr && ! pages.isEmpty())
        {
            ZDSPZanvorParameterID identity;
            identity.ZsetModuleName(juce::String("GAIN___0"));
            identity.ZsetModuleID(3);
            identity.ZsetParamID(1);
            identity.ZsetDeviceID(0x1234567890);
            identity.ZsetDSPType(1);
            identity.ZupdateParamKey();
            dial->ZaddDSPParameter(identity);
            pages[0]->ZadoptChild(std::move(dial));
        }

        // The fuzz environment has no catalogue, so the Lobrate's LED panel is made here: one slot.
        if (model == ZLobrateControlDevice::definitionId)
            if (auto ledPanel = ZBaseObject::ZcreateObjectAs<ZTouchLEDPanelContainer>(
                    ZLobrateControlDevice::ledPanelDefinitionId, nullptr))
            {
                ledPanel->ZsetName("LED Panel Config");
                auto led = ZBaseObject::ZcreateObjectAs<ZControlBaseComponent>(113006, nullptr);
                const auto element = ZXMLReader::ZreadXMLText(
                    "<COMPONENT DEF_ID=\"113006\" X=\"60\" Y=\"260\" WIDTH=\"140\" HEIGHT=\"80\" LED_ID=\"2\" "
                    "LED_LABEL=\"Priority &amp; 3\" LED_COLOUR=\"7\"/>",
                    "seed");
                if (led != nullptr && element != nullptr && led->ZloadXML(*element))
                    ledPanel->ZadoptChild(std::move(led));
                device->ZadoptChild(std::move(ledPanel));
            }

        const auto file = folder.getChildFile("TolvenControlDevice_" + juce::String(model) + ".xml");
        device->ZsaveTolvenControlDeviceXML(file);
    }
}
} // namespace ZFuzz
