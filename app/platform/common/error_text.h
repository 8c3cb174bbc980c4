#pragma once

#include <QString>
#include <exception>

// The text of a caught exception, for logs and error screens.
QString errorText(const std::exception_ptr& error);
QString errorText(const std::exception& error);
