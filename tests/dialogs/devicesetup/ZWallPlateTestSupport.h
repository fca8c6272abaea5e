#pragma once

#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"

#include <string>
#include <vector>

/** What the wall-plate page tests share: the simulated Tolven device found as a wall plate of a
    model ("FELDI-AMP", "ZWP-IO-USB", "ZWP-IO-BT") with the values it reports, and a page attached
    to it in a desktop window. Message thread. */
namespace ZWallPlateTest
{
/** A simulator command that gives the device the model, no password (or the one given) and the
    values its reads answer. values: JSON members ("\"/CPU/USB/Name\": \"Desk\", ..."). */
inline std::string plateIdentity(const std::string& model, const std::string& values, const std::string& password = "")
{
    return "{\"cmd\": \"set\", \"device\": 0, \"info\": {\"/Dev/Model\": \"" + model + "\", \"/Dev/Password\": \""
        + password + "\"}, \"values\": {" + values + "}}";
}

/** The device network with its Tolven device found as a wall plate of the model. */
struct PlateNetwork
{
    PlateNetwork(const std::string& model, const std::string& values, const std::string& password = "")
        : network({}, { plateIdentity(model, values, password) })
    {
        network.net.catalogue.addNamedModel(juce::String(model), { ZTolvenZWPIODeviceProxy::definitionId, 0, "", "" });
    }

    bool start() { return network.start() && plate() != nullptr; }

    ZTolvenZWPIOPhysicalDevice* plate() const { return dynamic_cast<ZTolvenZWPIOPhysicalDevice*>(network.tolven()); }
    ZTolvenDeviceID* identity() const
    {
        auto* device = plate();
        return device != nullptr && device->ZgetProxy() != nullptr
            ? dynamic_cast<ZTolvenDeviceID*>(device->ZgetProxy()->ZgetDeviceIdentity())
            : nullptr;
    }

    /** The Set or SetStr requests the device received, as segment lists in order. */
    std::vector<std::string> requests(const std::string& word) { return network.tolvenRequests(word); }

    ZDeviceSetupTest::DeviceNetwork network;
};

/** The page attached to the wall plate, in a desktop window. */
template <typename Page>
struct ShownPlatePage
{
    explicit ShownPlatePage(PlateNetwork& plates, int width = 600, int height = 540)
        : window({ 10, 10, width + 20, height })
    {
        page.setSize(width, 10);
        window.place(page);
        page.ZsetDevice(plates.plate());
    }

    ZWindowTest::Window window;
    Page page;
};

/** Waits until the device has answered the page's requests. */
template <typename Page>
bool waitUntilAnswered(Page& page, int timeoutMs = 15000)
{
    return ZpumpMessagesUntil([&] { return ! page.ZisRequestPending(); }, timeoutMs);
}

/** "[[path, value]]": one request of one segment as the simulator lists it. */
inline std::string segment(const std::string& path, const std::string& value)
{
    return "[[\"" + path + "\", \"" + value + "\"]]";
}
} // namespace ZWallPlateTest
