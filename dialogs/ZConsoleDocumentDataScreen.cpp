#include "dialogs/ZConsoleDocumentDataScreen.h"

#include "gui/ZGUIColours.h"
#include "model/ZDocumentContainer.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** The label texts of the fields, in field order. */
constexpr std::array<int, ZConsoleDocumentDataScreen::numFields> documentDataLabelTexts { 403, 404, 401, 405,
                                                                                          406, 407, 408, 409 };

bool isProjectField(int field)
{
    return field < ZConsoleDocumentDataScreen::documentName;
}

/** Stores the text when it differs; true when it did. */
bool takeChangedText(const juce::String& edited, const juce::String& stored, const std::function<void()>& store)
{
    if (edited == stored)
        return false;
    store();
    return true;
}
} // namespace

ZConsoleDocumentDataScreen::ZConsoleDocumentDataScreen()
{
    for (int i = 0; i < numFields; ++i)
    {
        auto& label = labels[(size_t) i];
        label = std::make_unique<juce::Label>(juce::String(), ZgetUIText(documentDataLabelTexts[(size_t) i]));
        label->setFont(juce::Font(15.0f));
        label->setJustificationType(juce::Justification::centredRight);
        label->setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));

        auto& editor = editors[(size_t) i];
        editor = std::make_unique<ZTextEditor>();
        editor->setFont(juce::Font(15.0f));
        editor->setColour(juce::TextEditor::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
        editor->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        if (i == companyAddress || i == notes)
        {
            editor->setMultiLine(true, true);
            editor->setReturnKeyStartsNewLine(true);
            editor->setScrollbarsShown(true);
            editor->ZsetSelectOnFocus(false);
        }
    }
    setSize(initialWidth, initialHeight);
}

ZConsoleDocumentDataScreen::~ZConsoleDocumentDataScreen() = default;

void ZConsoleDocumentDataScreen::showField(Field field, bool shown)
{
    for (juce::Component* part :
         { (juce::Component*) labels[(size_t) field].get(), (juce::Component*) editors[(size_t) field].get() })
    {
        if (shown)
            addAndMakeVisible(part);
        else
        {
            removeChildComponent(part);
            part->setVisible(false);
        }
    }
}

void ZConsoleDocumentDataScreen::ZsetDocument(ZProjectContainer* newProject, ZDocumentContainer* newDocument)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    document = newDocument;
    int height = 0;
    if (project != nullptr)
    {
        projectTop = 10;
        height = projectGroupHeight;
    }
    if (document != nullptr)
    {
        documentTop = project != nullptr ? projectGroupHeight + 10 : 10;
        height += documentGroupHeight;
    }
    for (int i = 0; i < numFields; ++i)
        showField((Field) i, isProjectField(i) ? project != nullptr : document != nullptr);

    if (project != nullptr)
    {
        editors[companyName]->setText(project->ZgetCompanyName(), false);
        editors[companyAddress]->setText(project->ZgetCompanyAddress(), false);
        editors[author]->setText(project->ZgetAuthor(), false);
        editors[description]->setText(project->ZgetDescription(), false);
        editors[notes]->setText(project->ZgetNote(), false);
    }
    if (document != nullptr)
    {
        editors[documentName]->setText(document->ZgetDocumentTitle(), false);
        editors[documentNumber]->setText(document->ZgetDocumentNumber(), false);
        editors[documentDate]->setText(document->ZgetDocumentDate(), false);
    }
    setBounds(0, 0, getWidth(), height);
    resized();
    repaint();
}

void ZConsoleDocumentDataScreen::ZsaveDocumentData()
{
    ZASSERT_MESSAGE_THREAD();
    if (project != nullptr)
    {
        auto& p = *project;
        const auto text = [this](Field field) { return editors[(size_t) field]->getText(); };
        bool changed = false;
        changed |=
            takeChangedText(text(companyName), p.ZgetCompanyName(), [&] { p.ZsetCompanyName(text(companyName)); });
        changed |= takeChangedText(text(companyAddress), p.ZgetCompanyAddress(),
                                   [&] { p.ZsetCompanyAddress(text(companyAddress)); });
        changed |= takeChangedText(text(author), p.ZgetAuthor(), [&] { p.ZsetAuthor(text(author)); });
        changed |=
            takeChangedText(text(description), p.ZgetDescription(), [&] { p.ZsetDescription(text(description)); });
        changed |= takeChangedText(text(notes), p.ZgetNote(), [&] { p.ZsetNote(text(notes)); });
        if (changed)
            p.ZmarkModified(true);
    }
    if (document != nullptr)
    {
        const auto title = editors[documentName]->getText();
        const auto number = editors[documentNumber]->getText();
        const auto date = editors[documentDate]->getText();
        if (title != document->ZgetDocumentTitle() || number != document->ZgetDocumentNumber()
            || date != document->ZgetDocumentDate())
        {
            document->ZsetDocumentTexts(title, number, date);
            document->ZmarkModified(true);
        }
    }
}

void ZConsoleDocumentDataScreen::resized()
{
    const int e = getWidth() - 265;
    constexpr std::array<int, 5> projectRows { 20, 45, 120, 145, 170 };
    constexpr std::array<int, 5> projectHeights { 20, 70, 20, 20, 100 };
    for (size_t i = 0; i < projectRows.size(); ++i)
    {
        labels[i]->setBounds(70, projectTop + projectRows[i], 120, projectHeights[i]);
        editors[i]->setBounds(195, projectTop + projectRows[i], e, projectHeights[i]);
    }
    for (size_t i = 0; i < 3; ++i)
    {
        const int y = documentTop + 20 + 25 * (int) i;
        labels[documentName + i]->setBounds(70, y, 120, 20);
        editors[documentName + i]->setBounds(195, y, e, 20);
    }
}

void ZConsoleDocumentDataScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    const auto group = [&g, w](int top, int height, int captionText)
    {
        g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
        g.drawRoundedRectangle(juce::Rectangle<int>(50, top, w - 100, height).toFloat(), 5.0f, 1.0f);
        g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
        g.setFont(juce::Font(12.0f));
        g.drawText(ZgetUIText(captionText), 55, top + 2, 400, 15, juce::Justification::centredLeft, true);
    };
    if (project != nullptr)
        group(projectTop, 275, 410);
    if (document != nullptr)
        group(documentTop, 105, 394);
}
