#include "app/ZFontCandidates.h"

#include <array>

namespace
{
constexpr int maxCandidates = 5;

struct Candidates
{
    std::array<const char*, maxCandidates> names;
    int count;
};

// Windows names first, as saved look-and-feels expect; the Linux fonts after them are the ones
// the setup script installs (Liberation, DejaVu, Noto CJK). The framework's Linux font scan reads
// only .ttf and .otf files, not the .ttc collections that carry Noto CJK, so the Chinese rows end
// with Droid Sans Fallback, a .ttf with the CJK glyphs.
constexpr std::array<Candidates, 7> lookAndFeelFonts { {
    { { "Arial Unicode MS", "Arial", "Times New Roman", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "Noto Sans CJK SC", "Droid Sans Fallback" }, 5 },
    { { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "Noto Sans CJK TC", "Droid Sans Fallback" }, 5 },
    { { "Arial", "Courier New", "Times New Roman", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
} };

constexpr std::array<Candidates, 7> touchPanelFonts { {
    { { "Avenir", "Arial Unicode MS", "Arial", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "Noto Sans CJK SC", "Droid Sans Fallback" }, 5 },
    { { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "Noto Sans CJK TC", "Droid Sans Fallback" }, 5 },
    { { "Arial", "Courier New", "Times New Roman", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
    { { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" }, 5 },
} };
} // namespace

std::span<const char* const> ZgetFontCandidates(ZFontTable table, int language) noexcept
{
    if (language < 0 || language >= (int) lookAndFeelFonts.size())
        return {};

    const auto& row = (table == ZFontTable::lookAndFeel ? lookAndFeelFonts : touchPanelFonts)[(size_t) language];
    return { row.names.data(), (size_t) row.count };
}

juce::String ZpickPreferredFont(ZFontTable table, int language, const juce::StringArray& installedNames)
{
    for (const char* name : ZgetFontCandidates(table, language))
        if (installedNames.contains(name, false))
            return name;

    return {};
}
