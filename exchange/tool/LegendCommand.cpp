/*
 * Writes a pattern's legend as RTF. It loads the pattern and builds the text with LegendRtf, using
 * the default yarn settings and the skein length that DefaultSkeinYards gives for the palette's
 * first manufacturer. The text is then written atomically. Usage and failure messages go through
 * ToolMessages.
 */
#include "LegendCommand.h"

#include "ToolMessages.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Pattern.h"
#include "print/Legend.h"

namespace gemo::tool {

namespace {

const ToolMessages messages("legend", "usage: gemo2-tool legend PATTERN OUT.rtf\n");

}  // namespace

int runLegend(const QStringList& args) {
    if (args.size() != 2) return messages.usage();
    // Only a "--" prefix is refused, so a name starting with a single '-' is taken as a file.
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--"))) return messages.usage(QStringLiteral("unknown option ") + a);
    const std::string source = args[0].toStdString();
    if (isSpecialFile(source)) return messages.failure(QString::fromStdString(notRegularFileText(source)));
    Pattern pattern;
    if (pattern.Load(source) != 0) return 1;  // Load has said why
    const QByteArray rtf = LegendRtf(pattern, YarnSettings{}, DefaultSkeinYards(pattern.Pal.GetManuDesc(1)));
    try {
        writeFileAtomically(args[1].toStdString(), Bytes(rtf.begin(), rtf.end()));
    } catch (const FileError& e) {
        return messages.failure(QStringLiteral("cannot write %1: %2").arg(args[1], QString::fromStdString(e.what())));
    }
    return 0;
}

}  // namespace gemo::tool
