#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

// A colour as the window code computes it: bits 0..7 red, 8..15 green,
// 16..23 blue. A value with the top bit set names a colour of the current
// palette instead (its low byte is a QPalette::ColorRole), so "the button
// face" follows the desktop's colour scheme.
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
// The face of push buttons, which is also the form's background.
inline constexpr TColor clBtnFace = kSystemColorFlag | QPalette::Window;
inline constexpr TColor clWindowText = kSystemColorFlag | QPalette::WindowText;

// Builds a colour value from its components.
constexpr TColor RGBColor(int red, int green, int blue) {
  return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}

// Resolves a colour value for Qt. Palette colours come from the running
// application's palette; without one a light grey stands in.
QColor ToQColor(TColor color);
