#include "schematic/ZDSPPhysicalIO.h"

#include "model/ZLink.h"
#include "schematic/ZCompilableLink.h"

#include <array>

namespace
{
using Marker = ZCompilableIO::Marker;

constexpr std::array<ZDSPPhysicalIO::PhysicalKind, 3> physicalKinds { {
    { { "ZDSPPhysicalAudioIO", 280014, 14, "PA", "ZLocalAudioLink", 290000, Marker::roundedRectangle }, "LA" },
    { { "ZDSPPhysicalLogicIO", 280015, 15, "PL", "ZLocalLogicLink", 290001, Marker::triangle }, "LL" },
    { { "ZDSPPhysicalControlIO", 280016, 16, "PC", "ZLocalControlLink", 290006, Marker::controlArrow }, "LC" },
} };
} // namespace

std::span<const ZDSPPhysicalIO::PhysicalKind> ZDSPPhysicalIO::ZgetPhysicalKinds()
{
    return physicalKinds;
}

ZDSPPhysicalIO::ZDSPPhysicalIO(const PhysicalKind& kindToUse) : ZCompilableIO(kindToUse.kind), physicalKind(kindToUse)
{
}

ZDSPPhysicalIO::~ZDSPPhysicalIO() = default;

juce::String ZDSPPhysicalIO::ZgetLinkElementName() const
{
    return ZLink::ZgetElementNameFor(physicalKind.linkPrefix);
}

juce::uint16 ZDSPPhysicalIO::ZgetCardBufferOfOutput() const
{
    if (ZgetDirection() != output || ZgetOutputLinks().isEmpty())
        return noBuffer;

    const auto* link = dynamic_cast<const ZCompilableLink*>(ZgetOutputLinks().getFirst());
    return link != nullptr ? link->ZgetDestinationCardIOBuffer() : noBuffer;
}

juce::uint16 ZDSPPhysicalIO::ZgetCardBufferOfInput() const
{
    const auto* link = ZgetCompilableInputLink();
    return link != nullptr ? link->ZgetSourceCardIOBuffer() : noBuffer;
}
