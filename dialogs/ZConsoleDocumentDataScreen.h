#pragma once

#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ZDocumentContainer;
class ZProjectContainer;

/** The page of the document data dialog: the project's descriptive texts (company name and
    address, author, description, notes) and a document's title block texts (name, number, date),
    each group shown only when its container is given.

    The fields start from the stored texts at every `ZsetDocument`; nothing is written before
    `ZsaveDocumentData`, which writes only the fields that differ and marks only a container that
    changed. The address and notes fields take several lines. The containers are referenced, never
    owned. Message thread only. */
class ZConsoleDocumentDataScreen final : public juce::Component
{
public:
    static constexpr int initialWidth = 500;
    static constexpr int initialHeight = 400;
    static constexpr int projectGroupHeight = 285;
    static constexpr int documentGroupHeight = 125;

    /** The fields, in the order of the editors. */
    enum Field
    {
        companyName = 0,
        companyAddress,
        author,
        description,
        notes,
        documentName,
        documentNumber,
        documentDate,
        numFields
    };

    ZConsoleDocumentDataScreen();
    ~ZConsoleDocumentDataScreen() override;

    /** Shows the project group for a project and the document group for a document, filled from
        their stored texts; either may be null. */
    void ZsetDocument(ZProjectContainer* project, ZDocumentContainer* document);

    /** Writes the edited texts that differ from the stored ones back to their containers. */
    void ZsaveDocumentData();

    juce::TextEditor& ZgetEditor(Field field) noexcept { return *editors[(size_t) field]; }
    juce::Label& ZgetLabel(Field field) noexcept { return *labels[(size_t) field]; }
    int ZgetProjectGroupTop() const noexcept { return projectTop; }
    int ZgetDocumentGroupTop() const noexcept { return documentTop; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showField(Field field, bool shown);

    ZProjectContainer* project = nullptr;
    ZDocumentContainer* document = nullptr;
    int projectTop = 10;
    int documentTop = 10;
    std::array<std::unique_ptr<juce::Label>, numFields> labels;
    std::array<std::unique_ptr<ZTextEditor>, numFields> editors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDocumentDataScreen)
};
