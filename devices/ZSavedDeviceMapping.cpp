#include "devices/ZSavedDeviceMapping.h"

#include "devices/ZQuarvineBaseDevice.h"
#include "devices/ZTolvenBaseDevice.h"
#include "model/ZBaseContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
template <typename Device>
void mapToSavedId(Device& device)
{
    if (const auto savedId = device.ZgetMappedDeviceID64(); savedId > 0 && ! device.ZisMapped())
        device.ZmapToPhysicalDevice(savedId);
}
} // namespace

void ZmapDevicesToSavedIds(ZBaseObject& object)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* tolven = dynamic_cast<ZTolvenBaseDevice*>(&object))
    {
        if (tolven->ZmapsOnLoad())
            mapToSavedId(*tolven);
    }
    else if (auto* quarvine = dynamic_cast<ZQuarvineBaseDevice*>(&object))
    {
        mapToSavedId(*quarvine);
    }

    if (auto* container = dynamic_cast<ZBaseContainer*>(&object))
    {
        int iterator = 0;
        while (auto* child = container->ZgetNextChild(iterator))
            ZmapDevicesToSavedIds(*child);
    }
}
