#pragma once

#include <QList>
#include <QString>

#include "contest_type/contest_definition.h"

// The supported contests, in the order the contest selector offers them.
class ContestRegistry {
 public:
  static const QList<const ContestDefinition*>& definitions();
  // The definition whose id is exactly `id`; CQ WPX when none is.
  static const ContestDefinition& byId(const QString& id);
};
