#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>
#include <vector>

/** The control page size prompt: a list of named sizes, with "Custom Defined Size" where the
    page allows sizes of its own, and a width and a height field that take 200 to 3000 pixels in
    the custom mode. "Ok" gives 0, "Cancel" 1 with the size 0 x 0; the close button and Escape give
    1 and leave the size as it was. The requester reads `ZgetSize` after 0. Message thread only. */
class ZAsyncControlPageSizeDialog
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public juce::TextEditor::Listener,
      public juce::ComboBox::Listener,
      public ZDialogSingleton<ZAsyncControlPageSizeDialog, ZConsoleDialogSlot::asyncControlPageSize>
{
public:
    static constexpr int okCode = 0;
    static constexpr int cancelCode = 1;
    static constexpr int customSizeId = 10000;
    static constexpr int smallestSize = 200;
    static constexpr int largestSize = 3000;

    ZAsyncControlPageSizeDialog();
    ~ZAsyncControlPageSizeDialog() override;

    /** The size 350 x 180. */
    void ZsetDefaultSize();

    /** Takes the current size and the named sizes (copied: the dialog keeps them until the next
        set-up). With named sizes, or without custom sizes, the list is refilled (a named size with
        an empty text is left out, the others keep their 1-based position as id) and selects the
        first named size that matches the current one, else "Custom Defined Size" when allowed
        (the fields then editable), else nothing. With no named sizes and custom sizes allowed the
        list stays as it is and the fields are editable. */
    void Zsetup(int width, int height, int count, const juce::StringArray& names, std::span<const int> widths,
                std::span<const int> heights, bool customAllowed);

    /** The size confirmed; 0 x 0 after "Cancel". */
    void ZgetSize(int& width, int& height) const noexcept
    {
        width = currentWidth;
        height = currentHeight;
    }

    bool ZisCustomMode() const noexcept { return customMode; }

    juce::ComboBox& ZgetSizeList() noexcept { return sizeList; }
    ZTextEditor& ZgetWidthField() noexcept { return widthField; }
    ZTextEditor& ZgetHeightField() noexcept { return heightField; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    /** A size field's text is taken when it is only the digits 0 to 9 and 200 to 3000. */
    static bool ZisAcceptedSizeText(const juce::String& text);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    void commit(juce::TextEditor& editor);
    void showValueOf(juce::TextEditor& editor);
    void showCurrentSize();

    juce::Label prompt, widthLabel, heightLabel;
    juce::ComboBox sizeList;
    ZTextEditor widthField, heightField;
    juce::TextButton okButton, cancelButton;
    int namedCount = 0;
    std::vector<int> namedWidths, namedHeights;
    int currentWidth = 0;
    int currentHeight = 0;
    bool customMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAsyncControlPageSizeDialog)
};
