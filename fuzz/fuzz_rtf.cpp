// Instructions as pattern files store them: RTF (or the HTML and plain text
// of earlier builds) read into a document, written back and read again.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>
#include <string>

#include "print/RtfText.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    gemo::RichTextDocument document;
    gemo::LoadInstructions(stored, document);
    const std::string again = gemo::StoreInstructions(document);
    gemo::RichTextDocument reread;
    gemo::LoadInstructions(again, reread);
    return 0;
}
