#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZSystemSettings.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "editors/ZControlPanelEditor.h"
#include "editors/ZLuaDriverEditor.h"
#include "editors/ZLuaDriverScriptEditor.h"
#include "model/ZBaseContainer.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** Driver controls take proxies of the DSP proxy manager: a fresh one for each test. */
class LuaPanelPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    void TearDown() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
};

std::unique_ptr<ZLuaDriverContainer> makeDriverDocument()
{
    auto document = make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
    EXPECT_NE(document, nullptr);
    return document;
}

std::string fileText(const juce::File& file)
{
    return ZreadFileBytes(file);
}

/** A control bound to the driver parameter of the key. */
std::unique_ptr<ZControlBaseComponent> luaControl(const juce::String& key)
{
    auto control = make<ZControlMiniDialComponent>(113001);
    EXPECT_NE(control, nullptr);
    control->ZcreateLuaDriverParameter();
    if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(control->ZgetParameter(0)))
    {
        EXPECT_TRUE(generic->ZsetKeyStringValue(0, key));
    }
    return control;
}

juce::uint32 boundDriver(const ZControlBaseComponent& control)
{
    const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(control.ZgetParameter(0));
    return generic != nullptr && control.ZisLuaDriver() ? generic->ZgetProtocol() : 0;
}
} // namespace

TEST_F(LuaPanelPages, aSavedDriverLoadsBackAndASecondSaveDiffersOnlyInItsModifiedDate)
{
    ZTempFolder folder;
    auto document = makeDriverDocument();
    document->ZsetDriverID(4500200);
    document->ZsetDriverName("Projector");
    document->ZsetScriptText("local a = \"<&>\"\nreturn a\n");
    for (int i = 0; i < 3; ++i)
    {
        int index = -1;
        EXPECT_EQ(document->ZaddParameter(index)->ZgetID(), i);
        EXPECT_EQ(index, i);
    }
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(document->ZcreateDefaultChild());
    auto* control = page != nullptr ? page->ZadoptChild(luaControl("Power")) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ZgetName(), "Page 1");
    document->ZgetDriverDefinition().ZsetModifiedDate("2000-01-01 00:00:00");

    const auto target = folder.ZgetChildFile("Projector.xml");
    ASSERT_TRUE(document->ZsaveDriverXML(target));
    EXPECT_FALSE(document->ZisModified());
    EXPECT_EQ(boundDriver(*control), 4500200u) << "pages are bound to the driver on saving";
    EXPECT_NE(document->ZgetModifiedDate(), "2000-01-01 00:00:00");
    EXPECT_EQ(document->ZgetDriverDefinition().ZgetSignature(),
              ZLuaDeviceDriverDefinition::ZmakeSignature(document->ZgetDriverDescription(),
                                                         document->ZgetManufacturer(), document->ZgetDriverAuthor(),
                                                         document->ZgetCreatedDate()));
    juce::uint32 exitCode = 1;
    const auto lint = ZrunTool({ "xmllint", "--noout", target.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << lint;
    EXPECT_EQ(folder.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary left";
    EXPECT_FALSE(
        juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("temp_LuaDriver.xml").exists());

    const auto first = fileText(target);
    auto reloaded = makeDriverDocument();
    ASSERT_TRUE(reloaded->ZloadDriverXML(target.getFullPathName()));
    EXPECT_FALSE(reloaded->ZisModified());
    EXPECT_EQ(reloaded->ZgetScriptText(), "local a = \"<&>\"\nreturn a\n");
    EXPECT_EQ(reloaded->ZgetParameterCount(), 3);
    EXPECT_EQ(reloaded->ZgetNumChildren(), 1);

    // Saved again a second later, only M_DATE differs.
    juce::Thread::sleep(1100);
    const auto second = folder.ZgetChildFile("Again.xml");
    ASSERT_TRUE(reloaded->ZsaveDriverXML(second));
    auto withoutModifiedDate = [](std::string text)
    {
        const auto at = text.find(" M_DATE=\"");
        return at == std::string::npos ? text : text.erase(at, std::string(" M_DATE=\"2000-01-01 00:00:00\"").size());
    };
    EXPECT_NE(fileText(second), first);
    EXPECT_EQ(withoutModifiedDate(fileText(second)), withoutModifiedDate(first));

    // The file installs into the driver library as it is.
    ZLuaDeviceDriverDefinitionLibrary library;
    EXPECT_TRUE(library.ZinstallLuaDriverXML(target.getFullPathName()));
    ASSERT_NE(library.ZfindDriver(4500200), nullptr);
    EXPECT_EQ(library.ZfindDriverByName(document->ZgetDriverDefinition().ZgetSignature()), 4500200);
}

TEST_F(LuaPanelPages, keysEditorsCopiesAndTheKeyListRow)
{
    auto document = makeDriverDocument();
    document->ZsetDriverID(4500400);
    auto* first = dynamic_cast<ZControlPanelLuaContainer*>(document->ZcreateDefaultChild());
    auto* second = dynamic_cast<ZControlPanelLuaContainer*>(document->ZcreateDefaultChild());
    ASSERT_TRUE(first != nullptr && second != nullptr);

    ZObjectPropertySet properties;
    ASSERT_TRUE(document->ZfillPropertyList(properties, true, false));
    ASSERT_TRUE(properties.ZhasValue(ZLuaDriverContainer::keyListPropertyId)) << "shown even when empty";
    EXPECT_EQ(properties.ZgetSlot(ZLuaDriverContainer::keyListPropertyId)->ZgetValue().toString(), "");
    for (const int hidden : { 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        EXPECT_FALSE(properties.ZhasValue(hidden)) << hidden;

    for (const char* key : { "Power", "Input" })
        first->ZadoptChild(luaControl(key));
    for (const char* key : { "Input", "Volume" })
        second->ZadoptChild(luaControl(key));
    document->ZupdateKeyList();
    EXPECT_EQ(document->ZgetKeyListText(), "Input\nPower\nVolume\n");

    // The driver form, the script page, then an editor for each page in its order.
    ZLogCapture log;
    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    EXPECT_TRUE(document->ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 1);
    ASSERT_EQ(editors.size(), 2 + document->ZgetNumChildren());
    EXPECT_NE(dynamic_cast<ZLuaDriverEditor*>(editors[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZLuaDriverScriptEditor*>(editors[1]), nullptr);
    EXPECT_EQ(dynamic_cast<ZLuaDriverEditor*>(editors[0])->ZgetDisplayedContainer(), document.get());
    for (int i = 0; i < document->ZgetNumChildren(); ++i)
    {
        auto* pageEditor = dynamic_cast<ZControlPanelEditor*>(editors[2 + i]);
        ASSERT_NE(pageEditor, nullptr) << "page " << i;
        EXPECT_EQ(pageEditor->ZgetDisplayedContainer(), dynamic_cast<ZBaseContainer*>(document->ZgetChildAt(i)));
    }
    editors.clear();
    log.clear();
    EXPECT_EQ(document->ZcreateObjectEditorForChild(nullptr, document.get()), nullptr);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZLuaDriverContainer::ZcreateObjectEditorForChild: Child not found!" });

    // A copy into another driver document takes the pages and the definition.
    document->ZsetScriptText("return 7");
    auto copy = makeDriverDocument();
    ASSERT_TRUE(document->ZcloneChildrenInto(*copy));
    EXPECT_EQ(copy->ZgetNumChildren(), 2);
    EXPECT_EQ(copy->ZgetDriverID(), 4500400);
    EXPECT_EQ(copy->ZgetScriptText(), "return 7");
}

TEST_F(LuaPanelPages, TheDefaultPageIsALuaPageAndItsTextsAreSortedOnce)
{
    auto document = makeDriverDocument();
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(document->ZcreateDefaultChild());
    ASSERT_NE(page, nullptr);
    for (const char* key : { "b", "B", "a", "b" })
        page->ZadoptChild(luaControl(key));
    auto other = make<ZControlMiniDialComponent>(113001);
    other->ZcreateGenericParameter(); // not a driver control: its key is no driver text
    page->ZadoptChild(std::move(other));

    juce::StringArray texts { "Z" };
    page->ZcollectLuaParameterTexts(texts);
    EXPECT_EQ(texts.joinIntoString(","), "B,Z,a,b");
}
