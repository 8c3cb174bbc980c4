#pragma once

#include <QString>
#include <QStringView>
#include <array>

// What the operator asks for from the keyboard or the function-key buttons.
enum class OperationEvent {
  cq,
  exch,
  tu,
  myCall,
  hisCall,
  b4,
  agn,
  nil,
  submit,
  cancel,
  hisCallAndMyExchange,
};

// The label on a function-key button ("CQ", "<his>"); empty for the keys that
// have no button.
QString operationEventLabel(OperationEvent event);

// Events for the input area itself.
enum class InputAreaEvent { switchCallsignAndExchange };

// The eight actions the operator can bind to a function key, in their fixed
// order: the id under which the binding is stored, the label of the key
// bindings dialog and the event the key sends.
struct OperationAction {
  QStringView settingsId;
  QStringView label;
  OperationEvent event;
};

inline constexpr std::array<OperationAction, 8> kOperationActions = {{
    {u"cq", u"CQ", OperationEvent::cq},
    {u"exchange", u"EXCH", OperationEvent::exch},
    {u"tu", u"TU", OperationEvent::tu},
    {u"my-call", u"<my>", OperationEvent::myCall},
    {u"his-call", u"<his>", OperationEvent::hisCall},
    {u"before", u"B4", OperationEvent::b4},
    {u"again", u"AGN", OperationEvent::agn},
    {u"no-copy", u"NIL", OperationEvent::nil},
}};
