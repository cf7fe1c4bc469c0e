#pragma once

// The outlines of the three weapon classes in profile, barrel to the right, on a 64 x 64 grid.
namespace gunmarks {

inline constexpr const char* kRoduza =
    "M4 34 L14 31 L22 31 L24 28 L50 28 L50 31 L61 31 L61 33 L50 33 L46 35 L28 35 L24 40 L19 41 L17 36 L10 40 L4 40 Z";
inline constexpr const char* kAssault =
    "M5 30 L16 28 L20 26 L46 26 L46 29 L58 29 L58 31 L46 31 L44 33 L38 33 L36 44 L31 44 L32 33 L27 33 L24 40 L19 40 "
    "L20 33 L12 37 L5 37 Z";
inline constexpr const char* kPistol = "M12 22 L52 22 L52 30 L30 30 L27 34 L24 34 L22 46 L13 46 L16 30 L12 30 Z";

}  // namespace gunmarks
