/*
 * Turns a colour value into a QColor, by palette lookup or byte by byte: 0x0000FF gives red 255,
 * green 0, blue 0.
 */
#include "gui/color.h"

#include <QGuiApplication>

QColor ToQColor(TColor color) {
  if (color & kSystemColorFlag) {
    const auto role = static_cast<QPalette::ColorRole>(color & 0xFF);
    if (qGuiApp != nullptr && role < QPalette::NColorRoles)
      return QGuiApplication::palette().color(QPalette::Active, role);
    return QColor(0xF0, 0xF0, 0xF0);
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
