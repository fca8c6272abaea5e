#pragma once

#include "ZTestSupport.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/** A Quarvine device of the device simulators whose Dante part may be on the simulated Dante
    network at the same time: the setting of its Dante interfaces goes through the device's own
    protocol, and the Quarvine simulator decodes the record it receives. Message thread. */
namespace ZQuarvineDanteTest
{
/** The Dante record Quarvine device 0 reports: the primary interface on DHCP, the secondary one
    static. */
inline constexpr const char* danteRecord =
    R"({"cmd": "set", "device": 0, "info": {)"
    R"("dante1": {"ip": "10.77.0.5", "gateway": "10.77.0.1", "subnet": "255.255.255.0", "dhcp": true}, )"
    R"("dante2": {"ip": "10.77.0.6", "gateway": "10.77.0.254", "subnet": "255.255.0.0", "dhcp": false}}})";

/** The Dante part of Quarvine device 0 (its primary address is the one the device's record
    names), with one interface. */
inline constexpr const char* dantePartNetwork = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Quarvine-Dante" INTERFACE_COUNT="1" MODEL_NAME="QD-1" MANUFACTURER="Zanvor" SAMPLING_RATE="48000">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0B-00-05" ADDRESS="10.77.0.5" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DHCP="FALSE" LINK="TRUE" SPEED="1000"/>
    <TX NUMBER="0" NAME="01"/>
    <RX NUMBER="0" NAME="In 1"/>
  </DEVICE>
</DANTE_NETWORK>
)";

inline ZDanteSimulatedNetwork network(bool withDantePart)
{
    ZDanteSimulatedNetwork described;
    if (withDantePart)
    {
        const std::string text(dantePartNetwork);
        EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "dante part", described));
    }
    return described;
}

/** The device simulators and, for its lifetime, the simulated Dante network with or without the
    Quarvine device's Dante part. */
class MakerDevices
{
public:
    explicit MakerDevices(bool withDantePart) : dante(network(withDantePart)), withPart(withDantePart)
    {
        prepared = devices.net.quarvineSim.command(danteRecord) && devices.net.quarvineSim.sync();
    }

    ~MakerDevices()
    {
        container.reset();
        // The Dante processing thread may be inside the Dante manager, which the device network
        // deletes: it ends first.
        if (auto* base = ZDanteBase::ZgetInstanceIfExists())
            base->ZstopDanteProcessing();
    }

    /** Starts the devices and the Dante processing; with the Dante part, waits until the Quarvine
        device carries it with its address. */
    bool start()
    {
        if (! prepared || ! devices.start())
            return false;
        ZDanteBase::ZgetInstance()->ZstartDanteProcessing();
        if (! withPart)
            return quarvine() != nullptr;
        return ZpumpMessagesUntil(
            [&]
            {
                auto* device = quarvine();
                const auto* ip = device != nullptr ? device->ZgetDanteDeviceIp(0) : nullptr;
                return device != nullptr && device->ZhasDanteProxy() && device->ZgetDanteNumInterface() == 1
                    && ip != nullptr && ip[3] == 5 && device->ZgetDanteDeviceName() == "Quarvine-Dante";
            },
            30000);
    }

    ZQuarvinePhysicalDevice* quarvine() const { return dynamic_cast<ZQuarvinePhysicalDevice*>(devices.quarvine()); }

    /** A detail object of the connection view, mapped to the device (the view owns it). */
    ZDanteConnectionDetailDevice* detail(ZPhysicalDevice& physical)
    {
        return container->ZadoptChild(std::make_unique<ZDanteConnectionDetailDevice>(&physical));
    }

    /** The address records the Quarvine device took, decoded: their groups as
        "ip mask gateway dhcp" texts, own address first. */
    std::vector<std::vector<std::string>> networkRecords()
    {
        std::vector<std::vector<std::string>> records;
        for (const auto& line : devices.net.quarvineSim.linesStartingWith("GOT 0 network "))
        {
            const auto parsed = juce::JSON::parse(juce::String(line.substr(std::string("GOT 0 network ").size())));
            std::vector<std::string> groups;
            if (const auto* list = parsed["groups"].getArray())
                for (const auto& group : *list)
                    groups.push_back((group[0].toString() + " " + group[1].toString() + " " + group[2].toString() + " "
                                      + group[3].toString())
                                         .toStdString());
            records.push_back(groups);
        }
        return records;
    }

    ZTestDanteSimulation dante;
    ZDeviceSetupTest::DeviceNetwork devices;
    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();

private:
    bool withPart = false;
    bool prepared = false;
};
} // namespace ZQuarvineDanteTest
