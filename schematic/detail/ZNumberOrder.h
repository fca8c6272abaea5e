#pragma once

/** -1, 0 or 1 as a is below, equal to or above b: the number steps of the report and listing
    orders, which compare texts by the framework's comparison (also -1, 0, 1) first. */
template <typename Number>
constexpr int ZcompareNumbers(Number a, Number b) noexcept
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
