#pragma once

#include "dialogs/detail/ZEditingScreen.h"
#include "dialogs/detail/ZTypedValueRows.h"
#include "dspdata/ZAttributeValueList.h"
#include "gui/ZTextEditor.h"

/** The page of the device control IP dialog: the control IP address in its frame and, for a
    driven device, one row per driver parameter with its name, type and value.

    Edits change only the page's working copy of the values and its IP text; the dialog copies the
    values to the caller's list on Ok. An emptied IP field empties the IP text (no address), a
    malformed address is refused with a warning and the previous text stays. The caller's lists are referenced, never owned, from
    `Zsetup` until `ZdetachLists` or the next set-up. Message thread only. */
class ZConsoleDeviceIPMappingScreen final : public ZEditingScreen
{
public:
    static constexpr int initialWidth = 560;
    static constexpr int initialHeight = 150;
    static constexpr int ipFrameTop = 10;
    static constexpr int parameterFrameTop = 75;

    ZConsoleDeviceIPMappingScreen();
    ~ZConsoleDeviceIPMappingScreen() override;

    /** Keeps the references, copies the target values into the working list (when given), builds
        one row per definition and shows the stored texts; the page becomes 65 high without rows,
        105 + 25 x rows with them. */
    void Zsetup(const juce::String& controlIP, ZParamValueList* targetValues,
                const ZTypedValueRows::Definitions* definitions);

    /** The working values into the caller's list, when there is one. */
    void ZcommitValues();
    void ZdetachLists();

    const juce::String& ZgetControlIP() const noexcept { return controlIP; }
    const ZParamValueList& ZgetWorkingValues() const noexcept { return workingValues; }
    ZTextEditor& ZgetIPEditor() noexcept { return ipEditor; }
    juce::Label& ZgetIPLabel() noexcept { return ipLabel; }
    const ZTypedValueRows& ZgetRows() const noexcept { return rows; }
    bool ZareParametersShown() const noexcept { return parametersShown; }

    void ZrefreshEditorTexts() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    bool zcommitEditor(juce::TextEditor& editor, bool warn) override;

private:
    const ZTypedValueRows::Definitions* definitions = nullptr;
    ZParamValueList* targetValues = nullptr;
    ZParamValueList workingValues;
    juce::String controlIP;
    bool parametersShown = false;
    juce::Label ipLabel;
    ZTextEditor ipEditor;
    ZTypedValueRows rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceIPMappingScreen)
};
