#pragma once

#include "gui/ZLookAndFeel.h"
#include "gui/ZTouchLookAndFeel.h"

#include <memory>

/** The program's look-and-feels for one run: the application look-and-feel and the touch-panel
    ones (which no window uses yet).

    The shell builds them right after the settings are read, installs them before the main window
    gets its content, and deletes them after its windows. While installed, the application
    look-and-feel is the default of every window and the settings' font setters reach it. Message
    thread only.
*/
class ZApplicationLookAndFeels final
{
public:
    /** With the typefaces installed on this computer, read once for all five. */
    ZApplicationLookAndFeels();
    explicit ZApplicationLookAndFeels(const juce::StringArray& installedFontNames);

    /** Uninstalls; the font scale and standard heights go back to their unscaled values. */
    ~ZApplicationLookAndFeels();

    /** Makes the application look-and-feel the default one and hands it to the settings, which
        apply the stored font and size of the current language. */
    void Zinstall();

    ZLookAndFeel& ZgetLookAndFeel() noexcept { return *application; }
    ZTouchLookAndFeel_V2& ZgetTouchLookAndFeel() noexcept { return *touch; }
    ZTouchSmallLabelLookAndFeel& ZgetTouchSmallLabelLookAndFeel() noexcept { return *touchSmallLabel; }
    ZTouchMediumLabelLookAndFeel& ZgetTouchMediumLabelLookAndFeel() noexcept { return *touchMediumLabel; }
    ZTouchLargeLabelLookAndFeel& ZgetTouchLargeLabelLookAndFeel() noexcept { return *touchLargeLabel; }

private:
    std::unique_ptr<ZLookAndFeel> application;
    std::unique_ptr<ZTouchLookAndFeel_V2> touch;
    std::unique_ptr<ZTouchSmallLabelLookAndFeel> touchSmallLabel;
    std::unique_ptr<ZTouchMediumLabelLookAndFeel> touchMediumLabel;
    std::unique_ptr<ZTouchLargeLabelLookAndFeel> touchLargeLabel;
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE(ZApplicationLookAndFeels)
};
