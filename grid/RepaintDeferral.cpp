/*
 * While deferred, admit folds each request into one pending rectangle. The first request after
 * that is widened to cover it, and the pending area is cleared.
 */
#include "grid/RepaintDeferral.h"

#include <algorithm>

namespace gemo {

namespace {

SquareRect merged(const SquareRect& a, const SquareRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

RepaintDeferral::Admit RepaintDeferral::admit(SquareRect& request) {
    if (deferred_) {
        pending_ = pending_ ? merged(*pending_, request) : request;
        return Admit::Deferred;
    }
    if (!pending_) return Admit::Paint;
    const SquareRect all = merged(*pending_, request);
    pending_.reset();
    // A pending area already inside the request changes nothing, so it paints now.
    if (all == request) return Admit::Paint;
    request = all;
    return Admit::Enlarged;
}

}  // namespace gemo
