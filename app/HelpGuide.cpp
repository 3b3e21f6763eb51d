/*
 * Finds the shipped HTML guide, builds local-file addresses that jump to a numbered topic, and
 * binds F1 in a window to a given action.
 */
#include "app/HelpGuide.h"

#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QWidget>

#include "app/AppPaths.h"

namespace gemo {

QString shippedHelpGuide() {
    const QString shipped = shippedDataFolder();
    if (shipped.isEmpty()) return {};
    const QString guide = shipped + "/help/index.html";
    // A path is returned only when the file exists, so callers can test for emptiness alone.
    return QFileInfo(guide).isFile() ? guide : QString();
}

QUrl helpTopicUrl(const std::string& helpFile, int context) {
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(helpFile)));
    // Context 42 gives the fragment "#topic-42". Zero or a negative number adds no fragment, so
    // the file opens at its start.
    if (context > 0) url.setFragment(QStringLiteral("topic-%1").arg(context));
    return url;
}

void bindHelpKey(QWidget* window, std::function<void()> open) {
    // The shortcut is parented to the window and goes with it. The window context makes F1 fire
    // wherever the focus is inside that window.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, std::move(open));
}

}  // namespace gemo
