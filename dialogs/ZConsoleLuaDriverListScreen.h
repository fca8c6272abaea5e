#pragma once

#include "gui/ZBaseTableScreen.h"
#include "gui/ZTooltipWindow.h"
#include "net/ZURLFileLoader.h"
#include "platform/ZCriticalSection.h"

#include <atomic>
#include <memory>
#include <vector>

class ZDialogScreenListener;
class ZLuaDeviceDriverDefinition;

/** The page of the Lua driver library: every driver the library offers (official and custom) in a
    table with what can be done to each (download, edit, copy, export, delete), and the buttons that
    create a new custom driver and import one from a file. Edit, copy and create go to the screen
    listeners as codes (`editCode`, `copyCode`, `newCode`) with the driver kept as the selected one;
    the others are done here.

    The rows are plain pointers into the driver library, rebuilt under the screen's lock after each
    change the screen makes. Downloads run on the screen's own loader; a finished one is taken on
    the message thread (the library belongs to it), and the table follows on the next tick of the
    100 ms timer that runs while the loader does. Message thread only, except the loader's report.
*/
class ZConsoleLuaDriverListScreen : public ZBaseTableScreen,
                                    public ZURLFileLoaderListener,
                                    private juce::Timer,
                                    public juce::Button::Listener
{
public:
    enum Column
    {
        idColumn = 1,
        nameColumn,
        descriptionColumn,
        versionColumn,
        manufacturerColumn,
        categoryColumn,
        typeColumn,
        installedColumn,
        editColumn,
        copyColumn,
        exportColumn,
        deleteColumn
    };

    /** The values the button cells report. */
    enum Action
    {
        deleteAction = 0,
        editAction = 1,
        copyAction = 2,
        loadAction = 3,
        exportAction = 4
    };

    static constexpr int editCode = 5, copyCode = 6, newCode = 7;
    static constexpr int initialWidth = 940, initialHeight = 600;
    static constexpr int timerMilliseconds = 100;
    static constexpr juce::uint32 customTextColour = 0xFFFF0000;
    static constexpr juce::uint32 deleteButtonColour = 0xFFFFC0CB;
    static constexpr juce::uint32 gridColour = 0xFF808080;
    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;
    static constexpr juce::uint32 headerTextColour = 0xFF323232;

    ZConsoleLuaDriverListScreen();
    ~ZConsoleLuaDriverListScreen() override;

    /** Under the lock: the drivers the library offers (not removed), ascending by id, or in the
        order of the column the table is sorted by. */
    void ZloadDriverRows();
    void ZclearDriverRows();
    /** The table rereads the rows. */
    void ZupdateTable();

    /** The driver of the last edit or copy; null after "Create Custom Device Driver". */
    ZLuaDeviceDriverDefinition* ZgetSelectedDriver() const noexcept { return selected; }
    /** Null and one already registered are ignored. Listeners are called last registered first. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    /** Asks for a driver file and takes it into the library as a new custom driver. */
    void ZimportCustomDriver();

    std::vector<int> ZgetDriverIDs() const;
    /** The row of the driver, or -1. */
    int ZgetRowOf(int driverID) const;
    juce::TableListBox& ZgetTable() noexcept { return table; }
    juce::TextButton& ZgetCreateButton() noexcept { return createButton; }
    juce::TextButton& ZgetImportButton() noexcept { return importButton; }
    juce::Label& ZgetHeaderLabel() noexcept { return header; }
    ZURLFileLoader& ZgetLoader() noexcept { return *loader; }
    bool ZisTimerRunning() const noexcept { return isTimerRunning(); }

    void paint(juce::Graphics&) override {}
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    bool ZcellButtonClicked(int row, int column, int action) override;
    /** A click on a sortable header (type and the button columns): the rows by the text the column
        shows, then by id; a second click on the same header reverses them. */
    void sortOrderChanged(int newSortColumnId, bool isForwards) override;

    /** The loader's thread: the result is taken on the message thread. */
    void ZfileDownloaded(const juce::String& target, bool success) override;

    void buttonClicked(juce::Button* button) override;

private:
    void timerCallback() override;
    ZLuaDeviceDriverDefinition* driverAt(int row) const;
    /** Under the lock: the rows in the order of the column (none for a column that does not sort). */
    void sortRows(int column, bool forwards);
    void tellListeners(int code);
    void deleteDriver(ZLuaDeviceDriverDefinition& driver);
    void loadDriver(ZLuaDeviceDriverDefinition& driver);
    void exportDriver(ZLuaDeviceDriverDefinition& driver);
    void takeDownload(const juce::String& target, bool success);
    void reloadAndShow();

    juce::Label header;
    juce::TextButton createButton, importButton;
    juce::TableListBox table;
    // The dialog's window has no tooltips of its own: the header's full column names show here.
    ZTooltipWindow tooltips { *this };

    mutable ZCriticalSection rowLock;
    std::vector<int> driverIDs; // guarded by rowLock
    std::vector<ZLuaDeviceDriverDefinition*> rows; // guarded by rowLock; not owned

    ZLuaDeviceDriverDefinition* selected = nullptr;
    std::vector<ZDialogScreenListener*> listeners;
    std::atomic<bool> listChanged { false };
    juce::Component::SafePointer<ZConsoleLuaDriverListScreen> selfReference { this };
    // Last: its thread ends before the rows and listeners it reports to go.
    std::unique_ptr<ZURLFileLoader> loader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleLuaDriverListScreen)
};
