#pragma once

#include <QString>

class QWidget;

// The three window-width classes screens adapt to (logical pixels).
namespace Breakpoints {

inline constexpr int mobileMax = 450;
inline constexpr int tabletMax = 800;

inline bool isMobile(int width) { return width <= mobileMax; }
inline bool isAtMostTablet(int width) { return width <= tabletMax; }

// "MOBILE", "TABLET" or "DESKTOP".
QString name(int width);

// The width screens are laid out for: that of the widget's window.
int windowWidth(const QWidget *widget);

} // namespace Breakpoints
