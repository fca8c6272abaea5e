#pragma once

/** The version of this program: written into the header of every file it saves, reported by the
    settings and given to the program's own device identity. */
inline constexpr const char* ZprogramVersion = "4.13.0";
