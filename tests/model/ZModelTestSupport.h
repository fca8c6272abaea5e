#pragma once

#include "model/ZDocumentContainer.h"
#include "model/ZDragableComponent.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZModuleConnectivityComponent.h"
#include "model/ZNamedContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZDefinitionAccess.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

/** Test doubles for what the object model meets around it: definitions, the prompts of the user
    interface and concrete component, container and point classes. The test classes are installed
    in the process-wide factory for one test at a time, under names and ids of their own
    (ZensureTestClasses), so that loading, cloning and undo snapshots can make them by definition
    id. */
namespace ZModelTest
{
/** Sets the process time zone for its lifetime. */
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    ~ScopedTimeZone()
    {
        if (previous.has_value())
            ::setenv("TZ", previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous;
};

//==============================================================================
/** One definition: a name, a description and, for connectable kinds, the point dimensions. */
struct FakeDefinition
{
    juce::String name;
    juce::String description;
    juce::String image;
    bool connectivity = false;
    bool propagate = false;
    std::optional<bool> controlOnly;
    std::map<std::tuple<int, int, int>, int> counts;
    std::map<std::tuple<int, int, int, int>, juce::String> labels;
    juce::Array<int> inputChoices;
    juce::Array<int> outputChoices;

    /** n points of (category, kind, direction), labelled from the list where it has a text. */
    FakeDefinition& points(int category, int kind, int direction, int count, const juce::StringArray& pointLabels = {});
    FakeDefinition& choices(const juce::Array<int>& inputs, const juce::Array<int>& outputs);
};

/** Installs an access to fake definitions for its lifetime. */
class ScopedDefinitions : public ZDefinitionAccess
{
public:
    ScopedDefinitions();
    ~ScopedDefinitions() override;

    FakeDefinition& define(int definitionId);

    ZObjectDefinition* ZgetDefinition(int definitionId) const override;
    juce::String ZgetName(const ZObjectDefinition& definition) const override;
    juce::String ZgetDescription(const ZObjectDefinition& definition) const override;
    std::optional<bool> ZgetControlOnlyFlag(const ZObjectDefinition& definition) const override;
    juce::String ZgetImageName(const ZObjectDefinition& definition) const override;
    bool ZisConnectivityDefinition(const ZObjectDefinition& definition) const override;
    int ZgetPointAttribute(const ZObjectDefinition& definition, int category, int pointKind, int direction) const override;
    juce::String ZgetPointLabel(const ZObjectDefinition& definition, int category, int pointKind, int direction,
                                int index) const override;
    bool ZhasCategory(const ZObjectDefinition& definition, int category) const override;
    bool ZhasType(const ZObjectDefinition& definition, int pointKind) const override;
    bool ZsupportsPropagation(const ZObjectDefinition& definition) const override;
    juce::Array<int> ZgetInputChannelChoices(const ZObjectDefinition& definition) const override;
    juce::Array<int> ZgetOutputChannelChoices(const ZObjectDefinition& definition) const override;
    juce::StringArray ZgetInputChannelTexts(const ZObjectDefinition& definition) const override;
    juce::StringArray ZgetOutputChannelTexts(const ZObjectDefinition& definition) const override;

private:
    static const FakeDefinition& fake(const ZObjectDefinition& definition);

    std::map<int, std::unique_ptr<FakeDefinition>> definitions;
    const ZDefinitionAccess* previous = nullptr;
};

/** The loaded libraries plus one definition of the given class made by the test, found by its id
    and by its name. */
template <typename Definition>
class ExtraDefinitionAccess : public ZForwardingDefinitionAccess
{
public:
    explicit ExtraDefinitionAccess(const char* definitionXml)
    {
        auto element = juce::parseXML(definitionXml);
        id = element != nullptr ? extra.ZloadXML(element.get()) : 0;
        ZinstallAccess(this);
    }
    ~ExtraDefinitionAccess() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int definitionId) const override
    {
        return definitionId == id && id != 0 ? const_cast<Definition*>(&extra)
                                             : ZForwardingDefinitionAccess::ZgetDefinition(definitionId);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return id != 0 && name == extra.ZgetName() ? const_cast<Definition*>(&extra)
                                                   : ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
    }

    int id = 0;

private:
    Definition extra;
};

using ExtraDeviceAccess = ExtraDefinitionAccess<ZTolvenDeviceDefinition>;

//==============================================================================
/** The element tag of the test components and containers. */
inline constexpr const char* componentTag = "COMPONENT";
inline constexpr const char* documentTag = "DOCUMENT";

class TestBlock : public ZNamedComponent
{
public:
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return componentTag; }
};

/** The project's face of a device with answers a test sets and a record of what the project
    asked: the save's tables, the pre-save check, the regeneration of current values. */
class TestDeviceFace : public ZProjectDeviceInterface
{
public:
    ZPushStatusCode checkStatus = ZpushStatusNone;
    juce::String checkText;
    bool dsp = false;
    juce::int64 mappedId = 0;
    juce::String mappedName;
    juce::String mappedDanteName;
    ZControlIPRecord controlIP;
    bool controlMap = false;
    ZAttributeValueList* driverAttributes = nullptr;
    int dspType = 0;
    bool online = false;
    bool regenerateResult = true;
    /** ZcheckControlIPInUse answers true for this text, with the message. */
    juce::String controlIPText;
    juce::String inUseMessage;

    int regenerateCalls = 0;
    /** Called when the tables reach the device. */
    std::function<void(const ZDeviceTables&)> onForward;
    /** Called when the device compiles for going on line; the compile appends the text and
        answers `compiles`. */
    std::function<void()> onCompile;
    juce::String compileText;
    bool compiles = true;

    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override
    {
        statusCode = checkStatus;
        errorText << checkText;
        return checkStatus != ZpushStatusFailed;
    }
    bool ZisDSPDevice() override { return dsp; }
    juce::int64 ZgetMappedDeviceID64() const override { return mappedId; }
    juce::String ZgetMappedDeviceName() const override { return mappedName; }
    juce::String ZgetMappedDanteDeviceName() const override { return mappedDanteName; }
    ZControlIPRecord ZgetControlIPRecord() const override { return controlIP; }
    bool ZhasControlMap() override { return controlMap; }
    bool ZneedsConfigMap() override { return false; }
    ZAttributeValueList* ZgetControlDriverAttributes() override { return driverAttributes; }
    int ZgetDSPType() override { return dspType; }
    bool ZisMappedDeviceOnline() override { return online; }
    bool ZcheckControlIPInUse(const juce::String& ipText, juce::String& message) override
    {
        if (ipText.isEmpty() || ipText != controlIPText)
            return false;
        message = inUseMessage;
        return true;
    }
    void ZforwardToPanels(const ZDeviceTables& tables) override
    {
        if (onForward)
            onForward(tables);
    }
    bool ZcompileDevice(const ZDeviceTables&, bool&, juce::String&, bool&, ZPushTargetKind&, juce::String& errorText,
                        ZPushStatusCode&) override
    {
        if (onCompile)
            onCompile();
        errorText << compileText;
        return compiles;
    }
    bool ZmuteAllDanteTransmit(int, int) override { return true; }
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&) override { return true; }
    bool ZunmuteAllDanteTransmit(int, int) override { return true; }
    bool ZregenerateCurrentValues(int, int) override
    {
        ++regenerateCalls;
        return regenerateResult;
    }
};

class TestExpandable : public ZDragableComponent
{
public:
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return componentTag; }
};

class TestPanel : public ZNamedContainer
{
public:
    TestPanel();
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return componentTag; }
};

class TestDocument : public ZDocumentContainer
{
public:
    TestDocument();
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return documentTag; }
    bool ZmatchesContainerKind(int kindMask) const override { return (kindMask & projectKinds) != 0; }

    /** Set to make the document answer as a project. */
    int projectKinds = 0;
    juce::String company, address, author;
    juce::String ZgetCompanyName() const override { return company; }
    juce::String ZgetCompanyAddress() const override { return address; }
    juce::String ZgetAuthor() const override { return author; }
};

class TestModule : public ZModuleConnectivityComponent
{
public:
    void ZobjectInitialize() override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return componentTag; }
};

class TestCustomModule : public TestModule
{
public:
    void ZobjectInitialize() override;
};

/** The definition ids the test classes are made by. */
struct TestClassIds
{
    int block;
    int expandable;
    int panel;
    int document;
    int module;
    int customModule;
};

/** Installs the test classes for the running test (removed when it ends) and gives their
    test-only ids. */
const TestClassIds& ZensureTestClasses();

/** Point kinds the tests build modules with. */
inline constexpr int audioKind = 0;
inline constexpr int logicKind = 1;

//==============================================================================
/** Makes an object through the factory and checks its class. */
template <typename ObjectClass>
std::unique_ptr<ObjectClass> make(int definitionId, ZBaseObject* parent = nullptr)
{
    return ZBaseObject::ZcreateObjectAs<ObjectClass>(definitionId, parent);
}

/** What an object's ZwriteXML (or attribute writer) writes. */
std::string written(ZBaseObject& object);
std::string writtenAttributes(ZBaseObject& object);

/** Parses a fragment (one element). */
std::unique_ptr<juce::XmlElement> parse(const std::string& text);

/** Writes the fragment as a framed project file and asks xmllint whether it is well-formed XML.
    Empty when it is, else xmllint's complaint. */
juce::String xmllintComplaint(const std::string& body);

/** A stream that accepts the given number of bytes and refuses everything after, as a disk that
    fills up does. */
class FillingStream : public juce::OutputStream
{
public:
    explicit FillingStream(size_t capacityToUse) : capacity(capacityToUse) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) used; }
    bool write(const void*, size_t numBytes) override;

private:
    size_t capacity;
    size_t used = 0;
};

/** Every byte count at which a writer could be cut off fails the whole write. */
bool failsAtEveryCut(ZBaseObject& object, size_t totalBytes);
} // namespace ZModelTest

namespace ZModelTest
{
/** Defines the test module class: category 0 gives audio inputs "In L", "In R" and outputs
    "Out L", "Out R"; category 1 one logic input "Ctl" per input channel; channel choices 1, 2, 4 for
    inputs and 1, 2 for outputs. */
FakeDefinition& defineTestModule(ScopedDefinitions& definitions);

/** A test module with its points built, added to the container. */
TestModule* addModule(ZBaseContainer& container, const juce::String& name = "Module");

/** A link from output `output` of one module to input `input` of another (null when refused). */
ZLink* connect(ZConnectivityComponent& from, int output, ZConnectivityComponent& to, int input);

//==============================================================================
/** DXF entities wrapped into a minimal drawing: a header, the ENTITIES section and an OBJECTS
    section holding one IMAGEDEF (ZwriteDXFImageDef) per registered picture with readable bytes,
    named ".\\drawing_images\\" + its name + ".png", as the export run writes them. */
juce::MemoryBlock minimalDrawingOf(const juce::MemoryOutputStream& entities);

/** Wraps DXF entities into a minimal drawing and reads it back with ezdxf: one line per entity with
    its type, its true colour (or None) and its geometry (IMAGE: insert, pixel sizes, image size,
    definition handle; MTEXT: the plain text; LINE: its ends; ELLIPSE: centre, major axis and ratio;
    HATCH: the starts of its line edges and the centres of its ellipse edges). */
juce::StringArray readDXFBack(const juce::MemoryOutputStream& entities);

/** The lines of one entity type. */
juce::StringArray onlyEntities(const juce::StringArray& lines, const juce::String& type);

/** The drawing holds one picture, its insert at x = `left` and its top edge at y = `top`, `width`
    units wide (the device pictures of the system-view drawing). */
void expectOnePicture(const juce::StringArray& lines, int left, int top, double width);

/** A black picture of that many pixels as PNG file bytes. */
juce::MemoryBlock pngOf(int width, int height);

/** The export's picture list emptied before and after a drawing test. */
struct ScopedDXFImages
{
    ScopedDXFImages();
    ~ScopedDXFImages();
};

} // namespace ZModelTest
