#include "contest_type/contest_registry.h"

#include <tuple>

#include "contest_type/all_asian/all_asian_definition.h"
#include "contest_type/arrl_10m/arrl_10m_definition.h"
#include "contest_type/arrl_dx/arrl_dx_definition.h"
#include "contest_type/arrl_fd/arrl_fd_definition.h"
#include "contest_type/arrl_ss/arrl_ss_definition.h"
#include "contest_type/cq_160/cq_160_definition.h"
#include "contest_type/cq_wpx/cq_wpx_definition.h"
#include "contest_type/cq_ww/cq_ww_definition.h"
#include "contest_type/iaru_hf/iaru_hf_definition.h"
#include "contest_type/jidx/jidx_definition.h"
#include "contest_type/naqp/naqp_definition.h"
#include "contest_type/russian_dx/russian_dx_definition.h"

namespace {

// One instance of each definition, listed in the order given.
template <typename... Definitions>
const QList<const ContestDefinition*>& listOf() {
  static const std::tuple<Definitions...> instances;
  static const QList<const ContestDefinition*> all = std::apply(
      [](const Definitions&... definition) {
        return QList<const ContestDefinition*>{&definition...};
      },
      instances);
  return all;
}

}  // namespace

const QList<const ContestDefinition*>& ContestRegistry::definitions() {
  // The first is the default of byId().
  return listOf<CqWpxDefinition, CqWwSsbDefinition, ArrlDxDefinition, IaruHfDefinition,
                JidxSsbDefinition, ArrlSsDefinition, ArrlFdDefinition, NaqpSsbDefinition,
                Arrl10mDefinition, Cq160SsbDefinition, RussianDxDefinition,
                AllAsianPhoneDefinition>();
}

const ContestDefinition& ContestRegistry::byId(const QString& id) {
  for (const ContestDefinition* definition : definitions()) {
    if (definition->id() == id) {
      return *definition;
    }
  }
  return *definitions().first();
}
