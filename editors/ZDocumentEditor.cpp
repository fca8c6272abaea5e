#include "editors/ZDocumentEditor.h"

#include "editors/ZEditorDialogRequests.h"
#include "gui/ZGUIColours.h"
#include "model/ZDocumentContainer.h"
#include "model/ZNamedContainer.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr juce::uint32 blockWhite = 0xFFFFFFFF;
constexpr juce::uint32 textBlack = 0xFF000000;
constexpr int headerHeight = 15;
constexpr float outlineThickness = 5.0f;
constexpr float rowLineThickness = 2.0f;

/** The four rows of the block, from its bottom edge upward: label text and how far above the
    bottom the row begins. */
struct Row
{
    int labelText;
    int above;
};
constexpr Row rows[] = { { 396, 80 }, { 397, 60 }, { 401, 40 }, { 398, 20 } };
} // namespace

ZDocumentEditor::ZDocumentEditor(ZBaseContainer* container) : ZBaseEditor(container) {}

ZDocumentEditor::~ZDocumentEditor()
{
    // A dialog still open when the editor goes must not report to it.
    ZremoveModalDialogResultListener(this);
}

ZDocumentContainer* ZDocumentEditor::displayedDocument() const
{
    return dynamic_cast<ZDocumentContainer*>(ZgetDisplayedContainer());
}

juce::Rectangle<int> ZDocumentEditor::ZgetTitleBlockArea() const
{
    int width = getWidth(), height = getHeight();
    if (ZisPrintPage())
        if (auto* container = ZgetDisplayedContainer())
        {
            width = container->ZgetContainerWidth();
            height = container->ZgetContainerHeight();
        }
    return { width - titleBlockWidth, height - titleBlockHeight, titleBlockWidth, titleBlockHeight };
}

//==============================================================================
void ZDocumentEditor::paint(juce::Graphics& g)
{
    ZBaseEditor::paint(g);
    if (titleBlock)
        paintTitleBlock(g, ZgetTitleBlockArea());
}

void ZDocumentEditor::paintTitleBlock(juce::Graphics& g, juce::Rectangle<int> block)
{
    const int x0 = block.getX(), right = block.getRight(), bottom = block.getBottom();

    g.setColour(juce::Colour(blockWhite));
    g.fillRect(block);

    g.setColour(juce::Colour(ZGUIColours::Editors::frameGrey));
    g.fillRect(block.withHeight(headerHeight));
    g.drawRect(block, (int) outlineThickness);
    for (const auto& row : rows)
        g.drawLine((float) x0, (float) (bottom - row.above), (float) right, (float) (bottom - row.above),
                   rowLineThickness);

    g.setFont(juce::Font(11.0f));
    for (const auto& row : rows)
        g.drawText(ZgetUIText(row.labelText), x0 + 5, bottom - row.above, 50, 15, juce::Justification::centredLeft,
                   true);

    auto* document = displayedDocument();
    auto* project = ZgetProjectContainer();
    if (document == nullptr || project == nullptr)
        return;

    g.setColour(juce::Colour(textBlack));
    auto company = project->ZgetCompanyName();
    if (company.isEmpty())
        company = project->ZgetName();
    g.setFont(juce::Font(18.0f));
    g.drawText(company, x0 + 5, bottom - 180, 290, 25, juce::Justification::centred, true);

    g.setFont(juce::Font(15.0f));
    g.drawFittedText(project->ZgetCompanyAddress(), x0 + 5, bottom - 150, 290, 65, juce::Justification::centred, 5);

    const juce::String values[] = { document->ZgetDocumentTitle(), document->ZgetDocumentNumber(),
                                    project->ZgetAuthor(), document->ZgetDocumentDate() };
    for (size_t i = 0; i < std::size(rows); ++i)
        g.drawText(values[i], x0 + 60, bottom - rows[i].above, 230, 15, juce::Justification::centredLeft, true);
}

void ZDocumentEditor::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (! titleBlock || ! ZisEditable())
        return;
    // The component's own corner also while a page is printed: the print screen takes no clicks.
    const int x0 = getWidth() - titleBlockWidth, top = getHeight() - titleBlockHeight;
    if (event.x > x0 && event.y > top)
        ZopenProjectInformation();
}

void ZDocumentEditor::ZopenProjectInformation()
{
    ZASSERT_MESSAGE_THREAD();
    ZEditorDialogRequests::ZopenProjectInformation(ZgetProjectContainer(), displayedDocument(), *this);
}

void ZDocumentEditor::ZmodalDialogResultCallback(int dialogId, int)
{
    ZremoveModalDialogResultListener(this);
    if (dialogId == ZEditorDialogRequests::projectInformationDialogId)
        repaint();
}

//==============================================================================
bool ZDocumentEditor::ZfillPropertyList(ZObjectPropertySet& properties, bool editableFlag, bool secondFlag)
{
    if (auto* named = dynamic_cast<ZNamedContainer*>(ZgetDisplayedContainer()))
        if (! named->ZfillPropertyList(properties, editableFlag, secondFlag))
            return false;
    properties.ZsetProperty(documentDetailsProperty, false, ZgetUIText(documentDetailsText));
    return true;
}

bool ZDocumentEditor::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZBaseEditor::ZsetPropertyValue(propertyId, value))
    {
        repaint();
        return true;
    }
    if (propertyId == documentDetailsProperty)
        ZopenProjectInformation();
    return false;
}

void ZDocumentEditor::ZendSelectionMove()
{
    ZBaseEditor::ZendSelectionMove();
    if (auto* document = displayedDocument(); document != nullptr && ZgetProjectContainer() != nullptr)
        document->ZupdateDocumentSize();
}
