#include "contest_type/log_check_penalties.h"

#include <array>

namespace {

struct ContestPenalties {
  const char16_t* contestId;
  LogCheckPenalties penalties;
};

// Each contest as its sponsor's log checking applies it.
constexpr std::array<ContestPenalties, 5> kPenalties = {{
    // CQ WPX rules FAQ, "scoring penalties for errors detected during the log
    // checking" (cqwpx.com): incorrect callsign, "loss of that QSO plus an
    // additional penalty of the point value of the QSO"; incorrect serial
    // number, "loss of that QSO".
    {u"CQ-WPX", {.wrongCallsign = 1, .wrongExchange = 0}},
    // CQ WW rules, Log Checking (cqww.com): an incorrectly logged callsign is
    // removed and penalised two more QSOs of its point value; "contacts with an
    // incorrectly received exchange are removed with no additional penalty".
    {u"CQ-WW-SSB", {.wrongCallsign = 2, .wrongExchange = 0}},
    // ARRL Log Checking Reports (arrl.org, as the contest branch explains them):
    // "QSOs with busted callsigns are removed with additional penalty of one
    // equivalent QSO", "QSOs with busted exchanges are removed with no
    // penalties". The older General Rules text also penalised a busted
    // exchange; the log checker does not.
    {u"ARRL-DX", {.wrongCallsign = 1, .wrongExchange = 0}},
    // IARU HF Championship rules, Penalties (arrl.org): "for electronic logs, a
    // one-QSO penalty will be assessed for a miscopied callsign"; a wrong
    // exchange only loses the contact.
    {u"IARU-HF", {.wrongCallsign = 1, .wrongExchange = 0}},
    // JIDX rules and log submission guide (jidx.org): no penalty beyond the
    // removal of a contact that does not check.
    {u"JIDX-SSB", {.wrongCallsign = 0, .wrongExchange = 0}},
}};

}  // namespace

LogCheckPenalties logCheckPenaltiesOf(const QString& contestId) {
  for (const ContestPenalties& contest : kPenalties) {
    if (contestId == QStringView(contest.contestId)) return contest.penalties;
  }
  return {};
}
