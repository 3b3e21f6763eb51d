/*
 * Reads and writes the yarn-amount settings in one settings section through ReadSetting and
 * WriteSetting. Each number is checked against its own range, and a failed check falls back to the
 * value in a default-constructed YarnSettings. Skein lengths are stored per yarn line under a key
 * built from SkeinOfLine's line name. A palette's short description and the line's full name
 * therefore reach the same stored value.
 */
#include "app/YarnSettingsStore.h"

#include "app/AnsiText.h"
#include "app/SettingsStore.h"
#include "model/YarnLines.h"

namespace gemo {

namespace {

const QString kSection = QStringLiteral("Yarn Amounts");

// A stored number within [low, high], else the default.
double readNumber(const QString& key, double def, double low, double high) {
    bool ok = false;
    const double v = ReadSetting(kSection, key, QString()).toDouble(&ok);
    return ok && v >= low && v <= high ? v : def;
}

// Writes up to 10 significant digits, so 2.5 is stored as "2.5" and readNumber reads it back
// unchanged.
QString number(double v) { return QString::number(v, 'g', 10); }

// Setting keys cannot hold "/" or "\" (they would open sub-sections). A
// palette's 10-character description and the line's whole name give one key.
QString skeinKey(const QString& yarnLine) {
    QString name = fromAnsi(SkeinOfLine(toAnsi(yarnLine.trimmed())).lineName);
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("Skein ") + name;
}

}  // namespace

YarnSettings LoadYarnSettings() {
    // d holds the built-in defaults that each readNumber below falls back to.
    const YarnSettings d;
    YarnSettings s;
    s.tailInches = readNumber(QStringLiteral("TailInches"), d.tailInches, 0, 100);
    s.wastePercent = readNumber(QStringLiteral("WastePercent"), d.wastePercent, 0, 500);
    s.strandInches = readNumber(QStringLiteral("StrandInches"), d.strandInches, 1, 1000);
    s.knotInches = readNumber(QStringLiteral("KnotInches"), d.knotInches, 0, 100);
    return s;
}

void SaveYarnSettings(const YarnSettings& s) {
    WriteSetting(kSection, QStringLiteral("TailInches"), number(s.tailInches));
    WriteSetting(kSection, QStringLiteral("WastePercent"), number(s.wastePercent));
    WriteSetting(kSection, QStringLiteral("StrandInches"), number(s.strandInches));
    WriteSetting(kSection, QStringLiteral("KnotInches"), number(s.knotInches));
}

double LoadSkeinYards(const QString& yarnLine) {
    // The default is the line's usual skein from SkeinOfLine; stored values under 0.1 or over
    // 100000 yards are ignored.
    return readNumber(skeinKey(yarnLine), SkeinOfLine(toAnsi(yarnLine.trimmed())).yards, 0.1, 100000);
}

void SaveSkeinYards(const QString& yarnLine, double yards) {
    WriteSetting(kSection, skeinKey(yarnLine), number(yards));
}

}  // namespace gemo
