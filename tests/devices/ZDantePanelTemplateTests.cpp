#include "ZTestSupport.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZDevicePanelFiles.h"
#include "model/ZModelTestSupport.h"

#include "app/ZFileUtilities.h"
#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZDrawingLabelComponent.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ZModelTest;

namespace
{
// The seed protocol the configurable panel's controls speak: gain and mute of channel 1 through
// the amplifier's set message, told apart by its parameter key.
constexpr int amplifierProtocol = 2000003;
constexpr juce::uint32 setMessage = 1;
constexpr juce::uint16 gainKey = 16;
constexpr juce::uint16 muteKey = 17;

struct PanelTemplate
{
    const char* file;
    const char* title;
    bool configurable;
};

const PanelTemplate panelTemplates[] = {
    { "GenericDante.xml", "Dante Device", false },
    { "GenericConfigurableDante.xml", "Dante Amplifier", true },
    { "ControlNotAvailable.xml", "Control is not available for this device", false },
    { "WorkInProgress.xml", "This control panel is in preparation", false },
};

/** The amplifier's gain runs from -80.0 to +10.0 dB in tenths; mute is off or on. */
void bindToAmplifier(ZControlBaseComponent& control, juce::uint16 parameterKey, juce::int32 minimum,
                     juce::int32 maximum)
{
    control.ZcreateGenericParameter();
    auto* identity = dynamic_cast<ZDSPGenericParameterID*>(control.ZgetParameter(0));
    ASSERT_NE(identity, nullptr);
    const auto* protocol = dynamic_cast<const ZGenericProtocolDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetDefinition(amplifierProtocol));
    ASSERT_NE(protocol, nullptr);
    protocol->ZgetDescription().ZbuildDefaultKeyParamID(identity);
    bool changed = false;
    identity->ZsetProtocol((juce::uint32) amplifierProtocol, changed);
    identity->ZsetWriteMsgID(setMessage, changed);
    EXPECT_TRUE(identity->ZsetKeyUInt16Value(1, parameterKey));
    identity->ZsetDSPMin(minimum, changed);
    identity->ZsetDSPMax(maximum, changed);
    control.ZadoptGenericRange();
}

/** The panel as a user lays it out in the panel editor: a title, and for the configurable device a
    gain dial and a mute button of the amplifier protocol. */
std::unique_ptr<ZTolvenControlPanelContainer> buildPanel(const PanelTemplate& t)
{
    auto panel = make<ZTolvenControlPanelContainer>(ZDevicePanelFiles::panelDefinitionId);
    panel->ZsetName(t.title);

    auto label = make<ZDrawingLabelComponent>(112100, panel.get());
    label->ZsetPropertyValue(ZDrawingLabelComponent::labelTextRow, juce::String(t.title));
    label->ZsetBounds(20, 20, 660, 40);
    panel->ZadoptChild(std::move(label));

    if (t.configurable)
    {
        auto gain = make<ZControlDialComponent>(112000, panel.get());
        gain->ZsetBounds(40, 90, 120, 160);
        bindToAmplifier(*gain, gainKey, -800, 100);
        panel->ZadoptChild(std::move(gain));

        auto mute = make<ZControlButtonComponent>(112005, panel.get());
        mute->ZsetBounds(200, 150, 100, 50);
        bindToAmplifier(*mute, muteKey, 0, 1);
        panel->ZadoptChild(std::move(mute));
    }
    return panel;
}

std::string panelFileBytes(ZTolvenControlPanelContainer& panel)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteXMLFileHeader(stream, ZDevicePanelFiles::panelFileType));
    EXPECT_TRUE(panel.ZwriteXML(stream, 0, 0, 0));
    EXPECT_TRUE(ZwriteXMLFileFooter(stream));
    return std::string(static_cast<const char*>(stream.getData()), stream.getDataSize());
}

struct DantePanelTemplateFixture : public ::testing::Test
{
    DantePanelTemplateFixture()
    {
        ZensureTestClasses();
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    }
    ~DantePanelTemplateFixture() override
    {
        // Generic controls take live proxies, and the proxy manager the Lua driver manager.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }
};
} // namespace

TEST_F(DantePanelTemplateFixture, everyDantePanelIsWhatThePanelWriterMakesAndIsEmbedded)
{
    // ZANVOR_WRITE_TEMPLATES=1 rewrites the committed panels from what the writer makes now.
    const bool rewrite = std::getenv("ZANVOR_WRITE_TEMPLATES") != nullptr;
    ZTempFolder folder;
    for (const auto& t : panelTemplates)
    {
        SCOPED_TRACE(t.file);
        auto panel = buildPanel(t);
        ASSERT_NE(panel, nullptr);
        const auto bytes = panelFileBytes(*panel);

        const auto committed = ZgetSourceTreeFolder().getChildFile("resources/panels/dante").getChildFile(t.file);
        if (rewrite)
        {
            ASSERT_TRUE(committed.getParentDirectory().createDirectory());
            ASSERT_TRUE(committed.replaceWithData(bytes.data(), bytes.size()));
        }
        EXPECT_EQ(ZreadFileBytes(committed), bytes) << "run with ZANVOR_WRITE_TEMPLATES=1 to rewrite";

        int size = 0;
        const char* embedded = ZgetNamedResource(ZtoResourceName(t.file).toRawUTF8(), size);
        ASSERT_NE(embedded, nullptr);
        EXPECT_EQ(std::string(embedded, (size_t) size), bytes);

        const auto made = folder.ZgetChildFile(t.file);
        ASSERT_TRUE(made.replaceWithData(bytes.data(), bytes.size()));
        juce::String lint;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", made.getFullPathName() }, lint), 0) << lint;
    }
}

TEST_F(DantePanelTemplateFixture, aDanteDeviceTakesItsEmbeddedPanelAndItsControlsSpeakTheModelsProtocol)
{
    // The seed model of a Dante amplifier controlled through the amplifier protocol.
    auto device = std::make_unique<ZDanteDevice>();
    device->ZsetDefinitionID(900003);
    device->ZobjectInitialize();
    ASSERT_NE(device->ZgetTolvenDefinition(), nullptr);
    EXPECT_EQ(device->ZgetTolvenDefinition()->ZgetDefaultChildren(), "GenericConfigurableDante_xml");

    auto* last = dynamic_cast<ZTolvenControlPanelContainer*>(device->ZcreateDefaultChild());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(device->ZgetNumChildren(), 1);
    EXPECT_EQ(last->ZgetName(), "Dante Amplifier");

    juce::Array<int> protocols;
    for (auto* control : last->ZgetChildrenOfType<ZControlBaseComponent>())
        control->ZcollectGenericProtocolIDs(protocols);
    EXPECT_EQ(protocols, juce::Array<int> { amplifierProtocol });
    EXPECT_EQ(device->ZgetControlDriverProtocolID(), amplifierProtocol);

    // The seed model of a Dante device driven by a Lua driver takes no panel until its driver is
    // installed.
    auto lua = std::make_unique<ZDanteDevice>();
    lua->ZsetDefinitionID(900004);
    lua->ZobjectInitialize();
    ASSERT_NE(lua->ZgetTolvenDefinition(), nullptr);
    EXPECT_EQ(lua->ZgetControlDriverType(), ZDanteDevice::luaDriver);
    EXPECT_EQ(lua->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(lua->ZgetNumChildren(), 0);
}
