#include "contest_type/contest_registry.h"

const QList<const ContestDefinition*>& ContestRegistry::definitions() {
  static const CqWpxDefinition cqWpx;
  static const CqWwSsbDefinition cqWwSsb;
  static const ArrlDxDefinition arrlDx;
  static const IaruHfDefinition iaruHf;
  static const JidxSsbDefinition jidxSsb;
  static const QList<const ContestDefinition*> all = {&cqWpx, &cqWwSsb, &arrlDx, &iaruHf, &jidxSsb};
  return all;
}

const ContestDefinition& ContestRegistry::byId(const QString& id) {
  for (const ContestDefinition* definition : definitions()) {
    if (definition->id() == id) {
      return *definition;
    }
  }
  return *definitions().first();
}
