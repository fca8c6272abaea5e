#include "definitions/ZObjectFactory.h"
#include "model/ZBaseObject.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZLink.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
constexpr int none = 9999999;

/** Stands in for a tabled class: records which class it stands in for and what the factory did to
    it, in which order. */
class FakeObject : public ZBaseObject
{
public:
    FakeObject(std::string name, const ZFactoryArgument& given) : className(std::move(name)), argument(given) {}
    ~FakeObject() override { ++destroyed; }

    void ZobjectInitialize() override
    {
        ZBaseObject::ZobjectInitialize();
        ++initialiseCalls;
        definitionAtInitialise = ZgetDefinitionID();
        parentAtInitialise = ZgetParent();
        viewTypeAtInitialise = ZgetGUITypeID();
    }

    std::string className;
    ZFactoryArgument argument;
    int initialiseCalls = 0;
    int definitionAtInitialise = 0;
    ZBaseObject* parentAtInitialise = nullptr;
    int viewTypeAtInitialise = 0;
    bool textMap = false;
    bool uniqueIds32 = false;
    int optionCalls = 0;

    static inline int destroyed = 0;
};

std::vector<int> idsToTry(const ZFactoryRow& row)
{
    std::vector<int> ids { row.first, row.last };
    if (row.last - row.first > 1)
        ids.push_back(row.first + (row.last - row.first) / 2);
    return ids;
}

/** A private factory in which a test class of its own name ("Test stand-in for <class>") stands in
    for every tabled class, at the first, middle and last id of each of the class's rows and at the
    extra ids a test makes. Nothing is registered, so every stand-in is taken. */
struct FakeFactory
{
    explicit FakeFactory(std::initializer_list<int> extraIds = {})
    {
        std::map<std::string, std::set<int>> idsOfClass;
        for (const auto& row : ZObjectFactory::ZgetIdTable())
            if (row.kind == ZFactoryRowKind::objectClass)
                for (const int id : idsToTry(row))
                    idsOfClass[row.className].insert(id);

        for (const int id : extraIds)
            if (const auto* row = ZObjectFactory::ZfindRow(id); row != nullptr && row->kind == ZFactoryRowKind::objectClass)
                idsOfClass[row->className].insert(id);

        for (const auto& [name, ids] : idsOfClass)
        {
            const auto creator = [name](const ZFactoryArgument& argument) -> ZBaseObject* { return new FakeObject(name, argument); };
            standIns.push_back(std::make_unique<ZObjectFactory::ZScopedTestClass>(
                factory, ("Test stand-in for " + name).c_str(), std::vector<int>(ids.begin(), ids.end()), creator));
            EXPECT_TRUE(standIns.back()->ZisInstalled()) << name;
        }

        factory.ZsetContainerOptionsHook([](ZBaseObject& object, bool textMap, bool uniqueIds32) {
            auto& fake = dynamic_cast<FakeObject&>(object);
            fake.textMap = textMap;
            fake.uniqueIds32 = uniqueIds32;
            ++fake.optionCalls;
        });
    }

    std::unique_ptr<FakeObject> make(int id, ZBaseObject* parent = nullptr, const ZFactoryArgument& argument = {})
    {
        return std::unique_ptr<FakeObject>(dynamic_cast<FakeObject*>(factory.ZcreateObject(id, parent, argument)));
    }

    ZObjectFactory factory;
    std::vector<std::unique_ptr<ZObjectFactory::ZScopedTestClass>> standIns;
};

std::string classAt(int id)
{
    const auto* row = ZObjectFactory::ZfindRow(id);
    if (row == nullptr)
        return "unknown";
    if (row->kind == ZFactoryRowKind::reserved)
        return "reserved";
    if (row->kind == ZFactoryRowKind::deviceProcessor)
        return "device processor";
    return row->className;
}
} // namespace

TEST(ZObjectFactoryTest, rowsDoNotOverlap)
{
    const auto table = ZObjectFactory::ZgetIdTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_LE(table[i].first, table[i].last) << i;
        for (size_t j = i + 1; j < table.size(); ++j)
            EXPECT_TRUE(table[i].last < table[j].first || table[j].last < table[i].first)
                << table[i].first << "-" << table[i].last << " and " << table[j].first << "-" << table[j].last;
    }
}

TEST(ZObjectFactoryTest, everyTabledIdBuildsItsClassWithDefinitionParentInitialisationAndViewType)
{
    FakeFactory fakes;
    ZBaseObject parent;
    int built = 0;

    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        for (const int id : idsToTry(row))
        {
            auto object = fakes.make(id, &parent);

            if (row.kind != ZFactoryRowKind::objectClass)
            {
                EXPECT_EQ(object, nullptr) << id;
                continue;
            }

            ASSERT_NE(object, nullptr) << id;
            ++built;
            EXPECT_EQ(object->className, row.className) << id;
            EXPECT_EQ(object->ZgetDefinitionID(), id);
            EXPECT_EQ(object->ZgetParent(), &parent);
            EXPECT_EQ(object->initialiseCalls, 1);
            EXPECT_EQ(object->definitionAtInitialise, id) << "the id is stored before initialisation";
            EXPECT_EQ(object->parentAtInitialise, &parent);
            EXPECT_EQ(object->viewTypeAtInitialise, none) << "the view type is stored after initialisation";
            EXPECT_EQ(object->ZgetGUITypeID(), row.guiTypeId) << id;
            EXPECT_EQ(object->optionCalls, (row.textMap || row.uniqueIds32) ? 1 : 0) << id;
            EXPECT_EQ(object->textMap, row.textMap) << id;
            EXPECT_EQ(object->uniqueIds32, row.uniqueIds32) << id;
        }
    }

    EXPECT_GT(built, 600);
}

TEST(ZObjectFactoryTest, spotChecksOfTheIdTable)
{
    const struct { int id; const char* className; int viewType; } cases[] = {
        { 1, "ZDSPCompilableComponent", 500000 },      { 3, "ZDSPAudioIOModuleComponent", 500001 },
        { 137, "ZDSPCompilableComponent", 500002 },    { 157, "ZDSPCompilableComponent", 500000 },
        { 1006, "ZDSPCompilableComponent", 500000 },   { 2155, "ZAWDSPModuleComponent", 500008 },
        { 64000, "ZDSPFeedbackModuleComponent", 500007 }, { 65517, "ZDSPActionTriggerCompilableComponent", 500000 },
        { 65520, "ZDSPTriggerActionIOCardComponent", 500003 }, { 65534, "ZSystemComponent", 501000 },
        { 70015, "ZDrawingImageComponent", 501305 },   { 112023, "ZDrawingPanelLogoutButtonComponent", 501324 },
        { 80003, "ZCompilableIO", 500150 },            { 90002, "ZSystemLink", 501201 },
        { 280013, "ZSystemDanteConnectionDetailIO", 501112 }, { 290017, "ZSystemUSBLink", 501213 },
        { 116006, "ZControlCTLTextEditorComponent", 501322 }, { 113006, "ZControlTouchPanelLEDComponent", 501325 },
        { 130012, "ZQuarvineTouchDevice", 400004 },    { 130016, "ZProjectThirdPartyControlContainer", none },
        { 210005, "ZControlPanelMiniContainer", none }, { 200238, "ZQuarConsoleDevice", 400001 },
        { 701204, "ZQuarvineDSPDevice", 400002 },      { 701046, "ZLobrateControlDevice", 400009 },
        { 702000, "ZDanteConnectionDetailDevice", 420001 }, { 705001, "ZTolvenZWPIODevice", 400014 },
        { 220019, "ZMiniControlPanelEditor", none },   { 230003, "ZDSP3rdPartyControlList", none },
        { 300006, "ZDanteDeviceProxy", none },         { 310005, "ZDSPKelbrandorLocalProxy", none },
        { 400014, "ZTolvenDSPDeviceGUIComponent", none }, { 420003, "ZDVDanteVerReceiverGUIComponent", none },
        { 501207, "ZGUISystemNetworkLink", none },     { 501213, "ZGUISystemLink", none },
        { 600143, "ZDeviceIOCard", none },             { 601103, "ZDeviceIOCard", none },
        { 800006, "ZCTLBinaryIOModuleComponent", 500005 }, { 800602, "ZCTLBFB____CComponent", 500006 },
        { 800800, "ZCTLULUA___CComponent", 500004 },
    };

    for (const auto& c : cases)
    {
        const auto* row = ZObjectFactory::ZfindRow(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_STREQ(row->className, c.className) << c.id;
        EXPECT_EQ(row->guiTypeId, c.viewType) << c.id;
    }
}

TEST(ZObjectFactoryTest, rangeEdgesAndPrecedence)
{
    const struct { int id; const char* what; } cases[] = {
        { 4095, "unknown" },         { 4096, "ZAWDSPModuleComponent" }, { 8192, "ZAWDSPModuleComponent" },
        { 8193, "unknown" },         { 949999, "unknown" },             { 950000, "ZDanteDevice" },
        { 1999999, "ZDanteDevice" }, { 2000000, "reserved" },           { 2500000, "reserved" },
        { 3999999, "reserved" },     { 4000000, "ZDanteLuaDevice" },    { 5999999, "ZDanteLuaDevice" },
        { 6000000, "unknown" },      { 37, "unknown" },                 { 158, "unknown" },
        { 524, "unknown" },          { 1000, "unknown" },               { 280021, "unknown" },
        { 850000, "unknown" },       { 610000, "device processor" },    { 610019, "device processor" },
        { 610020, "unknown" },       { 700040, "unknown" },             { 240041, "unknown" },
        { 245010, "reserved" },      { 130018, "reserved" },            { 0, "reserved" },
        { -1, "unknown" },           { std::numeric_limits<int>::max(), "unknown" },
    };

    for (const auto& c : cases)
        EXPECT_EQ(classAt(c.id), c.what) << c.id;
}

TEST(ZObjectFactoryTest, viewTypesOfPhysicalAndProjectDevicesThatShareViews)
{
    const struct { int id; int viewType; } cases[] = {
        { 320006, 400005 }, { 320011, 400009 }, { 320014, 400013 }, { 700070, 400006 }, { 700164, 400006 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZObjectFactory::ZfindRow(c.id)->guiTypeId, c.viewType) << c.id;
}

TEST(ZObjectFactoryTest, constructorArgumentReachesTheClassesThatTakeOne)
{
    const struct { int id; ZFactoryArgumentKind kind; } cases[] = {
        { 500000, ZFactoryArgumentKind::viewedObject },   { 220001, ZFactoryArgumentKind::shownContainer },
        { 701001, ZFactoryArgumentKind::mappedDevice },   { 300007, ZFactoryArgumentKind::identityRecord },
        { 320008, ZFactoryArgumentKind::proxy },          { 600001, ZFactoryArgumentKind::boardDefinition },
        { 65505, ZFactoryArgumentKind::none },
    };
    FakeFactory fakes { 500000, 220001, 701001, 300007, 320008, 600001, 65505 };
    ZBaseObject model;
    ZFactoryArgument argument(&model);

    for (const auto& c : cases)
    {
        EXPECT_EQ(ZObjectFactory::ZfindRow(c.id)->argument, c.kind) << c.id;
        auto object = fakes.make(c.id, nullptr, argument);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->argument.object, &model);
    }
}

TEST(ZObjectFactoryTest, containerOptionsAsTabled)
{
    FakeFactory fakes { 130001, 130009, 130014 };
    auto project = fakes.make(130001);
    EXPECT_TRUE(project->textMap);
    EXPECT_TRUE(project->uniqueIds32);

    auto touchPanel = fakes.make(130009);
    EXPECT_EQ(touchPanel->optionCalls, 0);

    auto webServer = fakes.make(130014);
    EXPECT_TRUE(webServer->textMap);
    EXPECT_FALSE(webServer->uniqueIds32);
}

TEST(ZObjectFactoryTest, twoCallsGiveTwoObjectsAndTheFactoryKeepsNeither)
{
    FakeFactory fakes { 231000 };
    const int before = FakeObject::destroyed;
    {
        auto first = fakes.make(231000);
        auto second = fakes.make(231000);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first.get(), second.get());
    }
    EXPECT_EQ(FakeObject::destroyed, before + 2);
}

TEST(ZObjectFactoryTest, refusedIdsWriteTheirLogLines)
{
    ZLogCapture log;
    const struct { int id; std::vector<std::string> lines; } cases[] = {
        { 37, { "ZBaseObject->ZcreateObject: Unknown object ID 37",
                "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 37" } },
        { 0, { "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 0" } },
        { 120000, { "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 120000" } },
        { 2500000, { "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 2500000" } },
        { 610005, { "ZBaseObject->ZcreateObject: Should not instantiate DSP Processor Object object ID 610005",
                    "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 610005" } },
        { 6000000, { "ZBaseObject->ZcreateObject: Unknown object ID 6000000",
                     "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 6000000" } },
        { -5, { "ZBaseObject->ZcreateObject: Unknown object ID -5",
                "ZBaseObject->ZcreateObject: Not Yet Implemented object ID -5" } },
    };

    FakeFactory fakes;
    for (const auto& c : cases)
    {
        log.clear();
        EXPECT_EQ(fakes.factory.ZcreateObject(c.id, nullptr, {}), nullptr) << c.id;
        EXPECT_EQ(log.lines(), c.lines) << c.id;
    }
}

TEST(ZObjectFactoryTest, tabledClassThatIsNotRegisteredYetIsRefusedLikeAReservedId)
{
    ZLogCapture log;
    ZObjectFactory empty;
    EXPECT_EQ(empty.ZcreateObject(130001, nullptr, {}), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZBaseObject->ZcreateObject: Not Yet Implemented object ID 130001" }));
}

TEST(ZObjectFactoryTest, processWideFactoryBuildsEditingAttributesAndRefusesTheRestWithoutCrashing)
{
    std::unique_ptr<ZBaseObject> attributes(ZBaseObject::ZcreateObject(231001, nullptr));
    ASSERT_NE(attributes, nullptr);
    EXPECT_NE(dynamic_cast<ZContainerEditingAttributes*>(attributes.get()), nullptr);
    EXPECT_EQ(attributes->ZgetDefinitionID(), 231001);
    EXPECT_EQ(attributes->ZgetGUITypeID(), none);

    // Walks the table through the program's own factory: registered classes come back, the others
    // are refused with null.
    auto& factory = ZObjectFactory::Zget();
    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        std::unique_ptr<ZBaseObject> object(factory.ZcreateObject(row.first, nullptr, {}));
        const bool registered = row.kind == ZFactoryRowKind::objectClass && factory.ZisClassRegistered(row.className);
        EXPECT_EQ(object != nullptr, registered) << row.first;
    }}

TEST(ZObjectFactoryTest, registrationTakesOnlyTabledClassesAndEachOnce)
{
    ZLogCapture log;
    ZObjectFactory factory;
    // Registration is for the real classes: the link's own creator.
    const ZObjectFactory::Creator creator = &ZObjectFactory::ZmakeWithoutArgument<ZLink>;

    EXPECT_FALSE(factory.ZregisterClass("ZNoSuchClass", creator));
    EXPECT_FALSE(factory.ZregisterClass(nullptr, creator));
    EXPECT_TRUE(factory.ZregisterClass("ZLink", creator));
    EXPECT_FALSE(factory.ZregisterClass("ZLink", creator));
    EXPECT_TRUE(factory.ZisClassRegistered("ZLink"));
    EXPECT_FALSE(factory.ZisClassRegistered("ZIO"));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(ZObjectFactoryTest, viewsAreMadeForTheirModelAndNonViewsAreDeleted)
{
    FakeFactory fakes { 1, 500000, 700000, 400002 };
    fakes.factory.ZsetGUIComponentCast([](ZBaseObject& object) -> ZGUIComponent* {
        auto& fake = dynamic_cast<FakeObject&>(object);
        return fake.className.rfind("ZGUI", 0) == 0 ? reinterpret_cast<ZGUIComponent*>(&fake) : nullptr;
    });

    ZBaseObject viewParent;
    auto module = fakes.make(1);
    ASSERT_EQ(module->ZgetGUITypeID(), 500000);

    auto* view = fakes.factory.ZcreateGUIComponent(*module, &viewParent);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<FakeObject> ownedView(reinterpret_cast<FakeObject*>(view));
    EXPECT_EQ(ownedView->className, "ZGUIDSPModuleComponent");
    EXPECT_EQ(ownedView->argument.object, module.get());
    EXPECT_EQ(ownedView->ZgetParent(), &viewParent);
    EXPECT_EQ(ownedView->ZgetGUITypeID(), none);

    // A device view tile of a project device is a view too, but 400002 is not a "ZGUI" name here:
    // the cast refuses it and the made object is deleted.
    auto device = fakes.make(700000);
    const int before = FakeObject::destroyed;
    EXPECT_EQ(fakes.factory.ZcreateGUIComponent(*device, nullptr), nullptr);
    EXPECT_EQ(FakeObject::destroyed, before + 1);

    // A view has no view of its own: the factory is not asked.
    EXPECT_EQ(fakes.factory.ZcreateGUIComponent(*ownedView, nullptr), nullptr);
}

TEST(ZObjectFactoryTest, scopedTestClassesHaveTheirOwnNamesAndLiveOnlyForTheirScope)
{
    ZLogCapture log;
    ZObjectFactory factory;
    const auto fake = [](const ZFactoryArgument& a) -> ZFactoryObject* { return new FakeObject("test", a); };
    ASSERT_TRUE(factory.ZregisterClass("ZLink", &ZObjectFactory::ZmakeWithoutArgument<ZLink>));
    factory.ZsetContainerOptionsHook([](ZBaseObject& object, bool textMap, bool uniqueIds32) {
        auto& made = dynamic_cast<FakeObject&>(object);
        made.textMap = textMap;
        made.uniqueIds32 = uniqueIds32;
    });
    const auto make = [&](int id, ZBaseObject* parent = nullptr) {
        return std::unique_ptr<FakeObject>(dynamic_cast<FakeObject*>(factory.ZcreateObject(id, parent, {})));
    };

    ZBaseObject parent;
    {
        // A test-only id, and a stand-in for a tabled class that is not registered (the web
        // server container's row: no view, a text map).
        const ZObjectFactory::ZScopedTestClass testOnly(factory, "TestThing", { 9000001 }, fake, 501304);
        const ZObjectFactory::ZScopedTestClass standIn(factory, "TestWebServer", { 130014 }, fake);
        ASSERT_TRUE(testOnly.ZisInstalled());
        ASSERT_TRUE(standIn.ZisInstalled());
        EXPECT_TRUE(factory.ZcanCreate(9000001));
        EXPECT_FALSE(factory.ZisClassRegistered("TestThing"));

        auto thing = make(9000001, &parent);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(thing->ZgetDefinitionID(), 9000001);
        EXPECT_EQ(thing->ZgetParent(), &parent);
        EXPECT_EQ(thing->initialiseCalls, 1);
        EXPECT_EQ(thing->ZgetGUITypeID(), 501304);
        EXPECT_FALSE(thing->textMap);

        auto server = make(130014);
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->ZgetGUITypeID(), none);
        EXPECT_TRUE(server->textMap);

        // Refused as a whole, each with its reason.
        const struct { const char* name; int id; const char* reason; } refused[] = {
            { "ZIO", 9000002, "its name belongs to a class of the table" },
            { "TestLink", 90000, "id 90000 belongs to the registered class ZLink" },
            { "TestReserved", 2500000, "id 2500000 is not a class id" },
            { "TestAgain", 9000001, "id 9000001 is held by the test class TestThing" },
        };
        for (const auto& r : refused)
        {
            log.clear();
            const ZObjectFactory::ZScopedTestClass refusedClass(factory, r.name, { 9000005, r.id }, fake);
            EXPECT_FALSE(refusedClass.ZisInstalled()) << r.name;
            EXPECT_FALSE(factory.ZcanCreate(9000005)) << r.name;
            EXPECT_EQ(log.lines(), std::vector<std::string>({ std::string("ZObjectFactory: Test class ") + r.name
                                                              + " refused: " + r.reason }));
        }
    }

    log.clear();
    EXPECT_FALSE(factory.ZcanCreate(9000001));
    EXPECT_EQ(make(9000001), nullptr);
    EXPECT_EQ(make(130014), nullptr);
    EXPECT_EQ(log.lines().size(), 3u) << "unknown id (two lines) and the web server container not yet implemented";
}
