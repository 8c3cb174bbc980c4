#include "contest_run/transmission/state_transmissions.h"

#include <gtest/gtest.h>

#include <memory>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"

// The speaker, the parts and the flag, for failure messages.
void PrintTo(const Transmission& transmission, std::ostream* out) {
  static const char* const speakers[] = {"operator", "caller ", "pileup "};
  *out << speakers[static_cast<int>(transmission.speaker)]
       << transmission.callers.join(QLatin1Char(',')).toStdString() << ": [";
  for (const SpokenPart& part : transmission.parts) {
    const bool spelled = part.kind == SpokenPart::Kind::spelled;
    *out << (spelled ? "\"" : "") << part.text.toStdString() << (spelled ? "\" " : " ");
  }
  *out << "]" << (transmission.cutsOff ? " cutting off" : "");
}

namespace {

const TransmissionFacts kFacts{QStringLiteral("DL1ABC"),
                               [](const QString& exchange, const QString& sender) {
                                 return QStringLiteral("spoken ") + exchange + u'/' + sender;
                               }};

SpokenPart spell(const char* text) {
  return spelledPart(QString::fromLatin1(text));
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
  const QStringList pileup{"K1AA", "JA2BB", "G3CC"};
  const Case cases[] = {
      {"a lone caller calls",
       make<WaitingSubmitCall>("K1AA", "123"),
       nullptr,
       {caller("K1AA", {spell("K1AA")})}},
      {"a pile-up calls, each caller his own call",
       make<WaitingSubmitCall>("K1AA", "123", pileup),
       nullptr,
       {Transmission{Transmission::Speaker::pileup, pileup, {}, false}}},
      {"the caller repeats his call",
       make<HeRepeatCorrectCallAnswer>("K1AA", "123", QStringList{}, "K1AB"),
       nullptr,
       {caller("K1AA", {spell("K1AA")})}},
      {"the caller asks for the number",
       make<HeAskForExchange>("K1AA", "123", "K1AA", false),
       nullptr,
       {caller("K1AA", {phrase("NR.wav")})}},
      {"asked again, he names the operator first",
       make<HeAskForExchange>("K1AA", "123", "K1AA", true),
       nullptr,
       {caller("K1AA", {spell("DL1ABC"), phrase("NR.wav")})}},
      {"the operator reports his call and exchange, cutting off",
       make<ReportMyExchange>("K1AA", "123", "K1AA", PlayCallExchange{"K1AA", "001", true}, true),
       nullptr,
       {mine({spell("K1AA"), phrase("EXCH.wav"), spell("spoken 001/DL1ABC")})}},
      {"the caller's reply",
       make<WaitingSubmitMyExchange>("K1AA", "123", "K1AA", PlayExchange{"123", false}, true),
       nullptr,
       {caller("K1AA", {phrase("ROGER_YOU_ARE_59.wav"), spell("spoken 123/K1AA")})}},
      {"the caller's call and reply",
       make<WaitingSubmitMyExchange>("K1AA", "123", "K1AA", PlayCallExchange{"K1AA", "123", false},
                                     true),
       nullptr,
       {caller("K1AA", {spell("K1AA"), phrase("5_9.wav"), spell("spoken 123/K1AA")})}},
      {"a state with nothing to send still reaches the player",
       make<WaitingSubmitMyExchange>("K1AA", "123", "K1AA", NoPlay{}, true),
       nullptr,
       {caller("K1AA", {})}},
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
      {"the operator pounces and the station answers",
       make<SpWaitingHisExchange>("JA1ZZ", "25"),
       make<SpPounce>(),
       {mine({spell("DL1ABC")}),
        caller("JA1ZZ", {spell("DL1ABC"), phrase("5_9.wav"), spell("spoken 25/JA1ZZ")})}},
      {"the station answers again",
       make<SpWaitingHisExchange>("JA1ZZ", "25"),
       make<Retry>(),
       {caller("JA1ZZ", {spell("DL1ABC"), phrase("5_9.wav"), spell("spoken 25/JA1ZZ")})}},
      {"the operator's exchange and the station's thanks",
       make<SpQsoEnd>("JA1ZZ", "25", "14", TypedFields{"JA1ZZ", "25"}),
       nullptr,
       {mine({phrase("EXCH.wav"), spell("spoken 14/DL1ABC")}),
        caller("JA1ZZ", {phrase("TU_QRZ.wav")})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transmissionsFor(c.state, c.event, kFacts), c.heard);
  }
}

// In a contest without signal reports the exchange comes alone, in the
// order the contest speaks it for its sender.
TEST(StateTransmissions, WithoutAReportTheExchangeComesAlone) {
  TransmissionFacts facts = kFacts;
  facts.sendsReport = false;
  EXPECT_EQ(transmissionsFor(make<WaitingSubmitMyExchange>("K1AA", "123", "K1AA",
                                                           PlayExchange{"123", false}, true),
                             nullptr, facts),
            QList<Transmission>{caller("K1AA", {spell("spoken 123/K1AA")})});
  EXPECT_EQ(transmissionsFor(make<ReportMyExchange>("K1AA", "123", "K1AA",
                                                    PlayCallExchange{"K1AA", "001", true}, true),
                             nullptr, facts),
            QList<Transmission>{mine({spell("K1AA"), spell("spoken 001/DL1ABC")})});
  EXPECT_EQ(transmissionsFor(make<SpWaitingHisExchange>("JA1ZZ", "25"), make<Retry>(), facts),
            QList<Transmission>{caller("JA1ZZ", {spell("DL1ABC"), spell("spoken 25/JA1ZZ")})});
}

}  // namespace
