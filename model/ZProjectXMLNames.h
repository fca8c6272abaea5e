#pragma once

#include "definitions/ZStaticNameTables.h"

#include <array>

/** Element names of the project file and of the configuration files the devices read, that the
    shared name tables do not list: the project element, its sub-container elements and the lines of
    "systemScheduler.conf", "translator.conf" and "project.conf". Letter for letter what the files
    hold. */
namespace ZProjectXML
{
inline constexpr const char* PROJECT = "PROJECT";
inline constexpr const char* PROJECT_PRESET_LIST = "PROJECT_PRESET_LIST";
inline constexpr const char* PROJECT_PRESET = "PROJECT_PRESET";
inline constexpr const char* SCHEDULER = "SCHEDULER";
inline constexpr const char* SCHEDULE_OBJECT = "SCHEDULE_OBJECT";
inline constexpr const char* CTL_SCHEMATIC = "CTL_SCHEMATIC";
inline constexpr const char* DANTE_DEVICE = "DANTE_DEVICE";
inline constexpr const char* THIRD_PARTY_CONTROL = "THIRD_PARTY_CONTROL";
inline constexpr const char* THIRD_PARTY_CONTROL_OBJECT = "THIRD_PARTY_CONTROL_OBJECT";
inline constexpr const char* CAN_CONTROLLER = "CAN_CONTROLLER";

/** Devices of other makers are written under this tag by their own class; the project must read
    them back like every other device. */
inline constexpr const char* THIRD_PARTY_DEVICE = "THIRD_PARTY_DEVICE";

/** The device tags a project reads, in the order they are tested. */
inline constexpr std::array projectDeviceTags { ZNameTables::COMPONENT, ZNameTables::QUARVINE_DEVICE,
                                                ZNameTables::QUARPANEL_MINI_DEVICE, ZNameTables::QUARPANEL_TOUCH_DEVICE,
                                                ZNameTables::QUARPANEL_PC_DEVICE, ZNameTables::QUARVINE_SITE_MASTER_DEVICE,
                                                ZNameTables::DANTE_DEVICE, ZNameTables::GENERIC_DEVICE,
                                                ZNameTables::QUARCONSOLE_DEVICE, ZNameTables::TOLVEN_DSP_DEVICE,
                                                ZNameTables::TOLVEN_CONTROL_DEVICE, ZNameTables::ZWALL_DEVICE,
                                                ZNameTables::TOLVEN_ZWP_IO_DEVICE, ZNameTables::ZWP_MERTO_DEVICE,
                                                ZNameTables::KELBRANDOR_DSP_DEVICE, THIRD_PARTY_DEVICE };

/** The configuration files the devices read. */
namespace ConfigFile
{
inline constexpr const char* declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
inline constexpr const char* rootOpen = "<ZANVOR>";
inline constexpr const char* rootClose = "</ZANVOR>";
inline constexpr const char* scheduleListOpen = "<SCHEDULE_LIST>";
inline constexpr const char* scheduleListClose = "</SCHEDULE_LIST>";
inline constexpr const char* scheduleOpen = "<SCHEDULE";
inline constexpr const char* scheduleClose = "></SCHEDULE>";
inline constexpr const char* translatorTableOpen = "<TRANSLATOR_TABLE>";
inline constexpr const char* translatorTableClose = "</TRANSLATOR_TABLE>";
inline constexpr const char* translatorOpen = "<DSP";
inline constexpr const char* translatorClose = "></DSP>";
inline constexpr const char* projectOpen = "<PROJECT NAME=";
inline constexpr const char* projectClose = "</PROJECT>";
inline constexpr const char* deviceOpen = "    <DEVICE ID=";
inline constexpr const char* deviceClose = "></DEVICE>";

inline constexpr const char* dspDataOpen = "<DSP_DATA>";
inline constexpr const char* dspDataClose = "</DSP_DATA>";
inline constexpr const char* passwordPageOpen = "<PAGE>\n  <PAGE_NAME>";
inline constexpr const char* passwordPageMiddle = "</PAGE_NAME>\n  <PASSWORD>";
inline constexpr const char* passwordPageClose = "</PASSWORD>\n</PAGE>";

inline constexpr const char* schedulerFileName = "systemScheduler.conf";
/** The event list a site master runs (the project's own list is schedulerFileName). */
inline constexpr const char* siteSchedulerFileName = "scheduler.conf";
inline constexpr const char* webServerFileName = "webserver.conf";
inline constexpr const char* passwordFileName = "password.conf";
inline constexpr const char* indexFileName = "index.html";
/** The compiled scheduler of this process: prefix, process id, suffix. */
inline constexpr const char* schedulerFilePrefix = "systemScheduler_";
inline constexpr const char* schedulerFileSuffix = ".conf";
inline constexpr const char* translatorFileName = "translator.conf";
inline constexpr const char* projectFileName = "project.conf";
/** The compiled control schematic: this name, the writing process's id, ".xml". */
inline constexpr const char* controlSchematicFilePrefix = "ProjectControlSchematic_";
inline constexpr const char* controlSchematicFileSuffix = ".xml";
} // namespace ConfigFile
} // namespace ZProjectXML
