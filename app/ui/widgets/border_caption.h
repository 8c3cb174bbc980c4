#pragma once

class QLabel;
class QString;
class QWidget;

// Lays `field` out as the only content of `frame`, with room above it, and
// puts `caption` on the field's top border, where outlined fields show their
// label. Returns the caption.
QLabel* placeWithBorderCaption(QWidget& frame, QWidget* field, const QString& caption);
