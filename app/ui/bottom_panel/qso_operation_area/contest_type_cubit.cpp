#include "bottom_panel/qso_operation_area/contest_type_cubit.h"

#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_type.h"

ContestTypeCubit::ContestTypeCubit(ContestManager& manager) : StateHolder(std::nullopt) {
  contestTypes_ =
      manager.contestTypeStream().subscribe([this](const std::shared_ptr<const ContestType>& type) {
        emit(type->allowExchangeRegex().pattern());
      });
}
