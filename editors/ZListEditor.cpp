#include "editors/ZListEditor.h"

#include "app/ZLog.h"
#include "model/ZBaseContainer.h"
#include "model/ZDragableComponent.h"
#include "platform/ZThreadCheck.h"

ZListEditor::ZListEditor(ZBaseContainer* container, std::unique_ptr<ZEditorTableScreen> tableToOwn, const char* name)
    : ZBaseEditor(container), table(std::move(tableToOwn)), className(name)
{
    jassert(table != nullptr);
    table->ZaddListResizedListener(this);
}

ZListEditor::~ZListEditor()
{
    table->ZremoveListResizedListener(this);
}

void ZListEditor::zshowTable(bool clicksForChildrenOnly)
{
    addAndMakeVisible(*table);
    if (clicksForChildrenOnly)
        table->setInterceptsMouseClicks(false, true);
    table->zreloadRows(false);
}

void ZListEditor::zfinishConstruction()
{
    ZsetBackgroundColour(true, juce::Colour(editorBackground));
    ZsetGridShown(false);
    minimumHeight = defaultMinimumHeight;
    zupdateSize();
}

void ZListEditor::zupdateSize()
{
    auto* container = ZgetDisplayedContainer();
    if (container == nullptr || ! zisListedContainer())
        return;
    const int width = table->ZgetTableWidth();
    const int height = ZEditorTableScreen::ZheightForRows(container->ZgetNumChildren());
    container->ZsetContainerSize(width, juce::jmax(height, minimumHeight));
    table->setBounds(0, 0, width, height);
}

void ZListEditor::ZsetAvailableHeight(int height)
{
    minimumHeight = juce::jmax(0, height);
    zupdateSize();
}

void ZListEditor::ZlistResized(int width, int height)
{
    auto* container = ZgetDisplayedContainer();
    if (container == nullptr || ! zisListedContainer())
        return;
    container->ZsetContainerSize(width, juce::jmax(height, minimumHeight));
    table->setBounds(0, 0, width, height);
}

bool ZListEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(className) + "::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    if (auto* dragable = dynamic_cast<ZDragableComponent*>(object);
        zisListedContainer() && dragable != nullptr && dragable->ZgetControlDefinitionFlag())
        return false;

    container->ZaddChild(object);
    zupdateSize();
    table->zreloadRows();
    return true;
}

void ZListEditor::zbeginDrop()
{
    ZnotifySelectionChanged();
    ZsetAutoSelectNewComponent(true);
    ZclearSelection();
}

void ZListEditor::zendDrop()
{
    ZsetAutoSelectNewComponent(false);
    ZupdatePropertyAndLibraryPanels(ZisEditable());
    if (isShowing())
        grabKeyboardFocus();
}
