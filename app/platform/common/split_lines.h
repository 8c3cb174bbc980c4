#pragma once

#include <QList>
#include <QStringView>

// The lines of a text, as views into it. A line feed, a carriage return and
// line feed, or a lone carriage return ends a line; a last line without a
// break counts, and a break at the very end adds no empty line.
QList<QStringView> splitLines(QStringView text);
