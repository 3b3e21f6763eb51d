#pragma once
// The per-user settings store: one group per section under the organisation
// "Quillmark" and the application "GEMO 2" (an INI file under
// XDG_CONFIG_HOME on Linux). Shared by Gemo2 and Skeinwright.
#include <QString>

namespace gemo {

// The stored text, cut at its first NUL and trimmed of spaces at both ends;
// `def` when the key is missing, cannot be read, or holds more than 255
// bytes (counted in the Windows-1252 code page).
QString ReadSetting(const QString& section, const QString& key, const QString& def);

// Writes the text. When the store cannot be written, a warning box says
// "Error " and a number (70 access denied, 321 malformed store file); the
// write is still attempted.
void WriteSetting(const QString& section, const QString& key, const QString& value);

// The store's file, as the user would look for it.
QString SettingsFilePath();

}  // namespace gemo
