#pragma once

#include <QString>

#include "settings/app_settings.h"

class Scheduler;
class TrainingRunReview;
class QWidget;

// Makes the next run a replay of `review`'s run: its seeds, its recorded
// answers, its contest, mode and difficulty (standard when its difficulty is
// none the program knows). Nothing starts; the next start uses them up.
void chooseReplay(AppSettings settings, const TrainingRunReview& review);

// "Next session will replay practice seed 42."
QString replayChosenMessage(const TrainingRunReview& review);

// Confirms the choice in a snack bar at the bottom of `anchor`'s window.
void confirmReplay(QWidget* anchor, const TrainingRunReview& review, Scheduler& scheduler);
