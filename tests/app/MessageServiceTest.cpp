// The running program's message boxes: texts from files, servers and paths
// are shown as they are written, never as rich text that could pull in
// pictures or files.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/MessageService.h"
#include "support/BaitPicture.h"

namespace {

TEST(MessageServiceTest, TextsAreShownAsWritten) {
    QTemporaryDir dir;
    const QString picture = testsupport::writeBaitPicture(dir);
    ASSERT_FALSE(picture.isEmpty());
    const std::string text = "Cannot open <img src=\"" + picture.toStdString() + "\"> <b>now</b>";

    QString shown;
    int shownHeight = 0;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = label->text();
        shownHeight = label->sizeHint().height();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        answered = true;
    });
    gemo::QtMessageService service(QStringLiteral("Test"));
    EXPECT_EQ(service.show(text, "", gemo::MsgIcon::Warning, gemo::MsgButtons::Ok), gemo::MsgAnswer::Ok);
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown.toStdString(), text);
    // One line of text: the picture is not shown.
    EXPECT_LT(shownHeight, 100);
}

}  // namespace
