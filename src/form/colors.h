#pragma once
// Colours are 0x00BBGGRR values; the system colours stay symbolic and are mapped by the view.
#include <cstdint>

namespace vantrel::form {

using Color = std::uint32_t;

inline constexpr Color vbWindowBackground = 0x80000005;  // system window colour
inline constexpr Color vbWindowText = 0x80000008;        // system window text colour
inline constexpr Color vbButtonFace = 0x8000000F;        // system button face (forms, frames, labels)
inline constexpr Color vbGrayText = 0x80000011;          // system grey (disabled) text
inline constexpr Color vbButtonText = 0x80000012;        // system button text
inline constexpr Color colorBlack = 0x000000;
inline constexpr Color colorRed = 0x0000FF;
inline constexpr Color colorYellow = 0x00FFFF;
inline constexpr Color colorLightGrey = 0xE0E0E0;
inline constexpr Color colorStageEnabled = 0x80FF80;  // light green stage header
inline constexpr Color colorFrameGrey = 0xCDCDCD;

inline constexpr bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }

}  // namespace vantrel::form
