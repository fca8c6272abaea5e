#include "app/ZGridSnapping.h"

#include <cstdint>
#include <limits>

namespace
{
int snapWithOffset(int value, int offset) noexcept
{
    const std::int64_t snapped = (std::int64_t(value) + offset) / ZGRID_STEP * ZGRID_STEP;
    if (snapped > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max() / ZGRID_STEP * ZGRID_STEP;
    return static_cast<int>(snapped);
}
} // namespace

int ZsnapValueToGrid(int value) noexcept
{
    return snapWithOffset(value, 0);
}

int ZsnapValueToNearestGrid(int value) noexcept
{
    return snapWithOffset(value, 5);
}

int ZsnapValueUpToGrid(int value) noexcept
{
    return snapWithOffset(value, 9);
}

void ZsnapRectToGrid(int& x, int& y, int& width, int& height) noexcept
{
    x = ZsnapValueToGrid(x);
    y = ZsnapValueToGrid(y);
    width = ZsnapValueToGrid(width);
    height = ZsnapValueToGrid(height);
}

void ZsnapPointToGrid(int& x, int& y) noexcept
{
    x = ZsnapValueToGrid(x);
    y = ZsnapValueToGrid(y);
}

void ZsnapPointToNearestGrid(int& x, int& y) noexcept
{
    x = ZsnapValueToNearestGrid(x);
    y = ZsnapValueToNearestGrid(y);
}

void ZsnapPointUpToGrid(int& x, int& y) noexcept
{
    x = ZsnapValueUpToGrid(x);
    y = ZsnapValueUpToGrid(y);
}

void ZsnapRectUpToGrid(int& x, int& y, int& width, int& height) noexcept
{
    x = ZsnapValueUpToGrid(x);
    y = ZsnapValueUpToGrid(y);
    width = ZsnapValueUpToGrid(width);
    height = ZsnapValueUpToGrid(height);
}
