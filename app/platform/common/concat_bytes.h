#pragma once

#include <QByteArray>
#include <QList>

// The arrays one after the other, in list order; empty for an empty list.
QByteArray concatBytes(const QList<QByteArray>& parts);
