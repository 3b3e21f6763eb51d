#include "mainwindow/MainWindow.h"
