#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "model/ZWebPageMap.h"
#include "panels/ZControlCTLTextBoxComponent.h"
#include "panels/ZControlCTLTextEditorComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;

namespace
{
class TextBoxDefinitions : public ScopedDefinitions
{
public:
    TextBoxDefinitions()
    {
        for (const int id : { 116004, 116005, 116006, 112000 })
            define(id);
    }
};
} // namespace

TEST(ControlTextBoxes, NewTextBoxesAndEditorsTakeTheirSizesAndDefaults)
{
    TextBoxDefinitions definitions;
    const struct
    {
        int id;
        bool connected;
        int width, height;
        const char* own;
    } cases[] = {
        { 116004, false, 100, 30, "" },
        { 116005, false, 100, 30, "" },
        { 116006, true, 60, 40, " LOAD_FILE=\"TRUE\"" },
    };
    for (const auto& c : cases)
    {
        auto control = make<ZControlBaseComponent>(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->ZisConnected(), c.connected) << c.id;
        EXPECT_EQ(control->ZgetWidth(), c.width) << c.id;
        EXPECT_EQ(control->ZgetHeight(), c.height) << c.id;
        EXPECT_EQ(ZPanelTest::ownAttributes(*control), c.own) << c.id;
    }
    auto box = make<ZControlCTLTextBoxComponent>(116005);
    EXPECT_EQ(box->ZgetValueType(), 0);
    EXPECT_EQ(box->ZgetConversionMode(), 0);
    EXPECT_EQ(box->ZgetMaximumLength(), -1);
}

TEST(ControlTextBoxes, SettingsAreWrittenOnlyWhenTheyDifferFromTheirDefaults)
{
    TextBoxDefinitions definitions;
    const struct
    {
        int id;
        std::string attributes;
        const char* own;
    } cases[] = {
        { 116005, "", "" },
        { 116005, " MAX_ASCII=\"0\"", " MAX_ASCII=\"0\"" },
        { 116005, " TEXT_VT=\"5\" HEX_CONV=\"3\" MAX_ASCII=\"64\"", " TEXT_VT=\"5\" HEX_CONV=\"3\" MAX_ASCII=\"64\"" },
        { 116005, " TEXT_VT=\"0\" HEX_CONV=\"0\" MAX_ASCII=\"-1\"", "" },
        { 116005, " TEXT_VT=\"9\" HEX_CONV=\"1\"", " TEXT_VT=\"9\" HEX_CONV=\"1\"" },
        // Only the exact "TRUE" keeps the load button; a missing key clears it.
        { 116006, "", "" },
        { 116006, " LOAD_FILE=\"true\"", "" },
        { 116006, " LOAD_FILE=\"TRUE\"", " LOAD_FILE=\"TRUE\"" },
        { 116004, " TEXT_VT=\"2\" LOAD_FILE=\"TRUE\"", "" },
    };
    for (const auto& c : cases)
    {
        auto first = ZPanelTest::loadedControl<ZControlBaseComponent>(c.id, c.attributes, 100, 30);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(ZPanelTest::ownAttributes(*first), c.own) << c.id << c.attributes;
        const auto text = ZPanelTest::writtenWithName(*first);
        EXPECT_EQ(xmllintComplaint(text), "") << text;
        auto second = make<ZControlBaseComponent>(c.id);
        ASSERT_TRUE(second->ZloadXML(*parse(text)));
        EXPECT_EQ(ZPanelTest::writtenWithName(*second), text);
        EXPECT_TRUE(failsAtEveryCut(*first, written(*first).size())) << c.id;
    }
    auto editor = ZPanelTest::loadedControl<ZControlCTLTextEditorComponent>(116006, " LOAD_FILE=\"true\"", 60, 40);
    EXPECT_FALSE(editor->ZisLoadFileOffered());
}

TEST(ControlTextBoxes, ClonesCopyTheSettingsAndRefuseOtherClasses)
{
    TextBoxDefinitions definitions;
    auto box = ZPanelTest::loadedControl<ZControlCTLTextBoxComponent>(
        116005, " TEXT_VT=\"4\" HEX_CONV=\"2\" MAX_ASCII=\"8\"", 100, 30);
    auto boxCopy = make<ZControlCTLTextBoxComponent>(116005);
    box->ZobjectClone(*boxCopy, true);
    EXPECT_EQ(ZPanelTest::writtenWithName(*boxCopy), ZPanelTest::writtenWithName(*box));

    auto editor = ZPanelTest::loadedControl<ZControlCTLTextEditorComponent>(116006, "", 60, 40);
    auto editorCopy = make<ZControlCTLTextEditorComponent>(116006);
    ASSERT_TRUE(editorCopy->ZisLoadFileOffered());
    editor->ZobjectClone(*editorCopy, true);
    EXPECT_FALSE(editorCopy->ZisLoadFileOffered());

    auto dial = make<ZControlDialComponent>(112000);
    auto textBox = make<ZControlTextBoxComponent>(116004);
    ZPanelTest::expectCloneRefusals(*dial,
                                    { { textBox.get(), "ZControlTextBoxComponent" },
                                      { box.get(), "ZControlCTLTextBoxComponent" },
                                      { editor.get(), "ZControlCTLTextEditorComponent" } });
}

TEST(ControlTextBoxWeb, ATextBoxWritesItsValueFieldReadOnlyWhenNotControllable)
{
    TextBoxDefinitions definitions;
    const std::string head = "   <!-- Text Box -->\n"
                             "   <div class=\"ZTextBoxObject\" id=\"Z_7_Obj\" >\n"
                             "   <div class=\"ZTextBoxValueHolder\" id=\"Z_7_ValueHolder\">\n"
                             "   <input class=\"ZTextBoxValue\" id=\"Z_7_Value\" type=\"text\" ";
    const std::string tail = "   <div class=\"ZControlOff\" id=\"Z_7_Off\"></div>\n   </div>\n";
    for (const auto& [attributes, ending] : std::vector<std::pair<std::string, std::string>> {
             { "", "></div>\n" }, { " NON_CONTROLLABLE=\"TRUE\"", "readonly></div>\n" } })
    {
        auto box = ZPanelTest::loadedControl<ZControlTextBoxComponent>(116004, attributes, 100, 30);
        const auto page = ZPanelTest::webEntryOf(*box);
        EXPECT_EQ(page.script.rfind("G_objectList[4] =\n{\nobjType:\"TextBox\", objName:\"Z_7\", \n", 0), 0u);
        // Without parameters: the base's count and the entry's end.
        EXPECT_TRUE(page.script.size() > 17 && page.script.substr(page.script.size() - 17) == ",\nnumParam:0\n\n};\n")
            << page.script;
        EXPECT_EQ(page.html, head + ending + tail);
    }

    // The control-logic classes have no widget on a page: nothing is written.
    for (const int id : { 116005, 116006 })
    {
        auto control = ZPanelTest::loadedControl<ZControlBaseComponent>(id, "", 100, 30);
        const auto page = ZPanelTest::webEntryOf(*control);
        EXPECT_EQ(page.script, "") << id;
        EXPECT_EQ(page.html, "") << id;
    }
}
