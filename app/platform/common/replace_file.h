#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Replaces the file at `path` by `bytes`, all or nothing: the bytes go into a
// new file beside it, which takes the old one's place only once every byte
// has reached the file system. A write, a flush or the replacement that fails
// (a full disk, a folder that refuses writing) leaves the old file as it was
// and gives the system's reason; nothing when the file was replaced.
std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes);
