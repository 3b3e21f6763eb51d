#pragma once
// The start-up sequence of the main program. Each step is guarded on its own:
// a step that fails shows its error text and start-up goes on with the next.
// The design grid steps are handed in by the program, so the application
// shell knows no window but the splash.
#include <QString>
#include <QStringList>
#include <functional>

namespace gemo {

struct AppContext;
class Pattern;
class SplashWindow;

struct StartupSteps {
    std::function<int()> probeInternet;       // 1, -1 or 0 (see AppContext)
    std::function<void()> createMainWindow;   // creates and loads it, hidden
    std::function<void()> resetDesignGrid;    // the design grid's initialisation
    std::function<void()> showMainWindow;
    std::function<void()> reapplyModes;       // draw mode and stitch type once more
};

// The pattern path of a command line: the arguments after the program's name
// joined by single blanks, exactly as given (quotes stay).
QString commandLinePath(const QStringList& arguments);

// Opens the pattern named on the command line. When it cannot be loaded the
// loader has shown its message; this adds "Error <n> loading <path>" and
// replaces the design with an empty one of 100 x 100 squares on the default
// mesh. Nothing happens for an empty path.
void openCommandLinePattern(Pattern& pattern, const QString& path);

// Runs `step`; an exception it raises is shown as a warning and swallowed.
void guardStep(const std::function<void()>& step);

// The whole sequence, from the screen ratios to showing the main window.
// Without a splash nothing waits.
void runStartup(AppContext& app, const QString& commandLine, const StartupSteps& steps,
                SplashWindow* splash);

}  // namespace gemo
