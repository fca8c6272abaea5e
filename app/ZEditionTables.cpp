#include "app/ZEditionTables.h"

namespace
{
constexpr const char* brandIds[ZNUM_EDITIONS] = {
    "Zanvor", "Kalvo", "Lumret", "KOV", "Oskarin", "DremoAudio", "Gravo", "ZChina", "Dravik"
};
} // namespace

int ZgetEditionIndex() noexcept
{
    return 0;
}

const char* ZgetEditionBrandId(int edition) noexcept
{
    return (edition >= 0 && edition < ZNUM_EDITIONS) ? brandIds[edition] : "";
}

int ZfindEditionByBrandId(const juce::String& brandId) noexcept
{
    for (int i = 0; i < ZNUM_EDITIONS; ++i)
        if (brandId == brandIds[i])
            return i;

    return ZNUM_EDITIONS;
}
