#include "dialogs/ZConsoleProjectPrintScreen.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "editors/ZDocumentEditor.h"
#include "export/format/ZJPEGStreamWriter.h"
#include "gui/ZGUIColours.h"
#include "model/ZNamedComponent.h"
#include "model/ZProjectContainer.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int formatLabelText = 617;
constexpr int saveModeLabelText = 587;
constexpr int selectionLabelText = 592;
constexpr int jpegFormatText = 590;
constexpr int dxfFormatText = 593;
constexpr int singleFileText = 588;
constexpr int separateFilesText = 589;
constexpr int singleFileHintText = 619;
constexpr int separateFilesHintText = 620;
constexpr int dxfButtonText = 591;
constexpr int jpegButtonText = 618;
constexpr int overviewSuffixText = 621;
constexpr int schematicSuffixText = 622;
constexpr int chooseFolderMessage = 195;
constexpr int chooseDXFFileMessage = 197;
constexpr int jpegSavedMessage = 194;
constexpr int dxfFileSavedMessage = 198;
constexpr int dxfFilesSavedMessage = 200;
constexpr int existingFilesMessage = 208;
constexpr int replaceQuestionMessage = 199;

constexpr juce::uint32 hintColour = 0xFF808080;
constexpr juce::uint32 comboBackground = 0xFFEEEEEE;

void styleLabel(juce::Label& label, const juce::String& text, juce::uint32 colour = 0)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(juce::Font(15.0f));
    label.setJustificationType(juce::Justification::centredLeft);
    if (colour != 0)
        label.setColour(juce::Label::textColourId, juce::Colour(colour));
}

/** The drawings below the container, depth first in child order: every schematic, and the walk
    goes into every child container whether or not it is one. */
void collectDrawings(const ZBaseContainer& container, juce::Array<ZBaseContainer*>& found)
{
    for (int i = 0; i < container.ZgetNumChildren(); ++i)
    {
        auto* child = dynamic_cast<ZBaseContainer*>(container.ZgetChildAt(i));
        if (container.ZgetChildAt(i) == nullptr)
            break;
        if (child == nullptr)
            continue;
        if (child->ZmatchesContainerKind(ZSchematicContainer::schematicKindMask))
            found.add(child);
        collectDrawings(*child, found);
    }
}

/** "a", "b" -> "\"a\"\n\"b\"\n", as the replace question lists them. */
juce::String quotedLines(const juce::StringArray& names)
{
    juce::String lines;
    for (const auto& name : names)
        lines << "\"" << name << "\"\n";
    return lines;
}

/** The settings' last folder, where a chooser starts; none when it is no absolute path, which
    would name a place relative to wherever the process runs. */
juce::File lastFolder()
{
    const auto folder = ZSystemSettings::Zget().ZgetLastFolder();
    return juce::File::isAbsolutePath(folder) ? juce::File(folder) : juce::File();
}

juce::String withTrailingSeparator(const juce::String& folder)
{
    return folder.endsWithChar('/') ? folder : folder + "/";
}

/** The success message with what was written, or the failures first when there were any. */
void reportExport(const juce::String& successText, const juce::String& place, const juce::StringArray& written,
                  const juce::StringArray& failed)
{
    if (failed.isEmpty())
    {
        ZshowInformation(successText + place + "\n\n" + written.joinIntoString("\n"));
        return;
    }
    for (const auto& path : failed)
        ZwriteLogString(ZLOG_ERROR, "ZConsoleProjectPrintScreen: Could not write " + path);
    juce::String text = "These files could not be written:\n\n" + failed.joinIntoString("\n");
    if (! written.isEmpty())
        text << "\n\nWritten to " << place << ":\n\n" << written.joinIntoString("\n");
    ZshowInformation(text);
}
} // namespace

ZConsoleProjectPrintScreen::ZConsoleProjectPrintScreen()
{
    styleLabel(formatLabel, ZgetUIText(formatLabelText));
    styleLabel(saveModeLabel, ZgetUIText(saveModeLabelText));
    styleLabel(hintLabel, {}, hintColour);
    styleLabel(selectionLabel, ZgetUIText(selectionLabelText), hintColour);
    formatBox.addItem(ZgetUIText(jpegFormatText), jpegFormat);
    formatBox.addItem(ZgetUIText(dxfFormatText), dxfFormat);
    saveModeBox.addItem(ZgetUIText(singleFileText), singleFile);
    saveModeBox.addItem(ZgetUIText(separateFilesText), separateFiles);
    for (auto* box : { &formatBox, &saveModeBox })
    {
        box->setColour(juce::ComboBox::backgroundColourId, juce::Colour(comboBackground));
        box->addListener(this);
    }
    exportButton.addListener(this);
    for (auto* child : std::initializer_list<juce::Component*> { &formatLabel, &saveModeLabel, &hintLabel,
                                                                &selectionLabel, &formatBox, &saveModeBox,
                                                                &exportButton })
        addAndMakeVisible(child);
    // Announced later, as a user's choice would be: the rows follow the format then.
    formatBox.setSelectedId(jpegFormat, juce::sendNotificationAsync);
    saveModeBox.setSelectedId(separateFiles, juce::sendNotificationAsync);
    setSize(initialWidth, 400);
}

ZConsoleProjectPrintScreen::~ZConsoleProjectPrintScreen() = default;

void ZConsoleProjectPrintScreen::ZsetExporter(std::unique_ptr<ZProjectDrawingExporter> newExporter)
{
    exporter = std::move(newExporter);
}

void ZConsoleProjectPrintScreen::ZclearDrawings()
{
    ZASSERT_MESSAGE_THREAD();
    drawings.clear();
    names.clear();
    toggles.clear();
    project = nullptr;
    updateExportButton();
}

void ZConsoleProjectPrintScreen::ZsetProject(ZProjectContainer* newProject)
{
    ZASSERT_MESSAGE_THREAD();
    ZclearDrawings();
    project = newProject;
    if (project != nullptr)
    {
        juce::Array<ZBaseContainer*> found { project };
        collectDrawings(*project, found);
        for (auto* drawing : found)
        {
            juce::String base, text;
            auto* component = drawing->ZasComponent();
            auto* owner = component != nullptr ? dynamic_cast<ZNamedComponent*>(component->ZgetParentComponent())
                                               : nullptr;
            if (drawing == project)
            {
                base = project->ZgetName();
                text = base + ZgetUIText(overviewSuffixText);
            }
            else if (owner != nullptr)
            {
                base = owner->ZgetName();
                text = base + ZgetUIText(schematicSuffixText);
            }
            else if (auto* named = dynamic_cast<ZNamedComponent*>(component))
                base = text = named->ZgetName();
            auto* toggle = toggles.add(std::make_unique<juce::ToggleButton>(text));
            toggle->setToggleState(true, juce::dontSendNotification);
            toggle->addListener(this);
            addAndMakeVisible(toggle);
            drawings.add(drawing);
            names.add(base);
        }
    }
    updateExportButton();
    const int lastToggleTop = drawingGroupTop + 45 + 40 * juce::jmax(0, toggles.size() - 1);
    setBounds(getX(), getY(), getWidth(), lastToggleTop + 50);
    resized();
    repaint();
}

void ZConsoleProjectPrintScreen::updateExportButton()
{
    bool anyOn = false;
    for (auto* toggle : toggles)
        anyOn = anyOn || toggle->getToggleState();
    exportButton.setEnabled(anyOn);
}

void ZConsoleProjectPrintScreen::showSaveModeHint()
{
    const bool single = formatBox.getSelectedId() == dxfFormat && saveModeBox.getSelectedId() == singleFile;
    hintLabel.setText(ZgetUIText(single ? singleFileHintText : separateFilesHintText), juce::dontSendNotification);
}

void ZConsoleProjectPrintScreen::showFormatChoice()
{
    const bool dxf = formatBox.getSelectedId() == dxfFormat;
    saveModeLabel.setVisible(dxf);
    saveModeBox.setVisible(dxf);
    showSaveModeHint();
    exportButton.setButtonText(ZgetUIText(dxf ? dxfButtonText : jpegButtonText));
    updateExportButton();
}

void ZConsoleProjectPrintScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &formatBox)
        showFormatChoice();
    else if (box == &saveModeBox)
        showSaveModeHint();
}

void ZConsoleProjectPrintScreen::buttonClicked(juce::Button* button)
{
    if (button == &exportButton)
        runExport();
    else
        updateExportButton();
}

void ZConsoleProjectPrintScreen::resized()
{
    const int w = getWidth();
    const int t1 = formatGroupTop;
    const int t2 = drawingGroupTop;
    formatLabel.setBounds(75, t1 + 20, 120, 20);
    saveModeLabel.setBounds(75, t1 + 45, 120, 20);
    hintLabel.setBounds(195, t1 + 70, w - 265, 20);
    formatBox.setBounds(195, t1 + 20, w - 265, 20);
    saveModeBox.setBounds(195, t1 + 45, w - 265, 20);
    exportButton.setBounds((w - 200) / 2, t1 + 95, 200, 30);
    selectionLabel.setBounds(75, t2 + 20, 450, 20);
    for (int i = 0; i < toggles.size(); ++i)
        toggles[i]->setBounds(75, t2 + 45 + 40 * i, 450, 30);
}

void ZConsoleProjectPrintScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    const auto frame = [&](int top, int height, const char* title)
    {
        g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
        g.drawRoundedRectangle(juce::Rectangle<int>(50, top, w - 100, height).toFloat(), 5.0f, 1.0f);
        g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
        g.setFont(juce::Font(12.0f));
        g.drawText(title, 55, top + 2, 400, 15, juce::Justification::centredLeft, true);
    };
    frame(formatGroupTop, 130, "Format Setting");
    frame(drawingGroupTop, 40 * toggles.size() + 40, "Drawing Selection");
}

juce::StringArray ZConsoleProjectPrintScreen::ZfileNamesFor(const juce::StringArray& baseNames,
                                                            const juce::String& extension)
{
    juce::StringArray given;
    for (const auto& base : baseNames)
    {
        const auto stem = base.replaceCharacter('/', ':');
        auto name = stem + extension;
        for (int n = 2; given.contains(name); ++n)
            name = stem + " (" + juce::String(n) + ")" + extension;
        given.add(name);
    }
    return given;
}

bool ZConsoleProjectPrintScreen::askReplace(const juce::String& folder, const juce::StringArray& fileNames)
{
    juce::StringArray existing;
    for (const auto& name : fileNames)
        if (juce::File(withTrailingSeparator(folder) + name).exists())
            existing.add(name);
    if (existing.isEmpty())
        return true;
    return ZaskYesNo(ZgetMessageText(existingFilesMessage) + quotedLines(existing)
                     + ZgetMessageText(replaceQuestionMessage));
}

void ZConsoleProjectPrintScreen::runExport()
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr)
        return;
    const int format = formatBox.getSelectedId() == dxfFormat ? dxfFormat : jpegFormat;
    const int saveMode = saveModeBox.getSelectedId() == singleFile ? singleFile : separateFiles;
    auto& settings = ZSystemSettings::Zget();

    juce::String folder;
    if (format == jpegFormat || saveMode == separateFiles)
    {
        juce::File chosen;
        const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::folder,
                                                   ZgetMessageText(chooseFolderMessage),
                                                   lastFolder(), "*" };
        if (! ZchooseFile(request, chosen))
            return;
        settings.ZsetLastFolder(chosen.getFullPathName());
        folder = chosen.getFullPathName();
    }

    juce::Array<ZBaseContainer*> selected;
    juce::StringArray baseNames;
    for (int i = 0; i < toggles.size(); ++i)
        if (toggles[i]->getToggleState())
        {
            selected.add(drawings[i]);
            baseNames.add(names[i]);
        }
    const auto fileNames = ZfileNamesFor(baseNames, format == jpegFormat ? ".jpg" : ".dxf");

    if (format == jpegFormat)
        exportJPEG(selected, folder, fileNames);
    else if (saveMode == singleFile)
        exportDXFFile(selected);
    else
        exportDXFFiles(selected, folder, fileNames);
}

void ZConsoleProjectPrintScreen::exportJPEG(const juce::Array<ZBaseContainer*>& selected, const juce::String& folder,
                                            const juce::StringArray& fileNames)
{
    if (! askReplace(folder, fileNames))
        return;
    juce::StringArray written, failed;
    for (int i = 0; i < selected.size(); ++i)
    {
        const juce::File target(withTrailingSeparator(folder) + fileNames[i]);
        if (ZwriteDrawingAsJPEG(*selected[i], target))
            written.add(fileNames[i]);
        else
            failed.add(target.getFullPathName());
    }
    reportExport(ZgetMessageText(jpegSavedMessage), folder, written, failed);
}

void ZConsoleProjectPrintScreen::exportDXFFile(const juce::Array<ZBaseContainer*>& selected)
{
    auto& settings = ZSystemSettings::Zget();
    juce::File target;
    const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::save,
                                               ZgetMessageText(chooseDXFFileMessage),
                                               lastFolder(), "*.dxf" };
    if (! ZchooseFile(request, target))
        return;
    settings.ZsetLastFolder(target.getParentDirectory().getFullPathName());
    const bool saved = exporter != nullptr && exporter->ZsaveDXF(selected, target);
    if (saved)
        ZshowInformation(ZgetMessageText(dxfFileSavedMessage) + target.getFullPathName());
    else
        reportExport({}, {}, {}, { target.getFullPathName() });
}

void ZConsoleProjectPrintScreen::exportDXFFiles(const juce::Array<ZBaseContainer*>& selected,
                                                const juce::String& folder, const juce::StringArray& fileNames)
{
    if (! askReplace(folder, fileNames))
        return;
    juce::StringArray folders, failed;
    for (int i = 0; i < selected.size(); ++i)
        folders.add(withTrailingSeparator(folder));
    if (exporter == nullptr)
    {
        for (const auto& name : fileNames)
            failed.add(withTrailingSeparator(folder) + name);
    }
    else
        exporter->ZsaveDXFPerDocument(selected, folders, fileNames, failed);
    juce::StringArray written;
    for (const auto& name : fileNames)
        if (! failed.contains(withTrailingSeparator(folder) + name))
            written.add(name);
    reportExport(ZgetMessageText(dxfFilesSavedMessage), folder, written, failed);
}

bool ZConsoleProjectPrintScreen::ZwriteDrawingAsJPEG(ZBaseContainer& drawing, const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    const int width = drawing.ZgetContainerWidth();
    const int height = drawing.ZgetContainerHeight();
    if (width <= 0 || height <= 0)
    {
        ZwriteLogString(ZLOG_ERROR, "ZConsoleProjectPrintScreen: A drawing of no size: " + target.getFullPathName());
        return false;
    }
    ZSafeFileWriter writer(target);
    if (! writer.ZisOpen())
        return false;
    ZDocumentEditor editor(&drawing);
    editor.ZinstantiateContainerGUIComponent();
    editor.ZsetPrintPage(true);
    // Band by band: a whole drawing of a large site would need hundreds of megabytes as one image.
    ZJPEGStreamWriter jpeg(writer.ZgetStream(), width, height);
    for (int top = 0; top < height && jpeg.ZisOk(); top += jpegBandHeight)
    {
        const juce::Rectangle<int> band(0, top, width, juce::jmin(jpegBandHeight, height - top));
        jpeg.ZaddRows(editor.createComponentSnapshot(band, false, 1.0f));
    }
    return jpeg.Zfinish() && writer.Zcommit();
}
