#include "model/ZProjectCompile.h"

#include "model/ZNamedComponent.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>

ZProjectCompile::ZProjectCompile(ZProjectContainer& projectToCompile, ZGoOnlineRecord& recordToFill)
    : project(projectToCompile), record(recordToFill)
{
    ZASSERT_MESSAGE_THREAD();
    const bool skipDante = record.skipDante;
    record.Zclear();
    record.skipDante = skipDante;

    project.ZbuildDeviceTables(tables);

    // Control devices first: the DSP devices' compiles read what their panels bind.
    int iterator = 0;
    while (auto* child = project.ZgetNextChild(iterator))
        if (dynamic_cast<ZProjectDeviceInterface*>(child) != nullptr
            && dynamic_cast<ZTolvenControlDeviceInterface*>(child) != nullptr)
            order.add(child);
    iterator = 0;
    while (auto* child = project.ZgetNextChild(iterator))
        if (dynamic_cast<ZProjectDeviceInterface*>(child) != nullptr
            && dynamic_cast<ZTolvenControlDeviceInterface*>(child) == nullptr)
            order.add(child);
}

juce::String ZProjectCompile::ZgetNextDeviceName() const
{
    if (next >= order.size() || ! project.ZisChild(order[next]))
        return {};
    auto* named = dynamic_cast<ZNamedComponent*>(order[next]);
    return named != nullptr ? named->ZgetName() : juce::String();
}

ZProjectCompile::Step ZProjectCompile::ZcompileNext(juce::String& message, int& severity)
{
    ZASSERT_MESSAGE_THREAD();
    if (state != Step::more)
        return state;

    const int step = next++;
    if (step < order.size())
    {
        // Between two steps the message loop ran: a device no longer in the project is not
        // touched again.
        auto* child = order[step];
        if (project.ZisChild(child) && ! compileDevice(*child, message, severity))
            state = Step::failed;
        return state;
    }

    // Rows of devices that left the project point at disposed objects: they are recognised by
    // the devices still there, never by reading the rows' pointers.
    juce::Array<ZProjectDeviceInterface*> present;
    int iterator = 0;
    while (auto* child = project.ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZProjectDeviceInterface*>(child))
            present.add(device);
    auto& rows = record.devices;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&present](const ZGoOnlineDevice& row) { return ! present.contains(row.device); }),
               rows.end());
    state = project.zfinishProjectCompile(record, message, severity) ? Step::done : Step::failed;
    return state;
}

bool ZProjectCompile::compileDevice(ZBaseObject& child, juce::String& message, int& severity)
{
    auto* device = dynamic_cast<ZProjectDeviceInterface*>(&child);
    bool ready = false, online = false;
    juce::String targetName;
    auto kind = ZpushTargetByID;
    auto status = ZpushStatusNone;
    const bool compiled = device->ZcompileDevice(tables, ready, targetName, online, kind, message, status);
    severity = juce::jmax(severity, (int) status);
    if (! compiled)
        return false;

    ZGoOnlineDevice row;
    row.device = device;
    if (auto* named = dynamic_cast<ZNamedComponent*>(&child))
        row.name = named->ZgetName();
    row.mapped = ready;
    row.mappedName = targetName;
    row.online = online;
    row.loadState = juce::jlimit((int) ZpushTargetByID, (int) ZpushTargetSamplingRateDiffers, (int) kind);
    row.needsLoad = kind != ZpushTargetUpToDate;
    row.load = ready;
    record.devices.push_back(row);
    return true;
}
