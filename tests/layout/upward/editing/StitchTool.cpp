/*
 * Declares press for the main window after including the tool host header.
 */
#include "editing/ToolHost.h"

void press(gemo::MainWindow& window);
