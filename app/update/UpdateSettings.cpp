/*
 * Reads and writes the update check's three settings in the "Options" section, builds the version
 * file's address from the server's address, and decides at start which automatic check is due.
 * Dates are stored as month/day/year text, and the same format is used to read them back.
 */
#include "app/update/UpdateSettings.h"

#include "app/SettingsStore.h"

namespace gemo {

namespace {
constexpr const char* kDateFormat = "MM/dd/yyyy";
}

QString updateServerAddress() { return ReadSetting(kUpdateSection, "UpdateURL", {}); }

QString versionFileUrl(const QString& serverAddress) {
    QString base = serverAddress;
    while (base.endsWith(u'/')) base.chop(1);
    return base + QStringLiteral("/support/currentversions.txt");
}

QString storedUpdateInterval() { return ReadSetting(kUpdateSection, "UpdateInterval", {}); }

void storeUpdateInterval(int days) { WriteSetting(kUpdateSection, "UpdateInterval", QString::number(days)); }

QString checkDateText(QDate day) { return day.toString(kDateFormat); }

QString storedCheckDate() { return ReadSetting(kUpdateSection, "LastUpdate", {}); }

void recordCheckDate(QDate today) { WriteSetting(kUpdateSection, "LastUpdate", checkDateText(today)); }

// The checks run in order: no server address, then an interval that was never stored, then an
// interval that is not a positive number.
int dueUpdateCheck(const QString& serverAddress, const QString& interval, const QString& lastUpdate, QDate today) {
    if (serverAddress.trimmed().isEmpty()) return 0;
    if (interval.isEmpty()) return 1;
    bool ok = false;
    const int days = interval.trimmed().toInt(&ok);
    // "Never" is stored as 0, so it stops every automatic check, as does any interval that cannot
    // be read.
    if (!ok || days <= 0) return 0;
    const QDate last = QDate::fromString(lastUpdate.trimmed(), kDateFormat);
    // A date the clock has not reached yet was written by a wrong clock; it
    // must not hold the checks back for good.
    if (!last.isValid() || last > today) return 2;
    // With an interval of 7, a last check 6 days ago gives 0 and one 7 days ago gives 2.
    return last.daysTo(today) >= days ? 2 : 0;
}

}  // namespace gemo
