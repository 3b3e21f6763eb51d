#pragma once
// One typed character as stitches: the character is drawn in black on white
// into an off-screen picture N - 1 pixels high, and every dark pixel of it
// becomes one stitch of a square, the picture's pixel (x, y) the square
// (cursor column + x + 1, cursor row + y).
#include <QChar>
#include <QString>
#include <cstdint>

namespace gemo {

class Pattern;

// The text window's choice: font family, text height N in squares (10..100),
// bold and italic.
struct TextFont {
    QString name;
    int16_t size = 10;
    bool bold = false;
    bool italic = false;
};

// The squares a character took: Left and Top are the cursor it was typed at,
// Right the column after its last, Bottom its lowest row with a stitch (0
// when it has none).
struct CharacterRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum class RenderResult { Rendered, TooWide, Failed };

// Draws `key` at the cursor (`column`, `row`) into `text` with the stitch type
// (the custom stitch type counts as tent) and palette entry, and moves the
// cursor column past the character. A character reaching past the pattern's
// right edge adds nothing (TooWide).
RenderResult RenderCharacter(QChar key, const TextFont& font, Pattern& text, int16_t& column, int16_t row,
                             int16_t stitchType, uint8_t colour, CharacterRect& rect);

}  // namespace gemo
