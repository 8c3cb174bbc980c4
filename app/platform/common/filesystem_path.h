#pragma once

#include <QString>
#include <filesystem>

// The same path in the standard library's form, for the file-system calls
// whose errors carry the operating system's message.
inline std::filesystem::path toFilesystemPath(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

inline QString fromFilesystemPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}
