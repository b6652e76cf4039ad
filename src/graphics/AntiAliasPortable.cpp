// Away from Windows the anti-aliased shapes always come from the built-in rasteriser.
#include "graphics/AntiAlias.h"

const TacAntiAliasPainter& AntiAliasPainter() { return PortableAntiAliasPainter(); }
