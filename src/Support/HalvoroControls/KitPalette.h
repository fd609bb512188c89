#pragma once

#include <QPalette>

// The light colour scheme for panes, the sign-in screens and placeholders: stock widgets
// inside them (text fields, scroll bars, menus) draw in the theme's light colours whatever
// the desktop's scheme is. Built from the current theme when called.
namespace halvoro::KitPalette {

QPalette light();

}  // namespace halvoro::KitPalette
