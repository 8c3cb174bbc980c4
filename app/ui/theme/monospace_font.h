#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <stdexcept>

class AssetStore;

// Where the monospace font lives in the asset store.
inline const QString kMonospaceFontAsset = QStringLiteral("assets/font/Iosevka-Regular.ttf");

// The font data was read but the font database refused it.
class FontRegistrationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes the shipped monospace font available to every widget under its family
// name, which it returns. Throws the asset store's errors and
// FontRegistrationError.
QCoro::Task<QString> registerMonospaceFont(AssetStore& assets);
