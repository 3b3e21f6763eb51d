/*
 * Picks a font's character set by asking Qt's font database whether the family lists the Symbol
 * writing system, and registers that test as the palette's provider.
 */
#include "app/FontCharSet.h"

#include <QFontDatabase>
#include <QList>

#include "app/AnsiText.h"
#include "model/Palette.h"

namespace gemo {

int16_t fontCharSet(const std::string& ansiFamily) {
    constexpr int16_t kAnsiCharSet = 0, kSymbolCharSet = 2;
    // The family name arrives as Windows-1252 bytes and is converted before the lookup.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(fromAnsi(ansiFamily));
    return systems.contains(QFontDatabase::Symbol) ? kSymbolCharSet : kAnsiCharSet;
}

void installFontCharSetProvider() { Palette::setCharSetProvider(fontCharSet); }

}  // namespace gemo
