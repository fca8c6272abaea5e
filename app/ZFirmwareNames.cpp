#include "app/ZFirmwareNames.h"

#include <array>
#include <cstddef>

namespace
{
struct BoardParts
{
    int firstBoard;
    int lastBoard;
    std::array<const char*, ZNUM_FIRMWARE_PARTS> prefixes;
};

using namespace ZFirmwareNames;

constexpr std::array<BoardParts, 9> boards { {
    { 0x5020, 0x5020, { tolvenUnified, tolvenKdMain, "" } },
    { 0x5021, 0x5021, { tolvenUnified, tolvenVm1, "" } },
    { 0x6120, 0x6120, { merto, mertoMainboard, "" } },
    { 0x6121, 0x6121, { kep, kepBtMainboard, bm83 } },
    { 0x6122, 0x6122, { kep, kepUsbMainboard, kepUsbLpc } },
    { 0x6123, 0x6123, { kep, "", "" } },
    { 0x6124, 0x6124, { feldi, "", feldiAmp } },
    { 0x7100, 0x7105, { doskel, "", "" } },
    { 0x7106, 0x7106, { tav, "", "" } },
} };
} // namespace

const char* ZgetFirmwarePartPrefix(int boardId, int part) noexcept
{
    if (part < 0 || part >= ZNUM_FIRMWARE_PARTS)
        return "";
    for (const auto& board : boards)
        if (boardId >= board.firstBoard && boardId <= board.lastBoard)
            return board.prefixes[(std::size_t) part];
    return "";
}

const char* ZgetFirmwarePartExtension(int boardId) noexcept
{
    switch (boardId)
    {
        case 0x6121:
        case 0x6124: return binExtension;
        case 0x6122: return xfwExtension;
        default: return "";
    }
}

const char* ZgetFirmwarePackageVersionThreshold(int boardId) noexcept
{
    switch (boardId)
    {
        case 0x5020: return "6.0";
        case 0x5021: return "4.1";
        default: return "";
    }
}
