#pragma once

#include <QList>
#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

// The parts the program's dialogs are built of.

// Gives `dialog` its title, in the title bar and as the heading returned, to
// be put at the top of its layout: it names the dialog also where the desktop
// draws no title bar. A line round its edge sets it apart from the page also
// where the desktop draws no frame.
QLabel* dialogHeading(QDialog& dialog, const QString& title);

// A frameless scroll area around `content` that shows it whole, up to
// `maxHeight`, and scrolls it vertically beyond.
QScrollArea* dialogScrollArea(QWidget* content, QWidget* parent, int maxHeight = 480);

// The row of a dialog's buttons: `leading` at its left end, `trailing` at its right end.
QHBoxLayout* dialogActions(const QList<QWidget*>& leading, const QList<QWidget*>& trailing);
