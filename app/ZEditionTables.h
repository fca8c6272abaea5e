#pragma once

#include <juce_core/juce_core.h>

/** Edition tables. The program always runs as edition 0; the tables keep all nine rows because
    files and firmware lists name editions by brand id or number. Everything here is constant, so
    any thread may read it (the version checker reads the update locations on its own thread). */
constexpr int ZNUM_EDITIONS = 9;

/** The current edition index: always 0. */
int ZgetEditionIndex() noexcept;

/** The brand id of an edition ("Zanvor" for 0), or an empty text outside 0..8. */
const char* ZgetEditionBrandId(int edition) noexcept;

/** The one-letter brand mark of an edition ("Z" for 0; the other editions have none), or an empty
    text outside 0..8. The home page of a device's web server carries it. */
const char* ZgetEditionBrandMark(int edition) noexcept;

/** The edition whose brand id equals the text exactly, or 9 (ZNUM_EDITIONS) when none does. */
int ZfindEditionByBrandId(const juce::String& brandId) noexcept;

//==============================================================================
// Each of the following gives an empty text (or URL) outside 0..8.

/** The product title of the designer ("Zanvor Designer"). */
const char* ZgetDesignerTitle(int edition) noexcept;

/** The image resource of the edition's logo; empty when the edition has none. */
const char* ZgetEditionLogoResource(int edition) noexcept;

/** The legal notice of the about box: two line breaks, then one line. */
const char* ZgetEditionLegalNotice(int edition) noexcept;

/** The two firmware-recovery entries of the recovery commands. */
enum ZRecoveryCaptionKind
{
    ZRECOVERY_USB = 0,
    ZRECOVERY_SYSTEM_UPDATE = 1
};
const char* ZgetRecoveryCaption(ZRecoveryCaptionKind kind, int edition) noexcept;

//==============================================================================
/** Help files, per edition and language (0..6; every language of an edition has the same files).
    The help package is downloaded and unpacked into the help folder; the two PDF paths are
    relative to it. Empty outside the tables. */
juce::URL ZgetHelpPackageURL(int edition, int language);
const char* ZgetTolvenHelpFile(int edition, int language) noexcept;
const char* ZgetQuarvineHelpFile(int edition, int language) noexcept;

//==============================================================================
/** The update lists that the version checker downloads. An edition without update checks has an
    empty URL, and its lists are not downloaded. */
enum ZUpdateList
{
    ZUPDATE_SOFTWARE_VERSION = 0,
    ZUPDATE_FIRMWARE_LIST = 1,
    ZUPDATE_DSP_TEMPLATE_LIST = 2,
    ZUPDATE_LUA_DRIVER_LIST = 3
};
constexpr int ZNUM_UPDATE_LISTS = 4;

juce::URL ZgetUpdateListURL(ZUpdateList list, int edition);

/** The release notes of this version, shown on the debug page of the preferences. */
const char* ZgetReleaseNotes() noexcept;
