#pragma once
// Flip and rotate of a block pattern. A quarter turn swaps the box's width and
// height and places the new box around the old one's centre.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editing/BlockPattern.h"
#include "model/StitchTransform.h"
#include "model/Undo.h"

namespace gemo {

// The box after the transform: the same for half turns and flips; for quarter
// turns W = old height, H = old width, Top = round(Top - (H - W) / 2) and
// Left = round(Left - (W - H) / 2), halves to even. Not clamped to the design.
BoxRect TransformedBox(const BoxRect& box, int16_t kind);

// A new block of W x H squares on `current`'s mesh with a copy of its palette,
// holding every stitch of `block` mapped by the transform (TransformStitch):
// line stitches take the GP codes and the kind of their new direction;
// French knots stay knots on the mapped point.
std::shared_ptr<Pattern> TransformBlock(const Pattern& block, int16_t kind, int16_t W, int16_t H,
                                        const Pattern& current);

// When the box holds the whole design as seen and its block turned by `kind`
// is `turned`, the design after the turn holds `turned`'s stitches alone, in
// the order of those they came from. Then the design before is the design
// after with every stitch turned back, except the stitches returned here
// (their places among the live stitches and their records before), which
// turning back does not give exactly. Nothing when the design before cannot be
// had that way (stitches lost or merged by the turn, stitches outside the box,
// a block that is not the design) or when the exceptions would cost more than
// a copy of the design.
std::optional<std::vector<StitchPatch>> WholeDesignTurnPatches(const Pattern& design, const Pattern& block,
                                                                bool floating, const BoxRect& box, int16_t kind,
                                                                const Pattern& turned);

}  // namespace gemo
