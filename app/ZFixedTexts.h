#pragma once

#include <juce_core/juce_core.h>

/** Short fixed texts that many parts of the program compare against, search for or write: the
    markers of the spreadsheet templates, pieces of hand-written XML, the character sets of the
    input checks, separators and a few formats. Constant; any thread may read them.
*/

/** The spreadsheet templates and the markers their writers look for in a sheet. */
namespace ZSpreadsheetTexts
{
inline constexpr const char* thirdPartyTemplate = "ThirdParty_Excel_xlsx";
inline constexpr const char* thirdPartyWorkFolder = "ThirdParty_Excel_temp";
inline constexpr const char* bomTemplate = "BOM_Excel_xlsx";
inline constexpr const char* bomWorkFolder = "BOM_Excel_temp";
inline constexpr const char* sheet1 = "/xl/worksheets/sheet1.xml";
inline constexpr const char* sheet2 = "/xl/worksheets/sheet2.xml";

inline constexpr const char* thirdPartyDimension = "<dimension ref=\"A1:O";
inline constexpr const char* equipmentDimension = "<dimension ref=\"A1:G";
inline constexpr const char* cableDimension = "<dimension ref=\"A1:E";
inline constexpr const char* sheetViewsStart = "<sheetViews>";
inline constexpr const char* sheetDataEnd = "</sheetData>";

/** The start of the shared-strings part, up to the blank before its count attributes. The
    declaration ends in a line feed alone, as the part's other writers of the format do. */
inline constexpr const char* sharedStringsStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" ";
inline constexpr const char* sharedStringsEnd = "</sst>";
inline constexpr const char* sharedStringStart = "<si><t>";
inline constexpr const char* sharedStringEnd = "</t></si>";
} // namespace ZSpreadsheetTexts

/** Pieces of hand-written XML. */
namespace ZXMLPieces
{
inline constexpr const char* blank = " ";
inline constexpr const char* equals = "=";
inline constexpr const char* quote = "\"";
inline constexpr const char* open = "<";
inline constexpr const char* close = ">";
inline constexpr const char* openEnd = "</";
inline constexpr const char* lineBreak = "\n";
inline constexpr const char* trueValue = "TRUE";
} // namespace ZXMLPieces

/** The characters that the text checks accept (order has no meaning) or, for names, refuse. */
namespace ZCharacterSets
{
inline constexpr const char* digits = "0123456789";
inline constexpr const char* integer = "0123456789-";
inline constexpr const char* decimal = "0123456789.-";
inline constexpr const char* hexDigits = "0123456789AaBbCcDdEeFf";
inline constexpr const char* hexWithBlank = "0123456789AaBbCcDdEeFf ";
inline constexpr const char* hostName = "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789";
inline constexpr const char* signedNumber = "+-0123456789";
/** Refused in names: equals sign, double quote, blank. */
inline constexpr const char* invalidInNames = "=\" ";
} // namespace ZCharacterSets

/** Separators and single characters. */
namespace ZSeparators
{
inline constexpr const char* minus = "-";
inline constexpr const char* decimalPoint = ".";
inline constexpr const char* macBytes = ":-";
inline constexpr const char* versionFields = " .-_";
inline constexpr const char* loopbackAddress = "127.0.0.1";
inline constexpr const char* anyAddress = "0.0.0.0";
} // namespace ZSeparators

/** Other fixed texts. */
namespace ZFixedTexts
{
inline constexpr const char* falseDigit = "0";
inline constexpr const char* trueDigit = "1";
inline constexpr const char* byteStringPathPrefix = "/D_B";
inline constexpr const char* controlPathPrefix = "/CTL";
inline constexpr const char* carriageReturn = "\r";
/** How a carriage return is stored in texts of text boxes and Lua blocks: backslash, r. */
inline constexpr const char* storedCarriageReturn = "\\r";
inline constexpr const char* timeFormat = "%Y-%m-%d %H:%M:%S";
inline constexpr const char* fileHashAttribute = "FILE_HASH";
/** Stands in place of the 32 hash characters while a file's MD5 is computed. */
inline constexpr const char* fileHashFiller = "00000000000000000000000000000000";
inline constexpr const char* pngExtension = ".png";
} // namespace ZFixedTexts

/** The one shared empty text that getters return when there is nothing to return. */
const juce::String& ZgetEmptyText() noexcept;
