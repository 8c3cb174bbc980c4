#pragma once

#include <QStringList>

class QWidget;

// Starts the application logic inside the host's top-level window: installs the
// root view. The arguments are accepted but not read by the logic.
int runApp(QWidget* window, const QStringList& arguments);
