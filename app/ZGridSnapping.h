#pragma once

/** Snapping of canvas positions and sizes to the grid of 10, in place on integers.

    Division drops the remainder, so negative values move towards zero: down is value / 10 * 10,
    nearest is (value + 5) / 10 * 10, up is (value + 9) / 10 * 10. Values near the integer limits
    are clamped instead of overflowing. Stateless; any thread.
*/
inline constexpr int ZGRID_STEP = 10;

int ZsnapValueToGrid(int value) noexcept;
int ZsnapValueToNearestGrid(int value) noexcept;
int ZsnapValueUpToGrid(int value) noexcept;

void ZsnapRectToGrid(int& x, int& y, int& width, int& height) noexcept;
void ZsnapPointToGrid(int& x, int& y) noexcept;
void ZsnapPointToNearestGrid(int& x, int& y) noexcept;
void ZsnapPointUpToGrid(int& x, int& y) noexcept;
void ZsnapRectUpToGrid(int& x, int& y, int& width, int& height) noexcept;
