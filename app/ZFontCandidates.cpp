#include "app/ZFontCandidates.h"

#include <array>

namespace
{
using Candidates = std::array<const char*, 5>;

// Windows names first, as saved look-and-feels expect; the Linux fonts after them are the ones
// the setup script installs. The framework's Linux font scan reads only .ttf and .otf files, not
// the .ttc collections that carry the common CJK fonts, and Droid Sans Fallback has no Latin
// letters or digits (a Chinese screen shows them as boxes), so the Chinese rows try the Arphic
// .ttf fonts, which carry both, and keep Droid Sans Fallback for a machine without them.
constexpr Candidates englishLookAndFeel { "Arial Unicode MS", "Arial", "Times New Roman", "Liberation Sans", "DejaVu Sans" };
constexpr Candidates englishTouchPanel { "Avenir", "Arial Unicode MS", "Arial", "Liberation Sans", "DejaVu Sans" };
constexpr Candidates simplifiedChinese { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "AR PL SungtiL GB",
                                         "Droid Sans Fallback" };
constexpr Candidates traditionalChinese { "Arial Unicode MS", "Microsoft YaHei", "KaiTi", "AR PL Mingti2L Big5",
                                          "Droid Sans Fallback" };
constexpr Candidates german { "Arial", "Courier New", "Times New Roman", "Liberation Sans", "DejaVu Sans" };
constexpr Candidates otherLatin { "Arial", "Times New Roman", "Courier", "Liberation Sans", "DejaVu Sans" };

// Only English differs between the two tables.
constexpr std::array<Candidates, 7> lookAndFeelFonts {
    englishLookAndFeel, simplifiedChinese, traditionalChinese, german, otherLatin, otherLatin, otherLatin
};
constexpr std::array<Candidates, 7> touchPanelFonts {
    englishTouchPanel, simplifiedChinese, traditionalChinese, german, otherLatin, otherLatin, otherLatin
};
} // namespace

std::span<const char* const> ZgetFontCandidates(ZFontTable table, int language) noexcept
{
    if (language < 0 || language >= (int) lookAndFeelFonts.size())
        return {};

    const auto& row = (table == ZFontTable::lookAndFeel ? lookAndFeelFonts : touchPanelFonts)[(size_t) language];
    return row;
}

juce::String ZpickPreferredFont(ZFontTable table, int language, const juce::StringArray& installedNames)
{
    for (const char* name : ZgetFontCandidates(table, language))
        if (installedNames.contains(name, false))
            return name;

    return {};
}
