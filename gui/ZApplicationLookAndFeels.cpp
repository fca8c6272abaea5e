#include "gui/ZApplicationLookAndFeels.h"

#include "app/ZSystemSettings.h"

ZApplicationLookAndFeels::ZApplicationLookAndFeels() : ZApplicationLookAndFeels(ZLookAndFeel::ZreadInstalledFontNames())
{
}

ZApplicationLookAndFeels::ZApplicationLookAndFeels(const juce::StringArray& installedFontNames)
    : application(std::make_unique<ZLookAndFeel>(installedFontNames)),
      touch(std::make_unique<ZTouchLookAndFeel_V2>(installedFontNames)),
      touchSmallLabel(std::make_unique<ZTouchSmallLabelLookAndFeel>(installedFontNames)),
      touchMediumLabel(std::make_unique<ZTouchMediumLabelLookAndFeel>(installedFontNames)),
      touchLargeLabel(std::make_unique<ZTouchLargeLabelLookAndFeel>(installedFontNames))
{
}

ZApplicationLookAndFeels::~ZApplicationLookAndFeels()
{
    if (installed)
    {
        ZSystemSettings::Zget().ZsetApplicationFonts(nullptr);
        // The framework must not keep drawing with a look-and-feel that is about to go.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == application.get())
        {
            juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
            juce::Typeface::clearTypefaceCache();
            ZLookAndFeel::ZforgetTextLayouts();
        }
    }

    // Nothing sizes text after this; a later run in the same process starts unscaled.
    application->ZsetFontSizeScale(1);
}

void ZApplicationLookAndFeels::Zinstall()
{
    installed = true;
    ZSystemSettings::Zget().ZsetApplicationFonts(application.get());
    juce::LookAndFeel::setDefaultLookAndFeel(application.get());
    // The caches keep the typeface the former default gave to fonts that name none.
    juce::Typeface::clearTypefaceCache();
    ZLookAndFeel::ZforgetTextLayouts();
}
