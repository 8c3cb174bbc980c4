#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>

// The arrays one after the other, in list order; empty for an empty list.
QByteArray concatUint8ListSync(const QList<QByteArray>& parts);

// The same on the worker pool.
QCoro::Task<QByteArray> concatUint8List(QList<QByteArray> parts);
