// A document for rich text from files. QTextDocument asks loadResource for
// what a text names, and when that gives nothing its picture handler opens
// the named file itself; so resources are refused here and pictures are
// drawn by a handler that reads nothing and takes no room.
#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QTextObjectInterface>

#include "RtfText.h"

namespace gemo {

namespace {

class NoPictures final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit NoPictures(QObject* parent) : QObject(parent) {}
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return {0, 0}; }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

}  // namespace

RichTextDocument::RichTextDocument(QObject* parent) : QTextDocument(parent) {
    // The layout is made when first asked for (or replaced); each one gets
    // the handler before it lays anything out.
    connect(this, &QTextDocument::documentLayoutChanged, this, [this] {
        documentLayout()->registerHandler(QTextFormat::ImageObject, new NoPictures(this));
    });
}

QVariant RichTextDocument::loadResource(int, const QUrl&) { return {}; }

}  // namespace gemo

#include "RichTextDocument.moc"
