#include "ZTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDeviceListFile.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZSafeFileWriter.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
struct ZBenchAddedCounter : ZPhysicalDeviceListener
{
    void ZphysicalDeviceAdded(ZPhysicalDevice*) override { ++added; }
    int added = 0;
};
} // namespace

// 1,000 proxies announced from a service thread, until the listener has heard of the last
// physical device on the message thread. Timed from the first announcement.
static void BM_PhysicalDevicesFromThousandAnnouncedProxies(benchmark::State& state)
{
    constexpr int count = 1000;
    std::vector<std::unique_ptr<ZQuarvineDSPDeviceProxy>> proxies;
    for (int i = 0; i < count; ++i)
    {
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(i + 1);
        identity->ZsetDeviceName("Device " + juce::String(i));
        proxies.push_back(std::make_unique<ZQuarvineDSPDeviceProxy>(identity));
    }
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    ZBenchAddedCounter counter;
    manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &counter);

    for (auto _ : state)
    {
        counter.added = 0;
        std::thread service(
            [&]
            {
                for (auto& proxy : proxies)
                    manager->ZproxyAddedHandler(proxy.get());
            });
        const bool all = ZpumpMessagesUntil([&] { return counter.added == count; }, 10000);
        service.join();
        if (! all)
            state.SkipWithError("not every device was announced");

        state.PauseTiming();
        for (auto& proxy : proxies)
            manager->ZproxyRemovedHandler(proxy.get());
        state.ResumeTiming();
    }
    manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &counter);
    ZPhysicalDeviceManager::ZdeleteInstance();
}
BENCHMARK(BM_PhysicalDevicesFromThousandAnnouncedProxies)->Unit(benchmark::kMillisecond)->UseRealTime();

// A device list of 1,000 remembered devices (each with a login password) written as the manager
// writes it (private file, temporary file and rename) and read back.
static void BM_DeviceListThousandWrittenAndRead(benchmark::State& state)
{
    std::vector<ZDeviceID::Ptr> identities;
    for (int i = 0; i < 1000; ++i)
    {
        auto* identity = i % 2 == 0 ? static_cast<ZQuarvineFamilyDeviceID*>(new ZQuarvineDeviceID())
                                    : static_cast<ZQuarvineFamilyDeviceID*>(new ZTolvenDeviceID());
        identity->ZsetDeviceID64(0x001a2b000000 + i);
        identity->ZsetDeviceName("Device " + juce::String(i));
        identity->ZsetModelName("MODEL_" + juce::String(i % 7));
        identity->ZsetLoginPassword("password " + juce::String(i));
        identities.push_back(identity);
    }
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Devices.xml");

    for (auto _ : state)
    {
        ZSafeFileWriter writer(file, ZSafeFileWriter::privateFile);
        if (! writer.ZisOpen() || ! ZwriteDeviceList(identities, writer.ZgetStream()) || ! writer.Zcommit())
            state.SkipWithError("not written");

        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        ZDeviceList list;
        juce::String error;
        if (! ZparseDeviceList(bytes.getData(), bytes.getSize(), file.getFullPathName(), list, error)
            || list.identities.size() != identities.size())
            state.SkipWithError("not read back");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_DeviceListThousandWrittenAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();
