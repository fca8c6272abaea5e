#include "ZTestSupport.h"
#include "model/ZLogCapture.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
ZXMLReader::Result parse(const std::string& bytes, const ZXMLReader::Limits& limits = {})
{
    return ZXMLReader::ZparseBytes(bytes.data(), bytes.size(), "test input", limits);
}

std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

std::string manyAttributes(int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " k" + std::to_string(i) + "=\"1\"";
    return text + "/>";
}

bool hasLine(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

struct HostileCase
{
    const char* what;
    std::string bytes;
    const char* reason;
    juce::int64 offset;
};

std::vector<HostileCase> hostileCases()
{
    return {
        { "lead byte at the end", std::string("<xml versi=\"k=OR>") + "\xFF", "invalid UTF-8", 17 },
        { "overlong slash", "<a N=\"\xC0\xAF\"/>", "invalid UTF-8", 6 },
        { "surrogate half", "<a N=\"\xED\xA0\x80\"/>", "invalid UTF-8", 6 },
        { "beyond U+10FFFF", "<a N=\"\xF4\x90\x80\x80\"/>", "invalid UTF-8", 6 },
        { "cut sequence", "<a N=\"x\"/>\xE2\x82", "invalid UTF-8", 10 },
        { "zero byte", std::string("<a>\0</a>", 8), "invalid UTF-8", 3 },
        { "reference to zero", "<a N=\"&#0;\"/>", "character reference to no character", 6 },
        { "reference to a surrogate", "<a>&#xD800;</a>", "character reference to no character", 3 },
        { "reference beyond Unicode", "<a>&#1114112;</a>", "character reference to no character", 3 },
        { "too deep", nested(10000), "nesting deeper than 256 levels", -2 },
        { "attribute twice", "<a K=\"1\" K=\"2\"/>", "an attribute given twice", -2 },
        { "too many attributes", manyAttributes(1025), "more than 1024 attributes on one element", -2 },
        { "unmatched tags", "<a><b></a>", "end tag does not match its start tag", -2 },
        { "unterminated", "<a N=\"1", "malformed attribute", -2 },
        { "malformed name", "<a><1b/></a>", "malformed markup", 4 },
        { "name the framework cannot hold", "<a><b\xC2\xB0/></a>", "invalid name \"b\xC2\xB0\"", -2 },
        { "empty", "", "no document element", 0 },
        { "byte-order mark counted", "\xEF\xBB\xBF<a>\xFF</a>", "invalid UTF-8", 6 },
    };
}
} // namespace

TEST(ZXMLReader, RefusesHostileInputWithReasonAndOffset)
{
    const auto cases = hostileCases();
    for (const auto& c : cases)
    {
        ZLogCapture log;
        const auto result = parse(c.bytes);
        EXPECT_EQ(result.document, nullptr) << c.what;
        EXPECT_EQ(result.error.toStdString(), std::string(c.reason)) << c.what;
        if (c.offset != -2)
        {
            EXPECT_EQ(result.errorOffset, c.offset) << c.what;
        }
        EXPECT_TRUE(hasLine(log, "ZXMLReader: test input: " + result.ZdescribeError().toStdString())) << c.what;
    }
}

TEST(ZXMLReader, BoundsAreParametersAndRealFilesStayFarBelowThem)
{
    ZXMLReader::Limits small;
    small.maximumBytes = 16;
    EXPECT_EQ(parse("<a N=\"0123456789\"/>", small).error, "larger than 16 bytes");

    EXPECT_NE(parse(nested(256)).document, nullptr);
    EXPECT_EQ(parse(nested(257)).document, nullptr);
    EXPECT_NE(parse(manyAttributes(1024)).document, nullptr);

    ZXMLReader::Limits fewNames;
    fewNames.maximumDistinctNames = 3;
    EXPECT_NE(parse("<a b=\"1\"><c b=\"2\"/><a/></a>", fewNames).document, nullptr);
    EXPECT_EQ(parse("<a b=\"1\"><c d=\"2\"/></a>", fewNames).error, "more than 3 distinct names");
}

TEST(ZXMLReader, InputsThatHungOrExhaustedTheFrameworkReaderEndAtOnce)
{
    std::string declarations = "<a>";
    for (int i = 0; i < 200; ++i)
        declarations += "<?xml <?xml version=\"1.0\"?>";
    const std::string inputs[] = {
        declarations,
        "<a>" + std::string(1500, '<'),
        "<!DOCTYPE a [<!ENTITY x \"&x;&x;\">]><a>&x;&x;&x;</a>",
        "<a>" + std::string(100000, '&'),
    };
    for (const auto& input : inputs)
    {
        const auto start = std::chrono::steady_clock::now();
        parse(input);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

TEST(ZXMLReader, GivesTheFrameworksTreeForEveryEmbeddedFile)
{
    int compared = 0;
    for (const auto& [name, bytes] : ZembeddedXMLFiles())
    {
        const auto theirs = juce::parseXML(juce::String::fromUTF8(bytes.data(), (int) bytes.size()));
        const auto ours = ZXMLReader::ZparseBytes(bytes.data(), bytes.size(), name).document;
        ASSERT_NE(theirs, nullptr) << name;
        ASSERT_NE(ours, nullptr) << name;
        EXPECT_TRUE(ours->isEquivalentTo(theirs.get(), false)) << name;
        ++compared;
    }
    EXPECT_GT(compared, 3);
}

TEST(ZXMLReader, KeepsAttributeBytesAndReadsTextAsTheFrameworkDoes)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<!-- c -->\n<ROOT NOTE=\"two\nlines\r\n\ttab &amp; &lt;&#65;&#x42;\" E=\"\">"
                             "\n  <X/>\n  text\r\nmore<!-- c -->after &gt; <![CDATA[<raw>]]>\n</ROOT>\n<IGNORED/>";
    const auto ours = parse(text).document;
    const auto theirs = juce::parseXML(juce::String::fromUTF8(text.data(), (int) text.size()));
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(ours->getStringAttribute("NOTE"), "two\nlines\r\n\ttab & <AB");
    EXPECT_TRUE(ours->isEquivalentTo(theirs.get(), false))
        << ours->toString().toStdString() << "\n" << theirs->toString().toStdString();
}

TEST(ZXMLReader, FilesAreReadWithTheirNameInTheLog)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("bad.xml");
    const std::string bytes = "<a N=\"\xC0\xAF\"/>";
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));

    ZLogCapture log;
    EXPECT_EQ(ZXMLReader::ZreadXMLFile(file), nullptr);
    EXPECT_TRUE(hasLine(log, "ZXMLReader: " + file.getFullPathName().toStdString() + ": invalid UTF-8 at byte offset 6"));
    EXPECT_EQ(ZXMLReader::ZreadXMLFile(folder.ZgetChildFile("missing.xml")), nullptr);
    EXPECT_EQ(ZXMLReader::ZreadXMLFile(folder.ZgetFolder()), nullptr);
}

TEST(ZXMLReader, FindsTheFirstInvalidByteWhereverItStandsInALongASCIIRun)
{
    // Long runs of ASCII are checked several bytes at a time; a bad byte at any place of such a
    // step must still be found at its own offset, and a valid sequence must not stop the scan.
    for (std::size_t place = 0; place < 40; ++place)
    {
        for (const char bad : { '\0', '\xFF', '\x80', '\xC3' })
        {
            std::string text(48, 'x');
            text[place] = bad;
            EXPECT_EQ(ZXMLReader::ZfindInvalidUTF8(text.data(), text.size()), place)
                << place << " " << int((unsigned char) bad);
        }

        std::string valid(48, 'x');
        valid.replace(place, 2, "\xC3\xA9");
        EXPECT_EQ(ZXMLReader::ZfindInvalidUTF8(valid.data(), valid.size()), valid.size()) << place;
        EXPECT_EQ(ZXMLReader::ZfindInvalidUTF8(valid.data(), place + 1), place) << "cut sequence at " << place;
    }
}

//==============================================================================
namespace
{
/** Parts are the `a` and `p` elements inside the document element. */
const ZXMLReader::PartRule partsAtDepthTwo { 2, { "a", "p" } };

juce::File fileHolding(const ZTempFolder& folder, const std::string& bytes)
{
    static int counter = 0;
    const auto file = folder.ZgetChildFile("input" + juce::String(++counter) + ".xml");
    // Replacing with no bytes would delete the file instead of emptying it.
    EXPECT_TRUE(bytes.empty() ? file.create().wasOk() : file.replaceWithData(bytes.data(), bytes.size()));
    return file;
}
} // namespace

TEST(ZXMLPartedDocument, RefusesWhatAWholeReadRefusesBeforeHandingOutAnyPart)
{
    auto cases = hostileCases();
    // Faults deep inside parts, which only building the part would otherwise meet.
    cases.push_back(
        { "attribute twice in a part", "<r><p/><p><q K=\"1\" K=\"2\"/></p></r>", "an attribute given twice", -2 });
    cases.push_back({ "attribute twice on a part", "<r><p K=\"1\" K=\"2\"/></r>", "an attribute given twice", -2 });
    cases.push_back({ "too deep in a part", "<r>" + nested(300) + "</r>", "nesting deeper than 256 levels", -2 });
    cases.push_back({ "bad name in a part", "<r><p><b\xC2\xB0/></p></r>", "invalid name \"b\xC2\xB0\"", -2 });
    cases.push_back({ "many attributes in a part", "<r><p>" + manyAttributes(1025) + "</p></r>",
                      "more than 1024 attributes on one element", -2 });
    cases.push_back({ "two faults, the first in walking order counts",
                      "<r><p><q K=\"1\" K=\"1\"/></p><p><x\xC2\xB0/></p></r>", "an attribute given twice", -2 });

    ZTempFolder folder;
    for (const auto& c : cases)
    {
        const auto file = fileHolding(folder, c.bytes);
        const auto whole = ZXMLReader::ZparseFile(file);
        ZLogCapture log;
        ZXMLReader::PartedDocument parted(file, partsAtDepthTwo);
        const auto& result = parted.ZgetResult();
        EXPECT_EQ(result.document, nullptr) << c.what;
        EXPECT_FALSE(parted.ZreadsPartsOnTheirOwn()) << c.what;
        EXPECT_EQ(result.error, whole.error) << c.what;
        EXPECT_EQ(result.errorOffset, whole.errorOffset) << c.what;
        if (*c.reason != 0)
        {
            EXPECT_EQ(result.error.toStdString(), std::string(c.reason)) << c.what;
        }
        EXPECT_TRUE(hasLine(
            log, "ZXMLReader: " + file.getFullPathName().toStdString() + ": " + whole.ZdescribeError().toStdString()))
            << c.what;
    }

    ZXMLReader::Limits fewNames;
    fewNames.maximumDistinctNames = 3;
    const auto file = fileHolding(folder, "<r><p><b/></p><p><c/></p></r>");
    ZXMLReader::PartedDocument parted(file, partsAtDepthTwo, fewNames);
    EXPECT_EQ(parted.ZgetResult().error, "more than 3 distinct names");
    EXPECT_EQ(parted.ZgetResult().error, ZXMLReader::ZparseFile(file, fewNames).error);
}

TEST(ZXMLPartedDocument, PartsComeWithTheirAttributesAndFilledGiveTheWholeTree)
{
    const std::string text =
        "<?xml version=\"1.0\"?>\n<ROOT V=\"1\">\n"
        "<p NAME=\"one &amp; &lt;two&gt;\" N=\"1\">\n  <q A=\"x\"><p deeper=\"yes\"/></q>text\r\nmore<!-- c -->after"
        " <![CDATA[<raw>]]>\n</p>\n"
        "<other K=\"2\"><p inside=\"other\"/></other>\n"
        "<a/>  loose text  <p N=\"3\"><z/></p>\n</ROOT>";
    ZTempFolder folder;
    const auto file = fileHolding(folder, text);
    const auto whole = ZXMLReader::ZparseFile(file).document;
    ASSERT_NE(whole, nullptr);

    ZXMLReader::PartedDocument parted(file, partsAtDepthTwo);
    const auto* root = parted.ZgetResult().document.get();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildElements(), whole->getNumChildElements());
    EXPECT_TRUE(parted.ZreadsPartsOnTheirOwn());

    // Before filling, a part has its attributes and nothing else; other elements are whole.
    for (int i = 0; i < root->getNumChildElements(); ++i)
    {
        const auto* ours = root->getChildElement(i);
        const auto* theirs = whole->getChildElement(i);
        EXPECT_EQ(ours->getTagName(), theirs->getTagName());
        const bool part = ours->hasTagName("p") || ours->hasTagName("a");
        EXPECT_EQ(ours->getNumAttributes(), theirs->getNumAttributes()) << i;
        for (int k = 0; k < theirs->getNumAttributes(); ++k)
            EXPECT_EQ(ours->getStringAttribute(theirs->getAttributeName(k)), theirs->getAttributeValue(k)) << i;
        if (part)
            EXPECT_EQ(ours->getNumChildElements(), 0) << i;
        else
            EXPECT_TRUE(ours->isEquivalentTo(theirs, false)) << i;
    }

    for (auto* child : root->getChildIterator())
        EXPECT_TRUE(parted.ZfillPart(*child));
    EXPECT_TRUE(root->isEquivalentTo(whole.get(), false)) << root->toString().toStdString();

    // A filled part is not built twice; a released one is empty and cannot come back.
    const auto* first = root->getChildByName("p");
    EXPECT_TRUE(parted.ZfillPart(*first));
    EXPECT_TRUE(first->isEquivalentTo(whole->getChildByName("p"), false));
    parted.ZreleasePart(*first);
    EXPECT_EQ(first->getNumChildElements(), 0);
    EXPECT_EQ(first->getStringAttribute("NAME"), "one & <two>");
    ZLogCapture log;
    EXPECT_FALSE(parted.ZfillPart(*first));
    EXPECT_TRUE(hasLine(log, "ZXMLReader: a part of a checked document cannot be built: it was released"));

    ZXMLReader::PartedDocument again(file, partsAtDepthTwo);
    EXPECT_TRUE(again.ZfillAllParts());
    EXPECT_TRUE(again.ZgetResult().document->isEquivalentTo(whole.get(), false));
}

TEST(ZXMLPartedDocument, APartWhoseBytesChangedOnDiskSinceTheCheckIsRefusedWhenFilled)
{
    // Checked parts are read again from the file when they are filled; a file written over in the
    // meantime (in place, or cut short) must not hand out bytes that were never checked.
    const std::string text = "<r><p N=\"1\"><q/></p><p N=\"2\"><q K=\"x\"/></p></r>";
    for (const std::string& changed : { std::string("<r><p N=\"1\"><q/></p><p N=\"2\"><q K=\"y\"/></p></r>"),
                                        std::string("<r><p N=\"1\"><q/></p><p N=\"2\"><q") })
    {
        ZTempFolder folder;
        const auto file = fileHolding(folder, text);
        ZXMLReader::PartedDocument parted(file, partsAtDepthTwo);
        const auto* root = parted.ZgetResult().document.get();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(parted.ZreadsPartsOnTheirOwn());

        {
            // Written over in place: a file replaced by a new one leaves the reader the old bytes.
            juce::FileOutputStream out(file);
            ASSERT_TRUE(out.openedOk());
            out.setPosition(0);
            out.truncate();
            out.write(changed.data(), changed.size());
        }

        ZLogCapture log;
        EXPECT_TRUE(parted.ZfillPart(*root->getChildElement(0)));
        EXPECT_EQ(root->getChildElement(0)->getChildElement(0)->getTagName(), "q");
        EXPECT_FALSE(parted.ZfillPart(*root->getChildElement(1)));
        EXPECT_EQ(root->getChildElement(1)->getNumChildElements(), 0);
        EXPECT_TRUE(hasLine(log,
                            "ZXMLReader: a part of a checked document cannot be built: the file changed while it "
                            "was read"));
    }
}

// Parts are found by their markup alone; whatever markup hides a "<" or a ">" must not cut a part
// short, and a file read part by part must give what a whole read gives, refusals included.
TEST(ZXMLPartedDocument, MarkupThatLooksLikeTagsNeitherCutsNorMovesAPart)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool partByPart; // false: the reader falls back to parsing the whole file
    };
    const Case cases[] = {
        { "quoted > and / in attributes", "<r><p a=\"x>y\" b='/>' c=\"1\"><q/></p><p/></r>", true },
        { "end tag in a comment", "<r><p><!-- </p> <p> --><q/></p><a/></r>", true },
        { "end tag in CDATA", "<r><p><![CDATA[</p></r>]]><q/></p></r>", true },
        { "instruction with >", "<?xml version=\"1.0\"?><r><p><?pi a > b?><q/></p></r>", true },
        { "self-closing with blanks and line ends", "<r><p\n a=\"1\"\r\n /><p >x</p ></r>", true },
        { "name that only starts like a part", "<r><px><p/></px><p><p><p/></p></p></r>", true },
        { "byte-order mark", "\xEF\xBB\xBF<r> <p n=\"1\"/> </r>", true },
        { "text with >", "<r>a > b<p>c > d</p>e</r>", true },
        { "document type", "<!DOCTYPE r><r><p/></r>", false },
        { "end tags crossed in a part", "<r><p><q></p></q></r>", false },
        { "part never closed", "<r><p><q/></r>", false },
        { "second root after the parts", "<r><p/></r><r/>", true },
        { "quote never closed in a part", "<r><p a=\"1><q/></p></r>", false },
    };

    ZTempFolder folder;
    for (const auto& c : cases)
    {
        const auto file = fileHolding(folder, c.bytes);
        const auto whole = ZXMLReader::ZparseFile(file);
        ZXMLReader::PartedDocument parted(file, partsAtDepthTwo);
        EXPECT_EQ(parted.ZreadsPartsOnTheirOwn(), c.partByPart) << c.what;
        EXPECT_EQ(parted.ZgetResult().error, whole.error) << c.what;
        EXPECT_EQ(parted.ZgetResult().errorOffset, whole.errorOffset) << c.what;
        ASSERT_EQ(parted.ZgetResult().document == nullptr, whole.document == nullptr) << c.what;
        if (whole.document == nullptr)
            continue;

        EXPECT_TRUE(parted.ZfillAllParts()) << c.what;
        EXPECT_TRUE(parted.ZgetResult().document->isEquivalentTo(whole.document.get(), false))
            << c.what << ": " << parted.ZgetResult().document->toString().toStdString();
    }
}

// The splitter and the parser must agree on every input, not only on the ones above: damaged
// copies of a file full of markup that hides tags, each read in parts and whole.
TEST(ZXMLPartedDocument, DamagedFilesReadInPartsAsTheyReadWhole)
{
    const std::string original =
        "<?xml version=\"1.0\"?>\n<!-- head --><r v='1'>\n<p a=\"x>y\" b='/'><q c=\"&lt;\"/>t&amp;x<![CDATA[</p>]]>"
        "<?pi ?>\n</p>\n<o><p/></o><a/>\n<p><p><p/></p><!-- </p> --></p>tail</r>\n";
    const char markup[] = { '<', '>', '/', '"', '\'', '!', '?', '-', '[', ']', '=', 'p', ' ', '&', ';' };

    ZTempFolder folder;
    juce::Random random(20261216);
    int readInParts = 0;
    for (int round = 0; round < 1500; ++round)
    {
        auto bytes = original;
        for (int edits = 1 + random.nextInt(3); edits > 0; --edits)
        {
            const auto at = (size_t) random.nextInt((int) bytes.size());
            switch (random.nextInt(3))
            {
                case 0:
                    bytes.erase(at, 1 + (size_t) random.nextInt(4));
                    break;
                case 1:
                    bytes.insert(at, 1, markup[random.nextInt((int) sizeof(markup))]);
                    break;
                default:
                    bytes[at] = markup[random.nextInt((int) sizeof(markup))];
                    break;
            }
        }

        const auto file = fileHolding(folder, bytes);
        const auto whole = ZXMLReader::ZparseFile(file);
        ZXMLReader::PartedDocument parted(file, partsAtDepthTwo);
        const auto& result = parted.ZgetResult();
        readInParts += parted.ZreadsPartsOnTheirOwn() ? 1 : 0;
        ASSERT_EQ(result.error, whole.error) << bytes;
        ASSERT_EQ(result.errorOffset, whole.errorOffset) << bytes;
        ASSERT_EQ(result.document == nullptr, whole.document == nullptr) << bytes;
        if (whole.document != nullptr)
        {
            ASSERT_TRUE(parted.ZfillAllParts()) << bytes;
            ASSERT_TRUE(result.document->isEquivalentTo(whole.document.get(), false)) << bytes;
        }
        file.deleteFile();
    }
    // Most small damage leaves a readable file, and most readable files split.
    EXPECT_GT(readInParts, 100);
}

//==============================================================================
TEST(ZNumberReading, ReadsAsCDoesAndClampsWithOneLogLine)
{
    struct Case
    {
        const char* text;
        int minimum, maximum;
        int expected;
        bool logged;
    };
    constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    const Case cases[] = {
        { "42", lowest, highest, 42, false },
        { " \t\n-17xyz", lowest, highest, -17, false },
        { "+8", lowest, highest, 8, false },
        { "1.9", lowest, highest, 1, false },
        { "", lowest, highest, 0, false },
        { "abc", lowest, highest, 0, false },
        { "- 5", lowest, highest, 0, false },
        { "0x10", lowest, highest, 0, false },
        { "2147483648", lowest, highest, highest, true },
        { "-2147483649", lowest, highest, lowest, true },
        { "99999999999999999999", lowest, highest, highest, true },
        { "-99999999999999999999", lowest, highest, lowest, true },
        { "70000", 0, 65535, 65535, true },
        { "-1", 0, 65535, 0, true },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        log.clear();
        ZsetLogThreshold(ZLOG_WARNING);
        juce::XmlElement element("E");
        element.setAttribute("COUNT", c.text);
        EXPECT_EQ(ZreadIntAttribute(element, "COUNT", 7, c.minimum, c.maximum), c.expected) << c.text;
        EXPECT_EQ(hasLine(log, std::string("ZreadNumber: COUNT=\"") + c.text + "\" is outside the field's range"), c.logged)
            << c.text;
    }

    juce::XmlElement element("E");
    EXPECT_EQ(ZreadIntAttribute(element, "COUNT", 7), 7);
    EXPECT_EQ(ZreadIntegerAttribute<juce::uint16>(element, "COUNT", 3), 3);
    element.setAttribute("ID", "18446744073709551615");
    EXPECT_EQ(ZreadUInt64(element.getStringAttribute("ID"), "ID"), std::numeric_limits<juce::uint64>::max());
}

TEST(ZNumberReading, RealsRefuseNaNAndInfinitiesAndStayInRange)
{
    struct Case
    {
        const char* text;
        double expected;
        bool logged;
    };
    constexpr double largest = std::numeric_limits<double>::max();
    const Case cases[] = {
        { "1.5", 1.5, false },
        { " -2.5e3 dB", -2500.0, false },
        { ".5", 0.5, false },
        { "1e", 1.0, false },
        { "", 0.0, false },
        { "1e-400", 0.0, false },
        { "1e309", largest, true },
        { "-1e309", -largest, true },
        { "1e2222222222", largest, true },
        { "inf", largest, true },
        { "-Infinity", -largest, true },
        { "NaN", 9.0, true },
        { "nan", 9.0, true },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        juce::XmlElement element("E");
        element.setAttribute("SCALE", c.text);
        const double value = ZreadDoubleAttribute(element, "SCALE", 9.0);
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(hasLine(log, std::string("ZreadNumber: SCALE=\"") + c.text + "\""), c.logged) << c.text;
    }

    juce::XmlElement element("E");
    element.setAttribute("GAIN", "50");
    EXPECT_EQ(ZreadDoubleAttribute(element, "GAIN", 0.0, -10.0, 10.0), 10.0);
}

//==============================================================================
TEST(ZXMLFile, TextIsWrittenAsValidUTF8AndCountsWhatItWrites)
{
    const struct
    {
        const char* raw;
        const char* written;
    } cases[] = {
        { "plain \xC3\xA4 \xE2\x82\xAC", "plain \xC3\xA4 \xE2\x82\xAC" },
        { "A\xC0\xAF" "B", "A\xEF\xBF\xBD\xEF\xBF\xBD" "B" },
        { "\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!" },
        { "cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD" },
    };
    for (const auto& c : cases)
    {
        // A string holding bytes that are not UTF-8, as a lenient reader left it in memory (copied
        // byte for byte; the framework's character-counting constructors would misjudge its size).
        juce::String text;
        text.appendCharPointer(juce::CharPointer_UTF8(c.raw), juce::CharPointer_UTF8(c.raw + std::strlen(c.raw)));
        juce::MemoryOutputStream stream;
        ASSERT_TRUE(ZwriteText(text, stream));
        EXPECT_EQ(std::string((const char*) stream.getData(), stream.getDataSize()), c.written) << c.raw;
        EXPECT_EQ(ZXMLReader::ZfindInvalidUTF8(stream.getData(), stream.getDataSize()), stream.getDataSize());
    }
}
