#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The choices both panel configuration dialogs offer for the same six settings, and the one way
    their Apply writes them: the language, the network address, the offline detection interval,
    the DSP re-sync and device polling intervals and the DSP parameter read mode. Item ids count
    from 1 in the order of the value tables. Message thread only. */
namespace ZPanelSettingsChoices
{
/** The `OFFLINE_TORANCE` values of item ids 1 to 3 (seconds). */
inline constexpr std::array<int, 3> offlineToleranceValues { 3, 6, 12 };
/** The `DSP_PERIODIC_READ` and `DSP_3RD_PARTY_PERIODIC_READ` values of item ids 1 to 7 (seconds). */
inline constexpr std::array<int, 7> periodicReadValues { 0, 5, 10, 30, 60, 120, 300 };
/** The read-mode item that stands for reading every parameter; any other item reads the panel's. */
inline constexpr int allParametersId = 2;

/** What the pages of a dialog show when Apply is pressed. */
struct Chosen
{
    int languageId = 0;
    juce::String interfaceText;
    int offlineId = 0;
    int resyncId = 0;
    int pollingId = 0;
    int readModeId = 0;
};

/** Writes the language only for an item that names a language slot and differs from the stored
    one, the address only when it differs, each interval only for an item of its table, the read
    mode always; then saves "Settings.xml". */
void ZstoreAndSave(const Chosen& chosen);

/** The edition's languages, item id = language slot + 1, the current one chosen. */
void ZfillLanguages(juce::ComboBox& box);

/** The addresses (empty ones left out), with `chosen` kept in the list when the computer no
    longer has it, so an unchanged choice reads back as it was; `chosen` (else the first) shown. */
void ZfillInterfaces(juce::ComboBox& box, const juce::StringArray& addresses, const juce::String& chosen);

/** The interval boxes and the read mode box with their items, the current settings chosen; a
    value no item has leaves its box empty. */
void ZfillOfflineChoices(juce::ComboBox& box);
void ZfillPeriodicChoices(juce::ComboBox& box, int currentSeconds);
void ZfillReadModeChoices(juce::ComboBox& box);
} // namespace ZPanelSettingsChoices
