#pragma once

#include <QString>

struct VerifiedLosses;

// How the verified score follows from the raw one, in a few short sentences:
// which contacts a log checker takes away and why, and the contest's
// penalties on top.
QString verifiedScoreExplanation(const VerifiedLosses& losses);
