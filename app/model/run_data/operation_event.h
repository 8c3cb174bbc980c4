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

// What the operator has typed into CALL and Exchange.
struct TypedFields {
  QString callsign;
  QString exchange;

  friend bool operator==(const TypedFields&, const TypedFields&) = default;
};

// One action of the operator, from the keyboard or a button, with what CALL
// and Exchange held when he took it.
struct Operation {
  OperationEvent event = OperationEvent::submit;
  TypedFields typed;
};

// The label on a function-key button ("CQ", "<his>"); empty for the keys that
// have no button.
QString operationEventLabel(OperationEvent event);

// Events for the input area itself.
// The space bar switches between Call and Exchange; Alt+W wipes Call, RST
// and Exchange.
enum class InputAreaEvent { switchCallsignAndExchange, wipe };

// The eight actions the operator can bind to a function key, in their fixed
// order: the id under which the binding is stored, the label of the buttons
// and the key bindings dialog, the event the key sends and the function key
// it is bound to until the operator binds another. The one table of them for
// the keyboard, the settings and the screens.
struct OperationAction {
  QStringView settingsId;
  QStringView label;
  OperationEvent event;
  QStringView defaultKey;
};

inline constexpr std::array<OperationAction, 8> kOperationActions = {{
    {u"cq", u"CQ", OperationEvent::cq, u"F1"},
    {u"exchange", u"EXCH", OperationEvent::exch, u"F2"},
    {u"tu", u"TU", OperationEvent::tu, u"F3"},
    {u"my-call", u"<my>", OperationEvent::myCall, u"F4"},
    {u"his-call", u"<his>", OperationEvent::hisCall, u"F5"},
    {u"before", u"B4", OperationEvent::b4, u"F6"},
    {u"again", u"AGN", OperationEvent::agn, u"F7"},
    {u"no-copy", u"NIL", OperationEvent::nil, u"F8"},
}};
