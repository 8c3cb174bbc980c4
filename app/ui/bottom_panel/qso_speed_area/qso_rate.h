#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

// The rate text before a run has contacts: "--- QSOs/h".
QString noQsoRateText();

// The contact rate `elapsed` into a run whose last unique contacts (at most
// six, oldest first) were logged at `recentTimes` seconds: up to five contacts
// over the whole run so far, six over the span from the oldest to the newest
// (five intervals). Absent when that span is under a second: the shown text stays.
std::optional<QString> qsoRateText(std::chrono::seconds elapsed, const QList<qint64>& recentTimes);
