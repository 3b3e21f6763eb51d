// The design grid window's Help menu: the guide at a topic, and About.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/AboutBox.h"
#include "app/HelpGuide.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"
#include "model/Options.h"

namespace gemo {

// The help file must name an existing regular file; otherwise an information box says no help is
// available. The context picks the topic inside the file.
void MainWindow::helpContents(int context) {
    const QString file = QString::fromStdString(options().HelpFile);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        messages().show("Unable to display Help Contents. There is no Help associated with this project.",
                        titleText().toStdString(), MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // The topic address is handed to the desktop's opener, and a warning is shown if nothing could
    // open it.
    if (!QDesktopServices::openUrl(helpTopicUrl(options().HelpFile, context)))
        showWarning("No program could be started to show the help file " + file.toStdString() + ".");
}

void MainWindow::helpAbout() {
    AboutBox box(this);
    box.exec();
}

}  // namespace gemo
