#include "gui/ZAsyncControlPageSizeDialog.h"

#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/detail/ZPromptLayout.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <initializer_list>

namespace
{
constexpr int promptTextId = 423;
constexpr int customSizeTextId = 424;
constexpr int widthTextId = 118;
constexpr int heightTextId = 119;
} // namespace

ZAsyncControlPageSizeDialog::ZAsyncControlPageSizeDialog()
    : ZBaseDialog(cancelCode), okButton(ZDialogLook::ZgetOkText()), cancelButton(ZDialogLook::ZgetCancelText())
{
    const float textHeight = ZgetStandardFontHeights().h15;
    ZPromptLayout::ZstyleLabel(prompt, textHeight);
    prompt.setText(ZgetUIText(promptTextId), juce::dontSendNotification);
    for (auto* label : { &widthLabel, &heightLabel })
    {
        ZPromptLayout::ZstyleLabel(*label, textHeight);
        label->setJustificationType(juce::Justification::centredRight);
    }
    widthLabel.setText(ZgetUIText(widthTextId) + " :", juce::dontSendNotification);
    heightLabel.setText(ZgetUIText(heightTextId) + " :", juce::dontSendNotification);

    sizeList.setJustificationType(juce::Justification::centred);
    ZPromptLayout::ZstyleField(sizeList);
    sizeList.addListener(this);
    for (auto* field : { &widthField, &heightField })
    {
        field->setMultiLine(false);
        ZPromptLayout::ZstyleField(*field);
        field->setFont(juce::Font(textHeight));
        field->addListener(this);
    }
    okButton.addListener(this);
    cancelButton.addListener(this);
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &prompt, &sizeList, &widthLabel, &widthField, &heightLabel, &heightField, &okButton, &cancelButton })
        addAndMakeVisible(child);

    // The dialog itself takes the keys when shown: a field would keep Escape from the window.
    setWantsKeyboardFocus(true);
    setSize(400, 180);
    showCurrentSize();
}

ZAsyncControlPageSizeDialog::~ZAsyncControlPageSizeDialog() = default;

void ZAsyncControlPageSizeDialog::ZsetDefaultSize()
{
    setSize(350, 180);
}

void ZAsyncControlPageSizeDialog::Zsetup(int width, int height, int count, const juce::StringArray& names,
                                         std::span<const int> widths, std::span<const int> heights, bool customAllowed)
{
    ZASSERT_MESSAGE_THREAD();
    currentWidth = width;
    currentHeight = height;
    namedCount = std::max(0, count);
    namedWidths.assign(widths.begin(), widths.end());
    namedHeights.assign(heights.begin(), heights.end());

    if (namedCount > 0 || ! customAllowed)
    {
        sizeList.clear(juce::dontSendNotification);
        for (int i = 0; i < std::min(namedCount, names.size()); ++i)
            if (names[i].isNotEmpty())
                sizeList.addItem(names[i], i + 1);
        if (customAllowed)
            sizeList.addItem(ZgetUIText(customSizeTextId), customSizeId);

        int matching = 0;
        for (size_t i = 0; i < std::min({ static_cast<size_t>(namedCount), namedWidths.size(), namedHeights.size() });
             ++i)
            if (namedWidths[i] == width && namedHeights[i] == height)
            {
                matching = static_cast<int>(i) + 1;
                break;
            }

        if (matching > 0)
        {
            sizeList.setSelectedId(matching, juce::dontSendNotification);
            customMode = false;
        }
        else if (customAllowed)
        {
            sizeList.setSelectedId(customSizeId, juce::dontSendNotification);
            customMode = true;
        }
        else
        {
            sizeList.setSelectedId(0, juce::dontSendNotification);
            customMode = false;
        }
    }
    else
        customMode = true;

    showCurrentSize();
}

void ZAsyncControlPageSizeDialog::showCurrentSize()
{
    widthField.setText(juce::String(currentWidth), false);
    heightField.setText(juce::String(currentHeight), false);
    const auto background = juce::Colour(customMode ? ZGUIColours::Dialogs::fieldBackground
                                                    : ZGUIColours::Dialogs::readOnlyFieldBackground);
    for (auto* field : { &widthField, &heightField })
    {
        field->setReadOnly(! customMode);
        field->setColour(juce::TextEditor::backgroundColourId, background);
        field->repaint();
    }
}

bool ZAsyncControlPageSizeDialog::ZisAcceptedSizeText(const juce::String& text)
{
    // Longer texts could only be out of range, and would overflow the reading.
    if (text.isEmpty() || text.length() > 4 || ! text.containsOnly("0123456789"))
        return false;
    const int value = text.getIntValue();
    return value >= smallestSize && value <= largestSize;
}

void ZAsyncControlPageSizeDialog::commit(juce::TextEditor& editor)
{
    if (ZisAcceptedSizeText(editor.getText()))
    {
        if (&editor == &widthField)
            currentWidth = editor.getText().getIntValue();
        else if (&editor == &heightField)
            currentHeight = editor.getText().getIntValue();
    }
    showValueOf(editor);
}

void ZAsyncControlPageSizeDialog::showValueOf(juce::TextEditor& editor)
{
    editor.setText(juce::String(&editor == &widthField ? currentWidth : currentHeight), false);
}

void ZAsyncControlPageSizeDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZAsyncControlPageSizeDialog::resized()
{
    const int w = getWidth();
    const int fieldWidth = std::min(400, w - 60);
    const int x = (w - fieldWidth) / 2;
    const int quarter = fieldWidth / 4;
    prompt.setBounds(x, 20, fieldWidth, 20);
    sizeList.setBounds(x, 45, fieldWidth, 20);
    widthLabel.setBounds(x, 85, quarter, 20);
    widthField.setBounds(x + quarter, 85, quarter, 20);
    heightLabel.setBounds(x + 2 * quarter, 85, quarter, 20);
    heightField.setBounds(x + 3 * quarter, 85, quarter, 20);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, w, getHeight());
}

void ZAsyncControlPageSizeDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(okCode);
    else if (button == &cancelButton)
    {
        currentWidth = 0;
        currentHeight = 0;
        ZcloseDialog(cancelCode);
    }
}

void ZAsyncControlPageSizeDialog::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &sizeList)
        return;
    const int id = sizeList.getSelectedId();
    if (id == customSizeId)
        customMode = true;
    else if (id > 0)
    {
        const auto index = static_cast<size_t>(id - 1);
        if (id <= namedCount && index < namedWidths.size() && index < namedHeights.size())
        {
            currentWidth = namedWidths[index];
            currentHeight = namedHeights[index];
        }
        customMode = false;
    }
    showCurrentSize();
}

void ZAsyncControlPageSizeDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    commit(editor);
}

void ZAsyncControlPageSizeDialog::textEditorFocusLost(juce::TextEditor& editor)
{
    commit(editor);
}

void ZAsyncControlPageSizeDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    showValueOf(editor);
}
