#include "gui/ZPropertyIdentifiers.h"

#include "text/ZTextLookup.h"

#include <array>

namespace
{
// clang-format off
const std::array<ZPropertyEditorKindRow, ZPropertyIdentifiers::kindCount> kinds { {
    { "Text", "ZStringInputTextBox", 42, 18 },
    { "MultiLine", "ZMultilineInputTextBox", 5, 36 },
    { "Int32", "ZInt32InputTextBox", 16, 18 },
    { "Int64", "ZInt64InputTextBox", 1, 18 },
    { "Colour", "ZColorComboBox", 11, 20 },
    { "NumberCombo", "ZNumberComboBox", 52, 18 },
    { "StringCombo", "ZStringComboBox", 32, 18 },
    { "BooleanCombo", "ZBooleanComboBox", 2, 18 },
    { "CheckBox", "ZBooleanCheckBox", 15, 18 },
    { "Date", "ZDateSelectorBox", 1, 18 },
    { "Time", "ZTimeSelectorBox", 1, 18 },
    { "File", "ZFileSelectionBox", 7, 36 },
    { "ActionButton", "ZBaseActionButton", 4, 18 },
    { "ActionList", "ZBaseActionList", 1, 136 },
    { "Percentage", "ZBasePercentageBar", 25, 18 },
    { "Script", "ZMultilineInputTextBox", 1, 500 },
} };

// Header UI text, suffix, literal header; the comment gives the group and its English header.
const std::array<ZPropertyGroupRow, ZPropertyIdentifiers::groupCount> groups { {
    { 90, "", nullptr }, // 0 Component
    { 111, "", nullptr }, // 1 Manufacturer
    { 91, "", nullptr }, // 2 Position
    { 92, "", nullptr }, // 3 Appearance
    { 93, "", nullptr }, // 4 Input Output Modules
    { 94, "", nullptr }, // 5 Frequency Bands
    { 755, "", nullptr }, // 6 Room Combine Group
    { 326, "", nullptr }, // 7 Device Connectivity
    { 328, "", nullptr }, // 8 Input Connection
    { 329, "", nullptr }, // 9 Output Connection
    { 337, "", nullptr }, // 10 Device IO Card Configuration
    { 860, "", nullptr }, // 11 Network Based IO Configurable Size
    { 323, "", nullptr }, // 12 Control Appearence / Functionality
    { 112, "", nullptr }, // 13 Label
    { 294, "", nullptr }, // 14 Control Button
    { 95, "", nullptr }, // 15 LED Information
    { 293, "", nullptr }, // 16 Control Meter
    { 759, "", nullptr }, // 17 Control Dial
    { 96, "", nullptr }, // 18 Display Indicator On/Off Status
    { 98, "", nullptr }, // 19 Component Range
    { 292, "", nullptr }, // 20 IO Point
    { 99, "", nullptr }, // 21 Link Information
    { 100, "", nullptr }, // 22 Cable Information
    { 694, "", nullptr }, // 23 DSP Options
    { 101, "", nullptr }, // 24 Component Resource Usage
    { 102, " (1st Core)", nullptr }, // 25 Resource Usage (1st Core)
    { 102, " (Last Core)", nullptr }, // 26 Resource Usage (Last Core)
    { 990, "", nullptr }, // 27 Device Resource Usage
    { 104, "", nullptr }, // 28 Panel Password Information
    { 106, "", nullptr }, // 29 Control Parameters
    { 109, "", nullptr }, // 30 Control Button
    { 97, "", nullptr }, // 31 Object Image
    { 207, "", nullptr }, // 32 Drawing Elements
    { 427, "", nullptr }, // 33 3rd Party Control Device Config
    { 538, "", nullptr }, // 34 Web Browser Component
    { 571, "", nullptr }, // 35 Document Information
    { 648, "", nullptr }, // 36 Panel Background
    { -1, "", "SuperUser" }, // 37
    { 695, "", nullptr }, // 38 Project Options : (Tolven Devices Only!)
    { 717, "", nullptr }, // 39 Project System Component
    { 844, "", nullptr }, // 40 FIR Filters
    { 917, "", nullptr }, // 41 Lua Driver
    { 961, "", nullptr }, // 42 Start Up Image
} };

// Group, label UI text, label suffix, kind, fixed list, file extension, choices from the objects,
// one object only, tooltip status text, tooltip suffix; the comment gives the id and its English
// label.
const std::array<ZPropertyIdentifierRow, ZPropertyIdentifiers::idCount> identifiers { {
    { 0, 113, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 43, "" }, // 0 ID
    { 0, 114, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 44, "" }, // 1 Name
    { 0, 115, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 45, "" }, // 2 Type
    { 2, 116, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 46, "" }, // 3 X
    { 2, 117, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 46, "" }, // 4 Y
    { 2, 118, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 47, "" }, // 5 Width
    { 2, 119, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 47, "" }, // 6 Height
    { 3, 121, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 48, "" }, // 7 Object Color
    { 3, 395, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 49, "" }, // 8 Border Color
    { 3, 120, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 50, "" }, // 9 Text Color
    { 4, 122, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 51, "" }, // 10 # of Input
    { 4, 123, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 52, "" }, // 11 # of Output
    { 5, 124, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 53, "" }, // 12 # of Bands
    { 29, 131, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 56, "" }, // 13 Device Name
    { 29, 130, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 57, "" }, // 14 Module Name (ID)
    { 29, 129, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 58, "" }, // 15 Parameter (ID)
    { 29, 126, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 59, "" }, // 16 Module Type #
    { 29, 127, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 60, "" }, // 17 Channel ID
    { 29, 128, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 61, "" }, // 18 Aux ID
    { 29, 627, "", ZPropertyEditorKind::actionList, 0, nullptr, false, true, 62, "" }, // 19 Control List
    { 1, 134, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 63, "" }, // 20 Manufacturer
    { 30, 135, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 64, "" }, // 21 Screen Name
    { 3, 136, "", ZPropertyEditorKind::numberCombo, 1, nullptr, false, false, 65, "" }, // 22 Font Size
    { 19, 138, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 66, "" }, // 23 UI Max Value
    { 19, 139, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 67, "" }, // 24 UI Min Value
    { 19, 140, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 68, "" }, // 25 UI Step Size
    { 19, 141, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 69, "" }, // 26 Control Action Value
    { 19, 141, "", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 69, "" }, // 27 Control Action Value
    { 12, 780, "", ZPropertyEditorKind::stringCombo, 19, nullptr, false, false, 173, "" }, // 28 Act as action button
    { 15, 142, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 70, "" }, // 29 LED Threshold
    { 15, 143, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 71, "" }, // 30 LED Color
    { 31, 144, "", ZPropertyEditorKind::file, 0, ".png", false, false, 72, "" }, // 31 Image File Name
    { 18, 145, "", ZPropertyEditorKind::booleanCombo, 0, nullptr, false, false, 73, "" }, // 32 Invert
    { 13, 146, "", ZPropertyEditorKind::multiLine, 0, nullptr, false, false, 74, "" }, // 33 Label Text
    { 22, 147, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 75, "" }, // 34 Cable ID
    { 21, 148, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 76, "" }, // 35 Source Label
    { 21, 149, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 77, "" }, // 36 Dest. Label
    { 21, 150, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 78, "" }, // 37 Propagate Label
    { 22, 151, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 79, "" }, // 38 Type
    { 22, 447, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 80, "" }, // 39 Length
    { 22, 559, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 81, "" }, // 40 Description
    { 22, 796, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 184, "" }, // 41 Cable Color
    { 1, 152, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 82, "" }, // 42 Model/Part
    { 23, 200, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 83, "" }, // 43 Sampling Rate :
    { 25, 160, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 84, "1." }, // 44 MIPs %
    { 26, 160, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 84, "2." }, // 45 MIPs %
    { 25, 161, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 85, "1." }, // 46 Data Mem A
    { 26, 161, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 85, "2." }, // 47 Data Mem A
    { 25, 161, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 85, "1." }, // 48 Data Mem B
    { 26, 161, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 85, "2." }, // 49 Data Mem B
    { 25, 162, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 86, "1." }, // 50 Program Mem A
    { 26, 162, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 86, "2." }, // 51 Program Mem A
    { 25, 162, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 86, "1." }, // 52 Program Mem B
    { 26, 162, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 86, "2." }, // 53 Program Mem B
    { 25, 722, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 54 Instruction Mem A
    { 26, 722, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 55 Instruction Mem A
    { 25, 722, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 56 Instruction Mem B
    { 26, 722, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 57 Instruction Mem B
    { 25, 163, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 87, "1." }, // 58 External Mem 
    { 26, 163, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 87, "2." }, // 59 External Mem 
    { 24, 692, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 92, "" }, // 60 DSP Core
    { 24, 160, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 88, "" }, // 61 MIPs %
    { 24, 161, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 89, "" }, // 62 Data Mem A
    { 24, 161, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 89, "" }, // 63 Data Mem B
    { 24, 162, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 90, "" }, // 64 Program Mem A
    { 24, 162, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 90, "" }, // 65 Program Mem B
    { 24, 722, "A", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 66 Instruction Mem A
    { 24, 722, "B", ZPropertyEditorKind::percentage, 0, nullptr, false, false, -1, "" }, // 67 Instruction Mem B
    { 24, 163, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 91, "" }, // 68 External Mem 
    { 28, 829, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 191, "" }, // 69 Panel Settings Password
    { 28, 164, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 93, "" }, // 70 Control Interface Password
    { 32, 208, "", ZPropertyEditorKind::numberCombo, 8, nullptr, false, false, 94, "" }, // 71 Line Thickness
    { 32, 399, "", ZPropertyEditorKind::booleanCombo, 0, nullptr, false, false, 95, "" }, // 72 Fill Area
    { 20, 112, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 96, "" }, // 73 Label
    { 20, 150, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 97, "" }, // 74 Propagate Label
    { 16, 295, "", ZPropertyEditorKind::numberCombo, 2, nullptr, false, false, 98, "" }, // 75 # of LEDs
    { 16, 143, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 99, "" }, // 76 LED Color
    { 16, 762, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 100, "" }, // 77 LED Color
    { 14, 296, "", ZPropertyEditorKind::multiLine, 0, nullptr, false, false, 101, "" }, // 78 ON Label
    { 14, 297, "", ZPropertyEditorKind::multiLine, 0, nullptr, false, false, 102, "" }, // 79 OFF Label
    { 14, 527, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 103, "" }, // 80 On Image Name
    { 14, 528, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 104, "" }, // 81 Off Image Name
    { 14, 758, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 105, "" }, // 82 Off Color
    { 30, 529, "", ZPropertyEditorKind::multiLine, 0, nullptr, false, false, 106, "" }, // 83 Button Label
    { 30, 530, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 107, "" }, // 84 Button Image Name
    { 12, 531, "", ZPropertyEditorKind::numberCombo, 3, nullptr, false, false, 108, "" }, // 85 Page Button Type
    { 12, 322, "", ZPropertyEditorKind::numberCombo, 4, nullptr, false, false, 109, "" }, // 86 Dial Type
    { 12, 324, "", ZPropertyEditorKind::numberCombo, 5, nullptr, false, false, 110, "" }, // 87 Meter Type
    { 12, 325, "", ZPropertyEditorKind::numberCombo, 6, nullptr, false, false, 111, "" }, // 88 Button Type
    { 12, 400, "", ZPropertyEditorKind::numberCombo, 7, nullptr, false, false, 112, "" }, // 89 Line Type
    { 19, 535, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 113, "" }, // 90 Max Value Display
    { 19, 536, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 114, "" }, // 91 Min Value Display
    { 19, 537, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 115, "" }, // 92 Option Value Display
    { 17, 760, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 116, "" }, // 93 Knob Color
    { 17, 761, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 117, "" }, // 94 Rail Color
    { 19, 763, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 118, "" }, // 95 Show Value Unit
    { 7, 333, "", ZPropertyEditorKind::numberCombo, 11, nullptr, false, false, 119, "" }, // 96 Ethernet
    { 7, 334, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 120, "" }, // 97 RS232
    { 7, 335, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 121, "" }, // 98 RS485
    { 7, 336, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 122, "" }, // 99 POT
    { 7, 984, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 227, "" }, // 100 USB
    { 8, 330, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 123, "" }, // 101 Audio
    { 9, 330, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 124, "" }, // 102 Audio
    { 8, 331, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 125, "" }, // 103 Logic
    { 9, 331, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 126, "" }, // 104 Logic
    { 8, 332, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 127, "" }, // 105 Control
    { 9, 332, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 128, "" }, // 106 Control
    { 8, 327, "", ZPropertyEditorKind::numberCombo, 10, nullptr, false, false, 129, "" }, // 107 Dante Audio
    { 9, 327, "", ZPropertyEditorKind::numberCombo, 10, nullptr, false, false, 130, "" }, // 108 Dante Audio
    { 8, 339, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 131, "" }, // 109 Network Logic
    { 9, 339, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 132, "" }, // 110 Network Logic
    { 8, 340, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 133, "" }, // 111 Network Control
    { 9, 340, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 134, "" }, // 112 Network Control
    { 38, 693, "", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 135, "" }, // 113 Power ON Preset
    { 10, 338, "1", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 114 Card Slot 1
    { 10, 338, "2", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 115 Card Slot 2
    { 10, 338, "3", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 116 Card Slot 3
    { 10, 338, "4", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 117 Card Slot 4
    { 10, 338, "5", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 118 Card Slot 5
    { 10, 338, "6", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 119 Card Slot 6
    { 10, 338, "7", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 120 Card Slot 7
    { 10, 338, "8", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 136, "" }, // 121 Card Slot 8
    { 10, 338, "9", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 122 Card Slot 9
    { 10, 338, "10", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 123 Card Slot 10
    { 10, 338, "11", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 124 Card Slot 11
    { 10, 338, "12", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 125 Card Slot 12
    { 10, 338, "13", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 126 Card Slot 13
    { 10, 338, "14", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 127 Card Slot 14
    { 10, 338, "15", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 128 Card Slot 15
    { 10, 338, "16", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 129 Card Slot 16
    { 10, 338, "17", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 130 Card Slot 17
    { 10, 338, "18", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 131 Card Slot 18
    { 10, 338, "19", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 132 Card Slot 19
    { 10, 338, "20", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 133 Card Slot 20
    { 10, 338, "21", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 134 Card Slot 21
    { 10, 338, "22", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 135 Card Slot 22
    { 10, 338, "23", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 136 Card Slot 23
    { 10, 338, "24", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, -1, "" }, // 137 Card Slot 24
    { 33, 559, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 137, "" }, // 138 Description
    { 33, 429, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 138, "" }, // 139 Device IP
    { 33, 430, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 139, "" }, // 140 Port
    { 33, 431, "", ZPropertyEditorKind::numberCombo, 12, nullptr, false, false, 140, "" }, // 141 Protocol
    { 33, 450, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 141, "" }, // 142 Keep connected
    { 33, 646, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 142, "" }, // 143 Periodic Read
    { 19, 472, "", ZPropertyEditorKind::numberCombo, 13, nullptr, false, false, 143, "" }, // 144 Num of Decimal
    { 19, 473, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 144, "" }, // 145 Display Unit
    { 33, 470, "", ZPropertyEditorKind::actionButton, 0, nullptr, false, true, 145, "" }, // 146 Detail Config
    { 34, 539, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 146, "" }, // 147 Home URL
    { 34, 540, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 147, "" }, // 148 Show Menu Bar
    { 34, 542, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 148, "" }, // 149 Back Button
    { 34, 543, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 149, "" }, // 150 Forward Button
    { 34, 541, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 150, "" }, // 151 Reload Button
    { 28, 561, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 151, "" }, // 152 Auto Logout
    { 28, 562, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 152, "" }, // 153 Timeout Logout
    { 36, 649, "", ZPropertyEditorKind::colour, 0, nullptr, false, false, 153, "" }, // 154 BG Color
    { 36, 650, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 154, "" }, // 155 BG Image
    { 35, 574, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 155, "" }, // 156 Title
    { 35, 490, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 156, "" }, // 157 Number
    { 35, 572, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 157, "" }, // 158 Date
    { 35, 573, "", ZPropertyEditorKind::actionButton, 0, nullptr, false, true, 158, "" }, // 159 Document Details
    { 37, 653, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 159, "" }, // 160 Network Delay ms
    { 41, 655, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 160, "" }, // 161 Non-Controllable
    { 10, 657, "", ZPropertyEditorKind::stringCombo, 0, nullptr, true, false, 161, "" }, // 162 Dante Option Card
    { 29, 559, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 162, "" }, // 163 Description
    { 17, 658, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 163, "" }, // 164 Disable Text Input
    { 39, 718, "", ZPropertyEditorKind::stringCombo, 18, nullptr, false, true, 164, "" }, // 165 Project Web Interface
    { 39, 719, "", ZPropertyEditorKind::stringCombo, 18, nullptr, false, true, 165, "" }, // 166 Project Scheduler
    { 39, 720, "", ZPropertyEditorKind::stringCombo, 18, nullptr, false, true, 166, "" }, // 167 Project Controller
    { 6, 756, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 167, "" }, // 168 # Of Groups
    { 19, 835, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 189, "" }, // 169 Remap to Max Value
    { 19, 836, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 189, "" }, // 170 Remap to Min Value
    { 19, 472, "", ZPropertyEditorKind::numberCombo, 13, nullptr, false, false, 143, "" }, // 171 Num of Decimal
    { 19, 473, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 144, "" }, // 172 Display Unit
    { 28, 837, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 190, "" }, // 173 Remote Loading Password
    { 28, 976, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 223, "" }, // 174 Panel Master Password
    { 28, 977, "", ZPropertyEditorKind::numberCombo, 16, nullptr, false, false, 224, "" }, // 175 Master Timeout
    { 14, 839, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 192, "" }, // 176 Min. ON Hold Time (ms)
    { 14, 840, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 193, "" }, // 177 ON/OFF Repeat Time (ms)
    { 14, 849, "", ZPropertyEditorKind::numberCombo, 15, nullptr, false, false, 197, "" }, // 178 Wall Control Type
    { 14, 988, "", ZPropertyEditorKind::numberCombo, 17, nullptr, false, false, 229, "" }, // 179 Timeout
    { 40, 845, "", ZPropertyEditorKind::numberCombo, 14, nullptr, false, false, 194, "" }, // 180 Number Of Taps
    { 40, 846, "", ZPropertyEditorKind::actionButton, 0, nullptr, false, true, 195, "" }, // 181 Load Coefficients
    { 40, 848, "", ZPropertyEditorKind::int32, 0, nullptr, false, true, 196, "" }, // 182 # of Taps in coef. data
    { 14, 859, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 201, "" }, // 183 Advance Mode Only
    { 11, 861, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 204, "" }, // 184 Num Of Dante
    { 11, 862, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 204, "" }, // 185 Num Of Network Logic
    { 11, 863, "", ZPropertyEditorKind::numberCombo, 0, nullptr, true, false, 204, "" }, // 186 Num Of Network Voltage
    { 4, 875, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 187 # of Audio In
    { 4, 876, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 188 # of Audio Out
    { 4, 877, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 189 # of Logic In
    { 4, 878, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 190 # of Logic Out
    { 4, 879, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 191 # of Voltage In
    { 4, 880, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 192 # of Voltage Out
    { 4, 877, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 193 # of Logic In
    { 4, 878, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 194 # of Logic Out
    { 4, 881, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 195 # of Numeric In
    { 4, 882, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 196 # of Numeric Out
    { 4, 883, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 197 # of Binary In
    { 4, 884, "", ZPropertyEditorKind::numberCombo, 9, nullptr, false, false, 204, "" }, // 198 # of Binary Out
    { 21, 886, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 208, "" }, // 199 Wire Tag Label
    { 28, 889, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 209, "" }, // 200 Show Launchpad
    { 28, 890, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 210, "" }, // 201 Timeout Home
    { 41, 918, "", ZPropertyEditorKind::text, 0, nullptr, false, true, 213, "" }, // 202 Lua UI Object Name
    { 41, 919, "", ZPropertyEditorKind::script, 0, nullptr, false, true, 214, "" }, // 203 Available UI Names
    { 19, 953, "", ZPropertyEditorKind::multiLine, 0, nullptr, false, false, -1, "" }, // 204 Override Button Label
    { 13, 959, "", ZPropertyEditorKind::checkBox, 0, nullptr, false, false, 222, "" }, // 205 Use bitmap as label
    { 13, 112, "", ZPropertyEditorKind::text, 0, nullptr, false, false, 74, "" }, // 206 Label
    { 13, 144, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 72, "" }, // 207 Image File Name
    { 42, 144, "", ZPropertyEditorKind::file, 0, nullptr, false, false, 72, "" }, // 208 Image File Name
    { 28, 987, "", ZPropertyEditorKind::int32, 0, nullptr, false, false, 228, "" }, // 209 Timeout Time(s)
    { 27, 989, "", ZPropertyEditorKind::percentage, 0, nullptr, false, false, 230, "" }, // 210 Phantom Power
    { 40, 615, "", ZPropertyEditorKind::actionButton, 0, nullptr, false, true, 195, "" }, // 211 Modify Config
    { 15, 143, "", ZPropertyEditorKind::stringCombo, 20, nullptr, false, true, -1, "" }, // 212 LED Color
} };
// clang-format on

const ZPropertyEditorKindRow noKind { "", "", 0, 0 };
const ZPropertyGroupRow noGroup { -1, "", "" };
const ZPropertyIdentifierRow noIdentifier { -1, -1, "", ZPropertyEditorKind::text, 0, nullptr, false, false, -1, "" };

void add(ZPropertyChoiceList& list, const juce::String& name, int value)
{
    list.names.add(name);
    list.values.add(value);
}

ZPropertyChoiceList listOf(std::initializer_list<std::pair<const char*, int>> entries)
{
    ZPropertyChoiceList list;
    for (const auto& [name, value] : entries)
        add(list, name, value);
    return list;
}

// "None" = 1, then the counts 1 to `highest`, each standing for itself plus one.
ZPropertyChoiceList countsWithNone(int highest)
{
    ZPropertyChoiceList list;
    add(list, "None", 1);
    for (int count = 1; count <= highest; ++count)
        add(list, juce::String(count), count + 1);
    return list;
}

std::array<ZPropertyChoiceList, ZPropertyIdentifiers::listCount> makeLists()
{
    std::array<ZPropertyChoiceList, ZPropertyIdentifiers::listCount> lists;
    lists[0] = listOf({ { "7", 7 },
                        { "8", 8 },
                        { "9", 9 },
                        { "10", 10 },
                        { "12", 12 },
                        { "14", 14 },
                        { "15", 15 },
                        { "16", 16 },
                        { "20", 20 },
                        { "24", 24 },
                        { "32", 32 },
                        { "48", 48 },
                        { "72", 72 } });
    lists[1] = listOf({ { "8", 8 }, { "12", 12 }, { "16", 16 }, { "24", 24 }, { "32", 32 } });
    lists[2] = listOf({ { "Text Label Button", 1 }, { "Image Button", 2 } });
    lists[3] = listOf({ { "Vertical Slider", 2 },
                        { "Vertical Custom Slider", 9 },
                        { "Horizontal Slider", 3 },
                        { "Horizontal Custom Slider", 10 },
                        { "Compact Dial", 8 },
                        { "Text Dial", 4 },
                        { "Round Dial", 1 },
                        { "Custom Round Dial", 11 },
                        { "Up/Down Dial", 5 },
                        { "Up/Donn Dial with Scale", 6 }, // the text the program has always shown
                        { "Option Box", 7 },
                        { "Radio Button", 12 } });
    lists[4] = listOf({ { "Vertical Meter", 1 },
                        { "Horizontal Meter", 2 },
                        { "Vertical Peak Meter", 3 },
                        { "Horizontal Peak Meter", 4 } });
    lists[5] = listOf({ { "Push/Action Button", 1 },
                        { "Colour Push/Action Button", 2 },
                        { "Round Colour Push/Action Button", 3 },
                        { "Image Push/Action Button", 7 },
                        { "Custom Push/Action Button", 9 },
                        { "Toggle Button", 4 },
                        { "Colour Toggle Button", 5 },
                        { "Round Colour Toggle Button", 6 },
                        { "Image Toggle Button", 8 },
                        { "Custom Toggle Button", 10 },
                        { "Round Colour Momentary ON/OFF Button", 11 },
                        { "Image Momentary ON/OFF Button", 12 },
                        { "Custom Momentary ON/OFF Button", 13 } });
    lists[6] = listOf({ { "Horizontal line", 1 },
                        { "Horizontal with left arrow", 2 },
                        { "Horizontal with right arrow", 3 },
                        { "Horizontal with arrows", 4 },
                        { "Vertical line", 5 },
                        { "Vertical with up arrow", 6 },
                        { "Vertical with down arrow", 7 },
                        { "Vertical with arrows", 8 },
                        { "Upward line", 9 },
                        { "Upward with left arrow", 10 },
                        { "Upward with right arrow", 11 },
                        { "Upward with arrows", 12 },
                        { "Downward line", 13 },
                        { "Downward with left arrow", 14 },
                        { "Downward with right arrow", 15 },
                        { "Downward with arrows", 16 } });
    for (int thickness = 1; thickness <= 10; ++thickness)
        add(lists[7], juce::String(thickness), thickness);
    lists[8] = countsWithNone(64);
    lists[9] = countsWithNone(128);
    lists[10] = countsWithNone(8);
    lists[11] = listOf({ { "TCP/IP", 1 }, { "UDP/IP", 2 } });
    lists[12] = listOf({ { "None", 1 }, { "1", 2 }, { "2", 3 }, { "3", 4 } });
    lists[13] = listOf({ { "128 Taps", 1 },
                         { "256 Taps", 2 },
                         { "384 Taps", 3 },
                         { "512 Taps", 4 },
                         { "640 Taps", 5 },
                         { "768 Taps", 6 },
                         { "1024 Taps", 7 },
                         { "2048 Taps", 8 },
                         { "3072 Taps", 9 },
                         { "4096 Taps", 10 } });
    lists[14] = listOf({ { "None", 1 },
                         { "Toggle Button", 2 },
                         { "Momentary ON/OFF Button", 6 },
                         { "Action Button", 3 },
                         { "Slider", 4 },
                         { "Selection List", 5 } });
    // Milliseconds. "30 mins" was once written as 1,200,000 (twenty minutes); it now writes what it
    // says, and a stored 1,200,000 is kept and shown as "20 mins" (ZgetChoiceListShowing).
    lists[15] = listOf({ { "No timeout", -1 },
                         { "30 secs", 30000 },
                         { "1 min", 60000 },
                         { "3 mins", 180000 },
                         { "5 mins", 300000 },
                         { "10 mins", 600000 },
                         { "30 mins", 1800000 },
                         { "1 hour", 3600000 },
                         { "3 hours", 10800000 },
                         { "6 hours", 21600000 },
                         { "12 hours", 43200000 },
                         { "24 hours", 86400000 } });
    lists[16] = listOf({ { "Default", 99 },
                         { "1 hour", 1 },
                         { "4 hours", 4 },
                         { "8 hours", 8 },
                         { "12 hours", 12 },
                         { "Never", -1 } });
    lists[17] = listOf({ { "Disable", 1 }, { "Enable as Master", 2 } });
    lists[18] = listOf({ { "Act as toggle button", 1 }, { "Act as action button", 2 } });
    // Two entries named "Green" (4 and 8): boxes number their items by position, so both stay.
    lists[19] = listOf({ { "Red", 1 },
                         { "Orange", 2 },
                         { "Yellow", 3 },
                         { "Green", 4 },
                         { "Blue", 5 },
                         { "Purple", 6 },
                         { "Amber", 7 },
                         { "Green", 8 } });
    return lists;
}

const std::array<ZPropertyChoiceList, ZPropertyIdentifiers::listCount>& lists()
{
    static const auto made = makeLists();
    return made;
}

ZPropertyChoiceList timeoutListWithTwentyMinutes()
{
    auto list = lists()[ZPropertyIdentifiers::timeoutList - 1];
    const int after = list.values.indexOf(600000) + 1;
    list.names.insert(after, "20 mins");
    list.values.insert(after, ZPropertyIdentifiers::keptTwentyMinutes);
    return list;
}

ZPropertyTexts lookUpTexts()
{
    ZPropertyTexts texts;
    for (const auto& group : groups)
        texts.headers.add(group.headerUIText < 0 ? juce::String(group.literalHeader)
                                                 : ZgetUIText(group.headerUIText) + group.headerSuffix);
    for (const auto& row : identifiers)
    {
        texts.labels.add(ZgetUIText(row.labelUIText) + row.labelSuffix);
        texts.tooltips.add(row.tooltipStatusText < 0 ? juce::String()
                                                     : ZgetStatusText(row.tooltipStatusText) + row.tooltipSuffix);
    }
    return texts;
}
} // namespace

const ZPropertyEditorKindRow& ZPropertyIdentifiers::ZgetKind(int kind) noexcept
{
    return ZisValidKind(kind) ? kinds[(size_t) kind] : noKind;
}

const ZPropertyGroupRow& ZPropertyIdentifiers::ZgetGroup(int group) noexcept
{
    return group >= 0 && group < groupCount ? groups[(size_t) group] : noGroup;
}

const ZPropertyIdentifierRow& ZPropertyIdentifiers::ZgetIdentifier(int propertyId) noexcept
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) ? identifiers[(size_t) propertyId] : noIdentifier;
}

const ZPropertyChoiceList& ZPropertyIdentifiers::ZgetChoiceList(int list)
{
    static const ZPropertyChoiceList none;
    return list >= 1 && list <= listCount ? lists()[(size_t) list - 1] : none;
}

const ZPropertyChoiceList& ZPropertyIdentifiers::ZgetChoiceListShowing(int list, int value)
{
    if (list == timeoutList && value == keptTwentyMinutes)
    {
        static const auto withTwentyMinutes = timeoutListWithTwentyMinutes();
        return withTwentyMinutes;
    }
    return ZgetChoiceList(list);
}

const ZPropertyTexts& ZPropertyIdentifiers::ZgetTexts()
{
    static const auto texts = lookUpTexts();
    return texts;
}
