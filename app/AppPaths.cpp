#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace gemo {

namespace {

// Copies one file unless the target exists. The copy is made writable for
// the user, since shipped files may be read-only and the catalogue editor
// saves over its copy.
bool copyIfMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to)) return true;
    if (!QFile::copy(from, to)) return false;
    QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

}  // namespace

void initApplicationIdentity() {
    QCoreApplication::setOrganizationName("Quillmark");
    QCoreApplication::setApplicationName("GEMO 2");
}

QString userDataFolder() {
    // Built from the generic location rather than AppDataLocation, so that
    // Skeinwright, which has its own application name, finds the same files.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/Quillmark/GEMO 2";
}

QString shippedDataFolderFor(const QString& executableDir) {
    for (const QString& candidate : {executableDir + "/data", executableDir + "/../share/gemo2"}) {
        if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
    }
    return {};
}

QString shippedDataFolder() { return shippedDataFolderFor(QCoreApplication::applicationDirPath()); }

bool ensureUserDataFolder(const QString& shippedDataDir) {
    const QString target = userDataFolder();
    if (!QDir().mkpath(target)) return false;
    if (shippedDataDir.isEmpty()) return true;

    bool ok = true;
    for (const char* name : {"MESHYARN.COL", "Default.GMYarn"}) {
        const QString from = shippedDataDir + "/" + name;
        if (QFileInfo(from).isFile()) ok = copyIfMissing(from, target + "/" + name) && ok;
    }
    const QDir stitches(shippedDataDir + "/Custom Stitches");
    if (stitches.exists()) {
        const QString to = target + "/Custom Stitches";
        if (!QDir().mkpath(to)) return false;
        for (const QFileInfo& f : stitches.entryInfoList(QDir::Files))
            ok = copyIfMissing(f.filePath(), to + "/" + f.fileName()) && ok;
    }
    return ok;
}

QString TempFolderPath() {
    constexpr qsizetype kMaxPath = 512;
    QString path = QDir::tempPath();
    if (path.isEmpty() || path.size() >= kMaxPath) path = userDataFolder();
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

}  // namespace gemo
