#pragma once

#include "model/ZGoOnlineRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The page of the go-online dialog: one row per project device (its name, the found device it is
    mapped to, that device's on-line state, a "Load to device" toggle and a remark), above them a
    project-wide "Skip Dante Configuration" toggle and a line about the project backup.

    Every toggle writes at once into the record passed to `Zsetup`: a row's load and needs-load
    choice, and the skip-Dante flag. The page shares the record with its caller, so a caller that
    goes (a project panel closed while the dialog shows) or starts a new record never leaves the
    page drawing rows of a list that is gone; the page never follows a row's device pointer.
    Which rows are on follows `ZisSelectedForPush`, the rule the push itself obeys. The setting
    SKIP_DANTE changes only in `Zapply` (Ok). Message thread only. */
class ZConsoleGoOnlineScreen final : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int screenWidth = 850;
    static constexpr int firstRowY = 225;
    static constexpr int rowPitch = 25;
    /** How far the summary line and the remarks may narrow their text before they take a
        smaller size. */
    static constexpr float minimumTextScale = 0.85f;

    // Colours of the rows and the summary line.
    static constexpr juce::uint32 darkGrey = 0xFF555555;
    static constexpr juce::uint32 red = 0xFFFF0000;
    static constexpr juce::uint32 green = 0xFF008000;
    static constexpr juce::uint32 grey = 0xFF808080;
    static constexpr juce::uint32 black = 0xFF000000;

    ZConsoleGoOnlineScreen();
    ~ZConsoleGoOnlineScreen() override;

    /** Shows the record: copies the initial needs-load choices, puts the setting SKIP_DANTE into
        the record's skip-Dante flag and builds the rows. Rows of devices whose sampling rate does
        not match are listed in a warning first. */
    void Zsetup(std::shared_ptr<ZGoOnlineRecord> record);

    /** On Ok: stores a changed skip-Dante choice in the settings and saves them, then lets go of
        the rows and the record. */
    void Zapply();

    /** Lets go of the rows and the record without storing anything. */
    void Zrelease();

    /** Whether the page shows this record. */
    bool ZisShowing(const ZGoOnlineRecord& shown) const noexcept { return record.get() == &shown; }

    int ZgetRowCount() const noexcept { return (int) rows.size(); }
    juce::ToggleButton& ZgetLoadToggle(int row) const { return *rows.at((size_t) row).load; }
    juce::Label& ZgetNameLabel(int row) const { return *rows.at((size_t) row).name; }
    juce::Label& ZgetMappedLabel(int row) const { return *rows.at((size_t) row).mapped; }
    juce::Label& ZgetRemarkLabel(int row) const { return *rows.at((size_t) row).remark; }
    juce::ToggleButton& ZgetSkipDanteToggle() noexcept { return skipDanteToggle; }
    juce::Label& ZgetSummaryLabel() noexcept { return summaryLabel; }

    /** Where the on-line column of a row is painted: the "ON"/"OFF" box, or the "Unknown" text of
        a connect-only device. */
    static juce::Rectangle<int> ZgetOnlineBox(int row, bool unknown) noexcept;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked(juce::Button* button) override;

private:
    struct Row
    {
        std::unique_ptr<juce::Label> name, mapped, remark;
        std::unique_ptr<juce::ToggleButton> load;
    };

    const ZGoOnlineDevice* device(int row) const noexcept;
    void buildTable();
    void deleteRows();
    /** The row rules: the toggle's state, whether it is shown, and the remark; true when the row is
        on and its device receives the project backup. */
    bool applyRowRules(int row);
    void setRowTexts(int row);
    /** The summary from the stored backup text and the rows [first, last). */
    void updateSummary(int first, int last);
    void warnAboutUnloadableRows();

    juce::Label introLabel, danteHintLabel, skipDanteLabel, summaryLabel;
    juce::ToggleButton skipDanteToggle;
    juce::Label headers[5];
    std::vector<Row> rows;

    std::shared_ptr<ZGoOnlineRecord> record;
    std::vector<bool> initialNeedsLoad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleGoOnlineScreen)
};
