#include "LegendCommand.h"

#include <QTextStream>

#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Pattern.h"
#include "print/Legend.h"

namespace gemo::tool {

namespace {

int complain(const QString& text, int status) {
    QTextStream err(stderr);
    err << "gemo2-tool legend: " << text << "\n";
    return status;
}

}  // namespace

int runLegend(const QStringList& args) {
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return complain(QStringLiteral("usage: gemo2-tool legend PATTERN OUT.rtf"), 2);
    const std::string source = args[0].toStdString();
    if (isSpecialFile(source)) return complain(QString::fromStdString(notRegularFileText(source)), 1);
    Pattern pattern;
    if (pattern.Load(source) != 0) return 1;  // Load has said why
    const QByteArray rtf = LegendRtf(pattern, YarnSettings{}, DefaultSkeinYards(pattern.Pal.GetManuDesc(1)));
    try {
        writeFileAtomically(args[1].toStdString(), Bytes(rtf.begin(), rtf.end()));
    } catch (const FileError& e) {
        return complain(QStringLiteral("cannot write %1: %2").arg(args[1], QString::fromStdString(e.what())), 1);
    }
    return 0;
}

}  // namespace gemo::tool
