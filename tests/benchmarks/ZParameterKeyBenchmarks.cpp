#include "dspdata/ZDSPZanvorParameterID.h"

#include <benchmark/benchmark.h>

namespace
{
/** An identity as a control block or a proxy holds it: DSP type 0 (by number) or 1 (by path). */
ZDSPZanvorParameterID& identityOfType(ZDSPZanvorParameterID& identity, int dspType)
{
    identity.ZsetModuleName(juce::String("PARAMETRIC_EQ"));
    identity.ZsetModuleID(1234);
    identity.ZsetModuleType(3);
    identity.ZsetChannelID(7);
    identity.ZsetAuxID(2);
    identity.ZsetParamID(19);
    identity.ZsetProcessorKind(1);
    identity.ZsetDSPType(dspType);
    return identity;
}

/** What the proxies pay per value report once the key is known. */
void getParamKeyCached(benchmark::State& state)
{
    ZDSPZanvorParameterID identity;
    identityOfType(identity, (int) state.range(0)).ZupdateParamKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(identity.ZgetParamKey());
}

/** A full recomputation; for DSP type 1 the path is rebuilt only when a field changed, so the
    parameter number is stepped to make every round rebuild it. */
void updateParamKey(benchmark::State& state)
{
    ZDSPZanvorParameterID identity;
    identityOfType(identity, (int) state.range(0));
    juce::uint8 parameter = 0;
    for (auto _ : state)
    {
        identity.ZsetParamID(++parameter);
        benchmark::DoNotOptimize(identity.ZupdateParamKey());
    }
}

/** ZupdateParamKey when nothing changed (the path snapshot matches). */
void updateParamKeyUnchanged(benchmark::State& state)
{
    ZDSPZanvorParameterID identity;
    identityOfType(identity, (int) state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(identity.ZupdateParamKey());
}
} // namespace

BENCHMARK(getParamKeyCached)->Arg(0)->Arg(1);
BENCHMARK(updateParamKey)->Arg(0)->Arg(1);
BENCHMARK(updateParamKeyUnchanged)->Arg(0)->Arg(1);
