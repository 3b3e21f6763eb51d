// Instructions as printouts and the legend lay them out: the pattern's stored
// instructions (RTF, the HTML of earlier builds or plain text) built into the
// instructions document, cut into pages of a Letter sheet with half-inch
// margins, and its first and last pages drawn on a page-sized picture as the
// preview draws them.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "model/Pattern.h"
#include "print/InstructionsDocument.h"
#include "print/PageLayout.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gemo::Pattern pattern;
    pattern.Initialize(20, 20, 7, 7);
    pattern.Title = "Rose";
    // A pattern file holds at most 32767 bytes of instructions.
    pattern.Instructions.assign(reinterpret_cast<const char*>(data), std::min<size_t>(size, 32767));

    const gemo::SheetSize sheet;  // Letter
    const gemo::LayoutSettings settings{0.5, 0.5, 0.5, 0.5, 7.0, true};
    gemo::InstructionsDocument document;
    document.Build(pattern, sheet, settings);

    gemo::GridGeometry geometry(pattern);
    QImage image(816, 1056, QImage::Format_RGB32);
    for (const int k : {1, static_cast<int>(document.PageCount())}) {
        image.fill(Qt::white);
        gemo::ImageSurface surface(image, geometry.screenDevice(gemo::DrawTarget::Printer), Qt::white);
        document.RenderPage(surface, QSizeF(sheet.width, sheet.height), k, sheet);
    }
    return 0;
}
