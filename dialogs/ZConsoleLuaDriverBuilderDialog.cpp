#include "dialogs/ZConsoleLuaDriverBuilderDialog.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZConsoleLuaDriverListScreen.h"
#include "gui/ZGUIColours.h"
#include "gui/ZScrollWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZConsoleLuaDriverBuilderDialog::ZConsoleLuaDriverBuilderDialog()
    : doneButton(ZgetUIText(219)), listScreen(std::make_unique<ZConsoleLuaDriverListScreen>()),
      scrollWindow(std::make_unique<ZScrollWindow>())
{
    setComponentID("ZConsoleLuaDriverBuilderDialog");
    scrollWindow->setViewedComponent(listScreen.get(), false);
    scrollWindow->setTopLeftPosition(2, 2);
    addChildComponent(*scrollWindow);
    listScreen->ZaddScreenListener(this);
    doneButton.addListener(this);
    addChildComponent(doneButton);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleLuaDriverBuilderDialog::~ZConsoleLuaDriverBuilderDialog()
{
    listScreen->ZremoveScreenListener(this);
    // The window shows the screen without owning it: it goes first.
    scrollWindow.reset();
    listScreen.reset();
}

void ZConsoleLuaDriverBuilderDialog::Zreset()
{
    ZASSERT_MESSAGE_THREAD();
    resultAction = noAction;
    resultDriverID = 0;
    resultIsNew = false;
    scrollWindow->setVisible(true);
    listScreen->ZclearDriverRows();
    listScreen->ZloadDriverRows();
    listScreen->ZupdateTable();
    doneButton.setVisible(true);
}

void ZConsoleLuaDriverBuilderDialog::ZscreenResult(int code)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* selected = listScreen->ZgetSelectedDriver();
    switch (code)
    {
        case editAction:
            resultAction = editAction;
            resultDriverID = selected != nullptr ? selected->ZgetID() : 0;
            resultIsNew = false;
            break;
        case copyAction:
            resultAction = copyAction;
            resultDriverID = selected != nullptr ? selected->ZgetID() : 0;
            resultIsNew = true;
            break;
        case newAction:
            resultAction = newAction;
            resultDriverID = (int) ZgetNextCustomLuaDriverID();
            resultIsNew = true;
            break;
        default:
            return;
    }
    ZcloseDialog(resultDriverID);
}

void ZConsoleLuaDriverBuilderDialog::buttonClicked(juce::Button* button)
{
    if (button == &doneButton)
        ZcloseDialog(0);
}

void ZConsoleLuaDriverBuilderDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::PanelSetup::dialogBackground));
}

void ZConsoleLuaDriverBuilderDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    scrollWindow->setSize(w - 4, h - 54);
    listScreen->setSize(w - 24, h - 74);
    doneButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}
