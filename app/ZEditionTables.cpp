#include "app/ZEditionTables.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
template <typename T>
using PerEdition = std::array<T, ZNUM_EDITIONS>;

constexpr PerEdition<const char*> brandIds {
    "Zanvor", "Kalvo", "Lumret", "KOV", "Oskarin", "DremoAudio", "Gravo", "ZChina", "Dravik"
};

// The one-letter mark of a device's own web pages; only the program's own edition sets one.
constexpr PerEdition<const char*> brandMarks { "Z", "", "", "", "", "", "", "", "" };

constexpr PerEdition<const char*> designerTitles {
    "Zanvor Designer", "Quindarvel Designer II", "Prenk", "Harnel Designer", "Selvar Designer",
    "Valmonte", "Gravo Console", "Zanvor Designer (China)", "Dravik Designer"
};

constexpr PerEdition<const char*> logoResources {
    "LogoWhiteOnBlack_png", "KalvoLogo_png", "", "", "", "", "", "LogoWhiteOnBlack_png", "DravikWhiteOnBlack_png"
};

constexpr PerEdition<const char*> legalNotices {
    "\n\nCopyright Zanvor. All rights reserved.",
    "\n\nBuilt by Zanvor for Kalvo. All rights reserved.",
    "\n\nBuilt by Zanvor for Lumret. All rights reserved.",
    "\n\nBuilt by Zanvor for KOV. All rights reserved.",
    "\n\nBuilt by Zanvor for Oskarin. All rights reserved.",
    "\n\nBuilt by Zanvor for DremoAudio. All rights reserved.",
    "\n\nBuilt by Zanvor for Gravo. All rights reserved.",
    "\n\nCopyright Zanvor. All rights reserved.",
    "\n\nBuilt by Zanvor for Dravik. All rights reserved.",
};

constexpr PerEdition<const char*> usbRecoveryCaptions {
    "Quarvine / Ord / Tav", "QD Device USB Firmware Recovery", "Device USB Firmware Recovery",
    "Device USB Firmware Recovery", "Device USB Firmware Recovery", "Device USB Firmware Recovery",
    "Device USB Firmware Recovery", "Quarvine / Ord / Tav", "Quarvine / Ord / Tav"
};

constexpr const char* systemUpdateCaption = "Tolven System (BIOS) Update";

// The help package is fetched over HTTPS, like the update lists: it is unpacked and opened, so it
// must come from the server it claims to.
constexpr const char* ownHelpPackage = "https://help.zanvor.example/designer/ZanvorDesignerHelp/TolvenHelp.zip";
constexpr const char* kalvoHelpPackage = "https://help.quindarvel.example/f/5009/quindarvel-designer-user-guide.zip";

constexpr PerEdition<const char*> helpPackages {
    ownHelpPackage, kalvoHelpPackage, ownHelpPackage, ownHelpPackage, ownHelpPackage,
    ownHelpPackage, ownHelpPackage, ownHelpPackage, ownHelpPackage
};

constexpr PerEdition<const char*> tolvenHelpFiles {
    "TolvenHelp/TolvenHelp.pdf", "quindarvel-designer-user-guide.pdf", "TolvenHelp.pdf", "TolvenHelp.pdf",
    "TolvenHelp.pdf", "TolvenHelp.pdf", "TolvenHelp.pdf", "TolvenHelp/TolvenHelp.pdf", "TolvenHelp/TolvenHelp.pdf"
};

constexpr PerEdition<const char*> quarvineHelpFiles {
    "TolvenHelp/QuarvineHelp.pdf", "QuarvineHelp.pdf", "QuarvineHelp.pdf", "QuarvineHelp.pdf",
    "QuarvineHelp.pdf", "QuarvineHelp.pdf", "QuarvineHelp.pdf", "TolvenHelp/QuarvineHelp.pdf",
    "TolvenHelp/QuarvineHelp.pdf"
};

#define ZANVOR_UPDATE_SERVER "https://update.zanvor.example"

// Editions 1 to 6 check for no updates.
constexpr std::array<PerEdition<const char*>, ZNUM_UPDATE_LISTS> updateLists { {
    { ZANVOR_UPDATE_SERVER "/designer/Software/ZanvorDesignerVersion.xml", "", "", "", "", "", "",
      ZANVOR_UPDATE_SERVER "/designer/Software/ZanvorDesignerChinaVersion.xml",
      ZANVOR_UPDATE_SERVER "/designer/Software/DravikDesignerVersion.xml" },
    { ZANVOR_UPDATE_SERVER "/designer/Software/FirmwareVersion.xml", "", "", "", "", "", "",
      ZANVOR_UPDATE_SERVER "/designer/Software/FirmwareVersion.xml",
      ZANVOR_UPDATE_SERVER "/designer/Software/FirmwareVersion.xml" },
    { ZANVOR_UPDATE_SERVER "/designer/Software/DSPTemplateList.xml", "", "", "", "", "", "",
      ZANVOR_UPDATE_SERVER "/designer/Software/DSPTemplateList.xml",
      ZANVOR_UPDATE_SERVER "/designer/Software/DSPTemplateList.xml" },
    { ZANVOR_UPDATE_SERVER "/designer/Software/LuaOfficalDriver.xml", "", "", "", "", "", "",
      ZANVOR_UPDATE_SERVER "/designer/Software/LuaOfficalDriver.xml",
      ZANVOR_UPDATE_SERVER "/designer/Software/LuaOfficalDriver.xml" },
} };

#undef ZANVOR_UPDATE_SERVER

constexpr const char* releaseNotes =
    "Version 4.13.0\n"
    "\n"
    "New features\n"
    "- Drawing export of projects and schematics with device pictures.\n"
    "- Time-zone selection on the network setup page of devices.\n"
    "\n"
    "Improvements\n"
    "- Faster start-up: libraries, templates and pictures are built into the program.\n"
    "- Every file the program writes is replaced in one step, so a failed save keeps the old file.\n"
    "\n"
    "Fixes\n"
    "- Resource names that only share a hash with a built-in resource no longer find it.\n";

const char* editionText(const PerEdition<const char*>& table, int edition) noexcept
{
    return (edition >= 0 && edition < ZNUM_EDITIONS) ? table[(size_t) edition] : "";
}

bool isLanguage(int language) noexcept
{
    return language >= 0 && language < ZNUM_LANGUAGES;
}
} // namespace

int ZgetEditionIndex() noexcept
{
    return 0;
}

const char* ZgetEditionBrandId(int edition) noexcept
{
    return editionText(brandIds, edition);
}

const char* ZgetEditionBrandMark(int edition) noexcept
{
    return editionText(brandMarks, edition);
}

int ZfindEditionByBrandId(const juce::String& brandId) noexcept
{
    for (int i = 0; i < ZNUM_EDITIONS; ++i)
        if (brandId == brandIds[(size_t) i])
            return i;

    return ZNUM_EDITIONS;
}

const char* ZgetDesignerTitle(int edition) noexcept
{
    return editionText(designerTitles, edition);
}

const char* ZgetEditionLogoResource(int edition) noexcept
{
    return editionText(logoResources, edition);
}

const char* ZgetEditionLegalNotice(int edition) noexcept
{
    return editionText(legalNotices, edition);
}

const char* ZgetRecoveryCaption(ZRecoveryCaptionKind kind, int edition) noexcept
{
    if (edition < 0 || edition >= ZNUM_EDITIONS)
        return "";
    switch (kind)
    {
        case ZRECOVERY_USB: return usbRecoveryCaptions[(size_t) edition];
        case ZRECOVERY_SYSTEM_UPDATE: return systemUpdateCaption;
    }
    return "";
}

juce::URL ZgetHelpPackageURL(int edition, int language)
{
    return isLanguage(language) ? juce::URL(editionText(helpPackages, edition)) : juce::URL();
}

const char* ZgetTolvenHelpFile(int edition, int language) noexcept
{
    return isLanguage(language) ? editionText(tolvenHelpFiles, edition) : "";
}

const char* ZgetQuarvineHelpFile(int edition, int language) noexcept
{
    return isLanguage(language) ? editionText(quarvineHelpFiles, edition) : "";
}

juce::URL ZgetUpdateListURL(ZUpdateList list, int edition)
{
    if (list < 0 || list >= ZNUM_UPDATE_LISTS)
        return {};
    return juce::URL(editionText(updateLists[(size_t) list], edition));
}

const char* ZgetReleaseNotes() noexcept
{
    return releaseNotes;
}
