#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of DSP and control schematic files: schematic containers, DSP modules, their presets and values, and control-logic blocks. */
namespace ZXMLKeys
{
namespace SchematicContainer
{
ZXML_KEY(DSP_TYPE) ZXML_KEY(NUM_DSP_CORE) ZXML_KEY(SAMPLING_RATE) ZXML_KEY(MIPS)
ZXML_KEY(Memory1) ZXML_KEY(Memory2) ZXML_KEY(Memory3) ZXML_KEY(Memory4) ZXML_KEY(Memory5)
ZXML_KEY(Memory6) ZXML_KEY(Memory7) ZXML_KEY(AUDIO_IO_BUFFER) ZXML_KEY(LOGIC_IO_BUFFER) ZXML_KEY(Phatom)
ZXML_KEY(MODEL) ZXML_KEY(FILE_HASH)

/** The wrappers of the four system modules, written after the children in this order. */
inline constexpr const char* cpuModuleElement = "CPU_COMP";
inline constexpr const char* hardwareModuleElement = "HW_COMP";
inline constexpr const char* systemModuleElement = "SYS_COMP";
inline constexpr const char* secondSystemModuleElement = "SYS_COMP_CORE2";
}

namespace ControlSchematicContainer
{
ZXML_KEY(MAX_IO_BUF) ZXML_KEY(INSTALLED_DRIVERS)
}

namespace KelbrandorSchematicContainer { ZXML_KEY(PURE_AW) }

namespace CompilableComponent { ZXML_KEY(DSP_TYPE) }

namespace DSPCompilableComponent { ZXML_KEY(CORE) ZXML_KEY(MIPS) ZXML_KEY(Memory) }

namespace DSPModuleComponent { ZXML_KEY(NUM_FRQ) ZXML_KEY(INVALID) }

namespace AWDSPModuleComponent { ZXML_KEY(NUM_CH) }

/** Every physical IO card block. */
namespace DSPPhysicalIOCardComponent
{
ZXML_KEY(Slot) ZXML_KEY(PointsPerCard) ZXML_KEY(NameOverride) ZXML_KEY(TypeOrder)
}

namespace DSPComponentEditingAttributes
{
ZXML_KEY(GRAPH_MAX) ZXML_KEY(GARPH_MIN) ZXML_KEY(GRAPH_SHOW_MAG) ZXML_KEY(GRAPH_SHOW_PHASE)
}

namespace DSP3rdPartyControlList
{
inline constexpr const char* element = "DSP_3RDPARTY_LIST";
ZXML_KEY(MAX_CONFIG)
}

/** A 3rd-party control entry of a DSP module. */
namespace DSP3rdPartyEntry
{
inline constexpr const char* element = "DSP_3RD_PARTY";
ZXML_KEY(N)
}

/** ZModulePreset and ZModuleParamCopyBuffer. */
namespace ModulePreset
{
inline constexpr const char* element = "PRESET";
ZXML_KEY(ID)
}

/** The module parameter file: one DSP_PARAMETER element naming the module and its layout, holding
    the current values as a PRESET. */
namespace DSPParameterFile
{
inline constexpr const char* element = "DSP_PARAMETER";
ZXML_KEY(DSP_DEF_NAME) ZXML_KEY(NUM_IN_GROUP) ZXML_KEY(NUM_OUT_GROUP) ZXML_KEY(NUM_AUX)
}

/** ZZanvorModuleValue and ZAWModuleValue: one parameter value in a preset. */
namespace ModuleValue
{
inline constexpr const char* element = "DSP_V";
ZXML_KEY(VT) ZXML_KEY(V)
}

/** Every control-logic block. */
namespace CTLCompilableComponent
{
ZXML_KEY(DYNAMIC_ID)
/** The buffer numbers of the points: " IN_BUF_" n "=\"" and " OUT_BUF_" n "=\"", n from 0. */
inline constexpr const char* inputBufferPiece = " IN_BUF_";
inline constexpr const char* outputBufferPiece = " OUT_BUF_";
}

namespace CTLModuleComponent { ZXML_KEY(COMPILED_ID) }

namespace CTLIOModuleComponent
{
ZXML_KEY(UI_MAX) ZXML_KEY(UI_MIN) ZXML_KEY(UI_STEP) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN)
}
} // namespace ZXMLKeys
