#include "dialogs/ZConsoleLuaDriverListScreen.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZDialogScreenListener.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
struct LuaDriverColumn
{
    int id;
    int textId;
    int width, minimum;
};

const LuaDriverColumn luaDriverColumns[] = {
    // Wide enough for a seven-digit id; it may be narrowed to 50.
    { ZConsoleLuaDriverListScreen::idColumn, 113, 64, 50 },
    { ZConsoleLuaDriverListScreen::nameColumn, 114, 140, 40 },
    { ZConsoleLuaDriverListScreen::descriptionColumn, 559, 200, 40 },
    { ZConsoleLuaDriverListScreen::versionColumn, 896, 60, 40 },
    { ZConsoleLuaDriverListScreen::manufacturerColumn, 111, 120, 40 },
    { ZConsoleLuaDriverListScreen::categoryColumn, 897, 80, 40 },
    { ZConsoleLuaDriverListScreen::typeColumn, 115, 50, 50 },
    { ZConsoleLuaDriverListScreen::installedColumn, 898, 70, 70 },
    { ZConsoleLuaDriverListScreen::editColumn, 903, 40, 40 },
    { ZConsoleLuaDriverListScreen::copyColumn, 899, 60, 60 },
    { ZConsoleLuaDriverListScreen::exportColumn, 928, 40, 40 },
    { ZConsoleLuaDriverListScreen::deleteColumn, 89, 40, 40 },
};

juce::String quotedDriver(const ZLuaDeviceDriverDefinition& driver)
{
    return driver.ZgetName() + " (" + juce::String(driver.ZgetID()) + ")\"";
}

/** The button a row shows in a button column: its text and action; empty text for none. */
struct LuaDriverCellButton
{
    juce::String text;
    int action = -1;
    bool enabled = true;
};

LuaDriverCellButton buttonFor(const ZLuaDeviceDriverDefinition& driver, int column)
{
    const bool custom = ZisCustomLuaDriverID(driver.ZgetID());
    const bool installed = driver.ZisCacheFileValid();
    using Screen = ZConsoleLuaDriverListScreen;
    switch (column)
    {
        case Screen::installedColumn:
            if (installed)
                return { ZgetUIText(811), Screen::loadAction, false };
            if (driver.ZisDownloadPending())
                return { ZgetUIText(744), Screen::loadAction, false };
            return { ZgetUIText(902), Screen::loadAction, true };
        case Screen::editColumn:
            if (custom && installed)
                return { ZgetUIText(903), Screen::editAction };
            break;
        case Screen::copyColumn:
            if (installed)
                return { ZgetUIText(87), Screen::copyAction };
            break;
        case Screen::exportColumn:
            if (custom && installed)
                return { ZgetUIText(928), Screen::exportAction };
            break;
        case Screen::deleteColumn:
            if (custom)
                return { ZgetUIText(89), Screen::deleteAction };
            break;
        default:
            break;
    }
    return {};
}

/** The text a row shows in a column that sorts: "Official" or "Custom", a button's text, or "N/A"
    where the row has no button. */
juce::String sortTextFor(const ZLuaDeviceDriverDefinition& driver, int column)
{
    if (column == ZConsoleLuaDriverListScreen::typeColumn)
        return ZisCustomLuaDriverID(driver.ZgetID()) ? ZgetUIText(454) : ZgetUIText(901);
    const auto button = buttonFor(driver, column);
    return button.text.isEmpty() ? juce::String("N/A") : button.text;
}

/** The table's header: a column name too long for its column (the fixed "Driver Installed") is
    drawn on two lines, and the name of the column under the pointer is its tooltip, so every name
    can be read in full. */
class LuaDriverListHeader final : public juce::TableHeaderComponent, public juce::TooltipClient
{
public:
    juce::String getTooltip() override
    {
        const int id = getColumnIdAtX(pointerX);
        return id != 0 ? getColumnName(id) : juce::String();
    }

    // The tip is asked for after the header heard the move: it names the column of that move.
    void mouseEnter(const juce::MouseEvent& e) override
    {
        pointerX = e.x;
        TableHeaderComponent::mouseEnter(e);
    }

    void mouseMove(const juce::MouseEvent& e) override
    {
        pointerX = e.x;
        TableHeaderComponent::mouseMove(e);
    }

    void paint(juce::Graphics& g) override
    {
        // The framework's column painting without its one-line text; the text is drawn below.
        auto& lf = getLookAndFeel();
        lf.drawTableHeaderBackground(g, *this);
        const int hovered = isMouseOver() ? getColumnIdAtX(pointerX) : 0;
        const int count = getNumColumns(true);
        for (int index = 0; index < count; ++index)
        {
            const int id = getColumnIdOfIndex(index, true);
            const auto bounds = getColumnPosition(index);
            if (! g.getClipBounds().getHorizontalRange().intersects(bounds.getHorizontalRange()))
                continue;
            int flags = 0;
            if (id == getSortColumnId())
                flags = isSortedForwards() ? sortedForwards : sortedBackwards;
            const juce::Graphics::ScopedSaveState state(g);
            g.setOrigin(bounds.getPosition());
            g.reduceClipRegion(0, 0, bounds.getWidth(), bounds.getHeight());
            lf.drawTableHeaderColumn(g, *this, {}, id, bounds.getWidth(), bounds.getHeight(), id == hovered,
                                     id == hovered && isMouseButtonDown(), flags);
            drawName(g, getColumnName(id), bounds.getWidth(), bounds.getHeight(), flags != 0);
        }
    }

private:
    static juce::Font nameFont(int height) { return juce::Font((float) height * 0.5f, juce::Font::bold); }

    /** The room the framework's column painting leaves for the text (the sort arrow's on the right). */
    static juce::Rectangle<int> textArea(int width, int height, bool sorted)
    {
        auto area = juce::Rectangle<int>(width, height).reduced(4, 0);
        if (sorted)
            area.removeFromRight(height / 2);
        return area;
    }

    void drawName(juce::Graphics& g, const juce::String& name, int width, int height, bool sorted) const
    {
        const auto area = textArea(width, height, sorted);
        auto font = nameFont(height);
        g.setColour(findColour(textColourId));
        if (font.getStringWidthFloat(name) <= (float) area.getWidth() || ! name.containsChar(' '))
        {
            g.setFont(font);
            g.drawFittedText(name, area, juce::Justification::centredLeft, 1);
            return;
        }
        // Two lines of the header's height.
        g.setFont(font.withHeight((float) height * 0.42f));
        g.drawFittedText(name, area, juce::Justification::centredLeft, 2, 1.0f);
    }

    int pointerX = -1;
};
} // namespace

ZConsoleLuaDriverListScreen::ZConsoleLuaDriverListScreen()
    : createButton(ZgetUIText(895)), importButton(ZgetUIText(927)), loader(std::make_unique<ZURLFileLoader>())
{
    setComponentID("ZConsoleLuaDriverListScreen");
    header.setText(ZgetUIText(894), juce::dontSendNotification);
    header.setJustificationType(juce::Justification::centred);
    header.setFont(juce::Font(ZgetStandardFontHeights().h15));
    header.setColour(juce::Label::textColourId, juce::Colour(headerTextColour));
    addAndMakeVisible(header);
    for (auto* button : { &createButton, &importButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    table.setHeader(std::make_unique<LuaDriverListHeader>());
    table.setModel(this);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(gridColour));
    table.setRowHeight(24);
    const int resizable = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
        | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    const int fixed = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::draggable
        | juce::TableHeaderComponent::appearsOnColumnMenu | juce::TableHeaderComponent::sortable;
    for (const auto& column : luaDriverColumns)
        table.getHeader().addColumn(ZgetUIText(column.textId), column.id, column.width, column.minimum,
                                    column.id <= categoryColumn ? -1 : column.width,
                                    column.id <= categoryColumn ? resizable : fixed);
    addAndMakeVisible(table);

    loader->ZaddListener(this);
    setSize(initialWidth, initialHeight);
}

ZConsoleLuaDriverListScreen::~ZConsoleLuaDriverListScreen()
{
    stopTimer();
    // The loader's thread may be reporting: once this returns it reports no more.
    loader->ZremoveListener(this);
    loader.reset();
    // The table deletes its cells, which point at this screen, while it still exists.
    table.setModel(nullptr);
}

void ZConsoleLuaDriverListScreen::resized()
{
    const int w = getWidth(), h = getHeight();
    header.setBounds(10, 10, w - 120, 50);
    importButton.setBounds(w - 210, 20, 100, 30);
    createButton.setBounds(w - 110, 20, 100, 30);
    table.setBounds(10, 60, w - 20, h - 70);
}

//==============================================================================
void ZConsoleLuaDriverListScreen::ZloadDriverRows()
{
    ZASSERT_MESSAGE_THREAD();
    auto& manager = ZDefinitionLibraryManager::Zget();
    juce::Array<int> ids;
    manager.ZgetInstalledLuaDriverIDs(ids);

    const ZScopedLock lock(rowLock);
    driverIDs.clear();
    rows.clear();
    for (const int id : ids)
        if (auto* driver = manager.ZgetLuaDriverLibrary().ZfindDriver(id))
        {
            driverIDs.push_back(id);
            rows.push_back(driver);
        }
    // Reloaded after a change, the rows keep the order the user chose.
    sortRows(table.getHeader().getSortColumnId(), table.getHeader().isSortedForwards());
}

void ZConsoleLuaDriverListScreen::sortRows(int column, bool forwards)
{
    const ZScopedLock lock(rowLock);
    if (column < typeColumn || column > deleteColumn)
        return;
    struct Row
    {
        juce::String text;
        int id;
        ZLuaDeviceDriverDefinition* driver;
    };
    std::vector<Row> sorted;
    for (auto* driver : rows)
        sorted.push_back({ sortTextFor(*driver, column), driver->ZgetID(), driver });
    // By the shown text, rows of one text by id; backwards is exactly the other way round.
    std::sort(sorted.begin(), sorted.end(),
              [](const Row& a, const Row& b) { return a.text != b.text ? a.text < b.text : a.id < b.id; });
    if (! forwards)
        std::reverse(sorted.begin(), sorted.end());
    driverIDs.clear();
    rows.clear();
    for (const auto& row : sorted)
    {
        driverIDs.push_back(row.id);
        rows.push_back(row.driver);
    }
}

void ZConsoleLuaDriverListScreen::sortOrderChanged(int newSortColumnId, bool isForwards)
{
    ZASSERT_MESSAGE_THREAD();
    sortRows(newSortColumnId, isForwards);
    // The button cells are made again for the rows now under them.
    ZupdateTable();
}

void ZConsoleLuaDriverListScreen::ZclearDriverRows()
{
    const ZScopedLock lock(rowLock);
    driverIDs.clear();
    rows.clear();
}

void ZConsoleLuaDriverListScreen::ZupdateTable()
{
    table.updateContent();
    table.repaint();
}

std::vector<int> ZConsoleLuaDriverListScreen::ZgetDriverIDs() const
{
    const ZScopedLock lock(rowLock);
    std::vector<int> ids;
    for (const auto* driver : rows)
        ids.push_back(driver->ZgetID());
    return ids;
}

int ZConsoleLuaDriverListScreen::ZgetRowOf(int driverID) const
{
    const ZScopedLock lock(rowLock);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->ZgetID() == driverID)
            return (int) i;
    return -1;
}

ZLuaDeviceDriverDefinition* ZConsoleLuaDriverListScreen::driverAt(int row) const
{
    const ZScopedLock lock(rowLock);
    return row >= 0 && row < (int) std::min(driverIDs.size(), rows.size()) ? rows[(size_t) row] : nullptr;
}

void ZConsoleLuaDriverListScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ZConsoleLuaDriverListScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void ZConsoleLuaDriverListScreen::tellListeners(int code)
{
    // A listener closes the dialog from its call: walk a copy and skip whoever went meanwhile.
    const auto snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (std::find(listeners.begin(), listeners.end(), *it) != listeners.end())
            (*it)->ZscreenResult(code);
}

//==============================================================================
int ZConsoleLuaDriverListScreen::getNumRows()
{
    const ZScopedLock lock(rowLock);
    return (int) std::min(driverIDs.size(), rows.size());
}

void ZConsoleLuaDriverListScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool isSelected)
{
    if (isSelected)
        g.fillAll(juce::Colour(selectedRowColour));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(oddRowColour));
}

void ZConsoleLuaDriverListScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    const ZScopedLock lock(rowLock);
    const auto* driver = driverAt(row);
    if (driver == nullptr)
        return;
    g.setColour(juce::Colour(gridColour));
    g.drawLine(0.0f, (float) height - 0.5f, (float) width, (float) height - 0.5f);
    g.drawLine((float) width - 0.5f, 0.0f, (float) width - 0.5f, (float) height);

    juce::String text;
    auto justification = juce::Justification::centredLeft;
    switch (column)
    {
        case idColumn:
            text = juce::String(driver->ZgetID());
            break;
        case nameColumn:
            text = driver->ZgetName();
            break;
        case descriptionColumn:
            text = driver->ZgetDescription();
            break;
        case versionColumn:
            text = driver->ZgetVersion();
            break;
        case manufacturerColumn:
            text = driver->ZgetManufacturer();
            break;
        case categoryColumn:
            text = driver->ZgetCategory1();
            break;
        case typeColumn:
            if (ZisCustomLuaDriverID(driver->ZgetID()))
            {
                text = ZgetUIText(454);
                g.setColour(juce::Colour(customTextColour));
            }
            else
                text = ZgetUIText(901);
            break;
        default:
            // Shows where a row has no button in the column; a button covers it.
            text = "N/A";
            justification = juce::Justification::centred;
            break;
    }
    g.setFont(juce::Font(ZgetStandardFontHeights().h15));
    g.drawText(text, 2, 0, width - 4, height, justification, true);
}

juce::Component* ZConsoleLuaDriverListScreen::refreshComponentForCell(int row, int column, bool,
                                                                      juce::Component* existing)
{
    const ZScopedLock lock(rowLock);
    const auto* driver = driverAt(row);
    const auto wanted = driver != nullptr ? buttonFor(*driver, column) : LuaDriverCellButton {};
    // A cell is made afresh for its row: one handed back may carry another row's action.
    delete existing;
    if (wanted.text.isEmpty())
        return nullptr;
    auto* cell = new ZButtonTableComponent(row, column, this, wanted.text, wanted.action);
    cell->ZgetButton().setEnabled(wanted.enabled);
    if (column == deleteColumn)
        cell->ZgetButton().setColour(juce::TextButton::buttonColourId, juce::Colour(deleteButtonColour));
    return cell;
}

bool ZConsoleLuaDriverListScreen::ZcellButtonClicked(int row, int, int action)
{
    ZASSERT_MESSAGE_THREAD();
    auto* driver = driverAt(row);
    if (driver == nullptr)
        return true;
    switch (action)
    {
        case editAction:
            selected = driver;
            tellListeners(editCode);
            break;
        case copyAction:
            selected = driver;
            tellListeners(copyCode);
            break;
        case deleteAction:
            deleteDriver(*driver);
            break;
        case loadAction:
            loadDriver(*driver);
            break;
        case exportAction:
            exportDriver(*driver);
            break;
        default:
            break;
    }
    return true;
}

void ZConsoleLuaDriverListScreen::buttonClicked(juce::Button* button)
{
    if (button == &createButton)
    {
        selected = nullptr;
        tellListeners(newCode);
    }
    else if (button == &importButton)
    {
        ZimportCustomDriver();
    }
}

void ZConsoleLuaDriverListScreen::reloadAndShow()
{
    ZclearDriverRows();
    ZloadDriverRows();
    ZupdateTable();
}

//==============================================================================
void ZConsoleLuaDriverListScreen::deleteDriver(ZLuaDeviceDriverDefinition& driver)
{
    const int id = driver.ZgetID();
    if (! ZisCustomLuaDriverID(id))
        return;
    if (! ZaskOkCancel(ZgetMessageText(437) + quotedDriver(driver)))
        return;

    // Every occurrence goes and the settings are saved; the cache file stays on disk.
    ZSystemSettings::Zget().ZremoveInstalledDriver(id);
    if (! ZDefinitionLibraryManager::Zget().ZmarkLuaDriverRemoved(id))
        ZwriteLogString(ZLOG_WARNING,
                        "ZConsoleLuaDriverListScreen::deleteDriver: Driver or device definition missing: "
                            + juce::String(id));
    if (selected == &driver)
        selected = nullptr;
    reloadAndShow();
}

void ZConsoleLuaDriverListScreen::loadDriver(ZLuaDeviceDriverDefinition& driver)
{
    const int id = driver.ZgetID();
    const auto target = ZLuaDeviceDriverDefinition::ZgetCacheFileName(id);
    const auto url = driver.ZgetDownloadURL();
    if (target.isEmpty() || url.isEmpty() || driver.ZisCacheFileValid() || driver.ZisDownloadPending())
        return;
    // Only a verified transfer may fill the cache; the row keeps offering the download.
    if (! url.startsWithIgnoreCase("https://"))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZConsoleLuaDriverListScreen::loadDriver: Refused driver download URL that is not https: "
                            + url);
        return;
    }
    if (! loader->ZaddRequest(target, ZLuaDeviceDriverDefinition::ZgetCacheFolder(), url, true))
        return;
    driver.ZsetDownloadPending(true);
    loader->ZstartLoading();
    reloadAndShow();
    startTimer(timerMilliseconds);
}

void ZConsoleLuaDriverListScreen::exportDriver(ZLuaDeviceDriverDefinition& driver)
{
    const int id = driver.ZgetID();
    if (! ZisCustomLuaDriverID(id) || ! driver.ZisCacheFileValid())
        return;
    if (! ZaskOkCancel(ZgetMessageText(444) + quotedDriver(driver)))
        return;
    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(445), "*.xml", chosen))
        return;

    // The copy replaces the target only once it is whole: a failed copy leaves an existing file.
    const juce::File source(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id));
    juce::MemoryBlock bytes;
    if (! source.loadFileAsData(bytes) || ! ZwriteFileSafely(chosen, bytes.getData(), bytes.getSize()))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZConsoleLuaDriverListScreen::exportDriver: Copy failed: " + source.getFullPathName() + " -> "
                            + chosen.getFullPathName());
        ZwarnOkCancel("Error exporting the Lua driver to : \"" + chosen.getFullPathName() + "\"");
        return;
    }
    ZshowInformation(ZgetMessageText(446) + chosen.getFullPathName() + "\"");
}

void ZConsoleLuaDriverListScreen::ZimportCustomDriver()
{
    ZASSERT_MESSAGE_THREAD();
    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open,
                                  "Select the Lua Device Driver to import to system", "*.xml", chosen))
        return;

    juce::String application, version;
    int edition = 0;
    if (! chosen.existsAsFile() || ZreadXMLFileHeader(chosen, application, version, edition) != ZXML_TYPE_LUA_DRIVER)
    {
        ZwarnOkCancel(chosen.getFullPathName() + ZgetMessageText(449));
        return;
    }

    // The temporary document goes at the end of this call whatever happens.
    auto container = ZBaseObject::ZcreateObjectAs<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId, nullptr);
    if (container == nullptr || ! container->ZloadDriverXML(chosen.getFullPathName()))
    {
        ZwarnOkCancel(chosen.getFullPathName() + ZgetMessageText(449));
        return;
    }
    container->ZsetContainerSize(500, 500);

    auto& manager = ZDefinitionLibraryManager::Zget();
    auto& definition = container->ZgetDriverDefinition();
    int existingID =
        definition.ZgetSignature().isNotEmpty() ? manager.ZfindLuaDriverBySignature(definition.ZgetSignature()) : 0;
    if (existingID == 0)
        existingID = manager.ZfindLuaDriverBySignature(definition.ZcomputeSignature());
    if (existingID != 0)
        if (const auto* existing = manager.ZgetLuaDriverLibrary().ZfindDriver(existingID))
        {
            const juce::String line = "\n      - ";
            ZwarnOkCancel(ZgetMessageText(464) + juce::String(existingID) + line + ZgetUIText(405)
                          + existing->ZgetDescription() + line + ZgetUIText(24) + existing->ZgetManufacturer() + line
                          + ZgetUIText(401) + existing->ZgetAuthor() + line + ZgetUIText(935)
                          + existing->ZgetCreatedDate() + "\n" + ZgetMessageText(465));
            return;
        }

    const int newID = (int) ZgetNextCustomLuaDriverID();
    container->ZsetDriverID(newID);
    definition.ZsetCustom(true);
    if (! container->ZsaveDriverXML(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(newID))))
    {
        ZwarnOkCancel(ZgetMessageText(448));
        return;
    }

    ZraiseHighestCustomLuaDriverID(newID);
    juce::String report;
    if (manager.ZloadLuaDriverFromCache(newID, report))
    {
        ZshowInformation(ZgetMessageText(447) + juce::String(newID));
        reloadAndShow();
    }
    else
    {
        ZwarnOkCancel(report);
    }
}

//==============================================================================
void ZConsoleLuaDriverListScreen::ZfileDownloaded(const juce::String& target, bool success)
{
    // The library belongs to the message thread: the result is taken there.
    juce::MessageManager::callAsync(
        [screen = selfReference, target, success]
        {
            if (screen != nullptr)
                screen->takeDownload(target, success);
        });
}

void ZConsoleLuaDriverListScreen::takeDownload(const juce::String& target, bool success)
{
    ZASSERT_MESSAGE_THREAD();
    // Installs a good cache file and clears the loading flag; a failed or foreign file leaves the
    // driver not installed, so the row offers the download again.
    ZDefinitionLibraryManager::Zget().ZtakeDownloadedLuaDriver(target, success);
    ZloadDriverRows();
    listChanged = true;
    startTimer(timerMilliseconds);
}

void ZConsoleLuaDriverListScreen::timerCallback()
{
    if (listChanged.exchange(false))
        ZupdateTable();
    if (! loader->ZisLoading())
        stopTimer();
}
