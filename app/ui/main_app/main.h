#pragma once

#include <QStringList>

class QWidget;

// Starts the application logic inside the host's top-level window: installs the
// root view. The arguments are accepted but not read by the logic. Anything
// but 0 means the logic did not start and has told the user why: no window,
// or another Voxtrail already using the data folder.
int runApp(QWidget* window, const QStringList& arguments);
