#pragma once
// The LCD background picture "MoLCD.bmp": its getter `_x_MoLCD::MoLCD()` is one
// of the skin pictures.
#include "app/ui/skin_pictures.h"
