#include "ZDeviceListFuzzTargets.h"

#include "physical/ZDanteDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDeviceListFile.h"

namespace ZFuzz
{
namespace
{
std::string writtenDeviceList(const std::vector<ZDeviceID::Ptr>& identities)
{
    juce::MemoryOutputStream stream;
    ZwriteDeviceList(identities, stream);
    return { static_cast<const char*>(stream.getData()), stream.getDataSize() };
}
} // namespace

std::string ZrunDeviceListTarget(const std::uint8_t* data, std::size_t size)
{
    ZDeviceList list;
    juce::String error;
    if (! ZparseDeviceList(data, size, "devicelist", list, error))
        return {};

    const auto first = writtenDeviceList(list.identities);
    ZDeviceList again;
    if (! ZparseDeviceList(first.data(), first.size(), "devicelist again", again, error))
        return "devicelist: the written list does not read back: " + error.toStdString();
    if (again.hadClearPassword)
        return "devicelist: a clear password was written";
    if (writtenDeviceList(again.identities) != first)
        return "devicelist: the list changed on its second writing";
    return {};
}

void ZwriteDeviceListSeeds(const juce::File& folder)
{
    ZQuarvineDeviceID::Ptr quarvine(new ZQuarvineDeviceID());
    quarvine->ZsetDeviceID64(0x001a2b3c4d5e);
    quarvine->ZsetDeviceName("Stage & \"left\"");
    quarvine->ZsetModelName("QUARVINE_DSP");
    quarvine->ZsetLoginPassword("entered");
    const std::uint8_t mac[6] = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e }, ip[4] = { 10, 77, 0, 2 };
    quarvine->ZsetMacAddress(mac);
    quarvine->ZsetIPAddress(ip);
    quarvine->ZsetPresetName(3, "Evening");

    ZTolvenDeviceID::Ptr tolven(new ZTolvenDeviceID());
    tolven->ZsetDeviceID64(77);
    tolven->ZsetDeviceName(juce::String::fromUTF8("Halle \xc3\xa4"));
    tolven->ZsetDNSAddress(ip);
    tolven->ZsetNTP(true);
    tolven->ZsetTimeZone("Europe/Berlin");
    tolven->ZsetLoginPassword("other");

    ZDanteDeviceID::Ptr dante(new ZDanteDeviceID());
    dante->ZsetDeviceID64(0x1dc10a0b0c);
    dante->ZsetDeviceName("Amp <\"&\">");
    dante->ZsetDanteVendorName("Zanvor & Co");
    dante->ZsetDanteNumIn(16);
    dante->ZsetDanteNumOut(8);
    dante->ZsetDanteNumInterface(2);
    dante->ZsetDanteAvailableSamplingRates({ 44100, 48000, 96000 });
    const std::uint8_t danteMac[6] = { 0x00, 0x1d, 0xc1, 0x0a, 0x0b, 0x0c };
    dante->ZsetDanteDeviceMac(0, danteMac);
    dante->ZsetDanteDeviceIP(1, ip);
    dante->ZsetDanteDeviceDHCP(1, true);

    const auto list = writtenDeviceList({ quarvine, tolven, dante }), empty = writtenDeviceList({});
    folder.getChildFile("Devices.xml").replaceWithData(list.data(), list.size());
    folder.getChildFile("empty.xml").replaceWithData(empty.data(), empty.size());
}
} // namespace ZFuzz
