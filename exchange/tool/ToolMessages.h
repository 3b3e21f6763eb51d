#pragma once
// What a gemo2-tool command prints when it cannot run: the reason prefixed by
// the command's name, the usage text for wrong arguments (status 2), or the
// reason alone for a failure (status 1). Everything goes to standard error.
#include <QString>
#include <QTextStream>

namespace gemo::tool {

class ToolMessages {
public:
    ToolMessages(const char* command, const char* usageText) : command_(command), usage_(usageText) {}

    QTextStream& err() const {
        static QTextStream stream(stderr);
        return stream;
    }
    int usage(const QString& why = {}) const {
        if (!why.isEmpty()) err() << "gemo2-tool " << command_ << ": " << why << "\n";
        err() << usage_;
        err().flush();
        return 2;
    }
    int failure(const QString& text) const {
        err() << "gemo2-tool " << command_ << ": " << text << "\n";
        err().flush();
        return 1;
    }

private:
    const char* command_;
    const char* usage_;
};

}  // namespace gemo::tool
