#include "gui/ZFileSelectionBox.h"

#include "gui/ZLastFolderChooser.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int clearText = 35; // "Clear"
constexpr int selectText = 651; // "Select..."
constexpr int chooserTitle = 7; // "Please select the property file."
} // namespace

ZFileSelectionBox::ZFileSelectionBox()
{
    pathField.setEnabled(false);
    pathField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(enabledBackground));
    selectButton.setButtonText(ZgetUIText(selectText));
    clearButton.setButtonText(ZgetUIText(clearText));
    selectButton.addListener(this);
    clearButton.addListener(this);
    container.addAndMakeVisible(pathField);
    container.addAndMakeVisible(selectButton);
    container.addAndMakeVisible(clearButton);
    container.setVisible(false);
}

ZFileSelectionBox::~ZFileSelectionBox()
{
    selectButton.removeListener(this);
    clearButton.removeListener(this);
}

void ZFileSelectionBox::ZsetBounds(int x, int y, int width, int height)
{
    ZPropertyInputBox::ZsetBounds(x, y, width, height);
    const int half = height / 2;
    const int buttonWidth = (width - 30) / 2;
    pathField.setBounds(0, 0, width, half);
    selectButton.setBounds(30, half + 1, buttonWidth, half - 1);
    clearButton.setBounds(width - buttonWidth, half + 1, buttonWidth, half - 1);
}

void ZFileSelectionBox::ZsetEnabled(bool shouldBeEnabled)
{
    pathField.setColour(juce::TextEditor::backgroundColourId,
                        juce::Colour(shouldBeEnabled ? enabledBackground : disabledBackground));
    selectButton.setEnabled(shouldBeEnabled);
    clearButton.setEnabled(shouldBeEnabled);
}

void ZFileSelectionBox::ZshowMixedValue()
{
    currentPath = ZmixedValueText;
    showPath(currentPath);
}

void ZFileSelectionBox::ZsetValueText(const juce::String& path)
{
    if (ZisMixed())
    {
        ZshowMixedValue();
        return;
    }
    if (path == currentPath && currentPath != ZmixedValueText)
        return;
    currentPath = path;
    showPath(path);
}

void ZFileSelectionBox::ZsetFileExtension(const juce::String& extension)
{
    if (extension.containsChar('*') || extension.isEmpty())
        patterns = extension;
    else
        patterns = extension.startsWithChar('.') ? "*" + extension : "*." + extension;
}

void ZFileSelectionBox::buttonClicked(juce::Button* clicked)
{
    if (clicked == &selectButton)
    {
        selectFile();
    }
    else if (clicked == &clearButton)
    {
        currentPath.clear();
        showPath(currentPath);
        zreportValue(juce::String());
    }
}

void ZFileSelectionBox::selectFile()
{
    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetMessageText(chooserTitle), patterns,
                                  chosen))
        return;
    if (! chosen.existsAsFile())
        return;
    const auto path = chosen.getFullPathName();
    if (path == ZmixedValueText || path == currentPath)
        return;
    currentPath = path;
    showPath(path);
    zreportValue(path);
}

void ZFileSelectionBox::showPath(const juce::String& path)
{
    pathField.setText(path, false);
}
