#include "dialogs/ZConsoleGoOnlineScreen.h"

#include "app/ZAlerts.h"
#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int goOnlineHeaderTexts[5] = { 730, 731, 726, 727, 728 };
constexpr int goOnlineHeaderX[5] = { 50, 200, 350, 420, 520 };
constexpr int goOnlineHeaderWidth[5] = { 150, 150, 70, 100, 330 };

void styleGoOnlineLabel(juce::Label& label, float height, juce::Justification justification, juce::uint32 colour)
{
    ZDialogStyle::ZstyleLabel(label, height, justification);
    label.setColour(juce::Label::textColourId, juce::Colour(colour));
    label.setMinimumHorizontalScale(1.0f);
}

/** A line keeps its size while its text fits, narrowed a little at most; a longer text takes the
    smaller size, and one that still does not fit (a long file path) keeps its whole text in the
    tooltip. */
void fitGoOnlineLabel(juce::Label& label, float height, float smallerHeight)
{
    const auto text = label.getText();
    const float room = (float) (label.getWidth() - label.getBorderSize().getLeftAndRight());
    const float scale = ZConsoleGoOnlineScreen::minimumTextScale;
    juce::Font font(height);
    if (font.getStringWidthFloat(text) * scale > room)
        font = juce::Font(smallerHeight);
    label.setFont(font);
    label.setMinimumHorizontalScale(scale);
    label.setTooltip(font.getStringWidthFloat(text) * scale > room ? text : juce::String());
}
} // namespace

ZConsoleGoOnlineScreen::ZConsoleGoOnlineScreen()
{
    const auto& heights = ZgetStandardFontHeights();
    introLabel.setText(ZgetMessageText(287), juce::dontSendNotification);
    styleGoOnlineLabel(introLabel, heights.h18, juce::Justification::centred, black);
    introLabel.setBounds(50, 10, 750, 55);
    danteHintLabel.setText(ZgetMessageText(410), juce::dontSendNotification);
    // The hint is longer than its line at the heading's size: it takes the row font and may
    // narrow a little rather than lose its end.
    styleGoOnlineLabel(danteHintLabel, heights.h15, juce::Justification::centred, grey);
    danteHintLabel.setMinimumHorizontalScale(0.8f);
    danteHintLabel.setBounds(50, 75, 750, 20);
    skipDanteLabel.setText(ZgetUIText(850), juce::dontSendNotification);
    styleGoOnlineLabel(skipDanteLabel, heights.h18, juce::Justification::centredRight, red);
    skipDanteLabel.setBounds(50, 100, 720, 20);
    skipDanteToggle.setBounds(770, 100, 30, 20);
    skipDanteToggle.addListener(this);
    styleGoOnlineLabel(summaryLabel, heights.h18, juce::Justification::centredLeft, grey);
    // As wide as the table below it: the backup warnings are longer than the heading's 750 pixels.
    summaryLabel.setBounds(50, 130, screenWidth - 50, 20);
    for (auto* label : { &introLabel, &danteHintLabel, &skipDanteLabel, &summaryLabel })
        addAndMakeVisible(*label);
    addAndMakeVisible(skipDanteToggle);

    for (int i = 0; i < 5; ++i)
    {
        auto& header = headers[i];
        header.setText(ZgetUIText(goOnlineHeaderTexts[i]), juce::dontSendNotification);
        styleGoOnlineLabel(header, heights.h18, juce::Justification::centredLeft, black);
        header.setColour(juce::Label::backgroundColourId, juce::Colour(grey));
        header.setBounds(goOnlineHeaderX[i], 155, goOnlineHeaderWidth[i], 60);
        addAndMakeVisible(header);
    }
    // Escape reaches the window through the page.
    setWantsKeyboardFocus(true);
    setSize(screenWidth, 50);
}

ZConsoleGoOnlineScreen::~ZConsoleGoOnlineScreen()
{
    deleteRows();
}

const ZGoOnlineDevice* ZConsoleGoOnlineScreen::device(int row) const noexcept
{
    if (record == nullptr || row < 0 || row >= (int) record->devices.size())
        return nullptr;
    return &record->devices[(size_t) row];
}

void ZConsoleGoOnlineScreen::Zsetup(std::shared_ptr<ZGoOnlineRecord> newRecord)
{
    ZASSERT_MESSAGE_THREAD();
    record = std::move(newRecord);
    initialNeedsLoad.clear();
    for (const auto& entry : record->devices)
        initialNeedsLoad.push_back(entry.needsLoad);
    record->skipDante = ZSystemSettings::Zget().ZgetSkipDante();
    buildTable();
}

void ZConsoleGoOnlineScreen::deleteRows()
{
    for (auto& row : rows)
        for (juce::Component* part : { (juce::Component*) row.name.get(), (juce::Component*) row.mapped.get(),
                                       (juce::Component*) row.load.get(), (juce::Component*) row.remark.get() })
            removeChildComponent(part);
    rows.clear();
}

void ZConsoleGoOnlineScreen::buildTable()
{
    deleteRows();
    const auto& heights = ZgetStandardFontHeights();
    int y = firstRowY;
    const int count = record != nullptr ? (int) record->devices.size() : 0;
    for (int i = 0; i < count; ++i)
    {
        Row row;
        row.name = std::make_unique<juce::Label>();
        row.mapped = std::make_unique<juce::Label>();
        row.remark = std::make_unique<juce::Label>();
        row.load = std::make_unique<juce::ToggleButton>();
        for (auto* label : { row.name.get(), row.mapped.get(), row.remark.get() })
            styleGoOnlineLabel(*label, heights.h15, juce::Justification::centredLeft, darkGrey);
        row.name->setBounds(50, y, 150, 20);
        row.mapped->setBounds(200, y, 150, 20);
        row.load->setBounds(430, y, 100, 20);
        row.remark->setBounds(520, y, 330, 20);
        row.load->addListener(this);
        for (juce::Component* part : { (juce::Component*) row.name.get(), (juce::Component*) row.mapped.get(),
                                       (juce::Component*) row.load.get(), (juce::Component*) row.remark.get() })
            addAndMakeVisible(part);
        rows.push_back(std::move(row));
        setRowTexts(i);
        applyRowRules(i);
        y += rowPitch;
    }
    if (record != nullptr)
        skipDanteToggle.setToggleState(record->skipDante, juce::dontSendNotification);
    // The warning runs the message loop, in which the page may be released or deleted.
    const juce::Component::SafePointer<ZConsoleGoOnlineScreen> alive(this);
    warnAboutUnloadableRows();
    if (alive == nullptr)
        return;
    updateSummary(0, ZgetRowCount());
    setSize(screenWidth, firstRowY + rowPitch * ZgetRowCount());
    repaint();
}

void ZConsoleGoOnlineScreen::setRowTexts(int i)
{
    const auto* entry = device(i);
    auto& row = rows[(size_t) i];
    row.name->setText(entry != nullptr ? entry->name : juce::String(), juce::dontSendNotification);
    if (entry != nullptr && entry->mapped)
    {
        row.mapped->setText(entry->mappedName, juce::dontSendNotification);
        row.mapped->setColour(juce::Label::textColourId, juce::Colour(darkGrey));
    }
    else
    {
        row.mapped->setText(ZgetUIText(732), juce::dontSendNotification);
        row.mapped->setColour(juce::Label::textColourId, juce::Colour(red));
    }
}

bool ZConsoleGoOnlineScreen::applyRowRules(int i)
{
    static const ZGoOnlineDevice missing;
    const auto& entry = device(i) != nullptr ? *device(i) : missing;
    auto& row = rows[(size_t) i];
    const bool on = ZisSelectedForPush(entry);
    const bool choosable = ZisRowChoosable(entry);
    row.load->setToggleState(on, juce::dontSendNotification);
    row.load->setEnabled(choosable);
    row.load->setVisible(choosable);

    const bool backupHere = on && entry.schedulerMaster && entry.loadState <= ZpushTargetDiffers;
    const auto note = backupHere ? ZgetUIText(934) : juce::String();
    juce::String remark;
    juce::uint32 colour = green;
    bool remarkVisible = true;
    switch (entry.loadState)
    {
        case ZpushTargetUpToDate:
            remark = on ? ZgetUIText(733) + note : ZgetUIText(734);
            break;
        case ZpushTargetDiffers:
            remark = on ? ZgetUIText(733) + note : juce::String();
            break;
        case ZpushTargetByControlIP:
            remark = ZgetUIText(735);
            colour = grey;
            remarkVisible = on;
            break;
        case ZpushTargetSamplingRateDiffers:
            remark = ZgetUIText(817);
            colour = red;
            break;
        default:
            remark = ZgetUIText(736) + note;
            remarkVisible = on;
            break;
    }
    row.remark->setText(remark, juce::dontSendNotification);
    // The remark with the backup note is longer than its column.
    const auto& heights = ZgetStandardFontHeights();
    fitGoOnlineLabel(*row.remark, heights.h15, heights.h12);
    row.remark->setColour(juce::Label::textColourId, juce::Colour(colour));
    row.remark->setVisible(remarkVisible);
    return backupHere;
}

void ZConsoleGoOnlineScreen::updateSummary(int first, int last)
{
    if (record == nullptr)
        return;
    auto text = record->backupText;
    for (int i = first; i < last; ++i)
        if (const auto* entry = device(i); entry != nullptr && ZisSelectedForPush(*entry) && entry->schedulerMaster
            && entry->loadState <= ZpushTargetDiffers)
            text = ZgetMessageText(456) + entry->mappedName;

    bool anyMaster = false, masterLoaded = false;
    for (const auto& entry : record->devices)
    {
        anyMaster = anyMaster || entry.schedulerMaster;
        masterLoaded = masterLoaded || (entry.schedulerMaster && entry.load);
    }
    if (record->backupPossible)
    {
        if (! anyMaster)
            text = ZgetMessageText(457);
        else if (! masterLoaded)
            text = ZgetMessageText(458);
    }
    summaryLabel.setText(text, juce::dontSendNotification);
    const auto& heights = ZgetStandardFontHeights();
    fitGoOnlineLabel(summaryLabel, heights.h18, heights.h15);
    summaryLabel.setColour(juce::Label::textColourId,
                           juce::Colour(record->backupPossible && masterLoaded ? grey : red));
}


void ZConsoleGoOnlineScreen::warnAboutUnloadableRows()
{
    juce::String issues;
    for (int i = 0; i < ZgetRowCount(); ++i)
        if (const auto* entry = device(i); entry != nullptr && entry->loadState == ZpushTargetSamplingRateDiffers)
            issues << "\"" << entry->mappedName << "\" : " << ZgetUIText(817);
    if (issues.isNotEmpty())
        ZwarnOkCancel(issues + ZgetMessageText(372));
}

void ZConsoleGoOnlineScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == &skipDanteToggle)
    {
        if (record != nullptr)
            record->skipDante = skipDanteToggle.getToggleState();
        return;
    }

    int index = -1;
    for (int i = 0; i < ZgetRowCount(); ++i)
        if (rows[(size_t) i].load.get() == button)
            index = i;
    if (index < 0 || device(index) == nullptr)
        return;

    // The question runs the message loop: the page may be set up anew, released or deleted
    // before it is answered, so the answer goes into the record it was asked about, and only
    // while that record still holds the row.
    const auto asked = record;
    const juce::Component::SafePointer<ZConsoleGoOnlineScreen> alive(this);
    const bool ticked = button->getToggleState();
    const bool change = ticked || index >= (int) initialNeedsLoad.size() || ! initialNeedsLoad[(size_t) index]
        || ZaskYesNo(ZgetMessageText(336));
    if (change && index < (int) asked->devices.size())
    {
        auto& entry = asked->devices[(size_t) index];
        entry.load = entry.needsLoad = ticked;
    }
    if (alive == nullptr || record != asked || index >= ZgetRowCount())
        return;

    // A No leaves the choice as it was: the rules turn the toggle back on. The backup line looks
    // at every row, so that ticking another device never hides where the backup goes.
    setRowTexts(index);
    applyRowRules(index);
    updateSummary(0, ZgetRowCount());
}

void ZConsoleGoOnlineScreen::Zapply()
{
    ZASSERT_MESSAGE_THREAD();
    if (record != nullptr)
    {
        auto& settings = ZSystemSettings::Zget();
        if (record->skipDante != settings.ZgetSkipDante())
        {
            settings.ZsetSkipDante(record->skipDante);
            settings.ZsaveSettingsFile();
        }
    }
    Zrelease();
}

void ZConsoleGoOnlineScreen::Zrelease()
{
    ZASSERT_MESSAGE_THREAD();
    deleteRows();
    record.reset();
    initialNeedsLoad.clear();
    repaint();
}

juce::Rectangle<int> ZConsoleGoOnlineScreen::ZgetOnlineBox(int row, bool unknown) noexcept
{
    const int y = firstRowY + 2 + rowPitch * row;
    return unknown ? juce::Rectangle<int>(355, y, 70, 20) : juce::Rectangle<int>(362, y, 26, 13);
}

void ZConsoleGoOnlineScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setFont(juce::Font(ZgetStandardFontHeights().h15));
    for (int i = 0; i < ZgetRowCount(); ++i)
    {
        const auto* entry = device(i);
        if (entry == nullptr)
            continue;
        if (entry->loadState == ZpushTargetByControlIP)
        {
            g.setColour(juce::Colour(black));
            g.drawText(ZgetUIText(60), ZgetOnlineBox(i, true), juce::Justification::centredLeft, false);
        }
        else
        {
            g.setColour(juce::Colour(entry->online ? green : red));
            g.drawText(ZgetUIText(entry->online ? 25 : 26), ZgetOnlineBox(i, false), juce::Justification::centred,
                       false);
        }
    }
}
