#include "ZTestSupport.h"

#include "platform/ZProcessSetup.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main(int argc, char** argv)
{
    ZprepareProcess();
    ::testing::InitGoogleTest(&argc, argv);

    // No test may touch the real user's files: the application data folder lives in a fresh
    // temporary folder for the whole run.
    const ZTestAppDataFolder appData;

    // JUCE installs its X error handlers and Xlib thread support only for a standalone program;
    // without them the first harmless X error (no window manager under Xvfb) ends the process.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juce;
    const ZScriptedAlerts noModalBoxes;

    return RUN_ALL_TESTS();
}
