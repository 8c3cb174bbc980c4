#pragma once

#include <QString>

// Replaces the user's home folder in a message or field value by "~": every
// occurrence of a known home folder, then the first path that looks like a
// home folder ("/Users/<name>", "/home/<name>", "<drive>:\Users\<name>").
QString redactPath(const QString& text);

// The same for whole documents: every path that looks like a home folder.
QString redactText(const QString& text);
