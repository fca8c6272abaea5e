#include "text/ZTextLookup.h"
#include "text/ZTextTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
/** Every test starts and ends with all three tables in English. */
class ZTextLookupTest : public ::testing::Test
{
protected:
    void SetUp() override { ZsetTextLanguage(ZTEXT_ENGLISH); }
    void TearDown() override { ZsetTextLanguage(ZTEXT_ENGLISH); }
};

juce::String utf8(const char* text)
{
    return juce::String(juce::CharPointer_UTF8(text));
}

struct TableCase
{
    const char* name;
    const char* const (*rows)[ZNUM_LANGUAGES];
    int numIds;
    const juce::String& (*lookup)(int);
    void (*setLanguage)(int);
    const char* unknownText;
};

const TableCase tables[] = {
    { "UI", ZUITextTable, ZNUM_UI_TEXTS, ZgetUIText, ZsetUITextLanguage, "*** Unknown ***" },
    { "message", ZMessageTextTable, ZNUM_MESSAGE_TEXTS, ZgetMessageText, ZsetMessageTextLanguage, "*** Unknown Message ***" },
    { "status", ZStatusTextTable, ZNUM_STATUS_TEXTS, ZgetStatusText, ZsetStatusTextLanguage, "*** Unknown Message ***" },
};
} // namespace

TEST_F(ZTextLookupTest, idsOutsideEachTableGiveItsOutOfRangeTextInEveryLanguage)
{
    for (const auto& table : tables)
        for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
        {
            ZsetTextLanguage(slot);
            for (int id : { table.numIds, table.numIds + 1, INT_MAX, -1, -table.numIds, INT_MIN })
                EXPECT_EQ(table.lookup(id), table.unknownText) << table.name << " id " << id << " slot " << slot;
        }
}

TEST_F(ZTextLookupTest, lastIdOfEachTableIsATableText)
{
    for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
    {
        ZsetTextLanguage(slot);
        EXPECT_EQ(ZgetUIText(ZNUM_UI_TEXTS - 1), juce::String()) << slot;
        EXPECT_TRUE(ZgetMessageText(ZNUM_MESSAGE_TEXTS - 1).startsWith("Note that the maximum phantom power made available is 100mA"));
        EXPECT_EQ(ZgetStatusText(ZNUM_STATUS_TEXTS - 1), "Log files are available to download");
    }
}

TEST_F(ZTextLookupTest, messageAndStatusOutOfRangeTextsAreSeparateObjects)
{
    EXPECT_EQ(ZgetMessageText(ZNUM_MESSAGE_TEXTS), ZgetStatusText(ZNUM_STATUS_TEXTS));
    EXPECT_NE(&ZgetMessageText(ZNUM_MESSAGE_TEXTS), &ZgetStatusText(ZNUM_STATUS_TEXTS));
}

TEST_F(ZTextLookupTest, fullRowsGiveTheirTextInEachLanguageAndItalianFallsBackToEnglish)
{
    struct Row
    {
        const juce::String& (*lookup)(int);
        int id;
        const char* texts[ZNUM_LANGUAGES];
    };
    const Row rows[] = {
        { ZgetUIText, 0, { "Network View", "网络模式", "網絡模式", "Netzwerk", "Network View", "Vue Réseau", "Visualización Red" } },
        { ZgetMessageText, 0, { "Please select the project file to open.", "请选择项目", "請選擇項目",
                                "Bitte wählen Sie das Projekt aus, das geöffnet werden soll", "Please select the project file to open.",
                                "Veuillez sélectionner le fichier de Projet à ouvrir.", "Por favor, seleccione el archivo de proyecto que desea abrir" } },
        { ZgetMessageText, 20, { "Starting Application.\n\nPlease Wait... ", "启动应用程序。\n\n请稍候... ", "啟動應用程序。\n\n請稍候... ",
                                 "Starte Programm.\n\nBitte warten… ", "Starting Application.\n\nPlease Wait... ",
                                 "Lancement de l'application.\n\nVeuillez patienter... ", "Inciando la Aplicación.\n\nEspere, por favor..." } },
        { ZgetMessageText, 36, { "\nDo you want to proceed?", "\n你要继续？", "\n你要繼續？", "\nMöchten Sie fortfahren?",
                                 "\nDo you want to proceed?", "\nVoulez-vous continuer ?", "\n¿Desea continuar?" } },
        { ZgetStatusText, 0, { "Device not Online.", "设备不在线.", "設備不在線.", "Gerät nicht Online.", "Device not Online.",
                               "Appareil pas Online.", "¡Dispositivo no OnLine." } },
        { ZgetStatusText, 38, { "Maximize Window", "最大化窗口", "Maximize Window", "Fenster maximieren", "Maximize Window",
                                "Maximize Window", "Maximize Window" } },
        { ZgetStatusText, 220, { "Config loading error. Please retry loading to config to device.", "配置加载错误！请重试加载以配置到设备。",
                                 "配置加載錯誤！請重試加載以配置到設備。", "Config loading error. Please retry loading to config to device.",
                                 "Config loading error. Please retry loading to config to device.",
                                 "Config loading error. Please retry loading to config to device.",
                                 "Config loading error. Please retry loading to config to device." } },
    };

    for (const auto& row : rows)
        for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
        {
            ZsetTextLanguage(slot);
            EXPECT_EQ(row.lookup(row.id), utf8(row.texts[slot])) << "id " << row.id << " slot " << slot;
        }
}

TEST_F(ZTextLookupTest, missingTranslationsShowTheEnglishText)
{
    struct Case
    {
        const juce::String& (*lookup)(int);
        int slot;
        int id;
        const char* expected;
    };
    const Case cases[] = {
        { ZgetUIText, ZTEXT_GERMAN, 58, "Vusk Processors" },
        { ZgetUIText, ZTEXT_ITALIAN, 569, "Firma : " },
        { ZgetUIText, ZTEXT_ITALIAN, 997, "Dravik" },
        { ZgetUIText, ZTEXT_SIMPLIFIED_CHINESE, 583, "Zanvor" },
        { ZgetMessageText, ZTEXT_GERMAN, 401, "Cannot open file : " },
        { ZgetMessageText, ZTEXT_FRENCH, 254, "Upgrade failure: System Error." },
        { ZgetStatusText, ZTEXT_GERMAN, 1, "noch kein Projekt hochgeladen." },
        { ZgetStatusText, ZTEXT_GERMAN, 39, "Resume Window" },
        { ZgetStatusText, ZTEXT_GERMAN, 72, "Image file in O/S that contains the image (PNG format)." },
        { ZgetStatusText, ZTEXT_TRADITIONAL_CHINESE, 221, "To identify a device, the front panel of the device will start flashing and it will stop front panel flashing of all other devices in the network." },
    };

    for (const auto& c : cases)
    {
        ZsetTextLanguage(c.slot);
        EXPECT_EQ(c.lookup(c.id), utf8(c.expected)) << "id " << c.id << " slot " << c.slot;
    }
}

TEST_F(ZTextLookupTest, fallbackHandsOutTheStoredEnglishTextItself)
{
    const auto* english = &ZgetUIText(58);
    const auto* message = &ZgetMessageText(401);
    ZsetTextLanguage(ZTEXT_GERMAN);
    EXPECT_EQ(&ZgetUIText(58), english);
    EXPECT_EQ(&ZgetUIText(58), &ZgetUIText(58));
    EXPECT_EQ(&ZgetMessageText(401), message);
}

TEST_F(ZTextLookupTest, idsWithoutEnglishTextAreEmptyInEveryLanguage)
{
    for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
    {
        ZsetTextLanguage(slot);
        EXPECT_TRUE(ZgetUIText(108).isEmpty()) << slot;
        for (int id : { 171, 212, 219, 297, 438 })
            EXPECT_TRUE(ZgetMessageText(id).isEmpty()) << id << " slot " << slot;
        for (int id : { 202, 203, 204 })
            EXPECT_EQ(ZgetMessageText(id), "Vira") << id << " slot " << slot;
    }
}

TEST_F(ZTextLookupTest, textsKeepTheirBlanksLineFeedsAndQuotes)
{
    EXPECT_EQ(ZgetUIText(161), "Data Mem ");
    EXPECT_EQ(ZgetUIText(346), "-   Zoom   +");
    EXPECT_EQ(ZgetUIText(517), "Start \"Network View\"");
    EXPECT_EQ(ZgetMessageText(12), "Device \"");
    EXPECT_EQ(ZgetMessageText(13), "\" is NOT ONLINE, will skip loading this device.");
    EXPECT_EQ(ZgetMessageText(174), "     Loading DSP Device ");
    EXPECT_EQ(ZgetMessageText(8), "\n\nError Setting Project ONLINE:\n\nPlease fix the following error and retry.\n\n");
    EXPECT_EQ(ZgetMessageText(172),
              "Detected that all DSP devices has the same design as physical devices. But parameter settings may be "
              "different. Do You want to reload the devices with project parameters?\n\n\"YES\"-\n         This option "
              "will overwrite the parameters setting on your devices.\n    --- WARNING --- This option will lose the "
              "existing parameter setting on device.\n\n\"NO\"-\n         This option will start ONLINE mode without "
              "loading in the parameters.\n         Will use the existing parameters from devices.\n\n\"Cancel\"-\n"
              "         Abort this operation.");
    EXPECT_EQ(ZgetStatusText(84), "DSP processing resource usage (MIPS) in core ");
    for (int id : { 24, 25, 231, 232, 233 })
        EXPECT_TRUE(ZgetStatusText(id).endsWith("\n")) << id;
    for (int id : { 84, 85, 86, 87, 152, 204, 224 })
        EXPECT_TRUE(ZgetStatusText(id).endsWith(" ")) << id;
}

TEST_F(ZTextLookupTest, startupLabelTextEndsInABlankExceptInSpanish)
{
    for (int slot : { ZTEXT_ENGLISH, ZTEXT_SIMPLIFIED_CHINESE, ZTEXT_TRADITIONAL_CHINESE, ZTEXT_GERMAN, ZTEXT_FRENCH })
    {
        ZsetTextLanguage(slot);
        EXPECT_TRUE(ZgetMessageText(20).endsWith(" ")) << slot;
    }
    ZsetTextLanguage(ZTEXT_SPANISH);
    EXPECT_TRUE(ZgetMessageText(20).endsWith("..."));
}

TEST_F(ZTextLookupTest, statusTranslationsStopWhereTheirLanguagesStop)
{
    std::vector<const juce::String*> english;
    for (int id = 0; id < ZNUM_STATUS_TEXTS; ++id)
        english.push_back(&ZgetStatusText(id));

    for (int slot : { ZTEXT_FRENCH, ZTEXT_SPANISH })
    {
        ZsetTextLanguage(slot);
        for (int id = 34; id < ZNUM_STATUS_TEXTS; ++id)
            EXPECT_EQ(&ZgetStatusText(id), english[(size_t) id]) << id << " slot " << slot;
    }
    for (int slot : { ZTEXT_SIMPLIFIED_CHINESE, ZTEXT_TRADITIONAL_CHINESE })
    {
        ZsetTextLanguage(slot);
        for (int id = 221; id < ZNUM_STATUS_TEXTS; ++id)
            EXPECT_EQ(&ZgetStatusText(id), english[(size_t) id]) << id << " slot " << slot;
    }
}

TEST_F(ZTextLookupTest, eachTableKeepsItsOwnLanguage)
{
    ZsetUITextLanguage(ZTEXT_GERMAN);
    EXPECT_EQ(ZgetUIText(0), "Netzwerk");
    EXPECT_EQ(ZgetMessageText(0), "Please select the project file to open.");
    EXPECT_EQ(ZgetStatusText(0), "Device not Online.");

    ZsetMessageTextLanguage(ZTEXT_SIMPLIFIED_CHINESE);
    ZsetStatusTextLanguage(ZTEXT_FRENCH);
    EXPECT_EQ(ZgetUIText(0), "Netzwerk");
    EXPECT_EQ(ZgetMessageText(0), utf8("请选择项目"));
    EXPECT_EQ(ZgetStatusText(0), "Appareil pas Online.");
    EXPECT_EQ(ZgetUITextLanguage(), ZTEXT_GERMAN);
    EXPECT_EQ(ZgetMessageTextLanguage(), ZTEXT_SIMPLIFIED_CHINESE);
    EXPECT_EQ(ZgetStatusTextLanguage(), ZTEXT_FRENCH);

    EXPECT_TRUE(ZsetTextLanguage(ZTEXT_SPANISH));
    EXPECT_EQ(ZgetUITextLanguage(), ZTEXT_SPANISH);
    EXPECT_EQ(ZgetMessageTextLanguage(), ZTEXT_SPANISH);
    EXPECT_EQ(ZgetStatusTextLanguage(), ZTEXT_SPANISH);
}

TEST_F(ZTextLookupTest, languageSlotsOutsideTheTablesAreRefusedAndTheLanguageStays)
{
    ZsetTextLanguage(ZTEXT_GERMAN);
    for (int slot : { ZNUM_LANGUAGES, -1, 100, INT_MAX, INT_MIN })
    {
        EXPECT_FALSE(ZsetTextLanguage(slot)) << slot;
        for (const auto& table : tables)
            table.setLanguage(slot);
        EXPECT_EQ(ZgetUITextLanguage(), ZTEXT_GERMAN);
        EXPECT_EQ(ZgetMessageTextLanguage(), ZTEXT_GERMAN);
        EXPECT_EQ(ZgetStatusTextLanguage(), ZTEXT_GERMAN);
        EXPECT_EQ(ZgetUIText(0), "Netzwerk");
    }
}

TEST_F(ZTextLookupTest, lookupsFromOtherThreadsSeeTheOldOrTheNewLanguage)
{
    const auto english = ZgetMessageText(36);
    ZsetTextLanguage(ZTEXT_GERMAN);
    const auto german = ZgetMessageText(36);
    ZsetTextLanguage(ZTEXT_ENGLISH);

    std::atomic<bool> stop { false };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (! stop.load())
            {
                const auto& text = ZgetMessageText(36);
                if (text != english && text != german)
                    ++wrong;
            }
        });

    for (int i = 0; i < 2000; ++i)
        ZsetTextLanguage(i % 2 == 0 ? ZTEXT_GERMAN : ZTEXT_ENGLISH);
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The data itself: a broken row here shows up as a wrong label somewhere far away.
TEST_F(ZTextLookupTest, tableDataIsWellFormed)
{
    for (const auto& table : tables)
        for (int id = 0; id < table.numIds; ++id)
        {
            const char* englishText = table.rows[id][ZTEXT_ENGLISH];
            for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
            {
                const char* text = table.rows[id][slot];
                if (text == nullptr)
                    continue;
                EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(text, INT_MAX)) << table.name << " " << id << " slot " << slot;
                EXPECT_EQ(std::strpbrk(text, "\r\t"), nullptr) << table.name << " " << id << " slot " << slot;
                EXPECT_TRUE(englishText != nullptr && *englishText != 0)
                    << table.name << " " << id << " has a translation without English text";
            }
        }
}

TEST_F(ZTextLookupTest, englishColumnsHaveTheirTexts)
{
    auto countEnglish = [](const TableCase& table) {
        int count = 0;
        for (int id = 0; id < table.numIds; ++id)
            if (table.rows[id][ZTEXT_ENGLISH] != nullptr && *table.rows[id][ZTEXT_ENGLISH] != 0)
                ++count;
        return count;
    };
    EXPECT_EQ(countEnglish(tables[0]), 986);
    EXPECT_EQ(countEnglish(tables[2]), ZNUM_STATUS_TEXTS);

    // Only two Italian texts exist in the whole program, both in the UI table.
    for (const auto& table : tables)
        for (int id = 0; id < table.numIds; ++id)
            if (table.rows[id][ZTEXT_ITALIAN] != nullptr)
            {
                EXPECT_TRUE(table.rows == ZUITextTable && (id == 569 || id == 997)) << table.name << " " << id;
            }

    // The end-byte choices of a message: CR, LF, CR LF.
    EXPECT_EQ(ZgetUIText(455), "CR <0x0d>");
    EXPECT_TRUE(ZgetUIText(456).isNotEmpty());
    EXPECT_TRUE(ZgetUIText(457).isNotEmpty());
    EXPECT_TRUE(ZgetMessageText(470).isNotEmpty());
    EXPECT_TRUE(ZgetMessageText(493).contains("\n\n"));
}

TEST_F(ZTextLookupTest, choiceListsPickTheirItemByIdOrByAnUnambiguousLabel)
{
    // UI 65 and 76 both read "Meters": a label two entries share picks nothing.
    struct Case
    {
        juce::var value;
        int expected;
    };
    const Case cases[] = {
        { juce::var("Meters"), -1 }, { juce::var("Delays"), 30 }, { juce::var("Signals"), -1 }, { juce::var(10), 10 },
        { juce::var(30), 30 },       { juce::var(11), -1 },       { juce::var(true), -1 },      { juce::var(), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZfindUITextChoice(c.value, { 65, 76, 62 }, { 10, 20, 30 }), c.expected) << c.value.toString();
    EXPECT_EQ(ZfindUITextChoice("Meters", { 65, 62 }, { 1, 2 }), 1);
}
