#pragma once
// A large red picture in a temporary folder, for texts that name it: a test
// sees whether anything read it (the red, the size) where nothing should.
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

inline QString writeBaitPicture(const QTemporaryDir& dir, const QString& name = QStringLiteral("big.png")) {
    const QString path = dir.filePath(name);
    QImage picture(600, 500, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture.save(path) ? path : QString();
}

}  // namespace testsupport
