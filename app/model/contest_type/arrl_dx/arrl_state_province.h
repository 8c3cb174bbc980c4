#pragma once

#include <QString>
#include <QStringList>

// The DXCC entities of the W/VE side of ARRL DX.
inline constexpr int kUnitedStatesDxcc = 291;
inline constexpr int kCanadaDxcc = 1;

// United States or Canada.
bool isWveDxcc(int dxccId);

// The 49 US codes of ARRL DX (the 48 contiguous states and DC).
const QStringList& usStates();
// The 14 Canadian codes of ARRL DX.
const QStringList& canadianProvinces();
// The 49 US and 14 Canadian codes of ARRL DX, in that order.
const QStringList& arrlStateProvinceCodes();
// Whether `value`, trimmed and in upper case, is one of arrlStateProvinceCodes().
bool isValidArrlStateProvince(const QString& value);
