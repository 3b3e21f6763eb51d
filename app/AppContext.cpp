/*
 * Formats the version line from the model's numbers, creates the context's three documents, and
 * keeps the one process-wide pointer to the installed context.
 */
#include "app/AppContext.h"

#include "model/Version.h"

namespace gemo {

QString versionText() {
    return QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

// The undo manager is created last because it takes the design that was just made.
void AppContext::createDocuments(const std::string& undoFolder) {
    pattern = std::make_unique<Pattern>();
    catalogue = std::make_unique<AvailColors>();
    undo = std::make_unique<UndoManager>(*pattern, undoFolder);
}

namespace {
// A function-local static starts as null on first use; currentApp and setCurrentApp both go
// through this one slot.
AppContext*& installed() {
    static AppContext* context = nullptr;
    return context;
}
}  // namespace

AppContext* currentApp() { return installed(); }
void setCurrentApp(AppContext* context) { installed() = context; }

}  // namespace gemo
