#include "app/ZClassRegistrations.h"
#include "app/ZFileJobThread.h"
#include "definitions/ZObjectFactory.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "platform/ZProcessSetup.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main(int argc, char** argv)
{
    ZprepareProcess();
    ZregisterProgramClasses(ZObjectFactory::Zget());
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ZFileJobThread::ZshutdownInstance();
    ZNetworkTimerManager::ZshutdownInstance();
    ZNetworkThreadCleanupManager::ZshutdownInstance();
    return 0;
}
