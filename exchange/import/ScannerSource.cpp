// What the scanner layer does the same with or without SANE.
#include "ScannerSource.h"

#include <QHash>

namespace gemo::ScannerSource {

std::vector<QString> sourceLabels(const std::vector<Device>& list) {
    QHash<QString, int> uses;
    for (const Device& d : list) ++uses[d.label];
    std::vector<QString> labels;
    for (const Device& d : list) {
        const QString label = d.label.trimmed().isEmpty() ? d.name : d.label;
        labels.push_back(uses[d.label] > 1 ? label + " (" + d.name + ")" : label);
    }
    return labels;
}

}  // namespace gemo::ScannerSource
