#include "thirdparty/Z3rdPartyTestProcessorRuns.h"

#include "proxies/ZDSP3rdPartyTestProcessor.h"

namespace
{
class ProcessorRun final : public Z3rdPartyTestRun
{
public:
    ProcessorRun(int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter) : processor(mode, std::move(parameter))
    {
    }

    void Zstart() override { processor.ZstartThread(); }
    bool ZisRunning() const override { return processor.ZisRunning(); }
    bool ZstopAndWait(int timeoutMs) override { return processor.ZstopAndWait(timeoutMs); }

private:
    ZDSP3rdPartyTestProcessor processor;
};
} // namespace

Z3rdPartyTestRunFactory ZmakeTestProcessorRuns()
{
    return [](int mode, std::shared_ptr<ZDSP3rdPartyParameterID> parameter) -> std::unique_ptr<Z3rdPartyTestRun>
    {
        if (parameter == nullptr)
            return nullptr;
        return std::make_unique<ProcessorRun>(mode, std::move(parameter));
    };
}
