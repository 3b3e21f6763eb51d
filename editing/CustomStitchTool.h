#pragma once
// Placing a custom stitch (stitch type 13): a press shows the chosen custom
// stitch as a floating block in the current colour with its top-left square
// under the pointer, a drag moves it (kept inside the design), and the
// release writes it into the design as one "Custom Stitch" step.
#include <functional>
#include <memory>

#include "editing/GridTool.h"

namespace gemo {

class CustomStitchSelectDialog;
class EditBox;
class ToolHost;
class Pattern;
class UndoManager;

class CustomStitchTool final : public GridTool {
public:
    CustomStitchTool(ToolHost& host, EditBox& box, UndoManager& undo);

    void press(const GridMouse& m) override;
    void move(const GridMouse& m) override;
    void release(const GridMouse& m) override;

    // The custom stitch placed by the tool, or none.
    const std::shared_ptr<Pattern>& chosen() const { return chosen_; }
    void setChosen(std::shared_ptr<Pattern> stitch) { chosen_ = std::move(stitch); }

    // Shows the chooser; true when a custom stitch was chosen (it is then the
    // tool's), false when it was cancelled.
    bool choose();
    // How the chooser waits for its answer; tests replace it.
    std::function<void(CustomStitchSelectDialog&)> runChooser;

private:
    ToolHost& host_;
    EditBox& box_;
    UndoManager& undo_;
    std::shared_ptr<Pattern> chosen_;
    bool placing_ = false;
};

}  // namespace gemo
