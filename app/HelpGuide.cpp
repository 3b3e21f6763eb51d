#include "app/HelpGuide.h"

#include <QFile>
#include <QFileInfo>

#include "app/AppPaths.h"

namespace gemo {

QString shippedHelpGuide() {
    const QString shipped = shippedDataFolder();
    if (shipped.isEmpty()) return {};
    const QString guide = shipped + "/help/index.html";
    return QFileInfo(guide).isFile() ? guide : QString();
}

QUrl helpTopicUrl(const std::string& helpFile, int context) {
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(helpFile)));
    if (context > 0) url.setFragment(QStringLiteral("topic-%1").arg(context));
    return url;
}

}  // namespace gemo
