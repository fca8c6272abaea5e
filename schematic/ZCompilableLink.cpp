#include "schematic/ZCompilableLink.h"

#include "app/ZLog.h"
#include "schematic/ZCompilableComponent.h"

#include "platform/ZValueNumbers.h"

namespace
{
/** Links keep the number of their prefix, one of the kind tables' texts. */
using PrefixNumbers = ZValueNumbers<const char*, juce::uint8, struct PrefixNumbersTag>;
} // namespace

ZCompilableLink::ZCompilableLink(const char* prefixToUse) : prefixNumber(PrefixNumbers::ZnumberOf(prefixToUse)) {}

ZCompilableLink::~ZCompilableLink() = default;

juce::String ZCompilableLink::ZgetElementPrefix() const
{
    return PrefixNumbers::ZvalueOf(prefixNumber);
}

ZCompilableComponent* ZCompilableLink::ZgetCompilableDestination() const
{
    return dynamic_cast<ZCompilableComponent*>(ZgetDestinationComponent());
}

ZCompilableComponent* ZCompilableLink::ZgetCompilableSource() const
{
    return dynamic_cast<ZCompilableComponent*>(ZgetSourceComponent());
}

void ZCompilableLink::ZsetLinkIOBuffer(juce::uint16 buffer)
{
    ioBuffer = buffer;
    auto* destination = ZgetCompilableDestination();
    if (destination == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableLink::ZsetLinkIOBuffer: Cannot locate destination object");
        return;
    }

    destination->ZsetComponentInputIOBuffer(ZgetDestinationIndex(), buffer);
    released = false;
}

void ZCompilableLink::ZsetDestInputHopCount(int hopCount)
{
    if (auto* destination = ZgetCompilableDestination())
        destination->ZsetComponentInputHopCount(ZgetDestinationIndex(), hopCount);
    else
        ZwriteLog(ZLOG_ERROR, "ZCompilableLink::ZsetDestInputHopCount: Cannot locate destination object");
}

bool ZCompilableLink::ZcompileDestinationObject()
{
    if (auto* destination = ZgetCompilableDestination())
        return destination->ZcompileHopCount();

    ZwriteLog(ZLOG_ERROR, "ZCompilableLink::ZcompileDestinationObject: Non compilable destionation object");
    return true;
}

int ZCompilableLink::ZgetDestinationCore() const
{
    const auto* destination = ZgetCompilableDestination();
    return destination != nullptr ? destination->ZgetCore() : 0;
}

void ZCompilableLink::ZreleaseLink()
{
    released = true;
    if (auto* source = ZgetCompilableSource())
        source->ZreleaseIOBuffers();
}

juce::uint16 ZCompilableLink::ZgetDestinationCardIOBuffer() const
{
    const auto* destination = ZgetCompilableDestination();
    return destination != nullptr ? destination->ZgetIOBufferForPhysicalPoint(ZgetDestinationIndex()) : noBuffer;
}

juce::uint16 ZCompilableLink::ZgetSourceCardIOBuffer() const
{
    const auto* source = ZgetCompilableSource();
    return source != nullptr ? source->ZgetIOBufferForPhysicalPoint(ZgetSourceIndex()) : noBuffer;
}
