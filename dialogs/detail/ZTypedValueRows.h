#pragma once

#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ZAttributeValueList;
class ZGenericParamIDDefinition;

/** The rows of typed values that the IP mapping and generic control screens show: per definition
    its name followed by " :", its type caption and an editor of its value, one row every 25
    pixels. Rows are reused when the definitions change, missing ones made, surplus ones deleted.
    Also the label and field looks those screens share. Message thread only. */
class ZTypedValueRows
{
public:
    using Definitions = std::vector<std::unique_ptr<ZGenericParamIDDefinition>>;

    static constexpr int rowPitch = 25;

    /** A right-justified label of the screens, font height 15. */
    static void ZstyleLabel(juce::Label& label);
    /** A text field of the screens, font height 15, light field background and black text. */
    static void ZstyleEditor(juce::TextEditor& editor);

    /** One row per definition (none without), children of the screen, the listener on each new
        editor. Remembers the definitions' types; the definitions are not kept. */
    void Zbuild(juce::Component& screen, juce::TextEditor::Listener& listener, const Definitions* definitions);

    /** Row i at y = firstTop + 25 i: name (70, 100 wide), type (175, 150 wide), editor (345,
        `editorWidth` wide), each 20 high. */
    void Zplace(int firstTop, int editorWidth);

    /** Each editor shows its value (`ZgetTypedValueText`), without notifications. */
    void ZrefreshTexts(const ZAttributeValueList& values);

    /** The row of the editor, or -1. */
    int ZgetRowOf(const juce::Component* editor) const;

    /** The editor's text stored into its row's value (`ZstoreTypedValueText`); false when the
        editor is no row's or nothing was stored. */
    bool ZcommitEditor(const juce::TextEditor& editor, ZAttributeValueList& values) const;

    int ZgetCount() const noexcept { return editors.size(); }
    juce::Label& ZgetNameLabel(int row) const { return *names[row]; }
    juce::Label& ZgetTypeLabel(int row) const { return *types[row]; }
    ZTextEditor& ZgetEditor(int row) const { return *editors[row]; }
    int ZgetType(int row) const { return typeCodes[row]; }

private:
    juce::OwnedArray<juce::Label> names;
    juce::OwnedArray<juce::Label> types;
    juce::OwnedArray<ZTextEditor> editors;
    juce::Array<int> typeCodes;
};
