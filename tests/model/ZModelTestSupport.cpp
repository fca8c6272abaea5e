#include "ZModelTestSupport.h"

#include "ZTestSupport.h"
#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace ZModelTest
{
//==============================================================================
FakeDefinition& FakeDefinition::points(int category, int kind, int direction, int count,
                                       const juce::StringArray& pointLabels)
{
    connectivity = true;
    counts[{ category, kind, direction }] = count;
    for (int i = 0; i < pointLabels.size(); ++i)
        labels[{ category, kind, direction, i }] = pointLabels[i];
    return *this;
}

FakeDefinition& FakeDefinition::choices(const juce::Array<int>& inputs, const juce::Array<int>& outputs)
{
    connectivity = true;
    inputChoices = inputs;
    outputChoices = outputs;
    return *this;
}

ScopedDefinitions::ScopedDefinitions() : previous(ZDefinitionAccess::Zget())
{
    ZDefinitionAccess::ZinstallAccess(this);
}

ScopedDefinitions::~ScopedDefinitions()
{
    ZDefinitionAccess::ZinstallAccess(previous);
}

FakeDefinition& ScopedDefinitions::define(int definitionId)
{
    auto& slot = definitions[definitionId];
    if (slot == nullptr)
        slot = std::make_unique<FakeDefinition>();
    return *slot;
}

// The model holds a definition only as an opaque pointer; here it points at a FakeDefinition.
ZObjectDefinition* ScopedDefinitions::ZgetDefinition(int definitionId) const
{
    const auto entry = definitions.find(definitionId);
    return entry != definitions.end() ? reinterpret_cast<ZObjectDefinition*>(entry->second.get()) : nullptr;
}

const FakeDefinition& ScopedDefinitions::fake(const ZObjectDefinition& definition)
{
    return *reinterpret_cast<const FakeDefinition*>(&definition);
}

juce::String ScopedDefinitions::ZgetName(const ZObjectDefinition& d) const { return fake(d).name; }
juce::String ScopedDefinitions::ZgetDescription(const ZObjectDefinition& d) const { return fake(d).description; }
std::optional<bool> ScopedDefinitions::ZgetControlOnlyFlag(const ZObjectDefinition& d) const { return fake(d).controlOnly; }
juce::String ScopedDefinitions::ZgetImageName(const ZObjectDefinition& d) const { return fake(d).image; }
bool ScopedDefinitions::ZisConnectivityDefinition(const ZObjectDefinition& d) const { return fake(d).connectivity; }
bool ScopedDefinitions::ZsupportsPropagation(const ZObjectDefinition& d) const { return fake(d).propagate; }

int ScopedDefinitions::ZgetPointAttribute(const ZObjectDefinition& d, int category, int kind, int direction) const
{
    const auto& counts = fake(d).counts;
    const auto entry = counts.find({ category, kind, direction });
    return entry != counts.end() ? entry->second : 0;
}

juce::String ScopedDefinitions::ZgetPointLabel(const ZObjectDefinition& d, int category, int kind, int direction,
                                               int index) const
{
    const auto& labels = fake(d).labels;
    const auto entry = labels.find({ category, kind, direction, index });
    return entry != labels.end() ? entry->second : juce::String();
}

bool ScopedDefinitions::ZhasCategory(const ZObjectDefinition& d, int category) const
{
    for (const auto& [key, count] : fake(d).counts)
        if (std::get<0>(key) == category && count > 0)
            return true;
    return false;
}

bool ScopedDefinitions::ZhasType(const ZObjectDefinition& d, int kind) const
{
    for (const auto& [key, count] : fake(d).counts)
        if (std::get<1>(key) == kind && count > 0)
            return true;
    return false;
}

juce::Array<int> ScopedDefinitions::ZgetInputChannelChoices(const ZObjectDefinition& d) const { return fake(d).inputChoices; }
juce::Array<int> ScopedDefinitions::ZgetOutputChannelChoices(const ZObjectDefinition& d) const { return fake(d).outputChoices; }

juce::StringArray ScopedDefinitions::ZgetInputChannelTexts(const ZObjectDefinition& d) const
{
    juce::StringArray texts;
    for (const int choice : fake(d).inputChoices)
        texts.add(juce::String(choice));
    return texts;
}

juce::StringArray ScopedDefinitions::ZgetOutputChannelTexts(const ZObjectDefinition& d) const
{
    juce::StringArray texts;
    for (const int choice : fake(d).outputChoices)
        texts.add(juce::String(choice));
    return texts;
}

//==============================================================================
namespace
{
bool writeElement(juce::OutputStream& stream, const char* tag, const std::function<bool()>& body)
{
    return ZwriteText(juce::String("\n<") + tag, stream) && body()
        && ZwriteText(juce::String("\n</") + tag + ">", stream);
}

constexpr std::array testInputTags { "LA_IN", "LL_IN", "LC_IN", "CL_IN", "CN_IN", "CB_IN" };
constexpr std::array testOutputTags { "LA_OUT", "LL_OUT", "LC_OUT", "CL_OUT", "CN_OUT", "CB_OUT" };
constexpr std::array testInOutTags { "LA_INOUT", "LL_INOUT", "LC_INOUT", "CL_INOUT", "CN_INOUT", "CB_INOUT" };
constexpr ZNameTables::ZIOTagSet testTags { testInputTags, testOutputTags, testInOutTags, 6 };
} // namespace

bool TestBlock::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return writeElement(stream, componentTag, [&] { return ZNamedComponent::ZwriteXML(stream, mode, contextA, contextB); });
}

bool TestExpandable::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return writeElement(stream, componentTag, [&] { return ZDragableComponent::ZwriteXML(stream, mode, contextA, contextB); });
}

TestPanel::TestPanel()
{
    zsetAcceptedChildTags(ZNameTables::componentChildTags);
}

bool TestPanel::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return writeElement(stream, componentTag, [&] { return ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB); });
}

TestDocument::TestDocument()
{
    zsetAcceptedChildTags(ZNameTables::componentChildTags);
    zsetShowsChildrenFlag(true);
}

bool TestDocument::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return writeElement(stream, documentTag, [&] { return ZDocumentContainer::ZwriteXML(stream, mode, contextA, contextB); });
}

void TestModule::ZobjectInitialize()
{
    ZModuleConnectivityComponent::ZobjectInitialize();
    zsetTagSet(&testTags);
}

bool TestModule::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return writeElement(stream, componentTag, [&] { return ZModuleConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB); });
}

void TestCustomModule::ZobjectInitialize()
{
    TestModule::ZobjectInitialize();
    ZsetCustomMode(true);
}

//==============================================================================
namespace
{
template <typename ObjectClass>
ZFactoryObject* makeTestObject(const ZFactoryArgument&)
{
    return new ObjectClass();
}

using TestClasses = std::vector<std::unique_ptr<ZObjectFactory::ZScopedTestClass>>;

void install(TestClasses& classes, const char* name, std::vector<int> ids, ZObjectFactory::Creator creator,
             int viewType = ZObjectFactory::noViewType)
{
    classes.push_back(std::make_unique<ZObjectFactory::ZScopedTestClass>(ZObjectFactory::Zget(), name, std::move(ids),
                                                                          std::move(creator), viewType));
    EXPECT_TRUE(classes.back()->ZisInstalled()) << name;
}

// Test-only ids: outside every range of the factory's table.
constexpr TestClassIds testIds { 9000001, 9000002, 9000003, 9000004, 9000005, 9000006 };
} // namespace

const TestClassIds& ZensureTestClasses()
{
    // Installed by the first call of a test and removed when that test ends.
    static std::unique_ptr<TestClasses> installed;
    if (installed == nullptr)
    {
        installed = std::make_unique<TestClasses>();
        auto& classes = *installed;
        install(classes, "TestBlock", { testIds.block }, &makeTestObject<TestBlock>, 501304);
        install(classes, "TestExpandable", { testIds.expandable }, &makeTestObject<TestExpandable>, 501307);
        install(classes, "TestPanel", { testIds.panel }, &makeTestObject<TestPanel>);
        install(classes, "TestDocument", { testIds.document }, &makeTestObject<TestDocument>);
        install(classes, "TestModule", { testIds.module }, &makeTestObject<TestModule>, 500004);
        install(classes, "TestCustomModule", { testIds.customModule }, &makeTestObject<TestCustomModule>, 500004);

        ZatTestEnd([] { installed.reset(); });
    }

    return testIds;
}

//==============================================================================
std::string written(ZBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.ZwriteXML(stream, 1, 0, 0));
    return stream.toString().toStdString();
}

std::string writtenAttributes(ZBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.ZwriteXMLAttribute(stream, 0, 0));
    return stream.toString().toStdString();
}

std::unique_ptr<juce::XmlElement> parse(const std::string& text)
{
    return juce::parseXML(juce::String::fromUTF8(text.c_str()));
}

juce::String xmllintComplaint(const std::string& body)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("check.pjxml");
    juce::MemoryOutputStream stream;
    if (! ZwriteXMLFileHeader(stream, ZXML_TYPE_PROJECT) || ! ZwriteText(juce::String::fromUTF8(body.c_str()), stream)
        || ! ZwriteXMLFileFooter(stream))
        return "frame not written";

    if (! file.replaceWithData(stream.getData(), stream.getDataSize()))
        return "file not written";

    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output);
    return exitCode == 0 ? juce::String() : "xmllint exit " + juce::String(exitCode) + ": " + output;
}

bool FillingStream::write(const void*, size_t numBytes)
{
    if (used + numBytes > capacity)
        return false;

    used += numBytes;
    return true;
}

bool failsAtEveryCut(ZBaseObject& object, size_t totalBytes)
{
    for (size_t cut = 0; cut < totalBytes; ++cut)
    {
        FillingStream stream(cut);
        if (object.ZwriteXML(stream, 1, 0, 0))
            return false;
    }

    return true;
}
} // namespace ZModelTest

namespace ZModelTest
{
FakeDefinition& defineTestModule(ScopedDefinitions& definitions)
{
    auto& definition = definitions.define(ZensureTestClasses().module);
    definition.name = "TEST_MODULE";
    definition.description = "Test module";
    definition.points(0, audioKind, ZIO::input, 2, { "In L", "In R" })
        .points(0, audioKind, ZIO::output, 2, { "Out L", "Out R" })
        .points(1, logicKind, ZIO::input, 1, { "Ctl" })
        .choices({ 1, 2, 4 }, { 1, 2 });
    return definition;
}

TestModule* addModule(ZBaseContainer& container, const juce::String& name)
{
    auto module = make<TestModule>(ZensureTestClasses().module, container.ZasObject());
    if (module == nullptr)
        return nullptr;

    module->ZsetName(name);
    module->ZreConstructIOPointsFromDefinition();
    return container.ZadoptChild(std::move(module));
}

ZLink* connect(ZConnectivityComponent& from, int output, ZConnectivityComponent& to, int input)
{
    auto* point = from.ZgetOutputPoint(output);
    return point != nullptr ? point->ZcreateNewOutputLink(from.ZgetCompID(), output, to.ZgetCompID(), input) : nullptr;
}
//==============================================================================
juce::MemoryBlock minimalDrawingOf(const juce::MemoryOutputStream& entities)
{
    juce::MemoryOutputStream out;
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n9\n$HANDSEED\n5\nFFFFF\n0\nENDSEC\n0\nSECTION\n2\nENTITIES";
    out.write(entities.getData(), entities.getDataSize());
    // As the export run does: one image definition per registered picture that has readable bytes.
    out << "\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n100\nAcDbDictionary\n281\n1";
    for (const auto* image : ZgetDXFExportState().ZgetImages())
    {
        const auto pixels = ZgetDXFImagePixelSize(*image);
        if (! pixels.isEmpty())
            ZwriteDXFImageDef(out, pixels.getWidth(), pixels.getHeight(), *image,
                              ".\\drawing_images\\" + image->resourceName + ".png");
    }
    out << "\n0\nENDSEC\n0\nEOF";
    return out.getMemoryBlock();
}

/** Wraps entities into a minimal drawing and reads it back with ezdxf: one line per entity with
    its type, its true colour (or None) and its geometry. */
juce::StringArray readDXFBack(const juce::MemoryOutputStream& entities)
{
    const auto drawing = minimalDrawingOf(entities);

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("system.dxf");
    EXPECT_TRUE(file.replaceWithData(drawing.getData(), drawing.getSize()));

    const char* script = R"(
import re, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    c = e.dxf.true_color if e.dxf.hasattr('true_color') else None
    t = e.dxftype()
    if t == 'HATCH':
        pts = []
        for path in e.paths:
            for edge in path.edges:
                if edge.type == ezdxf.entities.EdgeType.LINE:
                    pts.append('%g,%g' % (edge.start[0], edge.start[1]))
                elif edge.type == ezdxf.entities.EdgeType.ELLIPSE:
                    pts.append('ellipse@%g,%g' % (edge.center[0], edge.center[1]))
        print(t, c, ' '.join(pts))
    elif t == 'IMAGE':
        print(t, c, '%g,%g' % (e.dxf.insert.x, e.dxf.insert.y), '%g' % e.dxf.u_pixel.x, '%g' % e.dxf.v_pixel.y,
              '%dx%d' % (e.dxf.image_size.x, e.dxf.image_size.y), e.image_def.dxf.handle)
    elif t == 'LWPOLYLINE':
        print(t, c, ' '.join('%d,%d' % (p[0], p[1]) for p in e.get_points()))
    elif t == 'MTEXT':
        text = re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), e.plain_text())
        print(t, c, text, '@%g,%g' % (e.dxf.insert.x, e.dxf.insert.y), 'h%g' % e.dxf.char_height)
    elif t == 'LINE':
        print(t, c, '%g,%g %g,%g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
    elif t == 'ELLIPSE':
        print(t, c, '@%g,%g' % (e.dxf.center.x, e.dxf.center.y), 'axis %g,%g' % (e.dxf.major_axis.x, e.dxf.major_axis.y),
              'ratio %g' % e.dxf.ratio)
    else:
        print(t, c)
)";
    juce::String output;
    const int exitCode = ZrunProcess({ "/usr/bin/python3", "-c", script, file.getFullPathName() }, output);
    EXPECT_EQ(exitCode, 0) << output << " (python3-ezdxf is installed by scripts/install-deps.sh)";
    return juce::StringArray::fromLines(output.trim());
}

/** The lines of one entity type. */
juce::StringArray onlyEntities(const juce::StringArray& lines, const juce::String& type)
{
    juce::StringArray result;
    for (const auto& line : lines)
        if (line.startsWith(type + " "))
            result.add(line);
    return result;
}

void expectOnePicture(const juce::StringArray& lines, int left, int top, double width)
{
    const auto pictures = onlyEntities(lines, "IMAGE");
    ASSERT_EQ(pictures.size(), 1) << lines.joinIntoString("\n");
    const auto fields = juce::StringArray::fromTokens(pictures[0], " ", "");
    const auto insert = juce::StringArray::fromTokens(fields[2], ",", "");
    const auto pixels = juce::StringArray::fromTokens(fields[5], "x", "");
    EXPECT_EQ(insert[0], juce::String(left));
    EXPECT_NEAR(fields[3].getDoubleValue() * pixels[0].getDoubleValue(), width, 0.01);
    EXPECT_NEAR(insert[1].getDoubleValue() + fields[4].getDoubleValue() * pixels[1].getDoubleValue(), top, 0.01);
}

juce::MemoryBlock pngOf(int width, int height)
{
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return stream.getMemoryBlock();
}

ScopedDXFImages::ScopedDXFImages()
{
    ZgetDXFExportState().ZclearImages();
}

ScopedDXFImages::~ScopedDXFImages()
{
    ZgetDXFExportState().ZclearImages();
}

} // namespace ZModelTest
