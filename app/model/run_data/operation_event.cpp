#include "run_data/operation_event.h"

QString operationEventLabel(OperationEvent event) {
  for (const OperationAction& action : kOperationActions) {
    if (action.event == event) return action.label.toString();
  }
  return QString();
}
