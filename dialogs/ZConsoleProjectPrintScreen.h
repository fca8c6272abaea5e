#pragma once

#include "dialogs/ZProjectDrawingExporter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseContainer;
class ZProjectContainer;

/** The page of the print dialog: the format (JPEG images or DXF), the DXF save mode, one toggle
    per drawing of the project and the export button.

    The drawings are the project's overview and every DSP schematic below it, depth first. JPEG
    writes one image per drawing into a chosen folder; DXF writes all drawings into one chosen file
    or one file per drawing into a chosen folder, through the exporter the shell sets. Every file
    is written whole or not at all; two drawings of the same name get distinct file names, and
    whatever could not be written is reported by name. The project is referenced, never owned.
    Message thread only. */
class ZConsoleProjectPrintScreen final : public juce::Component,
                                         public juce::Button::Listener,
                                         public juce::ComboBox::Listener
{
public:
    static constexpr int initialWidth = 500;
    static constexpr int formatGroupTop = 10;
    static constexpr int drawingGroupTop = 150;
    enum Format
    {
        jpegFormat = 1,
        dxfFormat = 2
    };
    enum SaveMode
    {
        singleFile = 1,
        separateFiles = 2
    };

    /** Height of the band of rows one snapshot of a JPEG export covers: the export never holds an
        image of the whole drawing. */
    static constexpr int jpegBandHeight = 256;

    ZConsoleProjectPrintScreen();
    ~ZConsoleProjectPrintScreen() override;

    /** Lists the project's drawings, each with a toggle that is on. */
    void ZsetProject(ZProjectContainer* project);
    /** Forgets the drawings and the project. */
    void ZclearDrawings();
    void ZsetExporter(std::unique_ptr<ZProjectDrawingExporter> exporter);

    int ZgetNumDrawings() const noexcept { return toggles.size(); }
    juce::ToggleButton* ZgetToggle(int index) const noexcept { return toggles[index]; }
    ZBaseContainer* ZgetDrawing(int index) const noexcept { return drawings[index]; }
    const juce::StringArray& ZgetDrawingNames() const noexcept { return names; }
    juce::ComboBox& ZgetFormatBox() noexcept { return formatBox; }
    juce::ComboBox& ZgetSaveModeBox() noexcept { return saveModeBox; }
    juce::TextButton& ZgetExportButton() noexcept { return exportButton; }
    juce::Label& ZgetHintLabel() noexcept { return hintLabel; }
    juce::Label& ZgetSaveModeLabel() noexcept { return saveModeLabel; }

    /** Writes the drawing as a JPEG image of its full size at scale 1, drawn by a document editor
        in bands of rows; false when the file could not be written (an existing one stays). */
    static bool ZwriteDrawingAsJPEG(ZBaseContainer& drawing, const juce::File& target);

    /** The file names of the drawings' base names: "/" becomes ":", the extension follows, and a
        name already given gets " (2)", " (3)" ... before the extension. */
    static juce::StringArray ZfileNamesFor(const juce::StringArray& baseNames, const juce::String& extension);

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void updateExportButton();
    void showFormatChoice();
    void showSaveModeHint();
    void runExport();
    bool askReplace(const juce::String& folder, const juce::StringArray& fileNames);
    void exportJPEG(const juce::Array<ZBaseContainer*>& selected, const juce::String& folder,
                    const juce::StringArray& fileNames);
    void exportDXFFile(const juce::Array<ZBaseContainer*>& selected);
    void exportDXFFiles(const juce::Array<ZBaseContainer*>& selected, const juce::String& folder,
                        const juce::StringArray& fileNames);

    ZProjectContainer* project = nullptr;
    juce::Label formatLabel;
    juce::Label saveModeLabel;
    juce::Label hintLabel;
    juce::Label selectionLabel;
    juce::ComboBox formatBox;
    juce::ComboBox saveModeBox;
    juce::TextButton exportButton;
    juce::OwnedArray<juce::ToggleButton> toggles;
    juce::Array<ZBaseContainer*> drawings;
    juce::StringArray names;
    std::unique_ptr<ZProjectDrawingExporter> exporter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleProjectPrintScreen)
};
