#include "schematic/ZDeviceValueSource.h"

namespace
{
const ZDeviceValueSource* installed = nullptr;
} // namespace

void ZDeviceValueSource::ZinstallSource(const ZDeviceValueSource* source) noexcept
{
    installed = source;
}

const ZDeviceValueSource* ZDeviceValueSource::Zget() noexcept
{
    return installed;
}
