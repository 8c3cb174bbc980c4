#pragma once

#include <QImage>
#include <QString>

// The text tesseract reads in `image` (enlarged first: screen text is small),
// one line of the result per line of text; empty when it cannot be read.
QString recognizeText(const QImage& image);
