#include "schematic/ZDSPIOModuleComponent.h"

#include "definitions/ZDSPType.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "schematic/detail/ZPhysicalPointLabels.h"

namespace
{
constexpr float activeTextHeight = 6.0f;
constexpr int activeTextAttachment = 5;
constexpr int activeTextDrop = 25;
constexpr int activeBoxDrop = 35;
constexpr int activeBoxInset = 16;
constexpr juce::uint16 activeBoxCornerRadius = 3;
constexpr int pointRowHeight = 10;

bool isCardPointKind(int kind) noexcept
{
    return kind == 14 || kind == 15 || kind == 16;
}

/** The points of a list get the active colour up to the count and the drawing's default after it,
    so a module whose device offers fewer channels than before shows no stale green. */
void colourActivePoints(const juce::Array<ZIO*>& points, int activeCount)
{
    for (int i = 0; i < points.size(); ++i)
        if (auto* point = points[i])
            point->ZsetLabelColour(i < activeCount ? (int) ZDSPIOModuleComponent::activePointColour : -1);
}
} // namespace

ZDSPIOModuleComponent::ZDSPIOModuleComponent(int kind) : systemPointKind(kind) {}

ZDSPIOModuleComponent::~ZDSPIOModuleComponent() = default;

void ZDSPIOModuleComponent::ZobjectInitialize()
{
    physicalInputs = 0;
    physicalOutputs = 0;
    ZDSPCompilableComponent::ZobjectInitialize();
}

void ZDSPIOModuleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDSPCompilableComponent::ZobjectClone(target, deepCopy);
    if (auto* module = zcloneTargetAs<ZDSPIOModuleComponent>(target, "ZDSPIOModuleComponent"))
    {
        module->physicalInputs = physicalInputs;
        module->physicalOutputs = physicalOutputs;
    }
}

bool ZDSPIOModuleComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    const bool result = ZDSPCompilableComponent::ZfillPropertyList(properties, editable, secondFlag);
    if (ZgetDSPType() == ZDSPType::quarvine)
        for (const int row : { ZPropertyIds::inputPointCount, ZPropertyIds::outputPointCount })
            if (auto* slot = properties.ZgetSlot(row))
                slot->Zreset();
    return result;
}

bool ZDSPIOModuleComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                            int& handleCounter, juce::uint32)
{
    if (! ZDSPCompilableComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, ZDXF_DEFAULT_COLOUR))
        return false;

    const int active = juce::jmax(physicalInputs, physicalOutputs);
    if (active > 0)
    {
        const int left = origin.x + ZgetX();
        const int top = origin.y - ZgetY();
        if (! ZwriteDXFMText(stream, handleCounter, activeText, ZgetWidth(), 0, activeTextHeight, activeTextAttachment,
                             activeTextColour, left, top - activeTextDrop)
            || ! ZwriteDXFRoundRectHatch(stream, handleCounter, left + activeBoxInset, top - activeBoxDrop,
                                         ZgetWidth() - 2 * activeBoxInset, active * pointRowHeight - 1,
                                         activeBoxCornerRadius, activeBoxColour))
            return false;
    }

    colourActivePoints(ZgetInputPoints(), physicalInputs);
    colourActivePoints(ZgetOutputPoints(), physicalOutputs);
    return true;
}

bool ZDSPIOModuleComponent::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                              juce::String& message)
{
    if (systemPointKind == networkAudioKind
        && ! ZPhysicalPointLabels::ZacceptsDanteInputLabel(*this, point, 0, text, message))
        return false;

    return ZDSPCompilableComponent::ZpropagateLinkTag(propagate, point, origin, text, message);
}

bool ZDSPIOModuleComponent::ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text)
{
    if (point == nullptr)
        return true;

    const bool found = (point->ZgetDirection() == ZIO::output ? ZgetOutputPoints() : ZgetInputPoints()).contains(point);
    bool hasCardPoints = false;
    for (const auto& list : { ZgetInputPoints(), ZgetOutputPoints() })
        for (const auto* candidate : list)
            hasCardPoints = hasCardPoints || (candidate != nullptr && isCardPointKind(candidate->ZgetPointType()));

    if (found && ! hasCardPoints)
        ZPhysicalPointLabels::ZtellOwnerOfMirroredPoint(*this, *point, systemPointKind, point->ZgetPointNumber(),
                                                        propagate, origin, text);
    return true;
}

//==============================================================================
void ZDSPIOModuleComponent::ZsetPhysicalInputCount(int count)
{
    physicalInputs = count;
    ZsendChangeMessage();
}

void ZDSPIOModuleComponent::ZsetPhysicalOutputCount(int count)
{
    physicalOutputs = count;
    ZsendChangeMessage();
}

void ZDSPIOModuleComponent::ZgetPhysicalCounts(int& inputs, int& outputs) const noexcept
{
    inputs = physicalInputs;
    outputs = physicalOutputs;
}
