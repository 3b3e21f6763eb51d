#pragma once
// While a modal dialog is open the grid does not repaint; it collects the
// requested squares and paints them all once the dialog has closed.
#include <optional>

#include "grid/DrawTarget.h"

namespace gemo {

class RepaintDeferral {
public:
    enum class Admit {
        Deferred,  // collected; paint nothing now
        Enlarged,  // the request grew by collected squares: invalidate it and let the paint event draw it
        Paint,     // paint the request now
    };

    void setDeferred(bool on) { deferred_ = on; }
    bool deferred() const { return deferred_; }
    const std::optional<SquareRect>& pending() const { return pending_; }

    // Decides what a repaint request does; may widen `request`.
    Admit admit(SquareRect& request);

private:
    bool deferred_ = false;
    std::optional<SquareRect> pending_;
};

}  // namespace gemo
