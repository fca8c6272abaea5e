#include "definitions/ZObjectFactory.h"

#include <initializer_list>
#include <vector>

// The id table of the object factory. Which class an id builds, its view type, what its
// constructor takes and which optional tables a container gets are file and protocol facts: a saved
// DEF_ID must keep building the same kind of object.

namespace
{
constexpr int none = 9999999;

struct IdRange
{
    IdRange(int id) : first(id), last(id) {}
    IdRange(int firstId, int lastId) : first(firstId), last(lastId) {}
    int first;
    int last;
};

using A = ZFactoryArgumentKind;

struct TableBuilder
{
    std::vector<ZFactoryRow> rows;

    void add(const char* className, int guiTypeId, A argument, std::initializer_list<IdRange> ranges,
             bool textMap = false, bool uniqueIds32 = false)
    {
        for (const auto& r : ranges)
            rows.push_back({ r.first, r.last, ZFactoryRowKind::objectClass, className, guiTypeId, argument,
                             textMap, uniqueIds32 });
    }

    void reserve(std::initializer_list<IdRange> ranges)
    {
        for (const auto& r : ranges)
            rows.push_back({ r.first, r.last, ZFactoryRowKind::reserved, nullptr, none, A::none, false, false });
    }

    void deviceProcessors(IdRange r)
    {
        rows.push_back({ r.first, r.last, ZFactoryRowKind::deviceProcessor, nullptr, none, A::none, false, false });
    }
};

std::vector<ZFactoryRow> buildTable()
{
    TableBuilder t;

    // The ranges that are tested before every other row.
    t.add("ZAWDSPModuleComponent", 500008, A::none, { { 4096, 8192 } });
    t.add("ZDanteDevice", 400007, A::mappedDevice, { { 950000, 1999999 } });
    t.reserve({ { 2000000, 3999999 } });
    t.add("ZDanteLuaDevice", 400007, A::mappedDevice, { { 4000000, 5999999 } });

    // DSP processing modules and special DSP blocks.
    t.add("ZDSPCompilableComponent", 500000, A::none,
          { { 1, 2 }, { 5, 36 }, 39, { 41, 42 }, 51, { 53, 60 }, 62, { 65, 66 }, 68, { 70, 71 }, { 75, 77 }, 79,
            { 86, 87 }, 89, { 92, 97 }, { 99, 100 }, { 103, 105 }, { 107, 114 }, 120, { 124, 125 }, 144,
            { 149, 151 }, 157, { 512, 523 }, { 525, 535 }, { 1001, 1006 }, { 65498, 65504 }, 65516,
            { 65518, 65519 }, { 65528, 65531 }, { 65600, 65603 } });
    t.add("ZDSPCompilableComponent", 500002, A::none, { { 137, 138 } });
    t.add("ZDSPAudioIOModuleComponent", 500001, A::none, { { 3, 4 }, { 116, 117 } });
    t.add("ZDSPNetworkIOModuleComponent", 500001, A::none, { { 63, 64 } });
    t.add("ZDSPLogicIOModuleComponent", 500001, A::none, { { 73, 74 }, { 118, 119 }, 121 });
    t.add("ZDSPControlIOModuleComponent", 500001, A::none, { { 122, 123 } });
    t.add("ZAWDSPModuleComponent", 500008, A::none, { 2057, { 2067, 2068 }, 2076, 2155 });
    t.add("ZDSPFeedbackModuleComponent", 500007, A::none, { 64000 });
    t.add("ZDSPRelayPhysicalOutputCardComponent", 500002, A::none, { 65505 });
    t.add("ZDSPSerialPhysicalIOCardComponent", 500002, A::none, { { 65506, 65507 } });
    t.add("ZDSPNetworkControlPhysicalIOCardComponent", 500002, A::none, { { 65508, 65509 } });
    t.add("ZDSPNetworkLogicPhysicalIOCardComponent", 500002, A::none, { { 65510, 65511 } });
    t.add("ZDSPAudioPhysicalIOCardComponent", 500002, A::none, { { 65512, 65515 }, { 65526, 65527 } });
    t.add("ZDSPActionTriggerCompilableComponent", 500000, A::none, { 65517 });
    t.add("ZDSPTriggerActionIOCardComponent", 500003, A::none, { 65520 });
    t.add("ZDSPControlPhysicalIOCardComponent", 500002, A::none, { 65521 });
    t.add("ZDSPLogicPhysicalIOCardComponent", 500002, A::none, { { 65522, 65523 } });
    t.add("ZDSPNetworkPhysicalIOCardComponent", 500002, A::none, { { 65524, 65525 } });
    t.add("ZSystemComponent", 501000, A::none, { { 65532, 65534 } });

    // System view, drawing elements, project items, points and links.
    t.add("ZSystemComponent", 501000, A::none,
          { 66000, { 70000, 70009 }, { 70012, 70014 }, { 70018, 70020 }, { 75000, 75014 }, { 76000, 76029 },
            { 77000, 77004 }, 78000 });
    t.add("ZDrawingLabelComponent", 501304, A::none, { 70010, 112100 });
    t.add("ZDrawingRectangleComponent", 501311, A::none, { 70011, 112102 });
    t.add("ZDrawingImageComponent", 501305, A::none, { 70015, 112101 });
    t.add("ZDrawingLineComponent", 501314, A::none, { 70016, 112103 });
    t.add("ZDrawingEllipseComponent", 501315, A::none, { 70017, 112104 });
    t.add("ZDrawingWebBrowserComponent", 501316, A::none, { 112105 });
    t.add("ZDrawingPageButtonComponent", 501307, A::none, { 112016 });
    t.add("ZDrawingPageLogoutButtonComponent", 501323, A::none, { 112022 });
    t.add("ZDrawingPanelLogoutButtonComponent", 501324, A::none, { 112023 });
    t.add("ZProjectPresetContainer", none, A::none, { 78100 });
    t.add("ZProjectPreset", none, A::none, { 78101 });
    t.add("ZProjectScheduleContainer", none, A::none, { 78102, 130017 }, true);
    t.add("ZProjectScheduleComponent", none, A::none, { 78103, 114001 });
    t.add("ZProjectThirdPartyControlContainer", none, A::none, { 78104, 130016 }, true);
    t.add("ZProjectThirdPartyControlComponent", none, A::none, { 78105, 114000 });
    t.add("ZIO", 500100, A::none, { 80000 });
    t.add("ZCompilableIO", 500101, A::none, { 80001 });
    t.add("ZSystemIO", 501101, A::none, { 80002 });
    t.add("ZCompilableIO", 500150, A::none, { 80003 });
    t.add("ZLink", 500200, A::none, { 90000 });
    t.add("ZCompilableLink", 500201, A::none, { 90001 });
    t.add("ZSystemLink", 501201, A::none, { 90002 });
    t.add("ZCompilableLink", 500250, A::none, { 90003 });

    // Point kinds.
    t.add("ZLocalAudioIO", 500102, A::none, { 280000 });
    t.add("ZLocalLogicIO", 500103, A::none, { 280001 });
    t.add("ZSystemNetworkAudioIO", 501105, A::none, { 280002 });
    t.add("ZSystemNetworkLogicIO", 501106, A::none, { 280003 });
    t.add("ZSystemAudioIO", 501102, A::none, { 280004 });
    t.add("ZSystemLogicIO", 501103, A::none, { 280005 });
    t.add("ZLocalControlIO", 500104, A::none, { 280006 });
    t.add("ZSystemNetworkControlIO", 501107, A::none, { 280007 });
    t.add("ZSystemControlIO", 501104, A::none, { 280008 });
    t.add("ZSystemEthernetIO", 501111, A::none, { 280009 });
    t.add("ZSystemRS232IO", 501108, A::none, { 280010 });
    t.add("ZSystemRS485IO", 501109, A::none, { 280011 });
    t.add("ZSystemPotIO", 501110, A::none, { 280012 });
    t.add("ZSystemDanteConnectionDetailIO", 501112, A::none, { 280013 });
    t.add("ZDSPPhysicalAudioIO", 501113, A::none, { 280014 });
    t.add("ZDSPPhysicalLogicIO", 501114, A::none, { 280015 });
    t.add("ZDSPPhysicalControlIO", 501115, A::none, { 280016 });
    t.add("ZCtlLogicIO", 500151, A::none, { 280017 });
    t.add("ZCtlNumericIO", 500152, A::none, { 280018 });
    t.add("ZCtlByteStreamIO", 500153, A::none, { 280019 });
    t.add("ZSystemUSBIO", 501116, A::none, { 280020 });

    // Link kinds.
    t.add("ZLocalAudioLink", 500202, A::none, { 290000 });
    t.add("ZLocalLogicLink", 500203, A::none, { 290001 });
    t.add("ZSystemNetworkAudioLink", 501205, A::none, { 290002 });
    t.add("ZSystemNetworkLogicLink", 501206, A::none, { 290003 });
    t.add("ZSystemAudioLink", 501202, A::none, { 290004 });
    t.add("ZSystemLogicLink", 501203, A::none, { 290005 });
    t.add("ZLocalControlLink", 500204, A::none, { 290006 });
    t.add("ZSystemNetworkControlLink", 501207, A::none, { 290007 });
    t.add("ZSystemControlLink", 501204, A::none, { 290008 });
    t.add("ZSystemEthernetLink", 501211, A::none, { 290009 });
    t.add("ZSystemRS232Link", 501208, A::none, { 290010 });
    t.add("ZSystemRS485Link", 501209, A::none, { 290011 });
    t.add("ZSystemPotLink", 501210, A::none, { 290012 });
    t.add("ZSystemDanteConnectionDetailLink", 501212, A::none, { 290013 });
    t.add("ZCtlLogicLink", 500251, A::none, { 290014 });
    t.add("ZCtlNumericLink", 500252, A::none, { 290015 });
    t.add("ZCtlByteStreamLink", 500253, A::none, { 290016 });
    t.add("ZSystemUSBLink", 501213, A::none, { 290017 });

    // Control-panel widgets.
    t.add("ZControlDialComponent", 501301, A::none,
          { { 112000, 112002 }, 112009, 112011, { 112013, 112014 }, 112021, 115001, 116001 });
    t.add("ZControlMeterComponent", 501302, A::none,
          { { 112003, 112004 }, { 112007, 112008 }, 113002, 115002, 116002 });
    t.add("ZControlButtonComponent", 501303, A::none, { 112005, { 112017, 112020 }, 115000, 116000 });
    t.add("ZControlLedComponent", 501306, A::none, { 112006, 115003, 116003 });
    t.add("ZControlGraphComponent", 501309, A::none, { 112010 });
    t.add("ZControlPresetButtonComponent", 501308, A::none, { 112012 });
    t.add("ZControlPresetUpdateComponent", 501310, A::none, { 112015 });
    t.add("ZControlMiniButtonComponent", 501312, A::none, { 113000 });
    t.add("ZControlMiniDialComponent", 501313, A::none, { 113001 });
    t.add("ZControlZWallControlComponent", 501319, A::none, { 113003 });
    t.add("ZControlCANButtonComponent", 501320, A::none, { 113004 });
    t.add("ZControlCANDialComponent", 501321, A::none, { 113005 });
    t.add("ZControlTouchPanelLEDComponent", 501325, A::none, { 113006 });
    t.add("ZControlTextBoxComponent", 501317, A::none, { 116004 });
    t.add("ZControlCTLTextBoxComponent", 501318, A::none, { 116005 });
    t.add("ZControlCTLTextEditorComponent", 501322, A::none, { 116006 });

    // Containers.
    t.add("ZProjectContainer", none, A::none, { 130001 }, true, true);
    t.add("ZSchematicContainer", none, A::none, { 130005 }, true, true);
    t.add("ZKelbrandorSchematicContainer", none, A::none, { 130028 }, true, true);
    t.add("ZProjectWebServerContainer", none, A::none, { 130014 }, true);
    t.add("ZKelbrandorWebServerContainer", none, A::none, { 130029 }, true);
    t.add("ZControlPanelPCContainer", none, A::none, { 130003, 130007, 130010, 130019 });
    t.add("ZControlPanelMiniContainer", none, A::none, { 130004, 130008, { 210000, 210005 } });
    t.add("ZControlPanelTouchContainer", none, A::none, { 130009, 130013 });
    t.add("ZControlPanelWebContainer", none, A::none, { 130015 });
    t.add("ZTolvenControlPanelContainer", none, A::none, { 130020 });
    t.add("ZExpandableControlPanelContainer", none, A::none, { 130021 });
    t.add("ZControlSchematicContainer", none, A::none, { 130022 });
    t.add("ZWallPanelContainer", none, A::none, { 130023 });
    t.add("ZControlPanelCANContainer", none, A::none, { 130024 });
    t.add("ZCANControllerContainer", none, A::none, { 130025 });
    t.add("ZLuaDriverContainer", none, A::none, { 130026 });
    t.add("ZControlPanelLuaContainer", none, A::none, { 130027 });
    t.add("ZTouchLEDPanelContainer", none, A::none, { 130030 });

    // Project devices.
    t.add("ZQuarvineDSPDevice", 400002, A::mappedDevice,
          { { 700000, 700039 }, { 700050, 700056 }, { 700071, 700093 }, { 700150, 700163 }, { 700202, 700209 },
            { 700250, 700268 }, { 700270, 700271 }, 700300, { 700352, 700360 }, { 700367, 700381 },
            { 700402, 700407 }, { 700453, 700479 }, 700481, 700500, 700550, { 700610, 700630 },
            { 700800, 700819 }, 701204 });
    t.add("ZQuarvineMiniDevice", 400003, A::mappedDevice,
          { { 700110, 700114 }, { 700173, 700177 }, 700210, { 700362, 700366 }, 700408, 700480,
            { 700640, 700641 } });
    t.add("ZQuarvineTouchDevice", 400004, A::mappedDevice,
          { 130012, 700104, 700172, 700211, 700303, 700361, 700409, 700452, 700642 }, true);
    t.add("ZQuarvinePCDevice", 400005, A::mappedDevice,
          { { 700100, 700103 }, { 700170, 700171 }, { 700200, 700201 }, { 700301, 700302 }, { 700350, 700351 },
            { 700400, 700401 }, { 700450, 700451 }, { 700600, 700601 }, 701000 },
          true);
    t.add("ZQuarvineSMDevice", 400006, A::mappedDevice, { 700070, 700164 });
    t.add("ZQuarConsoleDevice", 400001, A::mappedDevice, { { 200000, 200238 } }, true);
    t.add("ZDanteDevice", 400007, A::mappedDevice, { { 700057, 700059 }, 701002, { 900001, 900006 } });
    t.add("ZTolvenDSPDevice", 400008, A::mappedDevice, { { 700700, 700701 }, 701001, { 702100, 702105 } });
    t.add("ZTolvenDSPDevice", 400008, A::mappedDevice,
          { { 701008, 701011 }, { 701016, 701020 }, 701022, 701024, 701027, { 701033, 701035 },
            { 701037, 701045 }, { 701100, 701102 }, { 701200, 701203 }, { 702200, 702201 }, 702210 },
          true);
    t.add("ZTolvenControlDevice", 400009, A::mappedDevice,
          { { 700165, 700166 }, 701003, { 701012, 701015 }, 701029, { 701031, 701032 }, { 701150, 701152 },
            { 702220, 702222 } },
          true);
    t.add("ZLobrateControlDevice", 400009, A::mappedDevice, { 701046 }, true);
    t.add("ZTolvenZWPIODevice", 400014, A::mappedDevice,
          { { 700852, 700867 }, 701023, 701025, 701028, 701030, { 705000, 705001 } }, true);
    t.add("ZZwallDevice", 400013, A::mappedDevice, { 701021 }, true);
    t.add("ZZWPMertoDevice", 400013, A::mappedDevice, { 701026 }, true);
    t.add("Z3rdPartyDevice", 400010, A::mappedDevice, { 701005 });
    t.add("ZGenericDevice", 400012, A::mappedDevice, { 701004, 701006, 701007, 701036 });
    t.add("ZKelbrandorDSPDevice", 400015, A::mappedDevice, { { 701500, 701501 } });
    t.add("ZDanteConnectionDetailDevice", 420001, A::mappedDevice, { 702000 });

    // Control display and editors.
    t.add("ZControlDisplay", none, A::shownContainer, { 215000 });
    t.add("ZProjectEditor", none, A::shownContainer, { 220000 });
    t.add("ZSchematicEditor", none, A::shownContainer, { 220001 });
    t.add("ZControlPanelEditor", none, A::shownContainer, { { 220002, 220004 }, { 220006, 220013 } });
    t.add("ZMiniControlPanelEditor", none, A::shownContainer, { 220005, 220019 });
    t.add("ZSM3rdPartyControlEditor", none, A::shownContainer, { 220014 });
    t.add("ZSchedulerEditor", none, A::shownContainer, { 220015 });
    t.add("ZControlSchematicEditor", none, A::shownContainer, { 220017 });
    t.add("ZWallControlPanelEditor", none, A::shownContainer, { 220018 });
    t.add("ZLuaDriverScriptEditor", none, A::shownContainer, { 220020 });
    t.add("ZLuaDriverEditor", none, A::shownContainer, { 220021 });
    t.add("ZTouchLEDPanelEditor", none, A::shownContainer, { 220022 });

    // Presets, lists and editing attributes.
    t.add("ZModulePreset", none, A::none, { 230000 });
    t.add("ZDSP3rdPartyControlList", none, A::none, { 230003 });
    t.add("ZComponentEditingAttributes", none, A::none, { 231000 });
    t.add("ZContainerEditingAttributes", none, A::none, { 231001 });
    t.add("ZDSPComponentEditingAttributes", none, A::none, { 231002 });

    // Device proxies and DSP proxies.
    t.add("ZDeviceProxy", none, A::identityRecord, { 300000 });
    t.add("ZQuarvineDeviceProxy", none, A::identityRecord, { 300001 });
    t.add("ZQuarvineDSPDeviceProxy", none, A::identityRecord, { 300002 });
    t.add("ZQuarvineMiniDeviceProxy", none, A::identityRecord, { 300003 });
    t.add("ZQuarvineTouchDeviceProxy", none, A::identityRecord, { 300004 });
    t.add("ZQuarvinePCDeviceProxy", none, A::identityRecord, { 300005 });
    t.add("ZDanteDeviceProxy", none, A::identityRecord, { 300006 });
    t.add("ZTolvenDSPDeviceProxy", none, A::identityRecord, { 300007 });
    t.add("ZQuarvineSMDeviceProxy", none, A::identityRecord, { 300008 });
    t.add("ZTolvenControlDeviceProxy", none, A::identityRecord, { 300009 });
    t.add("ZIP232DeviceProxy", none, A::identityRecord, { 300010 });
    t.add("ZZtouchDeviceProxy", none, A::identityRecord, { 300011 });
    t.add("ZZwallDeviceProxy", none, A::identityRecord, { 300012 });
    t.add("ZTolvenZWPIODeviceProxy", none, A::identityRecord, { 300013 });
    t.add("ZTolvenWanDeviceProxy", none, A::identityRecord, { 300014 });
    t.add("ZZWPMertoDeviceProxy", none, A::identityRecord, { 300015 });
    t.add("ZKelbrandorDSPDeviceProxy", none, A::identityRecord, { 300016 });
    t.add("ZDSPZanvorProxy", none, A::none, { 310001 });
    t.add("ZDSP3rdPartyProxy", none, A::none, { 310002 });
    t.add("ZDSPGenericProxy", none, A::none, { 310003 });
    t.add("ZDSPKelbrandorProxy", none, A::none, { 310004 });
    t.add("ZDSPKelbrandorLocalProxy", none, A::none, { 310005 });

    // Physical devices.
    t.add("ZPhysicalDevice", 400000, A::proxy, { 320000 });
    t.add("ZQuarvinePhysicalDevice", 400001, A::proxy, { 320001 });
    t.add("ZQuarvineDSPPhysicalDevice", 400002, A::proxy, { 320002 });
    t.add("ZQuarvineMiniPhysicalDevice", 400003, A::proxy, { 320003 });
    t.add("ZQuarvineTouchPhysicalDevice", 400004, A::proxy, { 320004 });
    t.add("ZQuarvinePCPhysicalDevice", 400005, A::proxy, { 320005 });
    t.add("ZQuarvineSMPhysicalDevice", 400005, A::proxy, { 320006 });
    t.add("ZDantePhysicalDevice", 400007, A::proxy, { 320007 });
    t.add("ZTolvenDSPPhysicalDevice", 400008, A::proxy, { 320008 });
    t.add("ZTolvenControlPhysicalDevice", 400009, A::proxy, { 320009 });
    t.add("ZIP232PhysicalDevice", 400011, A::proxy, { 320010 });
    t.add("ZZtouchPhysicalDevice", 400009, A::proxy, { 320011 });
    t.add("ZZwallPhysicalDevice", 400013, A::proxy, { 320012 });
    t.add("ZTolvenZWPIOPhysicalDevice", 400014, A::proxy, { 320013 });
    t.add("ZZWPMertoPhysicalDevice", 400013, A::proxy, { 320014 });
    t.add("ZKelbrandorDSPPhysicalDevice", 400015, A::proxy, { 320015 });

    // Device views: blocks, network-view tiles, Dante-view tiles.
    t.add("ZDeviceGUIComponent", none, A::viewedObject, { 400000 });
    t.add("ZQuarvineDeviceGUIComponent", none, A::viewedObject, { 400001 });
    t.add("ZQuarvineDSPDeviceGUIComponent", none, A::viewedObject, { 400002 });
    t.add("ZQuarvineMiniDeviceGUIComponent", none, A::viewedObject, { 400003 });
    t.add("ZQuarvineTouchDeviceGUIComponent", none, A::viewedObject, { 400004 });
    t.add("ZQuarvinePCDeviceGUIComponent", none, A::viewedObject, { 400005 });
    t.add("ZQuarvineSMDeviceGUIComponent", none, A::viewedObject, { 400006 });
    t.add("ZDanteDeviceGUIComponent", none, A::viewedObject, { 400007 });
    t.add("ZTolvenDSPDeviceGUIComponent", none, A::viewedObject, { 400008, 400014 });
    t.add("ZTolvenControlDeviceGUIComponent", none, A::viewedObject, { 400009 });
    t.add("Z3rdPartyDeviceGUIComponent", none, A::viewedObject, { 400010 });
    t.add("ZIP232DeviceGUIComponent", none, A::viewedObject, { 400011 });
    t.add("ZGenericDeviceGUIComponent", none, A::viewedObject, { 400012 });
    t.add("ZZwallDeviceGUIComponent", none, A::viewedObject, { 400013 });
    t.add("ZKelbrandorDSPDeviceGUIComponent", none, A::viewedObject, { 400015 });
    t.add("ZNVDeviceGUIComponent", none, A::viewedObject, { 410000 });
    t.add("ZNVQuarvineDeviceGUIComponent", none, A::viewedObject, { 410001 });
    t.add("ZNVQuarvineDSPDeviceGUIComponent", none, A::viewedObject, { 410002 });
    t.add("ZNVQuarvineMiniDeviceGUIComponent", none, A::viewedObject, { 410003 });
    t.add("ZNVQuarvineTouchDeviceGUIComponent", none, A::viewedObject, { 410004 });
    t.add("ZNVQuarvinePCDeviceGUIComponent", none, A::viewedObject, { 410005 });
    t.add("ZNVQuarvineSMDeviceGUIComponent", none, A::viewedObject, { 410006 });
    t.add("ZNVDanteDeviceGUIComponent", none, A::viewedObject, { 410007 });
    t.add("ZNVTolvenDSPDeviceGUIComponent", none, A::viewedObject, { 410008 });
    t.add("ZNVTolvenControlDeviceGUIComponent", none, A::viewedObject, { 410009 });
    t.add("ZNVIP232DeviceGUIComponent", none, A::viewedObject, { 410010 });
    t.add("ZNVZwallDeviceGUIComponent", none, A::viewedObject, { 410011 });
    t.add("ZNVTolvenZWPIODeviceGUIComponent", none, A::viewedObject, { 410012 });
    t.add("ZNVKelbrandorDSPDeviceGUIComponent", none, A::viewedObject, { 410013 });
    t.add("ZDVDanteOverviewGUIComponent", none, A::viewedObject, { 420000 });
    t.add("ZDVDanteDetailGUIComponent", none, A::viewedObject, { 420001 });
    t.add("ZDVDanteHorTransmitterGUIComponent", none, A::viewedObject, { 420002 });
    t.add("ZDVDanteVerReceiverGUIComponent", none, A::viewedObject, { 420003 });

    // Views of schematic, system-view and panel objects.
    t.add("ZGUIDSPModuleComponent", none, A::viewedObject, { 500000 });
    t.add("ZGUIDSPIOModuleComponent", none, A::viewedObject, { 500001 });
    t.add("ZGUIDSPPhysicalIOCardComponent", none, A::viewedObject, { { 500002, 500003 } });
    t.add("ZGUICTLModuleComponent", none, A::viewedObject, { 500004 });
    t.add("ZGUICTLIOModuleComponent", none, A::viewedObject, { 500005 });
    t.add("ZGUICTLFeedbackModuleComponent", none, A::viewedObject, { 500006 });
    t.add("ZGUIDSPFeedbackModuleComponent", none, A::viewedObject, { 500007 });
    t.add("ZGUIAWDSPModuleComponent", none, A::viewedObject, { 500008 });
    t.add("ZGUIIO", none, A::viewedObject, { 500100 });
    t.add("ZGUIDSPIO", none, A::viewedObject, { 500101 });
    t.add("ZGUIDSPLocalAudioIO", none, A::viewedObject, { 500102 });
    t.add("ZGUIDSPLocalLogicIO", none, A::viewedObject, { 500103 });
    t.add("ZGUIDSPLocalControlIO", none, A::viewedObject, { 500104 });
    t.add("ZGUICTLIO", none, A::viewedObject, { 500150 });
    t.add("ZGUICTLLogicIO", none, A::viewedObject, { 500151 });
    t.add("ZGUICTLNumericIO", none, A::viewedObject, { 500152 });
    t.add("ZGUICTLByteStreamIO", none, A::viewedObject, { 500153 });
    t.add("ZGUILink", none, A::viewedObject, { 500200 });
    t.add("ZGUIDSPLink", none, A::viewedObject, { 500201 });
    t.add("ZGUIDSPLocalAudioLink", none, A::viewedObject, { 500202 });
    t.add("ZGUIDSPLocalLogicLink", none, A::viewedObject, { 500203 });
    t.add("ZGUIDSPLocalControlLink", none, A::viewedObject, { 500204 });
    t.add("ZGUICTLLink", none, A::viewedObject, { 500250 });
    t.add("ZGUICTLLogicLink", none, A::viewedObject, { 500251 });
    t.add("ZGUICTLNumericLink", none, A::viewedObject, { 500252 });
    t.add("ZGUICTLByteStreamLink", none, A::viewedObject, { 500253 });
    t.add("ZGUISystemComponent", none, A::viewedObject, { 501000 });
    t.add("ZGUISystemIO", none, A::viewedObject, { 501101 });
    t.add("ZGUISystemAudioIO", none, A::viewedObject, { 501102 });
    t.add("ZGUISystemLogicIO", none, A::viewedObject, { 501103 });
    t.add("ZGUISystemControlIO", none, A::viewedObject, { 501104 });
    t.add("ZGUISystemNetworkAudioIO", none, A::viewedObject, { 501105 });
    t.add("ZGUISystemNetworkLogicIO", none, A::viewedObject, { 501106 });
    t.add("ZGUISystemNetworkControlIO", none, A::viewedObject, { 501107 });
    t.add("ZGUISystemRS232IO", none, A::viewedObject, { 501108 });
    t.add("ZGUISystemRS485IO", none, A::viewedObject, { 501109 });
    t.add("ZGUISystemPotIO", none, A::viewedObject, { 501110 });
    t.add("ZGUISystemEthernetIO", none, A::viewedObject, { 501111 });
    t.add("ZGUISystemDanteConnectionDetailIO", none, A::viewedObject, { 501112 });
    t.add("ZGUIDSPPhysicalAudioIO", none, A::viewedObject, { 501113 });
    t.add("ZGUIDSPPhysicalLogicIO", none, A::viewedObject, { 501114 });
    t.add("ZGUIDSPPhysicalControlIO", none, A::viewedObject, { 501115 });
    t.add("ZGUISystemUSBIO", none, A::viewedObject, { 501116 });
    t.add("ZGUISystemLink", none, A::viewedObject, { { 501201, 501204 }, { 501208, 501211 }, 501213 });
    t.add("ZGUISystemNetworkLink", none, A::viewedObject, { { 501205, 501207 } });
    t.add("ZGUISystemDanteConnectionDetailLink", none, A::viewedObject, { 501212 });
    t.add("ZGUIControlDialComponent", none, A::viewedObject, { 501301 });
    t.add("ZGUIControlMeterComponent", none, A::viewedObject, { 501302 });
    t.add("ZGUIControlButtonComponent", none, A::viewedObject, { 501303 });
    t.add("ZGUIDrawingLabelComponent", none, A::viewedObject, { 501304 });
    t.add("ZGUIDrawingImageComponent", none, A::viewedObject, { 501305 });
    t.add("ZGUIControlLedComponent", none, A::viewedObject, { 501306 });
    t.add("ZGUIDrawingPageButtonComponent", none, A::viewedObject, { 501307 });
    t.add("ZGUIControlPresetButtonComponent", none, A::viewedObject, { 501308 });
    t.add("ZGUIControlGraphComponent", none, A::viewedObject, { 501309 });
    t.add("ZGUIControlPresetUpdateComponent", none, A::viewedObject, { 501310 });
    t.add("ZGUIDrawingRectangleComponent", none, A::viewedObject, { 501311 });
    t.add("ZGUIControlMiniButtonComponent", none, A::viewedObject, { 501312 });
    t.add("ZGUIControlMiniDialComponent", none, A::viewedObject, { 501313 });
    t.add("ZGUIDrawingLineComponent", none, A::viewedObject, { 501314 });
    t.add("ZGUIDrawingEllipseComponent", none, A::viewedObject, { 501315 });
    t.add("ZGUIDrawingWebBrowserComponent", none, A::viewedObject, { 501316 });
    t.add("ZGUIControlTextBoxComponent", none, A::viewedObject, { 501317 });
    t.add("ZGUIControlCTLTextBoxComponent", none, A::viewedObject, { 501318 });
    t.add("ZGUIControlZWallComponent", none, A::viewedObject, { 501319 });
    t.add("ZGUIControlCANButtonComponent", none, A::viewedObject, { 501320 });
    t.add("ZGUIControlCANDialComponent", none, A::viewedObject, { 501321 });
    t.add("ZGUIControlCTLTextEditorComponent", none, A::viewedObject, { 501322 });
    t.add("ZGUIDrawingPageLogoutButtonComponent", none, A::viewedObject, { 501323 });
    t.add("ZGUIDrawingPanelLogoutButtonComponent", none, A::viewedObject, { 501324 });
    t.add("ZGUIControlTouchPanelLEDComponent", none, A::viewedObject, { 501325 });

    // IO option cards and device processors.
    t.add("ZDeviceIOCard", none, A::boardDefinition, { { 600000, 600042 }, { 600100, 600143 }, { 601000, 601103 } });
    t.deviceProcessors({ 610000, 610019 });

    // Control-logic blocks.
    t.add("ZCTLLogicIOModuleComponent", 500005, A::none, { 800000 });
    t.add("ZCTLNumericIOModuleComponent", 500005, A::none, { 800001 });
    t.add("ZCTLBinaryIOModuleComponent", 500005, A::none, { 800006 });
    t.add("ZCTLLFB____CComponent", 500006, A::none, { 800600 });
    t.add("ZCTLNFB____CComponent", 500006, A::none, { 800601 });
    t.add("ZCTLBFB____CComponent", 500006, A::none, { 800602 });

    static constexpr struct { int id; const char* className; } blocks[] = {
        { 800002, "ZCTLBTCPIN_CComponent" }, { 800003, "ZCTLBUDPIN_CComponent" },
        { 800004, "ZCTLBTCPOUTCComponent" }, { 800005, "ZCTLBUDPOUTCComponent" },
        { 800007, "ZCTLBUDPIO_CComponent" }, { 800100, "ZCTLAND____CComponent" },
        { 800101, "ZCTLOR_____CComponent" }, { 800102, "ZCTLNOT____CComponent" },
        { 800103, "ZCTLXOR____CComponent" }, { 800104, "ZCTLLDELAY_CComponent" },
        { 800105, "ZCTLLTIMER_CComponent" }, { 800106, "ZCTLLTRIG__CComponent" },
        { 800107, "ZCTLLFLICK_CComponent" }, { 800108, "ZCTLLFLIPF_CComponent" },
        { 800300, "ZCTLNCONST_CComponent" }, { 800301, "ZCTLNRCONV_CComponent" },
        { 800302, "ZCTLNIF____CComponent" }, { 800303, "ZCTLNDELAY_CComponent" },
        { 800304, "ZCTLNADD___CComponent" }, { 800305, "ZCTLNSUB___CComponent" },
        { 800306, "ZCTLNMULT__CComponent" }, { 800307, "ZCTLNDIV___CComponent" },
        { 800309, "ZCTLNINC___CComponent" }, { 800311, "ZCTLNBUFFERCComponent" },
        { 800312, "ZCTLNINSEL_CComponent" }, { 800313, "ZCTLNOUTSELCComponent" },
        { 800314, "ZCTLNQUEUE_CComponent" }, { 800400, "ZCTLBCONST_CComponent" },
        { 800401, "ZCTLBEXTRA_CComponent" }, { 800402, "ZCTLBCOMB__CComponent" },
        { 800403, "ZCTLBIF____CComponent" }, { 800404, "ZCTLBDELAY_CComponent" },
        { 800405, "ZCTLBBUFFERCComponent" }, { 800406, "ZCTLBINSEL_CComponent" },
        { 800407, "ZCTLBOUTSELCComponent" }, { 800408, "ZCTLBEXVAR_CComponent" },
        { 800409, "ZCTLBQUEUE_CComponent" }, { 800501, "ZCTLLTON___CComponent" },
        { 800502, "ZCTLLTOB___CComponent" }, { 800503, "ZCTLNTOL___CComponent" },
        { 800504, "ZCTLNTOB___CComponent" }, { 800505, "ZCTLNTOBS__CComponent" },
        { 800506, "ZCTLBTOL___CComponent" }, { 800507, "ZCTLBTON___CComponent" },
        { 800508, "ZCTLBSTON__CComponent" }, { 800603, "ZCTLLSTORE_CComponent" },
        { 800604, "ZCTLNSTORE_CComponent" }, { 800605, "ZCTLBSTORE_CComponent" },
        { 800700, "ZCTLUIBTN__CComponent" }, { 800701, "ZCTLUISLID_CComponent" },
        { 800702, "ZCTLUIMBTN_CComponent" }, { 800703, "ZCTLUIRBTN_CComponent" },
        { 800800, "ZCTLULUA___CComponent" },
    };
    for (const auto& block : blocks)
        t.add(block.className, 500004, A::none, { block.id });

    // Reserved ids.
    t.reserve({ 0, 120000, 130000, 130002, 130006, 130011, 130018, 220016, 230001, 230002, { 240000, 240040 },
                { 243000, 243020 }, { 245000, 245001 }, 245010, 310000 });

    return std::move(t.rows);
}
} // namespace

std::span<const ZFactoryRow> ZObjectFactory::ZgetIdTable()
{
    static const std::vector<ZFactoryRow> table = buildTable();
    return table;
}
