#pragma once

#include <QString>

#include "logging/log_value.h"

// Diagnostic facts about the entry at `path`, ready to be logged as fields:
// "path", "type" (not following links), "followed_type" and either "resolved"
// or "resolve_error". Types are "file", "directory", "link", "notFound" and
// "error" when the entry could not be examined.
LogFields describeDirectory(const QString& path);
