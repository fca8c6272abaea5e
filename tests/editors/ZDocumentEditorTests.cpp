#include "ZEditorTestSupport.h"
#include "ZTestSupport.h"
#include "editors/ZDocumentEditor.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include "../gui/ZGUIBlockTestSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr juce::uint32 grey = 0xFF808080;
constexpr juce::uint32 white = 0xFFFFFFFF;
constexpr int gainModule = 5;

::testing::AssertionResult pixelIs(const juce::Image& image, int x, int y, juce::uint32 expected)
{
    const auto pixel = image.getPixelAt(x, y);
    const auto wanted = juce::Colour(expected);
    const auto near = [](juce::uint8 a, juce::uint8 b) { return std::abs((int) a - (int) b) <= 2; };
    if (near(pixel.getRed(), wanted.getRed()) && near(pixel.getGreen(), wanted.getGreen())
        && near(pixel.getBlue(), wanted.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << pixel.toDisplayString(true)
                                         << ", not " << wanted.toDisplayString(true);
}

/** The pixels of the area that are not white: text, grey labels included. */
int inkedPixels(const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getBrightness() < 0.9f)
                ++count;
    return count;
}

juce::Image snapshotOf(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

/** An editor of 800 by 600 over a project that shows itself as its document. */
class ZDocumentEditorTest : public ::testing::Test
{
protected:
    ZDocumentEditorTest()
    {
        project->ZsetName("Main Hall");
        editor = std::make_unique<ZDocumentEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->setSize(800, 600);
    }

    ~ZDocumentEditorTest() override
    {
        editor.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    ZGUITest::ScopedGlyphs glyphs;
    ZEditorTest::ScopedRecordingDialogRequests dialogs;
    std::unique_ptr<ZProjectContainer> project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    std::unique_ptr<ZDocumentEditor> editor;
};

/** The same editor in a window of its own, clicked at through the window's peer. */
class ZDocumentEditorWindowTest : public ZDocumentEditorTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 820, 620));
        window->place(*editor, { 0, 0, 800, 600 });
    }

    void TearDown() override
    {
        dialogs.ZcloseOpenWindow();
        if (window != nullptr)
            window->removeChildComponent(editor.get());
    }

    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZDocumentEditorTest, theTitleBlockFillsTheBottomRightCornerWithItsFrameAndRows)
{
    EXPECT_EQ(editor->ZgetTitleBlockArea(), juce::Rectangle<int>(500, 400, 300, 200));
    const auto image = snapshotOf(*editor);

    // Header bar across the top, the outline five wide on every side, the four row lines.
    EXPECT_TRUE(pixelIs(image, 650, 407, grey));
    EXPECT_TRUE(pixelIs(image, 502, 500, grey));
    EXPECT_TRUE(pixelIs(image, 797, 500, grey));
    EXPECT_TRUE(pixelIs(image, 650, 597, grey));
    for (int y : { 520, 540, 560, 580 })
        EXPECT_TRUE(pixelIs(image, 700, y, grey)) << y;

    // Inside: white where no text is (the address box of a project without an address).
    EXPECT_TRUE(pixelIs(image, 520, 470, white));
    EXPECT_TRUE(pixelIs(image, 700, 530, white));

    // Outside the block the editor's own background.
    EXPECT_FALSE(pixelIs(image, 497, 500, grey));
    EXPECT_FALSE(pixelIs(image, 650, 397, grey));
    EXPECT_FALSE(pixelIs(image, 497, 500, white));
}

TEST_F(ZDocumentEditorTest, theLabelsAndTheDocumentTextsFillTheirRows)
{
    auto image = snapshotOf(*editor);
    // The label column has its four labels; the value column is empty without texts.
    for (int above : { 80, 60, 40, 20 })
    {
        EXPECT_GT(inkedPixels(image, { 505, 600 - above + 2, 50, 13 }), 0) << above;
        EXPECT_EQ(inkedPixels(image, { 560, 600 - above + 2, 230, 13 }), 0) << above;
    }

    project->ZsetDocumentTexts("Ground floor", "A-12", "2026-12-17");
    project->ZsetAuthor("R. Engineer");
    project->ZsetCompanyName("Harbour Sound Ltd.");
    project->ZsetCompanyAddress("12 Quay Street\nPort Elling\nPE4 7TQ");
    image = snapshotOf(*editor);
    ZWindowTest::Window::writeSnapshot(*editor, "document-editor-title-block");
    for (int above : { 80, 60, 40, 20 })
        EXPECT_GT(inkedPixels(image, { 560, 600 - above + 2, 230, 13 }), 0) << above;
}

TEST_F(ZDocumentEditorTest, anEmptyCompanyNameShowsTheProjectsNameInTheHeader)
{
    const juce::Rectangle<int> header { 505, 420, 290, 25 };

    project->ZsetCompanyName("Main Hall");
    project->ZsetName("Something else");
    const auto companyShown = snapshotOf(*editor).getClippedImage(header);
    ASSERT_GT(inkedPixels(companyShown, companyShown.getBounds()), 0);

    project->ZsetCompanyName({});
    project->ZsetName("Main Hall");
    const auto nameShown = snapshotOf(*editor).getClippedImage(header);
    for (int y = 0; y < header.getHeight(); ++y)
        for (int x = 0; x < header.getWidth(); ++x)
            ASSERT_EQ(nameShown.getPixelAt(x, y), companyShown.getPixelAt(x, y)) << x << ", " << y;

    project->ZsetName({});
    const auto nothingShown = snapshotOf(*editor).getClippedImage(header);
    EXPECT_EQ(inkedPixels(nothingShown, nothingShown.getBounds()), 0);
}

TEST_F(ZDocumentEditorTest, withoutADocumentOrProjectTheBlockHasItsFrameAndLabelsOnly)
{
    // A schematic outside any project: no company, no texts, yet the frame and the labels.
    auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    ASSERT_NE(schematic, nullptr);
    schematic->ZsetDocumentTexts("Title", "Number", "Date");
    ZDocumentEditor lone(schematic.get());
    lone.setSize(800, 600);
    const auto image = snapshotOf(lone);
    EXPECT_TRUE(pixelIs(image, 650, 407, grey));
    EXPECT_GT(inkedPixels(image, { 505, 522, 50, 13 }), 0);
    EXPECT_EQ(inkedPixels(image, { 560, 522, 230, 13 }), 0);
}

TEST_F(ZDocumentEditorTest, aPrintedPageHasTheBlockAtTheCornerOfTheContainersPage)
{
    project->ZsetMinimumDocumentSize(1200, 900);
    ASSERT_EQ(project->ZgetContainerWidth(), 1200);
    editor->setSize(1300, 1000);

    // On screen the block follows the component.
    auto image = snapshotOf(*editor);
    EXPECT_TRUE(pixelIs(image, 1150, 807, grey));

    editor->ZsetPrintPage(true);
    EXPECT_EQ(editor->ZgetTitleBlockArea(), juce::Rectangle<int>(900, 700, 300, 200));
    image = snapshotOf(*editor);
    EXPECT_TRUE(pixelIs(image, 1050, 707, grey));
    EXPECT_TRUE(pixelIs(image, 1150, 807, white));
}

TEST_F(ZDocumentEditorTest, theDocumentDetailsButtonFollowsTheContainersRowsAndOpensTheDialogEvenReadOnly)
{
    ZObjectPropertySet properties;
    ASSERT_TRUE(editor->ZfillPropertyList(properties, true, true));
    ASSERT_TRUE(properties.ZhasValue(ZDocumentEditor::documentDetailsProperty));
    EXPECT_TRUE(properties.ZhasValue(ZPropertyIds::documentTitle));
    const auto* button = properties.ZgetSlot(ZDocumentEditor::documentDetailsProperty);
    EXPECT_EQ(button->ZgetValue().toString(), ZgetUIText(573));
    EXPECT_EQ(ZgetUIText(573), "Document Details");
    EXPECT_FALSE(button->ZisReadOnly());

    // A container row is the container's edit; an unknown id is refused quietly.
    EXPECT_TRUE(editor->ZsetPropertyValue(ZPropertyIds::documentTitle, "Balcony"));
    EXPECT_EQ(project->ZgetDocumentTitle(), "Balcony");
    EXPECT_FALSE(editor->ZsetPropertyValue(212, 1));
    EXPECT_TRUE(dialogs.requests.empty());

    editor->ZsetEditable(false);
    EXPECT_FALSE(editor->ZsetPropertyValue(ZDocumentEditor::documentDetailsProperty, juce::var()));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, "projectInformation");
    EXPECT_EQ(dialogs.requests[0].project, project.get());
    EXPECT_EQ(dialogs.requests[0].document, project.get());
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));
}

TEST_F(ZDocumentEditorTest, aDialogThatIsNotThereOpensNothingAndWaitsForNothing)
{
    dialogs.refuse = true;
    editor->ZopenProjectInformation();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));

    dialogs.Zremove(ZEditorDialogRequests::projectInformation);
    editor->ZopenProjectInformation();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
}

TEST_F(ZDocumentEditorTest, anyResultEndsTheWaitAndAnEditorThatGoesHearsNothing)
{
    editor->ZopenProjectInformation();
    ASSERT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));
    // Another requester's dialog closing: the editor stops waiting all the same.
    ZbroadcastModalDialogResult(7, 1);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
    EXPECT_TRUE(dialogs.ZcloseOpenWindow());

    editor->ZopenProjectInformation();
    ASSERT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));
    const auto* gone = editor.get();
    editor.reset();
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(gone));
    // The dialog's close after the editor went reaches nobody dead (the sanitizer would tell).
    EXPECT_TRUE(dialogs.ZcloseOpenWindow());
}

TEST_F(ZDocumentEditorWindowTest, aDoubleClickStrictlyInsideTheBlockOpensTheProjectInformationDialog)
{
    window->doubleClick(*editor, { 500, 450 });
    window->doubleClick(*editor, { 650, 400 });
    EXPECT_TRUE(dialogs.requests.empty());

    window->doubleClick(*editor, { 501, 401 });
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].document, project.get());
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));

    // Dialog 1 in a resizable window titled "Project Information" that Escape leaves open.
    auto* dialogWindow = dialogs.ZgetOpenWindow();
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_EQ(dialogWindow->getName(), "Project Information");
    EXPECT_TRUE(dialogWindow->isResizable());
    EXPECT_FALSE(dialogWindow->escapeKeyPressed());
    EXPECT_NE(dialogs.ZgetOpenWindow(), nullptr);

    // The close reaches the editor through the real result path.
    ASSERT_TRUE(dialogs.ZcloseOpenWindow());
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
}

TEST_F(ZDocumentEditorWindowTest, aDoubleClickOnTheBlockOfAReadOnlyEditorDoesNothing)
{
    editor->ZsetEditable(false);
    window->doubleClick(*editor, { 700, 500 });
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
}

//==============================================================================
namespace
{
/** A schematic of a project with one gain module, in an editor with room to move it far. */
class ZDocumentEditorFitTest : public ::testing::Test
{
protected:
    ZDocumentEditorFitTest()
    {
        module = ZSchematicTest::addCatalogueModule(*schematic, gainModule, 2, "Gain");
        module->ZsetBounds(400, 350, 100, 100);
        schematic->ZupdateDocumentSize();
        editor = std::make_unique<ZDocumentEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
    }

    ~ZDocumentEditorFitTest() override
    {
        editor.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    /** Moves the module alone by the offsets, as a drag does. */
    void moveBy(int dx, int dy)
    {
        editor->setSize(1400, 1100);
        editor->ZselectComponent(editor->ZgetChildViewAs<ZGUIDSPModuleComponent>(module->ZgetCompID()));
        editor->ZbeginSelectionMove();
        editor->ZmoveSelection(dx, dy, 0, 0);
        editor->ZendSelectionMove();
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    std::unique_ptr<ZProjectContainer> project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    std::unique_ptr<ZSchematicContainer> schematic =
        ZSchematicTest::makeEmptySchematic(1, 1, {}, ZSchematicContainer::definitionId, project.get());
    ZDSPCompilableComponent* module = nullptr;
    std::unique_ptr<ZDocumentEditor> editor;
};
} // namespace

TEST_F(ZDocumentEditorFitTest, afterEveryMoveTheDocumentFitsItsContentGrowingAndShrinking)
{
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(editor->ZgetProjectContainer(), project.get());
    ZEditorTest::RecordingEditorListener panel;
    editor->ZaddEditorListener(&panel);

    moveBy(500, 300);
    ASSERT_EQ(module->ZgetBounds(), juce::Rectangle<int>(900, 650, 100, 100));
    EXPECT_EQ(schematic->ZgetContainerWidth(), 1300);
    EXPECT_EQ(schematic->ZgetContainerHeight(), 950);
    // The container's resize reaches the editor.
    EXPECT_EQ(editor->getWidth(), 1300);
    EXPECT_EQ(editor->getHeight(), 950);
    EXPECT_NE(std::find(panel.requests.begin(), panel.requests.end(), "resized 1300"), panel.requests.end());

    moveBy(-600, -250);
    ASSERT_EQ(module->ZgetBounds(), juce::Rectangle<int>(300, 400, 100, 100));
    EXPECT_EQ(schematic->ZgetContainerWidth(), 700);
    EXPECT_EQ(schematic->ZgetContainerHeight(), 700);
}

TEST_F(ZDocumentEditorFitTest, aDocumentOutsideAProjectKeepsItsSize)
{
    auto lone = ZSchematicTest::makeEmptySchematic(1, 1);
    ASSERT_NE(lone, nullptr);
    auto* loneModule = ZSchematicTest::addCatalogueModule(*lone, gainModule, 2, "Gain");
    loneModule->ZsetBounds(400, 350, 100, 100);
    lone->ZupdateDocumentSize();
    ASSERT_EQ(lone->ZgetContainerWidth(), 800);

    ZDocumentEditor loneEditor(lone.get());
    loneEditor.ZinstantiateContainerGUIComponent();
    loneEditor.setSize(1400, 1100);
    loneEditor.ZselectComponent(loneEditor.ZgetChildViewAs<ZGUIDSPModuleComponent>(loneModule->ZgetCompID()));
    loneEditor.ZbeginSelectionMove();
    loneEditor.ZmoveSelection(500, 300, 0, 0);
    loneEditor.ZendSelectionMove();
    ASSERT_EQ(loneModule->ZgetX(), 900);
    EXPECT_EQ(lone->ZgetContainerWidth(), 800);
    EXPECT_EQ(lone->ZgetContainerHeight(), 700);
}
