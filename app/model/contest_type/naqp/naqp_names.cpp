#include "contest_type/naqp/naqp_names.h"

#include <QRegularExpression>

const QList<WeightedName>& naqpNames() {
  // A curated table: the most common given names of US men born 1940 to 1970
  // (the Social Security Administration's national baby-name counts for those
  // decades, when most of today's contest operators were born), in the short
  // forms operators give on the air (Robert is BOB, William BILL), weighted
  // in rough proportion to those counts, and a share of about one in ten of
  // women's names, as often as women are heard in the contest.
  static const QList<WeightedName> names = {
      {"JOHN", 60}, {"BOB", 55},   {"JIM", 55},    {"MIKE", 50},  {"BILL", 45},  {"DAVE", 45},
      {"TOM", 35},  {"STEVE", 30}, {"DON", 25},    {"JOE", 25},   {"GARY", 22},  {"RICK", 20},
      {"RON", 20},  {"KEN", 20},   {"DAN", 20},    {"MARK", 20},  {"LARRY", 18}, {"PAUL", 18},
      {"RICH", 15}, {"JERRY", 15}, {"GEORGE", 14}, {"CHUCK", 12}, {"FRANK", 12}, {"JACK", 12},
      {"ED", 12},   {"JEFF", 12},  {"PETE", 10},   {"AL", 10},    {"RAY", 10},   {"GREG", 10},
      {"DOUG", 10}, {"TERRY", 8},  {"DENNIS", 8},  {"WAYNE", 8},  {"ROGER", 8},  {"BRUCE", 8},
      {"PHIL", 8},  {"SCOTT", 8},  {"TIM", 8},     {"CHRIS", 8},  {"CARL", 7},   {"RANDY", 7},
      {"FRED", 7},  {"BRIAN", 7},  {"KEITH", 6},   {"HARRY", 6},  {"ANDY", 6},   {"KEVIN", 6},
      {"ART", 5},   {"WALT", 5},   {"GENE", 5},    {"DICK", 5},   {"ERIC", 5},   {"TONY", 5},
      {"HANK", 4},  {"MATT", 4},   {"LEE", 4},     {"ROY", 4},    {"PAT", 4},    {"VIC", 3},
      {"BEN", 3},   {"SAM", 3},    {"NICK", 3},    {"MARTY", 3},  {"STAN", 3},   {"LOU", 3},
      {"NORM", 3},  {"HAL", 3},    {"MARY", 5},    {"SUE", 4},    {"LINDA", 4},  {"KATHY", 3},
      {"BARB", 3},  {"ANN", 3},    {"NANCY", 3},   {"KAREN", 3},  {"DEB", 3},    {"JAN", 2},
  };
  return names;
}

bool isNaqpName(const QString& value) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Z]{1,8}$"));
  return pattern.match(value.trimmed().toUpper()).hasMatch();
}
