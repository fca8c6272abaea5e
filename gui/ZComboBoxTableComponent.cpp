#include "gui/ZComboBoxTableComponent.h"

#include "app/ZLog.h"
#include "gui/ZBaseTableScreen.h"

#include <unordered_set>

ZComboBoxTableComponent::ZComboBoxTableComponent(int rowNumber, int columnID, ZBaseTableScreen* screen)
    : ZBaseTableComponent(rowNumber, columnID, screen)
{
    comboBox.addListener(this);
    addAndMakeVisible(comboBox);
}

ZComboBoxTableComponent::~ZComboBoxTableComponent()
{
    comboBox.removeListener(this);
}

void ZComboBoxTableComponent::ZsetItems(const juce::StringArray& texts, const juce::Array<int>& ids, int count)
{
    comboBox.clear(juce::dontSendNotification);
    const auto available = juce::jmin(texts.size(), ids.size());
    if (count > available)
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZComboBoxTableComponent::ZsetItems: " + juce::String(count) + " items asked for, "
                            + juce::String(available) + " given; the rest are left out");
        count = available;
    }
    // Asking the box for each id walks all its items: a minute list would take thousands of steps.
    std::unordered_set<int> given;
    for (int i = 0; i < count; ++i)
    {
        const auto& text = texts[i];
        const auto id = ids[i];
        if (text.isEmpty() || id == 0)
            continue;
        // The box finds items by id, so a second item of the same id could never be chosen.
        if (! given.insert(id).second)
        {
            ZwriteLogString(ZLOG_WARNING,
                            "ZComboBoxTableComponent::ZsetItems: item \"" + text + "\" repeats id " + juce::String(id)
                                + " and is left out");
            continue;
        }
        comboBox.addItem(text, id);
    }
}

void ZComboBoxTableComponent::ZsetSelectedId(int id)
{
    // A table refreshes every cell in sight on each scroll step, most of them unchanged; the box
    // would look the id up among its items each time.
    if (id == acceptedID && comboBox.getSelectedId() == id)
        return;
    acceptedID = id;
    comboBox.setSelectedId(id, juce::dontSendNotification);
}

void ZComboBoxTableComponent::comboBoxChanged(juce::ComboBox*)
{
    const auto id = comboBox.getSelectedId();
    if (id != neverAcceptedID)
    {
        if (owner == nullptr || id == acceptedID)
        {
            acceptedID = id;
            return;
        }
        const juce::Component::BailOutChecker checker(this);
        const bool accepted = owner->ZcellComboBoxChanged(row, column, id);
        if (checker.shouldBailOut())
            return; // the screen rebuilt its table from inside its answer
        if (accepted)
        {
            acceptedID = id;
            return;
        }
    }
    // Asynchronous, so the box finishes its own change first; the notice then comes back as the
    // accepted id and passes without asking the screen.
    comboBox.setSelectedId(acceptedID, juce::sendNotificationAsync);
}
