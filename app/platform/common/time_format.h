#pragma once

#include <QString>
#include <chrono>

// Hours, minutes and seconds as "HH:MM:SS"; hours take more digits when they
// need them (100:00:00). The duration is never negative.
QString formatDuration(std::chrono::seconds duration);
