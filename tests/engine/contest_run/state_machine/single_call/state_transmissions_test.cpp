#include "contest_run/state_machine/single_call/state_transmissions.h"

#include <gtest/gtest.h>

#include <memory>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"

// The speaker, the parts and the flag, for failure messages.
void PrintTo(const Transmission& transmission, std::ostream* out) {
  *out << transmission.toString().toStdString() << (transmission.cutsOff ? " cutting off" : "");
}

namespace {

const QString kStation = QStringLiteral("DL1ABC");

SpokenPart spell(const char* text) {
  return spelledPart(QString::fromLatin1(text));
}
SpokenPart exchange(const char* text) {
  return exchangePart(QString::fromLatin1(text));
}
SpokenPart report(const char* fileName) {
  return reportPart(QString::fromLatin1(fileName));
}
SpokenPart phrase(const char* fileName) {
  return phrasePart(QString::fromLatin1(fileName));
}
Transmission caller(const char* call, QList<SpokenPart> parts, bool cutsOff = false) {
  return callerSays(QString::fromLatin1(call), std::move(parts), cutsOff);
}
Transmission mine(QList<SpokenPart> parts) {
  return operatorSays(std::move(parts), /*cutsOff=*/true);
}

template <typename T, typename... Args>
std::shared_ptr<const T> make(Args&&... args) {
  return std::make_shared<const T>(std::forward<Args>(args)...);
}

TEST(StateTransmissions, EveryStateSaysWhoSpeaksWhatAndWhetherItCutsOff) {
  struct Case {
    const char* name;
    SingleCallRunStatePtr state;
    SingleCallRunEventPtr event;
    QList<Transmission> heard;
  };
  const PileCall k1aa{"K1AA", "123", 0, 0, false, true};
  const PileCall twice{"K1AA", "123", 0, 0, true, true};
  const Pile pileup{{"JA2BB", "4", 100, -3, false, true}, {"K1AA", "123", 450, 0, true, true}};
  const Case cases[] = {
      {"a lone caller calls",
       make<WaitingSubmitCall>(Pile{k1aa}),
       nullptr,
       {caller("K1AA", {spell("K1AA")})}},
      {"a lone caller gives his call twice",
       make<WaitingSubmitCall>(Pile{twice}),
       nullptr,
       {caller("K1AA", {spell("K1AA"), spell("K1AA")})}},
      {"a pile-up calls, each caller his own call",
       make<WaitingSubmitCall>(pileup),
       nullptr,
       {Transmission{Transmission::Speaker::pileup, {}, pileup, {}, false}}},
      {"the caller repeats his call",
       make<HeRepeatCorrectCallAnswer>(k1aa, pileup, "K1AB"),
       nullptr,
       {caller("K1AA", {spell("K1AA")})}},
      {"the pile is about to call again, silence until it does",
       make<PileCallsAgain>(pileup, PileReply{PileReply::Kind::allCallAgain, {}}),
       nullptr,
       {}},
      {"the caller asks for the number",
       make<HeAskForExchange>("K1AA", "123", "K1AA", false),
       nullptr,
       {caller("K1AA", {phrase("NR.wav")})}},
      {"asked again, he names the operator first",
       make<HeAskForExchange>("K1AA", "123", "K1AA", true),
       nullptr,
       {caller("K1AA", {spell("DL1ABC"), phrase("NR.wav")})}},
      {"the operator reports his call and exchange, cutting off",
       make<ReportMyExchange>(pileup, "K1AA",
                              mine({spell("K1AA"), phrase("EXCH.wav"), exchange("001")}), true),
       nullptr,
       {mine({spell("K1AA"), phrase("EXCH.wav"), exchange("001")})}},
      {"the caller's reply",
       make<WaitingSubmitMyExchange>(
           "K1AA", "123", "K1AA", caller("K1AA", {phrase("ROGER_YOU_ARE_59.wav"), exchange("123")}),
           true),
       nullptr,
       {caller("K1AA", {phrase("ROGER_YOU_ARE_59.wav"), exchange("123")})}},
      {"thanks",
       make<QsoEnd>("K1AA", "123", "K1AA", "123", std::nullopt),
       nullptr,
       {mine({phrase("TU_QRZ.wav")})}},
      {"thanks with the corrected call",
       make<QsoEnd>("K1AA", "123", "K1AB", "123", "K1AA"),
       nullptr,
       {mine({spell("K1AA"), phrase("TU_QRZ.wav")})}},
      {"a new station calls CQ, cutting off",
       make<SpListeningCq>("JA1ZZ", "25"),
       nullptr,
       {caller("JA1ZZ", {phrase("CQ.wav"), spell("JA1ZZ")}, true)}},
      {"his CQ again after a retry",
       make<SpListeningCq>("JA1ZZ", "25"),
       make<Retry>(),
       {caller("JA1ZZ", {phrase("CQ.wav"), spell("JA1ZZ")})}},
      {"the operator pounces, cutting off",
       make<SpCalling>("JA1ZZ", "25"),
       make<SpPounce>(),
       {mine({spell("DL1ABC")})}},
      {"the station answers after the operator's call",
       make<SpWaitingHisExchange>("JA1ZZ", "25"),
       make<SpAnswers>(),
       {caller("JA1ZZ", {spell("DL1ABC"), report("5_9.wav"), exchange("25")})}},
      {"the station answers again",
       make<SpWaitingHisExchange>("JA1ZZ", "25"),
       make<Retry>(),
       {caller("JA1ZZ", {spell("DL1ABC"), report("5_9.wav"), exchange("25")})}},
      {"the operator's exchange and the station's thanks",
       make<SpQsoEnd>("JA1ZZ", "25", "14", TypedFields{"JA1ZZ", "25"}),
       nullptr,
       {mine({report("EXCH.wav"), exchange("14")}), caller("JA1ZZ", {phrase("TU_QRZ.wav")})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transmissionsFor(c.state, c.event, kStation), c.heard);
  }
}

}  // namespace
