#pragma once

#include <QtGlobal>

// Contacts per hour over `seconds` of a run: the one rate the screens show, on
// the rate panel during a run and in its review and history. 0 under one
// second.
double qsosPerHour(qint64 contacts, qint64 seconds);
