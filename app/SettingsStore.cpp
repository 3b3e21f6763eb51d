/*
 * Reads and writes single text values in the per-user settings store, opening a fresh QSettings
 * with the same format, scope and names in each function so all of them work on one file.
 * ReadSetting falls back to the caller's default for missing or oversized values. WriteSetting
 * reports a failing store in a warning box, and SettingsFilePath only reports where the store
 * lives.
 */
#include "app/SettingsStore.h"

#include <QSettings>
#include <QStringList>

#include "app/AnsiText.h"
#include "model/FileError.h"
#include "model/Messages.h"

namespace gemo {

namespace {

// This limit counts Windows-1252 bytes, so one accented letter counts as one byte and a 256-byte
// value gives the default.
constexpr int kMaxValueBytes = 255;

// Only the space character is trimmed: tabs and line feeds stay, so "  5\t " gives "5\t".
QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

constexpr const char* kOrganisation = "Quillmark";
constexpr const char* kApplication = "GEMO 2";

// Any other status, including NoError on a store that is only unwritable, is reported as access
// denied.
int errorNumberOf(QSettings::Status status) {
    return status == QSettings::FormatError ? kErrInvalidFormat : kErrPermissionDenied;
}

}  // namespace

QString ReadSetting(const QString& section, const QString& key, const QString& def) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    store.beginGroup(section);
    const QVariant v = store.value(key);
    if (!v.isValid()) return def;
    // An INI line edited by hand with a comma in it reads back as a list.
    QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(", ") : v.toString();
    // The length is checked before the NUL cut, so a long text is refused even when its part
    // before a NUL would fit.
    if (toAnsi(text).size() > kMaxValueBytes) return def;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) text.truncate(nul);
    return trimSpaces(text);
}

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    // This flag keeps a store that is already known to be bad from raising a second box after the
    // write.
    bool reported = false;
    if (!store.isWritable() || store.status() != QSettings::NoError) {
        showWarning("Error " + std::to_string(errorNumberOf(store.status())));
        reported = true;
    }
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    // Sync flushes now, so the status read after it reflects this write and not a later one.
    store.sync();
    // A store that looked writable but refused the write is reported too, so
    // a lost setting never goes unnoticed.
    if (!reported && store.status() != QSettings::NoError)
        showWarning("Error " + std::to_string(errorNumberOf(store.status())));
}

QString SettingsFilePath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
}

}  // namespace gemo
