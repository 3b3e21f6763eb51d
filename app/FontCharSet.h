#pragma once
// Tells the palette which character set a symbol font uses: the symbol set
// (2) for fonts whose characters are pictures, else the ordinary one (0).
#include <cstdint>
#include <string>

namespace gemo {

int16_t fontCharSet(const std::string& ansiFamily);
// Makes Palette::SetSymbolFont ask the font database.
void installFontCharSetProvider();

}  // namespace gemo
