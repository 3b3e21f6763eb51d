#pragma once
#include <QStringList>

namespace gemo::tool {

// `render [--zoom N] [--gray] [--no-grid] [--cut-lines] [--area L,T,R,B]
// [--size N] PATTERN OUT.png|OUT.bmp`: draws the pattern's export picture with
// the program's own drawing code and writes it, scaled down to fit N x N
// pixels with --size (file-manager thumbnails). Returns the exit status: 0, 1 when
// the pattern cannot be loaded or the picture not made or written, 2 for usage.
// Messages go to standard error.
int runRender(const QStringList& args);

}  // namespace gemo::tool
