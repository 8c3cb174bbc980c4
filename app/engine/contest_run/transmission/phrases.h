#pragma once

#include <QString>

// The recorded phrases of every voice set, by file name.
namespace phrases {

inline const QString kCq = QStringLiteral("CQ.wav");
inline const QString kThanks = QStringLiteral("TU_QRZ.wav");
// The operator's lead-in to his exchange.
inline const QString kExchange = QStringLiteral("EXCH.wav");
// A caller's report before his exchange when he also gives his call.
inline const QString kFiveNine = QStringLiteral("5_9.wav");
// A caller's report before his exchange alone.
inline const QString kRogerFiveNine = QStringLiteral("ROGER_YOU_ARE_59.wav");
// A caller asking for the operator's exchange.
inline const QString kNumber = QStringLiteral("NR.wav");
inline const QString kBefore = QStringLiteral("BEFORE.wav");
// "Again?": also ends a partial call the operator asks for.
inline const QString kAgain = QStringLiteral("AGN.wav");
inline const QString kNoCopy = QStringLiteral("NO_COPY.wav");

}  // namespace phrases
