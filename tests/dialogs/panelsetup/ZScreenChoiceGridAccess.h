#pragma once

#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"

/** Drops the last picture alone, so the grid's lists differ in length: the state the layout's
    guard is for. */
struct ZScreenChoiceGridAccess
{
    static void dropLastPicture(ZScreenChoiceGrid& grid) { grid.pictures.pop_back(); }
};
