#pragma once

#include <QList>
#include <QString>

#include "contest_type/contest_definition.h"

// The supported contests, in the order the contest selector offers them. The
// registry is the one shared file that knows the contests' folders: a new
// contest is its folder and its entry in the registry's list.
class ContestRegistry {
 public:
  static const QList<const ContestDefinition*>& definitions();
  // The definition whose id is exactly `id`; CQ WPX when none is.
  static const ContestDefinition& byId(const QString& id);
};
