#include "editors/ZEditorTableScreen.h"

#include "app/ZAlerts.h"
#include "app/ZTextUtilities.h"
#include "editors/ZEditorListResizedListener.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZTextEditorTableComponent.h"
#include "model/ZBaseContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int headerFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
    | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
constexpr int sortByNameTextId = 709;
constexpr int deleteTextId = 89;
constexpr int sortButtonsTop = 60;
constexpr int emptyNameMessageId = 90;
constexpr int invalidCharactersMessageId = 154;
constexpr int proceedMessageId = 36;
/** The height taken for a screen where no display is known. */
constexpr int fallbackScreenHeight = 2160;
} // namespace

/** Follows moves of the screen in its window, a hosting viewport's scrolls among them. */
class ZEditorTableScreen::PositionWatcher final : public juce::ComponentMovementWatcher
{
public:
    explicit PositionWatcher(ZEditorTableScreen& s) : juce::ComponentMovementWatcher(&s), screen(s) {}

    void componentMovedOrResized(bool, bool) override { screen.zlayoutTable(); }
    /** A parent resized, a hosting viewport among them, may show more or fewer rows. */
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override
    {
        juce::ComponentMovementWatcher::componentMovedOrResized(component, wasMoved, wasResized);
        if (wasResized && &component != &screen)
            screen.zlayoutTable();
    }
    void componentPeerChanged() override { screen.zlayoutTable(); }
    void componentVisibilityChanged() override {}
    void componentParentHierarchyChanged(juce::Component& component) override
    {
        juce::ComponentMovementWatcher::componentParentHierarchyChanged(component);
        screen.zlayoutTable();
    }

private:
    ZEditorTableScreen& screen;
};

ZEditorTableScreen::ZEditorTableScreen(int width, int helpHeight, int helpMessageId, int otherSortTextId,
                                       std::span<const Column> columns)
    : tableWidth(width)
{
    helpLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0xFFA0A0A0));
    helpLabel.setJustificationType(juce::Justification::centredLeft);
    helpLabel.setInterceptsMouseClicks(false, false);
    helpLabel.setText(ZgetMessageText(helpMessageId), juce::dontSendNotification);
    helpLabel.setBounds(0, 0, tableWidth, helpHeight);
    // The sort buttons lie over the lower part of a taller label: its text keeps above them.
    helpLabel.setBorderSize(juce::BorderSize<int>(1, 5, juce::jmax(1, helpHeight - sortButtonsTop + 1), 5));
    addAndMakeVisible(helpLabel);

    sortByNameButton.setButtonText(ZgetUIText(sortByNameTextId));
    otherSortButton.setButtonText(ZgetUIText(otherSortTextId));
    sortByNameButton.setBounds(0, sortButtonsTop, 100, 20);
    otherSortButton.setBounds(100, sortButtonsTop, 100, 20);
    for (auto* button : { &sortByNameButton, &otherSortButton })
    {
        button->setColour(juce::TextButton::textColourOffId, juce::Colours::black);
        button->setColour(juce::TextButton::textColourOnId, juce::Colours::black);
        button->addListener(this);
        addAndMakeVisible(*button); // over the lower part of a taller help label
    }
    showSortChoice();

    table.setModel(this);
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(gridColour));
    table.setOutlineThickness(1);
    // The even rows show the list's own background: light, so the painted texts read on every row.
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(evenRowColour));
    table.setRowHeight(rowHeight);
    auto& header = table.getHeader();
    for (const auto& c : columns)
    {
        const auto heading = c.uiTextId != 0 ? ZgetUIText(c.uiTextId) : juce::String(c.heading);
        const bool fixed = &c == &columns.back();
        header.addColumn(heading, c.id, c.width, c.minimum, fixed ? c.width : -1, headerFlags);
    }
    // Vertical scrolling belongs to the hosting viewport: the wheel passes through to it.
    table.getViewport()->setScrollBarsShown(false, true);
    table.setBounds(0, tableTop, tableWidth, headerHeight - tableTop);
    addAndMakeVisible(table);
    setBounds(0, 0, tableWidth, headerHeight);
    positionWatcher = std::make_unique<PositionWatcher>(*this);
}

ZEditorTableScreen::~ZEditorTableScreen()
{
    positionWatcher.reset();
    sortByNameButton.removeListener(this);
    otherSortButton.removeListener(this);
    // The cells ask the model while they go.
    table.setModel(nullptr);
}

void ZEditorTableScreen::ZaddListResizedListener(ZEditorListResizedListener* listener)
{
    if (listener != nullptr)
        listResizedListeners.addIfNotAlreadyThere(listener);
}

void ZEditorTableScreen::ZremoveListResizedListener(ZEditorListResizedListener* listener)
{
    listResizedListeners.removeFirstMatchingValue(listener);
}

void ZEditorTableScreen::zreloadRows(bool notifyListeners)
{
    ZASSERT_MESSAGE_THREAD();
    zfillRows();
    const int height = ZheightForRows(getNumRows());
    {
        // Fewer rows may pull the list's own view up; the layout puts it back in place.
        const juce::ScopedValueSetter<bool> arranging(arrangingList, true);
        setBounds(0, 0, tableWidth, height);
        table.updateContent();
    }
    zlayoutTable();
    table.repaint();

    if (! notifyListeners)
        return;
    const auto copy = listResizedListeners;
    for (int i = copy.size(); --i >= 0;)
        if (listResizedListeners.contains(copy.getUnchecked(i)))
            copy.getUnchecked(i)->ZlistResized(tableWidth, height);
}

void ZEditorTableScreen::resized()
{
    zlayoutTable();
}

juce::Rectangle<int> ZEditorTableScreen::zvisibleArea() const
{
    auto area = getLocalBounds();
    const juce::Component* topLevel = this;
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        area = area.getIntersection(getLocalArea(parent, parent->getLocalBounds()));
        topLevel = parent;
    }
    const auto screens = juce::Desktop::getInstance().getDisplays().getTotalBounds(false);
    if (topLevel->isOnDesktop())
        return screens.isEmpty() ? area : area.getIntersection(getLocalArea(nullptr, screens));
    // Off the desktop (an editor still being built, a view painted into an image) nothing says
    // what will show, but never more than a screen's height: an editor sized to all its rows
    // before it goes into its viewport must not make cells for thousands of them.
    return area.withHeight(
        juce::jmin(area.getHeight(), screens.isEmpty() ? fallbackScreenHeight : screens.getHeight()));
}

juce::Range<int> ZEditorTableScreen::ZgetRowsInSight()
{
    const int first = tableScroll / rowHeight;
    const int last = shownRowsHeight > 0 ? (tableScroll + shownRowsHeight - 1) / rowHeight + 1 : first;
    return { first, juce::jmin(last, getNumRows()) };
}

void ZEditorTableScreen::zlayoutTable()
{
    const juce::ScopedValueSetter<bool> arranging(arrangingList, true);
    // The list's header and outline above its first row.
    const int listHeaderHeight = table.getHeaderHeight() + table.getOutlineThickness();
    const int height = juce::jmax(getHeight(), headerHeight);
    const auto visible = zvisibleArea();
    // The list's header goes just above the shown area, where the viewport clips it away, so the
    // rows appear exactly where a full-height list would draw them.
    int top = tableTop;
    int bottom = top + listHeaderHeight;
    if (! visible.isEmpty())
    {
        top = juce::jlimit(tableTop, height - listHeaderHeight, visible.getY() - listHeaderHeight);
        bottom = juce::jlimit(top + listHeaderHeight, height, visible.getBottom() + table.getOutlineThickness());
    }
    tableScroll = top - tableTop;
    shownRowsHeight = juce::jmax(0, bottom - top - listHeaderHeight - table.getOutlineThickness());
    // The list keeps 4 + (its rows' height / row height) row components and gives row r the
    // component r modulo that count. With an even count each component only shows rows of one
    // colour, so that the cells kept as pictures stay valid as the list scrolls. The row added for
    // that lies below the shown area, clipped away.
    if (shownRowsHeight > 0 && (shownRowsHeight / rowHeight) % 2 == 1)
        bottom = juce::jmin(height, bottom + rowHeight);
    table.setBounds(0, top, tableWidth, bottom - top);
    auto* viewport = table.getViewport();
    viewport->setViewPosition(viewport->getViewPositionX(), tableScroll);
}

void ZEditorTableScreen::listWasScrolled()
{
    const int shift = table.getViewport()->getViewPositionY() - tableScroll;
    if (arrangingList || shift == 0)
        return;
    // Moving the host moves this screen, whose layout then puts the list's view back in place.
    if (auto* host = findParentComponentOfClass<juce::Viewport>())
        host->setViewPosition(host->getViewPositionX(), host->getViewPositionY() + shift);
    zlayoutTable();
}

void ZEditorTableScreen::selectedRowsChanged(int lastRowSelected)
{
    auto* host = findParentComponentOfClass<juce::Viewport>();
    if (arrangingList || host == nullptr || ! juce::isPositiveAndBelow(lastRowSelected, getNumRows()))
        return;
    // The list takes a row in its hidden last row for a whole one and does not scroll to it.
    const auto visible = zvisibleArea();
    const int rowTop = tableTop + table.getHeaderHeight() + table.getOutlineThickness() + lastRowSelected * rowHeight;
    const int rowBottom = rowTop + rowHeight;
    if (visible.isEmpty() || rowBottom <= visible.getY() - rowHeight || rowTop >= visible.getBottom() + rowHeight)
        return; // far from sight: chosen by the program, not by a click or a key
    int shift = 0;
    if (rowBottom > visible.getBottom())
        shift = rowBottom - visible.getBottom();
    if (rowTop - shift < visible.getY())
        shift = rowTop - visible.getY();
    if (shift != 0)
        host->setViewPosition(host->getViewPositionX(), host->getViewPositionY() + shift);
}

void ZEditorTableScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF555555));
}

void ZEditorTableScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(selectedRowColour));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(oddRowColour));
}

void ZEditorTableScreen::zpaintCellGrid(juce::Graphics& g, int width, int height)
{
    g.setColour(juce::Colour(gridColour));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

void ZEditorTableScreen::zpaintCellText(juce::Graphics& g, const juce::String& text, bool centred, int width,
                                        int height)
{
    const juce::Rectangle<int> area(2, 0, width - 4, height);
    if (text.isEmpty() || ! g.clipRegionIntersects(area))
        return;
    // Laid out here as the graphics' drawText lays it out, but not through its shared cache of
    // recent texts: a scrolled table brings more new texts a frame (row numbers among them) than
    // that cache holds, and looking each up and throwing another out cost more than the layout.
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText(juce::Font((float) height * 0.6f), text, 0.0f, 0.0f, (float) area.getWidth(), true);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                         (float) area.getHeight(),
                         centred ? juce::Justification::centred : juce::Justification::centredLeft);
    g.setColour(juce::Colours::black);
    glyphs.draw(g);
}

bool ZEditorTableScreen::zisAcceptableName(const juce::String& text)
{
    if (text.isEmpty())
    {
        ZwarnOkCancel(ZgetMessageText(emptyNameMessageId));
        return false;
    }
    if (juce::String found; ! ZfindInvalidNameCharacters(text, found))
    {
        ZwarnOkCancel(ZgetMessageText(invalidCharactersMessageId) + found);
        return false;
    }
    return true;
}

bool ZEditorTableScreen::zaskToProceed(const juce::String& text)
{
    return ZaskYesNo(text + "\n\n" + ZgetMessageText(proceedMessageId));
}

bool ZEditorTableScreen::zrenameRow(int row, const juce::String& currentName, const juce::String& text,
                                    int maximumLength, int tooLongMessageId,
                                    const std::function<bool(juce::String& message)>& rename)
{
    if (text.isNotEmpty() && text == currentName)
        return true;
    if (! zisAcceptableName(text))
        return false;
    // Characters, not bytes: 32 Chinese characters are as good as 32 Latin ones.
    if (maximumLength > 0 && text.length() > maximumLength)
    {
        ZwarnOkCancel(ZgetMessageText(tooLongMessageId));
        return false;
    }
    juce::String message;
    if (! rename(message))
    {
        ZwarnOkCancel(message);
        return false;
    }
    if (sortByName)
        zreloadRows();
    else
        table.repaintRow(row);
    return true;
}

bool ZEditorTableScreen::zremoveRowEntry(ZBaseContainer& container, ZBaseObject* entry, int notFoundMessageId)
{
    if (! container.ZisChild(entry))
    {
        ZwarnOkCancel(ZgetMessageText(notFoundMessageId));
        return false;
    }
    // Disposed of by the container: the reload drops the row before anything paints it.
    container.ZremoveChild(entry);
    zreloadRows();
    return true;
}

ZTextEditorTableComponent* ZEditorTableScreen::zmakeNameCell(juce::Component* existing, int row, int column,
                                                             const juce::String& name)
{
    // Every scroll step refreshes each row in sight: a row that keeps its cell and its name keeps
    // what is being typed into it.
    const auto* offered = dynamic_cast<const ZTextEditorTableComponent*>(existing);
    const bool unchanged = offered != nullptr && offered->ZgetRow() == row && offered->ZgetColumn() == column
        && offered->ZgetAcceptedText() == name;
    auto* cell = ZreuseOrMakeTableCell<ZTextEditorTableComponent>(
        existing, row, column,
        [&]
        {
            auto* made = new ZTextEditorTableComponent(row, column, this);
            made->ZgetEditor().setColour(juce::TextEditor::textColourId, juce::Colours::black);
            return made;
        });
    if (! unchanged)
        cell->ZsetText(name);
    return cell;
}

juce::Colour ZEditorTableScreen::zrowColour(int row, bool selected) noexcept
{
    return juce::Colour(selected ? selectedRowColour : (row % 2 == 1 ? oddRowColour : evenRowColour));
}

ZButtonTableComponent* ZEditorTableScreen::zmakeDeleteCell(juce::Component* existing, int row, int column,
                                                           bool selected)
{
    auto* cell = ZreuseOrMakeTableCell<ZButtonTableComponent>(
        existing, row, column,
        [&]
        {
            auto* made = new ZButtonTableComponent(row, column, this, ZgetUIText(deleteTextId), 0);
            made->setBufferedToImage(true); // the same on every row of a colour: a scroll only moves it
            return made;
        });
    cell->ZsetBackgroundColour(zrowColour(row, selected));
    return cell;
}

void ZEditorTableScreen::buttonClicked(juce::Button* button)
{
    if (button == &sortByNameButton || button == &otherSortButton)
        ZsetSortedByName(button == &sortByNameButton);
}

void ZEditorTableScreen::ZsetSortedByName(bool byName)
{
    ZASSERT_MESSAGE_THREAD();
    sortByName = byName;
    showSortChoice();
    zreloadRows();
}

void ZEditorTableScreen::showSortChoice()
{
    sortByNameButton.setColour(juce::TextButton::buttonColourId,
                               juce::Colour(sortByName ? chosenSortColour : otherSortColour));
    otherSortButton.setColour(juce::TextButton::buttonColourId,
                              juce::Colour(sortByName ? otherSortColour : chosenSortColour));
}
