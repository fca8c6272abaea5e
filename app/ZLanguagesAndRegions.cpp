#include "app/ZLanguagesAndRegions.h"
#include "app/ZEditionTables.h"

#include <array>

namespace
{
// "Simplify" is how the settings and language dialog have always spelt it.
constexpr std::array<const char*, ZNUM_LANGUAGE_NAMES> languageNames {
    "English", "Simplify Chinese", "Traditional Chinese", "German", "Italian", "French", "Spanish"
};

constexpr std::array<const char*, ZNUM_REGIONS> regionNames {
    "All", "Europe", "North_America", "South_America", "Africa", "Asia_Pacific", "China", "Others"
};

// Only edition 0 ever runs; the other editions repeat its offer.
constexpr std::array<bool, ZNUM_LANGUAGE_NAMES> languagesOfEdition0 { true, true, true, true, false, true, true };
constexpr std::array<bool, ZNUM_REGIONS> regionsOfEdition0 { false, true, true, true, true, true, true, true };

template <typename Row>
constexpr std::array<Row, ZNUM_EDITIONS> sameForEveryEdition(const Row& row)
{
    std::array<Row, ZNUM_EDITIONS> rows {};
    for (auto& r : rows)
        r = row;
    return rows;
}

constexpr auto languageOffers = sameForEveryEdition(languagesOfEdition0);
constexpr auto regionOffers = sameForEveryEdition(regionsOfEdition0);

template <size_t N>
std::vector<ZPickListItem> offeredItems(const std::array<const char*, N>& names, const std::array<bool, N>& offered)
{
    std::vector<ZPickListItem> items;
    for (size_t i = 0; i < N; ++i)
        if (offered[i] && names[i][0] != 0)
            items.push_back({ names[i], (int) i + 1 });
    return items;
}

bool isEdition(int edition) noexcept
{
    return edition >= 0 && edition < ZNUM_EDITIONS;
}
} // namespace

const char* ZgetLanguageName(int language) noexcept
{
    return (language >= 0 && language < ZNUM_LANGUAGE_NAMES) ? languageNames[(size_t) language] : "";
}

const char* ZgetRegionName(int region) noexcept
{
    return (region >= 0 && region < ZNUM_REGIONS) ? regionNames[(size_t) region] : "";
}

bool ZisLanguageOffered(int edition, int language) noexcept
{
    return isEdition(edition) && language >= 0 && language < ZNUM_LANGUAGE_NAMES
           && languageOffers[(size_t) edition][(size_t) language];
}

bool ZisRegionOffered(int edition, int region) noexcept
{
    return isEdition(edition) && region > ZALL_REGIONS && region < ZNUM_REGIONS
           && regionOffers[(size_t) edition][(size_t) region];
}

std::vector<ZPickListItem> ZgetOfferedLanguages(int edition)
{
    return isEdition(edition) ? offeredItems(languageNames, languageOffers[(size_t) edition])
                              : std::vector<ZPickListItem> {};
}

std::vector<ZPickListItem> ZgetOfferedRegions(int edition)
{
    if (! isEdition(edition))
        return {};
    auto offered = regionOffers[(size_t) edition];
    offered[ZALL_REGIONS] = false;
    return offeredItems(regionNames, offered);
}
