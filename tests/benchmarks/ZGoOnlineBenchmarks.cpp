#include "ZBenchmarkFamilies.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/ZConsoleGoOnlineDialog.h"
#include "editors/ZProjectEditor.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZLogCapture.h"
#include "model/ZProjectCompile.h"
#include "model/ZProjectContainer.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyProcessorPool.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

// A project of 100 Tolven processors, each mapped to one of 100 simulated processors, goes on line
// through the project panel and its dialog's Ok: the time from Ok until every processor reports its
// design loaded, and what the panel's status callbacks (each recomputes the load progress over the
// watched devices) cost the message thread meanwhile. Run inside the test namespace on a display:
//   scripts/netns-run.sh scripts/own-display.sh build/bench/tests/benchmarks/zanvor_benchmarks \
//       --benchmark_filter=GoOnline

namespace
{

/** The project panel with its status callbacks counted and timed in the message thread's CPU
    time, so a callback that waits or is preempted on a loaded machine counts only its own work. */
class TimedProjectPanel final : public ZProjectEditorPanel
{
public:
    void ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state) override
    {
        const double start = ZthreadCPUMilliseconds();
        ZProjectEditorPanel::ZdeviceLinkStateChanged(device, state);
        count(start);
    }
    void ZdeviceExtendedStatusChanged(ZPhysicalDevice* device) override
    {
        const double start = ZthreadCPUMilliseconds();
        ZProjectEditorPanel::ZdeviceExtendedStatusChanged(device);
        count(start);
    }

    int calls = 0;
    double seconds = 0.0, worstSeconds = 0.0;

private:
    void count(double startMs)
    {
        const double spent = (ZthreadCPUMilliseconds() - startMs) / 1000.0;
        ++calls;
        seconds += spent;
        worstSeconds = std::max(worstSeconds, spent);
    }
};

/** The fixture project's Tolven processor, `count` times, each mapped to one simulated processor
    (ids counting up from the simulator's first MAC); the first is the scheduler master. */
juce::String processorProject(juce::uint64 firstDeviceId, int count)
{
    const auto fixture =
        ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").loadFileAsString();
    const int begin = fixture.indexOf("<TOLVEN_DSP_DEVICE ");
    const auto endTag = juce::String("</TOLVEN_DSP_DEVICE>");
    const int end = fixture.indexOf(begin, endTag) + endTag.length();
    const int projectEnd = fixture.indexOf("</PROJECT>");
    if (begin < 0 || end < begin || projectEnd < end)
        return {};
    const auto device = fixture.substring(begin, end);
    juce::String devices;
    for (int i = 0; i < count; ++i)
    {
        auto copy =
            device.replaceFirstOccurrenceOf("COMP_ID=\"1\"", "COMP_ID=\"" + juce::String(i + 1) + "\"")
                .replaceFirstOccurrenceOf("NAME=\"Hall DSP\"", "NAME=\"DSP " + juce::String(i + 1) + "\"")
                .replaceFirstOccurrenceOf("X=\"100\" Y=\"50\"",
                                          "X=\"" + juce::String(100 + 300 * (i % 10)) + "\" Y=\""
                                              + juce::String(50 + 500 * (i / 10)) + "\"")
                .replace("MAPPED_DEVICE_ID=\"116706508800\"",
                         "MAPPED_DEVICE_ID=\"" + juce::String((juce::int64)(firstDeviceId + (juce::uint64) i)) + "\"");
        if (i > 0)
            copy = copy.replaceFirstOccurrenceOf(" SCHEDULE_OPTION=\"TRUE\" CONTROLLER_OPTION=\"TRUE\"", "");
        devices << copy << "\n";
    }
    return fixture.substring(0, begin) + devices + fixture.substring(projectEnd);
}

/** `count` simulated processors of the model the project's processor is, on current firmware and
    in the design's sampling-rate mode, the Tolven service and the device network with the
    program's real tick, and the project loaded and shown by the panel. */
struct ProcessorsGoingOnLine
{
    explicit ProcessorsGoingOnLine(int processors)
        : count(processors), own(ZBenchmarkFamilies::ownIdentity("00-AA-BB-CC-DD-07")),
          tolvenPort(ZTolvenServiceTest::freeUDPPort()),
          tolvenSim(tolvenPort, processors, { "--quiet", "--heartbeat-ms", "1000", "--models", "TD-1616" })
    {
        ZsetLogThreshold(ZLOG_ERROR);
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        tolven.ZsetUDPPort(tolvenPort);
    }

    ~ProcessorsGoingOnLine()
    {
        ZConsoleGoOnlineDialog::ZdeleteInstance();
        panel.reset();
        project.reset();
        ZstopDeviceNetwork(services());
        tolven.ZstopService();
        tolven.ZstopTCPClients();
        ZdeleteDeviceNetworkObjects();
        for (auto allow : { &ZIP232DeviceProxyManager::ZallowRestart, &ZDanteDeviceProxyManager::ZallowRestart,
                            &ZQuarvineDeviceProxyManager::ZallowRestart, &ZTolvenDeviceProxyManager::ZallowRestart })
            allow();
        ZProxyProcessorPool::ZallowRestart();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    ZDeviceServices services() { return { nullptr, nullptr, &tolven, false }; }

    /** The network started and every processor on line; empty, or what went wrong. */
    std::string start()
    {
        if (! tolvenSim.ZisReady())
            return "the simulator did not start";
        if (! tolvenSim.command(R"({"cmd": "set", "device": "all", "info": {"/Sys/Version": "4.2.0", )"
                                R"("/Dev/SamplingRate": "0"}})")
            || ! tolvenSim.sync())
            return "the simulator took no settings";
        juce::Array<int> failed;
        tolven.ZstartTCPClients();
        if (! tolven.ZstartService(own.get(), failed))
            return "the service did not start";
        ZstartDeviceNetwork(services());

        const auto first = tolvenSim.device(0).deviceId;
        const auto file = folder.ZgetChildFile("hundred-processors.pjxml");
        if (! file.replaceWithText(processorProject(first, count)))
            return "the project file was not written";
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        juce::String error;
        if (! project->ZloadProjectXML(file, error))
            return "the project did not load: " + error.toStdString();
        project->ZsetProjectFilePath(file.getFullPathName());
        project->ZsetModifiedFlag(false);

        auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        const bool allOnLine = ZpumpMessagesUntil(
            [&]
            {
                tolvenSim.linesStartingWith("-");
                for (int i = 0; i < count; ++i)
                {
                    auto* device = manager->ZgetPhysicalDevice((juce::int64)(first + (juce::uint64) i));
                    if (device == nullptr || device->ZgetProxy() == nullptr || ! device->ZgetProxy()->ZisOnline())
                        return false;
                }
                return true;
            },
            90000);
        if (! allOnLine)
            return "not every processor came on line within 90 s";
        // As the program's project opening does: each device mapped again to the found device
        // its file names.
        for (int i = 0; i < project->ZgetNumChildren(); ++i)
            if (auto* device = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(i)))
                if (const auto savedId = device->ZgetMappedDeviceID64(); savedId > 0 && ! device->ZisMapped())
                    device->ZmapToPhysicalDevice(savedId);
        project->ZsetModifiedFlag(false);
        for (int i = 0; i < project->ZgetNumChildren(); ++i)
            if (auto* device = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(i)))
                if (! device->ZisMapped() || ! device->ZisMappedDeviceOnline())
                    return "a project processor is not mapped to an on-line processor";

        panel = std::make_unique<TimedProjectPanel>();
        panel->setSize(900, 600);
        panel->ZsetEditor(std::make_unique<ZProjectEditor>(project.get()));
        return {};
    }

    int count = 0;
    ZLogCapture log;
    ZScopedTestInterfaces interfaces;
    ZScriptedAlerts alerts;
    ZQuarvineDeviceID::Ptr own;
    int tolvenPort = 0;
    ZTolvenServiceTest::TolvenSim tolvenSim;
    ZTolvenService tolven;
    ZTempFolder folder;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<TimedProjectPanel> panel;
};
} // namespace

// Goal: every one of the 100 processors loaded within 60 s of Ok. Reports the time to ready, the
// message thread's CPU time meanwhile, and the calls and the message thread's CPU time of the
// panel's status callbacks; 64 processors as well, the most the proxy processor pool runs at once.
static void BM_GoOnlineHundredProcessorsUntilReady(benchmark::State& state)
{
    for (auto _ : state)
    {
        ProcessorsGoingOnLine site((int) state.range(0));
        if (const auto problem = site.start(); ! problem.empty())
            return state.SkipWithError(problem.c_str());

        auto& panel = *site.panel;
        const double compileStart = juce::Time::getMillisecondCounterHiRes();
        panel.zgoOnline(true, false);
        if (! ZpumpMessagesUntil([] { return ZConsoleGoOnlineDialog::ZgetScreen() != nullptr; }, 60000))
        {
            const auto text = "no dialog: "
                + (site.alerts.shown.empty() ? std::string("-") : site.alerts.shown[0].text.toStdString());
            return state.SkipWithError(text.c_str());
        }
        const double dialogAt = juce::Time::getMillisecondCounterHiRes();
        int selected = 0;
        for (const auto& row : panel.ZgetGoOnlineRecord().devices)
            selected += ZisSelectedForPush(row) ? 1 : 0;

        const double cpuBefore = ZthreadCPUMilliseconds();
        const double okAt = juce::Time::getMillisecondCounterHiRes();
        ZConsoleGoOnlineDialog::ZgetInstance()->ZgetOkButton().triggerClick();
        const bool ready = ZpumpMessagesUntil(
            [&]
            {
                site.tolvenSim.linesStartingWith("-");
                return panel.ZareAllDevicesLoaded();
            },
            180000);
        const double readyAt = juce::Time::getMillisecondCounterHiRes();
        state.counters["processors_selected"] = selected;
        state.counters["compile_and_checks_ms"] = dialogAt - compileStart - ZProjectEditorPanel::goOnlineDelayMs;
        state.counters["ok_to_ready_ms"] = readyAt - okAt;
        state.counters["message_thread_cpu_ms"] = ZthreadCPUMilliseconds() - cpuBefore;
        state.counters["status_callbacks"] = panel.calls;
        state.counters["callbacks_total_ms"] = panel.seconds * 1000.0;
        state.counters["callback_mean_us"] = panel.calls > 0 ? panel.seconds * 1e6 / panel.calls : 0.0;
        state.counters["callback_worst_us"] = panel.worstSeconds * 1e6;
        if (! ready)
        {
            // The first box shown names the first device that failed.
            std::string shown;
            if (! site.alerts.shown.empty())
                shown = " " + std::to_string(site.alerts.shown.size()) + " box(es), the first: "
                    + site.alerts.shown[0].text.upToFirstOccurrenceOf("\n", false, false).toStdString()
                    + " (" + std::to_string(juce::StringArray::fromLines(site.alerts.shown[0].text).size()) + " lines)";
            const auto text = std::to_string(selected) + " selected, not ready within 180 s (monitoring "
                + std::to_string(panel.ZisMonitoring()) + ", progress " + std::to_string(panel.ZgetLoadProgress())
                + ", on line " + std::to_string(panel.ZgetOnlineMode()) + ")" + shown;
            return state.SkipWithError(text.c_str());
        }
        if (selected != site.count)
            state.SkipWithError("not every processor was selected for the load");
        panel.zgoOnline(false, false);
    }
}
BENCHMARK(BM_GoOnlineHundredProcessorsUntilReady)
    ->Arg(64)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The compile before the go-online dialog runs on the message thread: its CPU time there for the
// whole project at once, with every processor mapped and on line as when a site goes on line, and
// then for the same compile run a step at a time.
static void BM_GoOnlineCompileMessageThreadCPU(benchmark::State& state)
{
    for (auto _ : state)
    {
        ProcessorsGoingOnLine site((int) state.range(0));
        if (const auto problem = site.start(); ! problem.empty())
            return state.SkipWithError(problem.c_str());

        ZGoOnlineRecord record;
        juce::String message;
        int severity = 0;
        const double cpuBefore = ZthreadCPUMilliseconds();
        const double wallBefore = juce::Time::getMillisecondCounterHiRes();
        const bool compiled = site.project->ZcompileProject(record, message, severity);
        state.counters["compile_cpu_ms"] = ZthreadCPUMilliseconds() - cpuBefore;
        state.counters["compile_wall_ms"] = juce::Time::getMillisecondCounterHiRes() - wallBefore;
        if (! compiled || (int) record.devices.size() != site.count)
            return state.SkipWithError(("the compile failed: " + message).toRawUTF8());

        // The same compile a step at a time, as the project panel runs it between two turns of
        // the message loop: the longest step is the longest the window waits.
        ZGoOnlineRecord stepped;
        ZProjectCompile compile(*site.project, stepped);
        double worst = 0.0, total = 0.0;
        auto step = ZProjectCompile::Step::more;
        while (step == ZProjectCompile::Step::more)
        {
            const double stepStart = ZthreadCPUMilliseconds();
            step = compile.ZcompileNext(message, severity);
            const double spent = ZthreadCPUMilliseconds() - stepStart;
            worst = std::max(worst, spent);
            total += spent;
        }
        state.counters["stepped_cpu_ms"] = total;
        state.counters["worst_step_cpu_ms"] = worst;
        if (step != ZProjectCompile::Step::done)
            return state.SkipWithError(("the stepped compile failed: " + message).toRawUTF8());
    }
}
BENCHMARK(BM_GoOnlineCompileMessageThreadCPU)
    ->Arg(1)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
