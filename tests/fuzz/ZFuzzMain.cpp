// The libFuzzer entry: one binary for every target, chosen by ZANVOR_FUZZ_TARGET. With
// ZANVOR_FUZZ_SEEDS set to a folder, it writes the target's seeds there and ends.
#include "ZFuzzTargets.h"
#include "ZTestSupport.h"

#include "app/ZClassRegistrations.h"
#include "definitions/ZObjectFactory.h"
#include "platform/ZProcessSetup.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
std::string target;

/** The framework keeps the objects it deletes at shutdown in a list made on first use. Made only
    when a script first starts a timer, that list would be destroyed before the process object
    below, whose framework shutdown would then free it a second time at exit. Making it first keeps
    it alive until then. */
struct ShutdownListMadeFirst
{
    ShutdownListMadeFirst()
    {
        struct Probe final : juce::DeletedAtShutdown
        {
        };
        std::make_unique<Probe>();
    }
};

struct Process
{
    Process()
    {
        ZprepareProcess();
        ZregisterProgramClasses(ZObjectFactory::Zget());
        appData = std::make_unique<ZTestAppDataFolder>();
        environment = std::make_unique<ZFuzz::ZEnvironment>();
    }

    const ShutdownListMadeFirst shutdownListMadeFirst;
    const juce::ScopedJuceInitialiser_GUI juce;
    const ZScriptedAlerts noModalBoxes; // a box would wait for a user; the fuzzer has none
    std::unique_ptr<ZTestAppDataFolder> appData;
    std::unique_ptr<ZFuzz::ZEnvironment> environment;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* chosen = std::getenv("ZANVOR_FUZZ_TARGET");
    target = chosen != nullptr ? chosen : "";
    bool known = false;
    for (const auto& name : ZFuzz::ZtargetNames())
        known = known || name == target;
    if (! known)
    {
        std::fprintf(stderr, "ZANVOR_FUZZ_TARGET must name a target:");
        for (const auto& name : ZFuzz::ZtargetNames())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }

    static Process process;
    if (const char* seeds = std::getenv("ZANVOR_FUZZ_SEEDS"))
    {
        ZFuzz::ZwriteSeeds(target, juce::File(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto broken = ZFuzz::ZrunTarget(target, data, size);
    if (! broken.empty())
    {
        std::fprintf(stderr, "ZFuzz %s: %s\n", target.c_str(), broken.c_str());
        std::abort();
    }
    return 0;
}
