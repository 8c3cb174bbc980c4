#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

// The rate text before a run has contacts: "--- QSOs/h".
QString noQsoRateText();

// The rate `elapsed` into a run with `contacts` counted so far, as the review
// counts them: contacts per hour over the whole run, with one decimal
// ("120.0 QSOs/h").
QString qsoRateText(std::chrono::seconds elapsed, qint64 contacts);
