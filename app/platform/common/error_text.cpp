#include "common/error_text.h"

QString errorText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr& error) {
  if (!error) return QStringLiteral("no error");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return errorText(caught);
  } catch (const QString& text) {
    return text;
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}
