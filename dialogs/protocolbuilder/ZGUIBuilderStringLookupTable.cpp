#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"

#include "app/ZAlerts.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZTextEditorTableComponent.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"

#include <limits>
#include <memory>

namespace
{
namespace Colours = ZGUIColours::PanelSetup;

constexpr int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
    | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;

constexpr juce::int64 smallestNumber = -2147483647;
constexpr juce::int64 largestNumber = 2147483647;

} // namespace

ZGUIBuilderStringLookupTable::ZGUIBuilderStringLookupTable(ZGenericStringToValueTable* tableToEdit)
    : lookupTable(tableToEdit)
{
    ZrefreshTitle();
    ZBuilderLook::ZstyleLabel(titleLabel, ZgetStandardFontHeights().h18, juce::Justification::centredLeft);
    addAndMakeVisible(titleLabel);

    newEntryButton.addListener(this);
    addAndMakeVisible(newEntryButton);

    table.setModel(this);
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(Colours::tableLine));
    table.setOutlineThickness(1);
    auto& header = table.getHeader();
    header.addColumn("Message String", textColumn, 180, 40, -1, columnFlags);
    header.addColumn("Internal INT Value", numberColumn, 280, 40, -1, columnFlags);
    header.addColumn("Delete", deleteColumn, 60, 60, -1, columnFlags);
    addAndMakeVisible(table);

    if (lookupTable != nullptr)
        for (const auto& [number, text] : lookupTable->ZgetEntries())
        {
            numbers.push_back(number);
            highestNumber = juce::jmax(highestNumber, number);
        }
    table.updateContent();
    ZupdateSize();
}

void ZGUIBuilderStringLookupTable::ZrefreshTitle()
{
    titleLabel.setText("Table ID : " + juce::String(lookupTable != nullptr ? lookupTable->ZgetTableID() : -1),
                       juce::dontSendNotification);
}

ZGUIBuilderStringLookupTable::~ZGUIBuilderStringLookupTable()
{
    newEntryButton.removeListener(this);
    table.setModel(nullptr);
}

void ZGUIBuilderStringLookupTable::ZaddListener(ZGUIBuilderComponentListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.Zadd(listener);
}

void ZGUIBuilderStringLookupTable::ZupdateSize()
{
    setSize(widgetWidth, (int) numbers.size() * rowStep + chromeHeight);
}

void ZGUIBuilderStringLookupTable::ZnotifySizeChanged()
{
    listeners.ZcallLastToFirst([](ZGUIBuilderComponentListener& l) { l.ZbuilderComponentSizeChanged(); });
}

void ZGUIBuilderStringLookupTable::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(Colours::selectedRow));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(Colours::controlBackground));
}

void ZGUIBuilderStringLookupTable::paintCell(juce::Graphics& g, int, int, int width, int height, bool)
{
    g.setColour(juce::Colour(Colours::tableLine));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

juce::Component* ZGUIBuilderStringLookupTable::refreshComponentForCell(int row, int column, bool,
                                                                       juce::Component* existing)
{
    if (lookupTable == nullptr || row < 0 || row >= getNumRows()
        || (column != textColumn && column != numberColumn && column != deleteColumn))
    {
        delete existing;
        return nullptr;
    }

    if (column == deleteColumn)
        return ZreuseOrMakeTableCell<ZButtonTableComponent>(existing, row, column,
                                                            [this, row, column]
                                                            {
                                                                auto* cell = new ZButtonTableComponent(
                                                                    row, column, this, "Delete", 0);
                                                                ZBuilderLook::ZstyleDeleteButton(cell->ZgetButton());
                                                                return cell;
                                                            });

    auto* cell = ZreuseOrMakeTableCell<ZTextEditorTableComponent>(
        existing, row, column, [this, row, column] { return new ZTextEditorTableComponent(row, column, this); });
    const int number = numbers[(size_t) row];
    cell->ZsetText(column == textColumn ? lookupTable->ZgetStringForValue(number) : juce::String(number));
    return cell;
}

void ZGUIBuilderStringLookupTable::resized()
{
    titleLabel.setBounds(10, 5, 200, 20);
    newEntryButton.setBounds(getWidth() - 110, 5, 100, 20);
    table.setBounds(10, 25, getWidth() - 20, getHeight() - 25);
}

bool ZGUIBuilderStringLookupTable::ZcellTextChanged(int row, int column, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    if (lookupTable == nullptr || row < 0 || row >= getNumRows())
        return true;

    juce::String message;
    if (column == textColumn)
        message = textChange(row, text);
    else if (column == numberColumn)
        message = numberChange(row, text);
    if (message.isEmpty())
        return true;
    ZwarnOkCancel(message); // the widget may be gone after the box: nothing of it below
    return false;
}

juce::String ZGUIBuilderStringLookupTable::textChange(int row, const juce::String& text)
{
    const int number = numbers[(size_t) row];
    if (text == lookupTable->ZgetStringForValue(number))
        return {};
    if (lookupTable->ZgetEntries().count(number) == 0)
        return tableErrorText;
    // The table refuses a text another entry holds and an empty one: either entry would be dropped
    // when the protocol is read again.
    if (text.isEmpty())
        return emptyTextText;
    if (! lookupTable->ZsetText(number, text))
        return textInUseText;
    return {};
}

juce::String ZGUIBuilderStringLookupTable::numberChange(int row, const juce::String& text)
{
    // A lone "-" passes the character test but holds no number.
    if (! ZisIntegerText(text) || ! text.containsAnyOf("0123456789"))
        return nonDecimalText;

    // Digits beyond 64 bits read as the bound of their sign, which the range test then refuses.
    juce::int64 value = 0;
    ZparseInteger(text.toStdString(), value);
    const int oldNumber = numbers[(size_t) row];
    if (value == oldNumber)
        return {};
    if (value < smallestNumber)
        return tooSmallText;
    if (value > largestNumber)
        return tooLargeText;
    if (! lookupTable->ZchangeNumber(oldNumber, (int) value))
        return numberInUseText;
    numbers[(size_t) row] = (int) value;
    return {};
}

bool ZGUIBuilderStringLookupTable::ZcellButtonClicked(int row, int, int buttonCode)
{
    ZASSERT_MESSAGE_THREAD();
    if (buttonCode != 0 || lookupTable == nullptr || row < 0 || row >= getNumRows())
        return true;
    if (! lookupTable->ZremoveNumber(numbers[(size_t) row]))
        return true;
    numbers.erase(numbers.begin() + row);
    table.updateContent();
    ZupdateSize();
    ZnotifySizeChanged();
    return true;
}

void ZGUIBuilderStringLookupTable::buttonClicked(juce::Button* button)
{
    if (button == &newEntryButton)
        addNewEntry();
}

void ZGUIBuilderStringLookupTable::addNewEntry()
{
    ZASSERT_MESSAGE_THREAD();
    // The table refuses the candidate when its number or its decimal text is taken; the highest
    // number never wraps past the largest int.
    if (lookupTable != nullptr && highestNumber < std::numeric_limits<int>::max()
        && lookupTable->ZaddNumber(highestNumber + 1))
    {
        ++highestNumber;
        numbers.push_back(highestNumber);
    }
    table.updateContent();
    ZupdateSize();
    ZnotifySizeChanged();
}
